#pragma once
// Process-wide state that outlives a world (registries by name, installed backends, clocks,
// buses, stored settings and test seams): its keeper lists how to bring it back to its start,
// and a test program runs the whole list between cases, as it resets the world, so no case
// sees what an earlier one left. The game itself never runs it.
//
// In the keeper's .cpp, beside the state:
//     const Engine::ProcessReset kReset([] { Entries().Clear(); });
// A template keeper lists itself on its first use (ProcessReset::Add).
#include <functional>

namespace Engine {

class ProcessReset {
public:
    // Late: installed backends that other state may still refer to (an ad provider holds the
    // engine's ad SDK) go after every other reset.
    enum class Order { Normal, Late };

    explicit ProcessReset(std::function<void()> reset, Order order = Order::Normal) {
        Add(std::move(reset), order);
    }
    ProcessReset(const ProcessReset&) = delete;
    ProcessReset& operator=(const ProcessReset&) = delete;

    static void Add(std::function<void()> reset, Order order = Order::Normal);
    // Runs every reset, the last listed first within its order; one listed while they run waits
    // for the next call.
    static void RunAll();
};

} // namespace Engine
