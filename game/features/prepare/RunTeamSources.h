#pragma once
// What the battle's hero team reads of the run: the run's current team, its bond, gen and dressed
// artifact skills, the competition's defence team and battle speed, the heroes' battle values from the hero
// roster (HeroSystem) and their damage lifts from the manuals (CheatsSystem). Without it the battle's team
// has no hero.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "game/battle/team/HeroTeamSources.h"

namespace Game::Runtime {

class CombatPrepareModle;
class CombatPrepareSystem;

class RunTeamSources final : public Game::Battle::IHeroTeamSources, private Game::Battle::ICheatsSystem {
public:
    RunTeamSources(const Game::Runtime::CombatPrepareSystem& system, CombatPrepareModle& modle)
        : _system(system), _modle(modle) {}

    std::vector<Game::Battle::CombatPrepareHero> GetTeamListNow() const override;
    // The competition's saved defence team; none without the competition.
    std::vector<Game::Battle::CombatPrepareHero> GetKungFuTeamList() const override;
    // The competition's saved battle speed; 1 without one.
    float KungFuTimeScale() const override;
    // The roster's system; none when the roster is not registered.
    const Game::Battle::IHeroSystem* HeroSystem() const override;
    const Game::Battle::ICheatsSystem* CheatsSystem() const override { return this; }
    const Game::Battle::ICombatPrepareSystem* CombatPrepareSystem() const override;
    std::optional<std::vector<int32_t>> GetCurFetterSkillIdList() const override;
    std::optional<std::vector<int32_t>> GetCurGenSkillIdList() const override;
    std::optional<std::vector<int32_t>> GetDressedArtifactSkills() const override;

private:
    // The manuals' lifts; none while the manuals are not registered.
    std::map<int32_t, float> GetHeroDamageAttr() const override;

    const Game::Runtime::CombatPrepareSystem& _system;
    CombatPrepareModle& _modle;
};

} // namespace Game::Runtime
