#pragma once
// Reads a settings asset of the built-in resources into a record that lists its members with
// Fields(V&). A missing or unreadable asset is logged and gives the record's defaults.
#include <exception>
#include <string>
#include <string_view>

#include "engine/assets/Resources.h"
#include "engine/assets/SettingsAsset.h"
#include "engine/core/Log.h"
#include "startup/backend/WireFormat.h"

namespace Lumo {

template <class S> S ReadSettingsAsset(std::string_view name) {
    S s{};
    auto* asset = Engine::Resources::Load<Engine::SettingsAsset>(name);
    if (!asset) {
        Engine::Log::Error("The settings asset " + std::string(name) + " is missing");
        return s;
    }
    try {
        Service::Protocol::FromJsonValue(asset->Data(), s);
    } catch (const std::exception& e) {
        Engine::Log::Error("The settings asset " + std::string(name) + " is unreadable: " + e.what());
        s = S{};
    }
    return s;
}

} // namespace Lumo
