#pragma once
// The frame steps of one world's renderers: particle playback after the behaviours' update, trail
// sampling after their late update.
#include <vector>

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

// Pointers that leave during a pass become holes, swept after it.
template <class T> class FrameList {
public:
    void Add(T* p) {
        for (T* x : items_)
            if (x == p) return;
        items_.push_back(p);
    }
    void Remove(T* p) {
        for (T*& x : items_)
            if (x == p) {
                x = nullptr;
                holes_ = true;
            }
    }
    // Visits the members present when the pass began.
    template <class F> void ForEach(F&& fn) {
        size_t n = items_.size();
        for (size_t i = 0; i < n; ++i)
            if (T* p = items_[i]) fn(*p);
        if (holes_) {
            std::erase(items_, nullptr);
            holes_ = false;
        }
    }

private:
    std::vector<T*> items_;
    bool holes_ = false;
};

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
