// One fixed step of a wave battle: ground enemies steering toward the leader of an 8-hero chain,
// against a bare Box2D world with the same bodies, shapes, filters and velocities and no game code.
// The crowd grows at constant density (300 enemies on the battle's field), so a game step that
// costs more than linearly shows as a ratio to the bare step that grows with the count.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "config/ConfigManager.h"
#include "config/PackWriter.h"
#include "config/tables/attrs/AttrTables.h"
#include "config/tables/enemies/EnemyTables.h"
#include "engine/core/Loop.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Register.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleRole.h"
#include "game/battle/BattleScene.h"
#include "game/battle/BattleUpdateManager.h"
#include "game/battle/RoleData.h"
#include "game/battle/enemies/AllEnemyCtrl.h"
#include "game/battle/enemies/BattleEnemy.h"
#include "game/battle/enemies/BattleEnemyPhyX.h"
#include "game/battle/enemies/EnemyEvents.h"

namespace {

using namespace Game::Battle;

constexpr int kHeroes = 8;
constexpr float kHeroSpacing = 0.6666f;
constexpr float kHalfBox = 0.3f;
constexpr int kScatterSteps = 60;

// The field the crowd is scattered over: 300 enemies on the battle's own field, larger crowds on a
// field grown with them so each enemy has as many neighbours.
struct Field {
    float halfW, halfH;
    explicit Field(int enemies) {
        float grow = std::sqrt(static_cast<float>(enemies) / 300.0f);
        halfW = 7.0f * grow;
        halfH = 10.5f * grow;
    }
    Engine::Vector2 RandomPoint() const {
        float x = Engine::Random::Range(-halfW, halfW);
        float y = Engine::Random::Range(-halfH, halfH);
        return {x, y};
    }
};

void LoadLayers() {
    Engine::ProjectSettings::Load(std::filesystem::path(GAME_SOURCE_DIR) /
                                  "content/settings/ProjectSettings.json");
}

struct BenchHero : BattleRole {
    RoleData* GetRoleData() const override { return sheet.get(); }
    std::unique_ptr<RoleData> sheet;
};

class BenchHeroSide final : public IHeroSide {
public:
    BattleRole* GetLeader() const override { return roles.front(); }
    const std::vector<BattleRole*>* GetRoleList() const override { return &roles; }
    Engine::Vector2 GetTeamCenterPos() const override { return roles.front()->GetPos(); }
    std::vector<BattleRole*> roles;
};

struct WaveWorld {
    std::unique_ptr<AllEnemyCtrl> reg;
    BenchHeroSide heroes;
    Engine::SceneObject* tmpl = nullptr;
    cfg::EnemyCfg cfg;

    Field field;

    explicit WaveWorld(int enemies) : field(enemies) {
        Engine::World::Reset();
        // The game's layers and which of them collide, as the battle runs with them.
        LoadLayers();
        Engine::RegisterPhysics2D();
        RegisterBattle();
        if (!Game::Runtime::ConfigManager::Tables())
            Game::Runtime::ConfigManager::InitFromPack(
                cfg::BuildPack(std::filesystem::path(GAME_SOURCE_DIR) / "content/config"));
        const cfg::Tables* tables = Game::Runtime::ConfigManager::Tables();
        std::vector<const cfg::Role::AttrCfg*> rows;
        for (const cfg::Role::AttrCfg* row : tables->Attr->DataList())
            rows.push_back(row);

        reg = std::make_unique<AllEnemyCtrl>();
        reg->Init(nullptr);
        reg->FallbackAttrRows = rows;
        reg->SetHeroSide(&heroes);
        reg->FallbackFieldSize = {2 * field.halfW, 2 * field.halfH};
        reg->EnemyCountLimit = std::max(reg->EnemyCountLimit, enemies);
        for (int i = 0; i < kHeroes; ++i) {
            Engine::SceneObject* o = Engine::SceneObject::Create("hero");
            o->tag = "Player";
            o->SetLayer(Engine::LayerMask::NameToLayer("Player"));
            auto* body = o->AddComponent<Engine::Rigidbody2D>();
            body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
            body->SetUseFullKinematicContacts(true);
            body->SetGravityScale(0);
            o->AddComponent<Engine::BoxCollider2D>()->SetSize({2 * kHalfBox, 2 * kHalfBox});
            auto* hero = o->AddComponent<BenchHero>();
            hero->sheet = std::make_unique<RoleData>(rows);
            hero->sheet->Bind(hero, 0);
            hero->sheet->BindAttrs();
            hero->sheet->AllAttrsCtrl.SetValue(cfg::Role::AttrType::HP, 1000000000, "origin", true);
            hero->sheet->SetInitValue();
            hero->Init();
            hero->SetPos(-kHeroSpacing * static_cast<float>(i), 0);
            heroes.roles.push_back(hero);
        }

        tmpl = Engine::SceneObject::Create("Enemy_Bench");
        tmpl->SetLayer(Engine::LayerMask::NameToLayer("Enemy"));
        auto* body = tmpl->AddComponent<Engine::Rigidbody2D>();
        body->SetGravityScale(0);
        body->SetFreezeRotation(true);
        tmpl->AddComponent<Engine::BoxCollider2D>()->SetSize({2 * kHalfBox, 2 * kHalfBox});
        tmpl->AddComponent<BattleEnemyPhyX>();
        tmpl->SetActive(false);
        reg->TemplateSource = [this](const std::string&) { return tmpl; };
        cfg.ID = 1;
        cfg.Res = "Enemy_Bench";
        cfg.MainComp = "BattleEnemy";
        cfg.Comps.push_back({});
        cfg.Comps.back().Type = "BattleEnemyPhyX";
        cfg.MoveSpeed = 150;
        cfg.BaseHP = 100;
        cfg.BaseAttack = 0;

        reg->OnEnter();
        reg->OnStart();
        Engine::Random::InitState(1);
        for (int i = 0; i < enemies; ++i) {
            Engine::Vector2 p = field.RandomPoint();
            reg->CreateEnemy(&cfg, p.x, p.y, 0, true, false);
        }
        Engine::TestLoop::Frames(3);
    }
    void Scatter() {
        for (BattleEnemy* e : reg->EnemyList()) {
            Engine::Vector2 p = field.RandomPoint();
            e->SetPos(p.x, p.y);
            if (auto* body = e->GetComponent<Engine::Rigidbody2D>()) body->SetVelocity({0, 0});
        }
    }
    ~WaveWorld() {
        reg->OnLeave();
        reg.reset();
        BattleHelper::ResetComponentClasses();
        Engine::World::Reset();
    }
};

// What the game's step did with a wave, for the bare world to repeat: where the enemies stood when
// each wave arrived and their velocities after each step of it.
struct WaveTrace {
    static constexpr int kWaves = 4;
    std::vector<std::vector<b2Vec2>> starts;     // per wave
    std::vector<std::vector<b2Vec2>> velocities; // per step
};

const WaveTrace& TraceOf(int count) {
    static std::map<int, WaveTrace> traces;
    auto [it, added] = traces.try_emplace(count);
    if (!added) return it->second;
    WaveTrace& trace = it->second;
    WaveWorld world(count);
    auto record = [&world](std::vector<std::vector<b2Vec2>>& into, bool velocity) {
        std::vector<b2Vec2>& row = into.emplace_back();
        for (BattleEnemy* e : world.reg->EnemyList()) {
            Engine::Vector2 v = velocity ? e->GetComponent<Engine::Rigidbody2D>()->Velocity() : e->GetPos();
            row.push_back({v.x, v.y});
        }
    };
    for (int wave = 0; wave < WaveTrace::kWaves; ++wave) {
        if (wave > 0) world.Scatter();
        record(trace.starts, false);
        for (int step = 0; step < kScatterSteps; ++step) {
            Engine::TestLoop::Frames(1);
            record(trace.velocities, true);
        }
    }
    return trace;
}

// A bare Box2D world with the bodies of the wave: the heroes' kinematic boxes and the enemies'
// dynamic boxes with the game's mass, damping and fixed rotation, the layers' collisions as filter
// bits. Each step hands every enemy the velocity the game's body had after the same step.
struct BareWorld {
    b2World world{b2Vec2(0, -9.81f)};
    std::vector<b2Body*> enemies;
    const WaveTrace& trace;

    explicit BareWorld(int count) : trace(TraceOf(count)) {
        LoadLayers();
        const int player = Engine::LayerMask::NameToLayer("Player");
        const int enemy = Engine::LayerMask::NameToLayer("Enemy");
        uint32_t masks[32];
        std::fill(std::begin(masks), std::end(masks), 0xFFFFFFFFu);
        for (auto [a, b] : Engine::ProjectSettings::IgnoredLayerCollisions()) {
            masks[a] &= ~(1u << b);
            masks[b] &= ~(1u << a);
        }
        auto addBox = [&](b2BodyType type, b2Vec2 at, int layer) {
            b2BodyDef def;
            def.type = type;
            def.position = at;
            def.gravityScale = 0;
            def.angularDamping = 0.05f;
            def.fixedRotation = type == b2_dynamicBody;
            b2Body* body = world.CreateBody(&def);
            b2PolygonShape box;
            box.SetAsBox(kHalfBox, kHalfBox);
            b2FixtureDef fd;
            fd.shape = &box;
            fd.density = 1;
            fd.friction = 0.4f;
            fd.restitution = 0;
            fd.filter.categoryBits = static_cast<uint16_t>(1u << layer);
            fd.filter.maskBits = static_cast<uint16_t>(masks[layer]);
            body->CreateFixture(&fd);
            if (type == b2_dynamicBody) {
                b2MassData md;
                body->GetMassData(&md);
                md.mass = 1;
                body->SetMassData(&md);
            }
            return body;
        };
        for (int i = 0; i < kHeroes; ++i)
            addBox(b2_kinematicBody, {-kHeroSpacing * static_cast<float>(i), 0}, player);
        for (b2Vec2 p : trace.starts.front())
            enemies.push_back(addBox(b2_dynamicBody, p, enemy));
    }
    // A wave arrives where the game's did.
    void Arrive(int wave) {
        const std::vector<b2Vec2>& at = trace.starts[static_cast<size_t>(wave)];
        for (size_t i = 0; i < enemies.size(); ++i) {
            enemies[i]->SetTransform(at[i], 0);
            enemies[i]->SetLinearVelocity({0, 0});
        }
    }
    void Step(int step, float dt) {
        const std::vector<b2Vec2>& v = trace.velocities[static_cast<size_t>(step)];
        for (size_t i = 0; i < enemies.size(); ++i)
            enemies[i]->SetLinearVelocity(v[i]);
        world.Step(dt, 8, 3);
    }
};

// The counts the step is measured at, each with the game's step and the bare one.
void Counts(benchmark::internal::Benchmark* b) {
    for (int n : {100, 300, 600, 1000, 3000})
        b->Arg(n);
    b->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);
}

void RunStep(benchmark::State& state, bool allPairs) {
    SteeringStateCtrl::s_AllPairsSeparation = allPairs;
    WaveWorld world(static_cast<int>(state.range(0)));
    // The physics solve is timed on its own inside each step (the hooks around the physics world's
    // own hook), so the report shows how much of the step is the game's.
    using Clock = std::chrono::steady_clock;
    Clock::time_point solveStart;
    Clock::duration solveTime{};
    Engine::World& w = Engine::World::Get();
    int before = w.AddHook(Engine::FramePhase::FixedUpdate, 999, [&] { solveStart = Clock::now(); });
    int after =
        w.AddHook(Engine::FramePhase::FixedUpdate, 1001, [&] { solveTime += Clock::now() - solveStart; });
    int steps = 0;
    for (auto _ : state) {
        // Every second the wave is scattered over the field again, as a new wave arrives: a wave
        // piled on the leader would measure the pile, not the steering.
        if (++steps % kScatterSteps == 0) {
            state.PauseTiming();
            world.Scatter();
            state.ResumeTiming();
        }
        Engine::TestLoop::Frames(1);
    }
    w.RemoveHook(before);
    w.RemoveHook(after);
    state.counters["enemies"] = static_cast<double>(world.reg->EnemyList().size());
    state.counters["solve_us"] =
        std::chrono::duration<double, std::micro>(solveTime).count() / std::max(1, steps);
    SteeringStateCtrl::s_AllPairsSeparation = false;
}

// The battle's step: the grid rebuilt, each enemy reads at most nine cells every third step.
void BM_WaveStep(benchmark::State& state) {
    RunStep(state, false);
}
BENCHMARK(BM_WaveStep)->Apply(Counts);

// The peer: the same bodies stepped by Box2D alone.
void BM_BareStep(benchmark::State& state) {
    BareWorld world(static_cast<int>(state.range(0)));
    const float dt = Engine::Time::FixedDeltaTime();
    const int traceSteps = static_cast<int>(world.trace.velocities.size());
    int step = 0;
    bool first = true;
    for (auto _ : state) {
        if (step % kScatterSteps == 0 && !std::exchange(first, false)) {
            state.PauseTiming();
            world.Arrive(step / kScatterSteps);
            state.ResumeTiming();
        }
        world.Step(step, dt);
        step = (step + 1) % traceSteps;
    }
    state.counters["enemies"] = static_cast<double>(world.enemies.size());
}
BENCHMARK(BM_BareStep)->Apply(Counts);

// The same step, each enemy checking every other enemy every third step: what the grid saves.
void BM_WaveStepAllPairs(benchmark::State& state) {
    RunStep(state, true);
}
BENCHMARK(BM_WaveStepAllPairs)->Arg(300)->Unit(benchmark::kMicrosecond);

// The battle's update pass alone (grid rebuild, steering, the rest of the pump) over a freshly
// scattered wave, without the physics solve: the neighbour search seen on its own.
void RunUpdatePass(benchmark::State& state, bool allPairs) {
    SteeringStateCtrl::s_AllPairsSeparation = allPairs;
    WaveWorld world(static_cast<int>(state.range(0)));
    BattleUpdateManager* pump = BattleUpdateManager::Get();
    for (auto _ : state)
        pump->RunUpdate();
    SteeringStateCtrl::s_AllPairsSeparation = false;
}

void BM_WaveUpdateGrid(benchmark::State& state) {
    RunUpdatePass(state, false);
}
BENCHMARK(BM_WaveUpdateGrid)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_WaveUpdateAllPairs(benchmark::State& state) {
    RunUpdatePass(state, true);
}
BENCHMARK(BM_WaveUpdateAllPairs)->Arg(300)->Unit(benchmark::kMicrosecond);

// The console report, then the game's step against the bare one at each count (medians).
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            const std::string& name = r.run_name.function_name;
            if (name != "BM_WaveStep" && name != "BM_BareStep") continue;
            int count = std::atoi(r.run_name.args.c_str());
            (name == "BM_WaveStep" ? game_ : bare_)[count] = r.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (game_.empty()) return;
        std::printf("\n%8s %12s %12s %8s %14s\n", "enemies", "game_us", "bare_us", "ratio", "vs_ratio_300");
        double at300 = 0;
        if (game_.count(300) && bare_.count(300) && bare_[300] > 0) at300 = game_[300] / bare_[300];
        for (auto [count, game] : game_) {
            auto it = bare_.find(count);
            if (it == bare_.end() || it->second <= 0) continue;
            double ratio = game / it->second;
            std::printf("%8d %12.1f %12.1f %8.2f %14.2f\n", count, game, it->second, ratio,
                        at300 > 0 ? ratio / at300 : 0.0);
        }
    }

private:
    std::map<int, double> game_, bare_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
