#pragma once
// A sprite in the world. Drawn at the sprite's own size (simple), or stretched to `Size()` with
// its border kept (sliced) or repeated (tiled); the size is in world units.
#include "engine/assets/AssetLoad.h"
#include "engine/core/EnumMembers.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include <nlohmann/json_fwd.hpp>

namespace Engine {

class TemplateContext;

class Sprite;

enum class SpriteDrawMode { Simple, Sliced, Tiled };
inline constexpr EnumMember<SpriteDrawMode> kSpriteDrawModeNames[] = {
    {SpriteDrawMode::Simple, "Simple"}, {SpriteDrawMode::Sliced, "Sliced"}, {SpriteDrawMode::Tiled, "Tiled"}};
constexpr std::span<const EnumMember<SpriteDrawMode>> EnumMembers(SpriteDrawMode) {
    return kSpriteDrawModeNames;
}

class SpriteRenderer final : public Renderer {
public:
    template <class V> void Fields(V& v) {
        Renderer::Fields(v);
        v("drawMode", drawMode_, &SpriteRenderer::SetDrawMode);
        // A sprite's catalogue key, or {"atlas": name, "name": sprite} bound once the atlas is loaded.
        v.Custom("sprite", &SpriteRenderer::ReadSpriteField, sprite_, spriteLoad_);
        v("size", size_, &SpriteRenderer::SetSize);
        v("color", color);
        v("flipX", flipX);
        v("flipY", flipY);
    }
    static void ReadSpriteField(SpriteRenderer& r, const nlohmann::json& fields, TemplateContext& ctx);
    SpriteRenderer() = default;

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

private:
    Ref<Sprite> sprite_;
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    Vector2 size_{};
    AssetLoad<Sprite> spriteLoad_; // the load of a sprite named by key in a template
};

} // namespace Engine
