#pragma once
// The cross-promotion list's provider and records. The program's provider has no promotion
// service behind it: ten empty entries, taps ignored. A provider for a real service goes behind
// the same interface, with its addresses in GamePushSetting.
#include <memory>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/ui/Texture.h"

namespace Lumo::Game::GamePush {

// One promoted game, fields named as the promotion service has them.
struct GamePushData {
    std::string pid, id, title, description, sort, icon, image, button, coins, count, appid, page, category,
        banner, ad_image, plan_number, table, platform, sex, audi, video_address, video_image, points_number,
        default_points_number, classify, city_show, city_hide, gender_tag, jump_url, openTimes, resUrl;
    // The icon once downloaded; not the service's. Cells show it while the entry lives.
    std::shared_ptr<Engine::Texture> texture;
};

struct NavigationData {
    std::string appid, path;
};

// A cell was tapped (global bus).
struct GamePushItemClickedEvent {};

class IGamePush {
public:
    virtual ~IGamePush() = default;
    virtual Engine::Task<> PullData() = 0;
    virtual std::shared_ptr<std::vector<std::shared_ptr<GamePushData>>> GetData() = 0;
    virtual void ClearRes() = 0;
    virtual void NavigateToMiniProgram(const NavigationData& data) = 0;

    // The provider in use: the default one unless set.
    static IGamePush& Current();
    // Null restores the default.
    static void SetCurrent(std::shared_ptr<IGamePush> provider);
};

class DefaultGamePush final : public IGamePush {
public:
    static constexpr int kEntries = 10;
    Engine::Task<> PullData() override;
    std::shared_ptr<std::vector<std::shared_ptr<GamePushData>>> GetData() override;
    void ClearRes() override {}
    void NavigateToMiniProgram(const NavigationData&) override {}
};

struct GamePushSetting {
    std::string versionUrl, configUrl, resUrl, productId;
    // Fractions of the scrollable range per second.
    double scrollSpeed = 0.15;
    template <class V> void Fields(V& v) {
        v("versionUrl", versionUrl);
        v("configUrl", configUrl);
        v("resUrl", resUrl);
        v("productId", productId);
        v("scrollSpeed", scrollSpeed);
    }
    static const GamePushSetting& Instance();
    static void Replace(const GamePushSetting& s);
    static void Unload();
};

} // namespace Lumo::Game::GamePush
