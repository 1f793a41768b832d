// A hero of the player's chain, built by the hero team from its row, casting its skill through its
// skill controller against real enemies of the demo content: the skill's spawned objects are
// preloaded with it, made by the battle's spawned-object controller, fly and hit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "config/ConfigManager.h"
#include "config/PackWriter.h"
#include "config/tables/heros/HeroTables.h"
#include "engine/anim/Register.h"
#include "engine/core/Application.h"
#include "engine/core/Loop.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Time.h"
#include "framework/events/TypeEventSystem.h"
#include "game/battle/ArenaCtrl.h"
#include "game/battle/BattleEvents.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/RoleData.h"
#include "game/battle/enemies/AllEnemyCtrl.h"
#include "game/battle/enemies/BattleEnemy.h"
#include "game/battle/enemies/BattleEnemyPhyX.h"
#include "game/battle/enemies/EnemyBattleProcessCtrl.h"
#include "game/battle/objects/AllBattleGenObjCtrl.h"
#include "game/battle/objects/BattleGenerateObject.h"
#include "game/battle/objects/IApplyForce.h"
#include "game/battle/skills/SkillCtrl.h"
#include "game/battle/skills/SkillGenerate.h"
#include "game/battle/skills/SkillHelper.h"
#include "game/battle/skills/SkillSystem.h"
#include "game/battle/team/BattleHero.h"
#include "game/battle/team/HeroTeamCtrl.h"
#include "game/battle/team/HeroTeamSources.h"
#include "tests/fixtures/battle/BattleFixture.h"

using namespace Game::Battle;

namespace {

constexpr int32_t kFanSkill = 1008; // the demo three-shot fan of sword bullets
constexpr int32_t kBandit = 1;      // the demo foot soldier

class Sources final : public DemoTeamSources {
public:
    Sources() : DemoTeamSources({}) {}
    std::vector<CombatPrepareHero> GetTeamListNow() const override { return team; }
    const cfg::Heros::HeroCfg* GetHeroCfg(int32_t id) const override {
        auto it = std::find_if(rows.begin(), rows.end(), [id](auto& r) { return r->ID == id; });
        return it == rows.end() ? nullptr : it->get();
    }
    cfg::Heros::HeroCfg& Add(int32_t id, int32_t skillId, std::vector<int32_t> careers = {}) {
        auto row = std::make_unique<cfg::Heros::HeroCfg>();
        row->ID = id;
        row->BaseHP = 1000;
        row->BaseAttack = 40;
        row->BaseDef = 10;
        row->SkillList = {skillId};
        row->SkillCoolTime = 1;
        row->Careers = std::move(careers);
        rows.push_back(std::move(row));
        team.push_back(CombatPrepareHero{id, 1});
        return *rows.back();
    }
    std::vector<std::unique_ptr<cfg::Heros::HeroCfg>> rows;
    std::vector<CombatPrepareHero> team;
};

// Adds the demo enemy's template to the battle's preloads.
class EnemyPreload final : public IBattleCtrl {
public:
    std::string_view CtrlName() const override { return "EnemyPreload"; }
    void Init(BattleSystem& system) override { system_ = &system; }
    void AddLoadRes() override {
        if (AllEnemyCtrl* reg = Registry(*system_)) reg->AddEnemyResKey(kBandit);
    }
    void OnStart() override {}
    void OnEnd() override {}
    void OnEnter() override {}
    void OnLeave() override {}
    static AllEnemyCtrl* Registry(BattleSystem& system) {
        EnemyBattleProcessCtrl* wave =
            system.ArenaCtrl() ? system.ArenaCtrl()->GetEnemyBattleProcessCtrl() : nullptr;
        return wave ? wave->GetAllEnemyCtrl() : nullptr;
    }

private:
    BattleSystem* system_ = nullptr;
};

struct SpawnSeen {
    int32_t genId;
    float angle;
    double time;
};

class HeroSkillTest : public BattleTest::BattleFixture {
protected:
    void SetUp() override {
        Game::Runtime::ConfigManager::InitFromPack(
            cfg::BuildPack(std::filesystem::path(GAME_SOURCE_DIR) / "content/config"));
        Engine::RegisterAnim();
        Engine::Application::SetContentPath(std::filesystem::path(GAME_SOURCE_DIR) / "content");
        Engine::ProjectSettings::Load();
        BattleFixture::SetUp();
        BattleHelper::BindSystem(*system); // the layers by name, now that they are known
        system->RegisterBattleCtrl(std::make_unique<EnemyPreload>());
        team = system->HeroTeamCtrl();
        ASSERT_NE(team, nullptr);
        team->SetSources(&sources);
        // The case builds the chain where its geometry needs it, not the wave process.
        system->ArenaCtrl()->GetEnemyBattleProcessCtrl()->SetHeroSide(&handBuilt);
        // The chain stands still: the casts' geometry is the case's.
        // The mode's speed is taken from it when the battle begins: both go back afterwards.
        savedSpeed = BattleHelper::s_NormalHeroMoveSpeed;
        savedModeSpeed = BattleHelper::s_HeroMoveSpeed;
        BattleHelper::s_NormalHeroMoveSpeed = 0;
        SkillGenerateBase::s_OnGenerateObject = [this](int32_t genId, const SkillData& d, RoleData*, float) {
            spawns.push_back({genId, d.Angle, Engine::Time::GameTime()});
        };
        auto& bus = Lumo::Event::TypeEventSystem::Global();
        bus.Register<HeroSkillProgressEvent>(progressListener);
        bus.Register<HeroDeploySkilEvent>(deployListener);
        Engine::TestLoop::SetFrameTime(1.0 / 60);
    }
    void TearDown() override {
        auto& bus = Lumo::Event::TypeEventSystem::Global();
        bus.Unregister<HeroSkillProgressEvent>(progressListener);
        bus.Unregister<HeroDeploySkilEvent>(deployListener);
        SkillGenerateBase::s_OnGenerateObject = nullptr;
        if (system) {
            Leave(true);
            Engine::TestLoop::Frames(3);
        }
        BattleHelper::s_NormalHeroMoveSpeed = savedSpeed;
        BattleHelper::s_HeroMoveSpeed = savedModeSpeed;
        Engine::TestLoop::SetFrameTime(0);
        BattleFixture::TearDown();
        Game::Runtime::ConfigManager::Reset();
    }

    // Enters a level without waves and builds the chain at the origin (followers to the right).
    void Build() {
        ASSERT_TRUE(EnterAndWait());
        if (team->BattleHeroList().empty()) {
            auto make = team->MakeTeam({0, 0}, 0);
            ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return make.IsCompleted(); }, 100));
            team->AfterInitData();
        }
        ASSERT_EQ(team->BattleHeroList().size(), sources.team.size());
    }
    BattleEnemy* Enemy(Engine::Vector2 pos) {
        AllEnemyCtrl* reg = EnemyPreload::Registry(*system);
        if (!reg) return nullptr;
        return reg->CreateEnemy(AllEnemyCtrl::GetEnemyCfg(kBandit), pos.x, pos.y, 0, true, false);
    }

    // No side for the enemies: they stand where the case puts them.
    struct HandBuiltSide final : IHeroSide {
        BattleRole* GetLeader() const override { return nullptr; }
        const std::vector<BattleRole*>* GetRoleList() const override { return nullptr; }
        Engine::Vector2 GetTeamCenterPos() const override { return {}; }
    } handBuilt;
    HeroTeamCtrl* team = nullptr;
    Sources sources;
    cfg::BattleSkillCfg ownRow;
    int64_t savedSpeed = 0, savedModeSpeed = 0;
    std::vector<SpawnSeen> spawns;
    std::vector<float> progress;
    std::vector<double> deployTimes;
    Lumo::Action<const HeroSkillProgressEvent&> progressListener{[this](const HeroSkillProgressEvent& e) {
        if (e.HeroId == 7 && !e.IsEnemy) progress.push_back(e.CurPer);
    }};
    Lumo::Action<const HeroDeploySkilEvent&> deployListener{[this](const HeroDeploySkilEvent& e) {
        if (e.HeroId == 7 && !e.IsEnemy) deployTimes.push_back(Engine::Time::GameTime());
    }};
};

} // namespace

TEST_F(HeroSkillTest, AHeroCastsItsFanOnItsCooldownAndHitsTheNearestEnemy) {
    sources.Add(7, kFanSkill);
    Build();
    BattleHero* hero = team->BattleHeroList().front();
    // The skill's bullet template was preloaded with the hero's skill and warmed in the pool.
    EXPECT_NE(system->GetObjectFromCached("Bullet_Sword"), nullptr);

    BattleEnemy* nearest = Enemy(hero->GetPos() + Engine::Vector2(0, 3));
    BattleEnemy* behind = Enemy(hero->GetPos() + Engine::Vector2(0, -5));
    ASSERT_NE(nearest, nullptr);
    ASSERT_NE(behind, nullptr);
    const int64_t nearHP = nearest->GetRoleData()->CurHP, behindHP = behind->GetRoleData()->CurHP;
    int casts = 0;
    hero->DeploySkillEvent().Register(Lumo::Action<BattleRole*>([&](BattleRole*) { ++casts; }));
    Start();
    const double start = Engine::Time::GameTime();

    auto* ctrl = dynamic_cast<SkillCtrl*>(hero->SkillCtrl);
    ASSERT_NE(ctrl, nullptr);
    EXPECT_FLOAT_EQ(ctrl->CoolTime(), 1.0f) << "the hero's row hands its cooldown";
    EXPECT_EQ(ctrl->HeroId(), 7);
    ASSERT_NE(ctrl->PreparedDeploy(), nullptr);

    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return !deployTimes.empty(); }, 120));
    EXPECT_NEAR(deployTimes[0] - start, 1.0, 0.05) << "the first cast comes when the cooldown is full";
    EXPECT_EQ(casts, 1);
    ASSERT_GE(progress.size(), 3u);
    EXPECT_GT(progress[progress.size() - 3], 1.0f) << "the cast frame: the ratio, then full, then empty";
    EXPECT_EQ(progress[progress.size() - 2], 1.0f);
    EXPECT_EQ(progress.back(), 0.0f);

    // Three bullets aimed at the nearest enemy (straight up), 15 degrees apart.
    ASSERT_EQ(spawns.size(), 3u);
    std::vector<float> angles;
    for (auto& s : spawns) {
        EXPECT_EQ(s.genId, 101);
        angles.push_back(s.angle);
    }
    std::sort(angles.begin(), angles.end());
    EXPECT_NEAR(angles[0], 75, 0.01);
    EXPECT_NEAR(angles[1], 90, 0.01);
    EXPECT_NEAR(angles[2], 105, 0.01);
    AllBattleGenObjCtrl* objects = system->AllBattleGenObjCtrl();
    ASSERT_EQ(objects->LiveObjects().size(), 3u);
    BattleGenerateObject* middle = nullptr;
    for (BattleGenerateObject* o : objects->LiveObjects())
        if (std::abs(o->GetRotation() - 90) < 0.01f) middle = o;
    ASSERT_NE(middle, nullptr);
    const float y0 = middle->GetPos().y;
    Engine::TestLoop::Frames(6);
    EXPECT_GT(middle->GetPos().y, y0 + 0.5f) << "the bullets fly";

    // The middle bullet reaches the enemy 3 units up within half a second and ends on it.
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return nearest->GetRoleData()->CurHP < nearHP; }, 30));
    EXPECT_LT(objects->LiveObjects().size(), 3u);
    EXPECT_EQ(behind->GetRoleData()->CurHP, behindHP) << "the enemy behind the hero is not aimed at";

    // And again one cooldown later.
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return deployTimes.size() == 2; }, 90));
    EXPECT_NEAR(deployTimes[1] - deployTimes[0], 1.0, 0.05);
    EXPECT_EQ(spawns.size(), 6u);
    EXPECT_EQ(casts, 2);
}

TEST_F(HeroSkillTest, TheTeamGivesTheLeaderAndTheCareerCounts) {
    // Five heroes of careers 1, 1+2, 3, 0 and 1; their skills have no rows, so nobody casts.
    sources.Add(1, 0, {1});
    sources.Add(2, 0, {1, 2});
    sources.Add(3, 0, {3});
    sources.Add(4, 0, {});
    sources.Add(5, 0, {1});
    Build();
    Start();
    EXPECT_EQ(SkillHelper::GetCareerHeroCount(1), 3);
    EXPECT_EQ(SkillHelper::GetCareerHeroCount(2), 1);
    EXPECT_EQ(SkillHelper::GetCareerHeroCount(9), 0);

    // A cast that needs the caster within 2 of the leader: the third of the chain (1.33 away)
    // casts, the fifth (2.67 away) does not.
    // (The row outlives the case's battle: the deploy keeps it until the battle is left.)
    cfg::BattleSkillCfg& row = ownRow;
    row.ID = 9001;
    auto deploy = std::make_unique<cfg::SkillDeployRoleHeroDistanceReq>();
    deploy->DistanceReq = 2;
    row.Deploy = std::move(deploy);
    row.Target.Type = cfg::SkillTarget::Self;
    auto generate = std::make_unique<cfg::SkillGenerateDirect>();
    generate->GenId = 101;
    row.Generate = std::move(generate);
    const auto& heroes = team->BattleHeroList();
    ASSERT_EQ(team->GetLeaderHero(), heroes[0]);
    system->SkillSystem().DeploySkill(&row, heroes[2], true);
    EXPECT_EQ(spawns.size(), 1u);
    system->SkillSystem().DeploySkill(&row, heroes[4], true);
    EXPECT_EQ(spawns.size(), 1u);
}

TEST_F(HeroSkillTest, APushFindsARealEnemysMovement) {
    sources.Add(1, 0);
    Build();
    BattleEnemy* enemy = Enemy({0, 4});
    ASSERT_NE(enemy, nullptr);
    Start();
    Engine::TestLoop::Frames(1);
    // Found the way the push and pull areas find it: by the registered class name.
    const BattleCompType* type = BattleHelper::GetTypeByName("BattleEnemyPhyX");
    ASSERT_NE(type, nullptr);
    auto* phys = dynamic_cast<IApplyForce*>(type->Get(*enemy->GetSceneObject()));
    ASSERT_NE(phys, nullptr);
    EXPECT_EQ(dynamic_cast<BattleEnemyPhyX*>(phys), enemy->GetComponent<BattleEnemyPhyX>());
}
