/*
 * Keeps the trail as a ring in which _head marks the newest point and _count tells how many slots,
 * counted back from it, are live. Adding moves _head forward, the two searches walk back from it,
 * and clearing only sets _count to 0, so old slots stay filled until they are overwritten.
 */
#include "game/battle/team/FollowCtrl.h"

namespace Game::Battle {

FollowCtrl::FollowCtrl() : _ring(static_cast<size_t>(MaxCount) + 1) {}

void FollowCtrl::AddFollowInfo(Engine::Vector2 pos, float distance, float angle, int64_t timeStamp) {
    // The ring holds MaxCount + 1: a full ring drops its oldest point by overwriting it.
    _head = (_head + 1) % _ring.size();
    if (_count < _ring.size()) ++_count;
    FollowInfo& info = _ring[_head];
    info.Pos = pos;
    info.Distance = distance;
    info.Angle = angle;
    info.TimeStamp = timeStamp == -1 ? _nextStamp++ : timeStamp;
}

// The newest point's own step counts first: with steps of 0.05 and a target of 0.12 the sums run
// 0.05, 0.10, 0.15, so At(2) is returned.
const FollowInfo* FollowCtrl::GetNearFollowInfo(float targetDistance) const {
    float sum = 0;
    for (size_t i = 0; i < _count; ++i) {
        const FollowInfo& info = At(i);
        sum += info.Distance;
        if (sum >= targetDistance) return &info;
    }
    return nullptr;
}

const FollowInfo* FollowCtrl::GetNearFollowInfo2(Engine::Vector2 fromPos, float targetDistance) const {
    float sum = 0;
    Engine::Vector2 last = fromPos;
    for (size_t i = 0; i < _count; ++i) {
        const FollowInfo& info = At(i);
        sum += (info.Pos - last).Magnitude();
        last = info.Pos;
        if (sum >= targetDistance) return &info;
    }
    return nullptr;
}

void FollowCtrl::DeleteNoUse(int64_t timeStamp) {
    // Keep the points stamped at or before timeStamp, in their order.
    std::vector<FollowInfo> kept;
    kept.reserve(_count);
    // Collects from oldest to newest, so that adding them back leaves the newest at _head. The
    // copy is needed because the rewrite goes on forward from _head and would run over live slots.
    for (size_t i = _count; i-- > 0;)
        if (At(i).TimeStamp <= timeStamp) kept.push_back(At(i));
    _count = 0;
    for (const FollowInfo& info : kept) {
        _head = (_head + 1) % _ring.size();
        _ring[_head] = info;
        ++_count;
    }
}

void FollowCtrl::Clear() {
    _count = 0;
}

} // namespace Game::Battle
