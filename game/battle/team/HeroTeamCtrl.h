#pragma once
// One chain of heroes for the length of the battle scene. The player's chain is a battle-wide
// controller of BattleSystem; EnemyHeroTeamCtrl is the competition's opposing chain, driven by the
// competition's process controller. A team builds its heroes from the team records, lays them in a
// row with the initial trail, gathers the skills it carries into the battle, keeps its HP share,
// closes the chain up when a hero dies (the next hero takes the lead) and announces when the whole
// team is dead. The leader is steered through UpdateInput; the chain moves in the physics step
// (BattleHeroPhyX).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/records/Role.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "game/battle/BattleEvents.h"
#include "game/battle/BattleRecords.h"
#include "game/battle/IBattleCtrl.h"
#include "game/battle/RoleData.h"
#include "game/battle/team/FollowCtrl.h"
#include "game/battle/team/HeroTeamSources.h"
#include "game/common/ContentIds.h"

namespace Engine {
class SceneObject;
}

namespace Game::Battle {

class BattleHero;
class BattleRole;
class TeamSkinCtrl;

// Global bus: a hero of the player's chain died (its place in the chain when it died).
struct HeroDieEvent {
    int32_t HeroIndex = 0;
};
// Global bus: a hero of the opposing chain died.
struct EnemyHeroDieEvent {
    int32_t HeroIndex = 0;
};

class HeroTeamCtrl : public IBattleCtrl {
public:
    // Answers true when it saved the dying hero.
    using HeroDieHook = std::function<bool(BattleRole*)>;

    HeroTeamCtrl();
    ~HeroTeamCtrl() override;

    std::string_view CtrlName() const override { return "HeroTeamCtrl"; }
    void Init(BattleSystem& battleSystem) override;
    void AddLoadRes() override;
    void OnStart() override;
    void OnEnd() override;
    void OnEnter() override;
    void OnLeave() override;

    // Where the outside values come from; null: the defaults. Not owned.
    void SetSources(const IHeroTeamSources* sources);
    const IHeroTeamSources& Sources() const { return *_sources; }

    // Builds the chain: the leader at startPos, the others in a row 0.6666 apart on the side the
    // angle (degrees) points to; then the trail along the row, the leader and the skin pieces.
    Engine::Task<> MakeTeam(Engine::Vector2 startPos, float angle);
    // Casts every carried skill from the leader.
    void DeploySkill();
    void AfterInitData();
    // Every attribute of the container, as each hero's "AllEnemy" contribution.
    void SetTeamProperty(const AllAttrsCtrl* enemyAttrs);
    // Each entry as every hero's contribution under the key; a null list does nothing.
    void TeamAddAttr(const std::vector<cfg::Role::AddAttr>* attrs, const std::string& key);

    // Steers the leader toward the direction at one full turn per second; inside the dead zone
    // (both components within 0.01) it goes straight on.
    void UpdateInput(Engine::Vector2 joystickDir);
    // Lays the initial trail along the freshly built row.
    void InitFollowCtrlPos();
    // A hero's death at a place of the chain; a place outside the chain does nothing.
    void DealHeroDie(int32_t index);
    void OnHeroDieEvent(const HeroDieEvent& e) { DealHeroDie(e.HeroIndex); }
    void OnEnemyHeroDieEvent(const EnemyHeroDieEvent& e) { DealHeroDie(e.HeroIndex); }

    // The mean of the heroes' positions; (0, 0) for an empty team.
    Engine::Vector2 GetTeamCenterPos() const;
    BattleHero* GetLeaderHero() const { return _leaderHero; }
    BattleHero* GetTailHero() const;
    // The first record with the id; null when there is none.
    const MakeHeroDataV2* GetMakeHeroData(int32_t heroId);
    const std::vector<BattleHero*>& BattleHeroList() const { return _battleHeroList; }
    const std::vector<BattleRole*>& RoleList() const { return _roleList; }
    Game::Battle::FollowCtrl& FollowCtrl() { return _followCtrl; }
    Game::Battle::HeroGlobalAttrCtrl& HeroGlobalAttrCtrl() { return _heroGlobalAttrCtrl; }
    TeamSkinCtrl& SkinCtrl() { return *_teamSkinCtrl; }
    double TotalHPPer() const { return _totalHPPer; }
    float AngleSpeed() const { return _angleSpeed; }

    // Die hooks run in registration order until one saves the hero. The handle removes it.
    int32_t RegisterHeroDie(HeroDieHook hook);
    void UnRegisterHeroDie(int32_t handle);
    void ClearHeroDieAction();
    // Asked by a dying hero: true when a hook saved it.
    bool RunHeroDieHooks(BattleRole* hero);

    void DebugOutHeroInfo(int32_t index) const;
    void TestInput() {}

    std::string Name = "Supreme";
    std::string HeadIcon = "11001";
    int32_t skinId = Game::Runtime::ContentIds::kDefaultTeamSkin;

    // The team records and carried skills of this battle, built on first use.
    virtual const std::vector<MakeHeroDataV2>* GetMakeTeamData();
    virtual const std::vector<int32_t>& GetCarrySkillDataList();
    virtual float GetInitMoveDir() const { return 3.14159265f; }
    virtual bool GetIsEnemyTeam() const { return false; }

protected:
    virtual void OnAfterInit() {}
    virtual BattleHero* CreateHeroMainComp(Engine::SceneObject& object);
    virtual void SendAllHeroDieEvent();
    virtual void RegisterEvent();
    virtual void UnregisterEvent();
    virtual void OnMakeTeam();

    BattleSystem* _bindSystem = nullptr;
    std::optional<std::vector<MakeHeroDataV2>> _makeHeroDataList;
    std::optional<std::vector<int32_t>> _carrySkillDataList;

private:
    Engine::Task<> CreateHero(const MakeHeroDataV2& record, int32_t index, Engine::Vector2 startPos,
                              float angle);
    void UpdateSelf();
    void OnHeroHPChange(int64_t delta);
    void SetTotalHPPer(double per);
    void RecountTotalHP();
    void PickLeader();
    void ReturnToPool(BattleHero* hero);

    static constexpr const char* _normalTemplateKeyName = "BattleHero";
    BattleModel* _battleModel = nullptr;
    Game::Battle::FollowCtrl _followCtrl;
    Game::Battle::HeroGlobalAttrCtrl _heroGlobalAttrCtrl;
    std::vector<BattleHero*> _battleHeroList;
    std::vector<BattleRole*> _roleList;
    std::vector<Engine::Ref<Engine::SceneObject>> _heroObjects; // parallel to _battleHeroList
    BattleHero* _leaderHero = nullptr;
    float _angleSpeed = 6.2831855f;
    std::unique_ptr<TeamSkinCtrl> _teamSkinCtrl;
    std::vector<std::pair<int32_t, HeroDieHook>> _onHeroDieAction;
    int32_t _nextHookHandle = 1;
    TotalHPPerChangeEvent _totalHPPerChangeEvent;
    BigNumber _totalMaxHP;
    BigNumber _curTotalHP;
    bool _isTotalHPNeedUpdate = false;
    double _totalHPPer = 0;
    bool _started = false;
    IHeroTeamSources _defaultSources;
    const IHeroTeamSources* _sources = &_defaultSources;
};

// The competition's opposing chain: its team is given by SetTeamData; it heads right, builds
// BattleEnemyHero objects on the "EnemyPlayer" layer, and its death wins the battle.
class EnemyHeroTeamCtrl : public HeroTeamCtrl {
public:
    std::string_view CtrlName() const override { return "EnemyHeroTeamCtrl"; }
    // A skin id of 0 takes the default skin.
    void SetTeamData(std::vector<MakeHeroDataV2> records, std::vector<int32_t> skills, std::string name,
                     std::string headIcon, int32_t skin);

    const std::vector<MakeHeroDataV2>* GetMakeTeamData() override;
    const std::vector<int32_t>& GetCarrySkillDataList() override;
    float GetInitMoveDir() const override { return 0; }
    bool GetIsEnemyTeam() const override { return true; }

protected:
    void OnAfterInit() override {}
    BattleHero* CreateHeroMainComp(Engine::SceneObject& object) override;
    void SendAllHeroDieEvent() override;
    void RegisterEvent() override;
    void UnregisterEvent() override;
    void OnMakeTeam() override {}

private:
    std::vector<MakeHeroDataV2> _tempMakeHeroDataList;
    std::vector<int32_t> _tempSkillDataList;
};

} // namespace Game::Battle
