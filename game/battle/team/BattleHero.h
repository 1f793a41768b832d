#pragma once
// One hero of a chain: a role with a hero sheet, its configuration row, its place in the chain and
// the leader flag. BattleEnemyHero is a hero of the competition's opposing chain: it reports a
// different id, takes the opposing team's values and announces its death with its own event.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/records/Role.h"
#include "game/battle/BattleRecords.h"
#include "game/battle/BattleRole.h"

namespace cfg::Heros {
struct HeroCfg;
}

namespace Game::Battle {

class HeroData;
class HeroTeamCtrl;
class BattleHeroPhyX;

// The cooldown and hero id a hero hands its skill component; the skill component implements it.
class IHeroSkillSetup {
public:
    virtual ~IHeroSkillSetup() = default;
    virtual void SetHeroSkill(float coolTime, int32_t heroId) = 0;
};

class BattleHero : public BattleRole {
public:
    BattleHero();
    ~BattleHero() override;
    const char* TypeName() const override { return "BattleHero"; }

    Game::Battle::BattleHeroPhyX* BattleHeroPhyX = nullptr;
    const cfg::Heros::HeroCfg* Cfg = nullptr;
    bool IsLeader = true;
    Game::Battle::HeroTeamCtrl* HeroTeamCtrl = nullptr;

    // Builds the hero from its row and team record; the attribute values are computed later by
    // AfterInitData, once skills and team bonuses have written their contributions.
    void Init(const cfg::Heros::HeroCfg* cfg, const MakeHeroDataV2* record, bool isLeader, int32_t heroIndex,
              Game::Battle::HeroTeamCtrl* teamCtrl, const std::vector<BattleRole*>* roleList);
    using BattleRole::Init;

    int32_t HeroIndex() const { return _heroIndex; }
    // A new index also moves the hero's place on the trail.
    void SetHeroIndex(int32_t index);
    void SetOrder(bool isLeader, int32_t heroIndex);
    // Heading in radians; 0 without the physics component.
    float GetMoveRadian() const;
    void SetAngleSpeed(float speed);

    // Attributes computed, HP full (and announced).
    void AfterInitData();
    void SetAttrValue(cfg::Role::AttrType type, int64_t value, const std::string& key);
    void SetAttrValueByList(const std::vector<cfg::Role::AddAttr>* list, const std::string& key);

    HeroData* GetHeroData() const { return _heroData.get(); }
    RoleData* GetRoleData() const override;
    SkillBuffCtrl* GetSkillBuffCtrl() override;
    const std::vector<BattleRole*>* GetFriendRoleList() const override { return _bindRoleList; }
    const std::vector<BattleRole*>* GetEnemyRoleList() const override;
    void SetShadow() override;
    void Begin() override;
    void End() override;
    void Recycle() override;
    void Dispose() override;

    virtual int32_t GetId(const cfg::Heros::HeroCfg& cfg) const;
    // The sheet takes its team's shared values; the side flag is set.
    virtual void SetProperty();
    virtual void SendRoleDieEvent();

protected:
    void OnRoleDie();

private:
    std::unique_ptr<HeroData> _heroData;
    const std::vector<BattleRole*>* _bindRoleList = nullptr;
    int32_t _heroIndex = 0;
    bool _dieHandlerOn = false;
};

class BattleEnemyHero : public BattleHero {
public:
    const char* TypeName() const override { return "BattleEnemyHero"; }
    // The player's team: the opposing side of an enemy hero.
    const std::vector<BattleRole*>* GetEnemyRoleList() const override;
    // ID x 10: the two sides never share a role id.
    int32_t GetId(const cfg::Heros::HeroCfg& cfg) const override;
    void SetProperty() override;
    void SendRoleDieEvent() override;
};

} // namespace Game::Battle
