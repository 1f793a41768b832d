#include "framework/reflection/TypeExtension.h"

namespace Lumo::Extension {

std::vector<const TypeExtension::TypeInfo*> TypeExtension::GetSubTypesInAssemblies(const TypeInfo* self) {
    if (!self) throw ArgumentNullError("self");
    std::vector<const TypeInfo*> out;
    ForEachListed([&](const TypeInfo* t) {
        if (t->IsSubclassOf(self)) out.push_back(t);
    });
    return out;
}

const TypeExtension::TypeInfo* TypeExtension::GetType(std::string_view assemblyFullname,
                                                      std::string_view typeFullname) {
    for (const auto& module : Reflection::TypeRegistry::Global().Modules())
        if (module->FullName() == assemblyFullname) return module->FindType(typeFullname);
    throw InvalidOperationError("Sequence contains no matching element");
}

bool TypeExtension::IsSubclassOfGeneric(const TypeInfo* self, const TypeInfo* generic) {
    for (const TypeInfo* c = self; c; c = c->BaseType()) {
        const TypeInfo* d = c->IsGenericType() ? c->GetGenericTypeDefinition() : c;
        if (d == generic) return true;
    }
    return false;
}

std::vector<const TypeExtension::TypeInfo*>
TypeExtension::GetAllChildClasses(const TypeInfo* self, bool allowAbstract, bool ignoreObsolete) {
    if (!self) throw ArgumentNullError("self");
    std::vector<const TypeInfo*> out;
    ForEachListed([&](const TypeInfo* t) {
        bool matches = self->IsGenericType() ? IsSubclassOfGeneric(t, self) : t->IsSubclassOf(self);
        if (!matches || !t->IsVisible()) return;
        if (!allowAbstract && t->IsAbstract()) return;
        if (ignoreObsolete && t->GetAttribute<Reflection::ObsoleteAttribute>()) return;
        out.push_back(t);
    });
    return out;
}

} // namespace Lumo::Extension
