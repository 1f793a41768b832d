/*
 * Builds and runs chains of impacts, where each config row names its logic class and the row that
 * follows. ImpactCtrl owns one chain made by Create and walks it in Run for add, update or remove.
 * ImpactOnceCtrl walks a chain without owning it, using the manager's shared instances, which it
 * sets up again for each row. ImpactCtrls holds one ImpactCtrl per starting id: Create comes
 * first, then SetTarget, then the Run calls. An impact learns the current operation from its
 * owner's Opt, so Opt is set before a chain is walked.
 */
#include "game/battle/skills/ImpactCtrl.h"

#include <algorithm>
#include <array>

#include "config/tables/skills/SkillTables.h"
#include "engine/core/Log.h"
#include "game/battle/skills/ImpactManger.h"
#include "game/battle/skills/SkillHelper.h"

namespace Game::Battle {

namespace {
// Longest chain a run follows; real chains are a handful of links.
constexpr size_t kMaxChainSteps = 64;
} // namespace

// ---- ImpactBase --------------------------------------------------------------------------------

void ImpactBase::Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) {
    _cfg = cfg;
    _owner = owner;
}

void ImpactBase::Dispose() {
    _cfg = nullptr;
    _attacker = nullptr;
    // The list is borrowed, not owned: it must still exist at this point, and whoever else holds
    // it sees it emptied.
    if (_beHiters) _beHiters->clear();
    _beHiters = nullptr;
    _owner = nullptr;
}

void ImpactBase::SetTarget(BattleSceneObject* attacker, std::vector<BattleRole*>* targets) {
    // A null list leaves the attacker unchanged too, so the two are always replaced together.
    if (!targets) return;
    _attacker = attacker;
    _beHiters = targets;
}

void ImpactBase::ExeRun() {
    if (!_owner) return;
    switch (_owner->Opt) {
    case ImpactOpt::Add:
        DoAdd();
        break;
    case ImpactOpt::Update:
        DoUpdate();
        break;
    case ImpactOpt::Remove:
        DoRemove();
        break;
    default:
        break;
    }
}

// The result tells the chain walk whether to go on: false only when no owner is set, and true even
// if the operation did nothing.
bool ImpactBase::Run() {
    if (!_owner) return false;
    ExeRun();
    return true;
}

bool ImpactBase::HasParams(size_t count, const char* className) const {
    if (_cfg && _cfg->Params.size() >= count) return true;
    Engine::Log::Warning(std::string(className) + ": impact row " + std::to_string(_cfg ? _cfg->ID : 0) +
                         " has fewer than " + std::to_string(count) + " parameters; it does nothing");
    return false;
}

// ---- ImpactCtrl --------------------------------------------------------------------------------

void ImpactCtrl::Create(int32_t impactId) {
    // A controller that already has a chain keeps it; Dispose has to come before another Create.
    if (!_impacts.empty()) return;
    std::vector<int32_t> seen;
    int32_t id = impactId;
    // The chain ends normally at the first id without a row.
    while (const cfg::ImpactCfg* row = ImpactManger::GetCfg(id)) {
        // Rows 5, 7, 5 would loop for ever. The second 5 is found in the list, so the chain holds
        // just 5 and 7.
        if (std::find(seen.begin(), seen.end(), id) != seen.end()) {
            Engine::Log::Warning("impact chain from row " + std::to_string(impactId) + " comes back to row " +
                                 std::to_string(id) + ": the chain ends before it");
            break;
        }
        seen.push_back(id);
        std::unique_ptr<ImpactBase> impact = SkillHelper::MakeImpact(row->LogicName);
        if (!impact) {
            Engine::Log::Warning("impact row " + std::to_string(id) + " names no impact class \"" +
                                 row->LogicName + "\": the chain ends before it");
            break;
        }
        impact->Init(row, this);
        if (!_impactHead) _impactHead = impact.get();
        _impacts.push_back(std::move(impact));
        id = row->NextImpactID;
    }
}

void ImpactCtrl::SetTarget(BattleSceneObject* attacker, std::vector<BattleRole*>* targets) {
    _attacker = attacker;
    _beHiters = targets;
}

void ImpactCtrl::Run(ImpactOpt opt) {
    Opt = opt;
    ExeImpact(_impactHead);
}

// Walks from the given impact along NextImpactID. It stops at a row already run, after 64 steps,
// at an impact without an owner, or where the next id is not positive or cannot be found.
void ImpactCtrl::ExeImpact(ImpactBase* impact) {
    std::array<int32_t, kMaxChainSteps> seen{};
    size_t steps = 0;
    while (impact) {
        // The row is read before the run: a nested one-shot run may initialise this shared instance
        // again with another row.
        const cfg::ImpactCfg* row = impact->Cfg();
        const int32_t id = row ? row->ID : 0;
        // Tested before the id is stored, so a full array ends the run instead of being written
        // past its end. Only the filled part is searched, as the zeros behind it would match an id
        // of 0.
        if (std::find(seen.begin(), seen.begin() + static_cast<std::ptrdiff_t>(steps), id) !=
                seen.begin() + static_cast<std::ptrdiff_t>(steps) ||
            steps == kMaxChainSteps) {
            if (_logRevisit)
                Engine::Log::Warning("impact chain comes back to row " + std::to_string(id) +
                                     ": the run stops");
            return;
        }
        seen[steps++] = id;
        _curImpact = impact;
        impact->SetTarget(_attacker, _beHiters);
        if (!impact->Run()) return;
        if (!row || row->NextImpactID <= 0) return;
        // Virtual: an ImpactCtrl searches its own chain, while ImpactOnceCtrl sets up a shared
        // instance for the row.
        impact = GetImpactByID(row->NextImpactID);
    }
}

ImpactBase* ImpactCtrl::GetImpactByID(int32_t id) {
    for (auto& impact : _impacts)
        if (impact->Cfg() && impact->Cfg()->ID == id) return impact.get();
    return nullptr;
}

void ImpactCtrl::Dispose() {
    _impacts.clear();
    _impactHead = nullptr;
    _curImpact = nullptr;
    _attacker = nullptr;
    if (_beHiters) _beHiters->clear();
    _beHiters = nullptr;
}

// ---- ImpactOnceCtrl ----------------------------------------------------------------------------

ImpactBase* ImpactOnceCtrl::GetImpactByID(int32_t id) {
    const cfg::ImpactCfg* row = ImpactManger::GetCfg(id);
    if (!row) return nullptr;
    ImpactBase* shared = _manager.GetImpactByName(row->LogicName);
    if (!shared) {
        Engine::Log::Warning("impact row " + std::to_string(id) + " names no impact class \"" +
                             row->LogicName + "\": skipped");
        return nullptr;
    }
    // One instance serves every row with this logic name, so setting it up replaces the row it
    // held. The pointer is good for the current step, not for keeping.
    shared->Init(row, this);
    return shared;
}

// Runs the chain from this id once as an add. The fields are saved on the stack and put back
// afterwards, so an impact may call Execute again from inside a run and the outer chain goes on
// with its own attacker, targets and operation.
void ImpactOnceCtrl::Execute(BattleSceneObject* attacker, std::vector<BattleRole*>* targets, int32_t id) {
    // A run inside another leaves the outer run's state as it found it.
    BattleSceneObject* outerAttacker = _attacker;
    std::vector<BattleRole*>* outerTargets = _beHiters;
    ImpactBase* outerImpact = _curImpact;
    const ImpactOpt outerOpt = Opt;
    _logRevisit = true;
    _attacker = attacker;
    _beHiters = targets;
    Opt = ImpactOpt::Add;
    ExeImpact(GetImpactByID(id));
    _attacker = outerAttacker;
    _beHiters = outerTargets;
    _curImpact = outerImpact;
    Opt = outerOpt;
}

// ---- ImpactCtrls -------------------------------------------------------------------------------

void ImpactCtrls::Create(const std::vector<int32_t>* impactIDs, const std::string& sign) {
    // Drops the earlier controllers first, so calling this again replaces the set instead of
    // adding to it.
    Dispose();
    _created = true;
    if (!impactIDs) return;
    // The conditional yields a temporary string, and binding it to a const reference keeps it
    // alive to the end of the function.
    const std::string& key = sign.empty() ? std::string("ImpactCtrls") : sign;
    for (int32_t id : *impactIDs) {
        auto ctrl = std::make_unique<ImpactCtrl>();
        ctrl->Sign = key;
        ctrl->Create(id);
        _impactCtrls.push_back(std::move(ctrl));
    }
}

void ImpactCtrls::SetTarget(BattleSceneObject* attacker, BattleRole* target) {
    _targets.clear();
    _targets.push_back(target);
    // The controllers store this address and not a copy, so the next single-target call changes
    // what they all see.
    SetTarget(attacker, &_targets);
}

void ImpactCtrls::SetTarget(BattleSceneObject* attacker, std::vector<BattleRole*>* targets) {
    if (!targets) return;
    for (auto& c : _impactCtrls)
        c->SetTarget(attacker, targets);
}

void ImpactCtrls::RunAll(ImpactOpt opt) {
    // Goes by index and reads the size on each pass, since an iterator could turn invalid if a run
    // changed the list.
    for (size_t i = 0; i < _impactCtrls.size(); ++i)
        _impactCtrls[i]->Run(opt);
}

void ImpactCtrls::RunAdd() {
    RunAll(ImpactOpt::Add);
}

void ImpactCtrls::RunUpdate(int32_t curStackNum) {
    // Every controller gets the stack count before the first one runs, so no impact sees the count
    // of an earlier update.
    for (auto& c : _impactCtrls)
        c->CurStackNum = curStackNum;
    RunAll(ImpactOpt::Update);
}

void ImpactCtrls::RunRemove() {
    RunAll(ImpactOpt::Remove);
}

void ImpactCtrls::Dispose() {
    for (auto& c : _impactCtrls)
        c->Dispose();
    _impactCtrls.clear();
    _created = false;
}

} // namespace Game::Battle
