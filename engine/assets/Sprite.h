#pragma once
// Sprites (a rectangle of a texture with a pivot) and sprite atlases (named sprites packed in one
// texture). Nothing is drawn here: they carry what renderers and the layout need.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"

namespace Engine {

class AssetSource;

class Sprite final : public Asset {
public:
    Sprite() = default;
    Sprite(const Sprite&) = default; // a copy is a new sprite object
    const char* TypeName() const override { return "Sprite"; }

    Rect rect;                 // pixels of the texture
    Vector2 pivot{0.5f, 0.5f}; // normalised within rect (0,0 bottom-left .. 1,1 top-right)
    float pixelsPerUnit = 100; // texture pixels per world unit
    int textureWidth = 0;      // texture size in pixels
    int textureHeight = 0;
    std::string textureName;
    std::string atlasName; // the atlas it was taken from; empty for a sprite of its own

    Vector2 PivotPixels() const { return {pivot.x * rect.width, pivot.y * rect.height}; }
    // Size in world units.
    Vector2 WorldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }

    // {"name", "rect", "pivot", "pixelsPerUnit", "texture": {"name", "width", "height"}}; throws
    // AssetLoadError on a bad member.
    static std::unique_ptr<Sprite> FromJson(const nlohmann::json& j, std::string defaultName);
    static std::unique_ptr<Sprite> Load(const AssetSource& src);
};

class SpriteAtlas final : public Asset {
public:
    SpriteAtlas() = default;
    SpriteAtlas(const SpriteAtlas&) = delete;
    ~SpriteAtlas() override;
    const char* TypeName() const override { return "SpriteAtlas"; }

    int SpriteCount() const { return static_cast<int>(sprites_.size()); }
    std::vector<std::string> SpriteNames() const;
    bool HasSprite(std::string_view spriteName) const;
    // A new sprite object for `spriteName` (null when the atlas has none). The atlas owns what it
    // hands out: a sprite lives until it is destroyed or the atlas goes.
    Sprite* GetSprite(std::string_view spriteName);

    // Building in code; the sprite's atlas name and texture become the atlas's.
    void AddSprite(const Sprite& definition);

    static std::unique_ptr<SpriteAtlas> Load(const AssetSource& src);

private:
    std::vector<std::unique_ptr<Sprite>> sprites_;   // definitions, in file order
    std::vector<std::unique_ptr<Sprite>> handedOut_; // what GetSprite gave
};

} // namespace Engine
