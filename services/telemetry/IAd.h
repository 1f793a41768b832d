#pragma once
// The rewarded-video service: an architecture utility (the game registers IAd::Current() first).
// `onReward` hears once per show whether the reward was earned; a show that never plays (no video
// ready, a play failure) answers false, so every waiting caller is released.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/architecture/IArchitecture.h"

namespace Lumo::Game::Ads {

class IAd : public Lumo::Architecture::IUtility {
public:
    ~IAd() override = default;
    virtual void InitSDK() = 0;
    // Deletes the ad networks' cached files.
    virtual void ClearAdCache() = 0;
    // Starts one show and returns at once; an empty or blank placement is the first configured one.
    virtual void ShowVideoAd(std::function<void(bool)> onReward = {}, std::string adPlacementId = "",
                             std::string adName = "", std::function<void()> onPlay = {},
                             std::function<void()> onClick = {}) = 0;
    virtual std::vector<std::string> GetPlacementIds() = 0;

    // The program's provider, created on first use and kept for the life of the process.
    static std::shared_ptr<IAd> Current();
};

// A provider without ads: every show is rewarded at once.
class DefaultAd final : public IAd {
public:
    void InitSDK() override {}
    void ClearAdCache() override {}
    void ShowVideoAd(std::function<void(bool)> onReward, std::string, std::string, std::function<void()>,
                     std::function<void()>) override {
        if (onReward) onReward(true);
    }
    std::vector<std::string> GetPlacementIds() override { return {}; }
};

} // namespace Lumo::Game::Ads
