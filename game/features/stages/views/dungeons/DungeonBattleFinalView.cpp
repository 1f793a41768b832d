/*
 * Shows the result of a dungeon battle and plays the panel's two animations in sequence. OnCreate
 * binds the buttons and fills the fixed texts; OnShow picks the panel from the param, starts
 * animation 0 and attaches a completion listener, which then switches to animation 1. The listener
 * is found and removed through _curSkeletonGraphic, so it has to be detached before that field
 * changes or is cleared.
 */
#include "game/features/stages/views/dungeons/DungeonBattleFinalView.h"

#include <memory>

#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/anim/AnimationState.h"
#include "framework/ui/UIManager.h"
#include "game/battle/hud/DamageStatisticsView.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"

namespace Game::Runtime {

using cfg::CodeI18NCfg;

void DungeonBattleFinalView::OnCreate() {
    UIViewOf::OnCreate();
    // The handlers hold a weak pointer, so the button's lambda does not keep the view alive, and a
    // click after the view is gone ends at the null check.
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    ViewKit::Bind(_controller->OKBtn.Get(), [weak] {
        auto v = std::dynamic_pointer_cast<DungeonBattleFinalView>(weak.lock());
        if (!v) return;
        // The action may open the next screens; this view closes after it either way.
        std::function<void()> ok = v->_param ? v->_param->FinalOkAction : nullptr;
        // The action was copied to a local, so it stays intact even if the view's param is
        // replaced while it runs. Calling an empty std::function would throw, hence the test.
        if (ok) ok();
        if (auto again = weak.lock()) again->Close();
    });
    ViewKit::Bind(_controller->BatOutcomeBtn.Get(), [] {
        if (auto* ui = Lumo::UI::UIManager::Instance())
            ui->OpenView<Game::Battle::DamageStatisticsView>().Forget();
    });
    const Engine::Ref<const Engine::Component> root(_controller);
    LanguageManager::SafeSetText(root, "Root/Lose/Des/Text",
                                 ViewKit::Text(CodeI18NCfg::DungeonBattleFinalVDes1_Index));
    LanguageManager::SafeSetText(root, "Root/Lose/Des/Image (1)/Text (Legacy)",
                                 ViewKit::Text(CodeI18NCfg::DungeonBattleFinalVDes2_Index));
    LanguageManager::SafeSetText(root, "Root/Lose/Des/Image (2)/Text (Legacy)",
                                 ViewKit::Text(CodeI18NCfg::DungeonBattleFinalVDes3_Index));
    LanguageManager::SafeSetText(root, "Root/Lose/Des/Image (3)/Text (Legacy)",
                                 ViewKit::Text(CodeI18NCfg::DungeonBattleFinalVDes4_Index));
    LanguageManager::SafeSetText(root, "Root/Lose/Des/Image (4)/Text (Legacy)",
                                 ViewKit::Text(CodeI18NCfg::DungeonBattleFinalVDes5_Index));
    LanguageManager::SafeSetText(root, "Root/CommonBtn/Text", ViewKit::Text(CodeI18NCfg::SureDesc_Index));
    LanguageManager::SafeSetText(root, "Root/BatOutcomeBtn/Text (Legacy)",
                                 ViewKit::Text(CodeI18NCfg::KungFuBattleFinalVDesc3_Index));
}

void DungeonBattleFinalView::OnShow() {
    UIViewOf::OnShow();
    // Only presence counts: an empty but present list still shows the win panel with an empty
    // grid, while no list shows the lose panel.
    const bool win = _param->RewardList.has_value();
    ViewKit::SetActive(_controller->Win, win);
    ViewKit::SetActive(_controller->Lose, !win);
    // Must run before _curSkeletonGraphic is reassigned, since it finds the old skeleton through
    // that field. It also keeps a repeated show from attaching the listener twice.
    StopListening();
    Engine::SceneObject* panel = win ? _controller->Win.Get() : _controller->Lose.Get();
    _curSkeletonGraphic = panel ? panel->GetComponentInChildren<Engine::SkeletonGraphic>(true) : nullptr;
    if (Engine::SkeletonGraphic* skeleton = _curSkeletonGraphic.Get()) {
        // Animation 0 is the first stage; its completion calls OnAnimationComplete, which moves on
        // to animation 1.
        StaticHelper::SkeletonGraphicPlayAnimationByIndex(skeleton, 0, false);
        if (Engine::AnimationState* state = skeleton->GetAnimationState())
            state->Complete.Add(completeListener_);
    }
    if (win)
        if (CommonItemGridAdapter* grid = _controller->CommonItemGridAdapterRef.Get())
            grid->SetItems(*_param->RewardList);
}

void DungeonBattleFinalView::OnAnimationComplete(Engine::TrackEntry*) {
    Engine::SkeletonGraphic* skeleton = _curSkeletonGraphic.Get();
    if (!skeleton) return;
    // Detached before animation 1 starts; otherwise a later completion would come back here and
    // restart it.
    StopListening();
    StaticHelper::SkeletonGraphicPlayAnimationByIndex(skeleton, 1, true);
}

// Can be called at any time: without a skeleton or an animation state it does nothing.
void DungeonBattleFinalView::StopListening() {
    if (Engine::SkeletonGraphic* skeleton = _curSkeletonGraphic.Get())
        if (Engine::AnimationState* state = skeleton->GetAnimationState())
            state->Complete.Remove(completeListener_);
}

// The listener points at this object, so it is detached while the skeleton reference is still set,
// and only then is the reference cleared and the base torn down.
void DungeonBattleFinalView::OnDestroy() {
    StopListening();
    _curSkeletonGraphic = nullptr;
    UIViewOf::OnDestroy();
}

} // namespace Game::Runtime
