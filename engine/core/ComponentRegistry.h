#pragma once
// Component types known by name: what templates and content may create, and how to copy them.
//
// Adding a component type:
//  1. Declare its settings once, in a public member template of the class (ComponentFields.h has
//     every form and the value forms templates use):
//
//       template <class V> void Fields(V& v) {
//           Selectable::Fields(v);                                // the base's fields first
//           v("minValue", minValue_, &Slider::SetMinValue);       // a setting, read through its setter
//           v("wholeNumbers", wholeNumbers);                      // a setting stored as read
//           v("direction", direction_, &Slider::SetDirection);    // an enum, by name (EnumMembers.h)
//           v.Ref("fillRect", fillRect_, &Slider::SetFillRect);   // another object of the template, by path
//       }
//
//     That list drives the template reader (members read in this order, absent ones keep their
//     defaults, a bad value fails the template naming the member) and the copy made when a tree
//     is instantiated: a copy gets the declared fields and nothing else (state, listeners and
//     caches start fresh). The class needs no copy constructor and no TypeName override.
//  2. Register it by name in its module's Register<Module>() (a .cpp that includes
//     engine/core/ComponentFields.h): `ComponentRegistry::Register<Slider>("Slider");`. The same
//     (name, type) again is a no-op; a name or a type already taken by another fails (NamedRegistry.h).
//  3. The generic check (tests/engine/core/ComponentFieldsCheck.h, called by each module's
//     *FieldsTest.cpp after its Register…(), view controllers in tests/framework/ui) reads and
//     copies every declared field of every registered type; give the type's own behaviour a test.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/NamedRegistry.h"
#include "engine/core/SceneObject.h"

namespace Engine {

// A template that cannot be read or instantiated: the message names the template and the place.
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a field reader may ask while a template is instantiated. The whole object tree of the
// template exists (with every component) before the first field is read, so references to any
// object of the template resolve, whatever their order in the file.
class TemplateContext {
public:
    virtual ~TemplateContext() = default;
    // Key of the template being instantiated.
    virtual const std::string& TemplateKey() const = 0;
    // The object that carries the component being read.
    virtual SceneObject& Self() const = 0;
    // The object at a slash path ("Panel/BtnClose") from the root of the template that declares
    // the component; "." names that root. A reference field whose path is "" (or null) refers to
    // nothing and never asks. Throws TemplateError naming the template and the path when there is
    // no such object.
    virtual SceneObject& FindObject(std::string_view path) const = 0;
    // Throws TemplateError with the template, the object and `message`.
    [[noreturn]] virtual void Fail(std::string_view message) const = 0;

    // The component T on the object at `path`; fails like FindObject when the object or the
    // component is missing.
    template <class T> T& FindComponent(std::string_view path) const {
        SceneObject& o = FindObject(path);
        T* c = o.GetComponent<T>();
        if (!c)
            Fail(std::string("the object at '") + std::string(path) +
                 "' has no component of the referenced type");
        return *c;
    }
};

// One declared field, as the generic checks and tools see it.
struct FieldInfo {
    enum class Kind { Value, Enum, Ref, Custom };
    std::string name;
    Kind kind = Kind::Value;
    std::vector<std::string_view> enumNames; // Enum: every member's name
    // Ref: whether an object can be referred to by this field (a component of the right type, or
    // any scene object for a reference to an object or a transform).
    bool (*accepts)(const Object&) = nullptr;
    bool refersToObject = false;
};

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    using Cloner = std::function<std::unique_ptr<Component>(const Component&)>;
    // Applies a template's field object to a fresh component; throws (TemplateError or any
    // std::exception) on a bad field, which fails the instantiation.
    using FieldReader = std::function<void(Component&, const nlohmann::json&, TemplateContext&)>;
    // The declared fields in template form (references as paths from the object's root).
    using FieldWriter = std::function<void(const Component&, nlohmann::json&)>;

    struct Entry {
        std::string name;
        std::type_index type;
        Factory create;
        Cloner clone;
        FieldReader readFields;
        FieldWriter writeFields;
        // The declared fields of a component of this type (none for a type without a list).
        std::vector<FieldInfo> (*describeFields)(Component&) = nullptr;
    };

    // A type with a Fields list is read and copied through it (the .cpp that registers it
    // includes engine/core/ComponentFields.h). A type without one has no template fields; a copy
    // is made with its copy constructor (a fresh object when it has none). A `reader` of its own
    // (a callable taking (T&, const json&, TemplateContext&) or (T&, const json&)) is for test
    // doubles only (every game type reads through its Fields list): the type is then read by it
    // and copied with its copy constructor.
    template <class T, class F = std::nullptr_t> static void Register(std::string name, F reader = nullptr);

    static void Add(Entry e);
    static const Entry* Find(std::string_view name);
    static const Entry* Find(std::type_index type);
    // Every registered type, in registration order.
    static const std::deque<Entry>& All();
    static std::unique_ptr<Component> Clone(const Component& c);

private:
    template <class T, class F> static FieldReader MakeReader(F reader);
};

namespace detail {

// Any visitor form; only used to detect a Fields list.
struct FieldProbe {
    template <class... A> void operator()(A&&...) {}
    template <class... A> void Ref(A&&...) {}
    template <class... A> void Custom(A&&...) {}
    template <class... A> void Copied(A&&...) {}
};
template <class T>
concept HasFieldList = requires(T& t, FieldProbe& v) {
    t.Fields(v);
};

// Defined in ComponentFields.h.
template <class T> struct DeclaredFields {
    static void Read(Component& c, const nlohmann::json& j, TemplateContext& ctx);
    static void Write(const Component& c, nlohmann::json& j);
    static void Copy(const T& from, T& to);
    static std::vector<FieldInfo> Describe(Component& c);
};

} // namespace detail

template <class T, class F> void ComponentRegistry::Register(std::string name, F reader) {
    static_assert(std::is_base_of_v<Component, T>, "a component type derives from Engine::Component");
    Entry e{std::move(name), typeid(T), [] { return std::unique_ptr<Component>(new T()); }, nullptr, nullptr,
            nullptr,         nullptr};
    if constexpr (!std::is_same_v<F, std::nullptr_t>) {
        e.readFields = MakeReader<T>(std::move(reader));
        if constexpr (std::is_copy_constructible_v<T>)
            e.clone = [](const Component& c) -> std::unique_ptr<Component> {
                return std::unique_ptr<Component>(new T(static_cast<const T&>(c)));
            };
    } else if constexpr (detail::HasFieldList<T>) {
        e.readFields = &detail::DeclaredFields<T>::Read;
        e.writeFields = &detail::DeclaredFields<T>::Write;
        e.describeFields = &detail::DeclaredFields<T>::Describe;
        e.clone = [](const Component& c) -> std::unique_ptr<Component> {
            auto copy = std::unique_ptr<T>(new T());
            detail::DeclaredFields<T>::Copy(static_cast<const T&>(c), *copy);
            // Not attached yet: only the flag is set, the copy's owner notifies when it wakes.
            if constexpr (std::is_base_of_v<Behaviour, T>)
                copy->SetEnabled(static_cast<const T&>(c).Enabled());
            return copy;
        };
    } else if constexpr (std::is_copy_constructible_v<T>) {
        e.clone = [](const Component& c) -> std::unique_ptr<Component> {
            return std::unique_ptr<Component>(new T(static_cast<const T&>(c)));
        };
    } else {
        e.clone = [](const Component&) -> std::unique_ptr<Component> {
            return std::unique_ptr<Component>(new T());
        };
    }
    Add(std::move(e));
}

template <class T, class F> ComponentRegistry::FieldReader ComponentRegistry::MakeReader(F reader) {
    using J = const nlohmann::json&;
    if constexpr (std::is_invocable_v<F&, T&, J, TemplateContext&>) {
        return [r = std::move(reader)](Component& c, J j, TemplateContext& ctx) mutable {
            r(static_cast<T&>(c), j, ctx);
        };
    } else {
        static_assert(std::is_invocable_v<F&, T&, J>,
                      "a field reader takes (T&, const nlohmann::json&[, TemplateContext&])");
        return [r = std::move(reader)](Component& c, J j, TemplateContext&) mutable {
            r(static_cast<T&>(c), j);
        };
    }
}

// Readers of the value forms templates use for fields. A vector is [x, y(, z)] or {"x":..,"y":..};
// a colour is [r, g, b(, a)] with 0..1 channels, {"r":..} or "#RRGGBB(AA)"; a rect is
// [x, y, width, height] or {"x","y","width","height"}. A bad form throws TemplateError.
namespace TemplateFields {
Vector2 ToVector2(const nlohmann::json& j);
Vector3 ToVector3(const nlohmann::json& j);
Color ToColor(const nlohmann::json& j);
Rect ToRect(const nlohmann::json& j);

// Optional members of a field object, for readers outside a Fields list: true and the value in
// `out` when the member is there; a value of the wrong kind throws TemplateError naming it.
bool Read(const nlohmann::json& j, const char* member, bool& out);
bool Read(const nlohmann::json& j, const char* member, int& out);
bool Read(const nlohmann::json& j, const char* member, float& out);
bool Read(const nlohmann::json& j, const char* member, std::string& out);
} // namespace TemplateFields

} // namespace Engine
