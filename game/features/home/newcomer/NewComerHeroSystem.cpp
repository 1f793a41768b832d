/*
 * Decides whether a newcomer prompt may open, prepares its unlock moment and acts on its
 * confirmation. Both prompts take the same path: the flag is saved in the model, the unlock moment
 * is set there, then the popup opens with a title and a type. The popup later reads that moment
 * and calls back into SetEnterChallenge.
 */
#include "game/features/home/newcomer/NewComerHeroSystem.h"

#include <memory>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/text/CodeI18N.h"
#include "framework/ui/UIManager.h"
#include "framework/utils/TimeUtil.h"
#include "game/common/ViewKit.h"
#include "game/features/home/newcomer/NewComerHeroModel.h"
#include "game/features/home/newcomer/NewComerHeroView.h"
#include "game/features/prepare/BattleFlow.h"
#include "game/features/prepare/CombatPrepareSystem.h"

namespace Game::Runtime {

using cfg::CodeI18NCfg;

namespace {

std::shared_ptr<NewComerHeroViewParam> Param(size_t titleIndex, cfg::ComerType type) {
    auto param = std::make_shared<NewComerHeroViewParam>();
    param->Title = ViewKit::Text(titleIndex);
    param->comerType = type;
    return param;
}

} // namespace

void NewComerHeroSystem::OnInit() {
    _newComerHeroModel = GetModel<NewComerHeroModel>();
}

void NewComerHeroSystem::SetUnlockTime() {
    // Missing tables give a wait of 0, so the popup opens already unlocked. With a wait of 3 at
    // 10:00:00 the moment is 10:00:03.
    const cfg::Tables* t = ConfigManager::Tables();
    const double wait = t && t->Vertical ? t->Vertical->Data().NewComerAwaitTime : 0;
    _newComerHeroModel->SetOnClickTime(Lumo::Utils::TimeUtil::LocalNow().AddSeconds(wait));
}

void NewComerHeroSystem::CanShowNewComerBattleHelp() {
    if (_newComerHeroModel && !_newComerHeroModel->GetHaveBeenToBattle()) EnterBattleView();
}

// Does not look at the saved flag; the once-per-save check is in CanShowNewComerBattleHelp.
void NewComerHeroSystem::EnterBattleView() {
    if (!_newComerHeroModel) return;
    _newComerHeroModel->EnterBattleView();
    // Must come before OpenView: the popup's countdown reads this moment when it is shown.
    SetUnlockTime();
    if (auto* ui = Lumo::UI::UIManager::Instance())
        ui->OpenView<NewComerHeroView>(Param(CodeI18NCfg::Battle_Index, cfg::ComerType::ComerBattle))
            .Forget();
}

Engine::Task<> NewComerHeroSystem::CanShowNewComerHeroHelp() {
    if (!_newComerHeroModel || _newComerHeroModel->GetHaveBeenToHero()) co_return;
    auto enter = EnterHeroRecruitView();
    co_await enter;
}

Engine::Task<> NewComerHeroSystem::EnterHeroRecruitView() {
    if (!_newComerHeroModel) co_return;
    // The flag is set before the UI manager is looked up, so a prompt that cannot open still
    // counts as shown.
    _newComerHeroModel->EnterHeroRecruitView();
    SetUnlockTime();
    auto* ui = Lumo::UI::UIManager::Instance();
    if (!ui) co_return;
    auto open = ui->OpenView<NewComerHeroView>(Param(CodeI18NCfg::Hero_Index, cfg::ComerType::ComerHero));
    (void)co_await open;
}

const cfg::NewComerIconPathCfg* NewComerHeroSystem::GetNewComerIconPathCfg(cfg::ComerType comerType) {
    const cfg::Tables* t = ConfigManager::Tables();
    // Null makes the popup hide its picture.
    return t && t->NewComerIconPath ? t->NewComerIconPath->ForPrompt(comerType) : nullptr;
}

void NewComerHeroSystem::SetEnterChallenge(cfg::ComerType comerType) {
    // Confirming the recruit prompt only closes the popup.
    if (comerType != cfg::ComerType::ComerBattle) return;
    auto* prepare = GetSystem<CombatPrepareSystem>();
    if (IBattleFlowCtrl* flow = prepare ? prepare->BattleFlowCtrl() : nullptr) flow->EnterBattle();
}

} // namespace Game::Runtime
