#pragma once
// The reward cells of the pay dialogs: one cell per entry from the dialog's cell template, its
// "Views" image the quality frame and its button, "Views/Icon" the item's icon and "Views/Num" the
// count.
#include <functional>
#include <vector>

#include "config/records/Rewards.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Game::Runtime::RewardCells {

// What a cell of an entry without an item (id 0) shows and does; without it such a cell is drawn
// like an unknown item.
struct Placeholder {
    std::string atlas, sprite;
    std::function<void()> onClick;
};

// Removes the children of `root` and draws `entries` in order. A tap on an item shows its tips.
// With `nativeIconSize` each icon takes its sprite's own size once the sprite is on it.
void Fill(Engine::Transform* root, Engine::SceneObject* cellTemplate,
          const std::vector<cfg::item::Simple>& entries, const Placeholder* placeholder = nullptr,
          bool nativeIconSize = false);

} // namespace Game::Runtime::RewardCells
