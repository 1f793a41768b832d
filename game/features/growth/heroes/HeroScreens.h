#pragma once
// The hero screens the roster opens: the hero details popup. Until the hero views land, the
// stand-in logs what the popup would show and completes on the next frame.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/tasks/Task.h"
#include "game/battle/standin/TeamSources.h"

namespace Game::Runtime {

class Hero;

// Where the hero details popup was opened from.
enum class RoleTipsUserType : int32_t {
    HeroSys = 0,
    Recruit = 1,
    Battle = 2,
    Wishing = 3,
    Common = 4,
    DungeonRecruit = 5,
    KungFu = 6
};

struct RoleTipsViewParam {
    RoleTipsUserType Type = RoleTipsUserType::Common;
    Game::Runtime::Hero* Hero = nullptr;
    float CenterPoint = 0.5f;
    std::optional<Game::Battle::CombatPrepareHero> HeroCombatPrepareData;
    int32_t SortingLayer = 103; // UIFloating
};

class IHeroScreens {
public:
    virtual ~IHeroScreens() = default;
    // Completes once the popup has been shown.
    virtual Engine::Task<> OpenRoleTipsView(RoleTipsViewParam param) = 0;
};

class StandInHeroScreens : public IHeroScreens {
public:
    Engine::Task<> OpenRoleTipsView(RoleTipsViewParam param) override;
};

struct HeroScreens {
    static IHeroScreens& Get();
    // Null restores the stand-in.
    static void Set(std::shared_ptr<IHeroScreens> screens);
};

} // namespace Game::Runtime
