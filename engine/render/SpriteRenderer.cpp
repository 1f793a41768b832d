/*
 * Keeps the stored size in step with sprite and draw mode, and turns size, pivot and flips into a
 * world-space box.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/assets/Sprite.h"
#include "engine/core/Transform.h"

namespace Engine {

void SpriteRenderer::SetSprite(Sprite* sprite) {
    sprite_ = sprite;
    if (drawMode_ == SpriteDrawMode::Simple) size_ = sprite ? sprite->WorldSize() : Vector2{};
}

void SpriteRenderer::SetDrawMode(SpriteDrawMode mode) {
    if (mode == drawMode_) return;
    drawMode_ = mode;
    // A size still at zero takes the sprite's own; one already set survives the switch.
    if (Sprite* s = sprite_.Get(); s && size_ == Vector2{}) size_ = s->WorldSize();
}

Bounds SpriteRenderer::GetBounds() const {
    Transform* t = GetTransform();
    Sprite* s = sprite_.Get();
    if (!t || (!s && drawMode_ == SpriteDrawMode::Simple)) return Renderer::GetBounds();
    Vector2 size = drawMode_ == SpriteDrawMode::Simple ? s->WorldSize() : size_;
    Vector2 pivot = s ? s->pivot : Vector2{0.5f, 0.5f};
    // Local corners around the pivot; a flip mirrors the picture about it.
    float x0 = -pivot.x * size.x, x1 = x0 + size.x;
    float y0 = -pivot.y * size.y, y1 = y0 + size.y;
    if (flipX) {
        // Negating swaps the ends, so x0 stays the smaller: width 4 with pivot 0.25 spans -1 to 3,
        // flipped -3 to 1.
        float mirrored = -x1;
        x1 = -x0;
        x0 = mirrored;
    }
    if (flipY) {
        float mirrored = -y1;
        y1 = -y0;
        y0 = mirrored;
    }
    Bounds b(t->TransformPoint({x0, y0, 0}), Vector3{});
    // Under rotation the extremes can lie at any corner, so all four go in.
    for (Vector3 c : {Vector3{x0, y1, 0}, Vector3{x1, y0, 0}, Vector3{x1, y1, 0}})
        b.Encapsulate(t->TransformPoint(c));
    return b;
}

} // namespace Engine
