#pragma once
// The world's tweens: the top-level ones in creation order, advanced by an update hook.
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/detail/TweenCore.h"

namespace Engine::detail {

class TweenService final : public WorldService {
public:
    // After other update hooks of lower order (tasks, timers), before later ones.
    static constexpr int kHookOrder = 200;

    TweenService();
    static TweenService& Get() { return World::Get().Service<TweenService>(); }
    static TweenService* Find() { return World::Get().FindService<TweenService>(); }

    void Add(std::shared_ptr<TweenCore> core) { active.push_back(std::move(core)); }
    // Shutdown drops every tween without callbacks: the objects they would touch are going.
    void OnShutdown() override;
    bool IsShutDown() const { return shutDown_; }

    // Top level, in creation order; killed and nested entries go at the end of the next update.
    std::vector<std::shared_ptr<TweenCore>> active;

private:
    void Update();
    bool shutDown_ = false;
};

// Operations on top-level tweens. Callers hold a shared pointer to the tween across the call.
TweenStep Drive(TweenCore& root, double to);
void Complete(TweenCore& root);
void Restart(TweenCore& root);
// Marks it and its children killed and runs their OnKill.
void Kill(TweenCore& core);

} // namespace Engine::detail
