/*
 * Collects reset callbacks in two lists and runs them on request, normal ones before late ones.
 */
#include "engine/core/ProcessReset.h"

#include <mutex>
#include <vector>

namespace Engine {

namespace {
struct List {
    std::mutex mutex;
    std::vector<std::function<void()>> normal, late;
};
List& Resets() {
    // Built on first use, so static registrations in other source files can come in any order.
    static List l;
    return l;
}
} // namespace

void ProcessReset::Add(std::function<void()> reset, Order order) {
    std::lock_guard lock(Resets().mutex);
    (order == Order::Late ? Resets().late : Resets().normal).push_back(std::move(reset));
}

void ProcessReset::RunAll() {
    std::vector<std::function<void()>> normal, late;
    {
        // Copied so the callbacks run unlocked; one that calls Add would otherwise deadlock.
        std::lock_guard lock(Resets().mutex);
        normal = Resets().normal;
        late = Resets().late;
    }
    for (auto* list : {&normal, &late})
        for (auto it = list->rbegin(); it != list->rend(); ++it)
            (*it)();
}

} // namespace Engine
