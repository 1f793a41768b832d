/*
 * Draws one piece into a cell by looking up its parts by path under the given root. Level and star
 * are switched off as well as on, so a reused cell shows nothing of its former piece.
 */
#include "game/features/equipment/gear/refine/EquipBadgeTerms.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/ViewKit.h"
#include "game/features/equipment/gear/refine/RefineKit.h"

namespace Game::Runtime {

void DrawPieceBadge(Engine::SceneObject* cellRoot, const Equip& equip) {
    if (!cellRoot) return;
    RefineKit::SetCubeBg(RefineKit::At<Engine::Image>(cellRoot, "Views"), equip.Quality);
    RefineKit::SetItemIcon(RefineKit::At<Engine::Image>(cellRoot, "Views/EquipIcon"), equip.Id);
    ViewKit::SetActive(RefineKit::ObjectAt(cellRoot, "Views/Level"), equip.Level >= 1);
    if (equip.Level >= 1)
        ViewKit::SetText(RefineKit::At<Engine::Text>(cellRoot, "Views/Level"),
                         "+" + std::to_string(equip.Level));
    // The star count belongs to qualities strictly above SSR; an SSR piece hides it and its number
    // is not written.
    const bool red = equip.Quality > static_cast<int32_t>(cfg::TypeQuality::SSR);
    ViewKit::SetActive(RefineKit::ObjectAt(cellRoot, "Views/Star"), red);
    if (red)
        ViewKit::SetText(RefineKit::At<Engine::Text>(cellRoot, "Views/Star/Num"), std::to_string(equip.Star));
}

} // namespace Game::Runtime
