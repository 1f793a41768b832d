#pragma once
// What a skeleton can play: its animations (name, duration, named events at times), its skins and
// the default mix between animations. Read from content/skeletons/*.json:
//     {"name": "PGFX_105", "skins": ["default"], "defaultMix": 0,
//      "animations": [{"name": "animation", "duration": 1.5,
//                      "events": [{"name": "hit", "time": 0.5, "int": 1, "float": 0.5, "string": ""}]}]}
// Animations keep their file order: the index of an animation is its place in the list.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"

namespace Engine {

class AssetSource;

// A named moment of an animation, with the values it carries.
struct SkeletonEvent {
    std::string name;
    float time = 0; // seconds into the animation
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

class SkeletonDataAsset final : public Asset {
public:
    struct Animation {
        std::string name;
        float duration = 0;                // seconds
        std::vector<SkeletonEvent> events; // by time
    };

    SkeletonDataAsset() = default;
    SkeletonDataAsset(const SkeletonDataAsset&) = default;
    const char* TypeName() const override { return "SkeletonDataAsset"; }

    const std::vector<Animation>& Animations() const { return animations_; }
    int AnimationCount() const { return static_cast<int>(animations_.size()); }
    // Null when there is none.
    const Animation* FindAnimation(std::string_view animationName) const;
    const Animation* GetAnimation(int index) const;
    bool HasAnimation(std::string_view animationName) const {
        return FindAnimation(animationName) != nullptr;
    }

    const std::vector<std::string>& Skins() const { return skins_; }
    bool HasSkin(std::string_view skinName) const;
    // The skin a skeleton starts with: "default" when there is one, else the first ("" : none).
    std::string DefaultSkin() const;
    // Seconds a change of animation blends over. No pose is blended here, so it changes no timing.
    float DefaultMix() const { return defaultMix_; }

    // Throws AssetLoadError on a bad member; "name" defaults to `defaultName`.
    static std::unique_ptr<SkeletonDataAsset> FromJson(const nlohmann::json& j, std::string defaultName);
    static std::unique_ptr<SkeletonDataAsset> Load(const AssetSource& src);

private:
    std::vector<Animation> animations_;
    std::vector<std::string> skins_;
    float defaultMix_ = 0;
};

} // namespace Engine
