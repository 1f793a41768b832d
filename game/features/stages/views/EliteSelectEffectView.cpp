/*
 * Shows the effects the elite chapter system offers as check lines and redraws the progress bar
 * and rewards from the system's selection count. A tick travels from the line to its effect
 * object, not to the view; the view redraws when a SelectCountChange event arrives. The view keeps
 * no count of its own, so each redraw asks the system again. Handlers are wired once in OnCreate,
 * while texts, lines and rewards are filled on each OnShow.
 */
#include "game/features/stages/views/EliteSelectEffectView.h"

#include <memory>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/chapters/ChapterTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/views/UIManagerExtension.h"
#include "game/common/SmallItemWidgets.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/stages/chapters/EliteChapterModel.h"
#include "game/features/stages/chapters/EliteChapterSystem.h"

namespace Game::Runtime {
namespace {

using cfg::CodeI18NCfg;

// Looks at direct children only and skips those without the component, so an index in the result
// counts matching children, not all children. With three children of which the middle one lacks C,
// the third is at index 1. A null parent gives an empty list.
template <class C> std::vector<C*> ChildrenWith(Engine::Transform* parent) {
    std::vector<C*> out;
    if (!parent) return out;
    for (int i = 0; i < parent->ChildCount(); ++i)
        if (C* c = parent->GetChild(i)->GetSceneObject()->GetComponent<C>()) out.push_back(c);
    return out;
}

} // namespace

void EliteSelectItem::Awake() {
    ViewKit::Bind(BtnCheck.Get(), [this] { OnBtnClick(); });
}

// The click handler captures a raw this, so it has to be taken off the button before the line is
// gone.
void EliteSelectItem::OnDestroy() {
    if (BtnCheck) BtnCheck->onClick.RemoveAllListeners();
}

void EliteSelectItem::SetIsSelect(bool value) {
    _isSelect = value;
    ViewKit::SetActive(ObjCheck, value);
}

// The effect is kept as a raw pointer that the line does not own, so it must stay alive for as
// long as the line can be clicked. The pointer is stored before the null check, so a null effect
// detaches the previous one while the old texts and tick stay on screen.
void EliteSelectItem::Show(AbstractChatperEffectBase* effect) {
    _bindChatperEffectBase = effect;
    if (!effect) return;
    ViewKit::SetText(TxtTitle, effect->Title);
    ViewKit::SetText(TxtDesc, effect->GetDesc());
    SetIsSelect(effect->IsSelect());
}

// Flips the line's own state first, then hands the new value to the effect. For a line shown as
// selected, one click turns _isSelect to false, hides the check mark and passes false on. Without
// an effect only the mark changes.
void EliteSelectItem::OnBtnClick() {
    SetIsSelect(!_isSelect);
    if (_bindChatperEffectBase) _bindChatperEffectBase->SetIsSelect(_isSelect);
}

// Null when there is no architecture, so callers test the result before using it.
EliteChapterSystem* EliteSelectEffectView::GetBindSystem() const {
    auto* a = ViewKit::Architecture();
    return a ? a->GetSystem<EliteChapterSystem>() : nullptr;
}

EliteChapterModel* EliteSelectEffectView::GetBindModel() const {
    auto* a = ViewKit::Architecture();
    return a ? a->GetModel<EliteChapterModel>() : nullptr;
}

void EliteSelectEffectView::OnCreate() {
    UIViewOf::OnCreate();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    // The handlers hold the view weakly: they do not keep it alive, and once it is gone self()
    // gives null, which the listener below tests before drawing.
    auto self = [weak] { return std::dynamic_pointer_cast<EliteSelectEffectView>(weak.lock()); };
    ViewKit::BindClose(_controller->BackBtn.Get(), weak);
    ViewKit::BindMember(_controller->HelpBtn.Get(), self, &EliteSelectEffectView::OnClickHelpBtn);
    ViewKit::BindMember(_controller->ChallengeBtn.Get(), self, &EliteSelectEffectView::OnClickChallengeBtn);
    ViewKit::Listen<SelectCountChange>(_controller->GetSceneObject(), [self](const SelectCountChange&) {
        if (auto v = self()) v->ShowProcessAndRewardItem();
    });
}

void EliteSelectEffectView::OnShow() {
    UIViewOf::OnShow();
    const Engine::Ref<const Engine::Component> self(_controller);
    LanguageManager::SafeSetText(self, "Root/Top/Title",
                                 ViewKit::Text(CodeI18NCfg::EliteSelectEffectTitle_Index));
    LanguageManager::SafeSetText(self, "Root/Top/Bg/Title/Content",
                                 ViewKit::Text(CodeI18NCfg::EliteSelectEffectSelect_Index));
    LanguageManager::SafeSetText(self, "Root/Middle/Title",
                                 ViewKit::Text(CodeI18NCfg::EliteSelectEffectDesc_Index));
    LanguageManager::SafeSetText(self, "Root/Middle/Intro",
                                 ViewKit::Text(CodeI18NCfg::EliteSelectEffectExplain_Index));
    ShowEliteSelect();
    ShowProcessAndRewardItem();
}

void EliteSelectEffectView::ShowProcessAndRewardItem() {
    ShowProcess();
    ShowRewardItem();
}

// Pairs effects and lines by index and stops at the shorter of the two, so the order of the line
// widgets in the scene decides where each effect appears. Lines past the last effect are not
// touched.
void EliteSelectEffectView::ShowEliteSelect() {
    EliteChapterSystem* flow = GetBindSystem();
    if (!flow) return;
    const auto& effects = flow->TempChatperEffectBaseList();
    const auto lines = ChildrenWith<EliteSelectItem>(_controller->EliteSelectItemList.Get());
    for (size_t i = 0; i < effects.size() && i < lines.size(); ++i)
        lines[i]->Show(effects[i].get());
}

void EliteSelectEffectView::ShowProcess() {
    EliteChapterSystem* flow = GetBindSystem();
    if (!flow) return;
    const int32_t n = flow->CurSelectCount();
    if (Engine::Transform* masks = _controller->ProcessMaskList.Get())
        for (int i = 0; i < masks->ChildCount(); ++i)
            ViewKit::SetActive(masks->GetChild(i)->GetSceneObject(), i >= n);
    ViewKit::SetActive(_controller->ProcessStep1, n > 1);
    ViewKit::SetActive(_controller->ProcessStep2, n > 2);
}

void EliteSelectEffectView::ShowRewardItem() {
    EliteChapterSystem* flow = GetBindSystem();
    // A missing system also leaves cfg null, so the return below covers both cases and flow can be
    // used freely after it.
    const cfg::EliteChapterCfg* cfg = flow ? flow->GetCurChatperCfg() : nullptr;
    if (!cfg) return;
    const int32_t n = flow->CurSelectCount();
    const auto cells = ChildrenWith<CommonItemReward>(_controller->CommonItemRewardList.Get());
    const std::vector<cfg::item::Simple>* lists[3] = {&cfg->PassReward1, &cfg->PassReward2,
                                                      &cfg->PassReward3};
    for (int32_t i = 0; i < 3; ++i) {
        if (lists[i]->empty() || static_cast<size_t>(i) >= cells.size()) continue;
        // Each cell shows only the first entry of its reward list. The last argument tells whether
        // the count reaches this tier: with n = 2 it is true for cells 0 and 1 and false for cell
        // 2. A tier with an empty list is skipped and its cell left as it was.
        cells[static_cast<size_t>(i)]->Show(lists[i]->front(), flow->IsHasGetReward(*cfg, i), n > i);
    }
}

void EliteSelectEffectView::OnClickHelpBtn() {
    const cfg::Tables* t = ConfigManager::Tables();
    auto param = std::make_shared<Lumo::Game::UI::UIMessageViewParam>();
    param->title = ViewKit::Text(CodeI18NCfg::RuleDesc_Index);
    // If the tables are not there, the message box still opens with its title and an empty body.
    param->content = t && t->Vertical ? t->Vertical->Data().EliteChapterSelectRun : std::string();
    if (auto* ui = Lumo::UI::UIManager::Instance())
        Lumo::Game::UI::UIManagerExtension::ShowMessage(ui, param).Forget();
}

void EliteSelectEffectView::OnClickChallengeBtn() {
    EliteChapterSystem* flow = GetBindSystem();
    if (!flow) return;
    // An elite run needs at least one chosen effect; with none, the player gets a toast and the
    // view stays open.
    if (flow->CurSelectCount() <= 0) {
        StaticHelper::ShowToast(ViewKit::Text(CodeI18NCfg::NeedEntryEliteChapter_Index));
        return;
    }
    // The run's recruit screen takes over: the choice must not stay open beneath it.
    Close();
    // flow is a local pointer obtained from the architecture, so this call reads nothing from the
    // view that was just closed.
    flow->EnterHeroRecruit();
}

} // namespace Game::Runtime
