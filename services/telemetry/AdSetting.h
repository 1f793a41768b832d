#pragma once
// The ad settings asset "AdSetting" of the built-in resources, read on first use and kept. The
// program reads the Android app id, key and rewarded-video placements.
#include <optional>
#include <string>
#include <vector>

namespace Lumo::Game::Ads {

struct AdSetting {
    std::string toponAppIdForAndroid;
    std::string toponAppKeyForAndroid;
    std::optional<std::vector<std::string>> toponRewardVideoIdsForAndroid;
    std::string toponAppIdForIos;
    std::string toponAppKeyForIos;
    std::optional<std::vector<std::string>> toponRewardVideoIdsForIos;
    std::string wechatRewardVideoId;
    std::string byteRewardVideoId;

    template <class V> void Fields(V& v) {
        v("toponAppIdForAndroid", toponAppIdForAndroid);
        v("toponAppKeyForAndroid", toponAppKeyForAndroid);
        v("toponRewardVideoIdsForAndroid", toponRewardVideoIdsForAndroid);
        v("toponAppIdForIos", toponAppIdForIos);
        v("toponAppKeyForIos", toponAppKeyForIos);
        v("toponRewardVideoIdsForIos", toponRewardVideoIdsForIos);
        v("wechatRewardVideoId", wechatRewardVideoId);
        v("byteRewardVideoId", byteRewardVideoId);
    }

    static const AdSetting& Instance();
    // For tests: the setting in place of the asset (reset with Unload).
    static void Replace(const AdSetting& setting);
    static void Unload();
};

} // namespace Lumo::Game::Ads
