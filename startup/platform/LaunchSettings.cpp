/*
 * Keeps one lazily read copy of each launch settings asset, in a slot per settings type that
 * Instance fills and Unload empties.
 */
#include "startup/platform/LaunchSettings.h"

#include <optional>

#include "engine/core/ProcessReset.h"
#include "startup/backend/SettingsAssetReader.h"

namespace Lumo {

namespace {
template <class S> std::optional<S>& Slot() {
    // A function-local static exists from the first call on, so it is ready even when used during
    // static initialisation.
    static std::optional<S> s;
    return s;
}
template <class S> const S& Cached(std::string_view name) {
    auto& s = Slot<S>();
    if (!s) s = ReadSettingsAsset<S>(name);
    // The reference points into the slot: it must not be kept across Unload, which destroys the
    // value.
    return *s;
}
} // namespace

const CrashReportSetting& CrashReportSetting::Instance() {
    return Cached<CrashReportSetting>("CrashReportSetting");
}
void CrashReportSetting::Unload() {
    Slot<CrashReportSetting>().reset();
}
const LoaderSetting& LoaderSetting::Instance() {
    return Cached<LoaderSetting>("LoaderSetting");
}
void LoaderSetting::Unload() {
    Slot<LoaderSetting>().reset();
}
const MiscSetting& MiscSetting::Instance() {
    return Cached<MiscSetting>("MiscSetting");
}
void MiscSetting::Unload() {
    Slot<MiscSetting>().reset();
}

namespace {
const Engine::ProcessReset kReset([] {
    CrashReportSetting::Unload();
    LoaderSetting::Unload();
    MiscSetting::Unload();
});
} // namespace

} // namespace Lumo
