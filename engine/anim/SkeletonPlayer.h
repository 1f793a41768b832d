#pragma once
// What the two skeleton components share (SkeletonAnimation in the world, SkeletonGraphic in the
// UI): the skeleton data they play, the settings they start with, and, once initialised, a
// skeleton and its animation state, advanced once a frame (after the behaviours' update) by the
// scaled frame time x `timeScale` while the component is enabled and active.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/assets/AssetLoad.h"

namespace Engine {

class TemplateContext;

class SkeletonPlayer {
public:
    template <class V> void Fields(V& v) {
        // "skeletonDataAsset": the data's catalogue key, loaded with the template's instance and held
        // by it; the other members are the starting settings, applied when the component wakes.
        v.Custom("skeletonDataAsset", &SkeletonPlayer::ReadDataField, data_, dataLoad_);
        v("initialSkinName", initialSkinName);
        v("startingAnimation", startingAnimation);
        v("startingLoop", startingLoop);
        v("initialFlipX", initialFlipX);
        v("initialFlipY", initialFlipY);
        v("timeScale", timeScale);
    }
    static void ReadDataField(SkeletonPlayer& p, const nlohmann::json& fields, TemplateContext& ctx);
    SkeletonDataAsset* GetSkeletonDataAsset() const { return data_.Get(); }
    // Takes the data without rebuilding: Initialize(true) applies it.
    void SetSkeletonDataAsset(SkeletonDataAsset* data) { data_ = data; }

    // Set before initialisation (templates set them).
    std::string initialSkinName;   // "" : the data's default skin
    std::string startingAnimation; // played on track 0 at initialisation ("" : none)
    bool startingLoop = false;
    bool initialFlipX = false; // starts with x scale -1
    bool initialFlipY = false;
    // Scales the frame time the animation state gets.
    float timeScale = 1;

    // Builds the skeleton and the animation state from the data; with `overwrite` also when they
    // exist (tracks and listeners of the state are dropped, the skeleton goes back to its setup
    // pose and the starting settings). Without data the component becomes invalid.
    void Initialize(bool overwrite);
    bool IsValid() const { return valid_; }
    // Clears every track and puts the skeleton in its setup pose.
    void ClearState();

    // Null until initialised with data. The pointers stay the same across re-initialisation.
    Skeleton* GetSkeleton() { return valid_ ? &skeleton_ : nullptr; }
    AnimationState* GetAnimationState() { return valid_ ? &state_ : nullptr; }

    // Plays the animation on the track, replacing what it plays, when the data has it. A name or
    // index the data lacks (or no data yet) plays nothing and says nothing: game code asks for
    // animations some skeletons simply do not have. Null when nothing plays.
    TrackEntry* PlayAnimation(int trackIndex, std::string_view animationName, bool loop);
    TrackEntry* PlayAnimationByIndex(int trackIndex, int animationIndex, bool loop);
    // Whether the data has the animation.
    bool HasAnimation(std::string_view animationName) const;

    // Keeps a load of the template's data for as long as the component exists (template readers).

protected:
    SkeletonPlayer() = default;
    ~SkeletonPlayer() = default;
    SkeletonPlayer& operator=(const SkeletonPlayer&) = delete;

    // Joins and leaves the frame clock (from the component's enable and disable).
    void StartTicking();
    void StopTicking();

private:
    friend class SkeletonTick;
    void Advance(float delta);

    Ref<SkeletonDataAsset> data_;
    Skeleton skeleton_;
    AnimationState state_;
    bool valid_ = false;
    AssetLoad<SkeletonDataAsset> dataLoad_; // the load of data named by key in a template
};

} // namespace Engine
