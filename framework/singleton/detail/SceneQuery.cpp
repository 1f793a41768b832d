/*
 * Keeps reset functions in a service that belongs to the engine world, whose destructor runs them
 * in the order they were added.
 */
#include "framework/singleton/detail/SceneQuery.h"

#include <utility>

namespace Lumo::Singleton::detail {

namespace {
class WorldResets final : public Engine::WorldService {
public:
    ~WorldResets() override {
        for (auto& [key, fn] : entries_)
            fn();
    }
    void Add(const void* key, void (*fn)()) {
        // SetApplicationQuit registers on every call, so a repeated key must not add a second
        // entry.
        for (auto& e : entries_)
            if (e.first == key) return;
        entries_.emplace_back(key, fn);
    }

private:
    std::vector<std::pair<const void*, void (*)()>> entries_;
};
} // namespace

void ResetWithWorld(const void* key, void (*reset)()) {
    Engine::World::Get().Service<WorldResets>().Add(key, reset);
}

} // namespace Lumo::Singleton::detail
