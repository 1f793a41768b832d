#pragma once
// The drawing of one equipment piece that the equipment screen, its bag cells and the other
// equipment views share: quality frame, icon, level, stars, lock marks, the mark of repeated
// secondary types and the frame animation of red pieces. It works on a badge root whose children
// are "Views", "Views/EquipIcon", "Views/Level", "Views/Star", "Views/Star/Num", "Views/Lock",
// "Views/UnLock", "Views/SameAttrIcon" and "Views/FrameSpine"; a child the root lacks is skipped.
#include <cstdint>
#include <string>

#include "engine/core/SceneObject.h"
#include "game/features/equipment/gear/EquipModelData.h"

namespace Game::Runtime {

class EquipSystem;

struct EquipBadge {
    struct Options {
        // The decomposition view shows stars for UR alone; everything else for every red grade.
        bool starsOnlyForUR = false;
        // The piece's own level in white instead of its final level (the decomposition view).
        bool ownLevel = false;
    };

    static void Draw(Engine::SceneObject* root, const Equip& piece, const EquipSystem& system);
    static void Draw(Engine::SceneObject* root, const Equip& piece, const EquipSystem& system,
                     Options options);

    // "+{0}" of the level, and its colour: "#FED452" when it comes from inheriting.
    static std::string LevelText(int32_t level);
    static const char* LevelColor(const Equip& piece);
    // The frame loop of a red piece ("1", "2" or "3"); empty up to SSR.
    static std::string FrameLoop(int32_t quality);
    // The sprite of 2, 3 or 4 secondaries of one type (atlas "Icon"); empty otherwise.
    static std::string SameAttrSprite(int32_t count);
    static bool ShowsStars(int32_t quality, bool onlyUR = false);
};

} // namespace Game::Runtime
