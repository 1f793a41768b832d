#pragma once
// What a hero team reads outside the battle: the run's team and its bond, perk and artifact
// skills, the competition's uploaded team, the player's profile and the hero rows. The owners of
// those systems (combat preparation, hero growth, the competition, the player profile) implement
// it; every default gives nothing, and the hero rows come from the configuration. The run's
// sources hand the battle the hero roster's HeroSystem and the competition's defence team.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/battle/standin/TeamSources.h"

namespace cfg::Heros {
struct HeroCfg;
}
namespace cfg::Individuation {
struct SkinCfg;
}

namespace Game::Battle {

class IHeroTeamSources {
public:
    virtual ~IHeroTeamSources() = default;

    // The run's current team (combat preparation).
    virtual std::vector<CombatPrepareHero> GetTeamListNow() const { return {}; }
    // The competition's uploaded defence team.
    virtual std::vector<CombatPrepareHero> GetKungFuTeamList() const { return {}; }
    virtual const IHeroSystem* HeroSystem() const { return nullptr; }
    virtual const ICheatsSystem* CheatsSystem() const { return nullptr; }
    virtual const ICombatPrepareSystem* CombatPrepareSystem() const { return nullptr; }
    // The run's active bond skills, its Gen perk skills and the dressed artifacts' skills; none
    // for an empty source.
    virtual std::optional<std::vector<int32_t>> GetCurFetterSkillIdList() const { return std::nullopt; }
    virtual std::optional<std::vector<int32_t>> GetCurGenSkillIdList() const { return std::nullopt; }
    virtual std::optional<std::vector<int32_t>> GetDressedArtifactSkills() const { return std::nullopt; }
    // The player's profile shown by the player's team: the profile's while it lives, else a
    // fixed one (battles without a player).
    struct PlayerProfile {
        std::string userName;
        int32_t headPortraitId = 0;
        int32_t skinId = 0;
    };
    static std::function<std::optional<PlayerProfile>()>& ProfileSource();
    virtual std::string UserName() const;
    virtual int32_t HeadPortraitId() const;
    virtual int32_t SkinId() const;
    // The speed the competition saved from its last speed change, applied when its battle starts.
    virtual float KungFuTimeScale() const { return 1; }
    // The hero row of an id; null when missing. The default reads the configuration.
    virtual const cfg::Heros::HeroCfg* GetHeroCfg(int32_t id) const;
    // The skin row of an id; null when missing. The default reads the configuration.
    virtual const cfg::Individuation::SkinCfg* GetSkinCfg(int32_t id) const;
};

// A fixed team whose heroes fight with their rows' base values (no star, growth or bonus): for
// battles without a hero roster (the battle's tests).
class DemoTeamSources : public IHeroTeamSources, private IHeroSystem, private ICheatsSystem {
public:
    explicit DemoTeamSources(std::vector<CombatPrepareHero> team) : _team(std::move(team)) {}
    std::vector<CombatPrepareHero> GetTeamListNow() const override { return _team; }
    std::vector<CombatPrepareHero> GetKungFuTeamList() const override { return _team; }
    const IHeroSystem* HeroSystem() const override { return this; }
    const ICheatsSystem* CheatsSystem() const override { return this; }

private:
    int64_t GetPreUpgradeAttrValue(int32_t heroId, cfg::Role::AttrType type, int32_t star) const override;
    int64_t GetInitialAttrValue(int32_t heroId, cfg::Role::AttrType type, int32_t level,
                                int32_t star) const override;
    const Game::Runtime::AllAttrsCtrl* GetHeroAttrsCtrl(int32_t) const override { return nullptr; }
    std::map<int32_t, float> GetHeroDamageAttr() const override { return {}; }

    std::vector<CombatPrepareHero> _team;
};

} // namespace Game::Battle
