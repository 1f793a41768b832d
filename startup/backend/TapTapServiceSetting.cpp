#include "startup/backend/TapTapServiceSetting.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/ProcessReset.h"
#include "startup/backend/SettingsAssetReader.h"
#include "startup/backend/WireFormat.h"

namespace Lumo {

namespace {

std::optional<TapTapServiceSetting>& Cached() {
    static std::optional<TapTapServiceSetting> s;
    return s;
}
std::optional<std::string>& UrlOverride() {
    static std::optional<std::string> url;
    return url;
}

void ApplyOverride(TapTapServiceSetting& s) {
    if (!UrlOverride()) return;
    s.URL = *UrlOverride();
    s.TestURL = *UrlOverride();
}

} // namespace

const TapTapServiceSetting& TapTapServiceSetting::Instance() {
    auto& cached = Cached();
    if (!cached) {
        TapTapServiceSetting s = ReadSettingsAsset<TapTapServiceSetting>("TapTapServiceSetting");
        ApplyOverride(s);
        cached = std::move(s);
    }
    return *cached;
}

double TapTapServiceSetting::RequestTimeoutSeconds() const {
    return std::isfinite(RequestTimeout) && RequestTimeout > 0 ? RequestTimeout : kDefaultRequestTimeout;
}

void TapTapServiceSetting::Replace(const TapTapServiceSetting& setting) {
    Cached() = setting;
    ApplyOverride(*Cached());
}

void TapTapServiceSetting::OverrideURL(const std::string& url) {
    UrlOverride() = url;
    if (Cached()) ApplyOverride(*Cached());
}

void TapTapServiceSetting::Unload() {
    Cached().reset();
    UrlOverride().reset();
}

std::optional<TapTapServiceSetting> TapTapServiceSetting::ReadFile(const std::string& path,
                                                                   std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        return Service::Protocol::FromSecretJson<TapTapServiceSetting>(ss.str(), path);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

namespace {
const Engine::ProcessReset kReset(&TapTapServiceSetting::Unload);
} // namespace

} // namespace Lumo
