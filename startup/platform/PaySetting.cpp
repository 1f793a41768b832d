/*
 * Holds the pay settings in a single optional slot that is read from the asset on demand, or
 * filled beforehand by Replace.
 */
#include "startup/platform/PaySetting.h"

#include <optional>

#include "engine/core/ProcessReset.h"
#include "startup/backend/SettingsAssetReader.h"

namespace Lumo::Pay {

namespace {
std::optional<PaySetting>& SettingSlot() {
    static std::optional<PaySetting> s;
    return s;
}
const Engine::ProcessReset kReset([] { SettingSlot().reset(); });
} // namespace

const PaySetting& PaySetting::Instance() {
    auto& slot = SettingSlot();
    if (!slot) slot = ReadSettingsAsset<PaySetting>("PaySetting");
    return *slot;
}
void PaySetting::Replace(const PaySetting& setting) {
    // A filled slot keeps Instance from reading the asset until the next reset.
    SettingSlot() = setting;
}
void PaySetting::Unload() {
    SettingSlot().reset();
}

} // namespace Lumo::Pay
