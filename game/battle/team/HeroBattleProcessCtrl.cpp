/*
 * Runs a timed fight between two hero chains that are steered at random. It owns the opposing
 * chain's controller, made in Init, which has to run before the later phases use it; the player's
 * controller is fetched from the battle system on use and may be null. OnStart exchanges
 * attributes between the chains and hooks Step into the update pump, and Step then drives steering
 * and clock until OnEnd unhooks it. The outcome leaves as a global event.
 */
#include "game/battle/team/HeroBattleProcessCtrl.h"

#include <cmath>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "engine/core/ProcessReset.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "framework/events/TypeEventSystem.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/BattleUpdateManager.h"
#include "game/battle/team/HeroTeamCtrl.h"

namespace Game::Battle {

HeroBattleProcessCtrl::HeroBattleProcessCtrl() = default;

HeroBattleProcessCtrl::~HeroBattleProcessCtrl() {
    // _running is true only between OnStart and OnEnd, so the listeners are removed here only when
    // OnEnd has not done it.
    if (!_running) return;
    Lumo::Event::TypeEventSystem::Global().Unregister<AllEnemyHeroDieEvent>(
        Lumo::Action<const AllEnemyHeroDieEvent&>(this, &HeroBattleProcessCtrl::OnAllEnemyHeroDie));
    if (auto* pump = BattleUpdateManager::Existing())
        pump->RemoveUpdateListener(Lumo::Action<>(this, &HeroBattleProcessCtrl::Step));
}

void HeroBattleProcessCtrl::Init(BattleSystem& battleSystem) {
    _bindSystem = &battleSystem;
    // Without loaded tables the statics keep the values they had.
    if (const cfg::Tables* tables = Game::Runtime::ConfigManager::Tables(); tables && tables->Vertical) {
        const cfg::VerticalDefine& v = tables->Vertical->Data();
        s_KungFuLastTime = v.KungFuLastTime;
        s_KungFuMapName = v.KungFuMapName;
        s_KungFuRoleAddAttrList = v.KungFuRoleAddAttrList;
    }
    // A second Init keeps the existing enemy controller, along with the team data set on it.
    if (!_enemyHeroTeamCtrl) {
        _enemyHeroTeamCtrl = std::make_unique<Game::Battle::EnemyHeroTeamCtrl>();
        _enemyHeroTeamCtrl->Init(battleSystem);
    }
}

void HeroBattleProcessCtrl::AddLoadRes() {
    _enemyHeroTeamCtrl->AddLoadRes();
}

Engine::Task<> HeroBattleProcessCtrl::MakeHeroTeam() {
    if (HeroTeamCtrl* player = _bindSystem ? _bindSystem->HeroTeamCtrl() : nullptr) {
        auto make = player->MakeTeam(s_HeroStartPos, 0);
        co_await make;
    }
    // The cosine of the angle scales each hero's x offset: angle 0 lays the player's chain from x
    // -1.8 toward greater x, and 180 lays this one from x 1.8 toward smaller x.
    auto makeEnemy = _enemyHeroTeamCtrl->MakeTeam(s_EnemyHeroStartPos, 180);
    co_await makeEnemy;
}

void HeroBattleProcessCtrl::BeforeEnter() {
    if (!_bindSystem) return;
    _bindSystem->CameraParentFollowPlayer(0, 0);
    _bindSystem->ActiveSceneMask(false);
    const HeroTeamCtrl* player = _bindSystem->HeroTeamCtrl();
    _bindSystem->SetGameSpeed(player ? player->Sources().KungFuTimeScale() : 1.0f);
}

void HeroBattleProcessCtrl::OnEnter() {
    // Needs the duration that Init took from the tables; with the default of 0 the clock would run
    // out in the first step that takes time.
    SetCurLvlLeftTime(s_KungFuLastTime);
    BattleHelper::s_CurEnemyLayerMask = BattleHelper::s_EnemyHeroLayerMask;
    _enemyHeroTeamCtrl->OnEnter();
}

void HeroBattleProcessCtrl::OnStart() {
    HeroTeamCtrl* player = _bindSystem ? _bindSystem->HeroTeamCtrl() : nullptr;
    Game::Battle::EnemyHeroTeamCtrl& enemy = *_enemyHeroTeamCtrl;
    if (player) player->DeploySkill();
    enemy.DeploySkill();
    if (player) {
        // Each chain takes the attributes the other one holds for its enemies. This comes after
        // both have deployed their skills and before AfterInitData.
        player->SetTeamProperty(enemy.HeroGlobalAttrCtrl().EmenyAttrCtrl.get());
        enemy.SetTeamProperty(player->HeroGlobalAttrCtrl().EmenyAttrCtrl.get());
        player->TeamAddAttr(&s_KungFuRoleAddAttrList, "KungFu");
    }
    enemy.TeamAddAttr(&s_KungFuRoleAddAttrList, "KungFu");
    if (player) player->AfterInitData();
    enemy.AfterInitData();
    enemy.OnStart();
    Lumo::Event::TypeEventSystem::Global().Register<AllEnemyHeroDieEvent>(
        Lumo::Action<const AllEnemyHeroDieEvent&>(this, &HeroBattleProcessCtrl::OnAllEnemyHeroDie));
    if (auto* pump = BattleUpdateManager::Get())
        pump->AddUpdateListener(Lumo::Action<>(this, &HeroBattleProcessCtrl::Step));
    _running = true;
}

void HeroBattleProcessCtrl::OnEnd() {
    if (auto* pump = BattleUpdateManager::Existing())
        pump->RemoveUpdateListener(Lumo::Action<>(this, &HeroBattleProcessCtrl::Step));
    Lumo::Event::TypeEventSystem::Global().Unregister<AllEnemyHeroDieEvent>(
        Lumo::Action<const AllEnemyHeroDieEvent&>(this, &HeroBattleProcessCtrl::OnAllEnemyHeroDie));
    // Keeps the destructor from removing the listeners a second time.
    _running = false;
    _enemyHeroTeamCtrl->OnEnd();
}

void HeroBattleProcessCtrl::OnLeave() {
    _enemyHeroTeamCtrl->OnLeave();
}

const std::vector<BattleRole*>* HeroBattleProcessCtrl::GetEnemyList() const {
    // Null until Init has made the controller.
    return _enemyHeroTeamCtrl ? &_enemyHeroTeamCtrl->RoleList() : nullptr;
}

Engine::Vector2 HeroBattleProcessCtrl::RandomDir() {
    // The result has length 1, so UpdateInput cannot take it for the near-zero input that stops a
    // turn.
    const double a = Engine::Random::NextDouble() * 6.283185307179586;
    return Engine::Vector2(static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)));
}

// Alternates between waiting and steering, each with its own timer. The limits are strict: with
// steps of 0.25 s the wait reaches 2.0 after eight steps and ends on the ninth, and the turn ends
// on its second step, at 0.5 > 0.3.
void HeroBattleProcessCtrl::Step() {
    const float dt = Engine::Time::DeltaTime();
    HeroTeamCtrl* player = _bindSystem ? _bindSystem->HeroTeamCtrl() : nullptr;
    if (_isInputUpdating) {
        _updateInputTime += dt;
        // Passed on in every step because the turning sense depends on the leader's current
        // heading, which changes while it turns.
        if (player) player->UpdateInput(_playerHeroDir);
        _enemyHeroTeamCtrl->UpdateInput(_enemyHeroDir);
        if (_updateInputTime > _inputEffectTime) {
            _updateInputTime = 0;
            _isInputUpdating = false;
            // A zero direction sets the turning speed to 0; without it the leader would go on with
            // the last speed set.
            if (player) player->UpdateInput(Engine::Vector2(0, 0));
            _enemyHeroTeamCtrl->UpdateInput(Engine::Vector2(0, 0));
        }
    } else {
        _updateIntervalTime += dt;
        if (_updateIntervalTime > _inputInterval) {
            _updateIntervalTime = 0;
            _playerHeroDir = RandomDir();
            _enemyHeroDir = RandomDir();
            _isInputUpdating = true;
        }
    }
    SetCurLvlLeftTime(_curLvlLeftTime - dt);
    // Exactly 0 s left is still playing time; only a value below 0 ends the fight.
    if (_curLvlLeftTime < 0) {
        SetCurLvlLeftTime(0);
        Lumo::Event::TypeEventSystem::Global().Send(AllHeroDieEvent{});
    }
}

void HeroBattleProcessCtrl::SetCurLvlLeftTime(float v) {
    // The clock keeps its fraction whether or not an event goes out, so the countdown loses
    // nothing to rounding.
    _curLvlLeftTime = v;
    const float whole = std::isfinite(v) ? std::trunc(v) : v;
    if (_battleLeftTime.Time != whole) {
        _battleLeftTime.Time = v;
        if (_bindSystem) _bindSystem->SendEvent(_battleLeftTime);
    }
}

void HeroBattleProcessCtrl::OnAllEnemyHeroDie(const AllEnemyHeroDieEvent&) {
    // The enemy chain sends this event when its last hero is removed; here it becomes the win.
    Lumo::Event::TypeEventSystem::Global().Send(PassLevel{});
}

namespace {
// These statics outlive each controller, so the reset puts them back to their declared defaults.
// The start positions are left out, as Init does not replace them.
const Engine::ProcessReset kReset([] {
    HeroBattleProcessCtrl::s_KungFuLastTime = 0;
    HeroBattleProcessCtrl::s_KungFuMapName.clear();
    HeroBattleProcessCtrl::s_KungFuRoleAddAttrList.clear();
});
} // namespace

} // namespace Game::Battle
