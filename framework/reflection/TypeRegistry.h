#pragma once
// The program's registry of its own classes, standing in for reflection: modules in a fixed order,
// each with its classes in definition order, their base chains, attributes and factories. It is
// filled only by explicit Register calls, in the order the game's start-up makes them; a name read
// from outside (a save file, a config text) can only ever resolve to a class registered here.
//
//     auto& game = TypeRegistry::Global().AddModule("Assembly-CSharp");
//     game.Register<HeroModel>("Game.Runtime.Model.HeroModel").Base<ModelBase>().Attr(StorageModelAttribute{});
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/base/Exceptions.h"

namespace Lumo::Reflection {

// Base of attribute kinds. A kind is inherited by derived classes unless it says otherwise with
// `static constexpr bool Inherited = false;` (a kind derived from another inherits that choice).
class Attribute {
public:
    virtual ~Attribute() = default;
    static constexpr bool Inherited = true;
};

// The obsolete mark; like the platform's, it is not inherited.
class ObsoleteAttribute : public Attribute {
public:
    static constexpr bool Inherited = false;
    explicit ObsoleteAttribute(std::string message = {}) : Message(std::move(message)) {}
    std::string Message;
};

class ModuleInfo;
class TypeRegistry;

class TypeInfo {
public:
    struct AttributeEntry {
        std::shared_ptr<const Attribute> value;
        bool inherited;
    };

    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    // Namespace, a dot and the name, exactly as stored files name the class.
    const std::string& FullName() const { return _fullName; }
    // The part after the last '.' (or '+', for a nested class).
    const std::string& Name() const { return _name; }
    const ModuleInfo& Module() const { return *_module; }
    // Null at the top of a chain. Bases may be registered after their subclasses; a base that was
    // never registered is a start-up mistake and raises InvalidOperationError here.
    const TypeInfo* BaseType() const;
    bool IsAbstract() const { return _abstract; }
    bool IsVisible() const { return _visible; }
    // True for an open generic definition and for a construction of one.
    bool IsGenericType() const { return _genericDefinition != nullptr; }
    bool IsGenericTypeDefinition() const { return _genericDefinition == this; }
    const TypeInfo* GetGenericTypeDefinition() const { return _genericDefinition; }
    // Whether the module scans list the class (a construction of a generic is only a base).
    bool IsListed() const { return _listed; }
    const std::optional<std::type_index>& CppType() const { return _cppType; }

    // The class's own attributes, in declaration order.
    const std::vector<AttributeEntry>& Attributes() const { return _attributes; }
    // The first attribute of kind A: the class's own first, then each base's inherited ones.
    template <class A> const A* GetAttribute() const {
        for (const TypeInfo* t = this; t; t = t->BaseType())
            for (const auto& entry : t->_attributes)
                if (t == this || entry.inherited)
                    if (auto* a = dynamic_cast<const A*>(entry.value.get())) return a;
        return nullptr;
    }

    // Whether `other` is on the chain of base classes (a class does not derive from itself).
    bool IsSubclassOf(const TypeInfo* other) const;

    bool CanCreateInstance() const { return static_cast<bool>(_factory); }
    // A new instance, seen as B: the class itself or one of its registered bases.
    template <class B> std::unique_ptr<B> CreateInstance() const {
        static_assert(std::has_virtual_destructor_v<B> || std::is_final_v<B>,
                      "an instance is owned through B, which needs a virtual destructor");
        std::vector<const TypeInfo*> chain = ChainTo(typeid(B));
        if (!_factory) throw InvalidOperationError("Cannot create an instance of " + _fullName + ".");
        void* object = _factory();
        for (size_t i = 0; i + 1 < chain.size(); ++i)
            object = chain[i]->_upcast(object);
        return std::unique_ptr<B>(static_cast<B*>(object));
    }

private:
    friend class ModuleInfo;
    template <class T> friend class TypeBuilder;
    TypeInfo(ModuleInfo* module, std::string fullName);
    // This class, then its bases, up to the one of C++ type `target`; raises when it is not there.
    std::vector<const TypeInfo*> ChainTo(std::type_index target) const;

    ModuleInfo* _module;
    std::string _fullName, _name;
    std::optional<std::type_index> _cppType;
    std::optional<std::type_index> _baseCpp;
    mutable const TypeInfo* _base = nullptr;
    bool _abstract = false, _visible = true, _listed = true;
    const TypeInfo* _genericDefinition = nullptr;
    std::vector<AttributeEntry> _attributes;
    std::function<void*()> _factory;
    void* (*_upcast)(void*) = nullptr; // to the base's C++ type
};

// Declares what the registry knows of one class; every call returns the builder.
template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    template <class B> TypeBuilder& Base() {
        if constexpr (!std::is_void_v<T>) {
            static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>,
                          "Base<B>: B must be a base class of T");
            _info._upcast = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
        }
        _info._baseCpp = std::type_index(typeid(B));
        return *this;
    }
    // A class the C# sense calls abstract though C++ could make one.
    TypeBuilder& Abstract() {
        _info._abstract = true;
        _info._factory = nullptr;
        return *this;
    }
    // Not public (or nested in a class that is not).
    TypeBuilder& NonPublic() {
        _info._visible = false;
        return *this;
    }
    template <class A>
    requires std::is_base_of_v<Attribute, std::decay_t<A>> TypeBuilder& Attr(A&& attribute) {
        using Kind = std::decay_t<A>;
        _info._attributes.push_back(
            {std::make_shared<const Kind>(std::forward<A>(attribute)), Kind::Inherited});
        return *this;
    }
    TypeInfo& Info() const { return _info; }

private:
    TypeInfo& _info;
};

class ModuleInfo {
public:
    ModuleInfo(const ModuleInfo&) = delete;
    ModuleInfo& operator=(const ModuleInfo&) = delete;

    const std::string& FullName() const { return _fullName; }
    // Every class registered here, in registration order (constructions of generics included).
    const std::vector<std::unique_ptr<TypeInfo>>& Types() const { return _types; }
    // The class of exactly this full name, or null.
    const TypeInfo* FindType(std::string_view fullName) const;

    template <class T> TypeBuilder<T> Register(std::string fullName) {
        TypeInfo& info = Add(std::move(fullName), typeid(T));
        info._abstract = std::is_abstract_v<T>;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info._factory = [] { return static_cast<void*>(new T()); };
        return TypeBuilder<T>(info);
    }
    // An open generic definition (a class template): it has no C++ type and makes no instances.
    TypeBuilder<void> RegisterGenericDefinition(std::string fullName);
    // A construction of a registered generic definition, such as the base of a class derived from
    // it. Like the platform's, it is not listed by the module scans.
    template <class T> TypeBuilder<T> RegisterConstructed(std::string fullName, const TypeInfo& definition) {
        if (!definition.IsGenericTypeDefinition())
            throw ArgumentError(definition.FullName() + " is not a generic definition.");
        TypeBuilder<T> builder = Register<T>(std::move(fullName));
        builder.Info()._genericDefinition = &definition;
        builder.Info()._listed = false;
        return builder;
    }

private:
    friend class TypeRegistry;
    ModuleInfo(TypeRegistry* registry, std::string fullName)
        : _registry(registry), _fullName(std::move(fullName)) {}
    TypeInfo& Add(std::string fullName, std::optional<std::type_index> cppType);

    friend class TypeInfo;
    TypeRegistry* _registry;
    std::string _fullName;
    std::vector<std::unique_ptr<TypeInfo>> _types;
};

class TypeRegistry {
public:
    TypeRegistry() = default;
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // The program's registry, filled at start-up and read by TypeExtension.
    static TypeRegistry& Global();

    // Modules are listed in the order they are added; a full name is used once.
    ModuleInfo& AddModule(std::string fullName);
    const std::vector<std::unique_ptr<ModuleInfo>>& Modules() const { return _modules; }

    const TypeInfo* Find(std::type_index cppType) const;
    template <class T> const TypeInfo* Find() const { return Find(typeid(T)); }

private:
    friend class ModuleInfo;
    std::vector<std::unique_ptr<ModuleInfo>> _modules;
    std::unordered_map<std::type_index, const TypeInfo*> _byCppType;
};

} // namespace Lumo::Reflection
