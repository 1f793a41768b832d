#pragma once
// The seven-day celebration's rules: task progress from the program's progress reports and from
// watched ads, the first start's requests for the player's standing, the day poll every 5 s of
// engine time, task and node rewards (each flag set before its grant, so a repeated claim grants
// once), the day gift bags bought with items or money (paid bags are recognised in the mall's
// hooks by their package id), the remaining-time text and the home screen's questions.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/records/Rewards.h"
#include "engine/core/Math.h"
#include "framework/architecture/Architecture.h"
#include "framework/base/Action.h"
#include "framework/events/TypeEventSystem.h"
#include "game/common/CommonEvents.h"
#include "game/common/ItemHelper.h"
#include "game/features/activities/sevenday/CelebrationEvents.h"
#include "game/features/activities/sevenday/SevenDayCelebrationModel.h"

namespace cfg {
struct CelebrationGiftBag;
struct TaskNodeRewardCfg;
enum class CelTaskType : int32_t;
} // namespace cfg

namespace Game::Runtime {

class SevenDayCelebrationSystem : public Lumo::Architecture::AbstractSystem {
public:
    static constexpr double kPollSeconds = 5.0;

    ~SevenDayCelebrationSystem() override;

    SevenDayCelebrationModel* Model() const { return _model; }
    void InitCelTask();
    // The chosen day's tasks in display order, and its gift bags.
    std::vector<const CelTask*> GetCelTask() const;
    std::vector<const cfg::CelebrationGiftBag*> GetCelebrationGiftBags() const;
    void ReceiveReward(int32_t taskId);
    static void ShowTips(int32_t itemId);
    void BeforeBuyResEvent(GetRewardEvent& e) const;
    void OnBuyDayGiftEvent(const Payments::OnBuyRewardEvent& e);
    // The paid bag bought by a mall package; none for another package (numeric or not).
    static const cfg::CelebrationGiftBag* GetCfg(const std::string& packageId);
    void OnClickBuyGift(const cfg::CelebrationGiftBag& bag);
    void GetReward(int32_t giftBagId, const std::vector<ItemExtend>& rewards);
    void NewDay();
    std::string RefreshShowTime() const;
    static int32_t GetAllTaskNum();
    int32_t GetFinishTaskNum() const;
    static Engine::Vector3 CalPozition(const cfg::TaskNodeRewardCfg& cfg, float width, float y);
    void OnClickNodeRewardItem(const cfg::TaskNodeRewardCfg& cfg);
    bool IsNotSevenCelDayTime() const;
    static std::optional<std::string> GetSBSpineName();
    bool IsCanGetReward(cfg::CelTaskType day) const;
    // Appends the bag's contents and, for a paid bag, its package's VIP experience.
    static std::vector<cfg::item::Simple>& GetItemList(std::vector<cfg::item::Simple>& list,
                                                       const cfg::CelebrationGiftBag& bag);

protected:
    void OnInit() override;

private:
    void OnTaskProgress(const RecordTaskProgressEvent& e);

    SevenDayCelebrationModel* _model = nullptr;
    double _lastTime = 0;
    Lumo::Action<> _poll;
    std::vector<Lumo::Event::UnregisterPtr> _registrations;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Game::Runtime
