#pragma once
// The animations a skeleton plays, on numbered tracks (a higher track poses over a lower one).
// Each track has a current entry and a queue: SetAnimation replaces what the track plays,
// AddAnimation queues after it. Time comes from Update (the skeleton components call it once a
// frame with the scaled frame time x their time scale).
//
// Notices go to the entry's listeners, then to the state's: Start when an entry becomes current,
// Complete each time it reaches its end (every loop of a looping one), End when it is replaced,
// cleared or left for the next, and Event for each named event it passes. They are delivered by
// Update, in order; those caused by a call (SetAnimation, ClearTrack) with the next Update, before
// the tracks advance. Listeners may set animations and add or remove listeners.
//
// A track entry pointer stays valid until the Update after the one that delivered its End.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonDataAsset.h"
#include "engine/core/Action.h"
#include "engine/core/Ref.h"

namespace Engine {

class Skeleton;
class AnimationState;

class TrackEntry {
public:
    int TrackIndex() const { return trackIndex_; }
    const SkeletonDataAsset::Animation& Animation() const { return animation_; }
    const std::string& AnimationName() const { return animation_.name; }
    float Duration() const { return animation_.duration; }

    bool loop = false;
    float timeScale = 1;
    // Current: seconds before the track time starts to run. Queued: seconds after the previous
    // entry started at which this one takes over.
    float delay = 0;

    // Seconds played, loops included.
    float TrackTime() const { return static_cast<float>(trackTime_); }
    // Time within the animation: wrapped for a loop, held at the end otherwise.
    float AnimationTime() const;
    // Reached the end of the animation at least once.
    bool IsComplete() const { return trackTime_ >= animation_.duration; }
    // The entry queued after this one, or null.
    TrackEntry* Next() const { return next_.get(); }

    ActionList<TrackEntry*> Start, End, Complete;
    ActionList<TrackEntry*, const SkeletonEvent&> Event;

private:
    friend class AnimationState;
    int trackIndex_ = 0;
    SkeletonDataAsset::Animation animation_; // a copy: the entry outlives a change of data
    double trackTime_ = 0;
    bool fresh_ = true; // not played yet: events at time 0 are still due
    int64_t retiredAt_ = -1;
    std::unique_ptr<TrackEntry> next_;
};

class AnimationState {
public:
    AnimationState() = default;
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;
    ~AnimationState();

    SkeletonDataAsset* Data() const { return data_.Get(); }
    // Scales the time Update gives to every track.
    float timeScale = 1;

    // Null (and an error log) when the data has no such animation or the index is out of range.
    TrackEntry* SetAnimation(int trackIndex, std::string_view animationName, bool loop);
    TrackEntry* SetAnimation(int trackIndex, int animationIndex, bool loop);
    // Queues after the track's last entry; plays at once on an empty track (after `delay`). A delay
    // of 0 or less is counted from the end of the last entry (its next loop end when looping).
    TrackEntry* AddAnimation(int trackIndex, std::string_view animationName, bool loop, float delay);
    TrackEntry* AddAnimation(int trackIndex, int animationIndex, bool loop, float delay);
    TrackEntry* GetCurrent(int trackIndex) const;
    int TrackCount() const { return static_cast<int>(tracks_.size()); }
    // The current entry ends; queued ones are dropped without notices.
    void ClearTrack(int trackIndex);
    void ClearTracks();

    // Advances every track by `delta` seconds and delivers the notices.
    void Update(float delta);
    // Poses the skeleton by the highest track that plays.
    void Apply(Skeleton& skeleton) const;

    ActionList<TrackEntry*> Start, End, Complete;
    ActionList<TrackEntry*, const SkeletonEvent&> Event;

private:
    friend class SkeletonPlayer;
    // Back to no tracks and no listeners, for `data`; nothing is announced.
    void Reset(SkeletonDataAsset* data);

    enum class Kind { Start, End, Complete, Event };
    struct Notice {
        Kind kind;
        TrackEntry* entry;
        const SkeletonEvent* event;
    };

    const SkeletonDataAsset::Animation* Resolve(std::string_view name) const;
    const SkeletonDataAsset::Animation* Resolve(int index) const;
    TrackEntry* Set(int trackIndex, const SkeletonDataAsset::Animation* a, bool loop);
    TrackEntry* Add(int trackIndex, const SkeletonDataAsset::Animation* a, bool loop, float delay);
    std::unique_ptr<TrackEntry> NewEntry(int trackIndex, const SkeletonDataAsset::Animation& a, bool loop);
    void Retire(std::unique_ptr<TrackEntry> e, bool announce);
    void AdvanceTrack(size_t index, double delta);
    void Play(TrackEntry& e, double delta);
    void Queue(Kind kind, TrackEntry* e, const SkeletonEvent* ev = nullptr) {
        queue_.push_back({kind, e, ev});
    }
    void Drain();

    Ref<SkeletonDataAsset> data_;
    std::vector<std::unique_ptr<TrackEntry>> tracks_;
    std::vector<std::unique_ptr<TrackEntry>> retired_;
    std::vector<Notice> queue_;
    bool draining_ = false;
    int64_t updates_ = 0;
};

} // namespace Engine
