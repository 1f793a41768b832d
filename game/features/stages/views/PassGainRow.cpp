/*
 * Fills a reward cell by finding its parts by child name, so the names in the scene must match the
 * strings used here.
 */
#include "game/features/stages/views/PassGainRow.h"

#include <string>

#include "config/items/ItemTables.h"
#include "engine/ui/Image.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"

namespace Game::Runtime {

void PassGainRowShow::ShowRewardCell(Engine::SceneObject* views, const cfg::Items::ItemCfg* item, int64_t num,
                                     bool claimed) {
    if (!views) return;
    ViewKit::SetActive(ViewKit::Child(views, "Achived"), claimed);
    if (item) {
        StaticHelper::SetQualityImage(views->GetComponent<Engine::Image>(), item->Quality, "Icon");
        StaticHelper::SetImageSpriteByRes(ViewKit::Child<Engine::Image>(views, "Icon"), item->AltasName,
                                          item->Icon);
    }
    // The text is written even when blank, so a reused cell loses its old count. Only exactly 1 is
    // blanked: 0 and 250 both go through LongFormat.
    ViewKit::SetText(ViewKit::Child<Engine::Text>(views, "Num"),
                     num == 1 ? std::string() : StaticHelper::LongFormat(num));
}

} // namespace Game::Runtime
