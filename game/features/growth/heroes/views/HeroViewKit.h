#pragma once
// What the hero screens share: the architecture's models and systems, colours from HTML strings,
// sprites of the atlas "Icon", clearing a container and rebuilding layouts.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/common/ViewKit.h"

namespace Game::Runtime::HeroViewKit {

template <class M> M* Model() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetModel<M>() : nullptr;
}
template <class S> S* System() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetSystem<S>() : nullptr;
}
Engine::Color Hex(const char* html);
void SetColor(Engine::Graphic* graphic, const char* html);
void SetIconSprite(Engine::Image* image, const std::string& sprite);
void DestroyChildren(Engine::Transform* parent);
void Rebuild(Engine::RectTransform* rect);

} // namespace Game::Runtime::HeroViewKit
