/*
 * Draws the growth fund's screen from the fund's system and model. The track in CurGUOrderType is
 * the shared state: the tabs change it and send RefreshGrowthUpItemEvent, the view answers with
 * ShowUI, and ShowUI hands the list of levels to the adapter, whose row holders draw badge,
 * progress bar and reward cells. Cells read the same current track when they look up claimed and
 * bought. Row holders are recycled, so a row sets visibility, colours and fill again for its new
 * level instead of relying on what the last one left.
 */
#include "game/features/payment/views/GrowthUpView.h"

#include <memory>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/core/ColorUtility.h"
#include "engine/core/ComponentFields.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/payment/GrowthUpSystem.h"
#include "game/features/payment/views/GrowthUpItemHelper.h"
#include "game/features/prepare/PrepareServices.h"

namespace Game::Runtime {

using cfg::CodeI18NCfg;
using cfg::GUOrderType;

namespace {

// Looked up on each call, so click handlers need not hold a pointer to the system; null while
// there is no architecture.
GrowthUpSystem* Fund() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetSystem<GrowthUpSystem>() : nullptr;
}
GrowthUpModel* FundState() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetModel<GrowthUpModel>() : nullptr;
}
// Text that does not parse as a colour gives white.
Engine::Color Hex(const std::string& html) {
    return Engine::ColorUtility::TryParseHtmlString(html.c_str()).value_or(Engine::Color::White());
}
void Show(Engine::Component* c, bool shown) {
    if (c) ViewKit::SetActive(c->GetSceneObject(), shown);
}

// A fund cell: the level's state in the current track; a tap claims or shows tips through the fund.
void DrawFundCell(GrowthUpItemHelper* cell, const cfg::GrowthUpCfg& level, const cfg::item::Simple* entry,
                  bool reached, bool paid) {
    GrowthUpModel* model = FundState();
    if (!cell || !model || !entry) return;
    const auto& states = model->GetItemDic(model->CurGUOrderType);
    auto it = states.find(level.ID);
    // A level with no saved entry counts as unclaimed. There is one paid flag per level, not one
    // per cell, so both paid cells turn to claimed together.
    const bool claimed = it != states.end() && (paid ? it->second.PayItemIsGet : it->second.NoPayItemIsGet);
    const bool bought = !paid || model->IsCanPayItemUnLock(model->CurGUOrderType, level);
    // The level is kept by address and must outlive the binding, while the reward entry is copied
    // into the handler.
    const cfg::GrowthUpCfg* shown = &level;
    const cfg::item::Simple clicked = *entry;
    cell->Draw(entry, PassCellLook::Of(paid, reached, bought, claimed), [shown, clicked, paid] {
        GrowthUpSystem* fund = Fund();
        if (!fund) return;
        if (paid)
            fund->OnClickPayItem(*shown, clicked);
        else
            fund->OnClickNoPayItem(*shown, clicked);
    });
}

} // namespace

// ---- a level -----------------------------------------------------------------------------------

void GrowthUpItemViewsHolder::CollectViews() {
    // The paths must match the child names in the row template. The drawing code tests these
    // pointers or passes them to helpers that accept null, so a template without one of the images
    // or cells still draws the rest.
    Engine::SceneObject* o = Object();
    Des = ViewKit::Child<Engine::Text>(o, "Views/Des");
    ChapterNum = ViewKit::Child<Engine::Text>(o, "Views/ChapterIcon/TextNum");
    ChapterNumText = ViewKit::Child<Engine::Text>(o, "Views/ChapterIcon/TextNum");
    ChapterIcon = ViewKit::Child<Engine::Image>(o, "Views/ChapterIcon");
    NoPayItem = ViewKit::Child<GrowthUpItemHelper>(o, "Views/NoPayItemRoot/Item");
    PayItemOne = ViewKit::Child<GrowthUpItemHelper>(o, "Views/PayRewardItemRoot/Item1");
    PayItemTwo = ViewKit::Child<GrowthUpItemHelper>(o, "Views/PayRewardItemRoot/Item2");
    Process = ViewKit::Child<Engine::Image>(o, "Views/Process");
    ProcessBg = ViewKit::Child<Engine::Image>(o, "Views/ProcessBg");
}

void GrowthUpItemViewsHolder::UpdateItemSlot(const cfg::GrowthUpCfg& level) {
    GrowthUpSystem* fund = Fund();
    if (!fund) return;
    // The highest chapter passed in the level's own track; badge colour, progress bar and reached
    // state all follow from it.
    const int32_t p = fund->GetMaxPassChapter(level.OrderType);
    const auto colours = fund->GetGUItemColor();
    const auto& list = fund->GetShowList();
    // The description belongs to the first level of the shown list. The other rows must hide it
    // explicitly, because a recycled holder may have served the first level before.
    const bool first = !list.empty() && list.front()->ID == level.ID;
    Show(Des, first);
    if (first && Des) {
        ViewKit::SetText(Des, fund->GetGUItemDes());
        Des->SetColor(Hex(colours[0]));
    }
    if (Process) Process->SetColor(Hex(colours[3]));
    if (ProcessBg) ProcessBg->SetColor(Hex(colours[2]));
    // A chapter equal to the highest passed one counts as reached, as it does for the reward
    // cells: with p = 12, level 12 takes colour 0 and level 13 takes colour 1.
    if (ChapterIcon) ChapterIcon->SetColor(Hex(p < level.ChapterLevel ? colours[1] : colours[0]));
    ViewKit::SetText(ChapterNum, std::to_string(level.ChapterLevel));
    SetProcess(level, p);
    const bool reached = p >= level.ChapterLevel;
    // A level with fewer entries hides the cells it has no entry for.
    Show(NoPayItem, !level.FreeItem.empty());
    if (!level.FreeItem.empty()) DrawFundCell(NoPayItem, level, &level.FreeItem[0], reached, false);
    // A level with one paid entry draws Item1 and hides Item2. Entries after the second have no
    // cell and are not shown.
    GrowthUpItemHelper* paid[] = {PayItemOne, PayItemTwo};
    for (size_t i = 0; i < 2; ++i) {
        Show(paid[i], i < level.PayItems.size());
        if (i < level.PayItems.size()) DrawFundCell(paid[i], level, &level.PayItems[i], reached, true);
    }
}

// Draws the line from this level to the next. With this level at chapter 10 and the next at 20, p
// = 10 hides the fill and shows the background, p = 15 sets the fill from CalProcess(15, 10, 20),
// and p = 20 leaves it full.
void GrowthUpItemViewsHolder::SetProcess(const cfg::GrowthUpCfg& level, int32_t p) {
    GrowthUpSystem* fund = Fund();
    // Full is the starting value, so a recycled bar does not keep the fraction of its former level
    // and a passed next level needs no further step.
    if (Process) Process->SetFillAmount(1);
    const cfg::GrowthUpCfg* next = fund ? fund->GetNewGrowthUpCfg(level) : nullptr;
    // The last level has nothing to lead to, so both parts of the bar are hidden.
    if (!next) {
        Show(Process, false);
        Show(ProcessBg, false);
        return;
    }
    if (level.ChapterLevel >= p) {
        Show(Process, false);
        Show(ProcessBg, true);
        return;
    }
    Show(Process, true);
    if (p < next->ChapterLevel && Process)
        Process->SetFillAmount(GrowthUpSystem::CalProcess(p, level.ChapterLevel, next->ChapterLevel));
}

// ---- the tabs ----------------------------------------------------------------------------------

BottomItem GrowthUpBottomController::Item(GUOrderType type) const {
    // A type other than HolyFireToken selects the elite tab. Without a tab object the result holds
    // only null pointers, which the drawing code tests or hands on. The children are searched for
    // anew on each call.
    Engine::SceneObject* o =
        type == GUOrderType::HolyFireToken ? HolyFireTokenBottomItem.Get() : EliteTokenBottomItem.Get();
    BottomItem item;
    if (!o) return item;
    item.Btn = o->GetComponent<Engine::Button>();
    item.Trans = dynamic_cast<Engine::RectTransform*>(o->GetTransform());
    item.UpIcon = ViewKit::Child(o, "UpIcon");
    item.DownIcon = ViewKit::Child(o, "DownIcon");
    item.NameDes = ViewKit::Child<Engine::Text>(o, "NameDes");
    return item;
}

void GrowthUpBottomController::Setup() {
    // Must be set before the tabs are drawn or tapped, since ChangeGUOrderType does nothing
    // without a model.
    _model = FundState();
    ViewKit::Bind(Item(GUOrderType::HolyFireToken).Btn,
                  [this] { ChangeGUOrderType(GUOrderType::HolyFireToken); });
    ViewKit::Bind(Item(GUOrderType::EliteToken).Btn, [this] { ChangeGUOrderType(GUOrderType::EliteToken); });
    // The elite chapters' own answer (EliteChapterSystem.IsUnlock).
    const bool shown = PrepareServices::IsEliteUnlocked();
    ViewKit::SetActive(HolyFireTokenBottomItem, shown);
    ViewKit::SetActive(EliteTokenBottomItem, shown);
    if (_model) {
        // ChangeGUOrderType ignores the track that is already current, so with the elite track
        // current it switches to HolyFireToken and back. Both tabs are thus drawn, the elite one
        // ends up selected, and the refresh event goes out twice. The other branch draws both tabs
        // directly and sends nothing.
        if (shown && _model->CurGUOrderType != GUOrderType::HolyFireToken) {
            const GUOrderType current = _model->CurGUOrderType;
            ChangeGUOrderType(GUOrderType::HolyFireToken);
            ChangeGUOrderType(current);
        } else {
            Draw(GUOrderType::HolyFireToken, _model->CurGUOrderType == GUOrderType::HolyFireToken);
            Draw(GUOrderType::EliteToken, _model->CurGUOrderType == GUOrderType::EliteToken);
        }
    }
    ViewKit::SetText(Item(GUOrderType::HolyFireToken).NameDes,
                     ViewKit::Text(CodeI18NCfg::HolyFireTokenBtn_Index));
    ViewKit::SetText(Item(GUOrderType::EliteToken).NameDes, ViewKit::Text(CodeI18NCfg::EliteTokenBtn_Index));
}

void GrowthUpBottomController::ChangeGUOrderType(GUOrderType type) {
    if (!_model || _model->CurGUOrderType == type) return;
    // The old tab is drawn unselected while the model still names it. The new track must be stored
    // before the event is sent, because ShowUI and the cells read it from the model.
    Draw(_model->CurGUOrderType, false);
    _model->CurGUOrderType = type;
    Draw(type, true);
    ViewKit::Send(RefreshGrowthUpItemEvent{});
}

void GrowthUpBottomController::Draw(GUOrderType type, bool selected) const {
    const BottomItem item = Item(type);
    if (item.Trans) {
        // Moves the tab vertically only, at y 109.5 when selected and 96 otherwise; x stays as the
        // layout has it.
        Engine::Vector2 at = item.Trans->AnchoredPosition();
        at.y = selected ? _posSelected : _pos;
        item.Trans->SetAnchoredPosition(at);
    }
    ViewKit::SetActive(item.UpIcon, selected);
    ViewKit::SetActive(item.DownIcon, !selected);
    if (item.NameDes) item.NameDes->SetColor(Hex(selected ? _selectColor : _notSelectColor));
}

// ---- the view ----------------------------------------------------------------------------------

void GrowthUpView::OnCreate() {
    UIViewOf::OnCreate();
    _system = Fund();
    _model = FundState();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    // Callbacks go through a weak pointer, so they do not keep the view alive, and an event that
    // arrives after it is gone finds null and does nothing.
    auto self = [weak] { return std::dynamic_pointer_cast<GrowthUpView>(weak.lock()); };
    ViewKit::BindClose(_controller->ButtonClose.Get(), std::weak_ptr<GrowthUpView>(self()));
    ViewKit::Bind(_controller->ActiveBtn.Get(), [] {
        if (GrowthUpSystem* fund = Fund()) fund->OnClickActiveBtn();
    });
    ViewKit::Listen<RefreshGrowthUpItemEvent>(_controller->GetSceneObject(),
                                              [self](const RefreshGrowthUpItemEvent&) {
                                                  if (auto v = self()) v->ShowUI();
                                              });
}

void GrowthUpView::OnShow() {
    UIViewOf::OnShow();
    // A kept screen shown again asks the elite chapters anew.
    if (GrowthUpBottomController* tabs = _controller->GrowthUpBottomControllerRef.Get()) tabs->Setup();
    ShowUI();
}

// Redraws the whole screen for the current track, both on showing and on each refresh event, so it
// must stand being called repeatedly.
void GrowthUpView::ShowUI() {
    if (!_system || !_model) return;
    // Null when there is no package to offer; the buy button is then hidden and its price text
    // left alone.
    _growthUpBuyCfg = _system->GetCurShowGrowthUpBuyCfg();
    ViewKit::SetActive(_controller->ActiveBtn, _growthUpBuyCfg != nullptr);
    if (_growthUpBuyCfg)
        ViewKit::SetText(
            _controller->ActiveBtnText,
            ViewKit::ReplaceAll(ViewKit::Text(CodeI18NCfg::BuyBtnDes1_Index), "{}",
                                std::to_string(_system->GetActivePayValue(_growthUpBuyCfg->PackageId))));
    if (GrowthListAdapter* list = _controller->growthListAdapter.Get())
        list->SetItems(_system->GetShowList());
    // A track other than HolyFireToken gets the elite title and background.
    const bool main = _model->CurGUOrderType == GUOrderType::HolyFireToken;
    ViewKit::SetText(_controller->TitleDes, ViewKit::Text(main ? CodeI18NCfg::GrowthHolyFireTokenDes_Index
                                                               : CodeI18NCfg::EliteTokenBtn_Index));
    const cfg::Tables* t = ConfigManager::Tables();
    if (t && t->Vertical && _controller->BtpBgIcon) {
        const cfg::VerticalDefine& v = t->Vertical->Data();
        StaticHelper::SetImageSpriteByRes(_controller->BtpBgIcon.Get(),
                                          main ? v.HolyFireTokenBgIconName : v.EliteTokenBgIconName,
                                          std::function<void(Engine::Image*)>{});
    }
    const Engine::Ref<const Engine::Component> root(_controller);
    // This label has no field in the controller and is found by its path, which must match the
    // template. The figure and its colour and size tags are fixed here and put in place of "{}" in
    // the localized sentence.
    LanguageManager::SafeSetText(root, "Root/Bg/Top/DesIcon/Text (Legacy)",
                                 ViewKit::ReplaceAll(ViewKit::Text(CodeI18NCfg::GrowthCommonDes_Index), "{}",
                                                     "<color=#FEDC53><size=60>5000%</size></color>"));
}

void RegisterGrowthUpView() {
    Engine::ComponentRegistry::Register<GrowthListAdapter>("GrowthListAdapter");
    Engine::ComponentRegistry::Register<GrowthUpBottomController>("GrowthUpBottomController");
    // The rows look up their cells as GrowthUpItemHelper components, so that type is registered
    // along with the view.
    RegisterGrowthUpItemHelper();
    Lumo::UI::RegisterView<GrowthUpView, GrowthUpViewController>();
}

} // namespace Game::Runtime
