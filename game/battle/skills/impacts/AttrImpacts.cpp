/*
 * Turns impact rows into attribute contributions on roles: a value is worked out from the row,
 * targets are chosen, and the result is set under the key built in Init. Because set replaces what
 * the key held, the phases hand over totals: add writes the first value, update a recomputed one,
 * remove writes 0. Variants change one half of this, overriding DoAdd for the amount or DoEffect
 * for the receivers. The target list belongs to the whole chain, so an impact that narrows or
 * refills it also redirects the impacts after it.
 */
#include "game/battle/skills/impacts/AttrImpacts.h"

#include <algorithm>

#include "config/tables/heros/HeroTables.h"
#include "config/tables/skills/SkillTables.h"
#include "engine/core/Action.h"
#include "game/battle/BattleRole.h"
#include "game/battle/RoleData.h"
#include "game/battle/skills/SkillHelper.h"
#include "game/battle/skills/impacts/ImpactUtil.h"
#include "game/battle/team/BattleHero.h"

namespace Game::Battle {

using Impacts::Mul32;

namespace {
// A copy: writing an attribute may end a role and change the shared list.
std::vector<BattleRole*> Copy(const std::vector<BattleRole*>* targets) {
    // A null list gives an empty copy, so the loops over it need no null check of their own.
    return targets ? *targets : std::vector<BattleRole*>{};
}
} // namespace

// ---- ImpactAddPro ------------------------------------------------------------------------------

void ImpactAddPro::Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) {
    ImpactBase::Init(cfg, owner);
    _sign = Impacts::MakeSign(owner, cfg ? cfg->ID : 0);
}

int32_t ImpactAddPro::Value() const {
    return _cfg ? _cfg->AddAttr.Value : 0;
}

void ImpactAddPro::DoAdd() {
    DoEffect(Value());
}

void ImpactAddPro::DoUpdate() {
    // The total is written, not the increase: a row value of 5 at 3 stacks writes 15 in place of
    // the earlier 5.
    if (_owner) DoEffect(Mul32(Value(), _owner->CurStackNum));
}

void ImpactAddPro::DoRemove() {
    // Runs through the virtual DoEffect, so a subclass that looks its targets up there does so
    // again at removal, and the zeros go to whoever it finds then.
    DoEffect(0);
}

void ImpactAddPro::Write(BattleRole* target, int64_t value) {
    // Null entries and roles without data are skipped, so one missing target does not stop the
    // rest of a loop.
    if (!target || !_cfg) return;
    if (RoleData* data = target->GetRoleData())
        data->AllAttrsCtrl.SetValue(_cfg->AddAttr.Type, value, _sign, true);
}

void ImpactAddPro::DoEffect(int32_t value) {
    for (BattleRole* target : Copy(_beHiters))
        Write(target, value);
}

// ---- ImpactAllHeroAddPro -----------------------------------------------------------------------

void ImpactAllHeroAddPro::SetTarget(BattleSceneObject* attacker, std::vector<BattleRole*>* targets) {
    ImpactAddPro::SetTarget(attacker, targets);
    // DoEffect depends on this, so SetTarget has to run first; with an attacker that is no hero
    // the impact writes nothing.
    _battleHero = Impacts::AsHero(attacker);
}

void ImpactAllHeroAddPro::DoEffect(int32_t value) {
    if (!_battleHero) return;
    // The target list is ignored: the team is read afresh in each phase, so an update also reaches
    // a hero who was not in it at the add.
    const std::vector<BattleHero*> heroes = Impacts::TeamHeroes(_battleHero);
    for (BattleHero* hero : heroes)
        Write(hero, value);
}

void ImpactAllHeroAddPro::Dispose() {
    // The hero is only borrowed; the pointer is dropped, nothing is freed.
    _battleHero = nullptr;
    ImpactAddPro::Dispose();
}

// ---- ImpactAllEnemyAddPro ----------------------------------------------------------------------

void ImpactAllEnemyAddPro::DoEffect(int32_t value) {
    // The targets serve only to find the global container. There is one write into that shared
    // container instead of one per enemy.
    HeroGlobalAttrCtrl* global = SkillHelper::GetHeroGlobalAttrCtrl(_beHiters);
    if (!global || !global->EmenyAttrCtrl || !_cfg) return;
    global->EmenyAttrCtrl->SetValue(_cfg->AddAttr.Type, value, _sign, true);
}

// ---- ImpactHeroOrderAddPro ---------------------------------------------------------------------

void ImpactHeroOrderAddPro::DoEffect(int32_t value) {
    if (!_cfg || _cfg->Params.empty() || !_battleHero || !_owner) return;
    // The chain's shared list is replaced: the impacts after this one aim at the same heroes. A
    // chain run without a list gets one of this impact's own.
    if (!_beHiters) _beHiters = &_ownTargets;
    std::vector<BattleRole*>* list = _beHiters;
    list->clear();
    const std::vector<BattleRole*>* friends = _battleHero->GetFriendRoleList();
    // Positions count from 1 and those outside the team are skipped: with Params {1, 3} and two
    // friends, only the first is taken. A repeated position lists its hero twice, but the second
    // write sets the same key to the same value.
    for (int32_t position : _cfg->Params) {
        if (!friends || position <= 0 || static_cast<size_t>(position) > friends->size()) continue;
        list->push_back((*friends)[static_cast<size_t>(position) - 1]);
    }
    for (BattleRole* hero : Copy(list))
        Write(hero, value);
}

// ---- ImpactRandomTargetAddPro ------------------------------------------------------------------

void ImpactRandomTargetAddPro::Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) {
    ImpactAddPro::Init(cfg, owner);
    // Reset first, so that a second Init with a row lacking the parameter keeps no count from the
    // previous one.
    _targetCount = 0;
    _hasParams = HasParams(1, "ImpactRandomTargetAddPro");
    if (_hasParams) _targetCount = cfg->Params[0];
}

void ImpactRandomTargetAddPro::DoAdd() {
    // Without a count the shared list is left alone: the impacts after this one keep their targets.
    if (!_hasParams) return;
    // The draw cuts the shared list itself and happens in the add phase only. Update and remove
    // then work on the list as it stands; drawing again there could miss roles that hold the
    // contribution.
    if (_beHiters) SkillHelper::GetRandomCountFriends(_beHiters, _targetCount);
    DoEffect(Value());
}

void ImpactRandomTargetAddPro::DoUpdate() {
    if (_hasParams) ImpactAddPro::DoUpdate();
}

// ---- ImpactMaxHPPerAddPro ----------------------------------------------------------------------

void ImpactMaxHPPerAddPro::Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) {
    ImpactAddPro::Init(cfg, owner);
    _addPer = 0;
    _hasParams = HasParams(1, "ImpactMaxHPPerAddPro");
    if (_hasParams) _addPer = cfg->Params[0];
}

void ImpactMaxHPPerAddPro::DoAdd() {
    // Hands over the percentage, not the row's value: DoEffect of this class turns it into an
    // amount for each target.
    if (_hasParams) DoEffect(_addPer);
}

void ImpactMaxHPPerAddPro::DoUpdate() {
    if (_hasParams && _owner) DoEffect(Mul32(Value(), _addPer));
}

// Here value is a percentage of each target's own max HP: 10 on a role with 2000 max HP writes
// 200. The 0 of the remove phase gives a share of 0 and so clears the key.
void ImpactMaxHPPerAddPro::DoEffect(int32_t value) {
    for (BattleRole* target : Copy(_beHiters)) {
        RoleData* data = target ? target->GetRoleData() : nullptr;
        if (!data) continue;
        // With max HP still at 0 the share would come out as 0, so the HP is set up before it is
        // read.
        if (data->MaxHP == 0) data->ResetHP();
        const float share = static_cast<float>(value) / 100.0f * static_cast<float>(data->MaxHP);
        Write(target, Impacts::ToInt64(share));
    }
}

// ---- ImpactCareerCountAddPro -------------------------------------------------------------------

void ImpactCareerCountAddPro::Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) {
    ImpactAddPro::Init(cfg, owner);
    _careerID = 0;
    if (HasParams(1, "ImpactCareerCountAddPro")) _careerID = cfg->Params[0];
}

void ImpactCareerCountAddPro::DoAdd() {
    if (_careerID == 0) return;
    const int32_t n = Impacts::GetCareerHeroCount(_careerID);
    // Three heroes of the career and a row value of 4 write 12. The count is taken once: the
    // update phase is empty, so later stacks or team changes do not alter the amount.
    if (n > 0) DoEffect(Mul32(n, Value()));
}

// ---- ImpactCareerCountReqRandomAddPro ----------------------------------------------------------

void ImpactCareerCountReqRandomAddPro::Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) {
    ImpactAddPro::Init(cfg, owner);
    _careerID = _careerCountReq = _targetCount = 0;
    _hasParams = HasParams(3, "ImpactCareerCountReqRandomAddPro");
    if (!_hasParams) return;
    _careerID = cfg->Params[0];
    _careerCountReq = cfg->Params[1];
    _targetCount = cfg->Params[2];
}

void ImpactCareerCountReqRandomAddPro::DoAdd() {
    if (!_hasParams) return;
    // Checked before the draw, so a team short of the required count leaves the shared list whole
    // for the impacts that follow.
    if (Impacts::GetCareerHeroCount(_careerID) < _careerCountReq) return;
    if (_beHiters) SkillHelper::GetRandomCountFriends(_beHiters, _targetCount);
    DoEffect(Value());
}

// ---- ImpactCareerFitAddPro ---------------------------------------------------------------------

int32_t ImpactCareerFitAddPro::FitCount(BattleRole* target) const {
    BattleHero* hero = Impacts::AsHero(target);
    const HeroData* data = hero ? hero->GetHeroData() : nullptr;
    const cfg::Heros::HeroCfg* row = data ? data->HeroCfg() : nullptr;
    if (!row || !_cfg) return 0;
    // Counts over the hero's careers, so an entry repeated in Params is not counted twice: careers
    // {1, 4} against Params {4, 7, 4} give 1.
    return static_cast<int32_t>(std::count_if(row->Careers.begin(), row->Careers.end(), [&](int32_t career) {
        return std::find(_cfg->Params.begin(), _cfg->Params.end(), career) != _cfg->Params.end();
    }));
}

void ImpactCareerFitAddPro::DoEffect(int32_t value) {
    for (BattleRole* target : Copy(_beHiters))
        if (FitCount(target) > 0) Write(target, value);
}

void ImpactCareerFitReqNumAddPro::DoEffect(int32_t value) {
    // The matches multiply whatever the phase passes in: value 5 at 3 stacks with 2 matching
    // careers writes 30, and the 0 of the remove phase stays 0.
    for (BattleRole* target : Copy(_beHiters))
        if (const int32_t n = FitCount(target); n > 0) Write(target, Mul32(value, n));
}

// ---- counts of the run ---------------------------------------------------------------------

void ImpactActivedCareerAddPro::DoAdd() {
    const auto list = Impacts::GetCurFetterSkillIdList();
    // No list at all counts as 1 and writes the plain value, while an empty list counts as 0 and
    // writes 0.
    const int32_t n = list ? static_cast<int32_t>(list->size()) : 1;
    DoEffect(Mul32(Value(), n));
}

void ImpactCopperCountAddPro::DoAdd() {
    // The stored rows expect the count's low 32 bits.
    const auto count = static_cast<int32_t>(static_cast<uint32_t>(Impacts::CoppersCount()));
    DoEffect(Mul32(Value(), count));
}

// ---- ImpactSubHPConditionAddPro ----------------------------------------------------------------

void ImpactSubHPConditionAddPro::Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) {
    ImpactBase::Init(cfg, owner);
    _sign = Impacts::MakeSign(owner, cfg ? cfg->ID : 0);
    _hPPer = 0.25f;
    // The parameter is a whole percentage: 10 means one stack per tenth of max HP. Without it a
    // quarter is used.
    if (cfg && !cfg->Params.empty()) _hPPer = static_cast<float>(cfg->Params[0]) / 100.0f;
}

void ImpactSubHPConditionAddPro::DoAdd() {
    // A set _roleData also means "already listening", so a repeated add neither restarts the count
    // nor switches to another role. Only the first target is watched.
    if (!_beHiters || _beHiters->empty() || _roleData) return;
    BattleRole* first = _beHiters->front();
    RoleData* data = first ? first->GetRoleData() : nullptr;
    if (!data) return;
    _roleData = data;
    _curReduceHP = 0;
    // Taken off before it is put on, so the handler cannot be registered twice and count each loss
    // double.
    data->HPChangeEvent.Unregister(Engine::Bind(this, &ImpactSubHPConditionAddPro::OnHPChange));
    data->HPChangeEvent.Register(Engine::Bind(this, &ImpactSubHPConditionAddPro::OnHPChange));
}

// Losses arrive as negative deltas; heals are ignored and do not reduce the sum. With 1000 max HP
// and 0.25 the step is 250: a loss of 300 gives one stack and leaves 50, a further 600 makes 650,
// which gives two stacks and leaves 150.
void ImpactSubHPConditionAddPro::OnHPChange(int64_t delta) {
    if (delta > 0 || !_roleData) return;
    _curReduceHP -= delta;
    const int64_t step = Impacts::ToInt64(_hPPer * static_cast<float>(_roleData->MaxHP));
    // A sum of exactly one step still waits for the next loss. The check on step also keeps the
    // division below from dividing by 0 when max HP is 0.
    if (_curReduceHP <= step || step <= 0) return;
    const int64_t k = _curReduceHP / step;
    _curReduceHP -= k * step;
    if (!_owner || !_cfg) return;
    // Added in 64 bits and clamped before narrowing, so a huge loss cannot wrap the stack count.
    _owner->CurStackNum = static_cast<int32_t>(
        std::clamp<int64_t>(static_cast<int64_t>(_owner->CurStackNum) + k, INT32_MIN, INT32_MAX));
    DoEffect(Mul32(_owner->CurStackNum, _cfg->AddAttr.Value));
}

void ImpactSubHPConditionAddPro::DoEffect(int32_t value) {
    if (_roleData && _cfg) _roleData->AllAttrsCtrl.SetValue(_cfg->AddAttr.Type, value, _sign, true);
}

void ImpactSubHPConditionAddPro::StopListening() {
    if (_roleData)
        _roleData->HPChangeEvent.Unregister(Engine::Bind(this, &ImpactSubHPConditionAddPro::OnHPChange));
}

void ImpactSubHPConditionAddPro::DoRemove() {
    // Order matters: the zero write and the unregistering both need _roleData, which is cleared
    // only after them.
    DoEffect(0);
    StopListening();
    // Dropped here too: buffs are pooled with their chains, and a later application (maybe on
    // another role) must start listening again.
    _roleData = nullptr;
    _curReduceHP = 0;
}

void ImpactSubHPConditionAddPro::Dispose() {
    // Without this the event would keep calling a disposed impact. After DoRemove the pointer is
    // already null and this does nothing.
    StopListening();
    _roleData = nullptr;
    ImpactBase::Dispose();
}

} // namespace Game::Battle
