/*
 * Hooks particle playback and trail sampling into the world's frame. Each hook reads the clock
 * once and hands the same values to the components in its list, going through RenderStep to reach
 * their frame steps.
 */
#include "engine/render/detail/RenderService.h"

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace Engine {

void RenderStep::Advance(ParticleSystem& p, float scaledDelta, float unscaledDelta) {
    p.Advance(scaledDelta, unscaledDelta);
}
void RenderStep::Sample(TrailRenderer& t, double now) {
    t.Sample(now);
}

} // namespace Engine

namespace Engine::detail {

RenderService::RenderService() {
    World& w = World::Get();
    hooks_[0] = w.AddHook(FramePhase::Update, kParticleHookOrder, [this] {
        float scaled = Time::DeltaTime(), unscaled = Time::UnscaledDeltaTime();
        particles.ForEach([&](ParticleSystem& p) { RenderStep::Advance(p, scaled, unscaled); });
    });
    hooks_[1] = w.AddHook(FramePhase::LateUpdate, kTrailHookOrder, [this] {
        double now = Time::GameTime();
        trails.ForEach([&](TrailRenderer& t) { RenderStep::Sample(t, now); });
    });
}

RenderService::~RenderService() {
    // The hooks capture this, so they must be removed along with the service; a world already
    // shutting down is left alone.
    if (World::Get().IsShuttingDown()) return;
    for (int id : hooks_)
        World::Get().RemoveHook(id);
}

} // namespace Engine::detail
