#pragma once
// The leader's trail: where the leader was in each physics step, newest first, so each follower
// can stand a fixed length of path behind it. The points live in one ring of fixed size and the
// trail is capped, so a long battle allocates nothing for it.
//
// Live points are stamped from a sequence that only grows (one number per point), never from a
// clock: several steps of one frame, or a clock that jumps back, would otherwise share or misorder
// stamps and cut the trail at the wrong place when a leader dies.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace Game::Battle {

struct FollowInfo {
    Engine::Vector2 Pos;
    float Angle = 0;       // the leader's heading there, radians
    float Distance = 0;    // length of the leader's step that ended here
    int64_t TimeStamp = 0; // the trail's sequence number
};

class FollowCtrl {
public:
    static constexpr int32_t MaxCount = 512;
    // Live stamps start above every stamp of an initial trail (1000 x pair + point).
    static constexpr int64_t FirstLiveStamp = int64_t{1} << 40;

    FollowCtrl();

    // Adds a newest point; a timeStamp of -1 takes the next number of the sequence. With more than
    // MaxCount points already held the oldest goes first, so at most MaxCount + 1 remain.
    void AddFollowInfo(Engine::Vector2 pos, float distance, float angle, int64_t timeStamp = -1);
    // The first point, walking from the newest, at which the summed step lengths reach
    // targetDistance; null when the trail is shorter. Valid until the trail next changes.
    const FollowInfo* GetNearFollowInfo(float targetDistance) const;
    // Like GetNearFollowInfo, summing straight distances between point positions from fromPos.
    const FollowInfo* GetNearFollowInfo2(Engine::Vector2 fromPos, float targetDistance) const;
    // Removes every point stamped after timeStamp.
    void DeleteNoUse(int64_t timeStamp);
    void Clear();

    size_t Count() const { return _count; }
    // Point i from the newest (0); i must be below Count().
    const FollowInfo& At(size_t i) const { return _ring[(_head + _ring.size() - i) % _ring.size()]; }

private:
    std::vector<FollowInfo> _ring; // _head is the newest; older ones before it
    size_t _head = 0;
    size_t _count = 0;
    int64_t _nextStamp = FirstLiveStamp;
};

} // namespace Game::Battle
