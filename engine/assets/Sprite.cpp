/*
 * Reads sprites and atlases from JSON and hands out copies of an atlas's sprites. Both loaders
 * share ReadTexture and ReadSpriteMembers, which write over the values already in their targets,
 * so whatever the JSON omits keeps its earlier value. That is how an atlas passes its texture and
 * scale to its sprites. A bad member throws AssetLoadError, and the partly built asset is
 * discarded.
 */
#include "engine/assets/Sprite.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets/AssetKinds.h"
#include "engine/core/ComponentRegistry.h"

namespace Engine {

namespace {

using nlohmann::json;

// Runs `read` inside the try, so a missing member, a wrong type and a failed conversion all become
// an AssetLoadError that names the place and the member.
template <class F> auto Member(const json& j, const char* member, const std::string& where, F&& read) {
    try {
        return read(j.at(member));
    } catch (const std::exception& e) {
        throw AssetLoadError(where + ": \"" + member + "\": " + e.what());
    }
}

// Outputs are changed only for members that are present, so callers set their defaults beforehand.
void ReadTexture(const json& j, const std::string& where, std::string& name, int& width, int& height) {
    auto t = j.find("texture");
    if (t == j.end()) return;
    if (!t->is_object()) throw AssetLoadError(where + ": \"texture\" must be an object");
    if (t->contains("name"))
        name = Member(*t, "name", where + " texture", [](const json& v) { return v.get<std::string>(); });
    if (t->contains("width"))
        width = Member(*t, "width", where + " texture", [](const json& v) { return v.get<int>(); });
    if (t->contains("height"))
        height = Member(*t, "height", where + " texture", [](const json& v) { return v.get<int>(); });
    // Zero is accepted: it stands for an unknown size and turns off the bounds check on sprite
    // rects.
    if (width < 0 || height < 0) throw AssetLoadError(where + ": the texture size cannot be negative");
}

// The members a sprite has of its own, over `s`'s current values.
void ReadSpriteMembers(const json& j, const std::string& where, Sprite& s) {
    if (!j.is_object()) throw AssetLoadError(where + ": a sprite is a JSON object");
    if (j.contains("name"))
        s.name = Member(j, "name", where, [](const json& v) { return v.get<std::string>(); });
    if (j.contains("rect"))
        s.rect = Member(j, "rect", where, [](const json& v) { return TemplateFields::ToRect(v); });
    if (j.contains("pivot"))
        s.pivot = Member(j, "pivot", where, [](const json& v) { return TemplateFields::ToVector2(v); });
    if (j.contains("pixelsPerUnit"))
        s.pixelsPerUnit = Member(j, "pixelsPerUnit", where, [](const json& v) { return v.get<float>(); });
    // Tested even when the member is absent, because the value may come from the atlas. WorldSize
    // divides by it.
    if (s.pixelsPerUnit <= 0) throw AssetLoadError(where + ": \"pixelsPerUnit\" must be above 0");
    if (s.rect.width < 0 || s.rect.height < 0)
        throw AssetLoadError(where + ": a sprite's rect cannot have a negative size");
    // Needs both texture sizes. A rect may touch the edge: in a texture 256 wide, x 192 with width
    // 64 ends at 256 and passes, while x 193 ends at 257 and throws.
    if (s.textureWidth > 0 && s.textureHeight > 0 &&
        (s.rect.x < 0 || s.rect.y < 0 || s.rect.xMax() > s.textureWidth || s.rect.yMax() > s.textureHeight))
        throw AssetLoadError(where + ": the rect of sprite '" + s.name + "' lies outside its texture");
}

} // namespace

std::unique_ptr<Sprite> Sprite::FromJson(const json& j, std::string defaultName) {
    auto s = std::make_unique<Sprite>();
    s->name = std::move(defaultName);
    // Fixed before "name" is read, so messages begin with the default name even if the JSON gives
    // another.
    std::string where = "sprite '" + s->name + "'";
    if (!j.is_object()) throw AssetLoadError(where + ": a sprite is a JSON object");
    // Must come before ReadSpriteMembers, whose bounds check uses the texture size set here.
    ReadTexture(j, where, s->textureName, s->textureWidth, s->textureHeight);
    ReadSpriteMembers(j, where, *s);
    return s;
}

std::unique_ptr<Sprite> Sprite::Load(const AssetSource& src) {
    return FromJson(src.ReadJson(), src.Path().stem().string());
}

// ---- atlas --------------------------------------------------------------------------------

SpriteAtlas::~SpriteAtlas() = default;

std::vector<std::string> SpriteAtlas::SpriteNames() const {
    std::vector<std::string> out;
    for (auto& s : sprites_)
        out.push_back(s->name);
    return out;
}

bool SpriteAtlas::HasSprite(std::string_view spriteName) const {
    return std::any_of(sprites_.begin(), sprites_.end(), [&](auto& s) { return s->name == spriteName; });
}

Sprite* SpriteAtlas::GetSprite(std::string_view spriteName) {
    // Sprites handed out earlier and destroyed since are freed here.
    std::erase_if(handedOut_, [](auto& s) { return !s->IsAlive(); });
    for (auto& s : sprites_)
        if (s->name == spriteName) {
            // The caller gets a copy, so changing or destroying it leaves the definition intact
            // for later calls.
            handedOut_.push_back(std::make_unique<Sprite>(*s));
            return handedOut_.back().get();
        }
    return nullptr;
}

// Copies the atlas's current name into the sprite; renaming the atlas afterwards does not reach
// sprites already added. Load therefore settles the name first.
void SpriteAtlas::AddSprite(const Sprite& definition) {
    auto s = std::make_unique<Sprite>(definition);
    s->atlasName = name;
    sprites_.push_back(std::move(s));
}

std::unique_ptr<SpriteAtlas> SpriteAtlas::Load(const AssetSource& src) {
    const json& j = src.ReadJson();
    auto atlas = std::make_unique<SpriteAtlas>();
    atlas->name = src.Path().stem().string();
    std::string where = "atlas '" + atlas->name + "'";
    if (!j.is_object()) throw AssetLoadError(where + ": an atlas is a JSON object");
    if (j.contains("name"))
        atlas->name = Member(j, "name", where, [](const json& v) { return v.get<std::string>(); });
    where = "atlas '" + atlas->name + "'";
    // Template for the atlas's sprites. Its texture name falls back to the atlas name when the
    // JSON gives none.
    Sprite base;
    base.textureName = atlas->name;
    ReadTexture(j, where, base.textureName, base.textureWidth, base.textureHeight);
    if (j.contains("pixelsPerUnit"))
        base.pixelsPerUnit = Member(j, "pixelsPerUnit", where, [](const json& v) { return v.get<float>(); });
    auto list = j.find("sprites");
    if (list == j.end() || !list->is_array()) throw AssetLoadError(where + ": \"sprites\" must be an array");
    std::set<std::string> names;
    for (const json& e : *list) {
        // Each sprite starts from `base`, not from the one before it: with 50 pixels per unit on
        // the atlas, a sprite that sets 200 leaves the next one at 50.
        Sprite s(base);
        s.name.clear();
        ReadSpriteMembers(e, where, s);
        if (s.name.empty()) throw AssetLoadError(where + ": every sprite needs a \"name\"");
        // insert reports false for a name already seen. Lookups go by name, so a second sprite of
        // that name could not be reached through GetSprite.
        if (!names.insert(s.name).second)
            throw AssetLoadError(where + ": the sprite '" + s.name + "' appears twice");
        atlas->AddSprite(s);
    }
    return atlas;
}

} // namespace Engine
