/*
 * Draws the activity hall and turns its clicks into commands. OnCreate does the wiring once:
 * buttons, toggles, a timed refresh, game events and item counters; OnShow then redraws the whole
 * screen. Data flows one way: a click sends a command, an event comes back, and its handler runs
 * the Refresh methods that read the system, the model and the config tables again. A draw takes a
 * lock before its command goes out, and the failure event or the confirmed result popup releases
 * it. What OnCreate registers with the update manager and the item counters, OnDestroy removes
 * with the same stored callbacks.
 */
#include "game/features/activities/views/ActivityView.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/cheats/CheatsTables.h"
#include "config/tables/events/EventTables.h"
#include "config/tables/heros/HeroTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/core/ColorUtility.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutRebuilder.h"
#include "framework/resources/ResManager.h"
#include "framework/ui/UIManager.h"
#include "framework/update/UpdateManager.h"
#include "framework/utils/TimeUtil.h"
#include "game/common/CommonRewardViews.h"
#include "game/common/CommonServices.h"
#include "game/common/Energy.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/activities/ActivitySystem.h"
#include "game/features/activities/views/ReplaceWishingItemView.h"
#include "game/features/activities/views/TreasureExchangeView.h"
#include "game/features/equipment/manuals/CheatsModel.h"
#include "game/features/growth/heroes/HeroModel.h"
#include "game/features/shop/views/ChouKaView.h"

namespace Game::Runtime {

namespace {

using cfg::CodeI18NCfg;
using ViewKit::Text;

// Gives null until the tables and their Vertical entry are there, so callers test the result
// before reading it. The pointer refers to data held by the tables and is not owned here.
const cfg::VerticalDefine* V() {
    const cfg::Tables* t = ConfigManager::Tables();
    return t && t->Vertical ? &t->Vertical->Data() : nullptr;
}

// A colour string that does not parse leaves the text in its present colour.
void SetTextColor(Engine::Text* text, std::string_view hex) {
    if (!text) return;
    if (auto c = Engine::ColorUtility::TryParseHtmlString(hex)) text->SetColor(*c);
}

// The icon and the number are independent: an item id without a config keeps the icon from the
// previous call, while the amount is still written.
void SetCost(Engine::Image* icon, Engine::Text* num, const cfg::item::Simple& cost) {
    if (const ItemCfg* item = ItemHelper::GetItemCfg(cost.Id))
        StaticHelper::SetImageSpriteByRes(icon, item->AltasName, item->Icon);
    ViewKit::SetText(num, std::to_string(cost.Num));
}

// Forces the layout at once, so a change of text or of active children shows in the sizes straight
// away. A null reference or a transform that is not a RectTransform is ignored.
void RebuildRect(const Engine::Ref<Engine::Transform>& t) {
    if (!t) return;
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(t.Get()))
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

// An unknown id gives an empty name, so callers can build their text without a null check.
std::string ItemName(int32_t id) {
    const ItemCfg* item = ItemHelper::GetItemCfg(id);
    return item ? item->Name : std::string();
}

} // namespace

// Both times are cut to whole seconds before subtracting. With 93784 seconds left the last branch
// gives 1 day, 93784 % 86400 / 3600 = 2 hours and 93784 % 3600 / 60 = 3 minutes. The minutes can
// be taken from the full remainder because a day is a whole number of hours.
std::string ActivityView::GetCountDownTime(double end) {
    const int64_t r =
        static_cast<int64_t>(end) - static_cast<int64_t>(Lumo::Utils::TimeUtil::CurrentUnixTime());
    const std::string m = Text(CodeI18NCfg::Minute_Index), h = Text(CodeI18NCfg::Hour_Index),
                      d = Text(CodeI18NCfg::Day_Index);
    // This covers the last minute and also an end already in the past, where r is negative, so no
    // minus sign reaches the screen.
    if (r < 60) return "0" + m;
    if (r < 3600) return std::to_string(r / 60) + m;
    if (r < 86400) return std::to_string(r / 3600) + h + std::to_string(r % 3600 / 60) + m;
    return std::to_string(r / 86400) + d + std::to_string(r % 86400 / 3600) + h +
           std::to_string(r % 3600 / 60) + m;
}

std::string ActivityView::WindowMinute(int32_t minute) {
    return minute == 0 ? "00" : std::to_string(minute);
}

void ActivityView::OnCreate() {
    UIViewOf::OnCreate();
    auto* a = ViewKit::Architecture();
    // Either pointer stays null without an architecture, so the methods that use them check first.
    _system = a ? a->GetSystem<ActivitySystem>() : nullptr;
    _model = a ? a->GetModel<ActivityModel>() : nullptr;
    // Starts the interval that RefreshTime measures; until it has passed, the texts drawn by
    // OnShow stand.
    _lastRefreshTime = ActivityModel::GetLocalTime();
    ActivityViewController& c = *_controller;
    // Handlers hold the view weakly and lock it on each call. A strong pointer stored in a
    // callback that the view itself keeps, such as _refreshTime, would form a cycle and the view
    // would never be freed.
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<ActivityView>(weak.lock()); };

    ViewKit::BindClose(c.BackBtn.Get(), weak);
    // The receive buttons only send a command and need no view, so they capture nothing. The
    // screen changes later, when the resulting event is handled.
    ViewKit::Bind(c.ReceiveNoonEnergyBtn.Get(), [] {
        if (auto* a = ViewKit::Architecture()) a->SendCommand<ReceiveNoonEnergyCommand>();
    });
    ViewKit::Bind(c.ReceiveNightEnergyBtn.Get(), [] {
        if (auto* a = ViewKit::Architecture()) a->SendCommand<ReceiveNightEnergyCommand>();
    });
    ViewKit::BindMember(c.ReplaceBtn.Get(), self, &ActivityView::OnReplace);
    // The free and the paid button share one handler; RefreshWishingBox decides which of the two
    // is visible.
    ViewKit::BindMember(c.FreeLotteryBtn.Get(), self, &ActivityView::OnSingleLottery);
    ViewKit::BindMember(c.SingleLotteryBtn.Get(), self, &ActivityView::OnSingleLottery);
    ViewKit::BindMember(c.MultiLotteryBtn.Get(), self, &ActivityView::OnMultiLottery);
    ViewKit::BindMember(c.RateBtn.Get(), self, &ActivityView::OnRate);
    ViewKit::Bind(c.ReceiveLoginRewardBtn.Get(), [] {
        if (auto* a = ViewKit::Architecture()) a->SendCommand<ReceiveLoginRewardsCommand>();
    });
    ViewKit::Bind(c.ExchangeBtn.Get(), [] {
        if (auto* ui = Lumo::UI::UIManager::Instance()) ui->OpenView<TreasureExchangeView>().Forget();
    });
    // The draw-size toggles sit in one group: the one switched on is handled last and wins.
    auto size = [self](LotteryType type) {
        return Lumo::Action<bool>([self, type](bool) {
            auto v = self();
            auto* a = ViewKit::Architecture();
            if (!v || !a) return;
            SelectLotteryTypeCommand cmd;
            cmd.Type = type;
            // The command goes first because RefreshWishingBox reads CurrLotteryType from the
            // system to choose the price, the texts and the quality icons.
            a->SendCommand(std::move(cmd));
            v->RefreshWishingBox();
        });
    };
    if (c.TenLotteryToggle) {
        // Clearing the listeners first leaves one handler added from code, so a change of the
        // toggle does not send the command twice.
        c.TenLotteryToggle->onValueChanged.RemoveAllListeners();
        c.TenLotteryToggle->onValueChanged.AddListener(size(LotteryType::TenLottery));
    }
    if (c.HandredLotteryToggle) {
        c.HandredLotteryToggle->onValueChanged.RemoveAllListeners();
        c.HandredLotteryToggle->onValueChanged.AddListener(size(LotteryType::HunderdLottery));
    }
    // Ties a tab to its panel: the panel's active state follows the toggle value. Switching does
    // not redraw, so a panel shows what the last refresh wrote into it.
    auto panel = [](Engine::Toggle* toggle, Engine::SceneObject* target) {
        if (!toggle) return;
        toggle->onValueChanged.RemoveAllListeners();
        toggle->onValueChanged.AddListener(
            Lumo::Action<bool>([target](bool on) { ViewKit::SetActive(target, on); }));
    };
    panel(c.TreasureExchangeToggle.Get(), c.TreasureExchangeTrans.Get());
    panel(c.RechargeToggle.Get(), c.Recharge.Get());
    panel(c.SustainRechargeToggle.Get(), c.SustainRecharge.Get());

    // Kept in a member because OnDestroy has to hand the same action back to remove it.
    _refreshTime = Lumo::Action<>([self] {
        if (auto v = self()) v->RefreshTime();
    });
    if (auto* update = Lumo::Manager::UpdateManager::Instance()) update->AddUpdateListener(_refreshTime);

    Engine::SceneObject* owner = c.GetSceneObject();
    ViewKit::Listen<RefreshActivityEvent>(owner, [self](const RefreshActivityEvent&) {
        if (auto v = self()) v->RedrawAll();
    });
    // Only the currency bar and the free stamina are redrawn here; the other panels keep their
    // content until their own event or a full redraw.
    ViewKit::Listen<SuccessReceiveItemEvent>(owner, [self](const SuccessReceiveItemEvent& e) {
        auto v = self();
        if (!v) return;
        v->ShowRewards(e.Rewards);
        v->RefreshTop();
        v->RefreshFreeEnergy();
    });
    ViewKit::Listen<WishingLotteryBoxEvent>(owner, [self](const WishingLotteryBoxEvent& e) {
        auto v = self();
        if (!v) return;
        Engine::Log::Info("activity hall: the wish brought " + std::to_string(e.Rewards.size()) +
                          " kinds of items");
        auto param = std::make_shared<CommonFinalAchiveRewardViewParam>();
        param->RewardList = e.Rewards;
        // The popup parameter holds the hall weakly, so an open popup does not keep a closed hall
        // alive. If the hall is gone when the popup is confirmed, the action does nothing.
        std::weak_ptr<Lumo::UI::UIView> w = v;
        param->FinalOkAction = [w] {
            if (auto hall = std::dynamic_pointer_cast<ActivityView>(w.lock())) hall->CloseMask();
        };
        if (auto* ui = Lumo::UI::UIManager::Instance())
            ui->OpenView<CommonFinalAchiveRewardView>(param).Forget();
        // The box is redrawn as soon as the result arrives, but the mask stays up until the popup
        // is confirmed, so no second draw can start in between.
        v->RefreshTop();
        v->RefreshWishingBox();
    });
    ViewKit::Listen<FaildWishingLotteryEvent>(owner, [self](const FaildWishingLotteryEvent& e) {
        auto v = self();
        if (!v) return;
        // The toast needs an item to name and is skipped without one.
        if (e.Item)
            StaticHelper::ShowToast(
                ViewKit::ReplaceAll(Text(CodeI18NCfg::CommonToastDes1_Index), "{}", ItemName(e.Item->Id)) +
                "," + Text(CodeI18NCfg::ActivityToastDes1_Index));
        // No result popup opens after a failed draw, so the lock has to be released here;
        // otherwise the mask would stay and block further draws.
        v->CloseMask();
    });
    ViewKit::Listen<ReplaceSSRItemEvent>(owner, [self](const ReplaceSSRItemEvent&) {
        if (auto v = self()) v->RefreshWishingBox();
    });
    ViewKit::Listen<ReceiveTreasureExchangeLoginRewardsEvent>(
        owner, [self](const ReceiveTreasureExchangeLoginRewardsEvent& e) {
            auto v = self();
            if (!v) return;
            v->ShowRewards(e.Rewards);
            v->RefreshTop();
            v->RefreshTreasureExchange();
        });
    ViewKit::Listen<ReceiveAccumulativeReChargeEvent>(owner,
                                                      [self](const ReceiveAccumulativeReChargeEvent& e) {
                                                          auto v = self();
                                                          if (!v) return;
                                                          v->ShowRewards(e.Rewards);
                                                          v->RefreshTop();
                                                          v->RefreshAccumulativeRecharge();
                                                      });
    ViewKit::Listen<ReceiveSustainReChargeEvent>(owner, [self](const ReceiveSustainReChargeEvent& e) {
        auto v = self();
        if (!v) return;
        v->ShowRewards(e.Rewards);
        v->RefreshTop();
        v->RefreshSustainRecharge();
    });

    // The amount passed in is ignored: the text needs the maximum as well, so both values are read
    // from a fresh Energy. With 30 of 60 it becomes a green 30 followed by /60.
    _energyCount = ItemHasEvent::Callback([self](int64_t) {
        auto v = self();
        if (!v) return;
        Energy energy;
        ViewKit::SetText(v->_controller->EnergyNum, "<color=#49FF8B>" + std::to_string(energy.Num()) +
                                                        "</color>/" + std::to_string(energy.max()));
    });
    // Builds one callback for each counter text. The pointer to member names the field, and the
    // text itself is looked up through the live view when the callback runs.
    auto count = [self](Engine::Ref<Engine::Text> ActivityViewController::*field) {
        return ItemHasEvent::Callback([self, field](int64_t n) {
            if (auto v = self()) ViewKit::SetText(v->_controller->*field, StaticHelper::LongFormat(n));
        });
    };
    _heroTokenCount = count(&ActivityViewController::WishingHeroTokenNum);
    _cheatsTokenCount = count(&ActivityViewController::WishingCheatsTokenNum);
    _yuanBaoCount = count(&ActivityViewController::YuanBaoNum);
    // These callbacks are what writes the four currency numbers; RedrawAll does not touch them. A
    // new currency needs a stored callback, a registration here and the matching removal in
    // OnDestroy.
    ItemHelper::RegisterOnValueChangedWithInitValue(ItemFlag::TiLi, _energyCount);
    ItemHelper::RegisterOnValueChangedWithInitValue(ItemFlag::WishingHeroToken, _heroTokenCount);
    ItemHelper::RegisterOnValueChangedWithInitValue(ItemFlag::WishingCheatsToken, _cheatsTokenCount);
    ItemHelper::RegisterOnValueChangedWithInitValue(ItemFlag::YuanBao, _yuanBaoCount);

    const Engine::Ref<const Engine::Component> ref(_controller);
    using L = LanguageManager;
    // The paths below are looked up as strings in the view's hierarchy, so renaming or moving a
    // node there means changing its path here too. These captions are set once, not on later
    // redraws.
    L::SafeSetText(ref, "GoodsShelf/Tags/EnergyToggle/Text", Text(CodeI18NCfg::ActivityVDes1_Index));
    L::SafeSetText(ref, "GoodsShelf/Tags/ExchangeToggle/Text", Text(CodeI18NCfg::ActivityVDes4_Index));
    L::SafeSetText(ref, "GoodsShelf/Tags/RechargeToggle/Text", Text(CodeI18NCfg::ActivityVDes5_Index));
    L::SafeSetText(ref, "GoodsShelf/Tags/SustainRechargeToggle/Text", Text(CodeI18NCfg::ActivityVDes6_Index));
    const std::string content = "GoodsShelf/Scroll View/Viewport/Content/";
    L::SafeSetText(ref, content + "Energy/Noon/Title/Text", Text(CodeI18NCfg::ActivityVDes7_Index));
    L::SafeSetText(ref, content + "Energy/Night/Title/Text", Text(CodeI18NCfg::ActivityVDes8_Index));
    L::SafeSetText(ref, content + "Wishing/Top/Left/ChangeBtn/Text", Text(CodeI18NCfg::ActivityVDes10_Index));
    L::SafeSetText(ref, content + "Wishing/PoolItem/FreeBtn/Text", Text(CodeI18NCfg::ChouKaFree_Index));
    L::SafeSetText(ref, content + "Wishing/PoolItem/SingleBtn/Content/Left",
                   Text(CodeI18NCfg::ChouKaCDes_Index));
    // The same template serves both draw sizes, with its {} replaced by 10 here and by 100 for the
    // other toggle.
    L::SafeSetText(ref, content + "Wishing/PoolItem/LotteryTags/TenLotteryToggle/Text",
                   ViewKit::ReplaceAll(Text(CodeI18NCfg::ChouKaCDes4_Index), "{}", "10"));
    L::SafeSetText(ref, content + "Wishing/PoolItem/LotteryTags/HandredLotteryToggle/Text",
                   ViewKit::ReplaceAll(Text(CodeI18NCfg::ChouKaCDes4_Index), "{}", "100"));
    L::SafeSetText(ref, "GoodsShelf/Exchange/Buttom/Desc", Text(CodeI18NCfg::ActivityVDes13_Index));
    L::SafeSetText(ref, "GoodsShelf/Exchange/Buttom/ExchangeBtn/Text",
                   Text(CodeI18NCfg::ActivityVDes14_Index));
    L::SafeSetText(ref, "GoodsShelf/SustainRecharge/Top/Desc", Text(CodeI18NCfg::ActivityVDes15_Index));
}

void ActivityView::OnShow() {
    UIViewOf::OnShow();
    RedrawAll();
    // The three tab panels start hidden on each show, whatever was open the last time. They are
    // filled by RedrawAll before that, so switching a tab on needs no further drawing.
    ViewKit::SetActive(_controller->TreasureExchangeTrans, false);
    ViewKit::SetActive(_controller->Recharge, false);
    ViewKit::SetActive(_controller->SustainRecharge, false);
    // Both recharge tabs depend on the same payment flag and appear or vanish together.
    ViewKit::SetActive(_controller->RechargeToggle, StaticHelper::IsCanPay);
    ViewKit::SetActive(_controller->SustainRechargeToggle, StaticHelper::IsCanPay);
    // Comes after the tabs are switched on or off, because the row has to be laid out for those
    // that remain.
    RebuildRect(_controller->TagsTrans);
}

// Each step checks its own data and returns or hides its part when something is missing, so one
// section that cannot be drawn does not stop those after it.
void ActivityView::RedrawAll() {
    RefreshTop();
    RefreshFreeEnergy();
    RefreshWishingBox();
    RefreshTreasureExchange();
    RefreshAccumulativeRecharge();
    RefreshSustainRecharge();
}

// The system is told about the exit before the base class closes the view. Subscriptions stay in
// place, since they are removed in OnDestroy and not on close.
void ActivityView::OnClose() {
    if (auto* a = ViewKit::Architecture()) a->SendCommand<ExitActivityCommand>();
    UIViewOf::OnClose();
}

void ActivityView::OnDestroy() {
    // While the application quits, the update manager is not asked for at all, as the order in
    // which singletons go down is not under the view's control.
    if (!Lumo::Manager::UpdateManager::IsApplicationQuit())
        if (auto* update = Lumo::Manager::UpdateManager::Instance())
            update->RemoveUpdateListener(_refreshTime);
    ItemHelper::UnRegisterOnValueChanged(ItemFlag::TiLi, _energyCount);
    ItemHelper::UnRegisterOnValueChanged(ItemFlag::WishingHeroToken, _heroTokenCount);
    ItemHelper::UnRegisterOnValueChanged(ItemFlag::WishingCheatsToken, _cheatsTokenCount);
    ItemHelper::UnRegisterOnValueChanged(ItemFlag::YuanBao, _yuanBaoCount);
    // Each asset name is in the list once, so each is unloaded once, however often its box was
    // redrawn.
    for (const std::string& key : _boxSkeletonAssets)
        Lumo::Manager::ResManager::Unload(key);
    UIViewOf::OnDestroy();
}

void ActivityView::ShowRewards(const std::vector<ItemExtend>& rewards) {
    // ShowRewardItems returns a callable, which is why a second pair of brackets passes the list.
    // An empty list opens nothing.
    if (!rewards.empty()) CommonServices::ShowRewardItems()(rewards);
}

// At most one token group is visible, the one that matches the current box. Without a box both are
// hidden.
void ActivityView::RefreshTop() {
    const auto* box = _system ? _system->CurrBox() : nullptr;
    ViewKit::SetActive(_controller->HeroTokenTrans, box && box->Type == cfg::CardPoolType::HeroPool);
    ViewKit::SetActive(_controller->CheatsTokenTrans, box && box->Type == cfg::CardPoolType::CheatsPool);
}

void ActivityView::RefreshFreeEnergy() {
    const cfg::VerticalDefine* v = V();
    if (!v) return;
    // Builds a template and leaves {0} for the translated prefix. A window from 12:00 to 14:30
    // gives the placeholder followed by a coloured 12:00~14:30.
    auto window = [](const cfg::TimeBucket& b) {
        return "{0}<color=#A94830>" + std::to_string(b.BeginTime.Hour) + ":" +
               WindowMinute(b.BeginTime.Minute) + "~" + std::to_string(b.EndTime.Hour) + ":" +
               WindowMinute(b.EndTime.Minute) + "</color>";
    };
    const std::string prefix = Text(CodeI18NCfg::ActivityVDes16_Index);
    ViewKit::SetText(_controller->NoonEnergyTime,
                     ViewKit::FormatIndexed(window(v->NoonFreeEnergyTime), {prefix}));
    ViewKit::SetText(_controller->NightEnergyTime,
                     ViewKit::FormatIndexed(window(v->NightFreeEneergyTime), {prefix}));
    ViewKit::SetText(_controller->NoonEnergyNum, std::to_string(v->NoonFreeEnergyNum.Num));
    ViewKit::SetText(_controller->NightEnergyNum, std::to_string(v->NightFreeEneergyNum.Num));
    // The buttons are drawn last through a method of their own, because RefreshTime repeats just
    // that part as the windows open and close.
    RefreshEnergyButton(false);
    RefreshEnergyButton(true);
}

// Draws one of two twin buttons from three facts: taken, window open, window past. Taken wins over
// the time. An open window shows the lit look; before the window the caption is the same but
// dimmed; after it the caption changes to the ActivityVDes9 text. Only the look is set here, so a
// click sends its command in any of these states.
void ActivityView::RefreshEnergyButton(bool night) {
    const cfg::VerticalDefine* v = V();
    if (!v || !_model) return;
    ActivityViewController& c = *_controller;
    Engine::Text* desc = (night ? c.ReceiveNightEnergyBtnDesc : c.ReceiveNoonEnergyBtnDesc).Get();
    Engine::Image* icon = (night ? c.ReceiveNightEnergyBtnIcon : c.ReceiveNoonEnergyBtnIcon).Get();
    Engine::SkeletonGraphic* spine = (night ? c.NightSpine : c.NoonSpine).Get();
    const cfg::TimeBucket& window = night ? v->NightFreeEneergyTime : v->NoonFreeEnergyTime;
    const bool taken = night ? _model->Data().IsReceivedNightEnergy : _model->Data().IsReceivedNoonEnergy;
    const bool open = _model->CurrTimeInThisTimePeriod(window);
    if (taken) {
        ViewKit::SetText(desc, Text(CodeI18NCfg::HasGetDesc_Index));
    } else if (open) {
        ViewKit::SetText(desc, Text(CodeI18NCfg::GetDesc_Index));
    } else {
        ViewKit::SetText(desc, _model->IsPastDue(window) ? Text(CodeI18NCfg::ActivityVDes9_Index)
                                                         : Text(CodeI18NCfg::GetDesc_Index));
    }
    // One flag drives colour, sprite and animation, so they cannot disagree about whether the
    // reward can be taken now.
    const bool lit = !taken && open;
    SetTextColor(desc, lit ? "#5A401F" : "#423C31");
    StaticHelper::SetImageSpriteByRes(icon, "Icon", lit ? kOpenSprite : kClosedSprite);
    ViewKit::SetActive(spine ? spine->GetSceneObject() : nullptr, lit);
    // Played after the graphic has been made active, and only when lit; a hidden one needs no
    // animation.
    if (lit) StaticHelper::SkeletonGraphicPlayAnimationByName(spine, "animation", true);
}

// Combines the configured box, which gives the pool type and the prices, with the model's wishing
// box, which gives the end time, the target item and the free draws. Without either source it
// returns before changing anything, so the previous picture stays.
void ActivityView::RefreshWishingBox() {
    const auto* box = _system ? _system->CurrBox() : nullptr;
    if (!box || !_model) return;
    ActivityViewController& c = *_controller;
    const WishingBox& w = _model->CurrWishingBox();
    ViewKit::SetText(c.WishingTime, Text(CodeI18NCfg::ActivityVDes22_Index) + "：" +
                                        GetCountDownTime(w.CurrWishingActivityEndTime));
    if (const cfg::VerticalDefine* v = V(); v && c.WishingRule) {
        // Each line break gains an extra line at half the font size, which sets paragraphs apart
        // by less than a full blank line. With a font size of 24 the added line has size 12.
        const int half = c.WishingRule->FontSize() / 2;
        c.WishingRule->SetText(
            ViewKit::ReplaceAll(v->WishingBoxRule, "\n", "\n<size=" + std::to_string(half) + ">\n</size>"));
    }
    const cfg::Tables* t = ConfigManager::Tables();
    if (box->Type == cfg::CardPoolType::HeroPool) {
        ViewKit::SetText(c.WishingTitle1, Text(CodeI18NCfg::ActivityVDes2_Index));
        ViewKit::SetText(c.WishingTitle2, Text(CodeI18NCfg::ActivityVDes2_Index));
        ViewKit::SetActive(c.HeroSpine, true);
        ViewKit::SetActive(c.Cheats, false);
        // TargetSSRId is used as a key twice: in the hero table for the skeleton and in the item
        // table for the name. If the hero is not found, the skeleton shown before remains.
        const cfg::Heros::HeroCfg* hero = t && t->Hero ? t->Hero->GetOrDefault(w.TargetSSRId) : nullptr;
        if (hero) StaticHelper::SetSkeletonDataAssetAndPlay(c.HeroSpine.Get(), hero->ResName, "idle", true);
        ViewKit::SetText(c.WishingItemName, ItemName(w.TargetSSRId));
        ViewKit::SetText(c.BoxName, Text(CodeI18NCfg::ActivityVDes11_Index));
    } else {
        // Any pool type other than HeroPool lands here and shows an icon in place of the hero
        // skeleton.
        ViewKit::SetText(c.WishingTitle1, Text(CodeI18NCfg::ActivityVDes3_Index));
        ViewKit::SetText(c.WishingTitle2, Text(CodeI18NCfg::ActivityVDes3_Index));
        ViewKit::SetActive(c.HeroSpine, false);
        ViewKit::SetActive(c.Cheats, true);
        if (const ItemCfg* item = ItemHelper::GetItemCfg(w.TargetSSRId))
            StaticHelper::SetImageSpriteByRes(c.CheatsIcon.Get(), item->AltasName, item->Icon);
        ViewKit::SetText(c.WishingItemName, ItemName(w.TargetSSRId));
        ViewKit::SetText(c.BoxName, Text(CodeI18NCfg::ActivityVDes12_Index));
    }
    StaticHelper::SetSkeletonDataAssetAndPlay(c.BoxSpine.Get(), box->BoxSkeletonAssetName, box->BoxAniName,
                                              true);
    // Remembers each skeleton asset once for the unload in OnDestroy. This method runs on many
    // events, and without the check the same name would be added and unloaded repeatedly.
    if (std::find(_boxSkeletonAssets.begin(), _boxSkeletonAssets.end(), box->BoxSkeletonAssetName) ==
        _boxSkeletonAssets.end())
        _boxSkeletonAssets.push_back(box->BoxSkeletonAssetName);
    // Any draw size other than the hundred counts as ten in the texts, quality and price below.
    const bool hundred = _system->CurrLotteryType == LotteryType::HunderdLottery;
    // Fills {0} and {1} of the template: 100 and 2 for the hundred draw, 10 and 1 otherwise.
    ViewKit::SetText(c.BoxDesc, ViewKit::FormatIndexed(Text(CodeI18NCfg::ChouKaCDes5_Index),
                                                       {hundred ? "100" : "10", hundred ? "2" : "1"}));
    // Shows SSR for the hundred draw and SR for the ten draw. Without a table entry both quality
    // images stay as they are.
    const cfg::RankToResCfg* rank = ViewKit::RankRes(hundred ? cfg::TypeQuality::SSR : cfg::TypeQuality::SR);
    if (rank) {
        StaticHelper::SetImageSpriteByRes(c.QualityBg.Get(), "Icon", rank->RankBgKey);
        StaticHelper::SetImageSpriteByRes(c.QualityIcon.Get(), "Icon", rank->RankKey);
    }
    // The hundred draw has one fixed price. For ten, UseYuanBaoTenLotteryNum selects it: a value
    // of 1 takes FirstTenLotteryCost, a value of 0 takes TenLotteryCost.
    const cfg::item::Simple& price = hundred                         ? box->HandredLotteryCost
                                     : w.UseYuanBaoTenLotteryNum > 0 ? box->FirstTenLotteryCost
                                                                     : box->TenLotteryCost;
    SetCost(c.MutipleLotteryResIcon.Get(), c.MultipleLotteryResNum.Get(), price);
    ViewKit::SetText(c.MultipleBtnDesc,
                     Text(hundred ? CodeI18NCfg::ChouKaCDes2_Index : CodeI18NCfg::ChouKaCDes1_Index));
    // The price is needed only when no free draw is left. With FreeNum at 2 the free button shows
    // and the paid one is hidden; at 0 it is the other way round.
    if (w.FreeNum == 0)
        SetCost(c.SingleLotteryResIcon.Get(), c.SingleLotteryResNum.Get(), box->SingleLotteryCost);
    ViewKit::SetActive(c.FreeLotteryBtn, w.FreeNum > 0);
    ViewKit::SetActive(c.SingleLotteryBtn, w.FreeNum == 0);
    // Runs at the end, when the new description text is in place, so the layout is measured with
    // its final length.
    RebuildRect(c.BoxDescRect);
}

void ActivityView::RefreshTreasureExchange() {
    if (!_model || !_system) return;
    ActivityViewController& c = *_controller;
    ViewKit::SetText(c.TreasureExchangeTime,
                     Text(CodeI18NCfg::ActivityRemainTime_Index) + "：<color=#51FF8A>" +
                         GetCountDownTime(_model->CurrTreasureExchange().CurrActivityEndTime) + "</color>");
    // One flag picks both the sprite and the caption of the login reward button, so they change
    // together.
    const bool taken = _model->TreasureExchangheTodayRewardIsReceive();
    StaticHelper::SetImageSpriteByRes(c.ReceiveLoginRewardIcon.Get(), "Icon",
                                      taken ? kClosedSprite : kOpenSprite);
    ViewKit::SetText(c.ReceiveDes, Text(taken ? CodeI18NCfg::HasGetDesc_Index : CodeI18NCfg::GetDesc_Index));
    if (c.TreasureExchangeGridAdapter)
        c.TreasureExchangeGridAdapter->SetItems(_system->GetCurrActivityLoginRewards());
}

void ActivityView::RefreshAccumulativeRecharge() {
    if (!_model) return;
    ActivityViewController& c = *_controller;
    ViewKit::SetText(c.AccumulativeRechargeTime,
                     Text(CodeI18NCfg::ActivityRemainTime_Index) + "：<color=#51FF8A>" +
                         GetCountDownTime(_model->AccumulativeRecharge().EndTime) + "</color>");
    std::vector<Model::Recharge> rows;
    // The model returns pointers, and the rows are copied so that the grid has its own data. The
    // pointers are dereferenced unchecked, so the model must not put a null among them.
    for (const Model::Recharge* r : _model->GetAccumulativeCharges())
        rows.push_back(*r);
    if (c.RechargeGridAdapter) c.RechargeGridAdapter->SetItems(std::move(rows));
}

void ActivityView::RefreshSustainRecharge() {
    if (!_model) return;
    std::vector<Model::Recharge> rows;
    // Rows follow the iteration order of SustainRewards; no sorting is done here.
    for (const auto& [id, entry] : _model->Data().SustainRewards)
        rows.push_back(entry);
    if (_controller->SustainRechargeGridAdapter)
        _controller->SustainRechargeGridAdapter->SetItems(std::move(rows));
}

void ActivityView::RefreshTime() {
    const Lumo::Utils::DateTime now = ActivityModel::GetLocalTime();
    // The update listener may call far more often than the texts change, so calls less than 11
    // seconds after the last accepted one are dropped. A countdown or an opening window can
    // therefore appear a few seconds late.
    if ((now - _lastRefreshTime).TotalSeconds() < 11) return;
    _lastRefreshTime = now;
    // The windows open and close by the clock without any event, so the buttons are redrawn here
    // even when the model has not changed.
    RefreshEnergyButton(false);
    RefreshEnergyButton(true);
    if (_model) {
        ViewKit::SetText(_controller->WishingTime,
                         Text(CodeI18NCfg::ActivityRemainTime_Index) + "：" +
                             GetCountDownTime(_model->CurrWishingBox().CurrWishingActivityEndTime));
        ViewKit::SetText(_controller->TreasureExchangeTime,
                         Text(CodeI18NCfg::ActivityRemainTime_Index) + "：<color=#51FF8A>" +
                             GetCountDownTime(_model->CurrTreasureExchange().CurrActivityEndTime) +
                             "</color>");
        ViewKit::SetText(_controller->AccumulativeRechargeTime,
                         Text(CodeI18NCfg::ActivityRemainTime_Index) + "：<color=#51FF8A>" +
                             GetCountDownTime(_model->AccumulativeRecharge().EndTime) + "</color>");
    }
}

// Takes the draw lock, or returns false when a draw is already running. Callers send their command
// only after true. The flag is kept besides the mask, so the lock also works when no mask object
// is assigned.
bool ActivityView::EnterLotteryStatus() {
    Engine::SceneObject* mask = _controller->Mask.Get();
    if ((mask && mask->ActiveSelf()) || _isLotteryStatus) return false;
    _isLotteryStatus = true;
    ViewKit::SetActive(mask, true);
    return true;
}

void ActivityView::CloseMask() {
    // Releasing an unheld lock does nothing and logs nothing. If only the flag or only the mask is
    // set, both are reset, so they agree again.
    if (!_isLotteryStatus && !(_controller->Mask && _controller->Mask->ActiveSelf())) return;
    _isLotteryStatus = false;
    ViewKit::SetActive(_controller->Mask, false);
    Engine::Log::Info("activity hall: the draw lock is released");
}

void ActivityView::OnSingleLottery() {
    if (!EnterLotteryStatus()) return;
    if (auto* a = ViewKit::Architecture()) a->SendCommand<WishingSingleLotteryCommand>();
}

void ActivityView::OnMultiLottery() {
    // The network check has to come before the lock: returning after the mask is up would leave it
    // there, as no command was sent and no event would follow to release it.
    if (!StaticHelper::checkNetCan()) return;
    if (!EnterLotteryStatus()) return;
    if (auto* a = ViewKit::Architecture()) a->SendCommand<WishingMutipleLotteryCommand>();
}

// Fills one list of the parameter and resets the other, depending on the pool type. A missing
// model gives an empty list and not a reset one, so the parameter still tells which kind is meant.
// The box is redrawn later, on ReplaceSSRItemEvent.
void ActivityView::OnReplace() {
    const auto* box = _system ? _system->CurrBox() : nullptr;
    auto* a = ViewKit::Architecture();
    if (!box || !a) return;
    auto param = std::make_shared<ReplaceWishingItemViewParam>();
    if (box->Type == cfg::CardPoolType::HeroPool) {
        auto* heroes = a->GetModel<HeroModel>();
        param->Heros = heroes ? heroes->GetHerosByQuality(static_cast<int32_t>(cfg::TypeQuality::SSR))
                              : std::vector<Hero*>{};
        param->CheatsAttrs.reset();
    } else {
        auto* manuals = a->GetModel<CheatsModel>();
        param->CheatsAttrs = manuals ? manuals->GetCheatsByQuality(cfg::TypeQuality::SSR)
                                     : std::vector<std::shared_ptr<CheatsAtr>>{};
        param->Heros.reset();
    }
    if (auto* ui = Lumo::UI::UIManager::Instance()) ui->OpenView<ReplaceWishingItemView>(param).Forget();
}

void ActivityView::OnRate() {
    // The rate view is opened for the type of the current box; without a box the click does
    // nothing.
    if (const auto* box = _system ? _system->CurrBox() : nullptr) ShopLotteryRateView::Open(box->Type);
}

} // namespace Game::Runtime
