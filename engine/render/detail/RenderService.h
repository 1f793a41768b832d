#pragma once
// The frame steps of one world's renderers: particle playback after the behaviours' update, trail
// sampling after their late update.
#include "engine/core/FrameList.h"
#include "engine/core/World.h"

namespace Engine {
class ParticleSystem;
class TrailRenderer;

// The service's way into the renderers' frame steps.
class RenderStep {
public:
    static void Advance(ParticleSystem& p, float scaledDelta, float unscaledDelta);
    static void Sample(TrailRenderer& t, double now);
};
} // namespace Engine

namespace Engine::detail {

class RenderService final : public WorldService {
public:
    static constexpr int kParticleHookOrder = 110;
    static constexpr int kTrailHookOrder = 100;

    RenderService();
    ~RenderService() override;
    static RenderService& Get() { return World::Get().Service<RenderService>(); }
    static RenderService* Find() { return World::Get().FindService<RenderService>(); }

    FrameList<ParticleSystem> particles;
    FrameList<TrailRenderer> trails;

private:
    int hooks_[2] = {0, 0};
};

} // namespace Engine::detail
