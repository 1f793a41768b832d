#pragma once
// What the battle's hero team reads of the run: the run's current team, its bond, gen and dressed
// artifact skills, and the heroes' battle values. Without it the battle's team has no hero.
// FIXME: hero growth and the manuals are not built: every hero stands at level 1 with no bonus,
// so a hero's value is its row's base value times the star's factor.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "game/battle/team/HeroTeamSources.h"

namespace Game::Runtime {

class CombatPrepareModle;
class CombatPrepareSystem;

class RunTeamSources final : public Game::Battle::IHeroTeamSources,
                             private Game::Battle::IHeroSystem,
                             private Game::Battle::ICheatsSystem {
public:
    RunTeamSources(const Game::Runtime::CombatPrepareSystem& system, CombatPrepareModle& modle)
        : _system(system), _modle(modle) {}

    std::vector<Game::Battle::CombatPrepareHero> GetTeamListNow() const override;
    const Game::Battle::IHeroSystem* HeroSystem() const override { return this; }
    const Game::Battle::ICheatsSystem* CheatsSystem() const override { return this; }
    const Game::Battle::ICombatPrepareSystem* CombatPrepareSystem() const override;
    std::optional<std::vector<int32_t>> GetCurFetterSkillIdList() const override;
    std::optional<std::vector<int32_t>> GetCurGenSkillIdList() const override;
    std::optional<std::vector<int32_t>> GetDressedArtifactSkills() const override;

    // A hero's value of HP, Attack or Def: base × the star's factor × (1 + the quality's growth ×
    // level), in single precision, truncated; 0 for another type or an unknown hero or star.
    static int64_t AttrValue(int32_t heroId, cfg::Role::AttrType type, int32_t level, int32_t star);

private:
    int64_t GetPreUpgradeAttrValue(int32_t heroId, cfg::Role::AttrType type, int32_t star) const override;
    int64_t GetInitialAttrValue(int32_t heroId, cfg::Role::AttrType type, int32_t level,
                                int32_t star) const override;
    const Game::Runtime::AllAttrsCtrl* GetHeroAttrsCtrl(int32_t) const override { return nullptr; }
    std::map<int32_t, float> GetHeroDamageAttr() const override { return {}; }

    const Game::Runtime::CombatPrepareSystem& _system;
    CombatPrepareModle& _modle;
};

} // namespace Game::Runtime
