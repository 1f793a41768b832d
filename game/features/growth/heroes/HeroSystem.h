#pragma once
// Ties the roster to the item bag (item type Hero 3: grants, the save after a list grant, the
// details popup), upgrades heroes with spare copies and items, and computes each hero's Attack,
// HP and Def and its battle attribute set. The battle reads it through IHeroSystem.
#include <cstdint>
#include <vector>

#include "config/records/Rewards.h"
#include "config/records/Role.h"
#include "framework/architecture/Architecture.h"
#include "game/battle/standin/TeamSources.h"
#include "game/common/AttrCtrl.h"
#include "game/common/ItemHelper.h"

namespace cfg::Heros {
struct HeroCfg;
}

namespace Game::Runtime {

class Hero;
class HeroModel;

class HeroSystem : public Lumo::Architecture::AbstractSystem, public Game::Battle::IHeroSystem {
public:
    HeroSystem() = default;
    ~HeroSystem() override;

    // Roster and grants.
    void AddHero(int32_t id, int64_t num, bool isSave, std::vector<ItemExtend>* extendList);
    void SaveAddHeroData();
    void ShowHeroTips(int32_t id, int64_t num);
    Hero* GetHero(int32_t id) const;
    const cfg::Heros::HeroCfg* GetHeroCfg(int32_t id) const;
    // The price of one copy in the run and dungeon recruits: HeroRank + 1; 0 without a row.
    static int32_t GetConsumNum(int32_t heroId);
    static int32_t GetConsumNum(const cfg::Heros::HeroCfg* cfg);
    int32_t GetAlreadyHeroNum() const;
    // The owned heroes' average level with one decimal, cut toward zero (x.0y with y > 0 shows x.1).
    float GetAlreadyHaveHeroAveLevel() const;
    // The same rule over a sum of levels and a count; 0 for no hero.
    static float AverageLevel(int32_t sumLevels, int32_t count);

    // Upgrades.
    bool CanUpgrade(const Hero* hero) const;
    bool ResEnough(const Hero* hero) const;
    bool IsLevelUpLimit(const Hero* hero) const;
    bool LevelIsUplimit(const Hero* hero) const;
    const cfg::item::Simple* GetUpgradeCostItem(const Hero* hero) const;
    const cfg::item::Simple* GetUpgradeCostByLevel(int32_t id, int32_t level) const;
    bool CostIsEnough(const Hero* hero, const cfg::item::Simple** item) const;
    bool CostIsEnough(const std::vector<cfg::item::Simple>& costs) const;
    void DoCost(const std::vector<cfg::item::Simple>& costs) const;
    void Upgrade(int32_t id);
    void OneKeyUpgrade();
    void SendUpgradeRoleTaskProgressEvent() const;
    void SendRoleAchieveLevelTaskProgressEvent(int32_t level) const;
    void DataChange() const;

    // Attribute values.
    int64_t GetAttrValue(const Hero* hero, cfg::Role::AttrType type, int32_t level, int32_t star) const;
    int64_t GetPreUpgradeAttrValue(const Hero* hero, cfg::Role::AttrType type, int32_t star) const;
    int64_t GetPreUpgradeAttrValue(int32_t id, cfg::Role::AttrType type, int32_t star) const override;
    int64_t GetAfterUpgradeAttrValue(const Hero* hero, cfg::Role::AttrType type, int32_t star) const;
    int64_t GetAfterUpgradeAttrValue(int32_t id, cfg::Role::AttrType type, int32_t star) const;
    int64_t GetInitialAttrValue(const Hero* hero, cfg::Role::AttrType type, int32_t level,
                                int32_t star) const;
    int64_t GetInitialAttrValue(int32_t heroId, cfg::Role::AttrType type, int32_t level,
                                int32_t star) const override;
    // One set reused by every call: valid until the next call.
    const AllAttrsCtrl* GetHeroAttrsCtrl(int32_t heroId) const override;
    void SetPSkillAttrs(int32_t heroId) const;

    HeroModel* Model() const { return heroModel_; }

protected:
    void OnInit() override;

private:
    HeroModel* heroModel_ = nullptr;
    mutable AllAttrsCtrl heroAttrs_;
    bool hooked_ = false;
};

} // namespace Game::Runtime
