#pragma once
// A battle on the repository's content and configuration pack with the player's hero team built
// from test rows: the heroes' rows, the run's team and the skins come from a source the case fills.
#include <gtest/gtest.h>

#include <bit>
#include <fstream>
#include <iterator>
#include <map>

#include "config/ConfigManager.h"
#include "config/tables/heros/HeroTables.h"
#include "engine/anim/Register.h"
#include "engine/core/Application.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/battle/ArenaCtrl.h"
#include "game/battle/RoleData.h"
#include "game/battle/enemies/EnemyBattleProcessCtrl.h"
#include "game/battle/team/BattleHero.h"
#include "game/battle/team/BattleHeroPhyX.h"
#include "game/battle/team/HeroTeamCtrl.h"
#include "tests/fixtures/battle/BattleFixture.h"

namespace TeamTest {

using namespace Game::Battle;

class TestSources : public DemoTeamSources {
public:
    TestSources() : DemoTeamSources({}) {}
    std::vector<CombatPrepareHero> GetTeamListNow() const override { return team; }
    std::vector<CombatPrepareHero> GetKungFuTeamList() const override { return team; }
    const cfg::Heros::HeroCfg* GetHeroCfg(int32_t id) const override {
        auto it = heroes.find(id);
        return it == heroes.end() ? nullptr : &it->second;
    }
    const cfg::Individuation::SkinCfg* GetSkinCfg(int32_t id) const override {
        auto it = skins.find(id);
        return it == skins.end() ? nullptr : &it->second;
    }
    int32_t SkinId() const override { return skin; }

    // Heroes 1..n with 1000 HP and their skill at star 1.
    void AddHeroes(int n) {
        for (int i = 1; i <= n; ++i) {
            cfg::Heros::HeroCfg row;
            row.ID = i;
            row.BaseHP = 1000;
            row.BaseAttack = 100;
            row.BaseDef = 10;
            row.SkillList = {100 + i};
            row.ShadowOffset = -0.4f;
            heroes[i] = row;
            team.push_back(CombatPrepareHero{i, 1});
        }
    }

    std::map<int32_t, cfg::Heros::HeroCfg> heroes;
    std::map<int32_t, cfg::Individuation::SkinCfg> skins;
    std::vector<CombatPrepareHero> team;
    int32_t skin = 0;
};

inline void LoadContentPack() {
    std::ifstream in(std::string(GAME_SOURCE_DIR) + "/content/config/AllConfigData.bytes", std::ios::binary);
    ASSERT_TRUE(in) << "the config pack is built with the project (target config_pack)";
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Game::Runtime::ConfigManager::InitFromPack(std::move(bytes));
}

// The wave process would build and steer the battle's chain itself; these cases drive it by hand.
class HandDrivenSide final : public IHeroSide {
public:
    BattleRole* GetLeader() const override { return nullptr; }
    const std::vector<BattleRole*>* GetRoleList() const override { return nullptr; }
    Engine::Vector2 GetTeamCenterPos() const override { return {}; }
};

class TeamFixture : public BattleTest::BattleFixture {
protected:
    void SetUp() override {
        LoadContentPack();
        Engine::RegisterAnim();
        // The battle's layers ("Player", "EnemyPlayer") come from the project settings.
        Engine::Application::SetContentPath(std::filesystem::path(GAME_SOURCE_DIR) / "content");
        Engine::ProjectSettings::Load();
        BattleFixture::SetUp();
        team = system->HeroTeamCtrl();
        ASSERT_NE(team, nullptr);
        team->SetSources(&sources);
        system->ArenaCtrl()->GetEnemyBattleProcessCtrl()->SetHeroSide(&handDriven);
        BattleHelper::s_NormalHeroMoveSpeed = 300; // 3 world units per second
        BattleHelper::s_KungFuHeroMoveSpeed = 300;
    }
    void TearDown() override {
        BattleFixture::TearDown();
        Game::Runtime::ConfigManager::Reset();
    }

    // Enters a level, builds the chain at startPos (followers to the right) and starts the fight.
    void BuildAndStart(int heroes, Engine::Vector2 startPos = {0, 0}) {
        sources.AddHeroes(heroes);
        ASSERT_TRUE(EnterAndWait());
        auto make = team->MakeTeam(startPos, 0);
        ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return make.IsCompleted(); }, 100));
        team->AfterInitData();
        Start();
    }

    HeroTeamCtrl* team = nullptr;
    TestSources sources;
    HandDrivenSide handDriven;
};

// The path length from the trail's newest point to the point at pos (the sum of the steps that
// end at the points up to it); negative when no point is there.
inline float PathBehindLeader(const FollowCtrl& trail, Engine::Vector2 pos) {
    float sum = 0;
    for (size_t i = 0; i < trail.Count(); ++i) {
        sum += trail.At(i).Distance;
        if (trail.At(i).Pos.x == pos.x && trail.At(i).Pos.y == pos.y) return sum;
    }
    return -1;
}

inline uint32_t Bits(float f) {
    return std::bit_cast<uint32_t>(f);
}

} // namespace TeamTest
