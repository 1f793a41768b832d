#pragma once
// What the refining views of a piece (and the manual screen) share: the equipment's model and
// system, sprites by atlas key, frames, item icons and text colours, attribute names and their
// percentages, and the copies made from a row template.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace Game::Runtime {

class EquipModel;
class EquipSystem;
struct Equip;

namespace RefineKit {

EquipSystem* System();
EquipModel* Model();

void SetSprite(Engine::Image* image, const std::string& atlas, const std::string& sprite);
// The cell frame of a quality ("Icon", the RankToRes row's CubeBgKye).
void SetCubeBg(Engine::Image* image, int32_t quality);
// The item's own icon (its atlas and icon).
void SetItemIcon(Engine::Image* image, int32_t itemId);
int32_t ItemQuality(int32_t itemId);
void SetColor(Engine::Graphic* graphic, std::string_view hex);

// The name of an attribute type on a piece of that quality; blank without a row.
std::string AttrName(int32_t type, int32_t quality);
// The icon sprite of a secondary-attribute level.
std::string SecondaryLevelIcon(int32_t level);
// The same-secondary-attribute mark of a count: 2, 3 and 4 have sprites; other counts keep the
// image's sprite.
void SetSameAttrSprite(Engine::Image* image, int32_t count);
// Shown for a count above 1, with its sprite.
void ShowSameAttr(Engine::Image* image, int32_t count);
// A fraction as whole percents, truncated toward zero.
int32_t Percent(float fraction);

// A shown copy of `item` under `parent`.
Engine::SceneObject* Copy(const Engine::SceneObject* item, Engine::SceneObject* parent);
void DestroyChildren(Engine::SceneObject* parent);
// The component at a slash path under a copy.
template <class T> T* At(Engine::SceneObject* root, std::string_view path) {
    if (!root) return nullptr;
    Engine::Transform* t = root->GetTransform()->Find(path);
    return t ? t->GetSceneObject()->GetComponent<T>() : nullptr;
}
Engine::SceneObject* ObjectAt(Engine::SceneObject* root, std::string_view path);

// The rules popup with a text of the rules.
void ShowRules(std::string content);

} // namespace RefineKit
} // namespace Game::Runtime
