/*
 * Shows the challenge order pass: a list of levels with free and paid rewards, the current
 * progress, two purchasable tracks and a time text. Every redraw goes through ShowOrder, on show
 * and on each RefreshChallengeOrderEvent; button clicks only call DungeonSystem. List rows do not
 * go through the view but fetch the model and system themselves, and draw a progress line whose
 * halves meet between neighbouring levels. The time text hangs on a per-frame listener that must
 * be removed before the view dies.
 */
#include "game/features/stages/views/dungeons/DungeonChallengeOrderView.h"

#include <memory>
#include <string>

#include "config/ConfigManager.h"
#include "config/tables/passes/PassTables.h"
#include "config/tables/shop/ShopTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/core/ColorUtility.h"
#include "engine/core/Time.h"
#include "framework/update/UpdateManager.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/stages/dungeons/DungeonModel.h"
#include "game/features/stages/dungeons/DungeonSystem.h"

namespace Game::Runtime {

using cfg::CodeI18NCfg;

namespace {

// Looked up on each call and null when there is no architecture, so callers test the result.
DungeonSystem* Dungeons() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetSystem<DungeonSystem>() : nullptr;
}
DungeonModel* DungeonState() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetModel<DungeonModel>() : nullptr;
}
// Picks a track by its position in the table, not by id: the view uses 0 for the low track and 1
// for the high one. A missing table or a position past the end gives null, so a table with one row
// has no high track.
const cfg::ChallengeOrderLevelCfg* Track(size_t position) {
    const cfg::Tables* t = ConfigManager::Tables();
    if (!t || !t->ChallengeOrderLevel) return nullptr;
    const auto& rows = t->ChallengeOrderLevel->DataList();
    return position < rows.size() ? rows[position] : nullptr;
}
// Gives an empty string when the track is null or its package reference is unresolved, so callers
// can pass a missing track straight in.
std::string PackageOf(const cfg::ChallengeOrderLevelCfg* track) {
    return track && track->PackageId_Ref ? track->PackageId_Ref->PackageId : std::string();
}
// Text that does not parse gives white.
Engine::Color Hex(const char* html) {
    return Engine::ColorUtility::TryParseHtmlString(html).value_or(Engine::Color::White());
}
// Switches the image's whole scene object, not just the image; null is ignored.
void Show(Engine::Image* image, bool shown) {
    if (image) ViewKit::SetActive(image->GetSceneObject(), shown);
}

} // namespace

// ---- a pass level ------------------------------------------------------------------------------

void ChallengeOrderViewsHolder::CollectViews() {
    // The paths start at the row's own object and must match the prefab, so renaming a node there
    // means changing it here. The users below test most of these pointers before using them.
    Engine::SceneObject* o = Object();
    ChapterNum = ViewKit::Child<Engine::Text>(o, "Views/ChapterIcon/TextNum");
    ChapterIcon = ViewKit::Child<Engine::Image>(o, "Views/ChapterIcon/Icon");
    ChapterNumText = ViewKit::Child<Engine::Text>(o, "Views/ChapterIcon/TextNum");
    ProcessUp = ViewKit::Child<Engine::Image>(o, "Views/ChapterIcon/ProcessUpBg/ProcessUp");
    ProcessUpBg = ViewKit::Child(o, "Views/ChapterIcon/ProcessUpBg");
    ProcessDown = ViewKit::Child<Engine::Image>(o, "Views/ChapterIcon/ProcessDownBg/ProcessDown");
    ProcessDownBg = ViewKit::Child(o, "Views/ChapterIcon/ProcessDownBg");
    NoPayItem = ViewKit::Child<GrowthUpItemHelper>(o, "Views/Content/NoPayItemRoot/Item");
    PayItemOne = ViewKit::Child<GrowthUpItemHelper>(o, "Views/Content/PayItemRoot1/Item");
    PayItemTwo = ViewKit::Child<GrowthUpItemHelper>(o, "Views/Content/PayItemRoot2/Item");
}

// Fills a row from its config and the current progress, which is read once so that line, icon and
// rewards agree. Without a model the row is left as it was.
void ChallengeOrderViewsHolder::UpdateItemSlot(const cfg::ChallengeOrderCfg& row) {
    DungeonModel* model = DungeonState();
    if (!model) return;
    const int32_t p = model->ChallengeOrder();
    ViewKit::SetText(ChapterNum, std::to_string(row.Level));
    SetProcessUp(row, p);
    SetProcessDown(row, p);
    SetProcessIcon(row, p);
    // The requirement itself counts: with 100 required, progress 100 is reached and 99 is not.
    const bool reached = p >= row.RequiredExp;
    if (NoPayItem) NoPayItem->SetChOrderNoPayItem(row, reached);
    // The last argument tells the two paid slots apart; both share the row and the reached flag.
    if (PayItemOne) PayItemOne->SetChOrderPayItem(row, reached, 1);
    if (PayItemTwo) PayItemTwo->SetChOrderPayItem(row, reached, 2);
}

// Each half of the line fills from the midpoint between two levels' requirements to this one's.
void ChallengeOrderViewsHolder::SetProcessUp(const cfg::ChallengeOrderCfg& row, int32_t p) {
    DungeonSystem* flow = Dungeons();
    // Rows are reused, so a partial fill left by another level is reset first; the full case below
    // relies on this 1.
    if (ProcessUp) ProcessUp->SetFillAmount(1);
    const cfg::ChallengeOrderCfg* prev = flow ? flow->GetPreChallengeOrderCfg(&row) : nullptr;
    // The first level has nothing above it, so its upper half is hidden.
    if (!prev) {
        ViewKit::SetActive(ProcessUpBg, false);
        return;
    }
    // With 100 required before, 200 here and a midpoint of 150: progress 150 hides the fill, 175
    // fills it by CalProcess(175, 150, 200), and 200 shows it full.
    const int32_t m = PassProgress::GetMiddleValue(prev->RequiredExp, row.RequiredExp);
    if (p >= row.RequiredExp) {
        Show(ProcessUp, true);
    } else if (p > m) {
        Show(ProcessUp, true);
        if (ProcessUp) ProcessUp->SetFillAmount(PassProgress::CalProcess(p, m, row.RequiredExp));
    } else {
        Show(ProcessUp, false);
    }
    // Shown even when the fill is hidden, and switched on again because a reused row may have had
    // it off.
    ViewKit::SetActive(ProcessUpBg, true);
}

// Counterpart of SetProcessUp for the stretch from this level's requirement to the midpoint before
// the next one. The last level has no next row, so its lower half is hidden.
void ChallengeOrderViewsHolder::SetProcessDown(const cfg::ChallengeOrderCfg& row, int32_t p) {
    DungeonSystem* flow = Dungeons();
    if (ProcessDown) ProcessDown->SetFillAmount(1);
    const cfg::ChallengeOrderCfg* next = flow ? flow->GetNextChallengeOrderCfg(&row) : nullptr;
    if (!next) {
        ViewKit::SetActive(ProcessDownBg, false);
        return;
    }
    const int32_t m = PassProgress::GetMiddleValue(row.RequiredExp, next->RequiredExp);
    // Strictly above: at exactly the requirement the upper half is full and the lower one still
    // hidden. With 200 here, 300 next and a midpoint of 250, progress 225 fills it partly.
    if (p > row.RequiredExp) {
        Show(ProcessDown, true);
        // From the midpoint on no call is needed, because the fill was already set to 1 above.
        if (p < m && ProcessDown) ProcessDown->SetFillAmount(PassProgress::CalProcess(p, row.RequiredExp, m));
    } else {
        Show(ProcessDown, false);
    }
    ViewKit::SetActive(ProcessDownBg, true);
}

void ChallengeOrderViewsHolder::SetProcessIcon(const cfg::ChallengeOrderCfg& row, int32_t p) {
    // Changes colour at the same bound as the reached flag in UpdateItemSlot, so icon and rewards
    // switch together.
    if (ChapterIcon) ChapterIcon->SetColor(Hex(p < row.RequiredExp ? "#999997" : "#D76045"));
}

// ---- the view ----------------------------------------------------------------------------------

DungeonChallengeOrderView::~DungeonChallengeOrderView() {
    // Covers a view that is freed without OnDestroy. After OnDestroy the listener is already empty
    // and this call returns at once.
    StopTimeText();
}

void DungeonChallengeOrderView::OnCreate() {
    UIViewOf::OnCreate();
    // Starts the interval at creation, so RefreshTime first writes after 10 units of game time;
    // until then the text comes from ShowOrder.
    _lastTime = Engine::Time::GameTime();
    // Resolved once here; ShowOrder and the click handlers do nothing while the system is null.
    _dungeonSystem = Dungeons();
    _dungeonModel = DungeonState();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    // Handlers keep only a weak reference and look the view up when they run, so neither the
    // buttons nor the frame listener keep it alive.
    auto self = [weak] { return std::dynamic_pointer_cast<DungeonChallengeOrderView>(weak.lock()); };
    ViewKit::BindMember(_controller->BackBtn.Get(), self, &DungeonChallengeOrderView::OnClickBackBtn);
    ViewKit::BindMember(_controller->LowUnlockBtn.Get(), self,
                        &DungeonChallengeOrderView::OnClickLowActiveBtn);
    ViewKit::BindMember(_controller->HightUnLockBtn.Get(), self,
                        &DungeonChallengeOrderView::OnClickHightActiveBtn);
    ViewKit::BindMember(_controller->GetRewardBtn.Get(), self,
                        &DungeonChallengeOrderView::OnClickGetRewardBtn);
    ViewKit::BindMember(_controller->BuyLevelBtn.Get(), self, &DungeonChallengeOrderView::OnClickBuyLevelBtn);
    ViewKit::Listen<RefreshChallengeOrderEvent>(_controller->GetSceneObject(),
                                                [self](const RefreshChallengeOrderEvent&) {
                                                    if (auto v = self()) v->ShowOrder();
                                                });
    // The time text follows the frames only while this view lives.
    timeListener_ = Engine::Action<>([self] {
        if (auto v = self()) v->RefreshTime();
    });
    // The same action is kept in the member because StopTimeText needs it to unregister.
    if (auto* update = Lumo::Manager::UpdateManager::Instance()) update->AddUpdateListener(timeListener_);

    const Engine::Ref<const Engine::Component> root(_controller);
    // Wraps a localized text in 【】 for the column headings.
    auto bracket = [](size_t index) { return "【" + ViewKit::Text(index) + "】"; };
    // The localized text carries a "{}" placeholder, which is replaced by "1000%".
    LanguageManager::SafeSetText(
        root, "Root/Bg/Top/DesIcon/Text (Legacy)",
        ViewKit::ReplaceAll(ViewKit::Text(CodeI18NCfg::DunOrderCommonDes_Index), "{}", "1000%"));
    LanguageManager::SafeSetText(root, "Root/Bg/Content/OrderCommonTop/TopItem/Text (Legacy)",
                                 bracket(CodeI18NCfg::FreeGet_Index));
    LanguageManager::SafeSetText(root, "Root/Bg/Content/OrderCommonTop/TopItem (1)/HaveBuyText",
                                 bracket(CodeI18NCfg::HasBuyDesc_Index));
    LanguageManager::SafeSetText(root, "Root/Bg/Content/OrderCommonTop/TopItem (2)/HaveBuyText",
                                 bracket(CodeI18NCfg::HasBuyDesc_Index));
    LanguageManager::SafeSetText(root, "Root/Bg/Content/OrderCommonTop/TopItem (1)/BtnPrimary/PayText/Text",
                                 ViewKit::Text(CodeI18NCfg::PrimaryOrderDes_Index));
    LanguageManager::SafeSetText(root, "Root/Bg/Content/OrderCommonTop/TopItem (2)/BtnPrimary/PayText/Text",
                                 ViewKit::Text(CodeI18NCfg::HighOrderDes_Index));
    LanguageManager::SafeSetText(root, "CommenButtom/UnLocktw/GetRewardBtn/Text",
                                 ViewKit::Text(CodeI18NCfg::OneKeyGetAll_Index));
    LanguageManager::SafeSetText(root, "CommenButtom/UnLocktw/BuyLevelBtn/Text",
                                 ViewKit::Text(CodeI18NCfg::BuyOrderLevel_Index));
    LanguageManager::SafeSetText(root, "Root/Bg/Top/Text (Legacy)",
                                 ViewKit::Text(CodeI18NCfg::HuaShanOrderDes_Index));
}

void DungeonChallengeOrderView::OnShow() {
    UIViewOf::OnShow();
    ShowOrder();
}

// Redraws the whole screen from the current model and system values, so it can be repeated after
// any change. Without either of them nothing is touched.
void DungeonChallengeOrderView::ShowOrder() {
    if (!_dungeonSystem || !_dungeonModel) return;
    const cfg::Tables* t = ConfigManager::Tables();
    // A missing table sets an empty list, so no earlier rows remain.
    if (ChallengeOrderListAdapter* list = _controller->ChallengeOrderListAdapterRef.Get())
        list->SetItems(t && t->ChallengeOrder ? t->ChallengeOrder->DataList()
                                              : std::vector<const cfg::ChallengeOrderCfg*>{});
    ViewKit::SetText(_controller->TimeText, _dungeonSystem->RefreshShowTime());
    ViewKit::SetText(_controller->OrderLevel, std::to_string(_dungeonSystem->GetCurLevel()));
    if (_controller->ProcessIcon)
        _controller->ProcessIcon->SetFillAmount(_dungeonSystem->GetFillAmountValue());
    // Reads as current over next, for example "120/200".
    ViewKit::SetText(_controller->ProcessText, std::to_string(_dungeonModel->ChallengeOrder()) + "/" +
                                                   std::to_string(_dungeonSystem->GetNextProcessNum()));
    ViewKit::SetActive(_controller->UnLockGo, _dungeonSystem->IsActiveOrder());
    const cfg::ChallengeOrderLevelCfg* lowTrack = Track(0);
    const cfg::ChallengeOrderLevelCfg* highTrack = Track(1);
    // A missing track counts as not bought, so its buy button stays visible.
    const bool low = lowTrack && _dungeonModel->GetUnLockDicValue(lowTrack->Id);
    const bool high = highTrack && _dungeonModel->GetUnLockDicValue(highTrack->Id);
    // Button and bought marker get opposite states, so just one of the two is switched on per
    // track.
    ViewKit::SetActive(_controller->LowUnlockBtn, !low);
    ViewKit::SetActive(_controller->LowHaveBuyGo, low);
    ViewKit::SetActive(_controller->HightUnLockBtn, !high);
    ViewKit::SetActive(_controller->HightHaveBuyGo, high);
    // Puts the track's pay value into the "{}" of the button text. It captures this, which is fine
    // only because it is called within this method and not stored.
    auto price = [this](const cfg::ChallengeOrderLevelCfg* track) {
        return ViewKit::ReplaceAll(ViewKit::Text(CodeI18NCfg::BuyBtnDes2_Index), "{}",
                                   std::to_string(_dungeonSystem->GetActivePayValue(PackageOf(track))));
    };
    // The price is written only while the buy button is visible.
    if (!low) ViewKit::SetText(_controller->LowUnlockBtnText, price(lowTrack));
    if (!high) ViewKit::SetText(_controller->HightUnlockBtnText, price(highTrack));
}

// Called for each frame but writes only once 10 units have passed. With _lastTime at 100, a call
// at 109.9 returns, while one at 110 updates the text and moves the mark to 110.
void DungeonChallengeOrderView::RefreshTime() {
    const double now = Engine::Time::GameTime();
    if (now - _lastTime < 10.0 || !_controller || !_dungeonSystem) return;
    ViewKit::SetText(_controller->TimeText, _dungeonSystem->RefreshShowTime());
    _lastTime = now;
}

void DungeonChallengeOrderView::OnClickBackBtn() {
    Close();
}

void DungeonChallengeOrderView::OnClickLowActiveBtn() {
    // The track is looked up again at the click, and its table id, not its position, goes to the
    // system.
    if (const cfg::ChallengeOrderLevelCfg* track = Track(0); track && _dungeonSystem)
        _dungeonSystem->OnClickActiveBtn(track->Id);
}

void DungeonChallengeOrderView::OnClickHightActiveBtn() {
    // Position 1 is the high track; if the table has no such row the click is ignored.
    if (const cfg::ChallengeOrderLevelCfg* track = Track(1); track && _dungeonSystem)
        _dungeonSystem->OnClickActiveBtn(track->Id);
}

void DungeonChallengeOrderView::OnClickGetRewardBtn() {
    // Nothing is redrawn here; the screen changes when a RefreshChallengeOrderEvent arrives. The
    // same holds for buying a level.
    if (_dungeonSystem) _dungeonSystem->OnClickGetRewardBtn();
}

void DungeonChallengeOrderView::OnClickBuyLevelBtn() {
    if (_dungeonSystem) _dungeonSystem->OnClickBuyLevelBtn();
}

// Removes the frame listener and can be called repeatedly, since an empty listener returns at
// once. Both OnDestroy and the destructor rely on that.
void DungeonChallengeOrderView::StopTimeText() {
    if (timeListener_.IsEmpty()) return;
    // Asked before Instance, so the update manager is left alone while the application is
    // quitting.
    if (!Lumo::Manager::UpdateManager::IsApplicationQuit())
        if (auto* update = Lumo::Manager::UpdateManager::Instance())
            update->RemoveUpdateListener(timeListener_);
    // Emptied even when nothing was unregistered, which marks the work as done for the next call.
    timeListener_ = {};
}

void DungeonChallengeOrderView::OnDestroy() {
    // The frame callback is stopped before the base class tears the view down, so no time update
    // runs on a half-destroyed view.
    StopTimeText();
    UIViewOf::OnDestroy();
}

} // namespace Game::Runtime
