/*
 * Routes the battle's hooks and queries to one of two process controllers. Init creates both,
 * SetBattleCtrl then points at the one the level type needs, and the forwarding methods act
 * through that pointer. Until a level is chosen the pointer is null: hooks do nothing and queries
 * give a neutral answer.
 */
#include "game/battle/ArenaCtrl.h"

#include "engine/tasks/Waits.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/enemies/EnemyBattleProcessCtrl.h"
#include "game/battle/team/HeroBattleProcessCtrl.h"

namespace Game::Battle {

// The base version only waits one frame.
Engine::Task<> BattleProcessCtrl::MakeHeroTeam() {
    co_await Engine::NextFrame();
}

// Defined here, where both process controllers are complete types: the header only declares them,
// and unique_ptr needs the full type to delete them.
ArenaCtrl::ArenaCtrl() = default;
ArenaCtrl::~ArenaCtrl() = default;

void ArenaCtrl::Init(BattleSystem& battleSystem) {
    // A repeated Init keeps the controllers already made and does not initialise them again.
    if (!_enemyBattleProcessCtrl) {
        _enemyBattleProcessCtrl = std::make_unique<EnemyBattleProcessCtrl>();
        _enemyBattleProcessCtrl->Init(battleSystem);
    }
    if (!_heroBattleProcessCtrl) {
        _heroBattleProcessCtrl = std::make_unique<HeroBattleProcessCtrl>();
        _heroBattleProcessCtrl->Init(battleSystem);
    }
}

// Call after Init and after BattleHelper::BindSystem: the speed is copied here, so a later bind
// does not change s_HeroMoveSpeed. The chosen pointer does not own its controller.
void ArenaCtrl::SetBattleCtrl(LevelType levelType) {
    if (levelType == LevelType::HeroBattle) {
        _curbBattleProcessCtrl = _heroBattleProcessCtrl.get();
        BattleHelper::s_HeroMoveSpeed = BattleHelper::s_KungFuHeroMoveSpeed;
    } else {
        _curbBattleProcessCtrl = _enemyBattleProcessCtrl.get();
        BattleHelper::s_HeroMoveSpeed = BattleHelper::s_NormalHeroMoveSpeed;
    }
}

void ArenaCtrl::AddLoadRes() {
    if (_curbBattleProcessCtrl) _curbBattleProcessCtrl->AddLoadRes();
}
void ArenaCtrl::OnStart() {
    if (_curbBattleProcessCtrl) _curbBattleProcessCtrl->OnStart();
}
void ArenaCtrl::OnEnd() {
    if (_curbBattleProcessCtrl) _curbBattleProcessCtrl->OnEnd();
}
void ArenaCtrl::OnEnter() {
    if (_curbBattleProcessCtrl) _curbBattleProcessCtrl->OnEnter();
}
void ArenaCtrl::OnLeave() {
    if (_curbBattleProcessCtrl) _curbBattleProcessCtrl->OnLeave();
}
void ArenaCtrl::BeforeEnter() {
    if (_curbBattleProcessCtrl) _curbBattleProcessCtrl->BeforeEnter();
}
void ArenaCtrl::PreCreate() {
    if (_curbBattleProcessCtrl) _curbBattleProcessCtrl->PreCreate();
}
Engine::Task<> ArenaCtrl::MakeHeroTeam() {
    // A finished task lets a caller await this without checking for a controller.
    if (!_curbBattleProcessCtrl) return Engine::Task<>::Completed();
    return _curbBattleProcessCtrl->MakeHeroTeam();
}
bool ArenaCtrl::IsBossLvl() const {
    return _curbBattleProcessCtrl && _curbBattleProcessCtrl->IsBossLvl();
}
int32_t ArenaCtrl::GetBossId() const {
    return _curbBattleProcessCtrl ? _curbBattleProcessCtrl->GetBossId() : 0;
}
std::string ArenaCtrl::GetBGMapName() const {
    return _curbBattleProcessCtrl ? _curbBattleProcessCtrl->GetBGMapName() : std::string();
}
const SceneSetting* ArenaCtrl::GetSceneSetting() const {
    return _curbBattleProcessCtrl ? _curbBattleProcessCtrl->GetSceneSetting() : nullptr;
}
const std::vector<BattleRole*>* ArenaCtrl::GetEnemyList() const {
    return _curbBattleProcessCtrl ? _curbBattleProcessCtrl->GetEnemyList() : nullptr;
}

} // namespace Game::Battle
