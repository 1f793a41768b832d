/*
 * Connects skeleton assets and components to their registries, and reads the player's data field
 * from a template, loading the asset that the field names.
 */
#include "engine/anim/Register.h"

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonDataAsset.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/AssetLoad.h"
#include "engine/core/ComponentFields.h"

namespace Engine {

using nlohmann::json;

void SkeletonPlayer::ReadDataField(SkeletonPlayer& p, const json& fields, TemplateContext& ctx) {
    const json& v = fields.at("skeletonDataAsset");
    if (!v.is_string()) ctx.Fail("\"skeletonDataAsset\" must be a string, got " + v.dump());
    const std::string& key = v.get_ref<const std::string&>();
    // An empty key leaves the player as it is, and the starting animation is not checked either.
    if (key.empty()) return;
    AssetLoad<SkeletonDataAsset> load = LoadForTemplate<SkeletonDataAsset>(ctx, key);
    SkeletonDataAsset* data = load.Get();
    p.SetSkeletonDataAsset(data);
    // The player keeps the load itself, not just the pointer taken from it.
    p.dataLoad_ = std::move(load);
    // A name the data lacks fails while the template is read; a missing, empty or non-string value
    // passes unchecked.
    auto start = fields.find("startingAnimation");
    if (start != fields.end() && start->is_string() && !start->get_ref<const std::string&>().empty() &&
        !data->HasAnimation(start->get<std::string>()))
        ctx.Fail("the skeleton data '" + data->name + "' has no animation '" + start->get<std::string>() +
                 "'");
}

void RegisterAnim() {
    AssetKinds::Register<SkeletonDataAsset>("SkeletonDataAsset", &SkeletonDataAsset::Load);
    ComponentRegistry::Register<SkeletonAnimation>("SkeletonAnimation");
    ComponentRegistry::Register<SkeletonGraphic>("SkeletonGraphic");
}

} // namespace Engine
