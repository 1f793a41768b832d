/*
 * Turns impact row ids into running effects, in two ways. Chains built for a buff are new objects
 * handed to the caller, while one-shot runs, preloads and pre-creation share one instance per
 * class name, kept in a map and initialised with the row just before use. A shared instance
 * therefore holds the last row it was given, and nothing may rely on its state between two uses.
 * One-shot runs can nest, and a depth counter gives each level its own target list.
 */
#include "game/battle/skills/ImpactManger.h"

#include "config/ConfigManager.h"
#include "config/tables/skills/SkillTables.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/skills/SkillHelper.h"

namespace Game::Battle {

ImpactManger::ImpactManger() : _impactOnceCtrl(*this) {}
ImpactManger::~ImpactManger() = default;

// Ids of 0 and below mean no impact and never reach the table; the callers here skip a null row.
const cfg::ImpactCfg* ImpactManger::GetCfg(int32_t id) {
    const cfg::Tables* tables = Game::Runtime::ConfigManager::Tables();
    if (!tables || !tables->SkillImpact || id <= 0) return nullptr;
    return tables->SkillImpact->GetOrDefault(id);
}

void ImpactManger::CreateImpactCtrls(const std::vector<int32_t>* impactIDs,
                                     std::vector<std::unique_ptr<ImpactCtrl>>* impactCtrls,
                                     const std::string& sign) {
    if (!impactIDs || !impactCtrls) return;
    for (int32_t id : *impactIDs)
        impactCtrls->push_back(CreateImpactCtrl(id, sign));
}

std::unique_ptr<ImpactCtrl> ImpactManger::CreateImpactCtrl(int32_t impactID, const std::string& sign) {
    auto ctrl = std::make_unique<ImpactCtrl>();
    ctrl->Sign = sign;
    ctrl->Create(impactID);
    return ctrl;
}

void ImpactManger::ExeOnceImpacts(const std::vector<int32_t>& impactIDs, BattleSceneObject* attacker,
                                  BattleRole* target) {
    // Each nesting depth has its own scratch list: an inner run does not retarget the outer one.
    if (_tempBattleRoles.size() <= _onceDepth)
        _tempBattleRoles.push_back(std::make_unique<std::vector<BattleRole*>>());
    std::vector<BattleRole*>* scratch = _tempBattleRoles[_onceDepth].get();
    // Raised before the loop so that a hit raised by an impact takes the next list: the outer run
    // uses list 0, the inner one list 1. The lists sit behind pointers, so adding one does not
    // move those in use.
    ++_onceDepth;
    for (int32_t id : impactIDs) {
        // Refilled for each id, because a run may have changed the list it was given.
        scratch->clear();
        scratch->push_back(target);
        _impactOnceCtrl.Execute(attacker, scratch, id);
    }
    scratch->clear();
    --_onceDepth;
}

void ImpactManger::ExeOnceImpacts(const std::vector<int32_t>& impactIDs, BattleSceneObject* attacker,
                                  std::vector<BattleRole*>* targets) {
    for (int32_t id : impactIDs)
        _impactOnceCtrl.Execute(attacker, targets, id);
}

void ImpactManger::ExeOnceImpact(int32_t impactId, BattleSceneObject* attacker, BattleRole* target) {
    ExeOnceImpacts(std::vector<int32_t>{impactId}, attacker, target);
}

ImpactBase* ImpactManger::GetImpactByName(std::string_view name) {
    auto it = _impactCachedMap.find(name);
    if (it != _impactCachedMap.end()) return it->second.get();
    std::unique_ptr<ImpactBase> made = SkillHelper::MakeImpact(name);
    if (!made) {
        SkillHelper::DebugLog("invalid ImpactBase name |" + std::string(name) + "|");
        return nullptr;
    }
    ImpactBase* raw = made.get();
    _impactCachedMap.emplace(std::string(name), std::move(made));
    return raw;
}

void ImpactManger::AddPreLoadRes(const std::vector<cfg::RowRef<cfg::ImpactCfg>>& impactCfgs) {
    for (const auto& ref : impactCfgs)
        if (const cfg::ImpactCfg* row = ref.Get())
            if (ImpactBase* shared = GetImpactByName(row->LogicName)) {
                // Init comes first: the instance may still hold another row of its class and would
                // report that row's resources.
                shared->Init(row, &_impactOnceCtrl);
                shared->AddPreLoadRes();
            }
}

void ImpactManger::AddPreLoadRes(const std::vector<const cfg::ImpactCfg*>& impactCfgs) {
    for (const cfg::ImpactCfg* row : impactCfgs)
        if (row)
            if (ImpactBase* shared = GetImpactByName(row->LogicName)) {
                shared->Init(row, &_impactOnceCtrl);
                shared->AddPreLoadRes();
            }
}

void ImpactManger::DoAddPreLoadRes(int32_t impactId) {
    if (const cfg::ImpactCfg* row = GetCfg(impactId)) AddPreLoadRes(std::vector<const cfg::ImpactCfg*>{row});
}

void ImpactManger::DoPreCreate(const std::vector<int32_t>& impactIdList, int32_t count) {
    // Stays 1 without a battle system. With a count of 3 and a multiplier of 2, each id is asked
    // for 6; the overload for a single id takes its count as given.
    int32_t multi = 1;
    if (BattleSystem* system = BattleHelper::s_BattleSystem) multi = system->GetPreCreateMultiData().Impact;
    for (int32_t id : impactIdList)
        DoPreCreate(id, count * multi);
}

void ImpactManger::DoPreCreate(int32_t impactId, int32_t count) {
    const cfg::ImpactCfg* row = GetCfg(impactId);
    if (!row) return;
    if (ImpactBase* shared = GetImpactByName(row->LogicName)) {
        shared->Init(row, &_impactOnceCtrl);
        shared->PreCreate(count);
    }
}

// Drops the role pointers left in the scratch lists; the lists and the shared instances stay for
// the next use.
void ImpactManger::Clear() {
    _impactOnceCtrl.Dispose();
    for (auto& list : _tempBattleRoles)
        list->clear();
}

} // namespace Game::Battle
