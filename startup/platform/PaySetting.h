#pragma once
// The pay settings asset "PaySetting" of the built-in resources, read on first use and kept: the
// application ids of the pay and login SDKs. The platform bridge answers the game id from it.
#include <string>

namespace Lumo::Pay {

struct PaySetting {
    std::string wechatAppId;
    std::string universalLink;
    std::string alipayAppId;
    std::string wechatMinigameAppId;
    std::string wechatMinigameOfferId;
    std::string wechatMinigameZoneId = "1";
    bool isWechatMinigameSandbox = false;
    std::string byteMinigameAppId;
    std::string qqMinigameAppId;

    template <class V> void Fields(V& v) {
        v("wechatAppId", wechatAppId);
        v("universalLink", universalLink);
        v("alipayAppId", alipayAppId);
        v("wechatMinigameAppId", wechatMinigameAppId);
        v("wechatMinigameOfferId", wechatMinigameOfferId);
        v("wechatMinigameZoneId", wechatMinigameZoneId);
        v("isWechatMinigameSandbox", isWechatMinigameSandbox);
        v("byteMinigameAppId", byteMinigameAppId);
        v("qqMinigameAppId", qqMinigameAppId);
    }

    static const PaySetting& Instance();
    // For tests: the setting in place of the asset (reset with Unload).
    static void Replace(const PaySetting& setting);
    static void Unload();
};

} // namespace Lumo::Pay
