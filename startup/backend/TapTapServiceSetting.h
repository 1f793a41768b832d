#pragma once
// The backend client's settings asset "TapTapServiceSetting": the production and the test
// application (identifier, client token, API address) and the production switch. Loaded on first
// use from the built-in settings and kept for the process. The tokens are secrets: never logged.
#include <optional>
#include <string>

namespace Lumo {

struct TapTapServiceSetting {
    std::string AppId;
    std::string AppKey;
    std::string URL; // scheme and host, no trailing slash
    std::string TestAppId;
    std::string TestAppKey;
    std::string TestURL;
    bool EnableProduction = true;
    std::string dummyName;
    // Seconds a backend request may take in all; reaching the server has half of it. A missing,
    // zero, negative or non-finite value gives kDefaultRequestTimeout: no request waits for ever.
    double RequestTimeout = kDefaultRequestTimeout;
    static constexpr double kDefaultRequestTimeout = 10;

    template <class V> void Fields(V& v) {
        v("AppId", AppId);
        v("AppKey", AppKey);
        v("URL", URL);
        v("TestAppId", TestAppId);
        v("TestAppKey", TestAppKey);
        v("TestURL", TestURL);
        v("EnableProduction", EnableProduction);
        v("dummyName", dummyName);
        v("RequestTimeout", RequestTimeout);
    }

    double RequestTimeoutSeconds() const;

    // The asset, loaded on first use. A missing or unreadable asset is logged and gives empty
    // settings, with which every call fails as a client failure.
    static const TapTapServiceSetting& Instance();
    // Puts settings in place of the asset's (tests, tools); nothing drops the cache back.
    static void Replace(const TapTapServiceSetting& setting);
    // Makes both applications answer at `url` (the game's --backend), now and on a later load.
    static void OverrideURL(const std::string& url);
    // Forgets the loaded asset so the next use reads it again (tests).
    static void Unload();

    // Reads a settings file of this form (the stand-in server reads the game's own file).
    static std::optional<TapTapServiceSetting> ReadFile(const std::string& path, std::string* error);
};

} // namespace Lumo
