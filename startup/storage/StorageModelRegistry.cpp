/*
 * Keeps the process-wide list of storage model classes and answers look-ups by archive name,
 * former name or C++ type. Add and AddFormerName compare against the list before they change it,
 * and the Find overloads scan it in registration order. The callback handed to
 * Engine::ProcessReset empties the one shared registry.
 */
#include "startup/storage/StorageModelRegistry.h"

#include <algorithm>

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
        if (t->assembly == type.assembly &&
            std::find(t->formerTypes.begin(), t->formerTypes.end(), type.type) != t->formerTypes.end())
            throw InvalidOperationError("the storage model name \"" + type.Key() +
                                        "\" is a former name of another class");
    }
    // Each entry has its own heap object, so a reference returned earlier stays good while the
    // vector grows; Clear() ends it.
    types_.push_back(std::make_unique<StorageModelType>(std::move(type)));
    return *types_.back();
}

void StorageModelRegistry::AddFormerName(const StorageModelType& model, std::string_view formerType) {
    // The caller's reference is const, so the scan by address finds the registry's own writable
    // entry. A copy with equal names is not accepted.
    StorageModelType* owner = nullptr;
    for (const auto& t : types_)
        if (t.get() == &model) owner = t.get();
    if (!owner) throw InvalidOperationError("the storage model \"" + model.Key() + "\" is not listed");
    // Find covers present and former names, so repeating a former name, or giving the class its
    // own present name, changes nothing.
    if (const StorageModelType* named = Find(owner->assembly, formerType)) {
        if (named == owner) return;
        throw InvalidOperationError("the storage model name \"" + owner->assembly + "|" +
                                    std::string(formerType) + "\" is listed for another class");
    }
    owner->formerTypes.emplace_back(formerType);
}

const StorageModelType* StorageModelRegistry::Find(std::string_view assembly, std::string_view type) const {
    for (const auto& t : types_)
        if (t->assembly == assembly && t->type == type) return t.get();
    // Former names are tried only after every present name has failed, so a present name wins over
    // an equal former one.
    for (const auto& t : types_)
        if (t->assembly == assembly)
            for (const std::string& former : t->formerTypes)
                if (former == type) return t.get();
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
