#pragma once
// The hero roster: every hero of the Heros.Hero table, owned or not, with its permanent level and
// spare copies, kept in display order (owned first, then higher item quality, then lower id), and
// the shared attribute set into which the growth features write their contributions.
#include <cstdint>
#include <memory>
#include <string>
#include <tsl/ordered_map.h>
#include <vector>

#include "framework/architecture/Architecture.h"
#include "game/common/AttrCtrl.h"
#include "game/features/growth/heroes/HeroModelData.h"

namespace cfg::Heros {
struct HeroCfg;
}

namespace Game::Runtime {

class HeroModel;

// One roster entry. Its quality is the item quality of its row (not HeroRank).
class Hero {
public:
    int32_t Id = 0;
    int16_t Level = 1;
    int32_t Num = 0; // spare copies held toward upgrades
    bool IsHave = false;
    const cfg::Heros::HeroCfg* Cfg = nullptr;

    // The item quality of the row; -1 without a row or item.
    int32_t Quality() const;
    // A changed level (as int16) applies the passives of the new level.
    void SetNewLevel(int32_t newLevel);
    // Every open income passive (CGSYP, GJSYP) into the roster's set under "PassiveSkill{Id}".
    void UpdatePassiveSkill();
    // HeroActivePassiveSkillEvent for the first passive that opens exactly at this level.
    void SendActivePassiveSkillEvent();

    HeroModel* Model = nullptr;
};

class HeroModel : public Lumo::Architecture::AbstractModel {
public:
    tsl::ordered_map<int32_t, std::unique_ptr<Hero>> Heros;
    std::vector<int32_t> AlreadyHaveHeros; // in the order they were recorded
    Game::Runtime::AllAttrsCtrl AllAttrsCtrl;

    // Builds the roster from the saved data; a new save gets every table hero and the start heroes.
    void UseData();
    void Sort();
    // num copies of hero id: the first makes it owned, every further one is a spare copy. Counts
    // below 1 and ids without a row are ignored.
    void AddHero(int32_t id, int32_t num, bool IsSort);
    // The hero's level, copies and ownership into its saved entry (made when missing).
    void SyncHeroData(const Hero& hero);
    void SaveData();

    std::vector<Hero*> GetAllHeros() const;
    std::vector<Hero*> GetAllAlreadyHaveHeros() const;
    int32_t GetTotalHeroNum() const { return static_cast<int32_t>(Heros.size()); }
    std::vector<Hero*> GetHerosByQuality(int32_t quality) const;
    std::vector<Hero*> GetHaveHerosByQuality(int32_t quality) const;
    std::vector<Hero*> GetAlreadyHaveHeros() const;
    std::vector<const cfg::Heros::HeroCfg*> GetAlreadyHaveHeroCfgs() const;
    std::vector<const cfg::Heros::HeroCfg*> GetAlreadyHaveSortHeroCfgs() const;
    int32_t GetAlreadyHaveHeroNum() const { return static_cast<int32_t>(AlreadyHaveHeros.size()); }
    bool IsHave(int32_t id) const;

    Hero* GetHero(int32_t id) const;
    HeroModelData& Data() { return *data_; }
    // The highest hero level: the rows of the upgrade-cost table (at least 1).
    static int32_t MaxLevel();

protected:
    void OnInit() override;

private:
    Hero* CreateHero(const cfg::Heros::HeroCfg& row, int16_t level, int32_t num, bool isHave);

    std::shared_ptr<HeroModelData> ownData_ = std::make_shared<HeroModelData>();
    HeroModelData* data_ = ownData_.get();
};

} // namespace Game::Runtime
