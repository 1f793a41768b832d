#include "startup/storage/StorageModelRegistry.h"

#include "engine/core/ProcessReset.h"
#include "framework/base/Exceptions.h"

namespace Lumo::Game::Storage {

StorageModelRegistry& StorageModelRegistry::Global() {
    static StorageModelRegistry registry;
    return registry;
}

const StorageModelType& StorageModelRegistry::Add(StorageModelType type) {
    for (const auto& t : types_) {
        const bool sameName = t->assembly == type.assembly && t->type == type.type;
        if (sameName && t->cppType == type.cppType) return *t;
        if (sameName)
            throw InvalidOperationError("the storage model name \"" + type.Key() +
                                        "\" is listed for another class");
        if (t->cppType == type.cppType)
            throw InvalidOperationError("the storage model class of \"" + t->Key() +
                                        "\" is listed again as \"" + type.Key() + "\"");
    }
    types_.push_back(std::make_unique<StorageModelType>(std::move(type)));
    return *types_.back();
}

const StorageModelType* StorageModelRegistry::Find(std::string_view assembly, std::string_view type) const {
    for (const auto& t : types_)
        if (t->assembly == assembly && t->type == type) return t.get();
    return nullptr;
}

bool StorageModelRegistry::IsRetired(std::string_view assembly, std::string_view type) const {
    if (assembly != kStorageAssembly) return false;
    for (const std::string& t : retired_)
        if (t == type) return true;
    return false;
}

const StorageModelType* StorageModelRegistry::Find(std::type_index cppType) const {
    for (const auto& t : types_)
        if (t->cppType == cppType) return t.get();
    return nullptr;
}

namespace {
const Engine::ProcessReset kReset([] { StorageModelRegistry::Global().Clear(); });
} // namespace

} // namespace Lumo::Game::Storage
