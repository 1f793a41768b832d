#pragma once
// Offers the condition-triggered gift packs: matches the moments other features report against
// the GiftReward rows, opens the gift popup, counts the trigger and starts the offer period; once a
// day reopens the best running offer or offers the privilege level's gift. A gift is bought through
// the mall, whose hooks add the silver bonus at grant time and end the offer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/records/Rewards.h"
#include "engine/core/Cancellation.h"
#include "engine/tasks/Task.h"
#include "framework/architecture/Architecture.h"
#include "framework/events/IUnregister.h"
#include "game/common/CommonEvents.h"

namespace cfg {
struct GiftRewardCfg;
}

namespace Game::Runtime {

class GiftTriggerModel;
class ShopModel;
class TaskModel;

class GiftTriggerSystem : public Lumo::Architecture::AbstractSystem {
public:
    ~GiftTriggerSystem() override;

    // A home-screen gift (chapter, elite chapter or first failure) is pending.
    bool IsHaveGiftShowInMainView();
    // For the new-user kinds 6, 7 and 8: a gift of the kind could trigger now and none of its rows
    // has triggered; false for every other kind.
    bool IsHaveOnlyGiftShow(GiftTouchEnum kind);
    // The silver (2) or equipment (3) gift already triggered blocks a new one.
    bool IsEquipOrSliverGiftShow(GiftTouchEnum kind);
    void ChapterGiftTouch();
    // Started without waiting; once a day at most.
    void TriggerEveryDayGift();
    void OnClickButtonBuy(const cfg::GiftRewardCfg& cfg);
    void RemoveGift(int32_t id);
    void ShowCommonResourceView(const cfg::GiftRewardCfg& cfg);
    void NeedOpenChapterGiftViewClose() { _needOpenChapterGiftView = false; }
    // Appends what buying the gift grants, for display: the package, the silver bonus, the VIP
    // experience.
    std::vector<cfg::item::Simple>& IsAddSliver(std::vector<cfg::item::Simple>& items,
                                                const cfg::GiftRewardCfg& cfg) const;
    std::string GetGiftTitleDes(const cfg::GiftRewardCfg& cfg) const;
    std::string GetGiftConDes(const cfg::GiftRewardCfg& cfg) const;

    // Matches a report; with `isShowGift` false it only tests.
    bool RecordGiftProgressChange(GiftTouchEnum type, bool isShowGift, int32_t num);
    void TriggerGift(const cfg::GiftRewardCfg& cfg, bool isNeedSave);
    void OpenGiftTouchView(const cfg::GiftRewardCfg& cfg);
    bool IsHaveShowGift(const cfg::GiftRewardCfg& cfg) const;
    bool CalBoolValue(const cfg::GiftRewardCfg& cfg, int32_t showGiftId, int32_t haveTouchNum) const;
    int32_t GetShowPresentEquiipGiftId(int32_t startNum) const;
    const cfg::GiftRewardCfg* GetAlreadlyShowGift() const;
    // The silver bonus of a gift now: the idle silver per minute without buffs times `Silver`.
    int64_t SilverBonus(const cfg::GiftRewardCfg& cfg) const;

    void BeforeBuyResEvent(GetRewardEvent& e);
    void OnBuyResEvent(const Payments::OnBuyRewardEvent& e);

protected:
    void OnInit() override;

private:
    Engine::Task<> EveryDayGift();
    bool IsHaveShowEquipGift() const;
    bool MatchesFurther(GiftTouchEnum type, const cfg::GiftRewardCfg& row);
    static bool FocusView(const char* viewName);
    void OpenCommonResouceView(const cfg::GiftRewardCfg* cfg);
    void InitEquipGiftShareData();

    GiftTriggerModel* _giftTriggerModel = nullptr;
    ShopModel* _shopModel = nullptr;
    TaskModel* _taskModel = nullptr;
    bool _isChapterChange = false;
    bool _isEliteChapterChange = false;
    bool _isChapterBattleFail = false;
    int32_t _equipGiftId = 0;
    const cfg::GiftRewardCfg* _equipGiftRewardCfg = nullptr;
    bool _isHaveNewGiftAdd = false;
    int32_t _loginDay = 0;
    bool _needOpenChapterGiftView = false;

    std::vector<Lumo::Event::UnregisterPtr> _registrations;
    std::shared_ptr<GiftTriggerSystem*> _alive; // the mall's hooks outlive no system
    Engine::CancellationTokenSource _life;
};

} // namespace Game::Runtime
