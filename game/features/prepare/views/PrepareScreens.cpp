/*
 * Opens the run's popups through the UI manager: each request moves or copies the caller's data
 * into a new shared param and starts the view without waiting for it. Answers come back later
 * through the callbacks in the param. When there is no UI manager, the revive dialog counts as
 * cancelled and the new-gen popup as confirmed, while the other requests simply end.
 */
#include "game/features/prepare/views/PrepareScreens.h"

#include <memory>
#include <utility>

#include "config/text/CodeI18N.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/views/UIAlertView.h"
#include "framework/ui/views/UIManagerExtension.h"
#include "game/features/prepare/CombatPrepareModle.h"
#include "game/features/prepare/views/CareerTipsView.h"
#include "game/features/prepare/views/GenRefreshView.h"
#include "game/features/prepare/views/HeroRecruitView.h"
#include "game/features/prepare/views/NewGenShowView.h"
#include "game/features/prepare/views/RunViewKit.h"
#include "game/features/prepare/views/UIAlertDeathView.h"

namespace Game::Runtime {

// The one request here that can be awaited: it finishes when the open does, or at once without a
// UI manager, so an awaiting caller is not left hanging.
Engine::Task<> PrepareScreens::OpenHeroRecruitView() {
    auto* ui = Lumo::UI::UIManager::Instance();
    if (!ui) co_return;
    auto open = ui->OpenView<HeroRecruitView>();
    co_await open;
}

void PrepareScreens::OpenReviveDialog(std::function<void()> confirm, std::function<void()> cancel) {
    auto* ui = Lumo::UI::UIManager::Instance();
    if (!ui) {
        // Nobody could answer a dialog that never opens, so the caller gets the refusal and can go
        // on without a revive.
        if (cancel) cancel();
        return;
    }
    auto param = std::make_shared<UIAlertDeathViewParam>();
    param->btnConfirmCallback = std::move(confirm);
    param->btnCancelCallback = std::move(cancel);
    ui->OpenView<UIAlertDeathView>(param).Forget();
}

void PrepareScreens::OpenFastChallengeDialog(std::string content, std::function<void()> confirm,
                                             std::function<void()> cancel) {
    auto* ui = Lumo::UI::UIManager::Instance();
    // Neither callback runs here, which to the caller looks the same as the dialog's close button.
    if (!ui) return;
    auto param = std::make_shared<Lumo::Game::UI::UIAlertViewParam>();
    param->title = ViewKit::Text(cfg::CodeI18NCfg::TipDesc_Index);
    param->content = std::move(content);
    param->btnConfirmText = ViewKit::Text(cfg::CodeI18NCfg::SureDesc_Index);
    param->btnCancelText = ViewKit::Text(cfg::CodeI18NCfg::CancelDesc_Index);
    param->btnConfirmCallback = std::move(confirm);
    param->btnCancelCallback = std::move(cancel);
    param->showCloseButton = true;
    Lumo::Game::UI::UIManagerExtension::ShowAlert(ui, param).Forget();
}

void PrepareScreens::OpenNewGenShowView(std::vector<const cfg::GenItemCfg*> gens, std::function<void()> ok) {
    auto* ui = Lumo::UI::UIManager::Instance();
    if (!ui) {
        // The popup only informs, so its confirm action still has to run; otherwise whatever the
        // caller put behind it would never happen.
        if (ok) ok();
        return;
    }
    auto param = std::make_shared<NewGenShowViewParam>();
    param->NewUnlockGenCfgList = std::move(gens);
    param->OKAction = std::move(ok);
    ui->OpenView<NewGenShowView>(param).Forget();
}

void PrepareScreens::OpenGuideFetterView(std::string careerName) {
    auto* ui = Lumo::UI::UIManager::Instance();
    if (!ui) return;
    auto param = std::make_shared<GuideFetterViewParam>();
    param->CareerName = std::move(careerName);
    ui->OpenView<GuideFetterView>(param).Forget();
}

void PrepareScreens::OpenCareerTips(const FetterItemData* fetter) {
    auto* ui = Lumo::UI::UIManager::Instance();
    if (!ui || !fetter) return;
    auto param = std::make_shared<CareerTipsViewParam>();
    // Copied into the param, so the caller's pointer has to stay valid only during this call and
    // not while the popup is open.
    param->FetterItemDataValue = *fetter;
    param->SortingLayer = Lumo::UI::UILayer::UIGuide;
    ui->OpenView<CareerTipsView>(param).Forget();
}

void PrepareScreens::CloseGenRefreshView() {
    if (auto* ui = Lumo::UI::UIManager::Instance()) ui->CloseView<GenRefreshView>();
}

} // namespace Game::Runtime
