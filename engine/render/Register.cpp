#include "engine/render/Register.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteAtlasManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"

namespace Engine {

namespace {

using nlohmann::json;
using TemplateFields::Read;
using TemplateFields::ReadEnum;

void ReadColor(const json& j, const char* member, Color& out) {
    if (auto it = j.find(member); it != j.end()) out = TemplateFields::ToColor(*it);
}

void ReadRenderer(Renderer& r, const json& j) {
    std::string layer;
    if (Read(j, "sortingLayerName", layer)) r.SetSortingLayerName(layer);
    Read(j, "sortingLayerID", r.sortingLayerID);
    Read(j, "sortingOrder", r.sortingOrder);
    Read(j, "material", r.materialName);
}

// "sprite": a sprite's catalogue key, or {"atlas": name, "name": sprite} asked of the atlas
// manager (the sprite may follow once the atlas is loaded).
void ReadSprite(SpriteRenderer& r, const json& j, TemplateContext& ctx) {
    auto it = j.find("sprite");
    if (it == j.end()) return;
    if (it->is_string()) {
        const std::string key = it->get<std::string>();
        auto load = Assets::LoadAssetAsync<Sprite>(key);
        Sprite* s = load.WaitForCompletion();
        if (!s) {
            load.Release();
            ctx.Fail("no sprite with the key '" + key + "'");
        }
        r.SetSprite(s);
        r.HoldSpriteLoad(std::move(load));
        return;
    }
    std::string atlas, name;
    if (!it->is_object() || !Read(*it, "atlas", atlas) || !Read(*it, "name", name))
        ctx.Fail("\"sprite\" is a sprite key or {\"atlas\": name, \"name\": sprite}, got " + it->dump());
    Ref<SpriteRenderer> target = &r;
    SpriteAtlasManager::RequestSprite(atlas, name, [target](Sprite* s) {
        if (SpriteRenderer* t = target.Get(); t && s) t->SetSprite(s);
    });
}

void ReadSpriteRenderer(SpriteRenderer& r, const json& j, TemplateContext& ctx) {
    ReadRenderer(r, j);
    static const char* const kModes[] = {"Simple", "Sliced", "Tiled"};
    SpriteDrawMode mode = r.DrawMode();
    if (ReadEnum(j, "drawMode", kModes, mode)) r.SetDrawMode(mode);
    ReadSprite(r, j, ctx);
    if (auto it = j.find("size"); it != j.end()) r.SetSize(TemplateFields::ToVector2(*it));
    ReadColor(j, "color", r.color);
    Read(j, "flipX", r.flipX);
    Read(j, "flipY", r.flipY);
}

// The renderer fields, and width and colour from the start to the end of a line or a trail.
template <class R> void ReadStrip(R& r, const json& j) {
    ReadRenderer(r, j);
    Read(j, "startWidth", r.startWidth);
    Read(j, "endWidth", r.endWidth);
    ReadColor(j, "startColor", r.startColor);
    ReadColor(j, "endColor", r.endColor);
}

void ReadLineRenderer(LineRenderer& r, const json& j) {
    if (auto it = j.find("positions"); it != j.end()) {
        if (!it->is_array()) throw TemplateError("\"positions\" is an array of points");
        std::vector<Vector3> points;
        for (const json& p : *it)
            points.push_back(TemplateFields::ToVector3(p));
        r.SetPositions(points);
    }
    ReadStrip(r, j);
    Read(j, "widthMultiplier", r.widthMultiplier);
    Read(j, "useWorldSpace", r.useWorldSpace);
    Read(j, "loop", r.loop);
}

void ReadTrailRenderer(TrailRenderer& r, const json& j) {
    Read(j, "emitting", r.emitting);
    Read(j, "time", r.time);
    Read(j, "minVertexDistance", r.minVertexDistance);
    ReadStrip(r, j);
}

void ReadParticleSystem(ParticleSystem& p, const json& j) {
    ReadRenderer(p, j);
    auto it = j.find("main");
    if (it == j.end()) return;
    if (!it->is_object()) throw TemplateError("\"main\" is an object of the main module's settings");
    ParticleSystem::MainModule& m = p.main;
    Read(*it, "duration", m.duration);
    Read(*it, "loop", m.loop);
    Read(*it, "startDelay", m.startDelay);
    Read(*it, "startLifetime", m.startLifetime);
    Read(*it, "simulationSpeed", m.simulationSpeed);
    Read(*it, "playOnAwake", m.playOnAwake);
    Read(*it, "useUnscaledTime", m.useUnscaledTime);
}

void ReadTextMesh(TextMesh& t, const json& j) {
    Read(j, "text", t.text);
    ReadColor(j, "color", t.color);
    Read(j, "fontSize", t.fontSize);
    Read(j, "characterSize", t.characterSize);
    Read(j, "font", t.fontName);
    static const char* const kAnchors[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                           "MiddleLeft", "MiddleCenter", "MiddleRight",
                                           "LowerLeft",  "LowerCenter",  "LowerRight"};
    static const char* const kAlignments[] = {"Left", "Center", "Right"};
    ReadEnum(j, "anchor", kAnchors, t.anchor);
    ReadEnum(j, "alignment", kAlignments, t.alignment);
}

} // namespace

void RegisterRender() {
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer",
                                              [](MeshRenderer& r, const json& j) { ReadRenderer(r, j); });
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer", &ReadSpriteRenderer);
    ComponentRegistry::Register<LineRenderer>("LineRenderer", &ReadLineRenderer);
    ComponentRegistry::Register<TrailRenderer>("TrailRenderer", &ReadTrailRenderer);
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem", &ReadParticleSystem);
    ComponentRegistry::Register<TextMesh>("TextMesh", &ReadTextMesh);
}

} // namespace Engine
