#pragma once
// A skeleton's pose and look: skin, scale (a negative x scale faces it the other way), colour
// tint, and which animation at which time it was last posed by (the setup pose: none).
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Engine {

class SkeletonDataAsset;

class Skeleton {
public:
    SkeletonDataAsset* Data() const { return data_.Get(); }

    float scaleX = 1, scaleY = 1;
    Color color = Color::White();

    const std::string& SkinName() const { return skin_; }
    // An unknown skin is an error (logged) and changes nothing; "" takes the skin off.
    bool SetSkin(std::string_view skinName);

    // Back to the setup pose until the next animation step poses it again.
    void SetToSetupPose() {
        poseAnimation_.clear();
        poseTime_ = 0;
    }
    bool IsInSetupPose() const { return poseAnimation_.empty(); }
    const std::string& PoseAnimation() const { return poseAnimation_; }
    float PoseTime() const { return poseTime_; } // seconds into PoseAnimation

private:
    friend class AnimationState;
    friend class SkeletonPlayer;
    void Reset(SkeletonDataAsset* data);

    Ref<SkeletonDataAsset> data_;
    std::string skin_;
    std::string poseAnimation_;
    float poseTime_ = 0;
};

} // namespace Engine
