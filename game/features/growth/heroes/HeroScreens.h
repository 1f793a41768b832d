#pragma once
// The hero details popup that many features open (the hero list, the item show hook, the run
// recruit and team, the battle pause, the dungeon recruit, the competition and the wishing box):
// where it was opened from and what it shows.
#include <cstdint>
#include <optional>
#include <utility>

#include "engine/tasks/Task.h"
#include "framework/ui/UIView.h"
#include "game/features/prepare/TeamList.h"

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

struct RoleTipsViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "RoleTipsViewParam";
    static constexpr int32_t kDefaultSortingLayer = 103; // UIFloating

    RoleTipsViewParam() = default;
    RoleTipsViewParam(RoleTipsUserType type, Game::Runtime::Hero* hero, float centerPoint = 0.5f,
                      std::optional<CombatPrepareHero> heroCombatPrepareData = std::nullopt,
                      int32_t sortingLayer = kDefaultSortingLayer)
        : Hero(hero), HeroCombatPrepareData(std::move(heroCombatPrepareData)), Type(type),
          CenterPoint(centerPoint), SortingLayer(sortingLayer) {}

    Game::Runtime::Hero* Hero = nullptr;
    // The hero's place in the current run team, when it was opened from one.
    std::optional<CombatPrepareHero> HeroCombatPrepareData;
    RoleTipsUserType Type = RoleTipsUserType::Common;
    float CenterPoint = 0.5f;
    int32_t SortingLayer = kDefaultSortingLayer;
};

struct HeroScreens {
    // Opens RoleTipsView; completes once it has been shown (at once where the view is not registered).
    static Engine::Task<> OpenRoleTipsView(RoleTipsViewParam param);
};

} // namespace Game::Runtime
