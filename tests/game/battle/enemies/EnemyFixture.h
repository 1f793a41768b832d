#pragma once
// A wave battle on the demo content: the demo configuration pack, the real battle scene and the
// enemy templates, a small hero chain standing in for the player's team (its leader can be moved
// by hand), and a scripted source of damage that kills enemies.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/ConfigManager.h"
#include "config/PackWriter.h"
#include "config/tables/enemies/EnemyTables.h"
#include "engine/anim/Register.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "framework/events/TypeEventSystem.h"
#include "game/battle/ArenaCtrl.h"
#include "game/battle/enemies/AllEnemyCtrl.h"
#include "game/battle/enemies/BattleEnemy.h"
#include "game/battle/enemies/EnemyBattleProcessCtrl.h"
#include "game/battle/enemies/EnemySpawnCtrl.h"
#include "tests/game/battle/BattleFixture.h"
#include "tests/game/battle/BattleRoleFixture.h"

namespace EnemyTest {

using namespace Game::Battle;

// Heroes on kinematic bodies tagged as heroes; the first is the leader.
class TestHeroSide final : public IHeroSide {
public:
    BattleRole* GetLeader() const override { return roles.empty() ? nullptr : roles.front(); }
    const std::vector<BattleRole*>* GetRoleList() const override { return &roles; }
    Engine::Vector2 GetTeamCenterPos() const override {
        return roles.empty() ? Engine::Vector2() : roles.front()->GetPos();
    }
    Engine::Task<> MakeTeam(Engine::Vector2 pos, float) override {
        // A new level gets a new chain; the old one may have gone with the scene.
        for (size_t i = 0; i < roles.size(); ++i)
            if (lives[i]->alive) Engine::Object::DestroyImmediate(roles[i]->GetSceneObject());
        roles.clear();
        lives.clear();
        for (int i = 0; i < count; ++i) {
            BattleTest::TestRole* hero =
                BattleTest::MakeRole("hero" + std::to_string(i), false, 100000, 1 + i);
            Engine::SceneObject* o = hero->GetSceneObject();
            o->tag = "Player";
            auto* body = o->AddComponent<Engine::Rigidbody2D>();
            body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
            body->SetUseFullKinematicContacts(true);
            body->SetGravityScale(0);
            o->AddComponent<Engine::BoxCollider2D>()->SetSize({0.6f, 0.6f});
            hero->IsInitOK = false;
            hero->Init();
            hero->SetPos(pos + Engine::Vector2(-0.6666f * static_cast<float>(i), 0));
            hero->sheet->AllAttrsCtrl.SetValue(cfg::Role::AttrType::Attack, heroAttack, "origin", true);
            hero->sheet->SetInitValue();
            roles.push_back(hero);
            lives.push_back(hero->LifetimeState());
        }
        return Engine::Task<>::Completed();
    }
    void MoveLeader(Engine::Vector2 p) {
        if (auto* leader = GetLeader()) leader->SetPos(p);
    }
    int count = 1;
    int64_t heroAttack = 0;
    std::vector<BattleRole*> roles;
    std::vector<std::shared_ptr<const Engine::Lifetime>> lives;
};

class EnemyFixture : public BattleTest::BattleFixture {
protected:
    void SetUp() override {
        Game::Runtime::ConfigManager::InitFromPack(
            cfg::BuildPack(std::filesystem::path(GAME_SOURCE_DIR) / "content/config"));
        tables = Game::Runtime::ConfigManager::Tables();
        BattleFixture::SetUp();
        Engine::RegisterAnim();
        Engine::ProjectSettings::Load();
        Game::Battle::BattleHelper::BindSystem(*system); // the layers by name, now that they are known
        wave = system->ArenaCtrl()->GetEnemyBattleProcessCtrl();
        wave->SetHeroSide(&heroes);
        subs.push_back(Lumo::Event::TypeEventSystem::Global().Register<PassLevel>(
            Lumo::Action<const PassLevel&>([this](const PassLevel&) { ++passes; })));
        subs.push_back(Lumo::Event::TypeEventSystem::Global().Register<WaveChange>(
            Lumo::Action<const WaveChange&>([this](const WaveChange& e) { waves.push_back(e.CurWave); })));
    }
    void TearDown() override {
        Leave(true);
        Engine::TestLoop::Frames(3);
        for (auto& sub : subs)
            sub->Unregister();
        subs.clear();
        BattleFixture::TearDown();
        Game::Runtime::ConfigManager::Reset();
    }

    // Enters the chapter's level (a level row of the test's own when given) and starts the fight.
    bool EnterLevel(const cfg::EnemyLevelCfg* level, LevelType type = LevelType::Normal,
                    const cfg::EnemyChapterCfg* chapter = nullptr) {
        EnterBattleEvent e;
        e.EnemyChapterCfg = chapter ? chapter : tables->EnemyChapter->GetOrDefault(1);
        e.EnemyLevelCfg = level;
        e.LevelType = type;
        size_t before = Count("OnEnter");
        architecture->SendEvent(e);
        if (!Engine::TestLoop::FramesUntil([&] { return Count("OnEnter") > before; }, 600)) return false;
        Start();
        return true;
    }
    const cfg::EnemyLevelCfg* Level(int32_t id) const { return tables->EnemyLevel->GetOrDefault(id); }

    AllEnemyCtrl& Registry() const { return *wave->GetAllEnemyCtrl(); }
    EnemySpawnCtrl& Spawner() const { return *wave->EnemySpawnCtrl(); }

    // The scripted source of damage: kills what the filter picks.
    void Kill(const std::function<bool(BattleEnemy*)>& pick = nullptr) {
        std::vector<BattleEnemy*> list = Registry().EnemyList();
        for (BattleEnemy* e : list)
            if (e->IsAlive && (!pick || pick(e)))
                BattleHelper::DealDamage(e, heroes.GetLeader(), e->GetRoleData()->CurHP * 100 + 1000000, "",
                                         nullptr, nullptr, nullptr, true);
    }
    // Runs frames, killing every enemy as it appears, until a result arrives.
    bool PlayOutKilling(int maxFrames = 60 * 200) {
        return Engine::TestLoop::FramesUntil(
            [&] {
                Kill();
                return !results.empty();
            },
            maxFrames);
    }

    // A fresh engine world and battle, as a new case gets.
    void Restart() {
        TearDown();
        Engine::World::Reset();
        results.clear();
        log.clear();
        passes = 0;
        waves.clear();
        SetUp();
    }

    cfg::Tables* tables = nullptr;
    EnemyBattleProcessCtrl* wave = nullptr;
    TestHeroSide heroes;
    int passes = 0;
    std::vector<int32_t> waves;
    std::vector<Engine::UnregisterPtr> subs;
};

} // namespace EnemyTest
