/*
 * Turns skeleton data and starting settings into a skeleton with an animation state and moves them
 * forward in time. Playing, clearing and advancing do nothing until Initialize has found data.
 * StartTicking puts a component on the world's SkeletonClock, whose Update hook passes the frame
 * time through SkeletonTick to the listed players' Advance; StopTicking takes it off.
 */
#include "engine/anim/SkeletonPlayer.h"

#include "engine/anim/detail/SkeletonClock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {

void SkeletonPlayer::Initialize(bool overwrite) {
    if (valid_ && !overwrite) return;
    SkeletonDataAsset* data = data_.Get();
    // Both are reset even when the data is null, so they do not go on with the previous data.
    state_.Reset(data);
    skeleton_.Reset(data);
    valid_ = data != nullptr;
    if (!valid_) return;
    skeleton_.scaleX = initialFlipX ? -1.0f : 1.0f;
    skeleton_.scaleY = initialFlipY ? -1.0f : 1.0f;
    if (!initialSkinName.empty()) skeleton_.SetSkin(initialSkinName);
    if (!startingAnimation.empty()) state_.SetAnimation(0, startingAnimation, startingLoop);
}

bool SkeletonPlayer::HasAnimation(std::string_view animationName) const {
    SkeletonDataAsset* d = data_.Get();
    return d && d->FindAnimation(animationName);
}

TrackEntry* SkeletonPlayer::PlayAnimation(int trackIndex, std::string_view animationName, bool loop) {
    if (!valid_ || trackIndex < 0 || !HasAnimation(animationName)) return nullptr;
    return state_.SetAnimation(trackIndex, animationName, loop);
}

TrackEntry* SkeletonPlayer::PlayAnimationByIndex(int trackIndex, int animationIndex, bool loop) {
    SkeletonDataAsset* d = data_.Get();
    if (!valid_ || trackIndex < 0 || !d || !d->GetAnimation(animationIndex)) return nullptr;
    return state_.SetAnimation(trackIndex, animationIndex, loop);
}

void SkeletonPlayer::ClearState() {
    if (!valid_) return;
    state_.ClearTracks();
    skeleton_.SetToSetupPose();
}

void SkeletonPlayer::StartTicking() {
    detail::SkeletonClock::Get().players.Add(this);
}

void SkeletonPlayer::StopTicking() {
    // Find may give null, and then there is no list to leave.
    if (auto* c = detail::SkeletonClock::Find()) c->players.Remove(this);
}

void SkeletonPlayer::Advance(float delta) {
    if (!valid_) return;
    // Time moves before the pose is applied, so the skeleton shows this frame's time. A delta of
    // 0.02 at timeScale 0.5 advances 0.01.
    state_.Update(delta * timeScale);
    state_.Apply(skeleton_);
}

void SkeletonTick::Advance(SkeletonPlayer& p, float delta) {
    p.Advance(delta);
}

} // namespace Engine

namespace Engine::detail {

SkeletonClock::SkeletonClock() {
    // The hook captures `this`, so the destructor has to remove it while the world keeps running.
    hook_ = World::Get().AddHook(FramePhase::Update, kHookOrder, [this] {
        float dt = Time::DeltaTime();
        players.ForEach([dt](SkeletonPlayer& p) { SkeletonTick::Advance(p, dt); });
    });
}

SkeletonClock::~SkeletonClock() {
    if (!World::Get().IsShuttingDown()) World::Get().RemoveHook(hook_);
}

} // namespace Engine::detail
