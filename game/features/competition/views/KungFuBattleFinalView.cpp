/*
 * Shows the outcome of a finished competition battle from its parameter and hands control back
 * when OK is pressed. OnShow picks the win or lose panel, plays the first animation of its
 * skeleton and listens for the end; OnAnimationComplete then stops listening and starts the second
 * one as a loop. The listener is bound to this view and sits on whichever skeleton
 * _curSkeletonGraphic names, so StopListening has to run before that reference changes or the view
 * goes away.
 */
#include "game/features/competition/views/KungFuBattleFinalView.h"

#include <memory>

#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/ColorUtility.h"
#include "framework/ui/UIManager.h"
#include "game/battle/hud/DamageStatisticsView.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"

namespace Game::Runtime {

using cfg::CodeI18NCfg;

namespace {

// A colour text that does not parse leaves the label's present colour as it is.
void SetNumber(Engine::Text* text, int32_t value, const char* color) {
    if (!text) return;
    text->SetText(std::to_string(value));
    if (auto c = Engine::ColorUtility::TryParseHtmlString(color)) text->SetColor(*c);
}

} // namespace

// Going from rank 5 to 3 gives the win colour, from 3 to 5 the lose colour; the comparisons run
// opposite to those in ScoreColor.
const char* KungFuBattleFinalView::RankColor(int32_t oldRank, int32_t curRank) {
    return curRank > oldRank ? kColorNameLose : curRank < oldRank ? kColorNameWin : kColorNameNormal;
}

const char* KungFuBattleFinalView::ScoreColor(int32_t oldScore, int32_t curScore) {
    return curScore < oldScore ? kColorNameLose : curScore > oldScore ? kColorNameWin : kColorNameNormal;
}

void KungFuBattleFinalView::OnCreate() {
    UIViewOf::OnCreate();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    ViewKit::Bind(_controller->OKBtn.Get(), [weak] {
        // The button's callback holds the view only weakly, so it does nothing once the view is
        // gone; v then keeps the view alive until the handler ends.
        auto v = std::dynamic_pointer_cast<KungFuBattleFinalView>(weak.lock());
        if (!v) return;
        // The continuation leaves the battle; this view closes after it either way.
        std::function<void()> ok = v->_param ? v->_param->FinalOkAction : nullptr;
        // The action was copied out of the parameter, so it stays valid while it runs even if the
        // view's parameter is replaced.
        if (ok) ok();
        if (auto again = weak.lock()) again->Close();
    });
    ViewKit::Bind(_controller->BatOutcomeBtn.Get(), [] {
        if (auto* ui = Lumo::UI::UIManager::Instance())
            ui->OpenView<Game::Battle::DamageStatisticsView>().Forget();
    });
}

void KungFuBattleFinalView::OnShow() {
    UIViewOf::OnShow();
    KungFuBattleFinalViewController& c = *_controller;
    const KungFuBattleFinalViewParam& p = *_param;
    const Engine::Ref<const Engine::Component> root(_controller);
    LanguageManager::SafeSetText(root, "Root/Content/Rank/Text",
                                 ViewKit::Text(CodeI18NCfg::KungFuBattleFinalVDesc1_Index));
    LanguageManager::SafeSetText(root, "Root/Content/Grade/Text",
                                 ViewKit::Text(CodeI18NCfg::KungFuBattleFinalVDesc2_Index));
    LanguageManager::SafeSetText(root, "Root/CommonBtn/Text", ViewKit::Text(CodeI18NCfg::SureDesc_Index));
    LanguageManager::SafeSetText(root, "Root/BatOutcomeBtn/Text",
                                 ViewKit::Text(CodeI18NCfg::KungFuBattleFinalVDesc3_Index));

    // Only the value 1 is a win; every other result shows the lose panel.
    const bool win = p.LevelResult == 1;
    ViewKit::SetActive(c.Win, win);
    ViewKit::SetActive(c.Lose, !win);
    // On a repeated show the listener may still sit on the former skeleton; it must come off
    // before the reference is overwritten below.
    StopListening();
    Engine::SceneObject* panel = win ? c.Win.Get() : c.Lose.Get();
    _curSkeletonGraphic = panel ? panel->GetComponentInChildren<Engine::SkeletonGraphic>(true) : nullptr;
    if (Engine::SkeletonGraphic* skeleton = _curSkeletonGraphic.Get()) {
        // Played without looping, so that its end leads to OnAnimationComplete.
        StaticHelper::SkeletonGraphicPlayAnimationByIndex(skeleton, 0, false);
        if (Engine::AnimationState* state = skeleton->GetAnimationState())
            state->Complete.Add(completeListener_);
    }
    if (CommonItemGridAdapter* grid = c.CommonItemGridAdapterRef.Get()) grid->SetItems(p.RewardList);

    // A result that did not count shows the old values as the new ones, neither better nor worse.
    const int32_t curRank = p.IsCounted ? p.CurRank : p.OldRank;
    // For a score going from 120 to 150 that did not count, curScore is 120, and ScoreColor sees
    // two equal values and gives the normal colour.
    const int32_t curScore = p.IsCounted ? p.CurScore : p.OldScore;
    SetNumber(c.LastRankText.Get(), p.OldRank, kColorNameNormal);
    SetNumber(c.LastGradeText.Get(), p.OldScore, kColorNameNormal);
    SetNumber(c.CurRankText.Get(), curRank, RankColor(p.OldRank, curRank));
    SetNumber(c.CurGradeText.Get(), curScore, ScoreColor(p.OldScore, curScore));
    ViewKit::SetActive(c.NotCounted, !p.IsCounted);
}

void KungFuBattleFinalView::OnAnimationComplete(Engine::TrackEntry*) {
    Engine::SkeletonGraphic* skeleton = _curSkeletonGraphic.Get();
    if (!skeleton) return;
    // A looping animation reports completion after every round, so the listener must be gone
    // before the loop starts, or each round would start it anew.
    StopListening();
    // A skeleton with one animation stays on its last frame.
    StaticHelper::SkeletonGraphicPlayAnimationByIndex(skeleton, 1, true);
}

void KungFuBattleFinalView::StopListening() {
    if (Engine::SkeletonGraphic* skeleton = _curSkeletonGraphic.Get())
        if (Engine::AnimationState* state = skeleton->GetAnimationState())
            state->Complete.Remove(completeListener_);
}

void KungFuBattleFinalView::OnDestroy() {
    // Needs the reference that the next line clears; a completion arriving later would otherwise
    // call into a destroyed view.
    StopListening();
    _curSkeletonGraphic = nullptr;
    UIViewOf::OnDestroy();
}

} // namespace Game::Runtime
