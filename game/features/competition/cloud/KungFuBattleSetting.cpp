/*
 * Keeps one process-wide copy of the setting, read from its asset on first use, replaceable as a
 * whole, and dropped on a process reset so that the next use reads it again.
 */
#include "game/features/competition/cloud/KungFuBattleSetting.h"

#include <algorithm>
#include <optional>

#include "engine/core/ProcessReset.h"
#include "startup/backend/SettingsAssetReader.h"

namespace Game::Runtime {
namespace {

std::optional<KungFuBattleSetting>& Slot() {
    static std::optional<KungFuBattleSetting> slot;
    return slot;
}

} // namespace

bool KungFuBattleSetting::IsUsable() const {
    // Visible ASCII without spaces keeps one character to one byte, so 16 characters fill exactly
    // the 16 bytes AES-128 needs.
    return battleCodeSecret.size() == kSecretLength &&
           std::all_of(battleCodeSecret.begin(), battleCodeSecret.end(),
                       [](char c) { return c > ' ' && c < 0x7f; });
}

const KungFuBattleSetting& KungFuBattleSetting::Instance() {
    auto& s = Slot();
    if (!s) s = Lumo::ReadSettingsAsset<KungFuBattleSetting>("KungFuBattleSetting");
    return *s;
}
void KungFuBattleSetting::Replace(const KungFuBattleSetting& s) {
    Slot() = s;
}
void KungFuBattleSetting::Unload() {
    Slot().reset();
}

namespace {
const Engine::ProcessReset kReset(&KungFuBattleSetting::Unload);
} // namespace

} // namespace Game::Runtime
