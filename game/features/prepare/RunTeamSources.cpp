/*
 * Adapts the run's model and systems to the interface through which a battle reads its hero team.
 * Team lists are copied into the battle's own hero type with just ID and star, while the other
 * answers are looked up or forwarded on each call and nothing is cached here. An absent
 * competition or manuals system yields a neutral value instead of an error.
 */
#include "game/features/prepare/RunTeamSources.h"

#include "game/features/competition/KungFuCompetitionModel.h"
#include "game/features/equipment/manuals/CheatsSystem.h"
#include "game/features/growth/heroes/HeroSystem.h"
#include "game/features/prepare/CombatPrepareModle.h"
#include "game/features/prepare/CombatPrepareSystem.h"

namespace Game::Runtime {

std::vector<Game::Battle::CombatPrepareHero> RunTeamSources::GetTeamListNow() const {
    std::vector<Game::Battle::CombatPrepareHero> team;
    // Empty (-1) and locked (-2) places are dropped by their negative IDs. A locked place keeps
    // its place number in Star, which would otherwise read as a star level.
    for (const CombatPrepareHero& place : _modle.GetTeamListNow())
        if (place.ID >= 0) team.push_back({place.ID, place.Star});
    return team;
}

std::vector<Game::Battle::CombatPrepareHero> RunTeamSources::GetKungFuTeamList() const {
    std::vector<Game::Battle::CombatPrepareHero> team;
    const auto* competition = _system.GetModel<KungFuCompetitionModel>();
    // No competition model and no saved team both end in an empty list.
    if (const std::vector<CombatPrepareHero>* saved = competition ? competition->GetTeam() : nullptr)
        for (const CombatPrepareHero& place : *saved)
            if (place.ID >= 0) team.push_back({place.ID, place.Star});
    return team;
}

float RunTeamSources::KungFuTimeScale() const {
    const auto* competition = _system.GetModel<KungFuCompetitionModel>();
    // A missing competition counts as 0, and 0 or less becomes 1: 1.5 stays 1.5, 0 gives 1.
    const float scale = competition ? competition->GetTimeScale() : 0;
    return scale > 0 ? scale : 1;
}

const Game::Battle::ICombatPrepareSystem* RunTeamSources::CombatPrepareSystem() const {
    return &_system;
}

std::optional<std::vector<int32_t>> RunTeamSources::GetCurFetterSkillIdList() const {
    return _system.GetCurFetterSkillIdList(nullptr);
}

std::optional<std::vector<int32_t>> RunTeamSources::GetCurGenSkillIdList() const {
    return _system.GetCurGenSkillIdList();
}

std::optional<std::vector<int32_t>> RunTeamSources::GetDressedArtifactSkills() const {
    return _system.GetDressedArtifactSkills();
}

const Game::Battle::IHeroSystem* RunTeamSources::HeroSystem() const {
    return _system.GetSystem<Game::Runtime::HeroSystem>();
}

std::map<int32_t, float> RunTeamSources::GetHeroDamageAttr() const {
    const Game::Runtime::CheatsSystem* manuals = _system.GetSystem<Game::Runtime::CheatsSystem>();
    return manuals ? manuals->GetHeroDamageAttr() : std::map<int32_t, float>{};
}

} // namespace Game::Runtime
