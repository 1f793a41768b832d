#pragma once
// The frame clock of one world's skeleton components.
#include "engine/core/FrameList.h"
#include "engine/core/World.h"

namespace Engine {
class SkeletonPlayer;

// The clock's way into a component's step.
class SkeletonTick {
public:
    static void Advance(SkeletonPlayer& p, float delta);
};
} // namespace Engine

namespace Engine::detail {

class SkeletonClock final : public WorldService {
public:
    // After the audio device and the particles.
    static constexpr int kHookOrder = 120;

    SkeletonClock();
    ~SkeletonClock() override;
    static SkeletonClock& Get() { return World::Get().Service<SkeletonClock>(); }
    static SkeletonClock* Find() { return World::Get().FindService<SkeletonClock>(); }

    FrameList<SkeletonPlayer> players;

private:
    int hook_ = 0;
};

} // namespace Engine::detail
