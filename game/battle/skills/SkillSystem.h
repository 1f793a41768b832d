#pragma once
// Every cast of a battle goes through here: a skill row becomes a live deploy object (pooled by skill
// id), the deploys and buffs it creates are tracked so that the battle can end, recycle and dispose
// them, and before a battle the resources and pre-created objects its skills need are gathered.
// It owns the impact manager.
//
// Casts happen only while a battle runs (passive deploys of DeploySkillPA excepted). Nothing here
// throws: a missing row or class is logged through the skill log hook and the cast does not happen.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/architecture/Architecture.h"
#include "game/battle/BattleObjectPool.h"
#include "game/battle/skills/ImpactManger.h"
#include "game/battle/skills/SkillData.h"

namespace cfg {
struct BattleSkillCfg;
struct SkillBuffCfg;
} // namespace cfg
namespace Engine {
class SceneObject;
}

namespace Game::Battle {

class BattleRole;
class BattleSceneObject;
class SkillDeploy;
class SkillBuff;
class SkillGenerateBase;

// What the skill system tracks: deploys and buffs.
class ISkillObject : public IDispose {
public:
    virtual void Recycle() = 0;
    virtual void End() = 0;
};

class SkillSystem : public Lumo::Architecture::AbstractSystem {
public:
    SkillSystem();
    ~SkillSystem() override;

    // The system the battle casts through: the last one initialised; null before.
    static SkillSystem* Active();

    Game::Battle::ImpactManger& ImpactManger() { return *_impactManger; }

    static const cfg::BattleSkillCfg* GetSkillCfg(int32_t skillId);
    static const cfg::SkillBuffCfg* GetBuffCfg(int32_t buffId);

    // ---- casting -------------------------------------------------------------------------------
    // The one path of every active cast; null while no battle runs or when the row has no class.
    SkillDeploy* DoDeploySkill(const cfg::BattleSkillCfg* skillCfg, const SkillData& skillData,
                               bool deployRightNow);
    SkillDeploy* DeploySkill(const cfg::BattleSkillCfg* skillCfg, const SkillData& skillData);
    // A cast by id (spawned objects and components cast this way).
    virtual SkillDeploy* DeploySkill(int32_t skillId, const SkillData& skillData);
    // A cast by a role at a position (die skills, spawned objects' area casts).
    virtual void DeploySkill(BattleRole* caster, int32_t skillId, bool isEnemy, float x, float y);
    // Cast from the caster's position; the skill controller prepares its deploy with false.
    SkillDeploy* DeploySkill(const cfg::BattleSkillCfg* skillCfg, BattleRole* caster, bool deployRightNow);
    // A passive deploy: no battle check, no tie to the caster's end.
    SkillDeploy* DeploySkillPA(const cfg::BattleSkillCfg* skillCfg, const SkillData& skillData);
    void DeploySkillByList(BattleRole* caster, const std::vector<int32_t>* skillList);
    void DeploySkillByList(BattleRole* caster, const std::vector<int32_t>& skillList) {
        DeploySkillByList(caster, &skillList);
    }
    bool RemoveSkill(int32_t skillId);
    const std::vector<SkillDeploy*>& DeploySkillPAList() const { return _deploySkillPAList; }

    // Runs each impact once on the target (every hit carrying impacts).
    virtual void ExeOnceImpacts(const std::vector<int32_t>& impactIds, BattleSceneObject* attacker,
                                BattleRole* target);

    // ---- pooling and tracking ------------------------------------------------------------------
    SkillDeploy* MakeSkillDeploy(const cfg::BattleSkillCfg* skillCfg);
    std::shared_ptr<SkillDeploy> CreateSkillDeploy(std::string_view typeName);
    static std::string GetSkillPoolKey(int32_t skillID) { return "SkillDeploy" + std::to_string(skillID); }
    static std::string GetBuffPoolKey(int32_t buffID) { return "SkillBuff" + std::to_string(buffID); }
    void AddSkillPoolKey(const std::string& key);
    void RecyleSkill(SkillDeploy* skillDeploy);
    SkillBuff* GetOrCreateBuff(const cfg::SkillBuffCfg* buffCfg);
    void RecyleBuff(SkillBuff* skillBuff);
    // A pooled effect object of a template name; null for a blank name or an uncached template
    // (logged).
    Engine::SceneObject* GetBuffFXObject(const std::string& name);
    size_t SkillObjectCount() const { return _skillObjects.size(); }

    // ---- preloading ----------------------------------------------------------------------------
    void AddPreLoadResBySkillList(const std::vector<int32_t>* skillList);
    void AddPreLoadResBySkillList(const std::vector<int32_t>& skillList) {
        AddPreLoadResBySkillList(&skillList);
    }
    // The skill and its follow-up chain (a chain that comes back to a skill stops there, logged).
    virtual void AddPreLoadRes(int32_t skillId);
    // What the listed impacts need loaded (spawned objects' attack impacts).
    void AddImpactPreLoadRes(const std::vector<int32_t>& impactIds);
    void AddPreCreateInfo(const cfg::BattleSkillCfg* skillCfg);
    void DoAddPreCreateInfo(const std::string& resName, int32_t num);
    SkillDeploy* GetSkillDeployForPreLoad(std::string_view typeName);
    SkillGenerateBase* GetSkillGenerateBase(std::string_view typeName);
    const std::map<std::string, int32_t>& PreCreateGenerateInfo() const { return _preCreateGenerateInfo; }
    virtual void PreCreate();

    // ---- battle lifecycle ----------------------------------------------------------------------
    virtual void End();
    virtual void Leave();
    virtual void Clear();

protected:
    void OnInit() override;

private:
    std::unique_ptr<Game::Battle::ImpactManger> _impactManger;
    std::vector<std::shared_ptr<ISkillObject>> _skillObjects;
    std::vector<std::string> _skillPoolKeys;
    std::vector<SkillDeploy*> _deploySkillPAList;
    std::map<std::string, std::unique_ptr<SkillDeploy>, std::less<>> _skillDeployForPreLoadMap;
    std::map<std::string, int32_t> _preCreateGenerateInfo;
    std::map<std::string, std::unique_ptr<SkillGenerateBase>, std::less<>> _generateLogicMap;
    std::vector<int32_t> _preloadPath;
};

} // namespace Game::Battle
