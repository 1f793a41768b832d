// One fixed step of a wave battle: ground enemies steering toward the leader of an 8-hero chain,
// against a bare Box2D world with the same bodies, shapes, filters and velocities and no game code.
// The crowd grows at constant density (300 enemies on the battle's field), so a game step that
// costs more than linearly shows as a ratio to the bare step that grows with the count.
// BM_FixedStep times the game's physics step itself against a bare step of a lockstep clone, per
// fixed step; BM_WaveStep is a whole 60 fps frame (not every frame holds a fixed step).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <unistd.h>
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
#include "engine/physics2d/detail/PhysicsWorld2D.h"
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
    b->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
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

// ---- one fixed step against one bare step, in lockstep -----------------------------------------
// A bare Box2D world cloned from the engine's (bodies in the same order, the same shapes, masses,
// damping and velocities, the layers' collisions as filter bits). Before every fixed step of the
// game it takes the game's bodies' states (a body the game's step left elsewhere is moved to it;
// velocities and the forces the steering added always) and takes its own step; then the game's
// physics step runs on the same states. Only the two steps are timed, and only frames that hold a
// fixed step count.
//
// Neither step may start with the other's advantage in the caches. Taking the states walks the
// clone's bodies, fixtures and broad-phase leaves, the very lines its step reads first, while the
// clone's step pushes the game's world out: timed back to back, the clone ran warm and the game
// cold. A sweep over a buffer larger than the core's cache goes before each of the two steps.
// The wave is scattered once before the clone is taken: the proxies of a freshly spawned crowd
// keep the boxes the first pushes grew, and a clone built with tight ones would meet fewer
// contacts in the steps timed right after it. A wave is then played in lockstep untimed.
class CacheSweep {
public:
    CacheSweep() {
        long l2 = sysconf(_SC_LEVEL2_CACHE_SIZE);
        size_t bytes = std::max<size_t>(8u << 20, l2 > 0 ? 4 * static_cast<size_t>(l2) : 0);
        buffer_.assign(bytes, 1);
    }
    void operator()() {
        for (size_t i = 0; i < buffer_.size(); i += 64)
            buffer_[i] = static_cast<char>(buffer_[i] + 1);
        benchmark::DoNotOptimize(buffer_.data());
        benchmark::ClobberMemory();
    }

private:
    std::vector<char> buffer_;
};

// Box2D keeps a body's pending force and torque to itself, yet the crowd steers by forces added
// before the step: a clone stepped without them drifts off every moving body, and moving them all
// back each step refits their broad-phase boxes. Moving back also needs a fixture's proxy ids.
// An explicit instantiation may name private members; this reads those fields and nothing else.
template <typename Tag, typename Tag::type Member> struct Reach {
    friend typename Tag::type Get(Tag) { return Member; }
};
struct PendingForce {
    using type = b2Vec2 b2Body::*;
    friend type Get(PendingForce);
};
struct PendingTorque {
    using type = float b2Body::*;
    friend type Get(PendingTorque);
};
template struct Reach<PendingForce, &b2Body::m_force>;
template struct Reach<PendingTorque, &b2Body::m_torque>;
struct FixtureProxies {
    using type = b2FixtureProxy* b2Fixture::*;
    friend type Get(FixtureProxies);
};
template struct Reach<FixtureProxies, &b2Fixture::m_proxies>;

struct LockstepClone {
    b2World world{b2Vec2(0, -9.81f)};
    std::vector<std::pair<b2Body*, b2Body*>> bodies; // game, bare

    explicit LockstepClone(b2World& game, const std::array<uint32_t, 32>& layerMasks) {
        world.SetGravity(game.GetGravity());
        std::vector<b2Body*> list;
        for (b2Body* b = game.GetBodyList(); b; b = b->GetNext())
            list.push_back(b);
        // Box2D lists the newest body first: made oldest first, the clone lists them alike.
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            b2Body* g = *it;
            b2BodyDef def;
            def.type = g->GetType();
            def.position = g->GetPosition();
            def.angle = g->GetAngle();
            def.linearVelocity = g->GetLinearVelocity();
            def.angularVelocity = g->GetAngularVelocity();
            def.linearDamping = g->GetLinearDamping();
            def.angularDamping = g->GetAngularDamping();
            def.allowSleep = g->IsSleepingAllowed();
            def.awake = g->IsAwake();
            def.fixedRotation = g->IsFixedRotation();
            def.bullet = g->IsBullet();
            def.enabled = g->IsEnabled();
            def.gravityScale = g->GetGravityScale();
            b2Body* c = world.CreateBody(&def);
            std::vector<b2Fixture*> fixtures;
            for (b2Fixture* f = g->GetFixtureList(); f; f = f->GetNext())
                fixtures.push_back(f);
            for (auto f = fixtures.rbegin(); f != fixtures.rend(); ++f) {
                b2FixtureDef fd;
                fd.shape = (*f)->GetShape();
                fd.density = (*f)->GetDensity();
                fd.friction = (*f)->GetFriction();
                fd.restitution = (*f)->GetRestitution();
                fd.isSensor = (*f)->IsSensor();
                const Engine::Collider2D* collider = Engine::ColliderOf(*f);
                const int layer = collider ? collider->GetSceneObject()->Layer() : 0;
                fd.filter.categoryBits = static_cast<uint16_t>(1u << layer);
                fd.filter.maskBits = static_cast<uint16_t>(layerMasks[static_cast<size_t>(layer)]);
                c->CreateFixture(&fd);
            }
            b2MassData md;
            g->GetMassData(&md);
            if (g->GetType() == b2_dynamicBody) c->SetMassData(&md);
            bodies.emplace_back(g, c);
        }
    }
    // The game's states before its step; the bodies moved, for the report. The two solvers meet
    // the crowd's contacts in their own orders, so touching bodies part by a fraction of a
    // millimetre in a step: each step starts the clone again from where the game's bodies stand.
    // The pairs that moving finds are made here, outside the clone's timed step.
    int TakeStates() {
        int moved = 0;
        for (auto [g, c] : bodies) {
            if (c->IsEnabled() != g->IsEnabled()) c->SetEnabled(g->IsEnabled());
            const b2Vec2 gp = g->GetPosition(), cp = c->GetPosition();
            if (gp.x != cp.x || gp.y != cp.y || g->GetAngle() != c->GetAngle()) {
                MoveKeepingBoxes(c, gp, g->GetAngle());
                ++moved;
            }
            c->SetLinearVelocity(g->GetLinearVelocity());
            c->SetAngularVelocity(g->GetAngularVelocity());
            if (c->IsAwake() != g->IsAwake()) c->SetAwake(g->IsAwake());
            // The game changes a body's settings as its state changes.
            if (c->GetLinearDamping() != g->GetLinearDamping()) c->SetLinearDamping(g->GetLinearDamping());
            if (c->GetAngularDamping() != g->GetAngularDamping())
                c->SetAngularDamping(g->GetAngularDamping());
            if (c->GetGravityScale() != g->GetGravityScale()) c->SetGravityScale(g->GetGravityScale());
            // Last: putting a body to sleep clears its forces, and a sleeping one takes none.
            c->ApplyForceToCenter(g->*Get(PendingForce{}), false);
            c->ApplyTorque(g->*Get(PendingTorque{}), false);
        }
        Contacts().FindNewContacts();
        return moved;
    }
    // Box2D hands out its contact manager read-only; the clone's own world is not const.
    b2ContactManager& Contacts() { return const_cast<b2ContactManager&>(world.GetContactManager()); }
    // Box2D refits the box of a proxy moved by hand without the motion it predicts, and shrinks
    // one it finds large; the game's proxy, not moved, keeps its box, and a clone whose boxes
    // shrank would meet fewer contacts. So a box that still holds the shape is put back, by
    // moving the proxy away and then to the box less the margin Box2D adds.
    void MoveKeepingBoxes(b2Body* c, b2Vec2 p, float angle) {
        b2BroadPhase& bp = Contacts().m_broadPhase;
        keptBoxes.clear();
        for (b2Fixture* f = c->GetFixtureList(); f; f = f->GetNext())
            for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
                const int id = (f->*Get(FixtureProxies{}))[i].proxyId;
                keptBoxes.emplace_back(id, bp.GetFatAABB(id));
            }
        c->SetTransform(p, angle);
        const b2Vec2 margin(b2_aabbExtension, b2_aabbExtension);
        for (const auto& [id, kept] : keptBoxes) {
            const b2AABB now = bp.GetFatAABB(id);
            if (now.lowerBound == kept.lowerBound && now.upperBound == kept.upperBound) continue;
            b2AABB shape; // refitted without motion: the shape's box plus the margin
            shape.lowerBound = now.lowerBound + margin;
            shape.upperBound = now.upperBound - margin;
            if (!kept.Contains(shape)) continue;
            b2AABB away = kept, want = kept;
            away.lowerBound += b2Vec2(1e4f, 1e4f);
            away.upperBound += b2Vec2(1e4f, 1e4f);
            bp.MoveProxy(id, away, b2Vec2_zero);
            want.lowerBound += margin;
            want.upperBound -= margin;
            bp.MoveProxy(id, want, b2Vec2_zero);
        }
    }
    std::vector<std::pair<int, b2AABB>> keptBoxes;
    static int Touching(b2World& w) {
        int n = 0;
        for (b2Contact* c = w.GetContactList(); c; c = c->GetNext())
            n += c->IsTouching() ? 1 : 0;
        return n;
    }
};

void BM_FixedStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    WaveWorld world(count);
    world.Scatter();
    Engine::PhysicsWorld2D& physics = Engine::PhysicsWorld2D::Get();
    LockstepClone clone(physics.B2(), physics.layerMasks);
    CacheSweep sweep;
    const float dt = Engine::Time::FixedDeltaTime();
    using Clock = std::chrono::steady_clock;
    Clock::time_point gameStart;
    Clock::duration gameTime{}, bareTime{};
    // Box2D's own timing of each world's step (ms): in the game's, its callbacks run inside it.
    double gameBox2dMs = 0, bareBox2dMs = 0;
    int64_t steps = 0, moved = 0, touchGame = 0, touchBare = 0, contactsGame = 0, contactsBare = 0;
    Engine::World& w = Engine::World::Get();
    // Right before the game's physics step: the clone takes the states and steps.
    int before = w.AddHook(Engine::FramePhase::FixedUpdate, 999, [&] {
        moved += clone.TakeStates();
        sweep();
        const auto t0 = Clock::now();
        clone.world.Step(dt, 8, 3);
        const auto t1 = Clock::now();
        bareTime += t1 - t0;
        bareBox2dMs += clone.world.GetProfile().step;
        sweep();
        gameStart = Clock::now();
    });
    int after = w.AddHook(Engine::FramePhase::FixedUpdate, 1001, [&] {
        gameTime += Clock::now() - gameStart;
        gameBox2dMs += physics.B2().GetProfile().step;
        ++steps;
        touchGame += LockstepClone::Touching(physics.B2());
        touchBare += LockstepClone::Touching(clone.world);
        contactsGame += physics.B2().GetContactCount();
        contactsBare += clone.world.GetContactCount();
    });
    // A wave in lockstep before the timing: the clone's allocator and broad phase have then
    // churned as the game's had, and a fresh world's contacts no longer lie in creation order.
    for (int i = 0; i < kScatterSteps; ++i)
        Engine::TestLoop::Frames(1);
    world.Scatter();
    gameTime = bareTime = {};
    gameBox2dMs = bareBox2dMs = 0;
    steps = moved = touchGame = touchBare = contactsGame = contactsBare = 0;
    int frames = 0;
    for (auto _ : state) {
        if (++frames % kScatterSteps == 0) {
            state.PauseTiming();
            world.Scatter();
            state.ResumeTiming();
        }
        Engine::TestLoop::Frames(1);
    }
    w.RemoveHook(before);
    w.RemoveHook(after);
    const double n = static_cast<double>(std::max<int64_t>(1, steps));
    const double gameUs = std::chrono::duration<double, std::micro>(gameTime).count() / n;
    const double bareUs = std::chrono::duration<double, std::micro>(bareTime).count() / n;
    state.counters["enemies"] = static_cast<double>(world.reg->EnemyList().size());
    state.counters["game_us"] = gameUs;
    state.counters["bare_us"] = bareUs;
    state.counters["ratio"] = gameUs / bareUs;
    state.counters["extra_us_per_enemy"] = (gameUs - bareUs) / count;
    // The extra split in two: the game's step outside Box2D's (the transforms, the stays, the
    // delivery), and Box2D's step in the game's world against the clone's (the game's contact
    // callbacks run inside it).
    const double gameBox2dUs = 1000.0 * gameBox2dMs / n, bareBox2dUs = 1000.0 * bareBox2dMs / n;
    state.counters["outside_box2d_us_per_enemy"] = (gameUs - gameBox2dUs) / count;
    state.counters["in_box2d_us_per_enemy"] = (gameBox2dUs - bareBox2dUs) / count;
    state.counters["touching_game"] = static_cast<double>(touchGame) / n;
    state.counters["touching_bare"] = static_cast<double>(touchBare) / n;
    state.counters["contacts_game"] = static_cast<double>(contactsGame) / n;
    state.counters["contacts_bare"] = static_cast<double>(contactsBare) / n;
    state.counters["resynced_per_step"] = static_cast<double>(moved) / n;
}
BENCHMARK(BM_FixedStep)->Apply(Counts);

// The console report, then per fixed step the game's physics step against the bare one at each
// count (medians), and the game's extra cost per enemy against its value at 300.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred || r.run_name.function_name != "BM_FixedStep") continue;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            auto counter = [&r](const char* name) {
                auto it = r.counters.find(name);
                return it == r.counters.end() ? 0.0 : it->second.value;
            };
            rows_[std::atoi(r.run_name.args.c_str())] = {counter("game_us"),
                                                         counter("bare_us"),
                                                         counter("ratio"),
                                                         counter("extra_us_per_enemy"),
                                                         counter("outside_box2d_us_per_enemy"),
                                                         counter("in_box2d_us_per_enemy")};
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (rows_.empty()) return;
        std::printf("\nper fixed step (medians); the extra per enemy, then its part outside Box2D's step and "
                    "its part inside it\n%8s %12s %12s %8s %16s %8s %16s %8s %16s %8s\n",
                    "enemies", "game_us", "bare_us", "ratio", "extra_us/enemy", "vs_300", "outside/enemy",
                    "vs_300", "in_box2d/enemy", "vs_300");
        const Row at300 = rows_.count(300) ? rows_[300] : Row{};
        auto versus = [](double value, double base) { return base > 0 ? value / base : 0.0; };
        for (auto [count, row] : rows_)
            std::printf("%8d %12.1f %12.1f %8.2f %16.3f %8.2f %16.3f %8.2f %16.3f %8.2f\n", count, row.game,
                        row.bare, row.ratio, row.extra, versus(row.extra, at300.extra), row.outside,
                        versus(row.outside, at300.outside), row.inBox2d, versus(row.inBox2d, at300.inBox2d));
    }

private:
    struct Row {
        double game, bare, ratio, extra, outside, inBox2d;
    };
    std::map<int, Row> rows_;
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
