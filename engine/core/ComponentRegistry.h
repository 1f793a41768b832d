#pragma once
// Component types known by name: what templates and content may create, and how to copy them.
// Modules list their types in their own Register function; nothing registers itself statically.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/core/Component.h"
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
    // the component; "" and "." name that root. Throws TemplateError naming the template and the
    // path when there is no such object.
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

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    using Cloner = std::function<std::unique_ptr<Component>(const Component&)>;
    // Applies a template's field object to a fresh component; throws (TemplateError or any
    // std::exception) on a bad field, which fails the instantiation.
    using FieldReader = std::function<void(Component&, const nlohmann::json&, TemplateContext&)>;

    struct Entry {
        std::string name;
        std::type_index type;
        Factory create;
        Cloner clone;
        FieldReader readFields;
    };

    // `reader` may be empty, a FieldReader, or any callable taking (T&, const json&,
    // TemplateContext&) or (T&, const json&).
    template <class T, class F = std::nullptr_t> static void Register(std::string name, F reader = nullptr) {
        Cloner cloner;
        if constexpr (std::is_copy_constructible_v<T>)
            cloner = [](const Component& c) -> std::unique_ptr<Component> {
                return std::unique_ptr<Component>(new T(static_cast<const T&>(c)));
            };
        Add(Entry{std::move(name), typeid(T), [] { return std::unique_ptr<Component>(new T()); }, cloner,
                  MakeReader<T>(std::move(reader))});
    }

    static void Add(Entry e);
    static const Entry* Find(std::string_view name);
    static const Entry* Find(std::type_index type);
    static std::unique_ptr<Component> Clone(const Component& c);

private:
    template <class T, class F> static FieldReader MakeReader(F reader) {
        using J = const nlohmann::json&;
        if constexpr (std::is_same_v<F, std::nullptr_t>) {
            return nullptr;
        } else if constexpr (std::is_same_v<F, FieldReader>) {
            return reader;
        } else if constexpr (std::is_invocable_v<F&, T&, J, TemplateContext&>) {
            return [r = std::move(reader)](Component& c, J j, TemplateContext& ctx) mutable {
                r(static_cast<T&>(c), j, ctx);
            };
        } else if constexpr (std::is_invocable_v<F&, T&, J>) {
            return [r = std::move(reader)](Component& c, J j, TemplateContext&) mutable {
                r(static_cast<T&>(c), j);
            };
        } else {
            static_assert(std::is_invocable_v<F&, Component&, J, TemplateContext&>,
                          "a field reader takes (T&, const nlohmann::json&[, TemplateContext&])");
            return FieldReader(std::move(reader));
        }
    }
};

// Readers of the value forms templates use for fields. A vector is [x, y(, z)] or {"x":..,"y":..};
// a colour is [r, g, b(, a)] with 0..1 channels, {"r":..} or "#RRGGBB(AA)"; a rect is
// [x, y, width, height] or {"x","y","width","height"}. A bad form throws TemplateError.
namespace TemplateFields {
Vector2 ToVector2(const nlohmann::json& j);
Vector3 ToVector3(const nlohmann::json& j);
Color ToColor(const nlohmann::json& j);
Rect ToRect(const nlohmann::json& j);

// Optional members of a field object: true and the value in `out` when the member is there; a
// value of the wrong kind (an integer for int, a number for float) throws TemplateError naming
// the member.
bool Read(const nlohmann::json& j, const char* member, bool& out);
bool Read(const nlohmann::json& j, const char* member, int& out);
bool Read(const nlohmann::json& j, const char* member, float& out);
bool Read(const nlohmann::json& j, const char* member, std::string& out);
// An enumeration member written by name; `names` in the order of the enumeration's values.
bool ReadEnumIndex(const nlohmann::json& j, const char* member, std::span<const char* const> names,
                   int& index);
template <class E, size_t N>
bool ReadEnum(const nlohmann::json& j, const char* member, const char* const (&names)[N], E& out) {
    int index = 0;
    if (!ReadEnumIndex(j, member, names, index)) return false;
    out = static_cast<E>(index);
    return true;
}
} // namespace TemplateFields

} // namespace Engine
