/*
 * Declares the two halves of the screen: a controller that holds references to the scene's
 * widgets, and a view that holds the state and the logic. The view reaches each widget through the
 * controller, and the controller makes no decisions of its own. Fields links the controller's
 * members to names, while the view's private Refresh methods write into them. The view keeps
 * little state: borrowed pointers to the system and the model, the draw lock, the time of the last
 * timed refresh, and the callbacks it must later unregister.
 */
#pragma once
// The activity hall: the currency bar, the free stamina at noon and night, the wishing box with its
// draw buttons and draw size, and three panels chosen by tabs (the treasure exchange with its daily
// login rewards, the accumulative and the sustained recharge). Every action is a command to the
// ActivitySystem; the screen redraws on its events. A draw holds the draw lock (the full-screen
// mask) until it fails or its result popup is confirmed.
#include <string>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/base/Action.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "framework/utils/DateTime.h"
#include "game/common/ItemHelper.h"
#include "game/features/activities/views/ActivityCells.h"

namespace Game::Runtime {

// Forward declarations are enough, since the view stores only pointers to these two; the full
// types are included where they are used.
class ActivitySystem;
class ActivityModel;

// A passive set of references. A reference may be unassigned, and the view tests several of them,
// such as the toggles, the grids and the mask, before use.
class ActivityViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "ActivityViewController";
    const char* TypeName() const override { return ClassName; }
    // Currency bar.
    Engine::Ref<Engine::Text> EnergyNum, WishingHeroTokenNum, WishingCheatsTokenNum, YuanBaoNum;
    // The two token groups exclude each other by the type of the current box. Mask being active
    // counts as a running draw, so showing it for another purpose would block the draw buttons.
    Engine::Ref<Engine::SceneObject> HeroTokenTrans, CheatsTokenTrans, Mask;
    Engine::Ref<Engine::Button> BackBtn;
    // Parent of the tab row, laid out again in OnShow after the recharge tabs are shown or hidden.
    Engine::Ref<Engine::Transform> TagsTrans;
    // Free stamina.
    Engine::Ref<Engine::Text> NoonEnergyTime, NoonEnergyNum, ReceiveNoonEnergyBtnDesc;
    Engine::Ref<Engine::Button> ReceiveNoonEnergyBtn;
    Engine::Ref<Engine::Image> ReceiveNoonEnergyBtnIcon;
    Engine::Ref<Engine::SkeletonGraphic> NoonSpine;
    Engine::Ref<Engine::Text> NightEnergyTime, NightEnergyNum, ReceiveNightEnergyBtnDesc;
    Engine::Ref<Engine::Button> ReceiveNightEnergyBtn;
    Engine::Ref<Engine::Image> ReceiveNightEnergyBtnIcon;
    Engine::Ref<Engine::SkeletonGraphic> NightSpine;
    // Wishing box.
    Engine::Ref<Engine::Text> WishingTitle1, WishingTitle2, WishingTime, WishingItemName, WishingRule,
        BoxName, BoxDesc, SingleLotteryResNum, MultipleLotteryResNum, MultipleBtnDesc;
    // Shown in place of HeroSpine when the current box is not a hero pool.
    Engine::Ref<Engine::SceneObject> Cheats;
    Engine::Ref<Engine::Image> CheatsIcon, QualityBg, QualityIcon, SingleLotteryResIcon,
        MutipleLotteryResIcon;
    Engine::Ref<Engine::SkeletonGraphic> HeroSpine, BoxSpine;
    // FreeLotteryBtn and SingleLotteryBtn run the same handler and swap visibility with the number
    // of free draws.
    Engine::Ref<Engine::Button> ReplaceBtn, RateBtn, FreeLotteryBtn, SingleLotteryBtn, MultiLotteryBtn;
    // Laid out again after each redraw of the box, because the length of BoxDesc changes with the
    // draw size.
    Engine::Ref<Engine::Transform> BoxDescRect;
    Engine::Ref<Engine::Toggle> TenLotteryToggle, HandredLotteryToggle;
    // Treasure exchange panel.
    Engine::Ref<Engine::Text> TreasureExchangeTime, ReceiveDes;
    // The type is written with its full namespace because the member bears the same name, which
    // would otherwise hide the type inside this class.
    Engine::Ref<::Game::Runtime::TreasureExchangeGridAdapter> TreasureExchangeGridAdapter;
    Engine::Ref<Engine::Toggle> TreasureExchangeToggle;
    Engine::Ref<Engine::SceneObject> TreasureExchangeTrans;
    Engine::Ref<Engine::Button> ReceiveLoginRewardBtn, ExchangeBtn;
    Engine::Ref<Engine::Image> ReceiveLoginRewardIcon;
    // Recharge panels.
    Engine::Ref<Engine::SceneObject> Recharge, SustainRecharge;
    Engine::Ref<Engine::Toggle> RechargeToggle, SustainRechargeToggle;
    Engine::Ref<Engine::Text> AccumulativeRechargeTime;
    Engine::Ref<::Game::Runtime::RechargeGridAdapter> RechargeGridAdapter;
    Engine::Ref<::Game::Runtime::SustainRechargeGridAdapter> SustainRechargeGridAdapter;

    // Passes each reference to a visitor together with its name. A new member needs a line here as
    // well, or the visitor never sees it. The name strings are the link to the outside, so
    // renaming a member in C++ alone does not change the key.
    template <class V> void Fields(V& v) {
        // The fields of the base class are visited first, then those of this class.
        UIController::Fields(v);
        v.Ref("EnergyNum", EnergyNum);
        v.Ref("WishingHeroTokenNum", WishingHeroTokenNum);
        v.Ref("WishingCheatsTokenNum", WishingCheatsTokenNum);
        v.Ref("YuanBaoNum", YuanBaoNum);
        v.Ref("HeroTokenTrans", HeroTokenTrans);
        v.Ref("CheatsTokenTrans", CheatsTokenTrans);
        v.Ref("Mask", Mask);
        v.Ref("BackBtn", BackBtn);
        v.Ref("TagsTrans", TagsTrans);
        v.Ref("NoonEnergyTime", NoonEnergyTime);
        v.Ref("NoonEnergyNum", NoonEnergyNum);
        v.Ref("ReceiveNoonEnergyBtnDesc", ReceiveNoonEnergyBtnDesc);
        v.Ref("ReceiveNoonEnergyBtn", ReceiveNoonEnergyBtn);
        v.Ref("ReceiveNoonEnergyBtnIcon", ReceiveNoonEnergyBtnIcon);
        v.Ref("NoonSpine", NoonSpine);
        v.Ref("NightEnergyTime", NightEnergyTime);
        v.Ref("NightEnergyNum", NightEnergyNum);
        v.Ref("ReceiveNightEnergyBtnDesc", ReceiveNightEnergyBtnDesc);
        v.Ref("ReceiveNightEnergyBtn", ReceiveNightEnergyBtn);
        v.Ref("ReceiveNightEnergyBtnIcon", ReceiveNightEnergyBtnIcon);
        v.Ref("NightSpine", NightSpine);
        v.Ref("WishingTitle1", WishingTitle1);
        v.Ref("WishingTitle2", WishingTitle2);
        v.Ref("WishingTime", WishingTime);
        v.Ref("WishingItemName", WishingItemName);
        v.Ref("WishingRule", WishingRule);
        v.Ref("BoxName", BoxName);
        v.Ref("BoxDesc", BoxDesc);
        v.Ref("SingleLotteryResNum", SingleLotteryResNum);
        v.Ref("MultipleLotteryResNum", MultipleLotteryResNum);
        v.Ref("MultipleBtnDesc", MultipleBtnDesc);
        v.Ref("Cheats", Cheats);
        v.Ref("CheatsIcon", CheatsIcon);
        v.Ref("QualityBg", QualityBg);
        v.Ref("QualityIcon", QualityIcon);
        v.Ref("SingleLotteryResIcon", SingleLotteryResIcon);
        v.Ref("MutipleLotteryResIcon", MutipleLotteryResIcon);
        v.Ref("HeroSpine", HeroSpine);
        v.Ref("BoxSpine", BoxSpine);
        v.Ref("ReplaceBtn", ReplaceBtn);
        v.Ref("RateBtn", RateBtn);
        v.Ref("FreeLotteryBtn", FreeLotteryBtn);
        v.Ref("SingleLotteryBtn", SingleLotteryBtn);
        v.Ref("MultiLotteryBtn", MultiLotteryBtn);
        v.Ref("BoxDescRect", BoxDescRect);
        v.Ref("TenLotteryToggle", TenLotteryToggle);
        v.Ref("HandredLotteryToggle", HandredLotteryToggle);
        v.Ref("TreasureExchangeTime", TreasureExchangeTime);
        v.Ref("ReceiveDes", ReceiveDes);
        v.Ref("TreasureExchangeGridAdapter", TreasureExchangeGridAdapter);
        v.Ref("TreasureExchangeToggle", TreasureExchangeToggle);
        v.Ref("TreasureExchangeTrans", TreasureExchangeTrans);
        v.Ref("ReceiveLoginRewardBtn", ReceiveLoginRewardBtn);
        v.Ref("ExchangeBtn", ExchangeBtn);
        v.Ref("ReceiveLoginRewardIcon", ReceiveLoginRewardIcon);
        v.Ref("Recharge", Recharge);
        v.Ref("SustainRecharge", SustainRecharge);
        v.Ref("RechargeToggle", RechargeToggle);
        v.Ref("SustainRechargeToggle", SustainRechargeToggle);
        v.Ref("AccumulativeRechargeTime", AccumulativeRechargeTime);
        v.Ref("RechargeGridAdapter", RechargeGridAdapter);
        v.Ref("SustainRechargeGridAdapter", SustainRechargeGridAdapter);
    }
};

class ActivityView final : public Lumo::UI::UIViewOf<ActivityViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"ActivityView"};
    // The lit and the dimmed button background, both taken from the Icon atlas. The stamina
    // buttons and the login reward button share them.
    static constexpr const char* kOpenSprite = "Common_Btn_1_1_n";
    static constexpr const char* kClosedSprite = "Common_Btn_1_2_n";

    // The countdown of `end` (Unix seconds) from now: minutes, hours or days, seconds dropped.
    static std::string GetCountDownTime(double end);
    // "H:MM" of a window edge: a minute of 0 prints two zeros, others without padding.
    static std::string WindowMinute(int32_t minute);
    // True from the moment a draw is accepted until CloseMask runs, which includes the time its
    // result popup waits for confirmation.
    bool IsLotteryStatus() const { return _isLotteryStatus; }

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;
    void OnDestroy() override;

private:
    void RefreshTop();
    void RefreshFreeEnergy();
    // Handles both stamina buttons; false means noon and true means night.
    void RefreshEnergyButton(bool night);
    void RefreshWishingBox();
    void RefreshTreasureExchange();
    void RefreshAccumulativeRecharge();
    void RefreshSustainRecharge();
    // Called by the update listener; it limits its own rate and redraws only what depends on the
    // clock.
    void RefreshTime();
    void RedrawAll();
    // Has to return true before a draw command is sent; each success must be matched by a later
    // CloseMask.
    bool EnterLotteryStatus();
    void CloseMask();
    void OnSingleLottery();
    void OnMultiLottery();
    void OnReplace();
    void OnRate();
    void ShowRewards(const std::vector<ItemExtend>& rewards);

    // Borrowed from the architecture in OnCreate and not deleted here; null when it was not
    // available.
    ActivitySystem* _system = nullptr;
    ActivityModel* _model = nullptr;
    // Moved forward only when a timed refresh is carried out, not on each call.
    Lumo::Utils::DateTime _lastRefreshTime;
    bool _isLotteryStatus = false;
    // Distinct names of the box skeletons shown so far, kept until OnDestroy unloads them.
    std::vector<std::string> _boxSkeletonAssets;
    // This action and the callbacks below are members because removal takes the same object that
    // was registered.
    Lumo::Action<> _refreshTime;
    ItemHasEvent::Callback _energyCount, _heroTokenCount, _cheatsTokenCount, _yuanBaoCount;
};

} // namespace Game::Runtime
