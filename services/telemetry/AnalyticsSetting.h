#pragma once
// The analytics services' credentials and addresses ("AnalyticsSetting"), settings of the
// deployment. The keys, tokens and secrets are never logged or shown.
#include <string>

namespace Lumo::Game::Analytics {

struct AnalyticsSetting {
    std::string umengAppKeyForAndroid, umengAppKeyForIos, umengAppKeyForWeChat;
    std::string afDevKeyForAndroid, afAppIdForAndroid, afDevKeyForIos, afAppIdForIos;
    std::string geAppIdForAndroid, geAccessTokenForAndroid, geAesKeyForAndroid;
    std::string geAppIdForIos, geAccessTokenForIos, geAesKeyForIos, geAppIdForWeChat, geAccessTokenForWeChat;
    std::string dalmetUrl;
    std::string dalmetAppIdForWeChat, dalmetSecretKeyForWeChat, dalmetAppIdForByte, dalmetSecretKeyForByte;
    std::string dalmetAppIdForAndroid, dalmetSecretKeyForAndroid;
    std::string dalmetAppIdForIos, dalmetSecretKeyForIos;
    // The makers' attribution server of the ByteDance mini-game, and the product name it knows.
    std::string byteAdClueUrl, byteAdClueGame;
    // The Gravity Engine event-centre endpoint, and the Ocean Engine conversion service's base address.
    std::string geApiUrl, oceanEngineUrl;

    template <class V> void Fields(V& v) {
        v("umengAppKeyForAndroid", umengAppKeyForAndroid);
        v("umengAppKeyForIos", umengAppKeyForIos);
        v("umengAppKeyForWeChat", umengAppKeyForWeChat);
        v("afDevKeyForAndroid", afDevKeyForAndroid);
        v("afAppIdForAndroid", afAppIdForAndroid);
        v("afDevKeyForIos", afDevKeyForIos);
        v("afAppIdForIos", afAppIdForIos);
        v("geAppIdForAndroid", geAppIdForAndroid);
        v("geAccessTokenForAndroid", geAccessTokenForAndroid);
        v("geAesKeyForAndroid", geAesKeyForAndroid);
        v("geAppIdForIos", geAppIdForIos);
        v("geAccessTokenForIos", geAccessTokenForIos);
        v("geAesKeyForIos", geAesKeyForIos);
        v("geAppIdForWeChat", geAppIdForWeChat);
        v("geAccessTokenForWeChat", geAccessTokenForWeChat);
        v("dalmetUrl", dalmetUrl);
        v("dalmetAppIdForWeChat", dalmetAppIdForWeChat);
        v("dalmetSecretKeyForWeChat", dalmetSecretKeyForWeChat);
        v("dalmetAppIdForByte", dalmetAppIdForByte);
        v("dalmetSecretKeyForByte", dalmetSecretKeyForByte);
        v("dalmetAppIdForAndroid", dalmetAppIdForAndroid);
        v("dalmetSecretKeyForAndroid", dalmetSecretKeyForAndroid);
        v("dalmetAppIdForIos", dalmetAppIdForIos);
        v("dalmetSecretKeyForIos", dalmetSecretKeyForIos);
        v("byteAdClueUrl", byteAdClueUrl);
        v("byteAdClueGame", byteAdClueGame);
        v("geApiUrl", geApiUrl);
        v("oceanEngineUrl", oceanEngineUrl);
    }

    // Read once, on first use, from the built-in settings asset.
    static const AnalyticsSetting& Instance();
    static void Replace(const AnalyticsSetting& s);
    static void Unload();
};

} // namespace Lumo::Game::Analytics
