#pragma once
// Generate strategies: how many objects a cast spawns, where, turned which way and aimed at whom, and
// whether once or step by step over game time. An active deploy owns one, initialises it at each of
// its initialisations and calls Generate at each cast. Before a battle a spare instance of each class
// adds the counts of objects to create ahead of time.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "config/tables/skills/SkillTables.h"
#include "engine/core/Math.h"
#include "engine/timers/Timer.h"
#include "game/battle/skills/SkillData.h"
#include "game/battle/skills/SkillFireCtrl.h"

namespace Game::Battle {

class SkillDeploy;
class RoleData;
class BattleRole;

class SkillGenerateBase {
public:
    virtual ~SkillGenerateBase();

    virtual void Init(SkillDeploy* skillDeploy);
    virtual void Generate();
    virtual void AddPreCreateInfo(const cfg::BattleSkillCfg* skillCfg);
    virtual void AddPreCreateGenerateInfo(const cfg::BattleSkillCfg* skillCfg);
    // Spawns the objects of one step; false when the step cannot spawn.
    virtual bool ExeGenerate() { return true; }
    virtual void AfterDoGenerate();
    virtual void End();
    virtual void Dispose();

    void DoGenerate();
    SkillDeploy* Owner() const { return _owner; }
    bool IsDeploying() const { return _isDeploying; }
    int32_t GenId() const { return _genId; }

    // Told of every spawn request before the battle's spawned-object controller makes the object.
    static inline std::function<void(int32_t genId, const SkillData& skillData, RoleData* roleData,
                                     float hurtPer)>
        s_OnGenerateObject;

protected:
    // One object of the row's kind, with the caster's role data and the row's damage share.
    void Spawn(const SkillData& skillData);
    // The aim of a nearest-enemy row with a value of 1 or less: the heading to its first target
    // found from `origin`, else 0.
    float AimFromTargets(Engine::Vector2 origin);
    BattleSceneObject* OwnerCaster() const;

    SkillDeploy* _owner = nullptr;
    bool _isDeploying = false;
    int32_t _genId = 0;
};

class SkillGenerateNormal : public SkillGenerateBase {
public:
    bool ExeGenerate() override;
};

class SkillGenerateDirect : public SkillGenerateBase {
public:
    bool ExeGenerate() override;
};

class SkillGenerateBeads : public SkillGenerateBase {
public:
    bool ExeGenerate() override;
    virtual int32_t GetBallCount() const;
};

class SkillGenerateEnemyBeads : public SkillGenerateBeads {
public:
    void Init(SkillDeploy* skillDeploy) override;
    int32_t GetBallCount() const override { return _ballCount; }

private:
    int32_t _ballCount = 0;
};

// Steps `Times` times (below 0: until End), `Interval` ms of game time apart, the first at once.
class SkillGenerateRepeat : public SkillGenerateBase {
public:
    ~SkillGenerateRepeat() override;
    void Init(SkillDeploy* skillDeploy) override;
    void Generate() override;
    void AfterDoGenerate() override;
    void End() override;
    virtual void InitData(const cfg::SkillGenerate* skillGenerate) = 0;

    int32_t CurGenerateTimes() const { return _curGenerateTimes; }
    int32_t Times() const { return _times; }

protected:
    void StartRepeat();

    int32_t _curGenerateTimes = 0;
    Engine::TimerHandle _timer;
    float _interal = 0; // seconds
    int32_t _times = 0;
};

class SkillGenerateNearest : public SkillGenerateRepeat {
public:
    void InitData(const cfg::SkillGenerate* skillGenerate) override;
    bool ExeGenerate() override;
};

class SkillGenerateRandomRange : public SkillGenerateRepeat {
public:
    void Init(SkillDeploy* skillDeploy) override;
    void InitData(const cfg::SkillGenerate* skillGenerate) override;
    bool ExeGenerate() override;

private:
    float _width = 0, _height = 0;
};

class SkillGenerateRepeatNewTarget : public SkillGenerateRepeat {
public:
    void InitData(const cfg::SkillGenerate* skillGenerate) override;
    bool ExeGenerate() override;

private:
    Engine::Vector2 _targetPos;
};

class SkillGenerateRepeatSameTarget : public SkillGenerateRepeat {
public:
    void InitData(const cfg::SkillGenerate* skillGenerate) override;
    void Generate() override;
    bool ExeGenerate() override;

private:
    Engine::Vector2 _targetPos;
};

class SkillGenerateBullet : public SkillGenerateRepeat {
public:
    void InitData(const cfg::SkillGenerate* skillGenerate) override;
    bool ExeGenerate() override;
    void AddPreCreateGenerateInfo(const cfg::BattleSkillCfg* skillCfg) override;
    // The fan of a pattern row for an aim (degrees); null when the row is missing. The bullet's own
    // fan is the kept aim-free one; the aimed fan is new for each aim.
    virtual std::shared_ptr<const FireInfoList> GetListInfos(int32_t fireInfoId, float angle) const;
    virtual std::shared_ptr<const FireInfoList> GetListInfos2(int32_t fireInfoId, float angle) const;

protected:
    // The cast position (bullet-pos) or the caster's position (the other two).
    virtual bool FromCastPos() const { return false; }
    // The bean of this class: its parameters are read only then.
    virtual bool IsOwnBean(const cfg::SkillGenerate* bean) const;
    // One object per projectile: at origin + its offset, turned to the aim + its rotation.
    void SpawnFan(BattleSceneObject* caster, Engine::Vector2 origin, float aim, const FireInfoList& infos);

    int32_t _fireInfoId = 0;
};

class SkillGenerateBulletTwo : public SkillGenerateBullet {
public:
    std::shared_ptr<const FireInfoList> GetListInfos(int32_t fireInfoId, float angle) const override;

protected:
    bool IsOwnBean(const cfg::SkillGenerate* bean) const override;
};

class SkillGenerateBulletPos : public SkillGenerateBullet {
public:
    bool ExeGenerate() override;

protected:
    bool FromCastPos() const override { return true; }
    bool IsOwnBean(const cfg::SkillGenerate* bean) const override;
};

} // namespace Game::Battle
