#pragma once
// Buffs: timed, stackable effects that live on one role. A buff shows a one-shot and a looping
// effect on its role and runs its row's impact chains when it starts, on every tick, when it is
// applied again and when it ends. A role holds its buffs in its buff component; heroes and bosses use
// variants that refuse configured categories. Buff objects are pooled per buff id by the skill
// system and keep their chains from one use to the next.
//
// Removal by category removes the first (oldest) matching buff only: each lethal hit a role survives
// in the life-saving state consumes one of its buffs of that category.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/battle/IBattleComponent.h"
#include "game/battle/skills/ImpactCtrl.h"
#include "game/battle/skills/SkillSystem.h"

namespace cfg {
struct SkillBuffCfg;
struct EnemyCfg;
} // namespace cfg
namespace Engine {
class SceneObject;
}

namespace Game::Battle {

class BattleRole;
class BattleSceneObject;

class SkillBuff : public ISkillObject, public std::enable_shared_from_this<SkillBuff> {
public:
    ~SkillBuff() override;

    // Starts the buff on `behiter`. A duration at or above 0 replaces the row's (a curse buff runs
    // with the duration of the skill that carries it).
    void Init(const cfg::SkillBuffCfg* cfg, BattleSceneObject* attacker, BattleRole* behiter,
              const std::string& sign, bool isBoss, float effectTimeOverride = -1);
    // True when the buff has expired.
    bool Update(float deltaTime);
    // A second application of the same buff.
    void Overlap();
    // Ends the buff and returns it to the pool; a second call does nothing.
    void Remove();

    void Dispose() override;
    void Recycle() override {}
    void End() override {}

    const cfg::SkillBuffCfg* Cfg() const { return _cfg; }
    int32_t CurStackNum() const { return _curStackNum; }
    float RemainTime() const { return _remainTime; }
    float CurSpendTime() const { return _curSpendTime; }
    const std::string& BuffSign() const { return _sign; }
    bool IsRemoved() const { return _isRemoved; }
    Engine::SceneObject* OnceFrameAnimation() const { return _onceFrameAnimation.Get(); }
    Engine::SceneObject* LoopFrameAnimation() const { return _loopFrameAnimation.Get(); }
    // The effect objects go back to the object pool.
    void ReleaseEffects();

private:
    // A pooled effect on the role, its frame animation set to the row's sorting order and `isLoop`.
    void EndOnceEffect(Engine::SceneObject* fx);
    Engine::Ref<Engine::SceneObject> SetEffect(const std::string& name, Engine::Vector3 offset,
                                               Engine::Vector3 scale, BattleRole* behiter, bool isLoop);
    void DoImpacts(BattleSceneObject* attacker, BattleRole* role);

    const cfg::SkillBuffCfg* _cfg = nullptr;
    int32_t _curStackNum = 1;
    bool _timeLimit = true;
    float _remainTime = 0;
    float _curSpendTime = 0;
    float _nextEffectTime = 0;
    std::unique_ptr<ImpactCtrls> _impactCtrls;
    std::string _sign;
    bool _isRemoved = false;
    Engine::Ref<Engine::SceneObject> _onceFrameAnimation, _loopFrameAnimation;
};

class SkillBuffCtrl : public Engine::Component, public IBattleComponent {
public:
    ~SkillBuffCtrl() override;

    void OnStart() override {}
    void OnEnd() override { _isOver = true; }
    void OnUpdate() override;
    void OnRecycle() override;
    void OnDispose() override;
    void Init(BattleRole* role, const std::vector<int32_t>* params) override;
    virtual void AddBuff(int32_t buffId, BattleSceneObject* attacker, BattleRole* beHiter);

    void AddBuff(const cfg::SkillBuffCfg* cfg, BattleSceneObject* attacker, BattleRole* beHiter, bool isBoss,
                 float effectTimeOverride = -1);
    SkillBuff* GetBuff(int32_t buffId) const;
    SkillBuff* CreateBuff(const cfg::SkillBuffCfg* cfg);
    void RemoveBuffById(int32_t buffId);
    virtual void RemoveBuffByCategory(int32_t category);
    void RemoveBuff(const std::function<bool(const SkillBuff&)>& predicate);
    void RemoveAllBuffByType(int32_t type);
    void RemoveAllBuff();
    int32_t GetBuffCount(int32_t type) const;
    int32_t TotalBuffCount() const { return static_cast<int32_t>(_skillBuffList.size()); }
    int32_t AddCount() const { return _addCount; }
    bool IsOver() const { return _isOver; }
    const std::vector<SkillBuff*>& Buffs() const { return _skillBuffList; }

protected:
    // Logs an unknown buff id through `log` and answers null.
    static const cfg::SkillBuffCfg* FindBuffCfg(int32_t buffId, void (*log)(std::string_view));
    void EraseFirst(SkillBuff* buff);

    BattleRole* _battleRole = nullptr;
    int32_t _addCount = 0;
    std::vector<SkillBuff*> _skillBuffList;
    std::vector<SkillBuff*> _tempNeedClearBuffList;
    bool _isOver = false;
};

// Heroes refuse the categories of the heroes' resist list.
class SkillHeroBuffCtrl : public SkillBuffCtrl {
public:
    void AddBuff(int32_t buffId, BattleSceneObject* attacker, BattleRole* beHiter) override;
};

// Bosses refuse the categories of their enemy row.
class SkillBOSSBuffCtrl : public SkillBuffCtrl {
public:
    void Init(BattleRole* role, const std::vector<int32_t>* params) override;
    void AddBuff(int32_t buffId, BattleSceneObject* attacker, BattleRole* beHiter) override;
    // The boss's row; the boss sets it when it initialises.
    void SetEnemyCfg(const cfg::EnemyCfg* cfg) { _cfg = cfg; }

private:
    const cfg::EnemyCfg* _cfg = nullptr;
};

// Params[0]: the buff id. Adds the buff to each target, and takes it back in the remove phase.
class ImpactAddBuff : public ImpactBase {
public:
    void Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) override;
    void DoAdd() override;
    void DoRemove() override;
    void AddPreLoadRes() override;
    void PreCreate(int32_t count) override;
    int32_t BuffId() const { return _buffId; }

    // The duration the buffs of this impact run with (at or above 0), set by the deploy that runs the
    // chain; below 0: the row's own.
    float EffectTimeOverride = -1;

private:
    int32_t _buffId = 0;
};

} // namespace Game::Battle
