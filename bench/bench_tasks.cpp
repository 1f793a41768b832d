// The frame that resumes many tasks waiting for the next frame.
#include <benchmark/benchmark.h>

#include "engine/core/Loop.h"
#include "engine/core/World.h"
#include "engine/tasks/Tasks.h"

namespace {

int g_resumed = 0;

Engine::Task<> WaitOneFrame() {
    co_await Engine::NextFrame();
    ++g_resumed;
}

void BM_ResumeTasksInOneFrame(benchmark::State& state) {
    Engine::World::Reset();
    const int count = static_cast<int>(state.range(0));
    Engine::TestLoop::Frames(1); // the scheduler exists before the first measured frame
    for (auto _ : state) {
        state.PauseTiming();
        g_resumed = 0;
        for (int i = 0; i < count; ++i)
            WaitOneFrame().Forget();
        state.ResumeTiming();
        Engine::TestLoop::Frames(1); // resumes each, ends it and frees its frame and state
        state.PauseTiming();
        if (g_resumed != count) state.SkipWithError("not every task resumed");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
    Engine::World::Reset();
}
BENCHMARK(BM_ResumeTasksInOneFrame)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
