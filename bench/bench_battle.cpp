// One tick of the battle pump with 300 begun roles, each with two role components that read their
// sheet; beside it the framework's general update hub running 300 plain callbacks.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/BattleAttrRows.h"
#include "config/records/Role.h"
#include "config/tables/attrs/AttrTables.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/update/UpdateManager.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleRole.h"
#include "game/battle/BattleUpdateManager.h"
#include "game/battle/RoleData.h"

namespace {

using Game::Battle::BattleRole;

struct Steer : Engine::Component, Game::Battle::IBattleComponent {
    BattleRole* owner = nullptr;
    float heading = 0;
    void Init(BattleRole* role, const std::vector<int32_t>*) override { owner = role; }
    void OnStart() override {}
    void OnEnd() override {}
    // The step is a fixed 0.016 rather than the engine's delta time, so the work is the same
    // whatever the frame rate. With a MoveSpeed of 150 one update adds 2.4 to heading.
    void OnUpdate() override { heading += owner->GetRoleData()->MoveSpeed * 0.016f; }
    void OnRecycle() override {}
    void OnDispose() override {}
};
// Inherits owner and Init from Steer and replaces only the update: a state check on the role comes
// first, and the sheet is read only when the role isn't silenced.
struct Cooldown : Steer {
    void OnUpdate() override {
        if (!owner->IsState(Game::Battle::RoleState::Silence)) heading += owner->GetRoleData()->AttackSpeed;
    }
};

// Role that owns its sheet and hands out a raw pointer to it. GetRoleData returns null until
// MakeRoles fills sheet, and both components dereference the result unchecked.
struct BenchRole : BattleRole {
    Game::Battle::RoleData* GetRoleData() const override { return sheet.get(); }
    std::unique_ptr<Game::Battle::RoleData> sheet;
};

using BenchSupport::AttrRows;

// Builds the field both pump benchmarks run on. It leaves component classes registered and roles
// in the world, so each caller ends with ResetComponentClasses and World::Reset.
void MakeRoles(int count) {
    Engine::World::Reset();
    // The classes are registered before the loop because AddBattleComponent is given only a name.
    // The names here must match the list below: a null result is skipped silently, and the role
    // would then tick with less work.
    Game::Battle::BattleHelper::RegisterComponentClass<Steer>("BattleEnemyPhyX");
    Game::Battle::BattleHelper::RegisterComponentClass<Cooldown>("SkillCtrl");
    auto rows = AttrRows();
    for (int i = 0; i < count; ++i) {
        auto* role = Engine::SceneObject::Create("enemy")->AddComponent<BenchRole>();
        role->sheet = std::make_unique<Game::Battle::RoleData>(rows);
        // Each role gets its own speed, so with 300 roles the values run from 150 to 449.
        role->sheet->AllAttrsCtrl.SetValue(cfg::Role::AttrType::MoveSpeed, 150 + i, "origin", true);
        role->sheet->SetInitValue();
        role->sheet->BindAttrs();
        for (const char* name : {"BattleEnemyPhyX", "SkillCtrl"})
            if (auto* c = role->AddBattleComponent(name)) c->Init(role, nullptr);
        // Init and Begin come last, when the sheet is in place and the components know their
        // owner.
        role->Init();
        role->Begin();
    }
}

// The pump's per-frame pass alone.
void BM_BattlePumpTick(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    MakeRoles(count);
    Game::Battle::BattleUpdateManager* pump = Game::Battle::BattleUpdateManager::Get();
    // Calls the pump directly, so the cost of the surrounding engine frame stays out of the
    // figure.
    for (auto _ : state)
        pump->RunUpdate();
    // An item is one role's tick, which covers both of its components.
    state.SetItemsProcessed(state.iterations() * count);
    Game::Battle::BattleHelper::ResetComponentClasses();
    Engine::World::Reset();
}
BENCHMARK(BM_BattlePumpTick)->Arg(300)->Unit(benchmark::kNanosecond);

// A whole engine frame driving the same pump (comparable with the peer below).
void BM_BattlePumpFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    MakeRoles(count);
    // One untimed frame keeps first-frame work out of the measurement.
    Engine::TestLoop::Frames(1);
    for (auto _ : state)
        Engine::TestLoop::Frames(1);
    state.SetItemsProcessed(state.iterations() * count);
    Game::Battle::BattleHelper::ResetComponentClasses();
    Engine::World::Reset();
}
BENCHMARK(BM_BattlePumpFrame)->Arg(300)->Unit(benchmark::kNanosecond);

struct Plain {
    float heading = 0;
    void Tick() { heading += 0.016f; }
};

// The peer: a whole engine frame with the framework's general update hub running as many plain
// callbacks.
void BM_UpdateManagerTick(benchmark::State& state) {
    Engine::World::Reset();
    const int count = static_cast<int>(state.range(0));
    // Sized once and never grown: the listeners hold the addresses of these elements, and a
    // reallocation would leave them dangling.
    std::vector<Plain> plains(static_cast<size_t>(count));
    Lumo::Manager::UpdateManager* hub = Lumo::Manager::UpdateManager::Instance();
    for (Plain& p : plains)
        hub->AddUpdateListener(Lumo::Action<>(&p, &Plain::Tick));
    Engine::TestLoop::Frames(1);
    for (auto _ : state)
        Engine::TestLoop::Frames(1);
    state.SetItemsProcessed(state.iterations() * count);
    Engine::World::Reset();
}
BENCHMARK(BM_UpdateManagerTick)->Arg(300)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
