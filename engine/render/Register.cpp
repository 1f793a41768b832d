/*
 * Makes the rendering components known to the component registry by name and reads the two
 * template fields that need more than a plain value. Both readers expect their field to be
 * present, since at() throws when it is not.
 */
#include "engine/render/Register.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetLoad.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteAtlasManager.h"
#include "engine/core/ComponentFields.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"

namespace Engine {

using nlohmann::json;

void Renderer::ReadSortingLayerName(Renderer& r, const json& fields, TemplateContext& ctx) {
    const json& v = fields.at("sortingLayerName");
    if (!v.is_string()) ctx.Fail("\"sortingLayerName\" must be a string, got " + v.dump());
    r.SetSortingLayerName(v.get_ref<const std::string&>());
}

void SpriteRenderer::ReadSpriteField(SpriteRenderer& r, const json& fields, TemplateContext& ctx) {
    const json& v = fields.at("sprite");
    if (v.is_string()) {
        AssetLoad<Sprite> load = LoadForTemplate<Sprite>(ctx, v.get_ref<const std::string&>());
        r.SetSprite(load.Get());
        // The renderer takes over the load it got the sprite from, after the sprite has been set.
        r.spriteLoad_ = std::move(load);
        return;
    }
    // The order of the tests matters: indexing a const JSON object with an absent key is
    // undefined, so contains comes first.
    if (!v.is_object() || !v.contains("atlas") || !v.contains("name") || !v["atlas"].is_string() ||
        !v["name"].is_string())
        ctx.Fail("\"sprite\" is a sprite key or {\"atlas\": name, \"name\": sprite}, got " + v.dump());
    // The callback may run after the renderer is gone, so it captures a Ref and looks the renderer
    // up again instead of keeping a raw pointer.
    Ref<SpriteRenderer> target = &r;
    SpriteAtlasManager::RequestSprite(v["atlas"].get<std::string>(), v["name"].get<std::string>(),
                                      [target](Sprite* s) {
                                          // A null sprite leaves the current one in place.
                                          if (SpriteRenderer* t = target.Get(); t && s) t->SetSprite(s);
                                      });
}

void RegisterRender() {
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
    ComponentRegistry::Register<LineRenderer>("LineRenderer");
    ComponentRegistry::Register<TrailRenderer>("TrailRenderer");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    ComponentRegistry::Register<TextMesh>("TextMesh");
}

} // namespace Engine
