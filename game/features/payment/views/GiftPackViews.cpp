/*
 * Runs the popup of a single gift and the list of the gifts on offer. Both fill the same card
 * widgets from a gift's table row, and both close by their button or by an event of their own. The
 * popup listens for the end of its intro animation to switch to the idle loop, and StopListening
 * is the one place that detaches this listener. The list keeps nothing between shows: it is
 * rebuilt from the model's offers each time.
 */
#include "game/features/payment/views/GiftPackViews.h"

#include <memory>
#include <string>

#include "config/ConfigManager.h"
#include "config/tables/gifts/GiftTables.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/payment/GiftTriggerEvents.h"
#include "game/features/payment/GiftTriggerModel.h"
#include "game/features/payment/GiftTriggerSystem.h"

namespace Game::Runtime {
namespace {

GiftTriggerSystem* System() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetSystem<GiftTriggerSystem>() : nullptr;
}

// The scene object given to ViewKit::Listen as the owner of a subscription.
Engine::SceneObject* Owner(Lumo::UI::UIView& view) {
    return view.ViewObject.Get();
}

} // namespace

void GiftTriggerView::OnCreate() {
    UIViewOf::OnCreate();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    // The weak capture keeps the subscription from holding the view alive; an event that comes
    // after the view is gone does nothing.
    ViewKit::Listen<CloseGiftTriggerViewEvent>(Owner(*this), [weak](const CloseGiftTriggerViewEvent&) {
        if (auto v = weak.lock()) v->Close();
    });
    ViewKit::BindClose(_controller->ButtonClose.Get(), weak);
}

void GiftTriggerView::OnShow() {
    UIViewOf::OnShow();
    const cfg::GiftRewardCfg* cfg = _shown = _param->cfg;
    // Without a row the card, the countdown and the intro are left alone, and OnClose skips
    // ShowCommonResourceView.
    if (!cfg) return;
    Engine::Log::Info("GiftTriggerView: gift " + std::to_string(cfg->Id) + " \"" +
                      (System() ? System()->GetGiftTitleDes(*cfg) : cfg->Title) + "\" on show");
    if (GiftShowHelper* card = _controller->giftShowHelper.Get()) card->SetData(*cfg);
    if (GiftTriggerTimeHelper* time = _controller->giftTriggerTimeHelper.Get()) time->SetData(true, *cfg);
    // A repeated show would otherwise add the same listener twice while the flag remembers only
    // one.
    StopListening();
    if (Engine::SkeletonGraphic* skeleton = _controller->SkeletonGraphic.Get())
        if (Engine::AnimationState* state = skeleton->GetAnimationState()) {
            state->Complete.Add(_introListener);
            // Set only once the listener is really attached, so that StopListening removes nothing
            // that was not added.
            _listening = true;
        }
}

void GiftTriggerView::OnIntroComplete(Engine::TrackEntry*) {
    // Detached before the skeleton asset is swapped, while the animation state is still the one
    // the listener was added to. The looping idle animation should not call back here.
    StopListening();
    StaticHelper::SetSkeletonDataAssetAndPlay(_controller->SkeletonGraphic.Get(), kIdleSkeleton, "idle",
                                              true);
}

void GiftTriggerView::StopListening() {
    // Makes repeated calls harmless: a popup that closes and is then destroyed comes through here
    // twice.
    if (!_listening) return;
    _listening = false;
    if (Engine::SkeletonGraphic* skeleton = _controller ? _controller->SkeletonGraphic.Get() : nullptr)
        if (Engine::AnimationState* state = skeleton->GetAnimationState())
            state->Complete.Remove(_introListener);
}

void GiftTriggerView::OnClose() {
    StopListening();
    // Copied before the system is called, so nothing those calls set off can change which gift is
    // passed on.
    const cfg::GiftRewardCfg* cfg = _shown;
    if (GiftTriggerSystem* system = System()) {
        system->NeedOpenChapterGiftViewClose();
        if (cfg) system->ShowCommonResourceView(*cfg);
    }
    UIViewOf::OnClose();
}

void GiftTriggerView::OnDestroy() {
    // Covers a view that is destroyed without having been closed.
    StopListening();
    UIViewOf::OnDestroy();
}

void GiftShowView::OnCreate() {
    UIViewOf::OnCreate();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    ViewKit::BindClose(_controller->ButtonClose.Get(), weak);
    ViewKit::Listen<CloseGiftShowViewEvent>(Owner(*this), [weak](const CloseGiftShowViewEvent&) {
        if (auto v = weak.lock()) v->Close();
    });
}

void GiftShowView::OnShow() {
    UIViewOf::OnShow();
    Engine::Transform* root = _controller->ContentRoot.Get();
    if (!root) return;
    // Goes backwards because DestroyImmediate takes the child out at once and shifts the ones
    // after it. This runs before the checks below, so when the model or the tables are missing the
    // list is empty rather than outdated.
    for (int i = root->ChildCount() - 1; i >= 0; --i)
        Engine::Object::DestroyImmediate(root->GetChild(i)->GetSceneObject());
    auto* a = ViewKit::Architecture();
    GiftTriggerModel* model = a ? a->GetModel<GiftTriggerModel>() : nullptr;
    const cfg::Tables* t = ConfigManager::Tables();
    Engine::SceneObject* card = _controller->GiftPre.Get();
    if (!model || !t || !t->GiftReward || !card) return;
    std::string shown;
    for (const auto& [id, expiry] : model->GetGiftTimeDic()) {
        const cfg::GiftRewardCfg* row = t->GiftReward->GetById(id);
        // An offer whose id has no table row gets no card.
        if (!row) continue;
        Engine::SceneObject* copy = Engine::SceneObject::Instantiate(card, root);
        // The copy is switched on explicitly, in case the template is kept hidden.
        copy->SetActive(true);
        if (auto* helper = copy->GetComponent<GiftShowHelper>()) helper->SetData(*row);
        if (auto* time = copy->GetComponent<GiftTriggerTimeHelper>()) time->SetData(true, *row);
        shown += (shown.empty() ? "" : ", ") + std::to_string(id);
    }
    Engine::Log::Info("GiftShowView: gifts on offer [" + shown + "]");
}

void RegisterGiftPackViews() {
    // The card components are registered along with the views, since both screens work through
    // them.
    RegisterGiftPackWidgets();
    Lumo::UI::RegisterView<GiftTriggerView, GiftTriggerViewController>();
    Lumo::UI::RegisterView<GiftShowView, GiftShowViewController>();
}

} // namespace Game::Runtime
