#pragma once
// The interfaces the team-record builders read, implemented outside the battle: IHeroSystem by
// the hero roster's HeroSystem, ICheatsSystem by the manuals' CheatsSystem, IArtifactModel by the
// artifacts' ArtifactModel, ICombatPrepareSystem by combat preparation.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/records/Role.h"
#include "game/battle/BattleRecords.h"

namespace Game::Runtime {
class AllAttrsCtrl;
}

namespace Game::Battle {

// A place of the run's team; ID below 0 is an empty place.
struct CombatPrepareHero {
    int32_t ID = -1;
    int32_t Star = 0;
};

class IHeroSystem {
public:
    virtual ~IHeroSystem() = default;
    // HP, Attack or Def at the star with every bonus; 0 for another type.
    virtual int64_t GetPreUpgradeAttrValue(int32_t heroId, cfg::Role::AttrType type, int32_t star) const = 0;
    // The same from the row, the star and the quality's growth at the level only.
    virtual int64_t GetInitialAttrValue(int32_t heroId, cfg::Role::AttrType type, int32_t level,
                                        int32_t star) const = 0;
    // The hero's attributes outside the battle; null when unknown.
    virtual const Game::Runtime::AllAttrsCtrl* GetHeroAttrsCtrl(int32_t heroId) const = 0;
};

class ICheatsSystem {
public:
    virtual ~ICheatsSystem() = default;
    // Hero id to the manuals' damage bonus, a percentage.
    virtual std::map<int32_t, float> GetHeroDamageAttr() const = 0;
};

// Implemented by the artifact feature's ArtifactModel.
class IArtifactModel {
public:
    virtual ~IArtifactModel() = default;
    // Null when none is dressed.
    virtual std::optional<std::vector<int32_t>> GetDressedArtifactSkills() const = 0;
};

class ICombatPrepareSystem {
public:
    virtual ~ICombatPrepareSystem() = default;
    // Null for an empty list.
    virtual std::optional<std::vector<int32_t>>
    GetFetterSkillIdListByHeroList(const std::vector<MakeHeroData>& heroes) const = 0;
};

} // namespace Game::Battle
