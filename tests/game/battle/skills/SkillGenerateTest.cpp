/*
 * Casts one skill row per kind of generation and checks what reaches the fixture's spawned list:
 * how many objects, at which position, at which angle and for which target. Cast starts a skill
 * from a fixed position, and the loop then runs the later steps on a 0.1 s frame. The caster and
 * two enemies stand where distance, list order and cast position each give a different answer, so
 * a wrong choice of target or origin shows. Tests clear spawned between casts, because it keeps
 * growing.
 */
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "tests/game/battle/skills/SkillsFixture.h"

using namespace Game::Battle;
using SkillsTest::ListRole;

namespace {

// Interval is in milliseconds, so 500 is five test frames. Times counts steps, not objects: a step
// of skill 36 fires a whole fan.
constexpr const char* kSkills = R"([
 {"ID": 30, "Deploy": {"$type": "SkillDeployAD"}, "Target": {"Type": "AllEnemy"}, "HurtRatio": 1.5,
  "Generate": {"$type": "SkillGenerateNormal", "GenId": 70}},
 {"ID": 31, "Deploy": {"$type": "SkillDeployAD"}, "Target": {"Type": "Self"},
  "Generate": {"$type": "SkillGenerateDirect", "GenId": 71}},
 {"ID": 32, "Deploy": {"$type": "SkillDeployAD"}, "Target": {"Type": "Self"},
  "Generate": {"$type": "SkillGenerateBeads", "GenId": 72}},
 {"ID": 33, "Deploy": {"$type": "SkillDeployAD"}, "Target": {"Type": "Self"},
  "Generate": {"$type": "SkillGenerateEnemyBeads", "GenId": 73, "BallCount": 3}},
 {"ID": 34, "Deploy": {"$type": "SkillDeployAD"}, "Target": {"Type": "AllEnemy"},
  "Generate": {"$type": "SkillGenerateNearest", "GenId": 74, "Times": 1}},
 {"ID": 35, "Deploy": {"$type": "SkillDeployAD"}, "Target": {"Type": "NearestEnemys", "Value": 2},
  "Generate": {"$type": "SkillGenerateNearest", "GenId": 75, "Times": 1}},
 {"ID": 36, "Deploy": {"$type": "SkillDeployAD"}, "Target": {"Type": "NearestEnemys", "Value": 1},
  "Generate": {"$type": "SkillGenerateBullet", "GenId": 76, "Times": 3, "Interval": 500, "FireInfo": 1}},
 {"ID": 37, "Deploy": {"$type": "SkillDeployAD"}, "Target": {"Type": "NearestEnemys", "Value": 1},
  "Generate": {"$type": "SkillGenerateRepeatSameTarget", "GenId": 77, "Times": 2, "Interval": 500}},
 {"ID": 38, "Deploy": {"$type": "SkillDeployAD"}, "Target": {"Type": "Self"},
  "Generate": {"$type": "SkillGenerateRandomRange", "GenId": 78, "Times": 1, "Interval": 100, "Width": 4, "Height": 2}},
 {"ID": 39, "Deploy": {"$type": "SkillDeployAD"}, "Target": {"Type": "Self"},
  "Generate": {"$type": "SkillGenerateBullet", "GenId": 79, "Times": -1, "Interval": 100, "FireInfo": 2}},
 {"ID": 40, "Deploy": {"$type": "SkillDeployAD"}, "Target": {"Type": "Self"},
  "Generate": {"$type": "SkillGenerateBullet", "GenId": 79, "Times": 0, "Interval": 100, "FireInfo": 1}},
 {"ID": 41, "Deploy": {"$type": "SkillDeployAD"}, "Target": {"Type": "NearestEnemys", "Value": 1},
  "Generate": {"$type": "SkillGenerateBulletTwo", "GenId": 80, "Times": 1, "FireInfo": 1}},
 {"ID": 42, "Deploy": {"$type": "SkillDeployAD"}, "Target": {"Type": "Self"},
  "Generate": {"$type": "SkillGenerateBullet", "GenId": 80, "Times": 1, "FireInfo": 99}},
 {"ID": 43, "Deploy": {"$type": "SkillDeployAD"}, "Target": {"Type": "Self"},
  "Generate": {"$type": "SkillGenerateDefault", "GenId": 80}},
 {"ID": 44, "Deploy": {"$type": "SkillDeployAD"}, "Target": {"Type": "NearestEnemys", "Value": 1},
  "Generate": {"$type": "SkillGenerateRepeatNewTarget", "GenId": 81, "Times": 2, "Interval": 500}},
 {"ID": 45, "Deploy": {"$type": "SkillDeployAD"}, "Target": {"Type": "NearestEnemys", "Value": 1},
  "Generate": {"$type": "SkillGenerateBulletPos", "GenId": 82, "Times": 1, "FireInfo": 2}}
])";
// Row 1 spreads three shots at -15, 0 and 15 around the aim, and row 2 fires one. Row 99, which
// skill 42 asks for, is absent on purpose.
constexpr const char* kFire = R"([
 {"ID": 1, "StartAngle": -15, "AddAngle": 15, "Num": 3, "IsConsiderAngle": true},
 {"ID": 2, "StartAngle": 0, "AddAngle": 0, "Num": 1}
])";
// The ID matches the GenId of skill 36, and Res is the key under which the pre-create count is
// looked up.
constexpr const char* kObjects = R"([
 {"ID": 76, "Res": "bullet", "PreMulti": 2}
])";

class SkillGenerateTest : public SkillsTest::SkillsFixture {
protected:
    void SetUp() override {
        SkillsFixture::SetUp();
        Tables({{"battleskill", kSkills}, {"fireinfo", kFire}, {"skillgenerateobject", kObjects}});
        Fight();
        caster = Role("hero", false, {0, 0});
        near = Role<SkillBuffCtrl>("near", true, {0, 2});
        far = Role<SkillBuffCtrl>("far", true, {3, 0});
        // The farther enemy is listed first so that list order and distance order disagree. Rows
        // for all enemies follow the list, and nearest-enemy rows must put near first.
        enemies = {far, near};
        heroes = {caster};
        caster->enemies = &enemies;
        caster->friends = &heroes;
        Engine::TestLoop::SetFrameTime(0.1);
    }
    // The cast position (7, 8) lies away from the caster at (0, 0), which shows which of the two a
    // kind of generation starts from.
    SkillDeploy* Cast(int32_t id) {
        return Skills().DeploySkill(id, SkillData::Spawn(caster, nullptr, false, {7, 8}, 0));
    }
    std::vector<float> Angles() const {
        std::vector<float> a;
        for (auto& s : spawned)
            a.push_back(s.data.Angle);
        return a;
    }

    ListRole *caster = nullptr, *near = nullptr, *far = nullptr;
    std::vector<BattleRole*> enemies, heroes;
};

} // namespace

TEST_F(SkillGenerateTest, OneStepKinds) {
    Cast(30);
    ASSERT_EQ(spawned.size(), 2u) << "one per target";
    EXPECT_EQ(spawned[0].data.Target, far);
    EXPECT_EQ(spawned[0].data.Pos, far->GetPos());
    EXPECT_EQ(spawned[0].data.Caster, caster);
    EXPECT_FLOAT_EQ(spawned[0].hurtPer, 1.5f);

    spawned.clear();
    Cast(31);
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0].data.Pos, Engine::Vector2(7, 8)) << "at the cast position";
    EXPECT_EQ(spawned[0].data.Target, nullptr);

    HeroGlobalAttrCtrl team;
    caster->sheet->HeroGlobalAttrCtrl = &team;
    // Balls are spread evenly over 360 degrees: four give steps of 90, three give steps of 120.
    // Skill 32 takes its count from the team and spawns nothing at 0, while skill 33 keeps its own
    // BallCount of 3 although the team has 4.
    struct Case {
        int32_t skill, balls;
        std::vector<float> angles;
    } beads[] = {{32, 4, {0, 90, 180, 270}}, {32, 0, {}}, {33, 4, {0, 120, 240}}};
    for (const Case& c : beads) {
        spawned.clear();
        team.MonkBallCount = c.balls;
        Cast(c.skill);
        EXPECT_EQ(Angles(), c.angles) << c.skill;
    }
    // The sheet outlives the local team, so the pointer is cleared before team goes out of scope.
    caster->sheet->HeroGlobalAttrCtrl = nullptr;

    spawned.clear();
    Cast(34);
    EXPECT_TRUE(spawned.empty()) << "the nearest kind spawns only for nearest-enemy rows";
    Cast(35);
    ASSERT_EQ(spawned.size(), 2u);
    // From (0, 0), near at (0, 2) lies at 90 degrees and far at (3, 0) at 0. They come out by
    // distance, the reverse of the list.
    EXPECT_EQ(spawned[0].data.Target, near);
    EXPECT_FLOAT_EQ(spawned[0].data.Angle, 90.0f) << "turned from the caster to its target";
    EXPECT_FLOAT_EQ(spawned[1].data.Angle, 0.0f);

    spawned.clear();
    Cast(43);
    EXPECT_TRUE(spawned.empty()) << "the default record spawns nothing";
}

TEST_F(SkillGenerateTest, RepeatedStepsRunOnGameTime) {
    SkillDeploy* d = Cast(36);
    EXPECT_EQ(spawned.size(), 3u) << "the first step at once, a fan of three";
    EXPECT_TRUE(d->IsDeploying());
    EXPECT_EQ(Angles(), (std::vector<float>{75, 90, 105})) << "aimed at the nearest enemy straight up";
    // Steps fall at 0, 0.5 and 1.0 s. Six frames reach 0.6 s and the second fan, and five more
    // reach 1.1 s and the third, which makes 9 shots and ends the deploy.
    Engine::TestLoop::Frames(6);
    EXPECT_EQ(spawned.size(), 6u);
    Engine::TestLoop::Frames(5);
    EXPECT_EQ(spawned.size(), 9u);
    EXPECT_FALSE(d->IsDeploying());
    Engine::TestLoop::Frames(10);
    EXPECT_EQ(spawned.size(), 9u);

    spawned.clear();
    SkillDeploy* forever = Cast(39);
    // Times of -1 repeats until End is called. One shot per 0.1 s would come to about 20, and the
    // bound of 15 leaves room for rounding in the timer.
    Engine::TestLoop::Frames(20);
    EXPECT_GE(spawned.size(), 15u);
    forever->End();
    const size_t atEnd = spawned.size();
    Engine::TestLoop::Frames(5);
    EXPECT_EQ(spawned.size(), atEnd) << "ends with its deploy";
    EXPECT_FALSE(forever->IsDeploying());

    spawned.clear();
    // Times of 0 means no step at all, not even the immediate first one.
    SkillDeploy* none = Cast(40);
    Engine::TestLoop::Frames(5);
    EXPECT_TRUE(spawned.empty());
    EXPECT_FALSE(none->IsDeploying()) << "nothing to spawn does not keep the deploy busy";
}

TEST_F(SkillGenerateTest, SameTargetKeepsTheFirstPositionAndRandomRangeMayAddAStep) {
    Cast(37);
    // The target moves away between the two steps, yet the second spawn still lands on (0, 2).
    // Skill 44 is the opposite case and searches again.
    near->SetPos({0, 50});
    Engine::TestLoop::Frames(6);
    ASSERT_EQ(spawned.size(), 2u);
    EXPECT_EQ(spawned[1].data.Pos, Engine::Vector2(0, 2));

    // The bonus is a chance in percent for one extra step. The values 100 and 0 make the outcome
    // certain, so the test does not depend on the random seed.
    caster->sheet->MoreDeployOneP = 100;
    spawned.clear();
    Cast(38);
    Engine::TestLoop::Frames(3);
    ASSERT_EQ(spawned.size(), 2u) << "a bonus of 100 % always adds a step";
    for (auto& s : spawned) {
        // Width 4 and Height 2 are full sizes centred on the camera, which leaves at most 2 and 1
        // to either side. Neither the caster nor the cast position is the centre.
        EXPECT_LE(std::abs(s.data.Pos.x - system->CurSceneCameraPos().x), 2.0f);
        EXPECT_LE(std::abs(s.data.Pos.y - system->CurSceneCameraPos().y), 1.0f);
    }
    caster->sheet->MoreDeployOneP = 0;
    spawned.clear();
    Cast(38);
    Engine::TestLoop::Frames(3);
    EXPECT_EQ(spawned.size(), 1u);
}

TEST_F(SkillGenerateTest, BulletPatternsAndPreCreateCounts) {
    Cast(41);
    ASSERT_EQ(spawned.size(), 3u) << "the aimed pattern turns with the aim";
    // The aimed fan starts one step later: 90 - 15 + 15 = 90, then 105 and 120. The plain bullet
    // gives 75, 90 and 105 from the same row and aim.
    EXPECT_EQ(Angles(), (std::vector<float>{90, 105, 120}));
    spawned.clear();
    Cast(42);
    EXPECT_TRUE(spawned.empty()) << "no pattern row: the step fails";

    // The count covers one step, 3 shots × 2 = 6. The three steps of skill 36 do not multiply it,
    // or it would be 18.
    Skills().AddPreLoadRes(36);
    EXPECT_EQ(Skills().PreCreateGenerateInfo().at("bullet"), 6) << "three shots a step times PreMulti 2";
}

TEST_F(SkillGenerateTest, NewTargetSearchesAtEachStepAndBulletPosAimsFromTheCastPosition) {
    Cast(44);
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0].data.Target, near);
    EXPECT_EQ(spawned[0].data.Pos, Engine::Vector2(0, 2));
    // At (1, 0) far is 1 away from the caster and near is 2, so the search at 0.5 s has to change
    // its target.
    far->SetPos({1, 0});
    Engine::TestLoop::Frames(6);
    ASSERT_EQ(spawned.size(), 2u);
    EXPECT_EQ(spawned[1].data.Target, far) << "the nearest one at the second step";
    EXPECT_EQ(spawned[1].data.Pos, Engine::Vector2(1, 0));

    // From the cast position (7, 8) the nearest enemy is the one at (3, 0), not the caster's nearest.
    far->SetPos({3, 0});
    spawned.clear();
    // From (7, 8), the enemy at (3, 0) is about 8.94 away and the one at (0, 2) about 9.22. The
    // direction (-4, -8) gives 180 + 63.43 = 243.43 degrees.
    Cast(45);
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0].data.Pos, Engine::Vector2(7, 8));
    EXPECT_NEAR(spawned[0].data.Angle, 243.43f, 0.01f);
}
