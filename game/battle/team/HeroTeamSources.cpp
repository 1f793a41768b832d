/*
 * Gives a hero team its fallback answers when no richer source overrides them. Profile questions
 * go through one process-wide callback and drop to fixed values when it is unset or returns
 * nothing. Hero and skin rows are looked up in the loaded configuration, and the demo team takes
 * its attribute values from the hero row alone.
 */
#include "game/battle/team/HeroTeamSources.h"

#include "config/ConfigManager.h"
#include "config/tables/heros/HeroTables.h"
#include "game/battle/BattleHelper.h"

namespace Game::Battle {

// The returned reference is writable, so assigning through it installs the callback for every
// team. The function-local static is built on first use, whatever the order of static
// initialisation.
std::function<std::optional<IHeroTeamSources::PlayerProfile>()>& IHeroTeamSources::ProfileSource() {
    static std::function<std::optional<PlayerProfile>()> source;
    return source;
}

namespace {
std::optional<IHeroTeamSources::PlayerProfile> Profile() {
    auto& source = IHeroTeamSources::ProfileSource();
    return source ? source() : std::nullopt;
}
} // namespace

std::string IHeroTeamSources::UserName() const {
    auto p = Profile();
    return p ? p->userName : "Supreme";
}

int32_t IHeroTeamSources::HeadPortraitId() const {
    auto p = Profile();
    return p ? p->headPortraitId : 11001;
}

int32_t IHeroTeamSources::SkinId() const {
    auto p = Profile();
    return p ? p->skinId : BattleHelper::s_DefaultSkinID;
}

const cfg::Heros::HeroCfg* IHeroTeamSources::GetHeroCfg(int32_t id) const {
    const cfg::Tables* tables = Game::Runtime::ConfigManager::Tables();
    // Tables that are not loaded, or a missing hero table, answer null just like an unknown id.
    return tables && tables->Hero ? tables->Hero->GetOrDefault(id) : nullptr;
}

const cfg::Individuation::SkinCfg* IHeroTeamSources::GetSkinCfg(int32_t id) const {
    const cfg::Tables* tables = Game::Runtime::ConfigManager::Tables();
    return tables && tables->Skin ? tables->Skin->GetOrDefault(id) : nullptr;
}

int64_t DemoTeamSources::GetPreUpgradeAttrValue(int32_t heroId, cfg::Role::AttrType type,
                                                int32_t star) const {
    // Level and star are both ignored by the callee, so the two queries always agree.
    return GetInitialAttrValue(heroId, type, 1, star);
}

int64_t DemoTeamSources::GetInitialAttrValue(int32_t heroId, cfg::Role::AttrType type, int32_t /*level*/,
                                             int32_t /*star*/) const {
    const cfg::Heros::HeroCfg* row = GetHeroCfg(heroId);
    if (!row) return 0;
    switch (type) {
    case cfg::Role::AttrType::HP:
        return row->BaseHP;
    case cfg::Role::AttrType::Attack:
        return row->BaseAttack;
    case cfg::Role::AttrType::Def:
        return row->BaseDef;
    default:
        return 0;
    }
}

} // namespace Game::Battle
