/*
 * Runs the order's pass screen and the artifact picker, both as views over data kept in
 * OrderSystem and the competition model. ShowOrder redraws the whole pass screen, on show and on a
 * refresh event, and the list then binds one holder per level. Clicks are forwarded to the order
 * data and draw nothing themselves. In the picker a click on a cell changes the selection in
 * OrderSystem, and a refresh event rebuilds the grid from it. The pass view also keeps an update
 * listener for its time text, which it has to remove again.
 */
#include "game/features/competition/views/KungFuZodEzuOrderView.h"

#include <memory>
#include <string>
#include <vector>

#include "config/ConfigManager.h"
#include "config/items/ItemTables.h"
#include "config/tables/passes/PassTables.h"
#include "config/tables/shop/ShopTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/core/ColorUtility.h"
#include "engine/core/ComponentFields.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/UIViewRegistry.h"
#include "framework/update/UpdateManager.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/competition/CompetitionEvents.h"
#include "game/features/competition/KungFuCompetitionModel.h"
#include "game/features/competition/KungFuCompetitionSystem.h"
#include "game/features/competition/KungFuZodEzuOrder.h"
#include "game/features/competition/OrderSystem.h"

namespace Game::Runtime {

using cfg::CodeI18NCfg;
using cfg::KungFuCompetition::ZodEzuOrderCfg;

namespace {

// Looked up anew on each call and null without an architecture, so callers test the result.
OrderSystem* Orders() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetSystem<OrderSystem>() : nullptr;
}
KungFuCompetitionModel* Competition() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetModel<KungFuCompetitionModel>() : nullptr;
}
// Null when either the order system or this order's data is missing.
IOrderData* ZodEzu() {
    OrderSystem* orders = Orders();
    return orders ? orders->GetIOrderDataValue(OrderType::KungFuZodEzuOrder) : nullptr;
}
// Finds a paid track by its place in the config table, not by its id. A place past the end gives
// null: with 2 rows, positions 0 and 1 are valid and 2 is not.
const cfg::KungFuCompetition::ZodEzuOrderBuyCfg* Track(size_t position) {
    const cfg::Tables* t = ConfigManager::Tables();
    if (!t || !t->ZodEzuOrderBuy) return nullptr;
    const auto& rows = t->ZodEzuOrderBuy->DataList();
    return position < rows.size() ? rows[position] : nullptr;
}

} // namespace

// ---- an order level ----------------------------------------------------------------------------

void ZodEzuOrderViewsHolder::CollectViews() {
    Engine::SceneObject* o = Object();
    ChapterNum = ViewKit::Child<Engine::Text>(o, "Views/ChapterIcon/TextNum");
    // Both names point to the same text component, so writing one changes the other.
    ChapterNumText = ChapterNum;
    ChapterIcon = ViewKit::Child<Engine::Image>(o, "Views/ChapterIcon/Icon");
    ProcessUp = ViewKit::Child<Engine::Image>(o, "Views/ChapterIcon/ProcessUpBg/ProcessUp");
    ProcessUpBg = ViewKit::Child(o, "Views/ChapterIcon/ProcessUpBg");
    ProcessDown = ViewKit::Child<Engine::Image>(o, "Views/ChapterIcon/ProcessDownBg/ProcessDown");
    ProcessDownBg = ViewKit::Child(o, "Views/ChapterIcon/ProcessDownBg");
    NoPayItem = ViewKit::Child<GrowthUpItemHelper>(o, "Views/Content/NoPayItemRoot/Item");
    PayItemOne = ViewKit::Child<GrowthUpItemHelper>(o, "Views/Content/PayItemRoot1/Item");
    PayItemTwo = ViewKit::Child<GrowthUpItemHelper>(o, "Views/Content/PayItemRoot2/Item");
    AddIconOne = ViewKit::Child(o, "Views/Content/PayItemRoot1/AddIcon");
    AddIconTwo = ViewKit::Child(o, "Views/Content/PayItemRoot2/AddIcon");
    SelectBg = ViewKit::Child(o, "Views/Content/PayItemRoot2/SelectBg");
}

void ZodEzuOrderViewsHolder::UpdateItemSlot(const ZodEzuOrderCfg& row) {
    KungFuCompetitionModel* model = Competition();
    _orderData = ZodEzu();
    // The same object in its concrete type, needed for the neighbouring levels. The cast gives
    // null for a null pointer and for an order of another kind, and both end the method on the
    // next check.
    _kungFuZodEzuOrder = dynamic_cast<KungFuZodEzuOrder*>(_orderData);
    if (!model || !_orderData || !_kungFuZodEzuOrder) return;
    // Read once, so that colour, items and both progress pieces of the row agree on the same
    // experience.
    const int32_t exp = model->ZodEzuOrderExpNum();
    // The bound is inclusive: at RequiredExp 300, 300 points reach the level and 299 do not.
    const bool reached = exp >= row.RequiredExp;
    ViewKit::SetText(ChapterNum, std::to_string(row.Level));
    SetProcessUp(row, exp);
    SetProcessDown(row, exp);
    if (ChapterIcon)
        ChapterIcon->SetColor(Engine::ColorUtility::TryParseHtmlString(reached ? "#D76045" : "#999997")
                                  .value_or(Engine::Color::White()));
    if (NoPayItem) NoPayItem->SetZodEzuNoPayItem(row, reached, *_orderData);
    // Track 1 goes with the Low artifact choice and track 2 with High; the number and the type
    // have to be changed together.
    if (PayItemOne) PayItemOne->SetZodEzuPayItem(row, reached, *_orderData, 1, ArtifactSelectType::Low);
    if (PayItemTwo) PayItemTwo->SetZodEzuPayItem(row, reached, *_orderData, 2, ArtifactSelectType::High);
    // Item id 0 in a paid cell means that there is no fixed item and the player picks one, so the
    // add icon is shown. The second track also gets a highlighted background.
    ViewKit::SetActive(AddIconOne, row.PayItemOne.Id == 0);
    ViewKit::SetActive(AddIconTwo, row.PayItemTwo.Id == 0);
    ViewKit::SetActive(SelectBg, row.PayItemTwo.Id == 0);
}

// Draws the stretch between the previous level and this one. Relies on the null check in
// UpdateItemSlot, as does SetProcessDown.
void ZodEzuOrderViewsHolder::SetProcessUp(const ZodEzuOrderCfg& row, int32_t exp) {
    const ZodEzuOrderCfg* prev = _kungFuZodEzuOrder->GetPreZodEzuOrderCfg(&row);
    // For a row at 200 between rows at 100 and 300, this piece gets 100 and 200, and the lower
    // piece gets 200 and 300. The next row's upper piece gets that same pair, so the two halves
    // between neighbours show the same progress. The first level has no lower bound.
    PassProgress::SetProcessUp(ProcessUp, ProcessUpBg,
                               prev ? std::optional<int32_t>(prev->RequiredExp) : std::nullopt,
                               row.RequiredExp, exp);
}

void ZodEzuOrderViewsHolder::SetProcessDown(const ZodEzuOrderCfg& row, int32_t exp) {
    const ZodEzuOrderCfg* next = _kungFuZodEzuOrder->GetNextZodEzuOrderCfg(&row);
    // The last level has no next one and passes an empty upper bound.
    PassProgress::SetProcessDown(ProcessDown, ProcessDownBg, row.RequiredExp,
                                 next ? std::optional<int32_t>(next->RequiredExp) : std::nullopt, exp);
}

// ---- the pass view -----------------------------------------------------------------------------

KungFuZodEzuOrderView::~KungFuZodEzuOrderView() {
    // Catches a view that ends without OnDestroy, so that no dead listener stays in the manager.
    StopTimeText();
}

void KungFuZodEzuOrderView::OnCreate() {
    UIViewOf::OnCreate();
    // Starts the 10 second beat at creation; the first text does not wait for it, as ShowOrder
    // writes it directly.
    _lastTime = Engine::Time::GameTime();
    _kungFuCompetitionModel = Competition();
    // Requires that a shared pointer already owns the view, which is why this happens here and not
    // in a constructor.
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<KungFuZodEzuOrderView>(weak.lock()); };
    ViewKit::BindMember(_controller->BackBtn.Get(), self, &KungFuZodEzuOrderView::OnClickBackBtn);
    ViewKit::BindMember(_controller->LowUnlockBtn.Get(), self, &KungFuZodEzuOrderView::OnClickLowActiveBtn);
    ViewKit::BindMember(_controller->HightUnLockBtn.Get(), self,
                        &KungFuZodEzuOrderView::OnClickHightActiveBtn);
    ViewKit::BindMember(_controller->GetRewardBtn.Get(), self, &KungFuZodEzuOrderView::OnClickGetRewardBtn);
    ViewKit::BindMember(_controller->BuyLevelBtn.Get(), self, &KungFuZodEzuOrderView::OnClickBuyLevelBtn);
    // Purchases and claims show up through this event, since the click handlers do not redraw.
    ViewKit::Listen<RefreshZodEzuoOrderViewEvent>(_controller->GetSceneObject(),
                                                  [self](const RefreshZodEzuoOrderViewEvent&) {
                                                      if (auto v = self()) v->ShowOrder();
                                                  });
    // The time text follows the frames only while this view lives.
    timeListener_ = Engine::Action<>([self] {
        if (auto v = self()) v->RefreshTime();
    });
    if (auto* update = Lumo::Manager::UpdateManager::Instance()) update->AddUpdateListener(timeListener_);

    PassProgress::SetPassTexts(Engine::Ref<const Engine::Component>(_controller));
}

void KungFuZodEzuOrderView::OnShow() {
    UIViewOf::OnShow();
    ShowOrder();
}

void KungFuZodEzuOrderView::ShowOrder() {
    // Fetched again on each redraw. If it is null the screen keeps its old content and the click
    // handlers do nothing.
    _iorderData = ZodEzu();
    if (!_iorderData || !_kungFuCompetitionModel) return;
    const cfg::Tables* t = ConfigManager::Tables();
    if (KungFuZodEzuOrderListAdapter* list = _controller->KungFuZodEzuOrderListAdapterRef.Get())
        list->SetItems(t && t->ZodEzuOrder ? t->ZodEzuOrder->DataList()
                                           : std::vector<const ZodEzuOrderCfg*>{});
    ViewKit::SetText(_controller->TimeText, _iorderData->RefreshShowTime());
    ViewKit::SetText(_controller->OrderLevel, std::to_string(_iorderData->GetCurLevel()));
    if (_controller->ProcessIcon) _controller->ProcessIcon->SetFillAmount(_iorderData->GetFillAmountValue());
    // Current experience against the next goal, for example "120/200".
    ViewKit::SetText(_controller->ProcessText, std::to_string(_kungFuCompetitionModel->ZodEzuOrderExpNum()) +
                                                   "/" + std::to_string(_iorderData->GetNextProcessNum()));
    ViewKit::SetActive(_controller->UnLockGo,
                       KungFuCompetitionSystem::IsActiveOrder(*_kungFuCompetitionModel));
    // Switches one track between its two states: not bought shows the button with its price,
    // bought shows the marker instead. A missing config row leaves both as they are.
    auto track = [this](size_t position, Engine::Button* button, const Engine::Ref<Engine::Text>& text,
                        const Engine::Ref<Engine::SceneObject>& marker) {
        const auto* row = Track(position);
        if (!row) return;
        const bool bought = _kungFuCompetitionModel->OrderContentData.GetUnLockDicValue(row->Id);
        if (button) ViewKit::SetActive(button->GetSceneObject(), !bought);
        ViewKit::SetActive(marker, bought);
        // The button is hidden by now, so its price text needs no update.
        if (bought) return;
        const std::string package = row->PackageId_Ref ? row->PackageId_Ref->PackageId : std::string();
        // The translated text holds "{}" where the price goes, so a value of 30 replaces it with
        // "30".
        ViewKit::SetText(text, ViewKit::ReplaceAll(ViewKit::Text(CodeI18NCfg::BuyBtnDes2_Index), "{}",
                                                   std::to_string(_iorderData->GetActivePayValue(package))));
    };
    // The low track has to be the first row of the table and the high track the second; the click
    // handlers use the same positions.
    track(0, _controller->LowUnlockBtn.Get(), _controller->LowUnlockBtnText, _controller->LowHaveBuyGo);
    track(1, _controller->HightUnLockBtn.Get(), _controller->HightUnlockBtnText, _controller->HightHaveBuyGo);
}

void KungFuZodEzuOrderView::RefreshTime() {
    const double now = Engine::Time::GameTime();
    // With the last draw at 100.0, an update at 109.9 returns and one at 110.0 draws. The time is
    // stored only after a draw, so updates skipped for lack of data do not postpone the next one.
    if (now - _lastTime < 10.0 || !_controller || !_iorderData) return;
    ViewKit::SetText(_controller->TimeText, _iorderData->RefreshShowTime());
    _lastTime = now;
}

void KungFuZodEzuOrderView::OnClickBackBtn() {
    Close();
}

void KungFuZodEzuOrderView::OnClickGetRewardBtn() {
    if (_iorderData) _iorderData->OnClickOneKeyGetRewardBtn();
}

void KungFuZodEzuOrderView::OnClickLowActiveBtn() {
    // Passes the row's id, the same key that ShowOrder uses to ask whether the track is bought.
    if (const auto* row = Track(0); row && _iorderData) _iorderData->OnClickActiveBtn(row->Id);
}

void KungFuZodEzuOrderView::OnClickHightActiveBtn() {
    if (const auto* row = Track(1); row && _iorderData) _iorderData->OnClickActiveBtn(row->Id);
}

void KungFuZodEzuOrderView::OnClickBuyLevelBtn() {
    if (_iorderData) _iorderData->OnClickBuyLevelBtn();
}

// Runs from OnDestroy and again from the destructor; the empty check turns the second run into a
// no-op.
void KungFuZodEzuOrderView::StopTimeText() {
    if (timeListener_.IsEmpty()) return;
    // The manager is left alone while the application quits; the action is emptied in either case.
    if (!Lumo::Manager::UpdateManager::IsApplicationQuit())
        if (auto* update = Lumo::Manager::UpdateManager::Instance())
            update->RemoveUpdateListener(timeListener_);
    timeListener_ = {};
}

void KungFuZodEzuOrderView::OnDestroy() {
    // The listener goes first, while the view is still complete.
    StopTimeText();
    UIViewOf::OnDestroy();
}

// ---- the artifact picker -----------------------------------------------------------------------

void ArtifactSelectiewsHolder::CollectViews() {
    Engine::SceneObject* o = Object();
    // Background image and button are two components of the same node.
    Bg = ViewKit::Child<Engine::Image>(o, "Views");
    SelectBtn = ViewKit::Child<Engine::Button>(o, "Views");
    Icon = ViewKit::Child<Engine::Image>(o, "Views/Icon");
    Num = ViewKit::Child<Engine::Text>(o, "Views/Num");
    Mask = ViewKit::Child(o, "Views/Mask");
    SelectIcon = ViewKit::Child(o, "Views/SelectIcon");
    StarNum = ViewKit::Child<Engine::Text>(o, "Views/Star/Num");
}

void ArtifactSelectiewsHolder::Draw(const cfg::item::Simple& simple) {
    _simpleId = simple.Id;
    OrderSystem* orders = Orders();
    // The selection lives in OrderSystem and not in the cell, so a cell reused for another item
    // shows that item's state.
    const bool selected = orders && orders->GetArtifactSelectDicValue(simple.Id);
    ViewKit::SetActive(Mask, selected);
    ViewKit::SetActive(SelectIcon, selected);
    if (const ItemCfg* item = ItemHelper::GetItemCfg(simple.Id)) {
        StaticHelper::SetQualityImage(Bg, item->Quality, "Icon");
        StaticHelper::SetImageSpriteByRes(Icon, item->AltasName, item->Icon);
    }
    if (Num) {
        Num->SetText(StaticHelper::LongFormat(simple.Num));
        // An amount of 1 is not shown; from 2 on the number appears.
        ViewKit::SetActive(Num->GetSceneObject(), simple.Num > 1);
    }
    // The click captures the id by value and not the holder, since the holder may be reused for
    // another item. OrderSystem is looked up at click time for the same reason of lifetime.
    const int32_t id = simple.Id;
    ViewKit::Bind(SelectBtn, [id] {
        if (OrderSystem* o = Orders()) o->SetArtifactSelectDicValue(id, true);
    });
}

void ArtifactSelectView::OnCreate() {
    UIViewOf::OnCreate();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<ArtifactSelectView>(weak.lock()); };
    ViewKit::Bind(_controller->CanCelBtn.Get(), [self] {
        if (auto v = self()) v->Close();
    });
    ViewKit::BindMember(_controller->ConFirmBtn.Get(), self, &ArtifactSelectView::OnClickConFirmBtn);
    // A click on a cell only changes the selection; this event brings the masks and ticks up to
    // date.
    ViewKit::Listen<RefreshArtifactSelectViewEvent>(_controller->GetSceneObject(),
                                                    [self](const RefreshArtifactSelectViewEvent&) {
                                                        if (auto v = self()) v->ShowGrid();
                                                    });
    const Engine::Ref<const Engine::Component> root(_controller);
    LanguageManager::SafeSetText(root, "Container/TitleGroup/Txt_Title",
                                 ViewKit::Text(CodeI18NCfg::ArtifactVDes16_Index));
    LanguageManager::SafeSetText(root, "Container/ButtonGroup/Btn_Cancel/Txt_Cancel",
                                 ViewKit::Text(CodeI18NCfg::CancelDesc_Index));
    LanguageManager::SafeSetText(root, "Container/ButtonGroup/Btn_Confirm/Txt_Confirm",
                                 ViewKit::Text(CodeI18NCfg::SureDesc_Index));
}

void ArtifactSelectView::OnShow() {
    UIViewOf::OnShow();
    ShowGrid();
}

void ArtifactSelectView::ShowGrid() {
    // Null if the view was opened without a parameter of this type. The grid is still filled then,
    // but confirming only closes.
    _param = std::dynamic_pointer_cast<ArtifactSelectViewParam>(Param);
    ArtifactSelectGridAdapter* grid = _controller->ArtifactSelectGridAdapterRef.Get();
    OrderSystem* orders = Orders();
    if (!grid || !orders) return;
    // The selection is not part of the items, so the list can be equal to the last one while the
    // marks differ. The visible cells are therefore cleared before the items are set.
    grid->ClearVisibleItems();
    grid->SetItems(orders->GetSimpleList());
}

// Closes also without a selection: the confirm then only toasts.
void ArtifactSelectView::OnClickConFirmBtn() {
    // The parameter says for which level and which kind of choice the selection counts; without it
    // there is nothing to confirm.
    if (OrderSystem* orders = Orders(); orders && _param && _param->ZodEzuOrderCfg)
        orders->ArtifactSelectConfirm(*_param->ZodEzuOrderCfg, _param->ArtifactSelectType);
    Close();
}

void RegisterCompetitionViews() {
    using Engine::ComponentRegistry;
    // Registers the component types that the screens refer to, then the views. The adapter names
    // given here equal the TypeName of their classes and have to stay in step with them.
    RegisterGrowthUpItemHelper();
    ComponentRegistry::Register<KungFuZodEzuOrderListAdapter>("KungFuZodEzuOrderListAdapter");
    ComponentRegistry::Register<ArtifactSelectGridAdapter>("ArtifactSelectGridAdapter");
    Lumo::UI::RegisterView<KungFuZodEzuOrderView, KungFuZodEzuOrderViewController>();
    Lumo::UI::RegisterView<ArtifactSelectView, ArtifactSelectViewController>();
}

} // namespace Game::Runtime
