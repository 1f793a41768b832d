#pragma once
// A settings asset: one JSON object by name, read from the built-in folder content/settings/
// through Resources::Load<SettingsAsset>(name). The owner of a settings type reads its members.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/assets/Asset.h"

namespace Engine {

class AssetSource;

class SettingsAsset final : public Asset {
public:
    SettingsAsset(std::string assetName, const nlohmann::json& data);
    ~SettingsAsset() override;
    const char* TypeName() const override { return "Settings"; }

    // Always a JSON object.
    const nlohmann::json& Data() const { return *data_; }

    static std::unique_ptr<SettingsAsset> Load(const AssetSource& src);

private:
    std::unique_ptr<nlohmann::json> data_;
};

} // namespace Engine
