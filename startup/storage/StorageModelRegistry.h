#pragma once
// The registry of storage models: the only way a "type" text read from an archive becomes an
// object. Each model class is listed once, by an explicit registration at start-up, with its
// archive names, a factory and its JSON mapping; a name that is not listed creates nothing.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Lumo::Game::Storage {

// The one module text written as every model's "assembly"; archives written by other builds must
// keep reading, so it never changes.
inline constexpr std::string_view kStorageAssembly = "Game.Runtime";

// Marks a class as a storage model (tag type: registration is what makes a class one).
struct StorageModelAttribute {};

class TextOut; // StorageModelJson.h

struct StorageModelType {
    std::string assembly;
    std::string type; // namespace, a point and the class name
    std::type_index cppType;
    std::shared_ptr<void> (*create)();
    // Appends the model as compact JSON text.
    void (*write)(const void* model, TextOut& out);
    // Raises on data that does not map onto the class. The archive's objects keep their order.
    std::shared_ptr<void> (*read)(const nlohmann::ordered_json& data);

    // Names older builds wrote for this class: still read, never written.
    std::vector<std::string> formerTypes;

    // assembly + "|" + type: the key of the storage manager's model map.
    std::string Key() const { return assembly + "|" + type; }
};

class StorageModelRegistry {
public:
    static StorageModelRegistry& Global();

    // Adds a model class (see RegisterStorageModel in StorageModelJson.h). Listing the same class
    // under the same name again changes nothing; another class under a listed name, or the same
    // class under a second name, raises InvalidOperationError.
    const StorageModelType& Add(StorageModelType type);
    // Lets archives written under an older name of a listed class keep reading into it; the next
    // save writes the class's own name. A name listed for another class raises InvalidOperationError.
    void AddFormerName(const StorageModelType& model, std::string_view formerType);
    // Marks a type that older builds wrote and no build reads any more: an archive entry of it is
    // skipped with an information line rather than reported as damaged.
    void Retire(std::string_view type) { retired_.emplace_back(type); }
    bool IsRetired(std::string_view assembly, std::string_view type) const;
    // Removes every class and retired type (tests).
    void Clear() {
        types_.clear();
        retired_.clear();
    }

    // By the class's name or one of its former names.
    const StorageModelType* Find(std::string_view assembly, std::string_view type) const;
    const StorageModelType* Find(std::type_index cppType) const;
    template <class T> const StorageModelType* Find() const { return Find(typeid(T)); }
    // In registration order: the order fresh models are created in.
    const std::vector<std::unique_ptr<StorageModelType>>& Types() const { return types_; }

private:
    std::vector<std::unique_ptr<StorageModelType>> types_;
    std::vector<std::string> retired_; // of kStorageAssembly
};

} // namespace Lumo::Game::Storage
