#include "engine/render/Register.h"

#include <array>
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

// Reads an optional member into `out`; a value of the wrong type fails the template.
template <class T>
bool Field(const json& j, const char* member, T& out) {
    auto it = j.find(member);
    if (it == j.end()) return false;
    bool ok = std::is_same_v<T, bool> ? it->is_boolean()
              : std::is_arithmetic_v<T> ? it->is_number()
                                        : it->is_string();
    if (!ok) throw TemplateError(std::string("\"") + member + "\" has the wrong type: " + it->dump());
    out = it->get<T>();
    return true;
}

void ColorField(const json& j, const char* member, Color& out) {
    if (auto it = j.find(member); it != j.end()) out = TemplateFields::ToColor(*it);
}

// An enum member written as one of `names`, in the enum's order.
template <class E, size_t N>
void EnumField(const json& j, const char* member, const std::array<const char*, N>& names, E& out) {
    std::string value;
    if (!Field(j, member, value)) return;
    for (size_t i = 0; i < N; ++i)
        if (value == names[i]) {
            out = static_cast<E>(i);
            return;
        }
    std::string known;
    for (const char* n : names) known += std::string(known.empty() ? "" : ", ") + "\"" + n + "\"";
    throw TemplateError(std::string("\"") + member + "\" is one of " + known + ", got \"" + value + "\"");
}

void ReadRenderer(Renderer& r, const json& j) {
    std::string layer;
    if (Field(j, "sortingLayerName", layer)) r.SetSortingLayerName(layer);
    Field(j, "sortingLayerID", r.sortingLayerID);
    Field(j, "sortingOrder", r.sortingOrder);
    Field(j, "material", r.materialName);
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
    if (!it->is_object() || !Field(*it, "atlas", atlas) || !Field(*it, "name", name))
        ctx.Fail("\"sprite\" is a sprite key or {\"atlas\": name, \"name\": sprite}, got " + it->dump());
    Ref<SpriteRenderer> target = &r;
    SpriteAtlasManager::RequestSprite(atlas, name, [target](Sprite* s) {
        if (SpriteRenderer* t = target.Get(); t && s) t->SetSprite(s);
    });
}

void ReadSpriteRenderer(SpriteRenderer& r, const json& j, TemplateContext& ctx) {
    ReadRenderer(r, j);
    SpriteDrawMode mode = r.DrawMode();
    EnumField(j, "drawMode", std::array{"Simple", "Sliced", "Tiled"}, mode);
    r.SetDrawMode(mode);
    ReadSprite(r, j, ctx);
    if (auto it = j.find("size"); it != j.end()) r.SetSize(TemplateFields::ToVector2(*it));
    ColorField(j, "color", r.color);
    Field(j, "flipX", r.flipX);
    Field(j, "flipY", r.flipY);
}

void ReadLineRenderer(LineRenderer& r, const json& j) {
    ReadRenderer(r, j);
    if (auto it = j.find("positions"); it != j.end()) {
        if (!it->is_array()) throw TemplateError("\"positions\" is an array of points");
        std::vector<Vector3> points;
        for (const json& p : *it) points.push_back(TemplateFields::ToVector3(p));
        r.SetPositions(points);
    }
    Field(j, "startWidth", r.startWidth);
    Field(j, "endWidth", r.endWidth);
    Field(j, "widthMultiplier", r.widthMultiplier);
    ColorField(j, "startColor", r.startColor);
    ColorField(j, "endColor", r.endColor);
    Field(j, "useWorldSpace", r.useWorldSpace);
    Field(j, "loop", r.loop);
}

void ReadTrailRenderer(TrailRenderer& r, const json& j) {
    ReadRenderer(r, j);
    Field(j, "emitting", r.emitting);
    Field(j, "time", r.time);
    Field(j, "minVertexDistance", r.minVertexDistance);
    Field(j, "startWidth", r.startWidth);
    Field(j, "endWidth", r.endWidth);
    ColorField(j, "startColor", r.startColor);
    ColorField(j, "endColor", r.endColor);
}

void ReadParticleSystem(ParticleSystem& p, const json& j) {
    ReadRenderer(p, j);
    auto it = j.find("main");
    if (it == j.end()) return;
    if (!it->is_object()) throw TemplateError("\"main\" is an object of the main module's settings");
    ParticleSystem::MainModule& m = p.main;
    Field(*it, "duration", m.duration);
    Field(*it, "loop", m.loop);
    Field(*it, "startDelay", m.startDelay);
    Field(*it, "startLifetime", m.startLifetime);
    Field(*it, "simulationSpeed", m.simulationSpeed);
    Field(*it, "playOnAwake", m.playOnAwake);
    Field(*it, "useUnscaledTime", m.useUnscaledTime);
}

void ReadTextMesh(TextMesh& t, const json& j) {
    Field(j, "text", t.text);
    ColorField(j, "color", t.color);
    Field(j, "fontSize", t.fontSize);
    Field(j, "characterSize", t.characterSize);
    Field(j, "font", t.fontName);
    EnumField(j, "anchor",
              std::array{"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
                         "LowerLeft", "LowerCenter", "LowerRight"},
              t.anchor);
    EnumField(j, "alignment", std::array{"Left", "Center", "Right"}, t.alignment);
}

} // namespace

void RegisterRender() {
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer", [](MeshRenderer& r, const json& j) { ReadRenderer(r, j); });
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer", &ReadSpriteRenderer);
    ComponentRegistry::Register<LineRenderer>("LineRenderer", &ReadLineRenderer);
    ComponentRegistry::Register<TrailRenderer>("TrailRenderer", &ReadTrailRenderer);
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem", &ReadParticleSystem);
    ComponentRegistry::Register<TextMesh>("TextMesh", &ReadTextMesh);
}

} // namespace Engine
