/*
 * Shows the rewards and lets the host's answer choose the button. OnCreate binds the buttons and
 * registers for IsCanGetAddDeskRewardEvent; OnShow fills the grid, hides both buttons and asks the
 * host; OnCanGet then shows add, get or neither. The registration has to exist before the question
 * is asked, or an early answer would be lost.
 */
#include "game/features/home/profile/AddDeskRewardView.h"

#include <memory>

#include "engine/core/Log.h"
#include "framework/events/TypeEventSystem.h"
#include "framework/events/UnregisterOnDestroyTrigger.h"
#include "game/common/ViewKit.h"
#include "game/features/home/profile/PlayerModel.h"
#include "game/features/home/profile/PlayerSystem.h"
#include "startup/platform/PluginBridgeService.h"

namespace Game::Runtime {

using GameLogic::Player::PlayerModel;
using GameLogic::Player::PlayerSystem;

namespace {

// Without a model the reward counts as not taken.
bool RewardTaken() {
    auto* a = ViewKit::Architecture();
    auto* model = a ? a->GetModel<PlayerModel>() : nullptr;
    return model && model->IsGetAddDeskReward;
}

} // namespace

void AddDeskRewardView::OnCreate() {
    UIViewOf::OnCreate();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    ViewKit::Bind(_controller->AddButton.Get(), [] { Lumo::PluginBridgeServiceExtend::OnAddDeskClick(); });
    ViewKit::Bind(_controller->GetButton.Get(), [weak] {
        // The popup goes first; the rewards popup follows it.
        if (auto v = weak.lock()) v->Close();
        // The system is looked up through the architecture, so the claim does not depend on the
        // view that has just closed.
        auto* a = ViewKit::Architecture();
        if (auto* player = a ? a->GetSystem<PlayerSystem>() : nullptr) player->GetAddDeskReward();
    });
    ViewKit::BindClose(_controller->CloseButton.Get(), weak);
    auto registration = Lumo::Event::TypeEventSystem::Global().Register<Lumo::IsCanGetAddDeskRewardEvent>(
        Lumo::Action<const Lumo::IsCanGetAddDeskRewardEvent&>(
            [weak](const Lumo::IsCanGetAddDeskRewardEvent& e) {
                if (auto v = std::dynamic_pointer_cast<AddDeskRewardView>(weak.lock()))
                    v->OnCanGet(e.IsCanGetReward);
            }));
    // Ends the registration with the popup's scene object, so handlers do not pile up in the
    // global event system as popups come and go.
    Lumo::Event::UnregisterExtension::UnregisterWhenObjectDestroyed(registration,
                                                                    _controller->GetSceneObject());
}

void AddDeskRewardView::OnShow() {
    UIViewOf::OnShow();
    if (RewardItemGridAdapter* grid = _controller->GridAdapter.Get()) {
        // Fewer items than kCentredBelow are centred; exactly that many already start from the
        // left.
        grid->childAlignment = _param->Rewards.size() < RewardItemView::kCentredBelow
                                   ? Engine::TextAnchor::UpperCenter
                                   : Engine::TextAnchor::UpperLeft;
        grid->SetItems(_param->Rewards);
    }
    // Neither button is offered until the host has answered.
    ViewKit::SetActive(_controller->AddButton, false);
    ViewKit::SetActive(_controller->GetButton, false);
    Lumo::PluginBridgeServiceExtend::CheckIsCanGetAddDeskReward();
}

void AddDeskRewardView::OnCanGet(bool canGet) {
    if (!_controller) return;
    // A reward taken already is not offered again, whatever the host reports.
    const bool get = canGet && !RewardTaken();
    // A false canGet shows add; a true one shows get, or neither button when the reward was taken.
    ViewKit::SetActive(_controller->AddButton, !canGet);
    ViewKit::SetActive(_controller->GetButton, get);
    Engine::Log::Info(std::string("AddDeskRewardView: ") + (get ? "get" : canGet ? "taken already" : "add"));
}

} // namespace Game::Runtime
