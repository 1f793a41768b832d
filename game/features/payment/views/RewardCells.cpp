/*
 * Rebuilds a row of reward cells under a given root: it clears the old children, clones the
 * template once per entry, then sets count, frame, icon and tap action. Icons are set through a
 * small coroutine that nobody waits for, so Fill can return before a native-size icon is finished.
 */
#include "game/features/payment/views/RewardCells.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"

namespace Game::Runtime::RewardCells {
namespace {

// Everything is taken by value because the coroutine can outlive the caller's strings. The icon is
// fetched again after the wait, since its cell may have been destroyed by a later Fill.
Engine::Task<> SetIcon(Engine::Ref<Engine::Image> icon, std::string atlas, std::string sprite,
                       bool nativeSize) {
    if (!nativeSize) {
        StaticHelper::SetImageSpriteByRes(icon.Get(), atlas, sprite);
        co_return;
    }
    auto set = StaticHelper::SetImageSpriteByResAsync(icon.Get(), atlas, sprite);
    co_await set;
    // The size comes from the sprite, so it can be set only once the sprite has arrived.
    if (Engine::Image* image = icon.Get(); image && image->GetSprite()) image->SetNativeSize();
}

} // namespace

void Fill(Engine::Transform* root, Engine::SceneObject* cellTemplate,
          const std::vector<cfg::item::Simple>& entries, const Placeholder* placeholder,
          bool nativeIconSize) {
    if (!root) return;
    // Runs backwards because each immediate destroy shortens the child list; going forwards would
    // skip every second child.
    for (int i = root->ChildCount() - 1; i >= 0; --i)
        Engine::Object::DestroyImmediate(root->GetChild(i)->GetSceneObject());
    if (!cellTemplate) return;
    for (const cfg::item::Simple& entry : entries) {
        Engine::SceneObject* cell = Engine::SceneObject::Instantiate(cellTemplate, root);
        cell->SetActive(true);
        auto* frame = ViewKit::Child<Engine::Image>(cell, "Views");
        auto* icon = ViewKit::Child<Engine::Image>(cell, "Views/Icon");
        auto* button = ViewKit::Child<Engine::Button>(cell, "Views");
        ViewKit::SetText(ViewKit::Child<Engine::Text>(cell, "Views/Num"), std::to_string(entry.Num));
        if (entry.Id == 0 && placeholder) {
            StaticHelper::SetQualityImage(frame, cfg::TypeQuality::SSR, "Icon");
            SetIcon(Engine::Ref<Engine::Image>(icon), placeholder->atlas, placeholder->sprite, nativeIconSize)
                .Forget();
            ViewKit::Bind(button, placeholder->onClick);
            continue;
        }
        const ItemCfg* item = ItemHelper::GetItemCfg(entry.Id);
        // An unknown item keeps its cell and count, but the frame and icon stay as in the template
        // and no tap is bound.
        if (!item) continue;
        StaticHelper::SetQualityImage(frame, item->Quality, "Icon");
        SetIcon(Engine::Ref<Engine::Image>(icon), item->AltasName, item->Icon, nativeIconSize).Forget();
        const int32_t id = entry.Id, type = item->Type;
        ViewKit::Bind(button, [id, type] { ItemHelper::ShowItem(id, type, 1); });
    }
}

} // namespace Game::Runtime::RewardCells
