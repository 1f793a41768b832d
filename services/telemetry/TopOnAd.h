#pragma once
// The rewarded videos of the mediation SDK. Before a show the backend's skip list is asked: a user
// on it is rewarded at once, without a video or analytics. Each show is reported in three steps
// (requested, playing, closed). The SDK raises its events on its own thread: start, close and
// click move to the main thread, each on a ticket taken when the show starts, so they land on fixed
// frames; the reward only sets an atomic flag, which the close event reads on the SDK's thread (a
// reward raised after the close does not count). While a video plays, a new show is refused with
// no reward.
#include <array>
#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/sdk/AdSdk.h"
#include "engine/tasks/Task.h"
#include "services/telemetry/AnalyticsRecords.h"
#include "services/telemetry/IAd.h"

namespace Lumo::Game::Ads {

class TopOnAd final : public IAd, public std::enable_shared_from_this<TopOnAd> {
public:
    static constexpr const char* kLoadingToast = "广告正在加载，请稍后...";

    // What a show reaches outside the SDK; the defaults are the program's (the backend's skip
    // list for the logged-in user, the analytics service, the view manager's toast).
    struct Hooks {
        std::function<Engine::Task<bool>()> canSkipAd;
        std::function<void(const Analytics::AdShowEventData&)> trackAdShow;
        std::function<void(const std::string&)> toast;
    };

    // Builds the cache list, clears the caches, then initialises the SDK.
    explicit TopOnAd(Engine::AdSdk& sdk, Hooks hooks = {});
    ~TopOnAd() override;

    void InitSDK() override;
    void ClearAdCache() override;
    void ShowVideoAd(std::function<void(bool)> onReward, std::string adPlacementId, std::string adName,
                     std::function<void()> onPlay, std::function<void()> onClick) override;
    std::vector<std::string> GetPlacementIds() override { return _adPlacementIds; }

    // The network type of a network firm id: 8 "gdt", 15 "csj", 28 "ks", others empty.
    static std::string NetworkType(const std::string& networkFirmId);
    // The six cache folders, in their order of deletion.
    const std::array<std::filesystem::path, 6>& Blacklist() const { return _blacklist; }

private:
    struct Show {
        uint64_t serial = 0;
        Engine::MainThread::Ticket start = 0, close = 0;
        bool startPosted = true, closePosted = true;
    };
    Engine::Task<> ShowFlow(uint64_t serial);
    void OnStart(const Engine::AdInfo& info);
    void OnClose(bool rewarded);
    void OnFailed();
    // The show's ticket for the event, once; none when the event does not belong to a live show.
    std::optional<Engine::MainThread::Ticket> TakeTicket(bool close);
    void Track(int32_t state, const Engine::AdInfo* info);

    Engine::AdSdk& sdk_;
    Hooks hooks_;
    std::vector<std::string> _adPlacementIds;
    std::string _placementId;
    std::string _adName;
    std::function<void(bool)> _onRewardCallback;
    std::function<void()> _onPlayCallback;
    std::function<void()> _onClickCallback;
    std::atomic<bool> _hasReward{false};
    std::array<std::filesystem::path, 6> _blacklist;
    // Shared with the SDK's thread.
    std::mutex showMutex_;
    Show show_;
    uint64_t serial_ = 0;
    bool playing_ = false; // main thread: from the SDK's show to its close or failure
    std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
};

} // namespace Lumo::Game::Ads
