/*
 * Reads one asset file on demand and keeps the registry that leads from a kind's name or C++ type
 * to its loader. A loader receives an AssetSource and pulls bytes, parsed JSON or the path of
 * another key from it; failures come out as AssetLoadError. The registry starts with the built-in
 * kinds and grows through Add. A process reset replaces it, so added kinds have to be added again.
 */
#include "engine/assets/AssetKinds.h"

#include "engine/core/NamedRegistry.h"
#include "engine/core/ProcessReset.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/SettingsAsset.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"

namespace Engine {

AssetSource::AssetSource(std::string key, std::string typeName, std::filesystem::path path,
                         KeyResolver resolver)
    : key_(std::move(key)), typeName_(std::move(typeName)), path_(std::move(path)),
      resolver_(std::move(resolver)) {}
AssetSource::~AssetSource() = default;

// The file is read on the first call and kept, so later changes on disk are not seen. The
// reference is good only while the source lives.
const std::string& AssetSource::ReadBytes() const {
    if (!bytes_) {
        // A folder opens as an empty file here; say what it is instead.
        std::error_code ec;
        if (std::filesystem::is_directory(path_, ec))
            throw AssetLoadError(path_.string() + " is a folder, not a file");
        std::ifstream in(path_, std::ios::binary);
        if (!in) throw AssetLoadError("cannot read " + path_.string());
        std::stringstream ss;
        // An empty file sets the fail flag on `ss`, not on `in`, so it passes the check below and
        // gives an empty string.
        ss << in.rdbuf();
        if (in.bad()) throw AssetLoadError("cannot read " + path_.string());
        bytes_ = std::make_unique<std::string>(ss.str());
    }
    return *bytes_;
}

// Only a successful parse is kept; after an error the next call parses the same cached bytes
// again.
const nlohmann::json& AssetSource::ReadJson() const {
    if (!json_) {
        const std::string& text = ReadBytes();
        try {
            json_ = std::make_unique<nlohmann::json>(nlohmann::json::parse(text));
        } catch (const nlohmann::json::parse_error& e) {
            // The library's message quotes the text near the error, and settings hold secrets:
            // only the place is reported.
            size_t line = 1, column = 1;
            for (size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
                column = text[i] == '\n' ? 1 : column + 1;
                line += text[i] == '\n';
            }
            throw AssetLoadError(path_.string() + " is not valid JSON (line " + std::to_string(line) +
                                 ", column " + std::to_string(column) + ")");
        }
    }
    return *json_;
}

std::filesystem::path AssetSource::PathOfKey(std::string_view key) const {
    if (!resolver_) throw AssetLoadError("no catalogue to find '" + std::string(key) + "' in");
    return resolver_(key);
}

namespace {

// The kinds every catalogue may use; the modules add theirs in their Register…().
void AddBuiltinKinds(NamedRegistry<AssetKinds::Kind>& l) {
    // Each Load is wrapped so that its result converts to a pointer to Asset, giving all loaders
    // one signature.
    auto loader = [](auto fn) {
        return [fn](const AssetSource& s) -> std::unique_ptr<Asset> { return fn(s); };
    };
    l.Add({"Template", typeid(ObjectTemplate), loader(&ObjectTemplate::Load), "", ""});
    l.Add({"TextAsset", typeid(TextAsset), loader(&TextAsset::Load), "", ""});
    l.Add({"Sprite", typeid(Sprite), loader(&Sprite::Load), "", ""});
    l.Add({"SpriteAtlas", typeid(SpriteAtlas), loader(&SpriteAtlas::Load), "", ""});
    l.Add({"Settings", typeid(SettingsAsset), loader(&SettingsAsset::Load), "settings", ".json"});
    l.Add({"Material", typeid(Material), loader(&Material::Load), "materials", ".json"});
}

std::unique_ptr<NamedRegistry<AssetKinds::Kind>> BuiltinKinds() {
    auto l = std::make_unique<NamedRegistry<AssetKinds::Kind>>("asset kind");
    AddBuiltinKinds(*l);
    return l;
}

// The registry is made on first use, so registration does not depend on the order in which static
// objects are built. The pointer itself is returned so the reset can swap in a new registry.
std::unique_ptr<NamedRegistry<AssetKinds::Kind>>& Slot() {
    static auto list = BuiltinKinds();
    return list;
}

NamedRegistry<AssetKinds::Kind>& KindList() {
    return *Slot();
}

// Each case registers its modules' kinds again.
const ProcessReset kReset([] { Slot() = BuiltinKinds(); });

} // namespace

void AssetKinds::Add(Kind k) {
    KindList().Add(std::move(k));
}

const AssetKinds::Kind* AssetKinds::Find(std::string_view name) {
    return KindList().Find(name);
}

const AssetKinds::Kind* AssetKinds::Find(std::type_index type) {
    return KindList().Find(type);
}

// Registered kinds come first, then the two base classes. The last resort is the compiler's own
// type text, which differs between compilers.
std::string AssetKinds::NameOf(std::type_index type) {
    if (const Kind* k = Find(type)) return k->name;
    if (type == typeid(Object)) return "Object";
    if (type == typeid(Asset)) return "Asset";
    return type.name();
}

} // namespace Engine
