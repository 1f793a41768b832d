/*
 * Runs the draw page for the equipment, hero and cheats boxes, and the popup that lists a box's
 * rates. A press becomes a command and the result returns as an event: a single draw goes straight
 * to the rewards popup, a multi-draw first plays a full-screen reveal. The shell's mask and the
 * reveal layer go up before a multi-draw and stay until the popup's OK, a failure or
 * CloseMaskEvent releases them. _revealGeneration tells a late load or animation callback that its
 * reveal is no longer the current one. RefreshChouKa redraws the three boxes from the model and
 * the system.
 */
#include "game/features/shop/views/ChouKaView.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <string>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonDataAsset.h"
#include "engine/core/ColorUtility.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "framework/resources/ResManager.h"
#include "framework/ui/UIManager.h"
#include "game/common/CommonEvents.h"
#include "game/common/CommonItemGrid.h"
#include "game/common/CommonRewardViews.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/equipment/gear/EquipSystem.h"
#include "game/features/shop/ShopCommands.h"
#include "game/features/shop/ShopEvents.h"
#include "game/features/shop/ShopModel.h"
#include "game/features/shop/ShopSystem.h"

namespace Game::Runtime {

namespace {

using cfg::CodeI18NCfg;
using ViewKit::Text;

// The reveal is laid out for this size, whose width to height ratio is the 0.5 tested in
// RevealScale.
constexpr float kDesignWidth = 1080, kDesignHeight = 2160;

// A string that doesn't parse leaves the text's colour as it is.
void SetColor(Engine::Text* text, std::string_view hex) {
    if (!text) return;
    if (auto c = Engine::ColorUtility::TryParseHtmlString(hex)) text->SetColor(*c);
}

template <class C> void ShowObj(const Engine::Ref<C>& c, bool active) {
    ViewKit::SetActive(c, active);
}

// The reveal layer: the parent object of the full-screen reveal.
void SetRevealLayer(const ChouKaViewController* c, bool active) {
    if (!c || !c->BoxSpine) return;
    if (Engine::Transform* layer = c->BoxSpine->GetTransform()->Parent())
        layer->GetSceneObject()->SetActive(active);
}

const cfg::Shop::CardPool* CardPools() {
    const cfg::Tables* t = ConfigManager::Tables();
    return t ? t->CardPool : nullptr;
}

// The setups run on the fresh command in argument order before it is sent, so a caller fills its
// fields in a lambda; with none, the command goes out with its defaults. Without an architecture
// nothing is sent.
template <class Cmd, class... Setup> void Send(Setup&&... setup) {
    auto* a = ViewKit::Architecture();
    if (!a) return;
    Cmd cmd;
    (setup(cmd), ...);
    a->SendCommand(cmd);
}

} // namespace

ChouKaBoxRefs* ChouKaViewController::Box(cfg::CardPoolType type) {
    switch (type) {
    case cfg::CardPoolType::EquipPool:
        return &Equip;
    case cfg::CardPoolType::HeroPool:
        return &Hero;
    case cfg::CardPoolType::CheatsPool:
        return &Cheats;
    }
    // A value outside the three gets null. RefreshChouKa passes just the three known types and so
    // dereferences the result unchecked.
    return nullptr;
}

Engine::Vector3 ChouKaView::RevealScale(int width, int height) {
    // Stretches the one axis on which the screen is larger, in proportion, than the design; the
    // other stays 1. 1440 x 2160 is wider (0.667), so x = 0.667 * 2160 / 1080 = 1.333. 1080 x 2400
    // is taller, so y = 2.222 * 1080 / 2160 = 1.111. At 1080 x 2160 both are 1. A size that isn't
    // positive gives no stretch and avoids a division by zero.
    if (width <= 0 || height <= 0) return {1, 1, 1};
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    if (w / h > 0.5f) return {w / h / kDesignWidth * kDesignHeight, 1, 1};
    return {1, h / w / kDesignHeight * kDesignWidth, 1};
}

// The first name is the skeleton data to load. The second has to be an animation in that data, or
// the rewards appear without a reveal.
std::pair<std::string, std::string> ChouKaView::RevealOf(cfg::CardPoolType type) {
    switch (type) {
    case cfg::CardPoolType::EquipPool:
        return {"PGFX_601_SkeletonData", "PGFX_601"};
    case cfg::CardPoolType::HeroPool:
        return {"PGFX_602_SkeletonData", "PGFX_602"};
    case cfg::CardPoolType::CheatsPool:
        return {"PGFX_603_SkeletonData", "PGFX_603"};
    }
    return {};
}

void ChouKaView::OnCreate() {
    UIViewOf::OnCreate();
    auto* a = ViewKit::Architecture();
    _model = a ? a->GetModel<ShopModel>() : nullptr;
    _system = a ? a->GetSystem<ShopSystem>() : nullptr;
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<ChouKaView>(weak.lock()); };
    ChouKaViewController& c = *_controller;
    using V = ChouKaView;
    ViewKit::BindMember(c.Equip.BoxRateBtn.Get(), self, &V::OnShowEquipLotteryRate);
    // The free and the single button share one handler: SingleLotteryByType asks the model whether
    // a free draw is left, so the choice doesn't hang on which button was visible.
    ViewKit::BindMember(c.Equip.FreeLotteryBtn.Get(), self, &V::OnEquipSingleLottery);
    ViewKit::BindMember(c.Equip.SingleLotteryBtn.Get(), self, &V::OnEquipSingleLottery);
    ViewKit::BindMember(c.Equip.MultipleLotteryBtn.Get(), self, &V::OnEquipMultipleLottery);
    ViewKit::BindMember(c.Hero.BoxRateBtn.Get(), self, &V::OnShowHeroLotteryRate);
    ViewKit::BindMember(c.Hero.FreeLotteryBtn.Get(), self, &V::OnHeroSingleLottery);
    ViewKit::BindMember(c.Hero.SingleLotteryBtn.Get(), self, &V::OnHeroSingleLottery);
    ViewKit::BindMember(c.Hero.MultipleLotteryBtn.Get(), self, &V::OnHeroMultipleLottery);
    ViewKit::BindMember(c.Cheats.BoxRateBtn.Get(), self, &V::OnShowCheatsLotteryRate);
    ViewKit::BindMember(c.Cheats.FreeLotteryBtn.Get(), self, &V::OnCheatsSingleLottery);
    ViewKit::BindMember(c.Cheats.SingleLotteryBtn.Get(), self, &V::OnCheatsSingleLottery);
    ViewKit::BindMember(c.Cheats.MultipleLotteryBtn.Get(), self, &V::OnCheatsMultipleLottery);
    for (auto& toggle : c.ToggleCardPoolType) {
        if (!toggle) continue;
        // Cleared before adding, so that one change calls the handler once. The bool is ignored,
        // since OnLotteryTypeChange looks for the toggle that is on by itself.
        toggle->onValueChanged.RemoveAllListeners();
        toggle->onValueChanged.AddListener(Engine::Action<bool>([self](bool) {
            if (auto v = self()) v->OnLotteryTypeChange();
        }));
    }

    Engine::SceneObject* owner = c.GetSceneObject();
    ViewKit::Listen<SuccessSingleLotteryEvent>(owner, [self](const SuccessSingleLotteryEvent& e) {
        auto v = self();
        if (!v) return;
        // A single draw has no reveal. The refresh follows because the draw may have used up the
        // free one or some currency, which changes the button shown and the price colours.
        v->ShowRewards(e.Rewards);
        v->RefreshChouKa();
    });
    ViewKit::Listen<SuccessMultipleLotteryEvent>(owner, [self](const SuccessMultipleLotteryEvent& e) {
        if (auto v = self()) v->OnSuccessMultipleLottery(e);
    });
    ViewKit::Listen<FaildLotteryEvent>(owner, [self](const FaildLotteryEvent& e) {
        auto v = self();
        if (!v) return;
        // An unknown cost item has no row: the toast names nothing rather than failing.
        std::string name;
        if (e.ItemCfg)
            name = e.ItemCfg->Name;
        else
            Engine::Log::Warning("ChouKaView: a draw failed on a cost item without a row");
        StaticHelper::ShowToast(ViewKit::ReplaceAll(Text(CodeI18NCfg::CommonToastDes1_Index), "{}", name) +
                                "," + Text(CodeI18NCfg::ActivityToastDes1_Index));
        // A multi-draw opened the mask before its command went out, and a failed draw brings no
        // rewards popup to release it.
        v->CloseMask();
    });
    // The rules release the shell's mask themselves when a box has no pool: the reveal layer goes too.
    ViewKit::Listen<CloseMaskEvent>(owner, [self](const CloseMaskEvent&) {
        if (auto v = self()) SetRevealLayer(v->_controller, false);
    });
    ViewKit::Listen<ShopTimeChangeEvent>(owner, [self](const ShopTimeChangeEvent&) {
        if (auto v = self()) v->RefreshChouKa();
    });
    ViewKit::Listen<LotteryTypeChangeEvent>(owner, [self](const LotteryTypeChangeEvent&) {
        auto v = self();
        if (!v) return;
        if (auto& first = v->_controller->ToggleCardPoolType[0]) first->SetIsOn(true);
    });
    ViewKit::Listen<TeQuanLevelChangeEvent>(owner, [self](const TeQuanLevelChangeEvent&) {
        if (auto v = self()) v->SetThousandLotteryUnlockStatus();
    });
    // Kept in a member because OnDestroy has to pass the same callback to unregister it.
    _yuanBaoChanged = ItemHasEvent::Callback([self](int64_t n) {
        if (auto v = self()) v->OnYuanBaoValueChange(n);
    });
    ItemHelper::RegisterOnValueChanged(ItemFlag::YuanBao, _yuanBaoChanged);
}

void ChouKaView::OnShow() {
    UIViewOf::OnShow();
    SetFixedTexts();
    RefreshChouKa();
    SetThousandLotteryUnlockStatus();
}

void ChouKaView::OnDestroy() {
    ItemHelper::UnRegisterOnValueChanged(ItemFlag::YuanBao, _yuanBaoChanged);
    // Raising the generation makes a load or an animation still under way fail its check, so it
    // can't open a popup for a page that is gone.
    ++_revealGeneration;
    Send<ReSetLotteryStatusCommand>();
    UIViewOf::OnDestroy();
}

void ChouKaView::SetFixedTexts() {
    const Engine::Ref<const Engine::Component> ref(_controller);
    using L = LanguageManager;
    const std::string pools = "ChouKa/BoxGroup/CenterScrollView/Viewport/Content/CardPools/";
    const struct {
        const char* box;
        size_t title;
    } boxes[] = {{"EquipBox", CodeI18NCfg::ChouKaVDesc4_Index},
                 {"HeroBox", CodeI18NCfg::ChouKaVDesc5_Index},
                 {"CheatsBox", CodeI18NCfg::ChouKaVDesc6_Index}};
    for (const auto& b : boxes) {
        const std::string box = pools + b.box;
        L::SafeSetText(ref, box + "/ButtomDes/TenLotteryDesc/Text", Text(CodeI18NCfg::ChouKaVDesc7_Index));
        L::SafeSetText(ref, box + "/ButtomDes/HundredLotteryDesc/Text (1)",
                       Text(CodeI18NCfg::ChouKaVDesc8_Index));
        L::SafeSetText(ref, box + "/ButtomDes/ThousandLotteryDesc (1)/Text (1)",
                       Text(CodeI18NCfg::ChouKaVDesc9_Index));
        L::SafeSetText(ref, box + "/TitleBg/Text", Text(b.title));
        L::SafeSetText(ref, box + "/FreeBtn/Text", Text(CodeI18NCfg::ChouKaVDesc10_Index));
        // The label sits below the single button's unnamed child.
        if (auto* single = ViewKit::Child(_controller->GetSceneObject(), box + "/SingleBtn");
            single && single->GetTransform()->ChildCount() > 0) {
            Engine::SceneObject* inner = single->GetTransform()->GetChild(0)->GetSceneObject();
            ViewKit::SetText(ViewKit::Child<Engine::Text>(inner, "Left/Text"),
                             Text(CodeI18NCfg::ChouKaCDes_Index));
        }
    }
    const std::string select = "ChouKa/BoxGroup/ChouKaSelect/";
    const std::string label = Text(CodeI18NCfg::ChouKaCDes4_Index);
    // One label template serves the three sizes: its {} becomes 10, 100 or 1000.
    L::SafeSetText(ref, select + "InstantToggle/Label", ViewKit::ReplaceAll(label, "{}", "10"));
    L::SafeSetText(ref, select + "InstantToggle (1)/Label", ViewKit::ReplaceAll(label, "{}", "100"));
    L::SafeSetText(ref, select + "InstantToggle (2)/Label", ViewKit::ReplaceAll(label, "{}", "1000"));
}

void ChouKaView::RefreshChouKa() {
    // Reads everything afresh, so it can follow any change: a show, a new shop time or YuanBao
    // amount, a single draw, another draw size.
    if (!_controller || !_model || !_system) return;
    ChouKaViewController& c = *_controller;
    const LotteryType size = _system->GetLotteryType();
    for (cfg::CardPoolType type :
         {cfg::CardPoolType::EquipPool, cfg::CardPoolType::HeroPool, cfg::CardPoolType::CheatsPool}) {
        ChouKaBoxRefs& box = *c.Box(type);
        const cfg::Shop::CardPoolCfg* pool = _model->GetCurrCardPoolCfgByType(type);
        // A type without a current pool keeps what its box last showed; the other boxes are still
        // drawn.
        if (!pool) continue;
        const ItemCfg* costItem = ItemHelper::GetItemCfg(pool->SingleCost.Id);
        const auto colour = [](const cfg::item::Simple& cost) {
            return ShopSystem::CostIsEnough(cost) ? kAffordable : kUnaffordable;
        };
        // One of the two buttons is visible at a time, and the price is filled in just for the
        // paid one. SingleLotteryByType has to agree with this test, or a press would do something
        // other than its button says.
        const bool free = _model->FreeLotteryNum(type) >= 1;
        ShowObj(box.FreeLotteryBtn, free);
        ShowObj(box.SingleLotteryBtn, !free);
        if (!free) {
            if (costItem)
                StaticHelper::SetImageSpriteByRes(box.SingleResIcon.Get(), costItem->AltasName,
                                                  costItem->Icon);
            ViewKit::SetText(box.SingleResNum, std::to_string(pool->SingleCost.Num));
            SetColor(box.SingleResNum.Get(), colour(pool->SingleCost));
        }
        ShowObj(box.TenLotteryDesc, size == LotteryType::TenLottery);
        ShowObj(box.HundredLotteryDesc, size == LotteryType::HunderdLottery);
        ShowObj(box.ThousandLotteryDesc, size == LotteryType::ThousandLottery);
        // Cost and label are picked together, so the number and the text belong to the same draw
        // size. A size outside the three leaves multi null and the button's content as it was.
        const cfg::item::Simple* multi = nullptr;
        size_t label = 0;
        switch (size) {
        case LotteryType::TenLottery:
            multi = &pool->TenCost;
            label = CodeI18NCfg::ChouKaCDes1_Index;
            break;
        case LotteryType::HunderdLottery:
            multi = &pool->HundredCost;
            label = CodeI18NCfg::ChouKaCDes2_Index;
            break;
        case LotteryType::ThousandLottery:
            multi = &pool->ThousandCost;
            label = CodeI18NCfg::ChouKaCDes3_Index;
            break;
        }
        if (multi) {
            ViewKit::SetText(box.MultipleDesc, Text(label));
            // The icon is that of the single cost's item, so a pool's multi costs need the same
            // item for picture and number to agree.
            if (costItem)
                StaticHelper::SetImageSpriteByRes(box.MultipleResIcon.Get(), costItem->AltasName,
                                                  costItem->Icon);
            ViewKit::SetText(box.MultipleResNum, std::to_string(multi->Num));
            SetColor(box.MultipleResNum.Get(), colour(*multi));
        }
    }
    const std::pair<ChouKaBoxRefs*, const char*> idle[] = {
        {&c.Equip, "PGFX_611"}, {&c.Hero, "PGFX_612"}, {&c.Cheats, "PGFX_613"}};
    for (auto [box, anim] : idle)
        if (Engine::SkeletonGraphic* spine = box->BoxSpine.Get()) spine->PlayAnimation(0, anim, true);
    if (c.BoxSpine)
        c.BoxSpine->GetTransform()->SetLocalScale(
            RevealScale(Engine::Screen::Width(), Engine::Screen::Height()));
}

void ChouKaView::SetThousandLotteryUnlockStatus() {
    if (!_controller || !_model) return;
    const cfg::Tables* t = ConfigManager::Tables();
    // With a threshold of 5, level 4 hides the toggle and level 5 shows it. Without the table the
    // threshold is 0, and a player at level 0 sees it.
    const int32_t unlock = t && t->Vertical ? t->Vertical->Data().UnlockThousandLotteryVIPLevel : 0;
    ViewKit::SetActive(_controller->ThousandLotteryToggleTrans, _model->TeQuanLevel >= unlock);
}

void ChouKaView::OnLotteryTypeChange() {
    if (!_controller) return;
    // The first toggle that is on gives the draw size as its index, 0 to 2. The command goes out
    // before the refresh, because RefreshChouKa reads the size back from the system.
    for (int i = 0; i < 3; ++i) {
        Engine::Toggle* toggle = _controller->ToggleCardPoolType[i].Get();
        if (!toggle || !toggle->IsOn()) continue;
        Send<ChangeLotteryTypeCommand>([i](ChangeLotteryTypeCommand& cmd) { cmd.Type = i; });
        break;
    }
    RefreshChouKa();
}

void ChouKaView::OnYuanBaoValueChange(int64_t) {
    // The new amount isn't needed: the refresh asks CostIsEnough again for the prices it colours.
    RefreshChouKa();
}

bool ChouKaView::IsEquipBagFull(int64_t pieces) const {
    auto* a = ViewKit::Architecture();
    auto* equip = a ? a->GetSystem<EquipSystem>() : nullptr;
    // Room 9 refuses a draw of 10 pieces, room 10 lets it through. Without the equipment system
    // nothing is refused. The toast makes this more than a query, so call it once for a press.
    if (equip && equip->PackageRoom() < pieces) {
        StaticHelper::ShowToast(Text(CodeI18NCfg::ChouKaToastDes2_Index));
        return true;
    }
    return false;
}

void ChouKaView::OnEquipSingleLottery() {
    if (IsEquipBagFull(1)) return;
    SingleLotteryByType(cfg::CardPoolType::EquipPool);
}

// Without the system the check falls back on 10 pieces, and MultipleLotteryByType then sends
// nothing.
void ChouKaView::OnEquipMultipleLottery() {
    // A multi-draw gives up to one piece a draw: the bag must take them all.
    if (IsEquipBagFull(_system ? _system->GetLotteryDraws() : 10)) return;
    MultipleLotteryByType(cfg::CardPoolType::EquipPool);
}

void ChouKaView::SingleLotteryByType(cfg::CardPoolType type) {
    if (!_model) return;
    if (_model->FreeLotteryNum(type) > 0) {
        std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
        StaticHelper::WatchRewardAd([weak, type](bool success) {
            auto v = std::dynamic_pointer_cast<ChouKaView>(weak.lock());
            // The command is sent even if the page has closed meanwhile, so a watched ad still
            // leads to its draw. A failed ad has just the mask to release, and only a page still
            // there does that.
            if (success) {
                Send<FreeLotteryCommand>([type](FreeLotteryCommand& cmd) { cmd.Type = type; });
            } else if (v) {
                v->CloseMask();
            }
        }).Forget();
        // Stops here so that the paid command isn't sent beside the free one.
        return;
    }
    Send<SingleLotteryCommand>([type](SingleLotteryCommand& cmd) { cmd.Type = type; });
}

void ChouKaView::MultipleLotteryByType(cfg::CardPoolType type) {
    // Without the rules no result or failure would ever release the mask.
    if (!_system || !StaticHelper::checkNetCan()) return;
    // Opened before the command: a result or failure that arrives while the command runs may
    // release the mask, and opening it after that would leave it up.
    OpenMask();
    Send<MultipleLotteryCommand>([type](MultipleLotteryCommand& cmd) { cmd.Type = type; });
}

void ChouKaView::OpenMask() {
    SetRevealLayer(_controller, true);
    Send<OpenMaskCommand>();
}

void ChouKaView::CloseMask() {
    SetRevealLayer(_controller, false);
    Send<CloseMaskCommand>();
}

void ChouKaView::ShowRewards(std::vector<ItemExtend> rewards) {
    auto* ui = Lumo::UI::UIManager::Instance();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    // Runs when the popup is confirmed, or at once when there is no UI manager. If the page is
    // gone by then, its layer needs no hiding, but the shell's mask must still be released, so the
    // command goes out without the view.
    auto release = [weak] {
        if (auto v = std::dynamic_pointer_cast<ChouKaView>(weak.lock()))
            v->CloseMask();
        else
            Send<CloseMaskCommand>();
    };
    if (!ui) {
        release();
        return;
    }
    auto param = std::make_shared<CommonFinalAchiveRewardViewParam>();
    param->RewardList = std::move(rewards);
    param->FinalOkAction = release;
    ui->OpenView<CommonFinalAchiveRewardView>(param).Forget();
}

void ChouKaView::OnSuccessMultipleLottery(const SuccessMultipleLotteryEvent& e) {
    Engine::SkeletonGraphic* spine = _controller ? _controller->BoxSpine.Get() : nullptr;
    // Marks this as the newest reveal: if an earlier one holds 1 and this one 2, the callbacks of
    // the first find 2 in the view and return.
    const int32_t generation = ++_revealGeneration;
    // Copied, because the load can finish after the event reference has ended.
    std::vector<ItemExtend> rewards = e.Rewards;
    if (!spine) {
        ShowRewards(std::move(rewards));
        return;
    }
    spine->GetSceneObject()->SetActive(true);
    auto [asset, anim] = RevealOf(e.PoolType);
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    // Whatever the reveal does (no data, no animation), the rewards and the release follow.
    Lumo::Manager::ResManager::LoadAssetAsync<Engine::SkeletonDataAsset>(
        asset, [weak, generation, anim = anim, rewards](Engine::SkeletonDataAsset* data) mutable {
            auto v = std::dynamic_pointer_cast<ChouKaView>(weak.lock());
            if (!v || v->_revealGeneration != generation || !v->_controller) return;
            Engine::SkeletonGraphic* spine = v->_controller->BoxSpine.Get();
            Engine::TrackEntry* entry = nullptr;
            if (spine && data) {
                spine->SetSkeletonDataAsset(data);
                // Swapping the data alone isn't enough: Initialize(true) rebuilds the skeleton and
                // its animation state from the new data. The animation is therefore started, and
                // the state fetched, after it.
                spine->Initialize(true);
                entry = spine->PlayAnimation(0, anim, false);
            }
            Engine::AnimationState* state = spine ? spine->GetAnimationState() : nullptr;
            if (!entry || !state) {
                Engine::Log::Warning("ChouKaView: no reveal " + anim + "; the rewards show at once");
                if (spine) spine->GetSceneObject()->SetActive(false);
                v->ShowRewards(std::move(rewards));
                return;
            }
            // Complete can fire more than once, and copies of the action have to share one flag,
            // hence the shared pointer: the first call goes on to the rewards, later ones return.
            auto done = std::make_shared<bool>(false);
            state->Complete.Add(
                Engine::Action<Engine::TrackEntry*>([weak, generation, rewards, done](Engine::TrackEntry*) {
                    if (*done) return;
                    *done = true;
                    // The view is locked and the generation compared again, since the page may
                    // have closed or a newer reveal begun while the animation played.
                    auto view = std::dynamic_pointer_cast<ChouKaView>(weak.lock());
                    if (!view || view->_revealGeneration != generation || !view->_controller) return;
                    // Just the animation object goes off here; the layer behind it stays until the
                    // popup's OK runs CloseMask.
                    if (auto* s = view->_controller->BoxSpine.Get()) s->GetSceneObject()->SetActive(false);
                    view->ShowRewards(rewards);
                }));
        });
}

void ChouKaView::ShowBoxLotteryRate(cfg::CardPoolType type) {
    ShopLotteryRateView::Open(type);
}

// ---- the rate table ----------------------------------------------------------------------------

std::string LotteryRateText(float weight) {
    // The weight is a share of 1: 0.25 becomes 25 and the text "=25%". A percent of 0.125 is
    // scaled to 12.5, rounded to 12 and shown as 0.12, while 0.375 goes to 38 and 0.38.
    const float percent = weight * 100.0f;
    // Two decimals, ties to even (the default rounding mode).
    const double rounded = std::nearbyint(static_cast<double>(percent) * 100.0) / 100.0;
    char buf[32];
    // to_chars writes the shortest digits that read back as the same float, with a point in any
    // locale, so 50 stays "50" without trailing zeros. It adds no terminator, so the string is
    // built up to the end pointer.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<float>(rounded));
    const std::string number = ec == std::errc{} ? std::string(buf, end) : std::string("0");
    return ViewKit::FormatIndexed("={0}%", {number});
}

void ShopLotteryRateGridItemViewsHolder::CollectViews() {
    Engine::SceneObject* o = Object();
    VipLevel = CellChild<Engine::Text>(o, "Views/VipLevelBg/Text");
    CurrSelect = CellChild<Engine::SceneObject>(o, "Views/CurrentSelect");
    NRate = CellChild<Engine::Text>(o, "Views/Rates/NRate/Text");
    RRate = CellChild<Engine::Text>(o, "Views/Rates/RRate/Text");
    SRRate = CellChild<Engine::Text>(o, "Views/Rates/SRRate/Text");
    SSRRate = CellChild<Engine::Text>(o, "Views/Rates/SSRRate/Text");
}

void ShopLotteryRateGridItemViewsHolder::UpdateRateInfo(const std::pair<int32_t, int32_t>& levelAndPool) {
    // The level gives the label alone; the mark for the current row goes by pool id. It is set
    // when the player's own level row names this pool for the pool's type, and stays off without a
    // model, a level row or a pool.
    const auto [level, poolId] = levelAndPool;
    const cfg::Shop::CardPool* pools = CardPools();
    const cfg::Shop::CardPoolCfg* pool = pools ? pools->GetOrDefault(poolId) : nullptr;
    ViewKit::SetText(VipLevel, ViewKit::FormatIndexed("VIP{0}", {std::to_string(level)}));
    bool current = false;
    auto* a = ViewKit::Architecture();
    const ShopModel* model = a ? a->GetModel<ShopModel>() : nullptr;
    if (const cfg::Shop::TeQuanLevelCfg* row = model ? model->CurLevelCfg() : nullptr; row && pool) {
        switch (pool->Type) {
        case cfg::CardPoolType::EquipPool:
            current = row->EquipBoxPool == poolId;
            break;
        case cfg::CardPoolType::HeroPool:
            current = row->HeroBoxPool == poolId;
            break;
        case cfg::CardPoolType::CheatsPool:
            current = row->CheatBoxPool == poolId;
            break;
        }
    }
    // Both outcomes are written out because list cells are reused: one that was marked for another
    // row has to lose the mark.
    SetColor(VipLevel.Get(), current ? "#3A9E6C" : "#4C586E");
    ViewKit::SetActive(CurrSelect, current);
    // The order ties the labels to the pool's buckets: bucket 0 is N, then R, SR and SSR. With
    // three buckets SSR shows "=0%", and without a pool all four do; the i < buckets test also
    // keeps a null pool from being read. Buckets past the fourth aren't shown.
    Engine::Ref<Engine::Text>* rates[] = {&NRate, &RRate, &SRRate, &SSRRate};
    const size_t buckets = pool ? pool->ItemPools.size() : 0;
    if (buckets < 4)
        Engine::Log::Warning("ShopLotteryRateView: card pool " + std::to_string(poolId) + " has " +
                             std::to_string(buckets) + " of its four buckets; the missing ones show 0");
    for (size_t i = 0; i < 4; ++i)
        ViewKit::SetText(*rates[i], LotteryRateText(i < buckets ? pool->ItemPools[i].Pools.Weight : 0.0f));
}

void ShopLotteryRateView::Open(cfg::CardPoolType type) {
    auto* a = ViewKit::Architecture();
    auto* shop = a ? a->GetSystem<ShopSystem>() : nullptr;
    auto* ui = Lumo::UI::UIManager::Instance();
    if (!shop || !ui) return;
    // A type that is neither equipment nor hero takes the cheats title.
    const size_t title = type == cfg::CardPoolType::EquipPool  ? CodeI18NCfg::ChouKaVDesc4_Index
                         : type == cfg::CardPoolType::HeroPool ? CodeI18NCfg::ChouKaVDesc5_Index
                                                               : CodeI18NCfg::ChouKaVDesc6_Index;
    auto param = std::make_shared<ShopLotteryViewParam>();
    param->Title = Text(title) + Text(CodeI18NCfg::Rate_Index);
    // The pairs of level and pool id pass through the parameter to the grid unchanged;
    // UpdateRateInfo looks up the pool by its id.
    param->CardPools = shop->GetAllCardPoolCfgByType(type);
    ui->OpenView<ShopLotteryRateView>(param).Forget();
}

void ShopLotteryRateView::OnCreate() {
    UIViewOf::OnCreate();
    ViewKit::BindClose(_controller->ConfirmBtn.Get(), weak_from_this());
}

void ShopLotteryRateView::OnShow() {
    UIViewOf::OnShow();
    LanguageManager::SafeSetText(Engine::Ref<const Engine::Component>(_controller), "Bg/ConfirmBtn/Text",
                                 Text(CodeI18NCfg::SureDesc_Index));
    // _param is read unchecked, so this view has to be opened with a parameter, as Open does.
    ViewKit::SetText(_controller->Title, _param->Title);
    if (auto* grid = _controller->Grid.Get()) grid->SetItems(_param->CardPools);
}

} // namespace Game::Runtime
