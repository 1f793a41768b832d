/*
 * Turns a JSON file into a named settings asset that holds its own copy of the data.
 */
#include "engine/assets/SettingsAsset.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetKinds.h"

namespace Engine {

SettingsAsset::SettingsAsset(std::string assetName, const nlohmann::json& data)
    : data_(std::make_unique<nlohmann::json>(data)) {
    name = std::move(assetName);
}
// Defined here because destroying the unique_ptr needs the complete json type, which the header
// only forward-declares.
SettingsAsset::~SettingsAsset() = default;

std::unique_ptr<SettingsAsset> SettingsAsset::Load(const AssetSource& src) {
    const nlohmann::json& j = src.ReadJson();
    if (!j.is_object()) throw AssetLoadError(src.Path().string() + ": a settings asset is a JSON object");
    return std::make_unique<SettingsAsset>(src.Path().stem().string(), j);
}

} // namespace Engine
