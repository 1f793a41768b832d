/*
 * Casts skills, keeps their deploys and buffs for reuse, and gathers what a skill needs before a
 * battle. A cast finds the skill's row, takes a deploy from the pool of that skill or makes one
 * through SkillHelper, initialises it and usually deploys it at once. Objects made here are owned
 * by _skillObjects for as long as they are tracked, so the raw pointers handed out end with Clear
 * or the destructor. Preloading follows chains of skills and adds up counts, which PreCreate then
 * turns into warmed pools. End, Leave and Clear close a battle in increasing depth: ending,
 * recycling, then disposing.
 */
#include "game/battle/skills/SkillSystem.h"

#include <algorithm>
#include <cctype>

#include "config/ConfigManager.h"
#include "config/tables/skills/SkillTables.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "framework/pool/ObjectPoolManager.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleRole.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/objects/AllBattleGenObjCtrl.h"
#include "game/battle/skills/SkillBuff.h"
#include "game/battle/skills/SkillDeploy.h"
#include "game/battle/skills/SkillGenerate.h"
#include "game/battle/skills/SkillHelper.h"

namespace Game::Battle {

namespace {

// Fallback for Active while no battle system is set.
SkillSystem* g_active = nullptr;

bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

bool IsBattleRunning() {
    BattleSystem* system = BattleHelper::s_BattleSystem;
    return system && system->IsBattle();
}

} // namespace

// The first instance becomes the active one, and a later one takes over only through OnInit.
SkillSystem::SkillSystem() : _impactManger(std::make_unique<Game::Battle::ImpactManger>()) {
    if (!g_active) g_active = this;
}

SkillSystem::~SkillSystem() {
    // Deploys and buffs tied to roles go first; the pools keep nothing of this system.
    for (const std::string& key : _skillPoolKeys)
        BattleObjectPool::ClearPool(key);
    // Disposing comes after the pools are cleared, so a pool can no longer hand out an object that
    // is being taken down.
    for (auto& o : _skillObjects)
        o->Dispose();
    _skillObjects.clear();
    if (g_active == this) g_active = nullptr;
    // Detaches from the battle only if the battle still uses this instance. Another system may
    // have been set since, and it must stay in place.
    if (BattleSystem* battle = BattleSystem::Active(); battle && &battle->SkillSystem() == this)
        battle->SetSkillSystem(nullptr);
}

// The battle's own skill system has priority; the one remembered in g_active is used only without
// a battle.
SkillSystem* SkillSystem::Active() {
    if (BattleSystem* battle = BattleHelper::s_BattleSystem) return &battle->SkillSystem();
    return g_active;
}

void SkillSystem::OnInit() {
    g_active = this;
    // The battle casts through the architecture's skill system once it exists.
    if (BattleSystem* battle = BattleSystem::Active()) battle->SetSkillSystem(this);
}

// Null when the tables are not loaded, so callers test the row before using it.
const cfg::BattleSkillCfg* SkillSystem::GetSkillCfg(int32_t skillId) {
    const cfg::Tables* tables = Game::Runtime::ConfigManager::Tables();
    if (!tables || !tables->BattleSkill) return nullptr;
    return tables->BattleSkill->GetOrDefault(skillId);
}

const cfg::SkillBuffCfg* SkillSystem::GetBuffCfg(int32_t buffId) {
    const cfg::Tables* tables = Game::Runtime::ConfigManager::Tables();
    if (!tables || !tables->SkillBuff) return nullptr;
    return tables->SkillBuff->GetOrDefault(buffId);
}

// ---- casting -----------------------------------------------------------------------------------

SkillDeploy* SkillSystem::DoDeploySkill(const cfg::BattleSkillCfg* skillCfg, const SkillData& skillData,
                                        bool deployRightNow) {
    // Casting needs a running battle; outside one the result is null and nothing is created.
    // DeploySkillPA is the way around this test.
    if (!IsBattleRunning() || !skillCfg) return nullptr;
    SkillDeploy* deploy = MakeSkillDeploy(skillCfg);
    if (!deploy) return nullptr;
    deploy->Init(skillCfg, skillData);
    if (BattleSceneObject* caster = skillData.Caster) {
        Lumo::Action<> end(deploy, &SkillDeploy::End);
        // A deploy from the pool may be registered with this caster already. Removing the entry
        // before adding it keeps a single one, so End is not called twice when the caster is over.
        caster->RealOverEvent().Unregister(end);
        caster->RealOverEvent().Register(end);
    }
    // With deployRightNow false the deploy is only initialised, and the caller has to call Deploy
    // on the returned pointer.
    if (deployRightNow) deploy->Deploy();
    return deploy;
}

SkillDeploy* SkillSystem::DeploySkill(const cfg::BattleSkillCfg* skillCfg, const SkillData& skillData) {
    return DoDeploySkill(skillCfg, skillData, true);
}

SkillDeploy* SkillSystem::DeploySkill(int32_t skillId, const SkillData& skillData) {
    // An unknown id gives a null row, which DoDeploySkill answers with null.
    return DoDeploySkill(GetSkillCfg(skillId), skillData, true);
}

void SkillSystem::DeploySkill(BattleRole* caster, int32_t skillId, bool isEnemy, float x, float y) {
    const cfg::BattleSkillCfg* row = GetSkillCfg(skillId);
    if (!row || !caster) return;
    // Side and position come from the arguments, so a skill can be cast away from its caster or
    // for the other side. The overload below takes both from the caster.
    DoDeploySkill(row, SkillData::Spawn(caster, nullptr, isEnemy, Engine::Vector2(x, y), 0), true);
}

SkillDeploy* SkillSystem::DeploySkill(const cfg::BattleSkillCfg* skillCfg, BattleRole* caster,
                                      bool deployRightNow) {
    if (!skillCfg || !caster) return nullptr;
    return DoDeploySkill(skillCfg, SkillData::Spawn(caster, nullptr, caster->IsEnemy, caster->GetPos(), 0),
                         deployRightNow);
}

// Unlike DoDeploySkill, this neither asks for a running battle nor ties End to the caster's over
// event. It deploys at once and is what DeploySkillByList uses.
SkillDeploy* SkillSystem::DeploySkillPA(const cfg::BattleSkillCfg* skillCfg, const SkillData& skillData) {
    if (!skillCfg) return nullptr;
    SkillDeploy* deploy = MakeSkillDeploy(skillCfg);
    if (!deploy) return nullptr;
    deploy->Init(skillCfg, skillData);
    deploy->Deploy();
    return deploy;
}

void SkillSystem::DeploySkillByList(BattleRole* caster, const std::vector<int32_t>* skillList) {
    // RemoveSkill searches only this list, so it is emptied first to hold just the latest call's
    // deploys. This happens even when the caster or the skill list is null.
    _deploySkillPAList.clear();
    if (!caster || !skillList) return;
    SkillData data = SkillData::Create();
    data.Caster = caster;
    for (int32_t id : *skillList) {
        const cfg::BattleSkillCfg* row = GetSkillCfg(id);
        if (!row) continue;
        if (SkillDeploy* deploy = DeploySkillPA(row, data)) _deploySkillPAList.push_back(deploy);
    }
}

// Removes the first deploy with this skill id and reports whether there was one. Skills cast in
// other ways are not in the list and are not found.
bool SkillSystem::RemoveSkill(int32_t skillId) {
    for (SkillDeploy* deploy : _deploySkillPAList)
        if (deploy->Cfg() && deploy->Cfg()->ID == skillId) {
            deploy->Remove();
            return true;
        }
    return false;
}

void SkillSystem::ExeOnceImpacts(const std::vector<int32_t>& impactIds, BattleSceneObject* attacker,
                                 BattleRole* target) {
    _impactManger->ExeOnceImpacts(impactIds, attacker, target);
}

// ---- pooling and tracking ----------------------------------------------------------------------

SkillDeploy* SkillSystem::MakeSkillDeploy(const cfg::BattleSkillCfg* skillCfg) {
    if (!skillCfg) return nullptr;
    const std::string key = GetSkillPoolKey(skillCfg->ID);
    // The key is noted before the pool is asked, so that Clear and the destructor can empty every
    // pool used here.
    AddSkillPoolKey(key);
    // Returning the raw pointer is enough because _skillObjects still owns the object: it was
    // added there when made and stays until Clear, which empties the pools as well.
    if (auto pooled = std::dynamic_pointer_cast<SkillDeploy>(BattleObjectPool::GetObject(key)))
        return pooled.get();
    const std::string_view name = SkillHelper::BeanName(skillCfg->Deploy.get());
    std::shared_ptr<SkillDeploy> made = CreateSkillDeploy(name);
    if (!made) {
        // Only the copper records have no class, and their skills act outside the battle: a hero
        // carrying one is no fault, so the skill log alone hears of it.
        SkillHelper::DebugLog("DeploySkill skillCfg.Type is wrong: " + std::string(name));
        return nullptr;
    }
    _skillObjects.push_back(made);
    return made.get();
}

// Building the shared pointer from the unique one also sets up shared_from_this, which RecyleSkill
// needs to give the deploy back to its pool.
std::shared_ptr<SkillDeploy> SkillSystem::CreateSkillDeploy(std::string_view typeName) {
    return std::shared_ptr<SkillDeploy>(SkillHelper::MakeDeploy(typeName));
}

// Keeps each key once, however often a skill is cast, so clearing visits each pool a single time.
void SkillSystem::AddSkillPoolKey(const std::string& key) {
    if (std::find(_skillPoolKeys.begin(), _skillPoolKeys.end(), key) == _skillPoolKeys.end())
        _skillPoolKeys.push_back(key);
}

void SkillSystem::RecyleSkill(SkillDeploy* skillDeploy) {
    if (!skillDeploy) return;
    // The caster's event must let go before the deploy enters the pool. Otherwise the old caster's
    // end would stop the deploy while it serves another cast.
    if (BattleSceneObject* caster = skillDeploy->Caster())
        caster->RealOverEvent().Unregister(Lumo::Action<>(skillDeploy, &SkillDeploy::End));
    // The pool key is built from the row's id, so without a row there is no pool to return to.
    // Using the same key as MakeSkillDeploy means a deploy is reused only for its own skill.
    if (!skillDeploy->Cfg()) return;
    BattleObjectPool::RecycleObject(GetSkillPoolKey(skillDeploy->Cfg()->ID), skillDeploy->shared_from_this());
}

// Works like MakeSkillDeploy with one pool for each buff id. There is a single buff class, so no
// name lookup is needed.
SkillBuff* SkillSystem::GetOrCreateBuff(const cfg::SkillBuffCfg* buffCfg) {
    if (!buffCfg) return nullptr;
    const std::string key = GetBuffPoolKey(buffCfg->ID);
    AddSkillPoolKey(key);
    if (auto pooled = std::dynamic_pointer_cast<SkillBuff>(BattleObjectPool::GetObject(key)))
        return pooled.get();
    auto made = std::make_shared<SkillBuff>();
    _skillObjects.push_back(made);
    return made.get();
}

void SkillSystem::RecyleBuff(SkillBuff* skillBuff) {
    if (!skillBuff) return;
    // Effects are released before the row is checked, so a buff that was never given a row lets go
    // of them too.
    skillBuff->ReleaseEffects();
    if (!skillBuff->Cfg()) return;
    BattleObjectPool::RecycleObject(GetBuffPoolKey(skillBuff->Cfg()->ID), skillBuff->shared_from_this());
}

// Needs the template in the battle's cache already; nothing is loaded here. The result may be
// null, so a buff has to manage without its effect.
Engine::SceneObject* SkillSystem::GetBuffFXObject(const std::string& name) {
    if (name.empty() || IsBlank(name)) return nullptr;
    BattleSystem* battle = BattleHelper::s_BattleSystem;
    Engine::SceneObject* tmpl = battle ? battle->GetObjectFromCached(name) : nullptr;
    if (!tmpl) {
        SkillHelper::DebugLog("buff effect template is not loaded: " + name);
        return nullptr;
    }
    auto* pools = Lumo::Pool::ObjectPoolManager::Instance();
    return pools ? pools->Spawn(tmpl, nullptr) : nullptr;
}

// ---- preloading --------------------------------------------------------------------------------

void SkillSystem::AddPreLoadResBySkillList(const std::vector<int32_t>* skillList) {
    if (!skillList) return;
    for (int32_t id : *skillList)
        AddPreLoadRes(id);
}

void SkillSystem::AddPreLoadRes(int32_t skillId) {
    // The skills whose preload is under way: a follow-up chain, a spawned object's own skill or a
    // triggered skill that comes back to one of them would never end.
    const size_t depth = _preloadPath.size();
    int32_t id = skillId;
    // Follows NextSkillID from row to row. An id below 1 or an id without a row ends the chain.
    while (id >= 1) {
        const cfg::BattleSkillCfg* row = GetSkillCfg(id);
        if (!row) break;
        // Tested before the id is added, or each skill would find itself. For a chain 10, 11, 10
        // the path is {10, 11} when 10 comes up again, and the loop stops with a warning.
        if (std::find(_preloadPath.begin(), _preloadPath.end(), id) != _preloadPath.end()) {
            Engine::Log::Warning("skills preloaded from skill " + std::to_string(skillId) +
                                 " come back to skill " + std::to_string(id) + ": the preload stops there");
            break;
        }
        _preloadPath.push_back(id);
        AddPreCreateInfo(row);
        // Impacts, spawned objects and the spare deploy may lead back into this function for other
        // skills. They are asked while the current id is still on the path, which is how such a
        // loop is noticed.
        _impactManger->AddPreLoadRes(row->Impacts_Ref);
        if (row->Generate && row->Generate->GenId > 0) {
            if (AllBattleGenObjCtrl* objects = BattleHelper::s_AllBattleGenObjCtrl)
                objects->AddPreLoadRes(row->Generate->GenId);
        }
        BattleSystem* battle = BattleHelper::s_BattleSystem;
        if (battle && !row->SkillEffect.SkeletonRes.empty())
            battle->AddPreLoadResKey(row->SkillEffect.SkeletonRes, PreResType::SkeletonData);
        if (battle && !IsBlank(row->SoundEff)) battle->AddPreLoadResKey(row->SoundEff, PreResType::AudioClip);
        if (SkillDeploy* spare = GetSkillDeployForPreLoad(SkillHelper::BeanName(row->Deploy.get())))
            spare->AddPreLoadRes(row);
        id = row->NextSkillID;
    }
    // Cuts back to the length found on entry and does not clear, because an outer call may still
    // be at work. If it had {10} and this call added 20 and 21, {10} is what remains.
    _preloadPath.resize(depth);
}

void SkillSystem::AddImpactPreLoadRes(const std::vector<int32_t>& impactIds) {
    for (int32_t id : impactIds)
        _impactManger->DoAddPreLoadRes(id);
}

void SkillSystem::AddPreCreateInfo(const cfg::BattleSkillCfg* skillCfg) {
    if (!skillCfg) return;
    // Target values of 2 and above are used as the number of copies to prepare for each impact,
    // and lower ones count as one: 5 gives 5, 0 gives 1.
    const int32_t n = skillCfg->Target.Value >= 2 ? skillCfg->Target.Value : 1;
    _impactManger->DoPreCreate(skillCfg->Impacts, n);
    if (SkillGenerateBase* spare = GetSkillGenerateBase(SkillHelper::BeanName(skillCfg->Generate.get())))
        spare->AddPreCreateInfo(skillCfg);
}

void SkillSystem::DoAddPreCreateInfo(const std::string& resName, int32_t num) {
    if (resName.empty()) return;
    // Counts add up over all skills that name the same resource. Requests for 3 and then 2 make 5,
    // as a new entry starts at 0.
    _preCreateGenerateInfo[resName] += num;
}

// Keeps one spare deploy for each class name, used only to ask what to preload. Spares belong to
// this map and not to _skillObjects, so End, Leave and Clear do not reach them. An unknown name is
// not stored and gives null.
SkillDeploy* SkillSystem::GetSkillDeployForPreLoad(std::string_view typeName) {
    auto it = _skillDeployForPreLoadMap.find(typeName);
    if (it != _skillDeployForPreLoadMap.end()) return it->second.get();
    std::unique_ptr<SkillDeploy> made = SkillHelper::MakeDeploy(typeName);
    if (!made) return nullptr;
    SkillDeploy* raw = made.get();
    _skillDeployForPreLoadMap.emplace(std::string(typeName), std::move(made));
    return raw;
}

// One generator for each class name, made on first request and shared by every skill that names
// the class.
SkillGenerateBase* SkillSystem::GetSkillGenerateBase(std::string_view typeName) {
    auto it = _generateLogicMap.find(typeName);
    if (it != _generateLogicMap.end()) return it->second.get();
    std::unique_ptr<SkillGenerateBase> made = SkillHelper::MakeGenerate(typeName);
    if (!made) return nullptr;
    SkillGenerateBase* raw = made.get();
    _generateLogicMap.emplace(std::string(typeName), std::move(made));
    return raw;
}

// Has to run after the preload calls have gathered the counts and the templates are in the
// battle's cache. Names without a template are passed over.
void SkillSystem::PreCreate() {
    BattleSystem* battle = BattleHelper::s_BattleSystem;
    auto* pools = Lumo::Pool::ObjectPoolManager::Instance();
    for (const auto& [name, count] : _preCreateGenerateInfo) {
        Engine::SceneObject* tmpl = battle ? battle->GetObjectFromCached(name) : nullptr;
        if (!tmpl || count < 1 || !pools) continue;
        pools->WarmPool(tmpl, count);
    }
    // Emptied in full, including skipped names, so the next battle starts counting from zero.
    _preCreateGenerateInfo.clear();
}

// ---- battle lifecycle --------------------------------------------------------------------------

void SkillSystem::End() {
    // Works on a copy because an End may make new skill objects, and growing the vector would
    // break the loop. The copied shared pointers also keep each object alive through its own call.
    const auto snapshot = _skillObjects;
    for (auto& o : snapshot)
        o->End();
}

// Recycles the objects but keeps both them and the pool keys, so a later battle can reuse them.
// The list of deploys is emptied first, as its raw pointers would otherwise refer to recycled
// objects.
void SkillSystem::Leave() {
    _impactManger->Clear();
    _deploySkillPAList.clear();
    const auto snapshot = _skillObjects;
    for (auto& o : snapshot)
        o->Recycle();
}

// Goes further than Leave: the pools are emptied and the objects disposed and released, so deploy
// and buff pointers handed out earlier must not be used afterwards.
void SkillSystem::Clear() {
    _impactManger->Clear();
    _deploySkillPAList.clear();
    for (const std::string& key : _skillPoolKeys)
        BattleObjectPool::ClearPool(key);
    _skillPoolKeys.clear();
    // Takes the objects out of the member before disposing them, so anything a Dispose does to
    // _skillObjects cannot disturb the loop. The clear that follows is needed because the standard
    // leaves the contents of a moved-from vector open.
    const auto snapshot = std::move(_skillObjects);
    _skillObjects.clear();
    for (auto& o : snapshot)
        o->Dispose();
}

} // namespace Game::Battle
