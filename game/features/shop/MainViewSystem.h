#pragma once
// The idle income and stamina rules: the idle span and its minute-rolls, the quick idle, the
// silver rates other features price by, stamina regeneration on the home screen's one-second
// loop, and the daily stamina purchases.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "config/records/Rewards.h"
#include "engine/core/Cancellation.h"
#include "engine/tasks/Task.h"
#include "framework/architecture/Architecture.h"
#include "framework/base/Action.h"
#include "framework/events/IUnregister.h"
#include "framework/utils/DateTime.h"

namespace Game::Runtime {

class MainViewModel;
class ShopModel;
class ChapterModle;
class RandomSystem;

class MainViewSystem : public Lumo::Architecture::AbstractSystem {
public:
    ~MainViewSystem() override;

    // Starts the one-second loop with the caller's action after every regeneration step; a
    // loop started before ends (one loop per owner).
    void StarRecordTime(std::function<void()> action);
    void StopRecordTime();
    bool IsRecording() const { return isRecord; }
    void ComputerEnergy();
    Lumo::Utils::TimeSpan GetAndCheckGuaJiSpan() const;
    std::vector<cfg::item::Simple> GetGuajiGain();
    std::vector<cfg::item::Simple> GetGuajiGainInner(int32_t count);
    bool CanGetQuikeGuaJiReward() const;
    std::vector<cfg::item::Simple> GetQuikeGuajiReward();
    // The whole quick idle claim; does nothing once no claim is left today.
    void GetGuaJiReward();
    // Watches a rewarded ad, then claims; the count is tested again when the ad completes.
    void WatchAdForQuickGuaJi();
    void RefreshAfterGetGuaJiItem();
    int64_t GetCurGJSY() const;
    int64_t GetCurGJSYWithoutBuff() const;
    int64_t GetCurCGSY(int64_t amount) const;
    void OnClickBuyTiLiBtn();
    int32_t CalCurUseBuyTiLiCount() const;
    void CheckTeQuanLevelChange();
    // The daily poll, every frame; acts every 5 s of game time.
    void RefreshPlayNum();

protected:
    void OnInit() override;

private:
    Engine::Task<> RecordLoop(uint64_t generation);
    const cfg::Chapter::GuaJiGain* SilverEntry() const;
    const std::vector<std::unique_ptr<cfg::item::RandomRewardItem>>* GuaJiGainList() const;
    void GenerateItem(const std::vector<std::unique_ptr<cfg::item::RandomRewardItem>>& entries,
                      int32_t activityItemId, std::vector<cfg::item::Simple>& list);
    void CombineList(int32_t id, int64_t amount, std::vector<cfg::item::Simple>& list);
    RandomSystem* Random() const;

    MainViewModel* _model = nullptr;
    ChapterModle* _chapterModle = nullptr;
    ShopModel* _shopModel = nullptr;
    std::function<void()> SecondCallBack;
    bool isRecord = false;
    uint64_t _generation = 0;
    double _lastTime = 0;
    std::unordered_map<int32_t, size_t> IDToListPositionMap;
    Lumo::Action<> _poll;
    std::vector<Lumo::Event::UnregisterPtr> _registrations;
    Engine::CancellationTokenSource _life;
};

} // namespace Game::Runtime
