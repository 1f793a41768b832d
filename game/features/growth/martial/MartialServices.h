#pragma once
// What the martial studies need of screens and features that are not built yet: the book detail
// popup and the shop's privilege level. Each has a stand-in; the owners put theirs in place when
// they land.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/tasks/Task.h"
#include "framework/ui/UIView.h"
#include "game/features/growth/martial/ExcellentLearnModelData.h"

namespace Game::Runtime {

// The book detail popup's input: the book and where it lives.
struct JueXueTipsViewParam : Lumo::UI::UIViewParam {
    Game::Runtime::JueXueItem JueXueItem;
    Game::Runtime::ElEquipType ElEquipType = Game::Runtime::ElEquipType::Study;
};

class IMartialScreens {
public:
    virtual ~IMartialScreens() = default;
    // Opens JueXueTipsView; completes once it is shown.
    virtual Engine::Task<> OpenJueXueTipsView(std::shared_ptr<JueXueTipsViewParam> param) = 0;
};

// FIXME: stands in for the martial-study screens until they land: logs the book the popup would
// show and completes on the next frame.
class StandInMartialScreens final : public IMartialScreens {
public:
    Engine::Task<> OpenJueXueTipsView(std::shared_ptr<JueXueTipsViewParam> param) override;
};

struct MartialNeighbours {
    // The shop model's privilege level, set while the shop model lives; without it the daily
    // refresh grants no tier jumps.
    std::function<std::optional<int32_t>()> TeQuanLevel;
};

struct MartialServices {
    static IMartialScreens& Screens();
    static void SetScreens(std::shared_ptr<IMartialScreens> screens);
    static MartialNeighbours& Neighbours();
    // The player's privilege level; none while no shop answers.
    static std::optional<int32_t> TeQuanLevel();
    static void Reset();
};

} // namespace Game::Runtime
