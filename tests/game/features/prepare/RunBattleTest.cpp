// The run's battles fought for real on the repository's content: the battle makes its hero chain
// from the run's team, the heroes' own skills kill the enemies, and the level ends.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "config/PackWriter.h"
#include "engine/anim/Register.h"
#include "engine/audio/Register.h"
#include "engine/core/Application.h"
#include "engine/core/Loop.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics2d/Register.h"
#include "engine/render/Register.h"
#include "engine/ui/Register.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIManager.h"
#include "game/battle/ArenaCtrl.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleScene.h"
#include "game/battle/RoleData.h"
#include "game/battle/enemies/AllEnemyCtrl.h"
#include "game/battle/enemies/BattleEnemy.h"
#include "game/battle/enemies/EnemyBattleProcessCtrl.h"
#include "game/battle/team/BattleHero.h"
#include "game/battle/team/HeroTeamCtrl.h"
#include "game/common/CommonRewardViews.h"
#include "game/common/Register.h"
#include "game/features/equipment/manuals/CheatsModel.h"
#include "game/features/equipment/manuals/CheatsSystem.h"
#include "game/features/growth/heroes/HeroModel.h"
#include "game/features/growth/heroes/HeroSystem.h"
#include "game/features/prepare/RunTeamSources.h"
#include "game/features/stages/StageServices.h"
#include "game/features/stages/custom/CustomLevelModel.h"
#include "game/features/stages/custom/CustomLevelSystem.h"
#include "tests/fixtures/run/RunFixture.h"
#include "tests/support/TempDir.h"

namespace RunTest {
namespace {

using namespace Game::Battle;

class RunBattleTest : public testing::Test {
protected:
    void SetUp() override {
        Engine::Random::InitState(7);
        Engine::RegisterPhysics2D();
        Engine::RegisterRender();
        Engine::RegisterUI();
        Engine::RegisterAnim();
        Engine::RegisterAudio(); // the heroes' skills play their sounds
        RegisterBattle();
        Engine::Application::SetContentPath(std::filesystem::path(GAME_SOURCE_DIR) / "content");
        Engine::Application::SetPersistentDataPath(data.Path());
        Engine::ProjectSettings::Load();
        ConfigManager::InitFromPack(
            cfg::BuildPack(std::filesystem::path(GAME_SOURCE_DIR) / "content/config"));
        screens = std::make_shared<RecordingScreens>();
        screens->continuePopups = false; // the case taps on
        PrepareServices::SetScreens(screens);
        architecture = MakeRunArchitecture(RunBattles::Fought);
        architecture->RegisterModel(std::make_shared<CustomLevelModel>());
        architecture->RegisterSystem(std::make_shared<CustomLevelSystem>());
        battle = architecture->GetSystem<BattleSystem>();
        BattleHelper::BindSystem(*battle); // the layers by name, now that they are known
        architecture->RegisterEvent<LevelResultEvent>(
            Lumo::Action<const LevelResultEvent&>([this](const LevelResultEvent& e) { result = e; }));
    }
    void TearDown() override {
        LeaveBattleEvent leave;
        leave.IsReturnMain = true;
        architecture->SendEvent(leave);
        Engine::TestLoop::Frames(5);
        architecture.reset();
        PrepareServices::Reset();
        StageServices::Reset();
        ItemHelper::Shutdown();
        StaticHelper::Reset();
        CommonServices::Reset();
        BattleHelper::ResetComponentClasses();
        Engine::Time::SetTimeScale(1);
        ConfigManager::Reset();
    }

    EnemyBattleProcessCtrl& Wave() const { return *battle->ArenaCtrl()->GetEnemyBattleProcessCtrl(); }
    HeroTeamCtrl& Team() const { return *battle->HeroTeamCtrl(); }

    // Waits for the entered level to stand (scene, chain, board), starts it as the HUD's start gate
    // does, and steers the leader until the result.
    void FightEnteredLevel() {
        ASSERT_TRUE(Engine::TestLoop::FramesUntil(
            [&] {
                return battle->IsSceneLoaded() && Team().GetLeaderHero() &&
                       Wave().GetAllEnemyCtrl()->IsBoardBuilt();
            },
            60 * 30))
            << "the level is entered";
        result.reset();
        architecture->SendEvent(StartBattleEvent{});
        auto* model = architecture->GetModel<BattleModel>();
        // Frame by frame: the battle runs slower than the wall clock in checked builds.
        for (int frame = 0; frame < 60 * 240 && !result; ++frame) {
            model->JoystickDir = TowardNearestEnemy();
            Engine::TestLoop::Frames(1);
        }
        ASSERT_TRUE(result.has_value()) << "the level ends; kills so far " << Wave().KillEnemyCount();
    }
    Engine::Vector2 TowardNearestEnemy() {
        BattleHero* leader = Team().GetLeaderHero();
        AllEnemyCtrl* enemies = Wave().GetAllEnemyCtrl();
        if (!leader || !enemies) return {};
        Engine::Vector2 to;
        float best = 1e9f;
        for (BattleEnemy* e : enemies->EnemyList()) {
            const float d = Engine::Vector2::Distance(e->GetPos(), leader->GetPos());
            if (e->IsAlive && d < best) {
                best = d;
                to = e->GetPos() - leader->GetPos();
            }
        }
        // A seeded wander that leans toward the nearest enemy, as a player roams the field.
        const float a = stickRng.Range(0.0f, 6.2831853f);
        const Engine::Vector2 wander(std::cos(a), std::sin(a));
        const Engine::Vector2 dir = to.Magnitude() > 1e-3f ? to.Normalized() + wander * 0.6f : wander;
        return dir.Normalized();
    }

    TestSupport::TempDir data;
    std::shared_ptr<RecordingScreens> screens;
    std::unique_ptr<RunArchitecture> architecture;
    BattleSystem* battle = nullptr;
    std::optional<LevelResultEvent> result;
    Engine::RandomGenerator stickRng{7};
};

// The game's first battles: the run's preset teams are the chains, and the heroes' skills clear
// the waves of both levels.
TEST_F(RunBattleTest, TheScriptedFirstBattlesAreFoughtByTheRunsTeamAndWon) {
    auto& prepare = *architecture->GetSystem<CombatPrepareSystem>();
    auto& run = *architecture->GetModel<CombatPrepareModle>();
    prepare.SetCurBattleFlowCtrl(LevelType::Custom);
    prepare.BattleFlowCtrl()->Enter();
    for (int stage = 1; stage <= 2; ++stage) {
        SCOPED_TRACE(stage);
        FightEnteredLevel();
        if (HasFatalFailure()) return;
        std::vector<int32_t> chain, runTeam;
        for (BattleHero* hero : Team().BattleHeroList())
            chain.push_back(hero->Cfg ? hero->Cfg->ID : 0);
        for (const Game::Runtime::CombatPrepareHero& place : run.GetTeamListNow())
            if (place.ID >= 0) runTeam.push_back(place.ID);
        EXPECT_EQ(chain.size(), runTeam.size()) << "one hero of the chain per hero of the run";
        EXPECT_EQ(result->LevelResult, LevelResult::Win);
        EXPECT_GE(Wave().KillEnemyCount(), Wave().NeedKillEnemyCount());
        EXPECT_GT(Wave().KillEnemyCount(), 0);
        ASSERT_FALSE(screens->rewardPopups.empty());
        auto next = screens->rewardPopups.back().MiddleAction;
        ASSERT_TRUE(next);
        next(); // the result popup's continue: back to the story, or home after the last
    }
    EXPECT_TRUE(architecture->GetModel<CustomLevelModel>()->IsCompleteCustomLevel);
    ASSERT_TRUE(Engine::TestLoop::FramesUntil(
        [&] { return !screens->log.empty() && screens->log.back() == "MainView"; }, 60 * 10));
}

// A chapter level: the chain is the team the run recruited, at the stars the run gave it and the
// levels of the player's roster.
TEST_F(RunBattleTest, AChapterLevelIsFoughtByTheRecruitedTeamAtItsStarsAndRosterLevels) {
    auto& prepare = *architecture->GetSystem<CombatPrepareSystem>();
    auto& run = *architecture->GetModel<CombatPrepareModle>();
    run.SetCurChapter(1);
    run.InitChallenge(LevelType::Normal);
    run.InitTeamList(prepare.GetMaxHeroPlace());
    run.AddHeroInList(30001, CombatPrepareSystem::GetHeroAllNum(2, 0));
    run.AddHeroInList(30002, 1);
    architecture->GetModel<Game::Runtime::HeroModel>()->GetHero(30001)->SetNewLevel(3);
    ASSERT_TRUE(prepare.EnterChallenge(LevelType::Normal));
    FightEnteredLevel();
    if (HasFatalFailure()) return;
    std::vector<std::pair<int32_t, int32_t>> chain;
    for (BattleHero* hero : Team().BattleHeroList())
        if (const MakeHeroDataV2* made = hero->Cfg ? Team().GetMakeHeroData(hero->Cfg->ID) : nullptr)
            chain.emplace_back(made->ID, made->Star);
    EXPECT_EQ(chain, (std::vector<std::pair<int32_t, int32_t>>{{30001, 2}, {30002, 1}}));
    // 30001 at star 2 (× 1.5) with two levels of SSR growth (× 1.2); 30002 at level 1 and star 1.
    const MakeHeroDataV2* grown = Team().GetMakeHeroData(30001);
    const MakeHeroDataV2* plain = Team().GetMakeHeroData(30002);
    ASSERT_TRUE(grown && plain);
    EXPECT_EQ(grown->Attack, 180);
    EXPECT_EQ(grown->HP, 1800);
    EXPECT_EQ(plain->Attack, 110);
    EXPECT_EQ(result->LevelResult, LevelResult::Win);
    EXPECT_GT(Wave().KillEnemyCount(), 0);

    // The real result popup offers the damage statistics of the battle just fought.
    Game::Runtime::RegisterCommon();
    CommonServices::Architecture() = architecture.get();
    BattleOverRewardParam over;
    over.Level = 1;
    over.IsDone = true;
    CommonCombatPrepareScreens().OpenBattleOverReward(std::move(over));
    auto* ui = Lumo::UI::UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    // The template shows the button; the popup's show decides. Its show also writes the button
    // text, which the template leaves empty, so the check waits for that.
    Lumo::UI::UIView* popup = nullptr;
    auto shownText = [&] {
        Engine::Transform* t = popup->ViewObject->GetTransform()->Find("CommonBtn/Text (Legacy) (1)");
        Engine::Text* text = t ? t->GetSceneObject()->GetComponent<Engine::Text>() : nullptr;
        return text ? text->GetText() : std::string();
    };
    ASSERT_TRUE(Engine::TestLoop::FramesUntil(
        [&] {
            auto views = ui->GetViews(typeid(CommonBattleOverAchiveRewardView));
            popup = views && !views->empty() ? views->front() : nullptr;
            return popup && !popup->ViewObject.IsNull() && !shownText().empty();
        },
        60 * 5));
    Engine::Transform* button = popup->ViewObject->GetTransform()->Find("DamageStatisticsBtn");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->GetSceneObject()->ActiveSelf());
}

// A new player's heroes stand at level 1: the row's base value times the star's factor; the
// scripted levels count one level of the quality's growth.
TEST_F(RunBattleTest, AHerosValueIsItsRowsTimesItsStarAndItsLevelsGrowth) {
    using cfg::Role::AttrType;
    struct Case {
        int32_t hero;
        AttrType type;
        int32_t level, star;
        int64_t value;
    };
    const Case cases[] = {
        {30001, AttrType::HP, 0, 1, 1000},    // base HP
        {30001, AttrType::Attack, 0, 2, 150}, // star 2: × 1.5
        {30001, AttrType::Def, 0, 3, 100},    // star 3: × 2.0
        {30001, AttrType::Attack, 1, 1, 110}, // SSR growth 0.1 a level
        {30001, AttrType::AttackP, 0, 1, 0},  // not a main value
        {30001, AttrType::HP, 0, 9, 0},       // no such star
        {99999, AttrType::HP, 0, 1, 0},       // no such hero
    };
    for (const Case& c : cases) {
        if (c.level == 0) {
            EXPECT_EQ(architecture->GetSystem<HeroSystem>()->GetPreUpgradeAttrValue(c.hero, c.type, c.star),
                      c.value)
                << "a level-1 hero";
        }
        EXPECT_EQ(architecture->GetSystem<HeroSystem>()->GetInitialAttrValue(c.hero, c.type, c.level, c.star),
                  c.value)
            << c.hero << " type " << static_cast<int>(c.type) << " level " << c.level << " star " << c.star;
    }
}

} // namespace
} // namespace RunTest

namespace RunTest {
namespace {

// The manual in use reaches the run's battle: its AttackP share lifts every hero's Attack, and its
// damage skill gives its hero AddSkillHurtP (0.15 -> 15).
TEST_F(RunBattleTest, TheManualInUseLiftsTheTeamAndGivesItsHeroTheDamageBonus) {
    architecture->RegisterModel(std::make_shared<Game::Runtime::CheatsModel>());
    architecture->RegisterSystem(std::make_shared<Game::Runtime::CheatsSystem>());
    auto* manuals = architecture->GetSystem<Game::Runtime::CheatsSystem>();
    Game::Runtime::ItemHelper::AddItem(20002, 1); // AttackP 0.15; 30001's damage +0.15 in use
    manuals->SetUseCheats(manuals->Model()->GetCheats(20002));
    auto& prepare = *architecture->GetSystem<CombatPrepareSystem>();
    auto& run = *architecture->GetModel<CombatPrepareModle>();
    run.SetCurChapter(1);
    run.InitChallenge(LevelType::Normal);
    run.InitTeamList(prepare.GetMaxHeroPlace());
    run.AddHeroInList(30001, 1);
    run.AddHeroInList(30002, 1);
    ASSERT_TRUE(prepare.EnterChallenge(LevelType::Normal));
    ASSERT_TRUE(Engine::TestLoop::FramesUntil(
        [&] { return battle->IsSceneLoaded() && Team().GetLeaderHero(); }, 60 * 30));
    const MakeHeroDataV2* damaged = Team().GetMakeHeroData(30001);
    const MakeHeroDataV2* plain = Team().GetMakeHeroData(30002);
    ASSERT_TRUE(damaged && plain);
    EXPECT_EQ(damaged->AddSkillHurtP, 15);
    EXPECT_EQ(plain->AddSkillHurtP, 0);
    EXPECT_EQ(plain->Attack, 126) << "110 x 1.15";
}

} // namespace
} // namespace RunTest
