/*
 * Plays a skeleton's animations on timed tracks and reports progress through a queue of notices.
 * Resolve finds an animation, Set and Add turn it into a track entry, Update moves the tracks on,
 * and Apply gives the skeleton the name and time of the highest running entry. Advancing only
 * queues notices; Drain delivers them before and after, so no listener runs while a track is being
 * advanced. Replaced entries wait in a retired list, because queued notices hold raw pointers to
 * them.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Skeleton.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {
// More loop ends than this in one step are not announced one by one (an animation of almost no
// length under a long frame).
constexpr int64_t kMaxLoopsPerStep = 1000;
} // namespace

// With a duration of 2 and 5 seconds played, a loop gives 1 and a single run gives 2. Zero length
// is answered first, since fmod by zero has no usable result.
float TrackEntry::AnimationTime() const {
    double d = animation_.duration;
    if (d <= 0) return 0;
    if (loop) return static_cast<float>(std::fmod(trackTime_, d));
    return static_cast<float>(std::min(trackTime_, d));
}

// ---- skeleton -----------------------------------------------------------------------------

bool Skeleton::SetSkin(std::string_view skinName) {
    if (skinName.empty()) {
        skin_.clear();
        return true;
    }
    SkeletonDataAsset* d = data_.Get();
    if (!d || !d->HasSkin(skinName)) {
        Log::Error("Skin not found: " + std::string(skinName));
        return false;
    }
    skin_ = std::string(skinName);
    return true;
}

void Skeleton::Reset(SkeletonDataAsset* data) {
    data_ = data;
    scaleX = scaleY = 1;
    color = Color::White();
    skin_ = data ? data->DefaultSkin() : std::string();
    SetToSetupPose();
}

// ---- state --------------------------------------------------------------------------------

AnimationState::~AnimationState() = default;

// Entries are retired rather than destroyed, so their pointers outlive the reset for a while.
// updates_ keeps counting, because the retirement stamps are compared with it.
void AnimationState::Reset(SkeletonDataAsset* data) {
    data_ = data;
    timeScale = 1;
    queue_.clear();
    for (auto& t : tracks_)
        if (t) Retire(std::move(t), false);
    tracks_.clear();
    Start.Clear();
    End.Clear();
    Complete.Clear();
    Event.Clear();
}

const SkeletonDataAsset::Animation* AnimationState::Resolve(std::string_view name) const {
    SkeletonDataAsset* d = data_.Get();
    const SkeletonDataAsset::Animation* a = d ? d->FindAnimation(name) : nullptr;
    if (!a)
        Log::Error("Animation not found: " + std::string(name) +
                   (d ? " (in '" + d->name + "')" : " (no skeleton data)"));
    return a;
}

const SkeletonDataAsset::Animation* AnimationState::Resolve(int index) const {
    SkeletonDataAsset* d = data_.Get();
    const SkeletonDataAsset::Animation* a = d ? d->GetAnimation(index) : nullptr;
    if (!a)
        Log::Error("No animation at index " + std::to_string(index) +
                   (d ? " (in '" + d->name + "', " + std::to_string(d->AnimationCount()) + " animations)"
                      : " (no skeleton data)"));
    return a;
}

TrackEntry* AnimationState::SetAnimation(int trackIndex, std::string_view name, bool loop) {
    return Set(trackIndex, Resolve(name), loop);
}
TrackEntry* AnimationState::SetAnimation(int trackIndex, int animationIndex, bool loop) {
    return Set(trackIndex, Resolve(animationIndex), loop);
}
TrackEntry* AnimationState::AddAnimation(int trackIndex, std::string_view name, bool loop, float delay) {
    return Add(trackIndex, Resolve(name), loop, delay);
}
TrackEntry* AnimationState::AddAnimation(int trackIndex, int animationIndex, bool loop, float delay) {
    return Add(trackIndex, Resolve(animationIndex), loop, delay);
}

std::unique_ptr<TrackEntry> AnimationState::NewEntry(int trackIndex, const SkeletonDataAsset::Animation& a,
                                                     bool loop) {
    auto e = std::make_unique<TrackEntry>();
    e->trackIndex_ = trackIndex;
    e->animation_ = a;
    e->loop = loop;
    return e;
}

TrackEntry* AnimationState::Set(int trackIndex, const SkeletonDataAsset::Animation* a, bool loop) {
    if (!a) return nullptr;
    if (trackIndex < 0) {
        Log::Error("A track index cannot be negative: " + std::to_string(trackIndex));
        return nullptr;
    }
    auto i = static_cast<size_t>(trackIndex);
    // Growing leaves empty slots for skipped tracks, so code walking tracks_ must expect null.
    if (tracks_.size() <= i) tracks_.resize(i + 1);
    if (tracks_[i]) Retire(std::move(tracks_[i]), true);
    tracks_[i] = NewEntry(trackIndex, *a, loop);
    Queue(Kind::Start, tracks_[i].get());
    return tracks_[i].get();
}

TrackEntry* AnimationState::Add(int trackIndex, const SkeletonDataAsset::Animation* a, bool loop,
                                float delay) {
    if (!a) return nullptr;
    if (trackIndex < 0) {
        Log::Error("A track index cannot be negative: " + std::to_string(trackIndex));
        return nullptr;
    }
    auto i = static_cast<size_t>(trackIndex);
    if (tracks_.size() <= i || !tracks_[i]) {
        TrackEntry* e = Set(trackIndex, a, loop);
        e->delay = std::max(0.0f, delay);
        return e;
    }
    TrackEntry* last = tracks_[i].get();
    while (last->next_)
        last = last->next_.get();
    // Turns a relative delay into a time on the last entry's track. A 2-second loop played for 3
    // seconds next ends at 2 * (1 + 1) = 4, so a delay of -0.5 becomes 3.5. A single run past its
    // end counts from the time already played.
    if (delay <= 0) {
        double d = last->animation_.duration, played = last->trackTime_;
        double start = d <= 0 ? played : last->loop ? d * (1 + std::floor(played / d)) : std::max(d, played);
        delay = static_cast<float>(start + delay);
    }
    last->next_ = NewEntry(trackIndex, *a, loop);
    last->next_->delay = delay;
    return last->next_.get();
}

TrackEntry* AnimationState::GetCurrent(int trackIndex) const {
    if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(trackIndex)].get();
}

// Takes ownership and stamps the entry with the update count, which decides when it is freed. A
// caller that wants to keep the successor must take next_ out first.
void AnimationState::Retire(std::unique_ptr<TrackEntry> e, bool announce) {
    // Queued entries never started: they go without a word.
    for (auto q = std::move(e->next_); q;) {
        auto after = std::move(q->next_);
        q->retiredAt_ = updates_;
        retired_.push_back(std::move(q));
        q = std::move(after);
    }
    if (announce) Queue(Kind::End, e.get());
    e->retiredAt_ = updates_;
    retired_.push_back(std::move(e));
}

void AnimationState::ClearTrack(int trackIndex) {
    if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= tracks_.size()) return;
    auto& t = tracks_[static_cast<size_t>(trackIndex)];
    if (t) Retire(std::move(t), true);
}

void AnimationState::ClearTracks() {
    for (size_t i = 0; i < tracks_.size(); ++i)
        ClearTrack(static_cast<int>(i));
}

void AnimationState::Update(float delta) {
    ++updates_;
    Drain(); // what calls since the last update caused
    double d = static_cast<double>(delta) * timeScale;
    if (d > 0)
        for (size_t i = 0; i < tracks_.size(); ++i)
            AdvanceTrack(i, d);
    // An entry retired between updates 5 and 6 is stamped 5, has its End delivered in update 6 and
    // is freed at the end of update 7, as 5 < 7 - 1.
    Drain();
    // Entries whose End went out in an earlier update are no longer referred to.
    if (!draining_)
        std::erase_if(retired_,
                      [this](const std::unique_ptr<TrackEntry>& e) { return e->retiredAt_ < updates_ - 1; });
}

void AnimationState::AdvanceTrack(size_t index, double delta) {
    // Each hop is one handover. The limit bounds a step over a chain of very short entries; the
    // rest of the chain waits for later updates.
    for (int hops = 0; hops < 64; ++hops) {
        TrackEntry* e = tracks_[index].get();
        if (!e) return;
        double d = delta * std::max(0.0f, e->timeScale);
        // The delay is spent first, in the entry's own scaled time. Until it runs out Play is not
        // called, so events at time 0 stay due.
        if (e->delay > 0) {
            double used = std::min<double>(e->delay, d);
            e->delay = static_cast<float>(e->delay - used);
            d -= used;
            if (e->delay > 0) return;
        }
        TrackEntry* next = e->next_.get();
        // next->delay is measured on this entry's track time. With 1.9 played, a takeover at 2 and
        // a step of 0.3, this entry plays 0.1 and the next hop gets 0.2.
        if (!next || e->trackTime_ + d < next->delay) {
            Play(*e, d);
            return;
        }
        // The next entry takes over within this step, with what is left of it.
        double step = std::max(0.0, next->delay - e->trackTime_);
        Play(*e, step);
        // The remainder goes back to unscaled time, since the next entry applies its own
        // timeScale. At scale 0 nothing was used, so the step passes on whole.
        double scale = std::max(0.0f, e->timeScale);
        delta = scale > 0 ? (d - step) / scale : delta;
        std::unique_ptr<TrackEntry> old = std::move(tracks_[index]);
        // next_ must be taken out before Retire, which would drop the queue with it. Its delay was
        // a takeover time; left on a current entry it would mean another wait.
        tracks_[index] = std::move(old->next_);
        tracks_[index]->delay = 0;
        Retire(std::move(old), true);
        Queue(Kind::Start, tracks_[index].get());
    }
}

void AnimationState::Play(TrackEntry& e, double delta) {
    bool fresh = e.fresh_;
    // The first play goes through even with no time to add, so events at time 0 are reported.
    if (!fresh && delta <= 0) return;
    e.fresh_ = false;
    const double from = e.trackTime_, to = from + std::max(0.0, delta);
    e.trackTime_ = to;
    const auto& events = e.animation_.events;
    const double dur = e.animation_.duration;
    // Events in the window (a, b] of one pass, [a, b] when the pass starts there.
    auto passEvents = [&](double a, double b, bool fromStart) {
        for (const SkeletonEvent& ev : events)
            if ((fromStart ? ev.time >= a : ev.time > a) && ev.time <= b) Queue(Kind::Event, &e, &ev);
    };

    // There is no length to divide by: a single run completes once, a loop on each step that adds
    // time.
    if (dur <= 0) {
        if (fresh || e.loop) {
            passEvents(0, 0, true);
            Queue(Kind::Complete, &e);
        }
        return;
    }
    if (!e.loop) {
        if (from >= dur) return; // holds its last pose
        passEvents(from, std::min(to, dur), fresh);
        if (to >= dur) Queue(Kind::Complete, &e);
        return;
    }
    // Splits the step into passes. With a duration of 2, going from 1.5 to 4.5 covers the end of
    // pass 0, all of pass 1 and pass 2 up to 0.5, with a Complete after passes 0 and 1.
    auto first = static_cast<int64_t>(std::floor(from / dur)),
         last = static_cast<int64_t>(std::floor(to / dur));
    if (last - first > kMaxLoopsPerStep) first = last - kMaxLoopsPerStep;
    for (int64_t pass = first; pass <= last; ++pass) {
        double base = static_cast<double>(pass) * dur;
        // A pass entered in this step includes its time 0; one continued from an earlier step does
        // not, or an event there would go out twice.
        bool startsHere = pass != first || fresh;
        passEvents(pass == first ? std::max(0.0, from - base) : 0, pass == last ? to - base : dur,
                   startsHere);
        if (pass < last) Queue(Kind::Complete, &e);
    }
}

void AnimationState::Drain() {
    if (draining_) return;
    draining_ = true;
    // Listeners may queue more; they go out in this pass.
    for (size_t i = 0; i < queue_.size(); ++i) {
        // Copied, and walked by index, because a listener that queues more can make the vector
        // reallocate.
        Notice n = queue_[i];
        switch (n.kind) {
        case Kind::Start:
            n.entry->Start.Invoke(n.entry);
            Start.Invoke(n.entry);
            break;
        case Kind::End:
            n.entry->End.Invoke(n.entry);
            End.Invoke(n.entry);
            break;
        case Kind::Complete:
            n.entry->Complete.Invoke(n.entry);
            Complete.Invoke(n.entry);
            break;
        case Kind::Event:
            n.entry->Event.Invoke(n.entry, *n.event);
            Event.Invoke(n.entry, *n.event);
            break;
        }
    }
    queue_.clear();
    draining_ = false;
}

// If every track is empty or still waiting out its delay, the skeleton keeps the pose it had.
void AnimationState::Apply(Skeleton& skeleton) const {
    for (auto it = tracks_.rbegin(); it != tracks_.rend(); ++it) {
        const TrackEntry* e = it->get();
        if (!e || e->delay > 0) continue;
        skeleton.poseAnimation_ = e->AnimationName();
        skeleton.poseTime_ = e->AnimationTime();
        return;
    }
}

} // namespace Engine
