/*
 * Holds the analytics settings in one process-wide slot, filled on first use, replaced by Replace
 * and emptied by Unload.
 */
#include "services/telemetry/AnalyticsSetting.h"

#include <optional>

#include "engine/core/ProcessReset.h"
#include "startup/backend/SettingsAssetReader.h"

namespace Lumo::Game::Analytics {
namespace {

std::optional<AnalyticsSetting>& Slot() {
    static std::optional<AnalyticsSetting> slot;
    return slot;
}

} // namespace

const AnalyticsSetting& AnalyticsSetting::Instance() {
    auto& s = Slot();
    if (!s) s = ReadSettingsAsset<AnalyticsSetting>("AnalyticsSetting");
    return *s;
}
void AnalyticsSetting::Replace(const AnalyticsSetting& s) {
    Slot() = s;
}
void AnalyticsSetting::Unload() {
    // A reference obtained from Instance is no longer valid after this; the next Instance call
    // reads the asset again.
    Slot().reset();
}

namespace {
const Engine::ProcessReset kReset(&AnalyticsSetting::Unload);
} // namespace

} // namespace Lumo::Game::Analytics
