#pragma once
// The newcomer help prompts: the first battle of a save starts from a help popup whose confirm
// button unlocks after Vertical.NewComerAwaitTime seconds of the game clock; a second prompt of the
// same kind exists for the recruit view (no feature opens it). Each prompt's flag is saved when it
// opens, so it shows at most once per save.
#include "config/tables/tasks/TaskTables.h"
#include "engine/tasks/Task.h"
#include "framework/architecture/Architecture.h"

namespace Game::Runtime {

class NewComerHeroModel;

class NewComerHeroSystem : public Lumo::Architecture::AbstractSystem {
public:
    // Opens the battle prompt once per save; nothing after that.
    void CanShowNewComerBattleHelp();
    void EnterBattleView();
    Engine::Task<> CanShowNewComerHeroHelp();
    Engine::Task<> EnterHeroRecruitView();
    static const cfg::NewComerIconPathCfg* GetNewComerIconPathCfg(cfg::ComerType comerType);
    // The prompt's confirm: the battle prompt enters the battle of the run's current flow.
    void SetEnterChallenge(cfg::ComerType comerType);

protected:
    void OnInit() override;

private:
    void SetUnlockTime();

    NewComerHeroModel* _newComerHeroModel = nullptr;
};

} // namespace Game::Runtime
