#pragma once
// The saved tutorial progress ("Lumo.Game.UI.GuideModel"): the ids of the completed guide groups
// in the order they were completed. An old save may carry no list at all (null); the engine then
// starts from an empty one.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Lumo::Game::UI {

struct GuideModel {
    static constexpr std::string_view StorageType = "Lumo.Game.UI.GuideModel";

    std::optional<std::vector<int32_t>> completedGroupIds; // each id once, none below 1
    int32_t lastCompletedGroupId = 0;                      // never written by the game

    template <class V> void Fields(V& v) {
        v("completedGroupIds", completedGroupIds);
        v("lastCompletedGroupId", lastCompletedGroupId);
    }
};

} // namespace Lumo::Game::UI
