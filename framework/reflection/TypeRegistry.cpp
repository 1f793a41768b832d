#include "framework/reflection/TypeRegistry.h"

namespace Lumo::Reflection {

namespace {
std::string SimpleName(const std::string& fullName) {
    size_t cut = fullName.find_last_of(".+");
    return cut == std::string::npos ? fullName : fullName.substr(cut + 1);
}
} // namespace

TypeInfo::TypeInfo(ModuleInfo* module, std::string fullName)
    : _module(module), _fullName(std::move(fullName)), _name(SimpleName(_fullName)) {}

const TypeInfo* TypeInfo::BaseType() const {
    if (!_baseCpp) return nullptr;
    if (!_base) {
        _base = _module->_registry->Find(*_baseCpp);
        if (!_base)
            throw InvalidOperationError("The base class of " + _fullName +
                                        " is not registered; register it in its module's Register function.");
    }
    return _base;
}

bool TypeInfo::IsSubclassOf(const TypeInfo* other) const {
    if (!other) return false;
    for (const TypeInfo* t = BaseType(); t; t = t->BaseType())
        if (t == other) return true;
    return false;
}

std::vector<const TypeInfo*> TypeInfo::ChainTo(std::type_index target) const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->BaseType()) {
        chain.push_back(t);
        if (t->_cppType == target) return chain;
        if (!t->_upcast) break;
    }
    throw InvalidOperationError(_fullName + " is not registered as deriving from the requested class.");
}

const TypeInfo* ModuleInfo::FindType(std::string_view fullName) const {
    for (const auto& t : _types)
        if (t->FullName() == fullName) return t.get();
    return nullptr;
}

TypeBuilder<void> ModuleInfo::RegisterGenericDefinition(std::string fullName) {
    TypeInfo& info = Add(std::move(fullName), std::nullopt);
    info._genericDefinition = &info;
    return TypeBuilder<void>(info);
}

TypeInfo& ModuleInfo::Add(std::string fullName, std::optional<std::type_index> cppType) {
    if (fullName.empty()) throw ArgumentError("A class needs a full name.");
    if (FindType(fullName)) throw ArgumentError(fullName + " is already registered in " + _fullName + ".");
    if (cppType && _registry->Find(*cppType))
        throw ArgumentError(fullName + ": its C++ class is already registered as " +
                            _registry->Find(*cppType)->FullName() + ".");
    auto info = std::unique_ptr<TypeInfo>(new TypeInfo(this, std::move(fullName)));
    info->_cppType = cppType;
    if (cppType) _registry->_byCppType.emplace(*cppType, info.get());
    _types.push_back(std::move(info));
    return *_types.back();
}

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

ModuleInfo& TypeRegistry::AddModule(std::string fullName) {
    for (const auto& m : _modules)
        if (m->FullName() == fullName)
            throw ArgumentError("The module " + fullName + " is already registered.");
    _modules.push_back(std::unique_ptr<ModuleInfo>(new ModuleInfo(this, std::move(fullName))));
    return *_modules.back();
}

const TypeInfo* TypeRegistry::Find(std::type_index cppType) const {
    auto it = _byCppType.find(cppType);
    return it == _byCppType.end() ? nullptr : it->second;
}

} // namespace Lumo::Reflection
