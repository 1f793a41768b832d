#pragma once
// Component types known by name: what templates and content may create, and how to copy them.
// Modules list their types in their own Register function; nothing registers itself statically.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/Component.h"

namespace Engine {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    using Cloner = std::function<std::unique_ptr<Component>(const Component&)>;
    // Applies a template's field object to a fresh component; throws on a bad field.
    using FieldReader = std::function<void(Component&, const nlohmann::json&)>;

    struct Entry {
        std::string name;
        std::type_index type;
        Factory create;
        Cloner clone;
        FieldReader readFields;
    };

    template <class T>
    static void Register(std::string name, FieldReader reader = nullptr) {
        Cloner cloner;
        if constexpr (std::is_copy_constructible_v<T>)
            cloner = [](const Component& c) -> std::unique_ptr<Component> {
                return std::unique_ptr<Component>(new T(static_cast<const T&>(c)));
            };
        Add(Entry{std::move(name), typeid(T), [] { return std::unique_ptr<Component>(new T()); }, cloner,
                  std::move(reader)});
    }

    static void Add(Entry e);
    static const Entry* Find(std::string_view name);
    static const Entry* Find(std::type_index type);
    static std::unique_ptr<Component> Clone(const Component& c);
};

} // namespace Engine
