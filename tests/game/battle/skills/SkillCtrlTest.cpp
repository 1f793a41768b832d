/*
 * Runs a skill controller frame by frame on small in-memory rows and checks when it casts, what it
 * announces and what it resets. Caster sets up a role with a started controller, and Frame moves
 * the test clock by 0.1 s before updating that controller by hand. Results are read from casts,
 * fed by the role's own event, from progress and deploys, fed by the global event system, and from
 * the fixture's spawned list. The boss controller runs on the same frames but gets its skills
 * through the interface its behaviours hold.
 */
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "framework/events/TypeEventSystem.h"
#include "game/battle/enemies/AICtrl.h"
#include "game/battle/skills/SkillCtrl.h"
#include "tests/game/battle/skills/SkillsFixture.h"

using namespace Game::Battle;
using SkillsTest::ListRole;

namespace {

// Rows with SkillGenerateDefault spawn nothing, so their casts show only through events. Rows with
// a GenId can be checked through spawned; 61 belongs to skill 24, which row 23 names as its
// follow-up.
constexpr const char* kSkills = R"([
 {"ID": 20, "Deploy": {"$type": "SkillDeployRole"}, "Target": {"Type": "Self"}, "Generate": {"$type": "SkillGenerateDefault"}},
 {"ID": 21, "Deploy": {"$type": "SkillDeployRoleHPReq", "HPReq": 30}, "Target": {"Type": "Self"},
  "Generate": {"$type": "SkillGenerateDirect", "GenId": 60}},
 {"ID": 22, "Deploy": {"$type": "SkillDeployRoleHeroDistanceReq", "DistanceReq": 2}, "Target": {"Type": "Self"},
  "Generate": {"$type": "SkillGenerateDirect", "GenId": 60}},
 {"ID": 23, "Deploy": {"$type": "SkillDeployRoleAttackTimeReq", "AttackTimeReq": 3, "SkillId": 24},
  "Target": {"Type": "Self"}, "Generate": {"$type": "SkillGenerateDefault"}},
 {"ID": 24, "Deploy": {"$type": "SkillDeployAD"}, "Target": {"Type": "Self"},
  "Generate": {"$type": "SkillGenerateDirect", "GenId": 61}},
 {"ID": 25, "Deploy": {"$type": "SkillDeployRole"}, "Target": {"Type": "NearestEnemys", "Value": 1}, "Generate": {"$type": "SkillGenerateDefault"}},
 {"ID": 26, "Deploy": {"$type": "SkillDeployAD"}, "Target": {"Type": "Self"},
  "Generate": {"$type": "SkillGenerateRandomRange", "GenId": 62, "Times": 3, "Interval": 200, "Width": 0, "Height": 0}}
])";

class SkillCtrlTest : public SkillsTest::SkillsFixture {
protected:
    void SetUp() override {
        SkillsFixture::SetUp();
        Tables({{"battleskill", kSkills}});
        Fight();
        // Both listeners capture this fixture while the event system is global, so TearDown has to
        // unregister the same two objects. Left registered, they would be called on a destroyed
        // fixture.
        Lumo::Event::TypeEventSystem::Global().Register<HeroSkillProgressEvent>(progressListener);
        Lumo::Event::TypeEventSystem::Global().Register<HeroDeploySkilEvent>(deployListener);
        Engine::TestLoop::SetFrameTime(0.1);
    }
    void TearDown() override {
        Lumo::Event::TypeEventSystem::Global().Unregister<HeroSkillProgressEvent>(progressListener);
        Lumo::Event::TypeEventSystem::Global().Unregister<HeroDeploySkilEvent>(deployListener);
        SkillsFixture::TearDown();
    }
    // A role with its skill controller, started.
    SkillCtrl* Caster(int32_t skillId, float coolTime, int32_t heroId, bool isEnemy = false) {
        // A second call in one test replaces role, while casts keeps adding up over both.
        role = Role("caster", isEnemy);
        role->sheet->SkillId = skillId;
        auto* ctrl = dynamic_cast<SkillCtrl*>(role->AddBattleComponent("SkillCtrl"));
        role->Init();
        ctrl->Init(role, nullptr);
        ctrl->SetData(coolTime);
        ctrl->SetHeroId(heroId);
        role->DeploySkillEvent().Register(Lumo::Action<BattleRole*>([this](BattleRole*) { ++casts; }));
        ctrl->OnStart();
        return ctrl;
    }
    // The clock moves first so that the update sees the new frame. The loop does not update the
    // controller itself, so one call is worth 0.1 s times the attack speed.
    void Frame(SkillCtrl* ctrl) {
        Engine::TestLoop::Frames(1);
        ctrl->OnUpdate();
    }

    ListRole* role = nullptr;
    int casts = 0;
    std::vector<float> progress;
    std::vector<std::pair<int32_t, bool>> deploys;
    Lumo::Action<const HeroSkillProgressEvent&> progressListener{
        [this](const HeroSkillProgressEvent& e) { progress.push_back(e.CurPer); }};
    Lumo::Action<const HeroDeploySkilEvent&> deployListener{
        [this](const HeroDeploySkilEvent& e) { deploys.emplace_back(e.HeroId, e.IsEnemy); }};
};

} // namespace

TEST_F(SkillCtrlTest, TheCooldownFillsAtTheAttackSpeedAndCastsWhenFull) {
    SkillCtrl* ctrl = Caster(20, 2.0f, 5);
    role->sheet->AttackSpeed = 1.5f;
    for (int i = 0; i < 13; ++i)
        Frame(ctrl); // 1.95 of 2 filled
    EXPECT_EQ(progress.size(), 13u) << "one progress event a frame";
    EXPECT_EQ(casts, 0);
    progress.clear();
    Frame(ctrl);
    // The fourteenth frame fills 14 × 0.1 × 1.5 = 2.1 s, or 1.05 of the cooldown. That raw value
    // is sent first, then the full 1, then the 0 of the reset. The surplus 0.1 s is dropped, not
    // carried over.
    ASSERT_EQ(progress.size(), 3u);
    EXPECT_NEAR(progress[0], 1.05f, 1e-4);
    EXPECT_EQ(progress[1], 1.0f);
    EXPECT_EQ(progress[2], 0.0f);
    EXPECT_EQ(casts, 1);
    EXPECT_EQ(role->AttackTimes()->Value(), 1);
    EXPECT_EQ(deploys, (std::vector<std::pair<int32_t, bool>>{{5, false}}));
    EXPECT_EQ(ctrl->CurSpendTime(), 0.0f);
}

TEST_F(SkillCtrlTest, StunFreezesSilenceHoldsAndAnExtraAttackKeepsTheCooldown) {
    SkillCtrl* ctrl = Caster(20, 1.0f, 5);
    role->AddStateBit(RoleState::Dizziness, "stun");
    for (int i = 0; i < 20; ++i)
        Frame(ctrl);
    EXPECT_EQ(ctrl->CurSpendTime(), 0.0f) << "stunned: no progress";
    role->CancelStateBit(RoleState::Dizziness, "stun");
    role->AddStateBit(RoleState::Silence, "quiet");
    // Silence blocks the cast but not the clock: 2 s pass against a 1 s cooldown, and the fill
    // stops at 1.
    for (int i = 0; i < 20; ++i)
        Frame(ctrl);
    EXPECT_EQ(casts, 0);
    EXPECT_EQ(ctrl->CoolTimePer(), 1.0f) << "silenced: full and waiting";
    role->CancelStateBit(RoleState::Silence, "quiet");
    Frame(ctrl);
    EXPECT_EQ(casts, 1) << "the first frame after the silence casts";

    // Going half a second into the next cooldown gives a nonzero time, without which a wrong reset
    // to 0 could not be seen.
    for (int i = 0; i < 5; ++i)
        Frame(ctrl);
    const float spent = ctrl->CurSpendTime();
    deploys.clear();
    ctrl->DoDeploySkill(true);
    EXPECT_EQ(casts, 2);
    EXPECT_EQ(ctrl->CurSpendTime(), spent) << "an extra attack does not reset the cooldown";
    EXPECT_EQ(role->AttackTimes()->Value(), 1) << "nor counts an attack";
    EXPECT_EQ(deploys.size(), 1u);
}

TEST_F(SkillCtrlTest, EnemiesSendNoHudEventsAndAMissingRowPreparesNothing) {
    SkillCtrl* enemy = Caster(20, 0.5f, -1, true);
    for (int i = 0; i < 10; ++i)
        Frame(enemy);
    EXPECT_GT(casts, 0);
    EXPECT_TRUE(progress.empty());
    EXPECT_TRUE(deploys.empty());

    // Hero id 5 on the hero side would normally send progress, so its absence here comes from the
    // missing row.
    SkillCtrl* none = Caster(999, 0.5f, 5);
    EXPECT_EQ(none->PreparedDeploy(), nullptr);
    Frame(none);
    EXPECT_TRUE(progress.empty());
}

TEST_F(SkillCtrlTest, ARoleSkillWaitsForAnEnemyOnTheField) {
    SkillCtrl* ctrl = Caster(25, 0.5f, 5);
    // The 2 s would be enough for several casts at a 0.5 s cooldown. A cast that finds no target
    // changes neither the attack count nor the cooldown.
    for (int i = 0; i < 20; ++i)
        Frame(ctrl);
    EXPECT_EQ(casts, 0);
    EXPECT_EQ(role->AttackTimes()->Value(), 0);
    EXPECT_EQ(ctrl->CoolTimePer(), 1.0f) << "no reset: tried again every frame";
}

TEST_F(SkillCtrlTest, ConditionDeploys) {
    // Damage taken above 30 % of the maximum HP since the last cast.
    auto* hurt = Role("hurt", false, {}, 1000);
    // The loss must exceed 300, which is 30 % of 1000. The first hit brings it to exactly 300, the
    // heal leaves it there, and one more point makes 301 and casts. The next 300 counts from 0 and
    // falls just short again.
    Skills().DeploySkill(SkillSystem::GetSkillCfg(21), hurt, true);
    hurt->sheet->AddHP(-300);
    hurt->sheet->AddHP(200); // healing does not count back
    EXPECT_TRUE(spawned.empty());
    hurt->sheet->AddHP(-1);
    EXPECT_EQ(spawned.size(), 1u);
    hurt->sheet->AddHP(-300);
    EXPECT_EQ(spawned.size(), 1u) << "counting starts again from 0";

    // Without a leader hero nothing is cast.
    spawned.clear();
    Skills().DeploySkill(SkillSystem::GetSkillCfg(22), Role("near", false, {0, 0}), true);
    EXPECT_TRUE(spawned.empty());

    // Every third counted cast triggers skill 24 a quarter second later.
    spawned.clear();
    // Passing false makes these counted attacks. The third one puts the counter back to 0 instead
    // of leaving it at 3, and skill 24 follows within the 0.3 s of the three frames below.
    SkillCtrl* ctrl = Caster(23, 100.0f, -1);
    for (int i = 0; i < 3; ++i)
        ctrl->DoDeploySkill(false);
    EXPECT_EQ(role->AttackTimes()->Value(), 0);
    EXPECT_TRUE(spawned.empty());
    Engine::TestLoop::Frames(3);
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0].genId, 61);
}

TEST_F(SkillCtrlTest, ADeployOutsideTheRoleFamilyCastsOncePerCooldown) {
    // Skill 24 is a plain active deploy: it never reports its cast itself.
    SkillCtrl* ctrl = Caster(24, 0.45f, 5);
    // A 0.45 s cooldown is full on the fifth frame, starts over and is full again on the tenth.
    // The controller has to do the reset, the HUD event and the attack count here, since no report
    // from the deploy sets them off.
    for (int i = 0; i < 12; ++i)
        Frame(ctrl);
    EXPECT_EQ(spawned.size(), 2u) << "at 0.5 and 1.0 s, not every frame once full";
    EXPECT_EQ(deploys.size(), 2u);
    EXPECT_EQ(role->AttackTimes()->Value(), 2);
}

TEST_F(SkillCtrlTest, ABossCastsEachBehavioursSkillOnceAndIsFreeWhenItsSpawningEnds) {
    role = Role("boss", true);
    auto* boss = dynamic_cast<BossSkillCtrl*>(role->AddBattleComponent("BossSkillCtrl"));
    ASSERT_NE(boss, nullptr);
    role->Init();
    boss->Init(role, nullptr);
    IBossSkillCaster* behaviourSide = boss; // what the boss's behaviours hold
    role->DeploySkillEvent().Register(Lumo::Action<BattleRole*>([this](BattleRole*) { ++casts; }));

    // Skill 26 spawns three times, 0.2 s apart.
    behaviourSide->DeploySkill(SkillSystem::GetSkillCfg(26), 0.25f);
    EXPECT_TRUE(behaviourSide->IsDeploying());
    // The 0.25 s interval runs out on the third frame, at 0.3 s. The boss already counts as
    // deploying during the wait, before anything has spawned.
    Frame(boss);
    Frame(boss);
    EXPECT_TRUE(spawned.empty()) << "waiting for the behaviour's interval";
    Frame(boss);
    EXPECT_EQ(spawned.size(), 1u);
    EXPECT_EQ(casts, 1);
    EXPECT_TRUE(behaviourSide->IsDeploying()) << "still spawning";
    // These 0.5 s cover the two remaining spawns at 0.2 s apart, and the busy state ends with
    // them.
    for (int i = 0; i < 5; ++i)
        Frame(boss);
    EXPECT_EQ(spawned.size(), 3u) << "cast once, not again every frame";
    EXPECT_FALSE(behaviourSide->IsDeploying());

    // No interval: cast at once, free once its spawning ends.
    behaviourSide->DeploySkill(SkillSystem::GetSkillCfg(26), 0);
    EXPECT_EQ(spawned.size(), 4u);
    for (int i = 0; i < 5; ++i)
        Frame(boss);
    EXPECT_EQ(spawned.size(), 6u);
    EXPECT_FALSE(behaviourSide->IsDeploying());

    // A defence skill cast right now is not held.
    behaviourSide->DeploySkillRightNow(SkillSystem::GetSkillCfg(24), false);
    EXPECT_EQ(spawned.size(), 7u);
    EXPECT_FALSE(behaviourSide->IsDeploying());
    EXPECT_TRUE(deploys.empty()) << "a boss sends no HUD events";
}
