/*
 * Turns skill configuration rows into effects on the run's coins, the bag and the enemies on the
 * field. Init reads the parameters, DoAdd applies them, and DoRemove takes back what lasts.
 * One-off effects go straight to the battle system, the enemy controller or the bag, which are
 * looked up at the moment of use. The magnet and the summoner go on working after DoAdd, one
 * through a per-frame listener and the other through a repeating timer. Both callbacks hold the
 * impact's address, so they must end before the impact does, which DoRemove, Dispose and the
 * destructor see to.
 */
#include "game/battle/skills/impacts/EconomyImpacts.h"

#include <algorithm>
#include <cmath>

#include "config/tables/skills/SkillTables.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/BattleUpdateManager.h"
#include "game/battle/enemies/AllEnemyCtrl.h"
#include "game/battle/enemies/BattleEnemy.h"
#include "game/battle/objects/AllBattleGenObjCtrl.h"
#include "game/battle/objects/BattleGenerateObject.h"
#include "game/battle/skills/impacts/ImpactUtil.h"
#include "game/battle/team/BattleHero.h"
#include "game/battle/team/HeroTeamCtrl.h"
#include "game/common/ItemHelper.h"

namespace Game::Battle {

namespace {
// The unit vector from a to b; zero when they are closer than 1e-5.
Engine::Vector2 Direction(Engine::Vector2 a, Engine::Vector2 b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length < 1e-5f) return {0, 0};
    return {dx / length, dy / length};
}
} // namespace

// ---- coins -------------------------------------------------------------------------------------

void ImpactAddCoppers::Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) {
    // HasParams is given no cfg, so the base Init has to come first. The field is reset before the
    // check, so a row with too few parameters leaves 0 and not the value of an earlier Init.
    ImpactBase::Init(cfg, owner);
    _addNum = 0;
    _hasParams = HasParams(1, "ImpactAddCoppers");
    if (_hasParams) _addNum = cfg->Params[0];
}

void ImpactAddCoppers::DoAdd() {
    if (_hasParams && BattleHelper::s_BattleSystem) BattleHelper::s_BattleSystem->ImpactAddCoppers(_addNum);
}

void ImpactAddCoppersDroppedPer::Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) {
    ImpactAddPro::Init(cfg, owner);
    _addPer = 0;
    _hasParams = HasParams(1, "ImpactAddCoppersDroppedPer");
    if (_hasParams) _addPer = cfg->Params[0];
}

void ImpactAddCoppersDroppedPer::DoAdd() {
    // The parameter is a percentage: 25 adds 0.25 here, and DoRemove adds -0.25. The two cancel
    // out only while _addPer stays the same between them.
    if (AllEnemyCtrl* enemies = AllEnemyCtrl::Current(); enemies && _hasParams)
        enemies->AddCoppersDroppedPer(static_cast<float>(_addPer) / 100.0f);
}

void ImpactAddCoppersDroppedPer::DoRemove() {
    if (AllEnemyCtrl* enemies = AllEnemyCtrl::Current(); enemies && _hasParams)
        enemies->AddCoppersDroppedPer(-static_cast<float>(_addPer) / 100.0f);
}

void ImpactCareerCountCoppersAddOne::Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) {
    ImpactBase::Init(cfg, owner);
    // -1 stands for a row with too few parameters. DoAdd stops on it, which is why this impact
    // needs no _hasParams flag.
    _careerID = -1;
    _reqCount = _chance = 0;
    if (!HasParams(3, "ImpactCareerCountCoppersAddOne")) return;
    _careerID = cfg->Params[0];
    _reqCount = cfg->Params[1];
    _chance = cfg->Params[2];
}

void ImpactCareerCountCoppersAddOne::DoAdd() {
    BattleSystem* system = BattleHelper::s_BattleSystem;
    // The team is counted when DoAdd runs, not when coins drop. With _reqCount 3, two heroes of
    // the career install nothing, and the installed action does not look at the team again.
    if (!system || _careerID == -1 || Impacts::GetCareerHeroCount(_careerID) < _reqCount) return;
    const int32_t chance = _chance;
    // The lambda captures the system and a copy of the chance, not this impact, so it does not
    // depend on the impact's lifetime. The assignment replaces the action held there before.
    system->ImpactAddCoppersExtraAction = [system, chance] {
        // The roll starts at 1, so a chance of 0 never adds a coin, while 30 passes on rolls 1 to
        // 30. The comparison with INT32_MAX keeps the counter from overflowing.
        if (chance >= Engine::Random::Range(1, 101) && system->CoppersDroppedNum < INT32_MAX)
            system->CoppersDroppedNum += 1;
    };
}

void ImpactAddItem::Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) {
    ImpactBase::Init(cfg, owner);
    _itemId = _addNum = 0;
    _hasParams = HasParams(2, "ImpactAddItem");
    if (!_hasParams) return;
    _itemId = cfg->Params[0];
    _addNum = cfg->Params[1];
}

void ImpactAddItem::Grant() {
    // The bag refuses unknown items and negative counts.
    if (_hasParams) Game::Runtime::ItemHelper::AddItem(_itemId, _addNum, nullptr, true);
}

// ---- magnet ------------------------------------------------------------------------------------

ImpactAbsorbItem::~ImpactAbsorbItem() {
    // An impact destroyed without DoRemove would leave the pump calling a dead object. _isInitOK
    // tells whether the listener is registered.
    if (_isInitOK)
        if (auto* pump = BattleUpdateManager::Existing())
            pump->RemoveUpdateListener(Lumo::Action<>(this, &ImpactAbsorbItem::UpdateSelf));
}

void ImpactAbsorbItem::Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) {
    ImpactBase::Init(cfg, owner);
    _absorbRadius = 0;
    // The radius is one unit larger than configured: 3 gives 4. Without parameters it stays 0, and
    // since the scan asks for a distance below the radius, nothing is pulled.
    if (cfg && !cfg->Params.empty()) _absorbRadius = static_cast<float>(cfg->Params[0]) + 1;
}

void ImpactAbsorbItem::DoAdd() {
    if (_isInitOK) return;
    auto* pump = BattleUpdateManager::Get();
    if (!pump) return;
    _needUpdateObjectList.clear();
    _addUpdateObjectList.clear();
    _removeUpdateObjectList.clear();
    _curLastTime = 0;
    // Removing first keeps a single registration; with two, the objects would move twice per
    // frame.
    pump->RemoveUpdateListener(Lumo::Action<>(this, &ImpactAbsorbItem::UpdateSelf));
    pump->AddUpdateListener(Lumo::Action<>(this, &ImpactAbsorbItem::UpdateSelf));
    _isInitOK = true;
}

void ImpactAbsorbItem::UpdateSelf() {
    HeroTeamCtrl* team = Impacts::PlayerTeam();
    BattleHero* leader = team ? team->GetLeaderHero() : nullptr;
    // Without a leading hero the whole frame is skipped: the lists keep their content and the scan
    // clock stands still.
    if (!leader) return;
    const Engine::Vector2 p = leader->GetPos();

    // Additions and removals gathered in one frame are applied at the start of the next, so the
    // movement loop never changes the list it walks.
    for (BattleGenerateObject* o : _removeUpdateObjectList)
        std::erase(_needUpdateObjectList, o);
    _removeUpdateObjectList.clear();
    for (BattleGenerateObject* o : _addUpdateObjectList)
        if (std::find(_needUpdateObjectList.begin(), _needUpdateObjectList.end(), o) ==
            _needUpdateObjectList.end())
            _needUpdateObjectList.push_back(o);
    _addUpdateObjectList.clear();

    const float dt = Engine::Time::DeltaTime();
    for (BattleGenerateObject* o : _needUpdateObjectList) {
        if (!o->IsAlive) {
            _removeUpdateObjectList.push_back(o);
            continue;
        }
        const Engine::Vector2 at = o->GetPos();
        const Engine::Vector2 d = Direction(at, p);
        // At speed 15 and a frame of 0.02 s an object moves 0.3 units. Direction returns zero at
        // the hero's own position, which avoids a division by zero.
        o->SetPos(Engine::Vector2(at.x + d.x * _speed * dt, at.y + d.y * _speed * dt));
    }

    _curLastTime += dt;
    // The scan for new objects runs about every 0.1 s, not every frame. With frames of 0.03 s it
    // comes on the fourth, at 0.12, and the clock restarts from 0.
    if (_curLastTime < _interval) return;
    _curLastTime = 0;
    AllBattleGenObjCtrl* objects =
        BattleHelper::s_BattleSystem ? BattleHelper::s_BattleSystem->AllBattleGenObjCtrl() : nullptr;
    if (!objects) return;
    for (BattleGenerateObject* o : objects->AbsorbableObjects()) {
        const Engine::Vector2 at = o->GetPos();
        const float dx = at.x - p.x, dy = at.y - p.y;
        if (std::sqrt(dx * dx + dy * dy) < _absorbRadius) _addUpdateObjectList.push_back(o);
    }
    // Taken out in a separate loop, because removing during the scan would change the controller's
    // list while it is being walked.
    for (BattleGenerateObject* o : _addUpdateObjectList)
        objects->RemoveAbsorbable(o);
}

void ImpactAbsorbItem::DoRemove() {
    if (!_isInitOK) return;
    if (auto* pump = BattleUpdateManager::Existing())
        pump->RemoveUpdateListener(Lumo::Action<>(this, &ImpactAbsorbItem::UpdateSelf));
    _needUpdateObjectList.clear();
    _addUpdateObjectList.clear();
    _removeUpdateObjectList.clear();
    _isInitOK = false;
}

void ImpactAbsorbItem::Dispose() {
    DoRemove();
    ImpactBase::Dispose();
}

// ---- summoning ---------------------------------------------------------------------------------

ImpactCallEnemy::ImpactCallEnemy() {
    // The factors come to 6.5 cells: a cell of 0.4 gives a radius of 2.6. The field is static, so
    // all summoners share it.
    s_radius = BattleHelper::s_HeroPhysCell * 10 * 0.5f * 1.3f;
}

ImpactCallEnemy::~ImpactCallEnemy() {
    StopTimer();
}

void ImpactCallEnemy::Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) {
    ImpactBase::Init(cfg, owner);
    _enemyId = _num = 0;
    _width = _height = 0;
    _hasParams = HasParams(4, "ImpactCallEnemy");
    if (!_hasParams) return;
    _enemyId = cfg->Params[0];
    _num = cfg->Params[1];
    _width = static_cast<float>(cfg->Params[2]);
    _height = static_cast<float>(cfg->Params[3]);
}

void ImpactCallEnemy::AddPreLoadRes() {
    if (AllEnemyCtrl* enemies = AllEnemyCtrl::Current(); enemies && _hasParams)
        enemies->AddEnemyResKey(_enemyId);
}

void ImpactCallEnemy::StopTimer() {
    _timer.Cancel();
    _timer = {};
}

void ImpactCallEnemy::DoAdd() {
    _curCallNum = 0;
    StopTimer();
    if (!_hasParams) return;
    // The timer has no owner, so it runs until StopTimer cancels it. The lambda uses this impact,
    // hence the call in the destructor.
    _timer = Engine::Timers::Repeat(nullptr, 0.05, [this] { CallStep(); });
}

void ImpactCallEnemy::CallStep() {
    BattleSystem* system = BattleHelper::s_BattleSystem;
    AllEnemyCtrl* enemies = AllEnemyCtrl::Current();
    const cfg::EnemyCfg* row = AllEnemyCtrl::GetEnemyCfg(_enemyId);
    // A tick that fails here is not counted: the timer keeps trying and no summon is lost.
    if (!system || !system->IsBattle() || !enemies || !row) return;
    const Engine::Vector2 camera = system->CurSceneCameraPos();
    // The rectangle is centred on the camera: a width of 10 with the camera at x 4 gives x from -1
    // to 9.
    float x = Engine::Random::Range(-_width / 2, _width / 2) + camera.x;
    float y = Engine::Random::Range(-_height / 2, _height / 2) + camera.y;
    if (HeroTeamCtrl* team = Impacts::PlayerTeam()) {
        const Engine::Vector2 c = team->GetTeamCenterPos();
        const float dx = x - c.x, dy = y - c.y;
        if (std::sqrt(dx * dx + dy * dy) < s_radius) {
            // Each axis shifts from the team's side of the world origin towards the other: with
            // c.x at 5 and s_radius 2.6, x drops by 2.6.
            x += c.x > 0 ? -s_radius : s_radius;
            y += c.y > 0 ? -s_radius : s_radius;
        }
    }
    if (BattleEnemy* enemy = enemies->CreateEnemy(row, x, y, 0, true, false)) enemy->IsCall = true;
    // A null from CreateEnemy still counts as a call, so failed creations cannot keep the timer
    // running.
    if (++_curCallNum >= _num) StopTimer();
}

void ImpactCallEnemy::DoRemove() {
    StopTimer();
}

void ImpactCallEnemy::Dispose() {
    StopTimer();
    ImpactBase::Dispose();
}

} // namespace Game::Battle
