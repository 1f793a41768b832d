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
using TemplateFields::Read;

// "skeletonDataAsset": the data's catalogue key, loaded with the template's instance and held by
// it; the other members are the starting settings, applied when the component wakes.
void ReadSkeletonPlayer(SkeletonPlayer& p, const json& j, TemplateContext& ctx) {
    std::string key;
    Read(j, "skeletonDataAsset", key);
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
        Read(j, "startingAnimation", start);
        if (!start.empty() && !data->HasAnimation(start))
            ctx.Fail("the skeleton data '" + data->name + "' has no animation '" + start + "'");
    }
    Read(j, "initialSkinName", p.initialSkinName);
    Read(j, "startingAnimation", p.startingAnimation);
    Read(j, "startingLoop", p.startingLoop);
    Read(j, "initialFlipX", p.initialFlipX);
    Read(j, "initialFlipY", p.initialFlipY);
    Read(j, "timeScale", p.timeScale);
}

} // namespace

void RegisterAnim() {
    AssetKinds::Register<SkeletonDataAsset>("SkeletonDataAsset", &SkeletonDataAsset::Load);
    ComponentRegistry::Register<SkeletonAnimation>(
        "SkeletonAnimation",
        [](SkeletonAnimation& s, const json& j, TemplateContext& ctx) { ReadSkeletonPlayer(s, j, ctx); });
    ComponentRegistry::Register<SkeletonGraphic>("SkeletonGraphic",
                                                 [](SkeletonGraphic& g, const json& j, TemplateContext& ctx) {
                                                     ReadSkeletonPlayer(g, j, ctx);
                                                     if (auto it = j.find("color"); it != j.end())
                                                         g.SetColor(TemplateFields::ToColor(*it));
                                                     bool b = false;
                                                     if (Read(j, "raycastTarget", b)) g.SetRaycastTarget(b);
                                                     if (Read(j, "maskable", b)) g.SetMaskable(b);
                                                 });
}

} // namespace Engine
