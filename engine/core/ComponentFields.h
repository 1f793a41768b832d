#pragma once
// The visitors over a component's Fields list (the recipe is at the top of ComponentRegistry.h)
// and the value forms of template fields. Included by the .cpp files that register component
// types; component headers need only EnumMembers.h for their enums.
//
// Forms of a Fields list:
//   v("name", member)                    a setting, read into the member and copied as is
//   v("name", member, setter)            read through `setter` (a member function, or a callable
//                                        taking (C&, value)), which may refuse a value by
//                                        throwing; copied as is
//   v.Ref("name", member[, setter])      another object of the template, by slash path from the
//                                        root of the template that declares the component: "." is
//                                        that root; "" or null refers to nothing. `member` is a
//                                        Ref<T> or a T* of a component type, a transform or
//                                        SceneObject. A copy of a tree refers to the copy of a
//                                        referent inside that tree (Ref members).
//   v.Custom("name", reader, members...) a field with forms of its own (a sprite by key or by
//                                        atlas): when the member is present,
//                                        `reader(C&, const json& fields, TemplateContext&)` reads it
//                                        from the component's whole field object; a copy copies
//                                        the listed members.
//   v.Copied(member)                     no template field, but kept by a copy: an asset or a
//                                        reference set from code (a label's font).
// Value forms: bool, int (a whole number), float, std::string, Vector2, Vector3, Color, Rect (see
// TemplateFields in ComponentRegistry.h), a named enum (by member name), a std::vector of a value
// form (an array), a std::optional of a value form (null or absent keeps it; a value sets it,
// read over what it held), a struct with a Fields list of its own (an object of its members), and any
// type with `ReadTemplateValue(const json&, T&)` and `WriteTemplateValue(json&, const T&)` found by
// argument-dependent lookup. A value of the wrong form fails the template naming the member.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/EnumMembers.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace TemplateFields {

using nlohmann::json;

// Thrown by a value reader: what the value must be; the field visitor names the member.
struct WrongForm {
    std::string expected;
};

void ReadValue(const json& j, bool& out);
void ReadValue(const json& j, int& out);
void ReadValue(const json& j, float& out);
void ReadValue(const json& j, std::string& out);
void ReadValue(const json& j, Vector2& out);
void ReadValue(const json& j, Vector3& out);
void ReadValue(const json& j, Color& out);
void ReadValue(const json& j, Rect& out);
void WriteValue(json& j, bool v);
void WriteValue(json& j, int v);
void WriteValue(json& j, float v);
void WriteValue(json& j, const std::string& v);
void WriteValue(json& j, Vector2 v);
void WriteValue(json& j, Vector3 v);
void WriteValue(json& j, Color v);
void WriteValue(json& j, Rect v);
// "one of "A", "B""
std::string OneOf(const std::vector<std::string_view>& names);
// What a list must be, from what its element must be.
std::string ListOf(const std::string& elementExpected);

template <class T>
concept AdlValue = requires(const json& cj, json& j, T& t, const T& ct) {
    ReadTemplateValue(cj, t);
    WriteTemplateValue(j, ct);
};
template <class T>
concept NestedValue = detail::HasFieldList<T> && !std::is_base_of_v<Object, T>;

template <NamedEnum E> std::vector<std::string_view> EnumNames() {
    std::vector<std::string_view> names;
    for (const auto& m : EnumMembers(E{}))
        names.push_back(m.name);
    return names;
}

template <NamedEnum E> void ReadValue(const json& j, E& out) {
    if (j.is_string())
        if (auto e = EnumFromName<E>(j.get_ref<const std::string&>())) {
            out = *e;
            return;
        }
    throw WrongForm{OneOf(EnumNames<E>())};
}
template <NamedEnum E> void WriteValue(json& j, E v) {
    j = std::string(EnumName(v));
}

template <AdlValue T> void ReadValue(const json& j, T& out) {
    ReadTemplateValue(j, out);
}
template <AdlValue T> void WriteValue(json& j, const T& v) {
    WriteTemplateValue(j, v);
}

template <NestedValue T> void ReadValue(const json& j, T& out);
template <NestedValue T> void WriteValue(json& j, const T& v);
template <class T> void ReadValue(const json& j, std::vector<T>& out);
template <class T> void WriteValue(json& j, const std::vector<T>& v);
template <class T> void ReadValue(const json& j, std::optional<T>& out);
template <class T> void WriteValue(json& j, const std::optional<T>& v);

template <class T> void ReadValue(const json& j, std::vector<T>& out) {
    if (!j.is_array()) throw WrongForm{"a list"};
    std::vector<T> items;
    for (const json& item : j) {
        T v{};
        try {
            ReadValue(item, v);
        } catch (const WrongForm& e) {
            throw WrongForm{ListOf(e.expected)};
        }
        items.push_back(std::move(v));
    }
    out = std::move(items);
}
template <class T> void WriteValue(json& j, const std::vector<T>& v) {
    j = json::array();
    for (const T& item : v) {
        json e;
        WriteValue(e, item);
        j.push_back(std::move(e));
    }
}

template <class T> void ReadValue(const json& j, std::optional<T>& out) {
    if (j.is_null()) return;
    T v = out ? *out : T{};
    ReadValue(j, v);
    out = std::move(v);
}
template <class T> void WriteValue(json& j, const std::optional<T>& v) {
    if (v)
        WriteValue(j, *v);
    else
        j = nullptr;
}

} // namespace TemplateFields

namespace detail {

template <class M> struct RefMember;
template <class X> struct RefMember<Engine::Ref<X>> {
    using Target = X;
    static X* Get(const Engine::Ref<X>& r) { return r.Get(); }
};
template <class X> struct RefMember<X*> {
    using Target = X;
    static X* Get(X* p) { return p; }
};

template <class X> X* ResolveRef(TemplateContext& ctx, const std::string& path) {
    if constexpr (std::is_same_v<X, SceneObject>) {
        return &ctx.FindObject(path);
    } else {
        return &ctx.FindComponent<X>(path);
    }
}

inline const SceneObject* ObjectOf(const SceneObject* o) {
    return o;
}
inline const SceneObject* ObjectOf(const Component* c) {
    return c ? c->GetSceneObject() : nullptr;
}

// The path of `target` from the root of `from`'s tree ("." for the root), or null when it is in
// another tree.
nlohmann::json PathFromRoot(const SceneObject* from, const SceneObject* target);

[[noreturn]] void FailField(const char* name, const nlohmann::json& value, const std::string& expected);
[[noreturn]] void FailField(const char* name, const std::exception& e);

// Reads the members a field object has, in the list's order.
template <class C> class FieldReadVisitor {
public:
    FieldReadVisitor(C& self, const nlohmann::json& j, TemplateContext* ctx)
        : self_(self), j_(j), ctx_(ctx) {}

    template <class T, class S = std::nullptr_t>
    void operator()(const char* name, T& member, S set = nullptr) {
        const nlohmann::json* v = Find(name);
        if (!v) return;
        T value = member;
        try {
            TemplateFields::ReadValue(*v, value);
        } catch (const TemplateFields::WrongForm& e) {
            FailField(name, *v, e.expected);
        } catch (const TemplateError& e) {
            FailField(name, e);
        }
        try {
            Apply(member, std::move(value), set);
        } catch (const std::exception& e) {
            FailField(name, e); // a setter refused the value
        }
    }

    template <class M, class S = std::nullptr_t> void Ref(const char* name, M& member, S set = nullptr) {
        using X = typename RefMember<M>::Target;
        const nlohmann::json* v = Find(name);
        if (!v || v->is_null()) return;
        if (!v->is_string()) FailField(name, *v, "a path to an object of the template");
        const std::string& path = v->template get_ref<const std::string&>();
        if (path.empty()) return;
        if (!ctx_) FailField(name, *v, "a value (no object can be referred to here)");
        X* target = nullptr;
        try {
            target = ResolveRef<X>(*ctx_, path);
        } catch (const TemplateError& e) {
            FailField(name, e);
        }
        try {
            Apply(member, target, set);
        } catch (const std::exception& e) {
            FailField(name, e);
        }
    }

    template <class R, class... M> void Custom(const char* name, R reader, M&... /*copied*/) {
        const nlohmann::json* v = Find(name);
        if (!v) return;
        if (!ctx_) FailField(name, *v, "a value");
        std::invoke(reader, self_, j_, *ctx_);
    }
    template <class M> void Copied(M&) {}

private:
    const nlohmann::json* Find(const char* name) const {
        auto it = j_.find(name);
        return it == j_.end() ? nullptr : &*it;
    }
    template <class M, class V, class S> void Apply(M& member, V&& value, S set) {
        if constexpr (std::is_same_v<S, std::nullptr_t>)
            member = std::forward<V>(value);
        else
            std::invoke(set, self_, std::forward<V>(value));
    }

    C& self_;
    const nlohmann::json& j_;
    TemplateContext* ctx_;
};

// Writes every declared field in the form the reader takes.
template <class C> class FieldWriteVisitor {
public:
    FieldWriteVisitor(const C& self, nlohmann::json& j, const SceneObject* owner)
        : self_(self), j_(j), owner_(owner) {}

    template <class T, class S = std::nullptr_t>
    void operator()(const char* name, const T& member, S = nullptr) {
        TemplateFields::WriteValue(j_[name], member);
    }
    template <class M, class S = std::nullptr_t> void Ref(const char* name, const M& member, S = nullptr) {
        j_[name] = PathFromRoot(owner_, ObjectOf(RefMember<M>::Get(member)));
    }
    template <class R, class... M> void Custom(const char*, R, const M&...) {}
    template <class M> void Copied(const M&) {}

private:
    const C& self_;
    nlohmann::json& j_;
    const SceneObject* owner_;
};

// Notes the address of every declared member, in order (the copy pairs two walks).
class FieldAddressVisitor {
public:
    std::vector<const void*> addresses;
    template <class T, class S = std::nullptr_t> void operator()(const char*, const T& member, S = nullptr) {
        addresses.push_back(&member);
    }
    template <class M, class S = std::nullptr_t> void Ref(const char*, const M& member, S = nullptr) {
        addresses.push_back(&member);
    }
    template <class R, class... M> void Custom(const char*, R, const M&... members) {
        (addresses.push_back(&members), ...);
    }
    template <class M> void Copied(const M& member) { addresses.push_back(&member); }
};

// Assigns every declared member of a fresh copy from the original's, as noted.
class FieldCopyVisitor {
public:
    explicit FieldCopyVisitor(const std::vector<const void*>& from) : from_(from) {}
    template <class T, class S = std::nullptr_t> void operator()(const char*, T& member, S = nullptr) {
        Take(member);
    }
    template <class M, class S = std::nullptr_t> void Ref(const char*, M& member, S = nullptr) {
        Take(member);
    }
    template <class R, class... M> void Custom(const char*, R, M&... members) { (Take(members), ...); }
    template <class M> void Copied(M& member) { Take(member); }

private:
    template <class T> void Take(T& member) { member = *static_cast<const T*>(from_[next_++]); }
    const std::vector<const void*>& from_;
    size_t next_ = 0;
};

template <class X> bool Accepts(const Object& o) {
    if constexpr (std::is_same_v<X, SceneObject>)
        return dynamic_cast<const SceneObject*>(&o) != nullptr;
    else
        return dynamic_cast<const X*>(&o) != nullptr;
}

class FieldDescribeVisitor {
public:
    std::vector<FieldInfo> fields;
    template <class T, class S = std::nullptr_t> void operator()(const char* name, const T&, S = nullptr) {
        FieldInfo f;
        f.name = name;
        if constexpr (NamedEnum<T>) {
            f.kind = FieldInfo::Kind::Enum;
            f.enumNames = TemplateFields::EnumNames<T>();
        }
        fields.push_back(std::move(f));
    }
    template <class M, class S = std::nullptr_t> void Ref(const char* name, const M&, S = nullptr) {
        using X = typename RefMember<M>::Target;
        FieldInfo f;
        f.name = name;
        f.kind = FieldInfo::Kind::Ref;
        f.accepts = &Accepts<X>;
        f.refersToObject = std::is_same_v<X, SceneObject> || std::is_base_of_v<Transform, X>;
        fields.push_back(std::move(f));
    }
    template <class R, class... M> void Custom(const char* name, R, const M&...) {
        FieldInfo f;
        f.name = name;
        f.kind = FieldInfo::Kind::Custom;
        fields.push_back(std::move(f));
    }
    template <class M> void Copied(const M&) {}
};

template <class T> void DeclaredFields<T>::Read(Component& c, const nlohmann::json& j, TemplateContext& ctx) {
    T& self = static_cast<T&>(c);
    FieldReadVisitor<T> v(self, j, &ctx);
    self.Fields(v);
}

template <class T> void DeclaredFields<T>::Write(const Component& c, nlohmann::json& j) {
    const T& self = static_cast<const T&>(c);
    if (!j.is_object()) j = nlohmann::json::object();
    FieldWriteVisitor<T> v(self, j, c.GetSceneObject());
    const_cast<T&>(self).Fields(v); // the writer only reads
}

template <class T> void DeclaredFields<T>::Copy(const T& from, T& to) {
    FieldAddressVisitor original;
    const_cast<T&>(from).Fields(original); // only addresses are taken
    FieldCopyVisitor copy(original.addresses);
    to.Fields(copy);
}

template <class T> std::vector<FieldInfo> DeclaredFields<T>::Describe(Component& c) {
    FieldDescribeVisitor v;
    static_cast<T&>(c).Fields(v); // only the types are looked at
    return std::move(v.fields);
}

} // namespace detail

namespace TemplateFields {

template <NestedValue T> void ReadValue(const json& j, T& out) {
    if (!j.is_object()) throw WrongForm{"an object"};
    detail::FieldReadVisitor<T> v(out, j, nullptr);
    out.Fields(v);
}
template <NestedValue T> void WriteValue(json& j, const T& v) {
    j = json::object();
    detail::FieldWriteVisitor<T> w(v, j, nullptr);
    const_cast<T&>(v).Fields(w);
}

} // namespace TemplateFields

} // namespace Engine
