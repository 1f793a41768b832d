/*
 * Wraps engine calls that the hero views repeat. SetColor, DestroyChildren and Rebuild do nothing
 * on null, so a view can pass a widget that may be absent.
 */
#include "game/features/growth/heroes/views/HeroViewKit.h"

#include <vector>

#include "engine/core/ColorUtility.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "game/common/StaticHelper.h"

namespace Game::Runtime::HeroViewKit {

// A string that cannot be parsed gives white instead of an error.
Engine::Color Hex(const char* html) {
    return Engine::ColorUtility::TryParseHtmlString(html).value_or(Engine::Color::White());
}

void SetColor(Engine::Graphic* graphic, const char* html) {
    if (graphic) graphic->SetColor(Hex(html));
}

void SetIconSprite(Engine::Image* image, const std::string& sprite) {
    StaticHelper::SetImageSpriteByRes(image, "Icon", sprite);
}

void DestroyChildren(Engine::Transform* parent) {
    if (!parent) return;
    // The loop runs over a copy of the list, because destroying a child at once changes the
    // parent's own list.
    for (Engine::Transform* old : std::vector<Engine::Transform*>(parent->Children()))
        Engine::Object::DestroyImmediate(old->GetSceneObject());
}

void Rebuild(Engine::RectTransform* rect) {
    if (rect) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

} // namespace Game::Runtime::HeroViewKit
