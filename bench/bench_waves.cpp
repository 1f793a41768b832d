// One fixed step of a wave battle: 300 ground enemies steering toward the leader of an 8-hero
// chain, with the neighbour grid, against the same step where every enemy checks every other.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "config/ConfigManager.h"
#include "config/PackWriter.h"
#include "config/tables/attrs/AttrTables.h"
#include "config/tables/enemies/EnemyTables.h"
#include "engine/core/Loop.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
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

    explicit WaveWorld(int enemies) {
        Engine::World::Reset();
        // The game's layers and which of them collide, as the battle runs with them.
        Engine::ProjectSettings::Load(std::filesystem::path(GAME_SOURCE_DIR) /
                                      "content/settings/ProjectSettings.json");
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
        for (int i = 0; i < 8; ++i) {
            Engine::SceneObject* o = Engine::SceneObject::Create("hero");
            o->tag = "Player";
            o->SetLayer(Engine::LayerMask::NameToLayer("Player"));
            auto* body = o->AddComponent<Engine::Rigidbody2D>();
            body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
            body->SetUseFullKinematicContacts(true);
            body->SetGravityScale(0);
            o->AddComponent<Engine::BoxCollider2D>()->SetSize({0.6f, 0.6f});
            auto* hero = o->AddComponent<BenchHero>();
            hero->sheet = std::make_unique<RoleData>(rows);
            hero->sheet->Bind(hero, 0);
            hero->sheet->BindAttrs();
            hero->sheet->AllAttrsCtrl.SetValue(cfg::Role::AttrType::HP, 1000000000, "origin", true);
            hero->sheet->SetInitValue();
            hero->Init();
            hero->SetPos(-0.6666f * static_cast<float>(i), 0);
            heroes.roles.push_back(hero);
        }

        tmpl = Engine::SceneObject::Create("Enemy_Bench");
        tmpl->SetLayer(Engine::LayerMask::NameToLayer("Enemy"));
        auto* body = tmpl->AddComponent<Engine::Rigidbody2D>();
        body->SetGravityScale(0);
        body->SetFreezeRotation(true);
        tmpl->AddComponent<Engine::BoxCollider2D>()->SetSize({0.6f, 0.6f});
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
        for (int i = 0; i < enemies; ++i)
            reg->CreateEnemy(&cfg, Engine::Random::Range(-7.0f, 7.0f), Engine::Random::Range(-10.5f, 10.5f),
                             0, true, false);
        Engine::TestLoop::Frames(3);
    }
    void Scatter() {
        for (BattleEnemy* e : reg->EnemyList()) {
            e->SetPos(Engine::Random::Range(-7.0f, 7.0f), Engine::Random::Range(-10.5f, 10.5f));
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

void RunStep(benchmark::State& state, bool allPairs) {
    SteeringStateCtrl::s_AllPairsSeparation = allPairs;
    WaveWorld world(static_cast<int>(state.range(0)));
    // The physics solve is timed on its own inside each step (the hooks around the physics world's
    // own hook), so the report shows how much of the step the neighbour search can change at all.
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
        if (++steps % 60 == 0) {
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

// The battle's step: the grid rebuilt, each enemy reads at most nine cells every third step; the
// physics solve of the crowd is most of it.
void BM_WaveStepGrid(benchmark::State& state) {
    RunStep(state, false);
}
BENCHMARK(BM_WaveStepGrid)->Arg(300)->Unit(benchmark::kMicrosecond);

// The peer: the same step, each enemy checking every other enemy every third step.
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

} // namespace

BENCHMARK_MAIN();
