// One frame of the loop with many behaviours that all update.
#include <benchmark/benchmark.h>

#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace {

struct Spinner : Engine::Behaviour {
    float angle = 0;
    // The smallest update with a lasting effect, so the time goes mostly to the loop's dispatch.
    void Update() override { angle += 1.0f; }
};

void BM_FrameWithBehaviours(benchmark::State& state) {
    // Starts from an empty world, so the frame updates only the spinners made here.
    Engine::World::Reset();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        Engine::SceneObject::Create("spinner")->AddComponent<Spinner>();
    Engine::TestLoop::Frames(1); // starts
    for (auto _ : state)
        Engine::TestLoop::Frames(1);
    // With one Spinner per object, an item is one Update call.
    state.SetItemsProcessed(state.iterations() * count);
    Engine::World::Reset();
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
