/*
 * Fills the cells of the treasure exchange, recharge and wish grids. CollectViews looks up a
 * cell's widgets by path, and Draw then writes one entry into them, using config tables for the
 * looks and ActivitySystem for the player's progress. A cell can be drawn again with another
 * entry, so masks, buttons and labels are switched off as well as on. Clicks lead back out, either
 * as a command sent through the architecture or as a tip view. The two recharge rows share their
 * widgets and states through one base class, and so do the two kinds of wish target.
 */
#include "game/features/activities/views/ActivityCells.h"

#include "config/ConfigManager.h"
#include "config/tables/cheats/CheatsTables.h"
#include "config/tables/events/EventTables.h"
#include "config/tables/heros/HeroTables.h"
#include "config/text/CodeI18N.h"
#include "engine/core/ColorUtility.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutRebuilder.h"
#include "framework/ui/UIManager.h"
#include "game/common/ItemHelper.h"
#include "game/common/ItemTipsView.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/activities/ActivitySystem.h"
#include "game/features/equipment/manuals/CheatsModel.h"
#include "game/features/growth/heroes/HeroModel.h"
#include "game/features/growth/heroes/HeroScreens.h"

namespace Game::Runtime {

namespace {

using cfg::CodeI18NCfg;
using ViewKit::Child;
using ViewKit::Text;

// Null when there is no architecture. It is looked up on every call rather than kept, so callers
// test the result.
ActivitySystem* System() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetSystem<ActivitySystem>() : nullptr;
}

void SetTextColor(Engine::Text* text, std::string_view hex) {
    if (!text) return;
    // A string that doesn't parse as a colour leaves the present colour in place.
    if (auto c = Engine::ColorUtility::TryParseHtmlString(hex)) text->SetColor(*c);
}

// Frame by quality and icon of an item.
void DrawItem(Engine::Image* frame, Engine::Image* icon, int32_t itemId) {
    const ItemCfg* item = ItemHelper::GetItemCfg(itemId);
    // An unknown id leaves both pictures as they are.
    if (!item) return;
    if (const cfg::RankToResCfg* rank = ViewKit::RankRes(item->Quality))
        StaticHelper::SetImageSpriteByRes(frame, "Icon", rank->CubeBgKye);
    StaticHelper::SetImageSpriteByRes(icon, item->AltasName, item->Icon);
}

// Passes on a fresh copy, so the caller's command stays untouched. Without an architecture the
// command is dropped.
template <class E> void Send(const E& cmd) {
    if (auto* a = ViewKit::Architecture()) a->SendCommand(E(cmd));
}

} // namespace

// ---- Login reward.

void TreasureItemViewsHolder::CollectViews() {
    Engine::SceneObject* root = Object();
    const std::string v = "Views/CommonItemRewardView/View";
    Frame = Child<Engine::Image>(root, v);
    Icon = Child<Engine::Image>(root, v + "/Icon");
    Num = Child<Engine::Text>(root, v + "/Num");
    Mask = Child(root, v + "/Mask");
    Select = Child(root, v + "/Select");
    Spine = Child<Engine::SkeletonGraphic>(root, v + "/Spine");
    Day = Child<Engine::Text>(root, "Views/Day");
    Click = Child<Engine::Button>(root, "Views");
}

// The entry pairs a day number with its reward. Without a system or model the reward itself is
// still drawn, but neither as taken nor as next.
void TreasureItemViewsHolder::Draw(const std::pair<int32_t, cfg::item::Simple>& entry) {
    const auto& [day, reward] = entry;
    ActivitySystem* system = System();
    ActivityModel* model = system ? system->Model() : nullptr;
    DrawItem(Frame, Icon, reward.Id);
    ViewKit::SetText(Num, std::to_string(reward.Num));
    // A single item shows no number; the label appears from two upwards.
    ViewKit::SetActive(Num ? Num->GetSceneObject() : nullptr, reward.Num > 1);
    const bool taken = system && system->ThisDayRewardsIsReceived(day);
    ViewKit::SetActive(Mask, taken);
    ViewKit::SetActive(Select, taken);
    // The animation marks the one day that can be claimed now. With 3 rewards received and today's
    // still open, day 4 plays; once today's is received, no day plays until the model changes.
    const bool next = model && day == model->CurrTreasureExchange().AlreadyReceiveRewardNum + 1 &&
                      !model->TreasureExchangheTodayRewardIsReceive();
    ViewKit::SetActive(Spine ? Spine->GetSceneObject() : nullptr, next);
    if (next) StaticHelper::SkeletonGraphicPlayAnimationByName(Spine, "animation", true);
    ViewKit::SetText(Day, ViewKit::ReplaceAll(Text(CodeI18NCfg::DayDes_Index), "{}", std::to_string(day)));
    // Copied because the click comes after Draw has returned, when the entry reference may no
    // longer be valid.
    const cfg::item::Simple r = reward;
    ViewKit::Bind(Click, [r] { ItemHelper::ShowItem(r.Id, r.Num); });
}

// ---- Recharge rows.

void RechargeRowViewsHolder::CollectViews() {
    Engine::SceneObject* root = Object();
    Engine::SceneObject* items = Child(root, "Views/Items");
    Items = items ? items->GetTransform() : nullptr;
    ReceiveBtn = Child<Engine::Button>(root, "Views/ReceiveBtn");
    BtnText = Child<Engine::Text>(root, "Views/ReceiveBtn/Text");
    Progress = Child(root, "Views/Progress");
    Desc = Child<Engine::Text>(root, "Views/Progress/Text");
    Amount = Child<Engine::Text>(root, "Views/Progress/Num");
    Check = Child(root, "Views/Check");
}

// Reuses the cells already present under Items instead of creating any. With 5 cells and 3
// rewards, cells 0 to 2 are filled and cells 3 and 4 are hidden; rewards beyond the number of
// cells are not shown.
void RechargeRowViewsHolder::DrawRewards(const std::vector<cfg::item::Simple>& rewards) {
    if (!Items) return;
    for (int i = 0; i < Items->ChildCount(); ++i) {
        Engine::SceneObject* cell = Items->GetChild(i)->GetSceneObject();
        const bool shown = static_cast<size_t>(i) < rewards.size();
        cell->SetActive(shown);
        if (!shown) continue;
        const cfg::item::Simple r = rewards[static_cast<size_t>(i)];
        DrawItem(Child<Engine::Image>(cell, "View"), Child<Engine::Image>(cell, "View/Icon"), r.Id);
        ViewKit::SetText(Child<Engine::Text>(cell, "View/Num"), std::to_string(r.Num));
        ViewKit::Bind(Child<Engine::Button>(cell, "View"), [r] { ItemHelper::ShowItem(r.Id, r.Num); });
    }
}

// Shows exactly one of the check, the claim button and the progress, with taken winning over
// reached. The texts are written just for the state that shows them, so the callers can pass them
// in regardless.
void RechargeRowViewsHolder::DrawState(bool taken, bool reached, std::string desc, std::string amount,
                                       std::function<void()> claim) {
    ViewKit::SetActive(Check, taken);
    ViewKit::SetActive(ReceiveBtn ? ReceiveBtn->GetSceneObject() : nullptr, !taken && reached);
    ViewKit::SetActive(Progress, !taken && !reached);
    if (!taken && reached) ViewKit::SetText(BtnText, Text(CodeI18NCfg::GetDesc_Index));
    if (!taken && !reached) {
        ViewKit::SetText(Desc, std::move(desc));
        ViewKit::SetText(Amount, std::move(amount));
    }
    // Bound in all three states, but the button is active only while the reward can be claimed.
    ViewKit::Bind(ReceiveBtn, std::move(claim));
}

namespace {

// 6 for 600 cents, 6.5 for 650.
std::string Yuan(int32_t cents) {
    std::string s = std::to_string(cents / 100);
    if (const int32_t rest = cents % 100) {
        // The leading zero keeps the place value: 605 has a rest of 5, which becomes "05" and
        // gives "6.05" rather than "6.5".
        std::string frac = (rest < 10 ? "0" : "") + std::to_string(rest);
        // Drops trailing zeros, so "50" becomes "5". As the rest is not zero here, at least one
        // digit remains after the point.
        while (!frac.empty() && frac.back() == '0')
            frac.pop_back();
        s += "." + frac;
    }
    return s;
}

} // namespace

// One table row carries two reward lists, and the stage of the current recharge activity decides
// which of them is drawn. Whether the row can be claimed is left to the system. An entry without a
// table row leaves the cell unchanged.
void AccumulateRechargeGridItemViewsHolder::Draw(const Model::Recharge& entry) {
    ActivitySystem* system = System();
    const cfg::Tables* t = ConfigManager::Tables();
    const auto* row = t && t->AccumulativeRechargeRewards
                          ? t->AccumulativeRechargeRewards->GetOrDefault(entry.Id)
                          : nullptr;
    if (!system || !row) return;
    const auto* stage = t->AccumulativeRecharge
                            ? t->AccumulativeRecharge->GetById(system->Model()->AccumulativeRecharge().Id)
                            : nullptr;
    // A stage that can't be found counts as the first.
    const bool first = !stage || stage->Stage == cfg::Activity::StageType::Stage1;
    DrawRewards(first ? row->StageRewards1 : row->StageRewards2);
    // The claim needs the id alone, so it is copied out rather than capturing the entry, which may
    // be gone by the time of the click.
    const int32_t id = entry.Id;
    DrawState(entry.IsReceived, system->IsCanReceiveAccumulativeRewards(id),
              ViewKit::ReplaceAll(Text(CodeI18NCfg::ActivityVDes19_Index), "{}", Yuan(row->Amount)),
              "（" + std::to_string(system->Model()->CurrRechargeAmount()) + "/" + Yuan(row->Amount) + "）",
              [id] {
                  ReceiveAccumulativeRechargeRewardCommand cmd;
                  cmd.Id = id;
                  Send(cmd);
              });
}

// Unlike the accumulative row, this one works out for itself whether the goal is reached, by
// comparing the days in the model with the row's Day. With 2 days against a Day of 3 it shows the
// progress "2/3"; from 3 days on it offers the button.
void SustainRechargeViewsHolder::Draw(const Model::Recharge& entry) {
    ActivitySystem* system = System();
    const cfg::Tables* t = ConfigManager::Tables();
    const auto* row = t && t->SustainRecharge ? t->SustainRecharge->GetOrDefault(entry.Id) : nullptr;
    if (!system || !row) return;
    DrawRewards(row->Rewards);
    const int32_t days = system->Model()->Data().SustainRechargeDays;
    const int32_t id = entry.Id;
    DrawState(entry.IsReceived, days >= row->Day,
              ViewKit::ReplaceAll(Text(CodeI18NCfg::ActivityVDes20_Index), "{}", std::to_string(row->Day)),
              "（" + std::to_string(days) + "/" + std::to_string(row->Day) + "）", [id] {
                  ReceiveSustainRechargeRewardsCommand cmd;
                  cmd.Id = id;
                  Send(cmd);
              });
}

// ---- Exchange goods.

void TresureGridItemViewsHolder::CollectViews() {
    Engine::SceneObject* root = Object();
    Frame = Child<Engine::Image>(root, "Views/CommonItem/View");
    // Several paths are looked up twice on purpose: the frame and the exchange button each carry
    // two components that Draw needs, and SellOut is wanted both as an object to switch and as a
    // text.
    FrameBtn = Child<Engine::Button>(root, "Views/CommonItem/View");
    Icon = Child<Engine::Image>(root, "Views/CommonItem/View/Icon");
    Num = Child<Engine::Text>(root, "Views/CommonItem/View/Num");
    Limit = Child<Engine::Text>(root, "Views/Num");
    ExchangeBtn = Child<Engine::Button>(root, "Views/ExchangeBtn");
    BtnImage = Child<Engine::Image>(root, "Views/ExchangeBtn");
    Price = Child(root, "Views/ExchangeBtn/Price");
    PriceIcon = Child<Engine::Image>(root, "Views/ExchangeBtn/Price/Icon");
    PriceNum = Child<Engine::Text>(root, "Views/ExchangeBtn/Price/Num");
    SellOut = Child(root, "Views/ExchangeBtn/SellOut");
    SellOutText = Child<Engine::Text>(root, "Views/ExchangeBtn/SellOut");
}

void TresureGridItemViewsHolder::Draw(const ExchangeTreasure& entry) {
    const cfg::Tables* t = ConfigManager::Tables();
    const auto* row =
        t && t->TreasureExchangeItem ? t->TreasureExchangeItem->GetOrDefault(entry.Id) : nullptr;
    if (!row) return;
    DrawItem(Frame, Icon, row->ExchangeItem.Id);
    ViewKit::SetText(Num, std::to_string(row->ExchangeItem.Num));
    // What is left decides the look of the whole button. With a maximum of 5 and 5 already
    // exchanged, 0 is left: the price gives way to the sold-out text and the button changes its
    // picture.
    const int32_t left = entry.MaxExchangeNum - entry.AlreadyExchangeNum;
    // The label has its own colour tag, so the colour set on the widget below shows on the numbers
    // only.
    ViewKit::SetText(Limit, "<color=#5A4421>" + Text(CodeI18NCfg::PurchaseLimitation_Index) + "</color>" +
                                "：" + std::to_string(left) + "/" + std::to_string(entry.MaxExchangeNum));
    SetTextColor(Limit, left > 0 ? "#2A9663" : "#FD4243");
    ViewKit::SetActive(SellOut, left <= 0);
    ViewKit::SetActive(Price, left > 0);
    StaticHelper::SetImageSpriteByRes(BtnImage, "Icon", left > 0 ? "Common_Btn_1_1_n" : "Common_Btn_1_2_n");
    if (left > 0) {
        if (const ItemCfg* cost = ItemHelper::GetItemCfg(row->ExchangeCost.Id))
            StaticHelper::SetImageSpriteByRes(PriceIcon, cost->AltasName, cost->Icon);
        ViewKit::SetText(PriceNum, std::to_string(row->ExchangeCost.Num));
        SetTextColor(PriceNum, ActivitySystem::CostIsEnough(row->ExchangeCost) ? "#2A9663" : "#FD4243");
        // The new number may differ in width from the old one, so the price row is laid out at
        // once. The cast gives null for a transform that isn't a RectTransform, and the step is
        // then skipped.
        if (auto* rect = Price ? dynamic_cast<Engine::RectTransform*>(Price->GetTransform()) : nullptr)
            Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    } else {
        ViewKit::SetText(SellOutText, Text(CodeI18NCfg::SellOut_Index));
    }
    const cfg::item::Simple goods = row->ExchangeItem;
    ViewKit::Bind(FrameBtn, [goods] {
        const ItemCfg* item = ItemHelper::GetItemCfg(goods.Id);
        ItemHelper::ShowItem(goods.Id, item ? item->Type : 0, 1);
    });
    const int32_t id = entry.Id;
    const cfg::item::Simple cost = row->ExchangeCost;
    // The amount left and the cost are fixed at drawing time and stay so until the next Draw,
    // whereas the player's means are checked at the click. The button is not disabled when sold
    // out or too dear; it answers with a toast giving the reason, and sold out is tested first so
    // that just one toast appears.
    ViewKit::Bind(ExchangeBtn, [id, cost, left] {
        if (left <= 0) {
            StaticHelper::ShowToast(Text(CodeI18NCfg::ExchangeItemToastDes1_Index));
            return;
        }
        if (!ItemHelper::IsEnough(cost.Id, cost.Num)) {
            const ItemCfg* item = ItemHelper::GetItemCfg(cost.Id);
            StaticHelper::ShowToast(ViewKit::ReplaceAll(Text(CodeI18NCfg::CommonToastDes1_Index), "{}",
                                                        item ? item->Name : std::string()) +
                                    "," + Text(CodeI18NCfg::ExchangeItemToastDes2_Index));
            return;
        }
        TreasureExchangeCommand cmd;
        cmd.Id = id;
        Send(cmd);
    });
}

// ---- Wish targets.

void WishingTargetViewsHolder::CollectViews() {
    Engine::SceneObject* root = Object();
    Quality = Child<Engine::Image>(root, "Views/QualityIcon");
    Icon = Child<Engine::Image>(root, "Views/Icon");
    Level = Child<Engine::Text>(root, "Views/Level");
    PresentUseIcon = Child(root, "Views/PresentUseIcon");
    Progress = Child(root, "Views/Progress");
    Fill = Child<Engine::Image>(root, "Views/Progress/JinDuFg");
    ProgressText = Child<Engine::Text>(root, "Views/Progress/Text");
    NotHaveText = Child(root, "Views/NotHaveText");
    Mask = Child(root, "Views/Mask");
    Click = Child<Engine::Button>(root, "Views");
}

// Shared by heroes and manuals, whose ids both serve as item ids here. An owned target shows its
// progress; one not owned shows the mask and the not-owned text instead.
void WishingTargetViewsHolder::DrawCommon(int32_t itemId, int32_t level, bool have, int32_t haveNum) {
    DrawItem(Quality, Icon, itemId);
    ViewKit::SetText(Level, "Lv." + std::to_string(level));
    ViewKit::SetActive(Level ? Level->GetSceneObject() : nullptr, level > 0);
    ActivitySystem* system = System();
    // Marks the target the wish is currently set to.
    ViewKit::SetActive(PresentUseIcon, system && system->Model()->CurrWishingBox().TargetSSRId == itemId);
    ViewKit::SetActive(Progress, have);
    if (have) {
        if (Fill)
            Fill->SetFillAmount(level > 0 ? static_cast<float>(haveNum) / static_cast<float>(level) : 0.0f);
        ViewKit::SetText(ProgressText, std::to_string(haveNum) + "/" + std::to_string(level));
    }
    ViewKit::SetActive(NotHaveText, !have);
    ViewKit::SetActive(Mask, !have);
}

void WishingHeroViewsHolder::Draw(Hero* hero) {
    if (!hero) return;
    DrawCommon(hero->Id, hero->Level, hero->IsHave, hero->Num);
    // The click opens the role view in its wishing mode; no command is sent from this cell.
    ViewKit::Bind(Click, [hero] {
        RoleTipsViewParam param;
        param.Type = RoleTipsUserType::Wishing;
        param.Hero = hero;
        param.CenterPoint = 0.5f;
        param.SortingLayer = 103;
        HeroScreens::OpenRoleTipsView(param).Forget();
    });
}

void WishingCheatsViewsHolder::Draw(const std::shared_ptr<CheatsAtr>& manual) {
    if (!manual) return;
    DrawCommon(manual->Id, manual->Level, manual->IsHave, manual->BookNum);
    // Capturing the id rather than the shared pointer means the click handler doesn't keep the
    // manual alive.
    const int32_t id = manual->Id;
    ViewKit::Bind(Click, [id] {
        auto param = std::make_shared<ItemTipsViewParam>();
        param->itemCfg = ItemHelper::GetItemCfg(id);
        param->IsUseSelectBtn = true;
        // Picking a manual takes two steps: the click opens the tip, and the tip's select button
        // sends the command. The id is captured again because this action runs after the click
        // handler has ended.
        param->SelectAction = [id] {
            ReplaceSSRItemCommand cmd;
            cmd.Id = id;
            Send(cmd);
        };
        if (auto* ui = Lumo::UI::UIManager::Instance()) ui->OpenView<ItemTipsView>(param).Forget();
    });
}

} // namespace Game::Runtime
