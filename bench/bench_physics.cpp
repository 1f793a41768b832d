// One fixed step of a battle-sized field: 500 moving circles with triggers inside four walls.
#include <benchmark/benchmark.h>

#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace {

using namespace Engine;

// Gives each circle a trigger callback, so delivering those events is part of the step's cost.
struct Counter : Behaviour {
    int hits = 0;
    void OnTriggerEnter2D(Collider2D*) override { ++hits; }
};

void Wall(Vector2 at, Vector2 size) {
    auto* o = SceneObject::Create("wall");
    o->GetTransform()->SetPosition(at);
    o->AddComponent<BoxCollider2D>()->SetSize(size);
}

void BM_FixedStepWith500Circles(benchmark::State& state) {
    World::Reset();
    // A fixed seed gives the same starting positions and velocities on every run, which keeps
    // results comparable.
    Random::InitState(1);
    Physics2D::SetGravity({0, 0});
    // The walls are one unit thick and centred 12 from the origin, so their inner faces lie at
    // 11.5. Circles start within 10 and have radius 0.3, reaching 10.3 at most, so none begins
    // inside a wall.
    Wall({0, 12}, {24, 1});
    Wall({0, -12}, {24, 1});
    Wall({12, 0}, {1, 24});
    Wall({-12, 0}, {1, 24});
    for (int i = 0; i < 500; ++i) {
        auto* o = SceneObject::Create("unit");
        o->GetTransform()->SetPosition({Random::Range(-10.0f, 10.0f), Random::Range(-10.0f, 10.0f)});
        auto* c = o->AddComponent<CircleCollider2D>();
        c->SetRadius(0.3f);
        // Even indices become triggers: 250 triggers and 250 solid circles.
        c->SetIsTrigger(i % 2 == 0);
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetVelocity({Random::Range(-3.0f, 3.0f), Random::Range(-3.0f, 3.0f)});
        o->AddComponent<Counter>();
    }
    TestLoop::Frames(1);
    // Each step continues from the last, so the figure averages over a field that keeps changing.
    for (auto _ : state)
        Physics2D::Simulate(Time::FixedDeltaTime());
    World::Reset();
}
BENCHMARK(BM_FixedStepWith500Circles)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
