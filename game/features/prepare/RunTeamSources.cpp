#include "game/features/prepare/RunTeamSources.h"

#include "config/ConfigManager.h"
#include "config/items/ItemTables.h"
#include "config/tables/heros/HeroTables.h"
#include "game/features/prepare/CombatPrepareModle.h"
#include "game/features/prepare/CombatPrepareSystem.h"

namespace Game::Runtime {

std::vector<Game::Battle::CombatPrepareHero> RunTeamSources::GetTeamListNow() const {
    std::vector<Game::Battle::CombatPrepareHero> team;
    for (const CombatPrepareHero& place : _modle.GetTeamListNow())
        if (place.ID >= 0) team.push_back({place.ID, place.Star});
    return team;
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

int64_t RunTeamSources::AttrValue(int32_t heroId, cfg::Role::AttrType type, int32_t level, int32_t star) {
    const cfg::Tables* t = ConfigManager::Tables();
    const cfg::Heros::HeroCfg* hero = t && t->Hero ? t->Hero->GetOrDefault(heroId) : nullptr;
    const cfg::Heros::AttrEffectCfg* effect =
        t && t->AttrEffect ? t->AttrEffect->GetOrDefault(star) : nullptr;
    if (!hero || !effect) return 0;
    float factor = 0, base = 0;
    switch (type) {
    case cfg::Role::AttrType::HP:
        factor = effect->HpPercent;
        base = static_cast<float>(hero->BaseHP);
        break;
    case cfg::Role::AttrType::Attack:
        factor = effect->AttackPercent;
        base = static_cast<float>(hero->BaseAttack);
        break;
    case cfg::Role::AttrType::Def:
        factor = effect->DefPercent;
        base = static_cast<float>(hero->BaseDef);
        break;
    default:
        return 0;
    }
    float growth = 0;
    if (const cfg::Items::ItemCfg* item = hero->ItemID_Ref.Get(); item && t->UpgradeGrowingRate)
        if (const cfg::Heros::UpgradeGrowingRateCfg* rate =
                t->UpgradeGrowingRate->GetOrDefault(item->Quality))
            growth = rate->GrowingRate;
    float v = factor * base;
    v = v * (growth * static_cast<float>(level) + 1.0f);
    return static_cast<int64_t>(v);
}

// A level-1 hero: no growth factor and, without the growth features, no bonus.
int64_t RunTeamSources::GetPreUpgradeAttrValue(int32_t heroId, cfg::Role::AttrType type, int32_t star) const {
    return AttrValue(heroId, type, 0, star);
}

int64_t RunTeamSources::GetInitialAttrValue(int32_t heroId, cfg::Role::AttrType type, int32_t level,
                                            int32_t star) const {
    return AttrValue(heroId, type, level, star);
}

} // namespace Game::Runtime
