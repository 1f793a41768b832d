#include "engine/anim/Register.h"

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonDataAsset.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/Assets.h"
#include "engine/core/ComponentRegistry.h"

namespace Engine {

namespace {

using nlohmann::json;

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

// "skeletonDataAsset": the data's catalogue key, loaded with the template's instance and held by
// it; the other members are the starting settings, applied when the component wakes.
void ReadSkeletonPlayer(SkeletonPlayer& p, const json& j, TemplateContext& ctx) {
    std::string key;
    Field(j, "skeletonDataAsset", key);
    if (!key.empty()) {
        auto load = Assets::LoadAssetAsync<SkeletonDataAsset>(key);
        SkeletonDataAsset* data = load.WaitForCompletion();
        if (!data) {
            load.Release();
            ctx.Fail("no skeleton data with the key '" + key + "'");
        }
        p.SetSkeletonDataAsset(data);
        p.HoldDataLoad(std::move(load));
        std::string start;
        Field(j, "startingAnimation", start);
        if (!start.empty() && !data->HasAnimation(start))
            ctx.Fail("the skeleton data '" + data->name + "' has no animation '" + start + "'");
    }
    Field(j, "initialSkinName", p.initialSkinName);
    Field(j, "startingAnimation", p.startingAnimation);
    Field(j, "startingLoop", p.startingLoop);
    Field(j, "initialFlipX", p.initialFlipX);
    Field(j, "initialFlipY", p.initialFlipY);
    Field(j, "timeScale", p.timeScale);
}

} // namespace

void RegisterAnim() {
    AssetKinds::Register<SkeletonDataAsset>("SkeletonDataAsset", &SkeletonDataAsset::Load);
    ComponentRegistry::Register<SkeletonAnimation>(
        "SkeletonAnimation", [](SkeletonAnimation& s, const json& j, TemplateContext& ctx) { ReadSkeletonPlayer(s, j, ctx); });
    ComponentRegistry::Register<SkeletonGraphic>("SkeletonGraphic", [](SkeletonGraphic& g, const json& j, TemplateContext& ctx) {
        ReadSkeletonPlayer(g, j, ctx);
        if (auto it = j.find("color"); it != j.end()) g.SetColor(TemplateFields::ToColor(*it));
        bool b = false;
        if (Field(j, "raycastTarget", b)) g.SetRaycastTarget(b);
        if (Field(j, "maskable", b)) g.SetMaskable(b);
    });
}

} // namespace Engine
