/*
 * Checks how the skill system casts, chains, pools, lists and preloads skills, using small JSON
 * tables in place of real configuration. The fixture loads the tables and creates one hero; a case
 * then calls Fight() if its casts need a running battle. Casts reach the recorders installed by
 * the base fixture, so results are read from the recorded spawns, sounds and log lines as well as
 * from return values. The tables, the tracked deploys and the pools are shared state within a
 * case, so the order of its steps matters.
 */
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "game/battle/skills/SkillDeploy.h"
#include "tests/game/battle/skills/SkillsFixture.h"

using namespace Game::Battle;
using SkillsTest::ListRole;

namespace {

// 1 -> 2 -> 3 and 4 -> 5 -> 4: follow-up chains; 6: passive; 9: a follow-up without its row;
// 10: a sounding skill; 12: a follow-up cast at initialisation; 13: a stacking passive; 14: spawns an
// object whose own skill is 14 again.
constexpr const char* kSkills = R"([
 {"ID": 1, "Deploy": {"$type": "SkillDeployAD"}, "Target": {"Type": "Self"}, "NextSkillID": 2,
  "SoundEff": "s1", "Generate": {"$type": "SkillGenerateDirect", "GenId": 50}},
 {"ID": 2, "Deploy": {"$type": "SkillDeployAD"}, "Target": {"Type": "Self"}, "NextSkillID": 3,
  "Generate": {"$type": "SkillGenerateDirect", "GenId": 51}},
 {"ID": 3, "Deploy": {"$type": "SkillDeployAD"}, "Target": {"Type": "Self"}, "NextSkillID": 77, "Generate": {"$type": "SkillGenerateDefault"}},
 {"ID": 4, "Deploy": {"$type": "SkillDeployAD"}, "Target": {"Type": "Self"}, "NextSkillID": 5, "Generate": {"$type": "SkillGenerateDefault"}},
 {"ID": 5, "Deploy": {"$type": "SkillDeployAD"}, "Target": {"Type": "Self"}, "NextSkillID": 4, "Generate": {"$type": "SkillGenerateDefault"}},
 {"ID": 6, "Deploy": {"$type": "SkillDeployPA"}, "Target": {"Type": "Self"}, "Impacts": [1], "Generate": {"$type": "SkillGenerateDefault"}},
 {"ID": 9, "Deploy": {"$type": "SkillDeployAD"}, "Target": {"Type": "Self"}, "NextSkillID": 77,
  "NextSkillType": "Same", "Generate": {"$type": "SkillGenerateDefault"}},
 {"ID": 10, "Deploy": {"$type": "SkillDeployAD"}, "Target": {"Type": "Self"}, "SoundEff": "boom",
  "SoundType": "Deploy", "SoundDelay": 0.5, "Generate": {"$type": "SkillGenerateDefault"}},
 {"ID": 12, "Deploy": {"$type": "SkillDeployAD"}, "Target": {"Type": "Self"}, "NextSkillID": 2,
  "NextSkillType": "RightNowOnce", "Generate": {"$type": "SkillGenerateDefault"}},
 {"ID": 13, "Deploy": {"$type": "SkillDeployPA"}, "Target": {"Type": "Self"}, "Impacts": [2],
  "ImpactType": "AddUpdate", "Generate": {"$type": "SkillGenerateDefault"}},
 {"ID": 14, "Deploy": {"$type": "SkillDeployAD"}, "Target": {"Type": "Self"},
  "Generate": {"$type": "SkillGenerateDirect", "GenId": 52}}
])";
constexpr const char* kImpacts = R"([
 {"ID": 1, "LogicName": "ImpactAddBuff", "Params": [1]},
 {"ID": 2, "LogicName": "ImpactAddBuff", "Params": [2]}
])";
constexpr const char* kBuffs = R"([
 {"ID": 1, "Category": 1, "EffectTime": -1, "EffectRightNow": true},
 {"ID": 2, "Category": 2, "EffectTime": -1, "EffectRightNow": true}
])";
// PreMulti is the amount a single preload of the spawning skill adds for the object: row 50 gives
// 2 for obj50 and 2 for its hit effect hit50, row 51 gives 1 for obj51. Row 52 names skill 14, the
// skill that spawns it, which closes the loop used by the preload case.
constexpr const char* kObjects = R"([
 {"ID": 50, "Res": "obj50", "HitEffect": "hit50", "PreMulti": 2},
 {"ID": 51, "Res": "obj51", "PreMulti": 1},
 {"ID": 52, "Res": "obj52", "PreMulti": 1, "SkillID": 14}
])";

class SkillSystemTest : public SkillsTest::SkillsFixture {
protected:
    void SetUp() override {
        SkillsFixture::SetUp();
        Tables({{"battleskill", kSkills},
                {"skillimpact", kImpacts},
                {"skillbuff", kBuffs},
                {"skillgenerateobject", kObjects}});
        hero = Role("hero", false);
    }
    SkillData At(BattleSceneObject* caster) { return SkillData::Spawn(caster, nullptr, false, {}, 0); }
    ListRole* hero = nullptr;
};

} // namespace

// Fight() is left out on purpose. The active skill 1 is refused with null, while passive 6 is
// deployed and its impact puts buff 1 on the hero.
TEST_F(SkillSystemTest, NoCastWhileNoBattleRunsButPassivesStill) {
    EXPECT_EQ(Skills().DeploySkill(1, At(hero)), nullptr);
    EXPECT_NE(Skills().DeploySkillPA(SkillSystem::GetSkillCfg(6), At(hero)), nullptr);
    EXPECT_NE(hero->GetSkillBuffCtrl()->GetBuff(1), nullptr);
}

TEST_F(SkillSystemTest, CastsFollowTheirChainsAndPoolsServeOneSkillEach) {
    Fight();
    SkillDeploy* d = Skills().DeploySkill(1, At(hero));
    ASSERT_NE(d, nullptr);
    std::vector<int32_t> genIds;
    // Skill 1 leads to 2, 2 to 3, and 3 to the absent row 77. Skill 3 uses the default generator
    // and records no spawn, so the innermost recorded spawn is 51 from skill 2, followed by 50
    // from skill 1.
    for (auto& s : spawned)
        genIds.push_back(s.genId);
    // The follow-up is cast after the impacts and before the spawning of the skill that leads to it.
    EXPECT_EQ(genIds, (std::vector<int32_t>{51, 50}));
    EXPECT_TRUE(Logged("NextSkillID wrong: skillID, 3"));
    EXPECT_EQ(Skills().DeploySkill(999, At(hero)), nullptr);

    // Each cast makes a deploy; leaving recycles them into the pool of their skill id.
    const size_t made = Skills().SkillObjectCount();
    Skills().Leave();
    EXPECT_EQ(BattleObjectPool::Count(SkillSystem::GetSkillPoolKey(1)), 1u);
    // Id 7 has no row and was not cast, so its pool key must count as empty.
    EXPECT_EQ(BattleObjectPool::Count(SkillSystem::GetSkillPoolKey(7)), 0u);
    // This cast runs the whole chain again. The tracked count stays at its old value only if the
    // follow-ups are served from their pools too.
    SkillDeploy* again = Skills().DeploySkill(1, At(hero));
    EXPECT_EQ(again, d) << "skill 1 takes its pooled deploy";
    EXPECT_EQ(Skills().SkillObjectCount(), made) << "a pooled deploy is not tracked twice";
    Skills().Clear();
    EXPECT_EQ(Skills().SkillObjectCount(), 0u);
    EXPECT_EQ(BattleObjectPool::Count(SkillSystem::GetSkillPoolKey(1)), 0u);
}

TEST_F(SkillSystemTest, FollowUpsCastAtInitialisationAndSoundsWaitOnGameTime) {
    Fight();
    // The last argument holds back the deploy itself. Skill 12 has the default generator, so the
    // one recorded spawn, 51, can come only from its follow-up, skill 2.
    SkillDeploy* prepared = Skills().DeploySkill(SkillSystem::GetSkillCfg(12), hero, false);
    ASSERT_NE(prepared, nullptr);
    ASSERT_EQ(spawned.size(), 1u) << "the follow-up is cast although the deploy is only prepared";
    EXPECT_EQ(spawned[0].genId, 51);

    Engine::TestLoop::SetFrameTime(0.1);
    SkillDeploy* sound = Skills().DeploySkill(10, At(hero));
    // Counting from the first cast, its sound would be due at 0.5 s. The second deploy at 0.3 s
    // moves that to 0.8 s, so nothing has played at 0.7 s and exactly one sound has played at 0.9
    // s.
    Engine::TestLoop::Frames(3);
    sound->Deploy(); // a second cast within 0.5 s cancels the pending sound
    Engine::TestLoop::Frames(4);
    EXPECT_TRUE(sounds.empty());
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(sounds, (std::vector<std::string>{"boom"}));
}

TEST_F(SkillSystemTest, PassiveListsAndRemoval) {
    Fight();
    const std::vector<int32_t> first{6, 999, 6};
    Skills().DeploySkillByList(hero, &first);
    ASSERT_EQ(Skills().DeploySkillPAList().size(), 2u) << "the missing id is skipped";
    EXPECT_NE(hero->GetSkillBuffCtrl()->GetBuff(1), nullptr);
    EXPECT_TRUE(Skills().RemoveSkill(6));
    EXPECT_EQ(hero->GetSkillBuffCtrl()->GetBuff(1), nullptr)
        << "the first deploy of the two took its buff back";
    // Skill 13 has a row but has not been deployed yet, so there is nothing to remove.
    EXPECT_FALSE(Skills().RemoveSkill(13));

    const std::vector<int32_t> second{13};
    Skills().DeploySkillByList(hero, &second);
    ASSERT_EQ(Skills().DeploySkillPAList().size(), 1u) << "the earlier list is forgotten";
    auto* stacking = dynamic_cast<SkillDeployPA*>(Skills().DeploySkillPAList()[0]);
    ASSERT_NE(stacking, nullptr);
    // The list deploy above counts as the first, and these two calls bring the stack to 3.
    stacking->Deploy();
    stacking->Deploy();
    EXPECT_EQ(stacking->CurStackNum(), 3) << "an AddUpdate passive counts its deploys";
}

TEST_F(SkillSystemTest, PreloadFollowsChainsOnceAndPreCreateEmptiesTheCounts) {
    Skills().AddPreLoadRes(1);
    // The counts are copied into a local map, so reading them with the inserting index operator
    // cannot add entries to the system's own table.
    auto counts = Skills().PreCreateGenerateInfo();
    EXPECT_EQ(counts["obj50"], 2);
    EXPECT_EQ(counts["hit50"], 2);
    EXPECT_EQ(counts["obj51"], 1);
    Skills().AddPreLoadRes(4);
    EXPECT_TRUE(TestSupport::LogCapture::Contains(Engine::LogLevel::Warning, "come back to skill 4"));
    // The spawned object's own skill is preloaded through the object row, and stops where it loops.
    Skills().AddPreLoadRes(14);
    EXPECT_TRUE(TestSupport::LogCapture::Contains(Engine::LogLevel::Warning, "come back to skill 14"));
    // One count shows that the object was entered once before the loop was noticed.
    EXPECT_EQ(Skills().PreCreateGenerateInfo().at("obj52"), 1);
    // Skill 1 has been preloaded once already, so obj50 goes from 2 to 2 + 2 = 4.
    Skills().AddPreLoadRes(1);
    EXPECT_EQ(Skills().PreCreateGenerateInfo().at("obj50"), 4) << "every preload adds its counts again";
    Skills().PreCreate(); // no template is cached here: each name is skipped
    EXPECT_TRUE(Skills().PreCreateGenerateInfo().empty());
}
