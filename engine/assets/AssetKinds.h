#pragma once
// The kinds of asset the content can name, by type name ("Sprite", "TextAsset"...), each with the
// loader that turns a stored file into the asset. Open: a module that defines a kind adds it in
// one line from its Register function, e.g.
//     AssetKinds::Register<AudioClip>("AudioClip", &AudioClip::Load, "audio");
// under the rule of NamedRegistry.h (the same name and type again is a no-op; a name or a type
// already taken by another fails naming both).
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/assets/Asset.h"

namespace Engine {

// A stored asset that cannot be read; the load fails with this text.
class AssetLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Finds the file of a catalogue key; throws AssetLoadError when no catalogue has it.
using KeyResolver = std::function<std::filesystem::path(std::string_view key)>;

// What a loader reads from: one catalogue entry (or one built-in resource) and its file.
class AssetSource {
public:
    AssetSource(std::string key, std::string typeName, std::filesystem::path path,
                KeyResolver resolver = nullptr);
    ~AssetSource();

    const std::string& Key() const { return key_; }
    const std::string& TypeName() const { return typeName_; }
    const std::filesystem::path& Path() const { return path_; }
    // The whole file as bytes. Throws AssetLoadError naming the file when it cannot be read.
    const std::string& ReadBytes() const;
    // The file as JSON, parsed once. Throws AssetLoadError with the file and the parse error.
    const nlohmann::json& ReadJson() const;
    // The file of another catalogue entry (templates nesting templates). Throws AssetLoadError
    // when the key is unknown.
    std::filesystem::path PathOfKey(std::string_view key) const;

private:
    std::string key_, typeName_;
    std::filesystem::path path_;
    KeyResolver resolver_;
    mutable std::unique_ptr<std::string> bytes_;
    mutable std::unique_ptr<nlohmann::json> json_;
};

class AssetKinds {
public:
    using Loader = std::function<std::unique_ptr<Asset>(const AssetSource&)>;
    struct Kind {
        std::string name;
        std::type_index type;
        Loader load;
        // Folder under the content path that Resources::Load reads this kind from ("" : none),
        // and the extension its files carry there.
        std::string resourcesFolder;
        std::string resourcesExtension;
    };

    // `load` is any callable taking the source and giving a std::unique_ptr of T (or of a base);
    // it throws (AssetLoadError or any std::exception) when the stored data is bad.
    template <class T, class F>
    static void Register(std::string name, F load, std::string resourcesFolder = {},
                         std::string resourcesExtension = ".json") {
        static_assert(std::is_base_of_v<Asset, T>, "an asset kind derives from Engine::Asset");
        Add(Kind{std::move(name), typeid(T),
                 [f = std::move(load)](const AssetSource& src) -> std::unique_ptr<Asset> {
                     return std::invoke(f, src);
                 },
                 std::move(resourcesFolder), std::move(resourcesExtension)});
    }
    static void Add(Kind k);
    static const Kind* Find(std::string_view name);
    static const Kind* Find(std::type_index type);
    // The kind's name, or "Object"/"Asset"/the compiler's name for types that are no kind.
    static std::string NameOf(std::type_index type);
};

} // namespace Engine
