#pragma once
// A role's live attribute sheet. It owns an attribute container and about thirty derived fields
// that the battle reads every frame; every derived field is recomputed whenever one of its source
// attribute types really changes, so buffs, impacts and team bonuses only write contributions.
// It also applies HP changes with the two life-saving states and raises the role's death.
//
// Every single-precision result is truncated through a guarded conversion: NaN gives 0, values
// beyond the 64-bit range give its ends.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/base/Action.h"
#include "framework/events/EasyEvent.h"
#include "game/battle/BattleAttrs.h"

namespace cfg::Heros {
struct HeroCfg;
}

namespace Game::Battle {

class BattleRole;
class BattleSceneObject;
class BattleSystem;
class BattleModel;
class HeroGlobalAttrCtrl;

// Sums of 64-bit damage values that cannot overflow.
class BigNumber {
public:
    BigNumber() = default;
    BigNumber& operator+=(int64_t v) {
        value_ += v;
        return *this;
    }
    BigNumber& operator+=(const BigNumber& o) {
        value_ += o.value_;
        return *this;
    }
    bool IsPositive() const { return value_ > 0; }
    double ToDouble() const { return static_cast<double>(value_); }
    // This / other as a double; 0 when other is not above 0.
    double Ratio(const BigNumber& other) const {
        return other.value_ > 0 ? static_cast<double>(value_) / static_cast<double>(other.value_) : 0.0;
    }
    friend bool operator==(const BigNumber& a, const BigNumber& b) { return a.value_ == b.value_; }

private:
    __int128 value_ = 0;
};

class RoleData {
public:
    using AttrType = cfg::Role::AttrType;

    // Initialised with the rows of the hero battle attributes (types outside it read 0).
    explicit RoleData(const std::vector<const cfg::Role::AttrCfg*>& attrRows);
    RoleData(const RoleData&) = delete;
    RoleData& operator=(const RoleData&) = delete;
    virtual ~RoleData();

    Game::Battle::AllAttrsCtrl AllAttrsCtrl;
    Game::Battle::HeroGlobalAttrCtrl* HeroGlobalAttrCtrl = nullptr;
    Game::Battle::BattleRole* BattleRole = nullptr;
    // The HP delta on every AddHP; the maximum HP on ResetHP.
    Lumo::Event::EasyEvent<int64_t> HPChangeEvent;
    Lumo::Event::EasyEvent<> MoveSpeedChangeEvent;

    int32_t SkillId = 0;
    int32_t Star = 1;
    int64_t CurHP = 0;
    int64_t CurAttack = 0;
    int64_t CurDef = 0;
    int64_t MaxHP = 0;
    float AttackSpeed = 1;
    float DurationP = 1;
    float KnockBackP = 0;
    int32_t AddTargetNum = 0;
    int32_t AddChainAttackTimes = 0;
    float AddAttackRangeP = 1;
    float AddRangeAttackHurtP = 1;
    int64_t MoreDeployOneP = 0;
    int64_t CritRate = 0;
    float CritHurtP = 0;
    int64_t CritRate2 = 0;
    float CritHurtP2 = 0;
    float MoveSpeed = 0; // world units per second
    float AddSkillHurtP = 1;
    float DizzinessInjuryP = 1;
    float DefenseInjuryP = 1;
    float AddRecoverP = 1;
    float AddBuffLastTimeP = 1;
    float AddRangeEachAttHurtP = 0;
    float AddHurtReductionP = 1;
    float AddMissileSpeedP = 1;
    int64_t Dodge = 0;

    void Bind(Game::Battle::BattleRole* role, int32_t skillId);
    // Registers every derivation with the container; UnBindAttrs removes them.
    void BindAttrs();
    void UnBindAttrs();
    // Runs every derivation once and fills HP (no HP event).
    virtual void SetInitValue();
    // MaxHP to 0 and the container reset (contributions and derivations dropped).
    virtual void Clear();
    virtual void AddHP(int64_t delta);
    virtual void ResetHP();

private:
    void CalMaxHP();
    void CalAttack();
    void CalDef();
    void CalCritHurtP();
    void CalCritHurtP2();
    void CalCritRate();
    void CalCritRate2();
    void CalMoveSpeed();
    void CalDurationP();
    void CalKnockBackP();
    void CalAddTargetNum();
    void CalMoreDeployOneP();
    void CalAddAttackRangeP();
    void CalAddRangeAttackHurtP();
    void CalAddSkillHurtP();
    void CalDizzinessInjuryP();
    void CalDefenseInjuryP();
    void CalAttackSpeed();
    void CalAddRecoverP();
    void CalAddRangeEachAttHurtP();
    void CalAddBuffLastTimeP();
    void CalAddChainAttackTimes();
    void CalDodge();
    void CalAddHurtReductionP();
    void CalAddMissileSpeedP();

    float F(AttrType type) const;              // the final value as a float
    float PercentPlusOne(AttrType type) const; // f / 100 + 1
};

// The sheet of a hero of a chain.
class HeroData : public RoleData {
public:
    using RoleData::RoleData;

    // Takes the hero's row: the battle cannot see the hero roster (it lives above the battle), so
    // the row stands for the hero in the damage statistics.
    void Bind(Game::Battle::BattleRole* hero, const cfg::Heros::HeroCfg* heroCfg, int32_t star,
              int32_t skillId);
    void BindGlobalAttrCtrl(Game::Battle::HeroGlobalAttrCtrl* ctrl) { HeroGlobalAttrCtrl = ctrl; }
    const cfg::Heros::HeroCfg* HeroCfg() const { return _heroCfg; }
    Game::Battle::BattleRole* BattleHero() const { return _battleHero; }

    BigNumber HurtCount; // damage dealt to enemies in the battle
    float CurHPPer = 0;  // CurHP / MaxHP; 0 while MaxHP is not above 0

    void SetInitValue() override;
    void Clear() override;
    void AddHP(int64_t delta) override;
    void AddHurtValue(int64_t value) { HurtCount += value; }

private:
    void SetCurHPPer(float per);

    Game::Battle::BattleRole* _battleHero = nullptr;
    const cfg::Heros::HeroCfg* _heroCfg = nullptr;
};

// The sheet of an elite enemy: a battle-wide hook runs after each HP change while it lives.
class EliteEnemyData : public RoleData {
public:
    using RoleData::RoleData;
    Lumo::Event::EasyEvent<Game::Battle::BattleRole*> EliteHPChangeEvent;
    // The enemy registry's hook of the running battle; none outside a fight.
    static inline std::function<void(Game::Battle::BattleRole*)> EliteHPChangeAction;

    void AddHP(int64_t delta) override;
};

// Values shared by a whole hero team and changed by its impacts.
class HeroGlobalAttrCtrl {
public:
    Lumo::Event::EasyEvent<BattleSceneObject*> GhostDisappearEvent;
    Lumo::Event::EasyEvent<BattleSceneObject*> PickupPelletEvent;

    // On the first call creates the attributes this team's impacts give every enemy.
    void Init(BattleSystem& battleSystem, BattleModel* battleModel);
    void OnStart() {}
    void OnEnter() { ResetTeamValues(); }
    void OnEnd();

    void AddMonkBallCount(int32_t n) { MonkBallCount += n; }
    void AddMonkMoveSpeed(float x) { MonkAddMoveSpeed += x; }
    void AddMonkHurtPer(float x) { MonkAddHurtPer += x; }
    void AddFlyinSwordExtraTimes(int32_t n) { FlyinSwordExtraTimes += n; }
    void AddMissileAddHurtPer(float x) { MissileAddHurtPer += x; }
    void SetCurseExtraImpactID(int32_t id) { CurseExtraImpactID = id; }

    int32_t MonkBallCount = 1;
    float MonkAddMoveSpeed = 1;
    float MonkAddHurtPer = 1;
    int32_t FlyinSwordExtraTimes = 0;
    int32_t CurseExtraImpactID = -1; // none
    float MissileAddHurtPer = 1;
    std::unique_ptr<Game::Battle::AllAttrsCtrl> EmenyAttrCtrl;

private:
    void ResetTeamValues();

    BattleSystem* _bindSystem = nullptr;
    BattleModel* _battleModel = nullptr;
};

} // namespace Game::Battle
