#pragma once
// Settings assets of the launch path, chosen when the game is built. Each is loaded on first use
// from the built-in settings under its class name and kept; no value has a default in code.
#include <string>

namespace Lumo {

struct CrashReportSetting {
    std::string androidAppId;
    std::string androidAppKey; // a secret: never logged
    std::string iosAppId;
    std::string iosAppKey; // a secret: never logged

    template <class V> void Fields(V& v) {
        v("androidAppId", androidAppId);
        v("androidAppKey", androidAppKey);
        v("iosAppId", iosAppId);
        v("iosAppKey", iosAppKey);
    }
    static const CrashReportSetting& Instance();
    static void Unload();
};

struct LoaderSetting {
    std::string sceneContentKey; // the game scene the loader loads
    std::string oldUidKey;       // preference key of the user id of an earlier build
    bool useServer = false;
    std::string serverUrl;

    template <class V> void Fields(V& v) {
        v("sceneContentKey", sceneContentKey);
        v("oldUidKey", oldUidKey);
        v("useServer", useServer);
        v("serverUrl", serverUrl);
    }
    static const LoaderSetting& Instance();
    static void Unload();
};

struct MiscSetting {
    std::string qqGroupAndroidKey;
    std::string qqGroupIosKey;
    std::string qqGroupIosUid;

    template <class V> void Fields(V& v) {
        v("qqGroupAndroidKey", qqGroupAndroidKey);
        v("qqGroupIosKey", qqGroupIosKey);
        v("qqGroupIosUid", qqGroupIosUid);
    }
    static const MiscSetting& Instance();
    static void Unload();
};

} // namespace Lumo
