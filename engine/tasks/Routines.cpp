/*
 * Creates the shared state of a routine and keeps weak references to it, so that all routines of
 * one component can be stopped together. NewRoutine links the owner's destroy token with the
 * routine's own stop source and registers the state; StopAll cancels the matching sources.
 */
#include "engine/tasks/Routines.h"

#include <vector>

#include "engine/core/World.h"

namespace Engine {

namespace {
// The routines of the world, for stopping all of one component's.
class RoutineRegistry final : public WorldService {
public:
    void Add(const std::shared_ptr<detail::RoutineState>& s) {
        if (routines_.size() >= pruneAt_) {
            std::erase_if(routines_, [](const auto& w) { return w.expired(); });
            // Doubling spreads the cost of the sweep: with 40 left the next one comes at 80
            // entries, with 10 left at 64.
            pruneAt_ = std::max<size_t>(64, routines_.size() * 2);
        }
        routines_.push_back(s);
    }
    void StopAll(const Component* owner) {
        for (auto& w : routines_)
            if (auto s = w.lock(); s && s->owner == owner && s->ownerLife == owner->LifetimeState())
                s->stop.Cancel();
    }

private:
    std::vector<std::weak_ptr<detail::RoutineState>> routines_;
    size_t pruneAt_ = 64;
};
} // namespace

std::shared_ptr<detail::RoutineState> detail::NewRoutine(Component* owner) {
    if (IsNull(owner)) {
        Log::Error("Routines::Start: the owner component is null or destroyed; the routine does not run");
        return nullptr;
    }
    auto s = std::make_shared<RoutineState>();
    s->owner = owner;
    s->ownerLife = owner->LifetimeState();
    s->token = CancellationToken::Linked(owner->GetCancellationTokenOnDestroy(), s->stop.Token());
    World& w = World::Get();
    if (!w.IsShuttingDown()) w.Service<RoutineRegistry>().Add(s);
    return s;
}

void Routines::StopAll(const Component* owner) {
    if (!owner) return;
    if (auto* r = World::Get().FindService<RoutineRegistry>()) r->StopAll(owner);
}

} // namespace Engine
