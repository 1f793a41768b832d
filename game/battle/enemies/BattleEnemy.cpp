/*
 * Fills the sheets of a battle's enemies, hooks up their deaths and ends them. Init runs for each
 * spawn: it writes the config row's stats and the hero side's modifiers into the sheet, then adds
 * the row's components. Begin ties the virtual OnRoleDie to the over event and End unties it, so a
 * death is handled only between the two. An ordinary enemy or a boss reports its death through the
 * global event system, a flying enemy by calling the registry directly. The registry may be
 * absent, so it is looked up and tested at each use.
 */
#include "game/battle/enemies/BattleEnemy.h"

#include <algorithm>

#include "config/tables/Rules.h"
#include "config/tables/enemies/EnemyTables.h"
#include "framework/events/TypeEventSystem.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/enemies/AllEnemyCtrl.h"
#include "game/battle/skills/SkillBuff.h"
#include "game/battle/skills/SkillCtrl.h"

namespace Game::Battle {

namespace {

using AT = cfg::Role::AttrType;

// The static empty list gives the returned reference something to refer to when there is no
// registry, so callers need no test.
const std::vector<const cfg::Role::AttrCfg*>& EnemyRows() {
    static const std::vector<const cfg::Role::AttrCfg*> none;
    AllEnemyCtrl* reg = AllEnemyCtrl::Current();
    return reg ? reg->EnemyAttrRows() : none;
}

const std::vector<const cfg::Role::AttrCfg*>& AllEnemyRows() {
    static const std::vector<const cfg::Role::AttrCfg*> none;
    AllEnemyCtrl* reg = AllEnemyCtrl::Current();
    return reg ? reg->AllEnemyAttrRows() : none;
}

} // namespace

// ---- BattleEnemy ---------------------------------------------------------------------------------

void BattleEnemy::Init(const cfg::EnemyCfg* cfg, const cfg::EnemyChapterCfg* chapter,
                       const cfg::EnemyLevelCfg* level, int32_t id) {
    Id = id;
    IsEnemy = true;
    IsCall = false;
    _cfg = cfg;
    InitData(chapter, level);
    InitInner();
}

// The row of the first Init decides between elite and plain sheet; later Inits of a pooled enemy
// keep that object.
void BattleEnemy::CreateData() {
    if (_roleData) return;
    if (_cfg && _cfg->IsElite)
        _roleData = std::make_unique<EliteEnemyData>(EnemyRows());
    else
        _roleData = std::make_unique<RoleData>(EnemyRows());
}

void BattleEnemy::InitData(const cfg::EnemyChapterCfg* chapter, const cfg::EnemyLevelCfg* level) {
    CreateData();
    RoleData& data = *_roleData;
    data.Clear();
    data.AllAttrsCtrl.Init(EnemyRows());
    data.Bind(this, _cfg ? _cfg->SkillId : 0);
    data.BindAttrs();
    if (_cfg) {
        cfg::EnemyStats stats = cfg::EnemyStatsFor(*_cfg, chapter, level);
        data.AllAttrsCtrl.SetValue(AT::HP, stats.HP, "origin", true);
        data.AllAttrsCtrl.SetValue(AT::Attack, stats.Attack, "origin", true);
        data.AllAttrsCtrl.SetValue(AT::Def, stats.Def, "origin", true);
        data.AllAttrsCtrl.SetValue(AT::MoveSpeed, stats.MoveSpeed, "origin", true);
    }
    AllEnemyCtrl* reg = AllEnemyCtrl::Current();
    HeroGlobalAttrCtrl* global = reg && reg->HeroSide() ? reg->HeroSide()->GlobalAttrCtrl() : nullptr;
    // The hero side's modifiers for enemies go in under their own source name, apart from the
    // row's origin values, and even without a row.
    if (global && global->EmenyAttrCtrl)
        for (const cfg::Role::AttrCfg* row : AllEnemyRows())
            if (row)
                data.AllAttrsCtrl.SetValue(row->Key, global->EmenyAttrCtrl->GetFinalAttrValue(row->Key),
                                           "AllEnemy", true);
    // Runs once both sources are in. On a boss sheet it also zeroes the shield, so InitDefense has
    // to come after Init.
    data.SetInitValue();
    RefRoleData = &data;
}

void BattleEnemy::InitInner() {
    if (_cfg)
        for (const cfg::Skill::Comp& comp : _cfg->Comps)
            if (IBattleComponent* c = AddBattleComponent(comp.Type)) c->Init(this, &comp.Params);
    BattleRole::Init();
    if (auto* skills = dynamic_cast<Game::Battle::SkillCtrl*>(SkillCtrl); skills && _cfg)
        skills->SetData(_cfg->SkillCoolTime);
}

void BattleEnemy::Begin() {
    // _begun keeps a repeated Begin from registering OnRoleDie twice, and lets End unregister only
    // what was registered.
    if (!_begun) {
        OverEvent().Register(Lumo::Action<>(this, &BattleEnemy::OnRoleDie));
        _begun = true;
    }
    BattleRole::Begin();
}

void BattleEnemy::End() {
    if (_begun) {
        OverEvent().Unregister(Lumo::Action<>(this, &BattleEnemy::OnRoleDie));
        _begun = false;
    }
    BattleRole::End();
}

void BattleEnemy::Recycle() {
    End();
    BattleRole::Recycle();
}

void BattleEnemy::Dispose() {
    BattleRole::Dispose();
    _roleData.reset();
}

const std::vector<BattleRole*>* BattleEnemy::GetFriendRoleList() const {
    AllEnemyCtrl* reg = AllEnemyCtrl::Current();
    return reg ? &reg->RoleList() : nullptr;
}

// Seen from the enemy's side, its foes are the hero's roles. Null without a registry or hero side.
const std::vector<BattleRole*>* BattleEnemy::GetEnemyRoleList() const {
    AllEnemyCtrl* reg = AllEnemyCtrl::Current();
    return reg && reg->HeroSide() ? reg->HeroSide()->GetRoleList() : nullptr;
}

void BattleEnemy::RemoveFromBattleLists() {
    if (AllEnemyCtrl* reg = AllEnemyCtrl::Current()) reg->RemoveFromList(this);
}

// The order matters to listeners: the enemy has left the registry's list but is still IsAlive
// while the die skill and RealOverEvent run, and is already dead when EnemyDieEvent goes out. The
// guard at the top ignores a later over event.
void BattleEnemy::OnRoleDie() {
    if (!IsAlive) return;
    RemoveFromBattleLists();
    DealStatusDieSkill();
    RealOverEvent().Trigger();
    IsAlive = false;
    Lumo::Event::TypeEventSystem::Global().Send(EnemyDieEvent::Shared().Set(this));
}

// ---- BOSSData ------------------------------------------------------------------------------------

void BOSSData::SetDefense(int64_t v) {
    // With 50 left of 200, a hit of 80 asks for -30, is stored as 0 and reports a share of 0.
    // InitDefense sets the maximum first, so raising a shield reports 1.
    _defense = std::max<int64_t>(v, 0);
    float share = _maxDefense > 0 ? static_cast<float>(_defense) / static_cast<float>(_maxDefense) : 0.0f;
    DefensePerChange.Trigger(share);
}

void BOSSData::InitDefense(int64_t v) {
    _maxDefense = v;
    SetDefense(v);
}

// Only damage meets the shield; a heal goes to HP even while the shield is up.
void BOSSData::AddHP(int64_t delta) {
    if (delta < 0 && _defense > 0) {
        // The shield takes the whole hit; what exceeds it is lost.
        SetDefense(_defense + delta);
        return;
    }
    RoleData::AddHP(delta);
}

void BOSSData::SetInitValue() {
    RoleData::SetInitValue();
    _defense = 0;
    _maxDefense = 0;
}

// ---- BattleBoss ----------------------------------------------------------------------------------

void BattleBoss::Init(const cfg::EnemyCfg* cfg, const cfg::EnemyChapterCfg* chapter,
                      const cfg::EnemyLevelCfg* level, int32_t id) {
    _isBoss = true;
    BattleEnemy::Init(cfg, chapter, level, id);
    // The row's resisted buff categories.
    if (auto* buffs = GetBattleComponent<SkillBOSSBuffCtrl>()) buffs->SetEnemyCfg(cfg);
}

void BattleBoss::CreateData() {
    // InitData calls this virtual, so a boss gets a BOSSData from its first Init; the static_cast
    // in GetBossData relies on it.
    if (!_roleData) _roleData = std::make_unique<BOSSData>(EnemyRows());
}

void BattleBoss::OnRoleDie() {
    if (!IsAlive) return;
    RemoveFromBattleLists();
    // Followers and homing objects let go of a dead boss as of any other role.
    RealOverEvent().Trigger();
    IsAlive = false;
    BossDieEvent e;
    e.BattleEnemy = this;
    Lumo::Event::TypeEventSystem::Global().Send(e);
}

// ---- BattleFlyEnemy ------------------------------------------------------------------------------

void BattleFlyEnemy::Init(const cfg::EnemyCfg* cfg, const cfg::EnemyChapterCfg* chapter,
                          const cfg::EnemyLevelCfg* level, int32_t id) {
    IsInBoard = false;
    // A pooled flyer may have left the field in its last life; a stale flag would send its next
    // kill down the wrong branch of OnRoleDie.
    _isOutWindow = false;
    BattleEnemy::Init(cfg, chapter, level, id);
}

void BattleFlyEnemy::OutWindowAndRecycle() {
    // Set before the trigger, because OnRoleDie reads it to choose its branch.
    _isOutWindow = true;
    OverEvent().Trigger();
}

void BattleFlyEnemy::OnRoleDie() {
    AllEnemyCtrl* reg = AllEnemyCtrl::Current();
    // Leaving the field is tested ahead of IsAlive and skips the die skill and OnEnemyDie; the
    // enemy only leaves both lists and is recycled.
    if (_isOutWindow) {
        if (reg) {
            reg->RemoveFromList(this);
            reg->RemoveFromTempList(this);
            reg->RecycleEnemy(this);
        }
        IsAlive = false;
        return;
    }
    if (!IsAlive) return;
    RemoveFromBattleLists();
    // Killed before it flew into the field it is still held there; the registry recycles it here,
    // and must not again when the level is left.
    if (reg) reg->RemoveFromTempList(this);
    DealStatusDieSkill();
    IsAlive = false;
    // A flying enemy's death is handled here and never counted as a kill.
    if (reg) reg->OnEnemyDie(EnemyDieEvent::Shared().Set(this));
}

// ---- EnemyDieDeploySkillCtrl ---------------------------------------------------------------------

void EnemyDieDeploySkillCtrl::Init(BattleRole* owner, const std::vector<int32_t>*) {
    // Init can run again on a pooled component, so the old registration is dropped before a new
    // one is made.
    if (_battleEnemy)
        _battleEnemy->OverEvent().Unregister(Lumo::Action<>(this, &EnemyDieDeploySkillCtrl::DealSpecial));
    _battleEnemy = dynamic_cast<BattleEnemy*>(owner);
    if (_battleEnemy)
        _battleEnemy->OverEvent().Register(Lumo::Action<>(this, &EnemyDieDeploySkillCtrl::DealSpecial));
}

void EnemyDieDeploySkillCtrl::OnRecycle() {
    if (_battleEnemy)
        _battleEnemy->OverEvent().Unregister(Lumo::Action<>(this, &EnemyDieDeploySkillCtrl::DealSpecial));
}

// Registered during BattleEnemy::Init, while OnRoleDie waits for Begin. The skill is cast at the
// enemy's position at that moment.
void EnemyDieDeploySkillCtrl::DealSpecial() {
    if (!_battleEnemy || !_battleEnemy->Cfg()) return;
    BattleSystem* system = BattleHelper::s_BattleSystem;
    if (!system) return;
    Engine::Vector2 p = _battleEnemy->GetPos();
    system->SkillSystem().DeploySkill(_battleEnemy, _battleEnemy->Cfg()->SkillId, true, p.x, p.y);
}

} // namespace Game::Battle
