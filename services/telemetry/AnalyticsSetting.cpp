#include "services/telemetry/AnalyticsSetting.h"

#include <optional>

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
    Slot().reset();
}

} // namespace Lumo::Game::Analytics
