// The architecture's event bus: one event type with 100 listeners, sent a million times.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "framework/architecture/Architecture.h"

namespace {

struct HeroHpChanged {
    int heroId = 0;
    int hp = 0;
};

// Listener that sums what it receives, so each delivery has a visible effect. The sum of 1 to
// 1,000,000 is 500,000,500,000, too big for 32 bits, hence the long long.
struct HpBar {
    long long total = 0;
    void OnHpChanged(const HeroHpChanged& e) { total += e.hp; }
};

struct BenchArchitecture : Lumo::Architecture::Architecture<BenchArchitecture> {
    void Init() override {}
};

void BM_ArchitectureBusSend(benchmark::State& state) {
    auto* arch = BenchArchitecture::Interface();
    const int listeners = static_cast<int>(state.range(0));
    // The listeners are bound to these elements' addresses, so the vector mustn't grow after
    // registration.
    std::vector<HpBar> bars(static_cast<size_t>(listeners));
    std::vector<Lumo::Event::UnregisterPtr> handles;
    for (auto& bar : bars)
        handles.push_back(arch->RegisterEvent<HeroHpChanged>(Lumo::Bind(&bar, &HpBar::OnHpChanged)));

    HeroHpChanged e{1, 0};
    for (auto _ : state) {
        ++e.hp;
        arch->SendEvent(e);
    }
    benchmark::DoNotOptimize(bars.front().total);
    // An item is one delivery to one listener, not one send.
    state.SetItemsProcessed(state.iterations() * listeners);
    // The bars die when this function returns, so their listeners must leave the bus first.
    for (auto& h : handles)
        h->Unregister();
}
BENCHMARK(BM_ArchitectureBusSend)->Arg(100)->Iterations(1'000'000)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
