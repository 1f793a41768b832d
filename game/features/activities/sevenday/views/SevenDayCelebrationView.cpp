/*
 * Draws the celebration screen from the celebration system and its model, and sends taps back to
 * them. OnPreload loads the animation, OnCreate binds handlers and picks the starting tab, and
 * ShowUI redraws everything on show and on each RefreshUIEvent. Changing the day or content tab
 * takes the shorter path through RefreshContent, which refills just the visible list. The list
 * rows are reused, so they find their parts once and read the bound task or bag at the time of a
 * tap. _dayValue counts from 0 while the model's days count from 1.
 */
#include "game/features/activities/sevenday/views/SevenDayCelebrationView.h"

#include <algorithm>
#include <memory>

#include "config/ConfigManager.h"
#include "config/items/ItemTables.h"
#include "config/tables/events/EventTables.h"
#include "config/tables/mall/MallTables.h"
#include "config/tables/shop/ShopTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/anim/SkeletonDataAsset.h"
#include "engine/core/ColorUtility.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/MeshEffects.h"
#include "framework/resources/ResManager.h"
#include "framework/update/UpdateManager.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/activities/sevenday/SevenDayCelebrationSystem.h"
#include "game/features/payment/views/RewardCells.h"

namespace Game::Runtime {

namespace {

using cfg::CodeI18NCfg;
using ViewKit::Text;

constexpr const char* kChosenColour = "#862E1A";
constexpr const char* kOpenColour = "#6C5952";
constexpr int kOpenFontSize = 36, kLockedFontSize = 33;
constexpr double kCountdownSeconds = 5.0;

// Looked up anew at each use and null without an architecture, so callers test the result before
// they touch it.
SevenDayCelebrationSystem* System() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetSystem<SevenDayCelebrationSystem>() : nullptr;
}

// The item's quality frame and icon.
void DrawItem(Engine::Image* frame, Engine::Image* icon, const ItemCfg* item) {
    if (!item) return;
    StaticHelper::SetQualityImage(frame, item->Quality, "Icon");
    StaticHelper::SetImageSpriteByRes(icon, item->AltasName, item->Icon);
}

void SetColour(Engine::Text* text, const char* html) {
    if (!text) return;
    if (auto colour = Engine::ColorUtility::TryParseHtmlString(html)) text->SetColor(*colour);
}

Engine::Text* DayText(Engine::SceneObject* tab) {
    return ViewKit::Child<Engine::Text>(tab, "Content/TextGo/Text");
}

// The price in whole currency units of a mall package's product; none without its rows.
std::optional<int32_t> PackageUnits(const std::string& packageId) {
    // Two steps: the package id finds the mall row, whose ProductId finds the product with the
    // price. A missing table or row at either step gives no value, which the gift row shows as an
    // empty number.
    const cfg::Tables* t = ConfigManager::Tables();
    const auto* mall = t && t->MallItem ? t->MallItem->GetOrDefault(packageId) : nullptr;
    const auto* product = mall && t->Product ? t->Product->GetOrDefault(mall->ProductId) : nullptr;
    return product ? std::optional<int32_t>(product->DisplayUnits()) : std::nullopt;
}

} // namespace

// ---- task row --------------------------------------------------------------------------------

void CelTaskItem::CollectViews() {
    // Called by the first UpdateTaskStatus and not again, so rebinding a reused row neither
    // repeats the path lookups nor binds the buttons twice.
    collected_ = true;
    Engine::SceneObject* root = GetSceneObject();
    RewardBg = ViewKit::Child<Engine::Image>(root, "CommonItemRewardView/Views");
    ShowTipsBtn = ViewKit::Child<Engine::Button>(root, "CommonItemRewardView/Views");
    RewardIcon = ViewKit::Child<Engine::Image>(root, "CommonItemRewardView/Views/Icon");
    RewardNum = ViewKit::Child<Engine::Text>(root, "CommonItemRewardView/Views/Num");
    SpineSSR = ViewKit::Child(root, "CommonItemRewardView/Views/SpineSSR");
    Des = ViewKit::Child<Engine::Text>(root, "Desc");
    Progress = ViewKit::Child<Engine::Image>(root, "ProgressBar/Progress");
    // The same image under two names: Progress sets how far the bar is filled, ProgressIcon which
    // sprite it uses.
    ProgressIcon = Progress;
    TargetValue = ViewKit::Child<Engine::Text>(root, "ProgressBar/Num");
    ReceiveRewardBtn = ViewKit::Child<Engine::Button>(root, "RewardStatus/GetRewardBtn");
    ReceiveRewardBtnIcon = ViewKit::Child<Engine::Image>(root, "RewardStatus/GetRewardBtn");
    CelGetBtnText = ViewKit::Child<Engine::Text>(root, "RewardStatus/GetRewardBtn/Text");
    Check = ViewKit::Child(root, "RewardStatus/Check");
    // The row is reused by the list: its buttons read the task bound at the time of the tap.
    Engine::Ref<CelTaskItem> self(this);
    ViewKit::Bind(ReceiveRewardBtn.Get(), [self] {
        if (self.IsNull()) return;
        if (auto* s = System()) s->ReceiveReward(self->TaskId);
    });
    ViewKit::Bind(ShowTipsBtn.Get(), [self] {
        if (!self.IsNull() && self->_itemCfg) ItemHelper::ShowTips(self->_itemCfg);
    });
}

void CelTaskItem::UpdateTaskStatus(int32_t taskId) {
    if (!collected_) CollectViews();
    TaskId = taskId;
    // Cleared before the early return below, so a reused row without a valid task cannot open the
    // tips of the item it showed before.
    _itemCfg = nullptr;
    ViewKit::SetText(CelGetBtnText, Text(CodeI18NCfg::GetDesc_Index));
    SevenDayCelebrationSystem* system = System();
    const CelTask* task = system && system->Model() ? system->Model()->GetTaskById(taskId) : nullptr;
    if (!task || !task->Cfg || task->Cfg->TargetValueAndReward.empty()) return;
    // The row shows the first target and its reward; further entries of the list are not drawn.
    const cfg::Tasks::TargetAndReward& first = task->Cfg->TargetValueAndReward.front();
    _itemCfg = ItemHelper::GetItemCfg(first.Reward.Id);
    DrawItem(RewardBg.Get(), RewardIcon.Get(), _itemCfg);
    ViewKit::SetText(RewardNum, std::to_string(first.Reward.Num));
    ViewKit::SetText(Des, ViewKit::ReplaceAll(task->Cfg->Desc, "{}", std::to_string(first.TargetValue)));
    const int32_t progress = task->Base.Progress, target = first.TargetValue;
    // A target of 0 is met at once.
    const float fill = target > 0 ? static_cast<float>(progress) / static_cast<float>(target) : 1.0f;
    // Progress can pass the target: 3 of 5 fills 0.6, while 7 of 5 gives 1.4 and is cut to 1. The
    // number text is not cut and reads "7/5".
    if (Engine::Image* bar = Progress.Get()) bar->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
    const bool reached = progress >= target;
    StaticHelper::SetImageSpriteByRes(ProgressIcon.Get(), "Icon",
                                      reached ? "ProgressBar_4_4" : "ProgressBar_4_5");
    StaticHelper::SetImageSpriteByRes(ReceiveRewardBtnIcon.Get(), "Icon",
                                      reached ? "Common_Btn_1_1_n" : "Common_Btn_1_2_n");
    // Three states follow from reached and finished. Below the target the button is visible but
    // cannot be pressed; at the target it can be pressed and SpineSSR shows; once finished, the
    // button gives way to Check and SpineSSR is hidden.
    if (Engine::Button* claim = ReceiveRewardBtn.Get()) claim->SetInteractable(reached);
    ViewKit::SetText(TargetValue, std::to_string(progress) + "/" + std::to_string(target));
    const bool finished = task->Base.IsFinish;
    ViewKit::SetActive(ReceiveRewardBtn, !finished);
    ViewKit::SetActive(Check, finished);
    ViewKit::SetActive(SpineSSR, reached && !finished);
}

// ---- gift bag row ----------------------------------------------------------------------------

void CelGiftItem::CollectViews() {
    // Runs once per row object, like the task row's lookup. PreItem and ContenRoot are kept
    // because each later redraw fills the contents from them.
    collected_ = true;
    Engine::SceneObject* root = GetSceneObject();
    PreItem = ViewKit::Child(root, "CommonItemRewardView");
    if (Engine::SceneObject* content = ViewKit::Child(root, "Content")) ContenRoot = content->GetTransform();
    OldPriceCommon = ViewKit::Child(root, "Right/OldPrice/Common");
    OldPriceCoinIcon = ViewKit::Child<Engine::Image>(root, "Right/OldPrice/Common/CoinIcon");
    OldPriceText = ViewKit::Child<Engine::Text>(root, "Right/OldPrice/Common/Text");
    OldPricePayText = ViewKit::Child<Engine::Text>(root, "Right/OldPrice/PayText");
    BuyBtn = ViewKit::Child<Engine::Button>(root, "Right/BuyBtn");
    BuyBtnIcon = ViewKit::Child<Engine::Image>(root, "Right/BuyBtn");
    BuyCommon = ViewKit::Child(root, "Right/BuyBtn/Common");
    CurPriceCoinIcon = ViewKit::Child<Engine::Image>(root, "Right/BuyBtn/Common/CoinIcon");
    CurPriceText = ViewKit::Child<Engine::Text>(root, "Right/BuyBtn/Common/Text");
    HaveBuyText = ViewKit::Child(root, "Right/BuyBtn/Common/HaveBuyText");
    BuyPayText = ViewKit::Child<Engine::Text>(root, "Right/BuyBtn/PayText");
    Engine::Ref<CelGiftItem> self(this);
    ViewKit::Bind(BuyBtn.Get(), [self] {
        // Reads _giftBag when tapped, not when bound, so a reused row buys the bag it shows now. A
        // row last bound to null does nothing.
        if (self.IsNull() || !self->_giftBag) return;
        if (auto* s = System()) s->OnClickBuyGift(*self->_giftBag);
    });
}

void CelGiftItem::UpdateTaskStatus(const cfg::CelebrationGiftBag* bag) {
    if (!collected_) CollectViews();
    _giftBag = bag;
    // Emptied ahead of the checks, so a row bound to null does not keep the item list of its
    // former bag.
    _items.clear();
    SevenDayCelebrationSystem* system = System();
    if (!bag || !system || !system->Model()) return;
    SevenDayCelebrationSystem::GetItemList(_items, *bag);
    RewardCells::Fill(ContenRoot.Get(), PreItem.Get(), _items);
    const auto& bought = system->Model()->DayGiftReward();
    const auto it = bought.find(bag->GiftBagId);
    // A bag without an entry in the map counts as not bought.
    const bool isBought = it != bought.end() && it->second;
    const bool paid = bag->IsNeedPay;
    // The prefab holds two sets of price widgets, one for items and one for money. Both are
    // switched on every redraw, because a reused row may have shown a bag of the other kind.
    ViewKit::SetActive(OldPriceCommon, !paid);
    ViewKit::SetActive(BuyCommon, !paid);
    ViewKit::SetActive(OldPricePayText, paid);
    ViewKit::SetActive(BuyPayText, paid);
    StaticHelper::SetImageSpriteByRes(BuyBtnIcon.Get(), "Icon",
                                      isBought ? "Common_Btn_1_2_n" : "Common_Btn_1_1_n");
    const std::string priceText = Text(CodeI18NCfg::BuyBtnDes2_Index);
    if (paid) {
        ViewKit::SetText(
            OldPricePayText,
            ViewKit::ReplaceAll(priceText, "{}", bag->OldPay ? std::to_string(*bag->OldPay) : ""));
        const cfg::Tables* t = ConfigManager::Tables();
        // The bag's PackageId is optional and is the key of the Card table; the card's own
        // PackageId is the one PackageUnits looks up in the mall table. Without a card, the text
        // on the buy button is not set.
        const auto* card = bag->PackageId && t && t->Card ? t->Card->GetOrDefault(*bag->PackageId) : nullptr;
        if (!card) return;
        if (isBought) {
            // A money bag uses one text for both states, so the bought label takes the place of
            // the price; the item branch below has a separate HaveBuyText object instead.
            ViewKit::SetText(BuyPayText, Text(CodeI18NCfg::HasBuyDesc_Index));
        } else {
            const std::optional<int32_t> units = PackageUnits(card->PackageId);
            ViewKit::SetText(BuyPayText,
                             ViewKit::ReplaceAll(priceText, "{}", units ? std::to_string(*units) : ""));
        }
        return;
    }
    if (bag->OldPriceSimple) {
        if (const ItemCfg* coin = ItemHelper::GetItemCfg(bag->OldPriceSimple->Id))
            StaticHelper::SetImageSpriteByRes(OldPriceCoinIcon.Get(), coin->AltasName, coin->Icon);
        ViewKit::SetText(OldPriceText, std::to_string(bag->OldPriceSimple->Num));
    }
    // Coin and number give way to HaveBuyText once the bag is bought, and the current price is
    // then not looked up at all. The old price above stays visible in both states.
    ViewKit::SetActive(CurPriceCoinIcon, !isBought);
    ViewKit::SetActive(CurPriceText, !isBought);
    ViewKit::SetActive(HaveBuyText, isBought);
    if (isBought || !bag->CurPriceSimple) return;
    if (const ItemCfg* coin = ItemHelper::GetItemCfg(bag->CurPriceSimple->Id))
        StaticHelper::SetImageSpriteByRes(CurPriceCoinIcon.Get(), coin->AltasName, coin->Icon);
    ViewKit::SetText(CurPriceText, std::to_string(bag->CurPriceSimple->Num));
}

// ---- screen ----------------------------------------------------------------------------------

std::vector<Engine::Toggle*> SevenDayCelebrationViewController::ContentToggles() const {
    std::vector<Engine::Toggle*> out;
    if (!ToggleGroup) return out;
    // Children without a Toggle are left out, so an index into the result counts toggles, not
    // children. OnTaskTypeChange uses that index as the content type, which makes the toggles'
    // order in the prefab matter: 0 tasks, 1 gift bags.
    for (int i = 0; i < ToggleGroup->ChildCount(); ++i)
        if (auto* t = ToggleGroup->GetChild(i)->GetSceneObject()->GetComponent<Engine::Toggle>())
            out.push_back(t);
    return out;
}

std::vector<Engine::SceneObject*> SevenDayCelebrationViewController::DayTabs() const {
    std::vector<Engine::SceneObject*> out;
    // Unlike ContentToggles, this keeps every child, with or without a Toggle, so that index i
    // stays day i + 1 for the callers.
    if (!AllDayGo) return out;
    for (int i = 0; i < AllDayGo->ChildCount(); ++i)
        out.push_back(AllDayGo->GetChild(i)->GetSceneObject());
    return out;
}

Engine::Task<> SevenDayCelebrationView::OnPreload() {
    // The name is asked for once and kept, so that loading, tracking, playing and untracking all
    // use the same asset. The load is awaited before the base preload, and skipped when there is
    // no name or an empty one.
    _spineName = SevenDayCelebrationSystem::GetSBSpineName();
    if (_spineName && !_spineName->empty()) {
        auto load = Lumo::Manager::ResManager::LoadAssetAsync<Engine::SkeletonDataAsset>(*_spineName);
        co_await load;
    }
    auto base = UIViewOf::OnPreload();
    co_await base;
}

void SevenDayCelebrationView::OnCreate() {
    UIViewOf::OnCreate();
    // Paired with UnTrackLoadRes in OnDestroy, under the same asset and view name; both depend on
    // _spineName, which must not change in between.
    if (_spineName) StaticHelper::TrackLoadRes(*_spineName, ViewInfo.Name);
    _lastTime = Engine::Time::GameTime();
    // Handlers hold the view weakly: they do not keep it alive, and a call that comes after its
    // end finds null and does nothing.
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<SevenDayCelebrationView>(weak.lock()); };
    ViewKit::BindMember(_controller->BackBtn.Get(), self, &SevenDayCelebrationView::OnBack);
    for (Engine::Toggle* toggle : _controller->ContentToggles()) {
        toggle->onValueChanged.RemoveAllListeners();
        // The new value is ignored: OnTaskTypeChange looks for the toggle that is on, so it does
        // not matter which one raised the event.
        toggle->onValueChanged.AddListener(Engine::Action<bool>([self](bool) {
            if (auto v = self()) v->OnTaskTypeChange();
        }));
    }
    _countdown = Lumo::Action<>(this, &SevenDayCelebrationView::OnCountdown);
    if (auto* update = Lumo::Manager::UpdateManager::Instance()) {
        update->AddUpdateListener(_countdown);
        // Set only when the listener was really added; RemoveCountdown relies on it to know
        // whether there is something to remove.
        _counting = true;
    }
    ViewKit::Listen<SevenDayCelebration::RefreshUIEvent>(_controller->GetSceneObject(),
                                                         [self](const SevenDayCelebration::RefreshUIEvent&) {
                                                             if (auto v = self()) v->ShowUI();
                                                         });
    SevenDayCelebrationSystem* system = System();
    // From the model's day to a tab index: day 3 selects tab 2. Without a system or model the
    // first tab is used.
    _dayValue = system && system->Model() ? system->Model()->CurClickCelDay() - 1 : 0;
    const auto tabs = _controller->DayTabs();
    // The check covers both ends: a stored day of 0 gives -1, and a day beyond the tabs has no
    // toggle to switch on. The view's own day listeners are attached in ShowUI, not here, so
    // _dayValue is set directly rather than through OnDayChange.
    if (_dayValue >= 0 && static_cast<size_t>(_dayValue) < tabs.size())
        if (auto* toggle = tabs[static_cast<size_t>(_dayValue)]->GetComponent<Engine::Toggle>())
            toggle->SetIsOn(true);
    const Engine::Ref<const Engine::Component> labels(_controller);
    // Counts on the seven day texts standing in a row in the text table: day 3 takes CelDay1_Index
    // + 2 and goes to the label under DayItem3.
    for (int day = 1; day <= 7; ++day)
        LanguageManager::SafeSetText(
            labels, "Root/Bottom/DayContent/DayItem" + std::to_string(day) + "/Content/TextGo/Text",
            Text(CodeI18NCfg::CelDay1_Index + static_cast<size_t>(day - 1)));
    LanguageManager::SafeSetText(labels, "Root/Bottom/ToggleGroup/CelTask/Title",
                                 Text(CodeI18NCfg::CelTaskDes_Index));
    LanguageManager::SafeSetText(labels, "Root/Bottom/ToggleGroup/Gift/Title",
                                 Text(CodeI18NCfg::CelGiftDes_Index));
}

void SevenDayCelebrationView::OnShow() {
    UIViewOf::OnShow();
    ShowUI();
}

void SevenDayCelebrationView::OnDestroy() {
    // Before the base teardown, so that no countdown update reaches a view that is being taken
    // apart.
    RemoveCountdown();
    if (_spineName) StaticHelper::UnTrackLoadRes(*_spineName, ViewInfo.Name);
    UIViewOf::OnDestroy();
}

void SevenDayCelebrationView::RemoveCountdown() {
    // Reached from OnBack, OnDestroy and the destructor, in whatever combination the closing
    // takes; the flag lets the first call do the work and makes later ones harmless. The listener
    // holds a plain pointer to the view, so it must not outlive it.
    if (!_counting) return;
    _counting = false;
    if (!Lumo::Manager::UpdateManager::IsApplicationQuit())
        if (auto* update = Lumo::Manager::UpdateManager::Instance()) update->RemoveUpdateListener(_countdown);
}

void SevenDayCelebrationView::ShowUI() {
    SevenDayCelebrationSystem* system = System();
    // The helpers called below lean on this check: DrawNodeRewards uses the controller and the
    // model without testing them again.
    if (!system || !system->Model() || !_controller) return;
    const SevenDayCelebrationModel& model = *system->Model();
    SevenDayCelebrationViewController& c = *_controller;
    if (_spineName)
        StaticHelper::SetSkeletonDataAssetAndPlay(c.SBSpine.Get(), *_spineName, "animation", true);
    RefreshContent();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    const auto tabs = c.DayTabs();
    bool stopped = false;
    for (size_t i = 0; i < tabs.size(); ++i) {
        // Open tabs are always the leading ones: with CurLoginDay 3, indices 0 to 2 are open and 3
        // to 6 locked.
        const bool open = static_cast<int32_t>(i) < model.CurLoginDay;
        if (auto* toggle = tabs[i]->GetComponent<Engine::Toggle>()) {
            toggle->SetEnabled(open);
            if (open) {
                // ShowUI runs again on every refresh event; without the removal each run would add
                // another listener, and one tap would call OnDayChange several times.
                toggle->onValueChanged.RemoveAllListeners();
                toggle->onValueChanged.AddListener(Engine::Action<bool>([weak](bool) {
                    if (auto v = std::dynamic_pointer_cast<SevenDayCelebrationView>(weak.lock()))
                        v->OnDayChange();
                }));
            }
        }
        ViewKit::SetActive(ViewKit::Child(tabs[i], "Content/LockGo"), !open);
        Engine::Text* text = DayText(tabs[i]);
        if (text) {
            text->SetFontSize(open ? kOpenFontSize : kLockedFontSize);
            if (auto* outline = text->GetSceneObject()->GetComponent<Engine::Outline>())
                outline->SetEnabled(!open);
        }
        // The chosen tab takes its colour first, whether open or not. Other locked tabs are not
        // recoloured and keep what they have; they differ by the smaller font, the outline and
        // LockGo.
        if (static_cast<int32_t>(i) == _dayValue)
            SetColour(text, kChosenColour);
        else if (!open)
            stopped = true;
        else if (!stopped)
            SetColour(text, kOpenColour);
    }
    ViewKit::SetText(c.RemainTimeText, system->RefreshShowTime());
    const int32_t finished = system->GetFinishTaskNum(), all = SevenDayCelebrationSystem::GetAllTaskNum();
    ViewKit::SetText(c.ProcessText,
                     ViewKit::FormatIndexed("{0}/{1}", {std::to_string(finished), std::to_string(all)}));
    // With no tasks at all the bar stays empty instead of dividing by zero; otherwise 14 of 56
    // fills 0.25.
    if (Engine::Image* bar = c.ProcessIcon.Get())
        bar->SetFillAmount(all > 0 ? static_cast<float>(finished) / static_cast<float>(all) : 0.0f);
    DrawNodeRewards();
    Engine::Log::Info("SevenDayCelebrationView: day " + std::to_string(model.CurLoginDay) +
                      " of 7, showing day " + std::to_string(_dayValue + 1) +
                      (_taskType == 0 ? " tasks" : " gift bags") + ", " + std::to_string(finished) + "/" +
                      std::to_string(all) + " tasks finished");
}

void SevenDayCelebrationView::DrawNodeRewards() {
    SevenDayCelebrationSystem* system = System();
    SevenDayCelebrationViewController& c = *_controller;
    const cfg::Tables* t = ConfigManager::Tables();
    Engine::Transform* root = c.RootContent.Get();
    if (!system || !root) return;
    // Last to first, since removing a child at once would shift the indices of those after it. The
    // old cells go before the next check, so missing config leaves an empty bar rather than
    // outdated rewards.
    for (int i = root->ChildCount() - 1; i >= 0; --i)
        Engine::Object::DestroyImmediate(root->GetChild(i)->GetSceneObject());
    if (!c.NodeRewardItem || !t || !t->TaskNodeReward) return;
    const float width = c.ProcessBack ? c.ProcessBack->GetRect().width : 0.0f;
    const int32_t finished = system->GetFinishTaskNum();
    const auto& taken = system->Model()->TaskNodeReward();
    for (const cfg::TaskNodeRewardCfg* row : t->TaskNodeReward->DataList()) {
        Engine::SceneObject* cell = Engine::SceneObject::Instantiate(c.NodeRewardItem.Get(), root);
        // A copy takes over the active state of its template, so this makes the cell visible even
        // if the template is kept hidden.
        cell->SetActive(true);
        const ItemCfg* item = ItemHelper::GetItemCfg(row->Rewardtem.Id);
        DrawItem(ViewKit::Child<Engine::Image>(cell, "Item/Views"),
                 ViewKit::Child<Engine::Image>(cell, "Item/Views/Icon"), item);
        ViewKit::SetText(ViewKit::Child<Engine::Text>(cell, "Item/Views/Num"),
                         std::to_string(row->Rewardtem.Num));
        ViewKit::SetText(ViewKit::Child<Engine::Text>(cell, "Bg/TargetProcessText"),
                         std::to_string(row->TargetFinishTaskNum));
        Engine::Transform* place = cell->GetTransform();
        place->SetLocalPosition(
            SevenDayCelebrationSystem::CalPozition(*row, width, place->LocalPosition().y));
        // The tap handler keeps the id and looks the row up again, so it does not depend on the
        // row pointer of this loop still being valid later.
        const int32_t id = row->Id;
        ViewKit::Bind(ViewKit::Child<Engine::Button>(cell, "Item/Views"), [id] {
            const cfg::Tables* tables = ConfigManager::Tables();
            const auto* node =
                tables && tables->TaskNodeReward ? tables->TaskNodeReward->GetOrDefault(id) : nullptr;
            if (auto* s = System(); s && node) s->OnClickNodeRewardItem(*node);
        });
        const auto it = taken.find(row->Id);
        // No entry means not taken. With a target of 10 and 12 tasks finished, an untaken node
        // shows SpineSSR; once taken it shows Mask and Select instead. Below the target it shows
        // none of the three.
        const bool isTaken = it != taken.end() && it->second;
        ViewKit::SetActive(ViewKit::Child(cell, "Item/Views/Mask"), isTaken);
        ViewKit::SetActive(ViewKit::Child(cell, "Item/Views/Select"), isTaken);
        ViewKit::SetActive(ViewKit::Child(cell, "Item/Views/SpineSSR"),
                           finished >= row->TargetFinishTaskNum && !isTaken);
    }
}

void SevenDayCelebrationView::RefreshContent() {
    SevenDayCelebrationSystem* system = System();
    SevenDayCelebrationViewController& c = *_controller;
    if (!system) return;
    // 1 means gift bags and any other value tasks, so exactly one of the two lists is active.
    const bool gifts = _taskType == 1;
    ViewKit::SetActive(c.CelGiftListAdapter, gifts);
    ViewKit::SetActive(c.CelTaskListAdapter, !gifts);
    if (gifts) {
        // The hidden task list is not refilled here; switching the tab comes through this method
        // again and fills it then.
        if (c.CelGiftListAdapter) c.CelGiftListAdapter->SetItems(system->GetCelebrationGiftBags());
        return;
    }
    std::vector<int32_t> ids;
    // Rows get ids, not task pointers, and find the task with GetTaskById when drawn, so a rebuilt
    // task list leaves no dangling pointer in the adapter.
    for (const CelTask* task : system->GetCelTask())
        ids.push_back(task->Base.Id);
    if (c.CelTaskListAdapter) c.CelTaskListAdapter->SetItems(std::move(ids));
}

void SevenDayCelebrationView::OnDayChange() {
    SevenDayCelebrationSystem* system = System();
    if (!system || !system->Model()) return;
    const auto tabs = _controller->DayTabs();
    for (size_t i = 0; i < tabs.size(); ++i) {
        auto* toggle = tabs[i]->GetComponent<Engine::Toggle>();
        if (toggle && toggle->IsOn()) {
            _dayValue = static_cast<int32_t>(i);
            // Must come before RefreshContent, which passes no day along: the system's getters
            // have to find the new day in the model.
            system->Model()->SetCurClickDay(_dayValue + 1);
            RefreshContent();
            SetColour(DayText(tabs[i]), kChosenColour);
            // Goes on after the chosen tab, because later open tabs may still carry the chosen
            // colour and need the open one back.
            continue;
        }
        // The first locked tab ends the loop, as those after it are locked too: with CurLoginDay 3
        // it stops at index 3, and locked labels keep their colour.
        if (static_cast<int32_t>(i) >= system->Model()->CurLoginDay) break;
        SetColour(DayText(tabs[i]), kOpenColour);
    }
}

void SevenDayCelebrationView::OnTaskTypeChange() {
    const auto toggles = _controller->ContentToggles();
    for (size_t i = 0; i < toggles.size(); ++i) {
        // The first toggle that is on decides. If none is on, _taskType and the list stay as they
        // are.
        if (!toggles[i]->IsOn()) continue;
        _taskType = static_cast<int32_t>(i);
        RefreshContent();
        return;
    }
}

void SevenDayCelebrationView::OnCountdown() {
    const double now = Engine::Time::GameTime();
    // Called on every update but rewrites the text once five seconds of engine time have passed
    // since _lastTime, which starts at OnCreate. The controller is tested because updates come
    // from outside the view's own calls.
    if (now - _lastTime < kCountdownSeconds || !_controller) return;
    if (SevenDayCelebrationSystem* system = System())
        ViewKit::SetText(_controller->RemainTimeText, system->RefreshShowTime());
    _lastTime = now;
}

void SevenDayCelebrationView::OnBack() {
    // Stops the countdown before closing starts, not just at destruction; the later call from
    // OnDestroy then finds _counting false and returns.
    RemoveCountdown();
    Close();
}

} // namespace Game::Runtime
