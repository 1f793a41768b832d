#pragma once
// A sprite in the world. Drawn at the sprite's own size (simple), or stretched to `Size()` with
// its border kept (sliced) or repeated (tiled); the size is in world units.
#include "engine/assets/AsyncOperation.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"

namespace Engine {

class Sprite;

enum class SpriteDrawMode { Simple, Sliced, Tiled };

class SpriteRenderer final : public Renderer {
public:
    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer& o);
    ~SpriteRenderer() override;
    const char* TypeName() const override { return "SpriteRenderer"; }

    Sprite* GetSprite() const { return sprite_.Get(); }
    // In simple mode the size follows the sprite; sliced and tiled keep theirs.
    void SetSprite(Sprite* sprite);
    SpriteDrawMode DrawMode() const { return drawMode_; }
    void SetDrawMode(SpriteDrawMode mode);
    // The drawn size of sliced and tiled sprites, world units. Simple mode draws the sprite's own
    // size whatever this says.
    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size) { size_ = size; }

    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    // The drawn rectangle through the object's transform; a point without a sprite in simple mode.
    Bounds GetBounds() const override;

    // Keeps a load of the template's sprite for as long as the renderer exists (template readers).
    void HoldSpriteLoad(AsyncOperationHandle<Sprite> load);

private:
    Ref<Sprite> sprite_;
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    Vector2 size_{};
    AsyncOperationHandle<Sprite> spriteLoad_;
};

} // namespace Engine
