#pragma once
// A boss fights by a list of behaviours from its AI row, run one after the other in a cycle:
// enter, update each frame until finished, leave, next (after the last, the first again).
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/battle/IBattleComponent.h"

namespace cfg {
struct AICfg;
class AIBehaviorData;
struct BattleSkillCfg;
struct BossNormalAIBehavior;
struct BossDefenseAIBehavior;
} // namespace cfg

namespace Game::Battle {

class AICtrl;
class BattleRole;
class BattleEnemyPhyX;
class BOSSData;
class RoleAnimCtrl;

// What the behaviours ask of a boss's skill component.
class IBossSkillCaster {
public:
    virtual ~IBossSkillCaster() = default;
    // Drops the current skill, waits `coolTime` seconds and casts `skill` once; nothing for null.
    virtual void DeploySkill(const cfg::BattleSkillCfg* skill, float coolTime) = 0;
    // True while a skill is held (waiting or being cast).
    virtual bool IsDeploying() const = 0;
    // Casts at once; the role's skill-cast event fires first only with `fireEvent`.
    virtual void DeploySkillRightNow(const cfg::BattleSkillCfg* skill, bool fireEvent) = 0;
};

class IAIBehavior {
public:
    virtual ~IAIBehavior() = default;
    virtual void Init(AICtrl* ctrl, const cfg::AIBehaviorData* data) = 0;
    virtual void Dispose() = 0;
    virtual void Enter() = 0;
    virtual void Leave() = 0;
    virtual void Update() = 0;
    virtual bool IsFinish() const = 0;
};

// Wait, then cast a skill once.
class BossNormalAIBehavior : public IAIBehavior {
public:
    void Init(AICtrl* ctrl, const cfg::AIBehaviorData* data) override;
    void Enter() override;
    void Leave() override { _bossSkillCtrl = nullptr; }
    bool IsFinish() const override;
    void Update() override {}
    void Dispose() override;

protected:
    AICtrl* _aICtrl = nullptr;
    IBossSkillCaster* _bossSkillCtrl = nullptr;

private:
    const cfg::BossNormalAIBehavior* _data = nullptr;
};

// Walk to the field's centre, stand, raise a shield and cast the defence skill, then cast a skill.
class BossDefenseAIBehavior final : public BossNormalAIBehavior {
public:
    void Init(AICtrl* ctrl, const cfg::AIBehaviorData* data) override;
    void Enter() override;
    void Leave() override;
    bool IsFinish() const override;
    void Update() override;
    bool IsDefensing() const { return _isDefensing; }

private:
    void AimAtMark();
    void ChangeToDefense();
    void ChangeToNormal();
    void RecoverEnemyPhyX();
    void OnDeploySkill(BattleRole* role);
    void OnDefensePerChange(float share);

    const cfg::BossDefenseAIBehavior* _data = nullptr;
    BOSSData* _bOSSData = nullptr;
    BattleEnemyPhyX* _battleEnemyPhyX = nullptr;
    RoleAnimCtrl* _roleAnimCtrl = nullptr;
    bool _isDefensing = false;
    bool _handlersOn = false;
    Engine::Vector2 _pos;
};

struct AIHelper {
    // A new behaviour of the class registered for the name; null for a blank or unknown name.
    static std::unique_ptr<IAIBehavior> CreateAILogic(std::string_view name);
};

class AICtrl : public Engine::Component, public IBattleComponent {
public:
    template <class V> void Fields(V&) {}

    // The skills of every behaviour of the AI row params[0] names.
    void PreLoadRes(const std::vector<int32_t>* params) override;
    void Init(BattleRole* owner, const std::vector<int32_t>* params) override;
    void OnStart() override;
    void OnUpdate() override;
    void OnEnd() override {}
    void OnRecycle() override;
    void OnDispose() override;

    BattleRole* GetBattleRole() const { return _battleRole; }
    size_t BehaviorCount() const { return _aIBehaviors.size(); }
    IAIBehavior* Current() const { return _curAIBehavior; }
    int32_t Index() const { return aiIndex; }

private:
    void ChangeAI();

    std::vector<std::unique_ptr<IAIBehavior>> _aIBehaviors;
    int32_t aiIndex = 0;
    IAIBehavior* _curAIBehavior = nullptr;
    BattleRole* _battleRole = nullptr;
    const cfg::AICfg* _aICfg = nullptr;
};

} // namespace Game::Battle
