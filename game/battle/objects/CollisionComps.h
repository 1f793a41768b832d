#pragma once
// Collision components: what a spawned object does when its trigger touches something (engine
// trigger-enter notices, delivered after the physics step). The base deals the object's damage to
// the touched role and ends the object; the members pierce, chain, rebound off the walls, cast a
// follow-up skill, count hits or only run the object's impacts.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "game/battle/objects/BattleComponent.h"

namespace Engine {
class Collider2D;
}

namespace Game::Battle {

class BattleRole;
struct CalcateHurtInfo;

class NormalCollisionComp : public BattleComponent {
public:
    void OnInit(BattleGenerateObject* owner) override;
    void OnUpdate() override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;

    virtual void DealCollision(Engine::Collider2D* collider);
    // After a handled contact: the object ends.
    virtual void AfterDealCollision();
    // Called by the damage routine once it has dealt with a role (not after a dodge).
    virtual void DealDamageCallBack(BattleRole* /*battleRole*/, CalcateHurtInfo& /*calcateHurtInfo*/) {}

    // The field grown by the object's radius on every side (lower edges inside, upper outside).
    const Engine::Rect& FieldRect() const { return _rect; }

protected:
    // The damage of one hit: the object's share of its caster's attack.
    int64_t HitDamage() const;
    // The damage routine with this object's row (hit effect, shake, impacts, hit event).
    void DealDamage(Engine::Collider2D* collider, int64_t damage, bool withCallback);
    static bool IsWall(const Engine::Collider2D* collider);
    // Walls ignored, no end on contact, no field check: the piercing members.
    virtual bool IgnoresWalls() const { return false; }
    virtual bool ChecksField() const { return true; }

    float _interval = 0.1f;
    float _curLastTime = 0;
    Engine::Rect _rect;
};

// Pierces everything until its lifetime ends.
class NoRecycleCollisionComp : public NormalCollisionComp {
public:
    void AfterDealCollision() override {}

protected:
    bool IgnoresWalls() const override { return true; }
    bool ChecksField() const override { return false; }
};

// Any contact casts param 0 and ends the object; no damage.
class DeploySkillCollisionComp : public NormalCollisionComp {
public:
    int32_t SkillId = 0;
    void InitData(const std::vector<int32_t>& arges) override;
    void PreLoadRes(const std::vector<int32_t>& arges) override;
    void DealCollision(Engine::Collider2D* collider) override;
};

// Hits a chain of different enemies. Param 0: hits before the object ends.
class ChangeTargetCollisionComp : public NormalCollisionComp {
public:
    int32_t TotalCount = 0;
    void InitData(const std::vector<int32_t>& arges) override;
    void OnInit(BattleGenerateObject* owner) override;
    void OnRecycle() override;
    void AfterDealCollision() override {}
    void DealDamageCallBack(BattleRole* battleRole, CalcateHurtInfo& info) override;
    const std::vector<int32_t>& ExcludeList() const { return _excludeList; }

protected:
    // A role already hit in this flight is passed through.
    bool IsExcluded(const Engine::Collider2D* collider) const;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;

    std::vector<BattleRole*> _battleRoles;
    std::vector<int32_t> _excludeList;
};

// Casts param 1 on every contact and chains without damage.
class ChangeTargetDeploySkillCollisionComp : public ChangeTargetCollisionComp {
public:
    int32_t SkillId = 0;
    void InitData(const std::vector<int32_t>& arges) override;
    void PreLoadRes(const std::vector<int32_t>& arges) override;
    void DealCollision(Engine::Collider2D* collider) override;
};

// Ends after param 0 (+ the team's extra sword hits) counted hits; retargets a random homer.
class AttackTimesCollisionComp : public NormalCollisionComp {
public:
    void InitData(const std::vector<int32_t>& arges) override;
    void OnInit(BattleGenerateObject* owner) override;
    void AfterDealCollision() override {}
    void DealDamageCallBack(BattleRole* battleRole, CalcateHurtInfo& info) override;
    int32_t AttackTimes() const { return _attackTimes; }

protected:
    bool IgnoresWalls() const override { return true; }
    bool ChecksField() const override { return false; }

private:
    int32_t _attackTimes = 0;
    int32_t _curAttackTimes = 0;
};

// Params: 0 skill, 1 cast on hit (1), 2 cast on kill (1).
class DieHitSkillCollisionComp : public NormalCollisionComp {
public:
    int32_t SkillId = 0;
    bool IsHitTargetDeploySkill = false;
    bool IsHitTargetDieDeploySkill = false;
    void InitData(const std::vector<int32_t>& arges) override;
    void PreLoadRes(const std::vector<int32_t>& arges) override;
    void DealDamageCallBack(BattleRole* battleRole, CalcateHurtInfo& info) override;
    void AfterDealCollision() override;
};

// A critical hit casts param 0.
class CritSkillCollisionComp : public NormalCollisionComp {
public:
    int32_t SklillId = 0;
    void InitData(const std::vector<int32_t>& arges) override;
    void PreLoadRes(const std::vector<int32_t>& arges) override;
    void DealDamageCallBack(BattleRole* battleRole, CalcateHurtInfo& info) override;
};

// Only the object's impacts run on the touched role; then it ends.
class OnlyImpactCollisionComp : public NormalCollisionComp {
public:
    void DealCollision(Engine::Collider2D* collider) override;
};

// A picked pellet: the team's pellet event, the impacts, the end.
class PelletCollisionComp : public NormalCollisionComp {
public:
    void DealCollision(Engine::Collider2D* collider) override;
};

// Rebounds off the walls. Params: 0 pass through (1), 1 rebounds left.
class SpeCollisionComp : public NormalCollisionComp {
public:
    bool IsThrough = false;
    int32_t ReboundCount = 0;
    void InitData(const std::vector<int32_t>& arges) override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
    void AfterDealCollision() override;
};

// Rebounds like SpeCollisionComp and ignores every other contact.
class NoEffectSpeCollisionComp : public SpeCollisionComp {
public:
    void DealCollision(Engine::Collider2D* /*collider*/) override {}
};

// The monk's beads: pierce, damage raised by the team's bead multiplier.
class NoRecycleBeadsCollisionComp : public NormalCollisionComp {
public:
    void OnInit(BattleGenerateObject* owner) override;
    void DealCollision(Engine::Collider2D* collider) override;
    void AfterDealCollision() override {}

protected:
    bool IgnoresWalls() const override { return true; }
    bool ChecksField() const override { return false; }

private:
    float _damageAddPer = 1;
};

} // namespace Game::Battle
