/*
 * Finds the widgets of one cell of the reward grid and fills them from a granted item. Cells are
 * reused as the grid scrolls, so RefreshView sets each mark on or off and replaces the tap
 * listener.
 */
#include "game/common/CommonItemGrid.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/common/StaticHelper.h"

namespace Game::Runtime {

void CommonItemGridItemViewsHolder::CollectViews() {
    Engine::SceneObject* o = Object();
    root = Engine::Ref<Engine::Image>(o->GetComponent<Engine::Image>());
    icon = CellChild<Engine::Image>(o, "Icon");
    num = CellChild<Engine::Text>(o, "Num");
    ssr = CellChild<Engine::SceneObject>(o, "SSR");
    star = CellChild<Engine::SceneObject>(o, "Star");
    starNum = CellChild<Engine::Text>(o, "Star/Num");
    first = CellChild<Engine::SceneObject>(o, "First");
}

void CommonItemGridItemViewsHolder::RefreshView(const ItemExtend& entry) {
    const ItemCfg* row = entry.Cfg ? entry.Cfg : ItemHelper::GetItemCfg(entry.ID);
    if (!row) return;
    StaticHelper::SetQualityImage(root.Get(), row->Quality, "Icon");
    StaticHelper::SetImageSpriteByRes(icon.Get(), row->AltasName, row->Icon);
    if (num) num->SetText(entry.Num == 1 ? "" : StaticHelper::LongFormat(entry.Num));
    const int32_t quality = static_cast<int32_t>(row->Quality);
    if (ssr) ssr->SetActive(row->Quality == cfg::TypeQuality::SSR);
    // Equipment of quality 4 shows a star with 1, quality 6 one with 3; quality 3 or lower, and
    // other kinds of item, show none.
    const bool starred = row->Type == static_cast<int32_t>(cfg::ItemType::Equip) && quality > 3;
    if (star) star->SetActive(starred);
    if (starred && starNum) starNum->SetText(std::to_string(quality - 3));
    if (first) first->SetActive(entry.isFristReward);
    if (auto* button = Object()->GetComponent<Engine::Button>()) {
        // A reused cell still holds the listener of its previous item; without this, one tap would
        // open the tips of both.
        button->onClick.RemoveAllListeners();
        const int32_t type = row->Type;
        button->onClick.AddListener([entry, type] { ItemHelper::ShowGranted(entry, type); });
    }
}

} // namespace Game::Runtime
