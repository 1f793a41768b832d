#pragma once
// Questions about the program's own classes, answered from the class registry: which classes carry
// an attribute, which derive from a class, and which class a stored (module, class) name denotes.
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "framework/base/Exceptions.h"
#include "framework/reflection/TypeRegistry.h"

namespace Lumo::Extension {

struct TypeExtension {
    using TypeInfo = Reflection::TypeInfo;

    // The attribute of kind T of the class, inherited ones included; null when there is none.
    template <class T> static const T* GetAttribute(const TypeInfo* self) {
        if (!self) throw ArgumentNullError("self");
        return self->GetAttribute<T>();
    }
    // The same for the run-time class of an object; an unregistered class carries none.
    template <class T, class O>
    requires(!std::is_pointer_v<O> &&
             !std::is_same_v<O, TypeInfo>) static const T* GetAttribute(const O& self) {
        const TypeInfo* type = Reflection::TypeRegistry::Global().Find(typeid(self));
        return type ? type->GetAttribute<T>() : nullptr;
    }

    // Module by module in registry order, each in definition order. The results are built at the
    // call.
    static std::vector<const TypeInfo*> GetSubTypesInAssemblies(const TypeInfo* self);
    template <class TClassAttribute>
    static std::vector<const TypeInfo*> GetSubTypesWithClassAttributeInAssemblies(const TypeInfo* self) {
        std::vector<const TypeInfo*> out;
        for (const TypeInfo* t : GetSubTypesInAssemblies(self))
            if (t->GetAttribute<TClassAttribute>()) out.push_back(t);
        return out;
    }
    template <class TClassAttribute>
    static std::vector<const TypeInfo*> GetTypesWithClassAttributeInAssemblies() {
        std::vector<const TypeInfo*> out;
        ForEachListed([&](const TypeInfo* t) {
            if (t->GetAttribute<TClassAttribute>()) out.push_back(t);
        });
        return out;
    }

    // The class named typeFullname in the first module named assemblyFullname (both compared
    // exactly); null when that module has no such class. A module that is not registered raises
    // InvalidOperationError.
    static const TypeInfo* GetType(std::string_view assemblyFullname, std::string_view typeFullname);

    // Whether self, or a class on its base chain, is `generic` (a generic compared by its open
    // definition). A class counts for itself.
    static bool IsSubclassOfGeneric(const TypeInfo* self, const TypeInfo* generic);

    static std::vector<const TypeInfo*> GetAllChildClasses(const TypeInfo* self, bool allowAbstract = false,
                                                           bool ignoreObsolete = true);

private:
    template <class F> static void ForEachListed(F&& f) {
        for (const auto& module : Reflection::TypeRegistry::Global().Modules())
            for (const auto& t : module->Types())
                if (t->IsListed()) f(t.get());
    }
};

} // namespace Lumo::Extension
