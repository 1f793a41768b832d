/*
 * Checks impacts that change lasting state: numbers shared by the whole team, state bits on a role
 * and the stop of a hero's skills. The cycle is Add, sometimes Update, then Remove, and the tests
 * look at what each step leaves behind. States are kept per source, so impacts with different keys
 * hold the same state side by side and it ends only with the last of them. The curse id is the
 * exception that outlives its Remove.
 */
#include <functional>

#include "game/battle/skills/SkillCtrl.h"
#include "tests/game/battle/impacts/ImpactsFixture.h"

using namespace ImpactsTest;

namespace {

class StateImpactsTest : public ImpactsFixture {};

TEST_F(StateImpactsTest, TeamValuesRiseOnAddFallOnRemoveAndIgnoreUpdates) {
    Heroes(2);
    HeroGlobalAttrCtrl& g = team->HeroGlobalAttrCtrl();
    struct Case {
        const char* name;
        int32_t param;
        std::function<double()> read;
        double added;
    };
    // Counts are added as they stand, while percentages are divided by 100: 3 extra times add 3,
    // but 25 adds 0.25. The readers capture the team's live object by reference, so they see the
    // current value on every call.
    const Case cases[] = {
        {"ImpactAddMonkBallCount", 2, [&] { return g.MonkBallCount; }, 2},
        {"ImpactAddMonkHurtPer", 25, [&] { return g.MonkAddHurtPer; }, 0.25},
        {"ImpactAddMonkMoveSpeed", 50, [&] { return g.MonkAddMoveSpeed; }, 0.5},
        {"ImpactAddFlyinSwordExtraTimes", 3, [&] { return g.FlyinSwordExtraTimes; }, 3},
        {"ImpactAddMissileAddHurtPer", 10, [&] { return g.MissileAddHurtPer; }, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double before = c.read();
        Impact impact(c.name, {c.param}, AT::Attack, 0, c.name);
        // The target is the second hero, yet the value is read from the team, which shows that the
        // effect is not tied to the caster.
        impact.Aim(Hero(0), {Hero(1)});
        impact.Add();
        EXPECT_NEAR(c.read(), before + c.added, 1e-5);
        // An update must not add the value again; otherwise Remove, which takes it back once,
        // would leave a remainder.
        impact.Update(3);
        EXPECT_NEAR(c.read(), before + c.added, 1e-5);
        impact.Remove();
        EXPECT_NEAR(c.read(), before, 1e-5);

        Impact bare(c.name, {}, AT::Attack, 0, std::string(c.name) + "bare");
        bare.Aim(Hero(0), {Hero(1)});
        bare.Add();
        bare.Remove();
        EXPECT_NEAR(c.read(), before, 1e-5) << "without a parameter nothing changes";
    }
}

TEST_F(StateImpactsTest, CurseExtraImpactIdIsSetOnceAndStaysAfterRemove) {
    Heroes(1);
    HeroGlobalAttrCtrl& g = team->HeroGlobalAttrCtrl();
    Impact bare("ImpactCurseAddExtraImpactID", {});
    bare.Aim(Hero(0), {Hero(0)});
    bare.Add();
    EXPECT_EQ(g.CurseExtraImpactID, -1);
    Impact curse("ImpactCurseAddExtraImpactID", {9001}, AT::Attack, 0, "C");
    curse.Aim(Hero(0), {Hero(0)});
    curse.Add();
    curse.Remove();
    EXPECT_EQ(g.CurseExtraImpactID, 9001);
}

TEST_F(StateImpactsTest, AStateEndsWhenItsLastSourceIsRemovedAndAReappliedChainCountsOnce) {
    Heroes(1);
    BattleRole* role = Other("role");
    Impact a("ImpactAddState", {RoleState::Silence}, AT::Attack, 0, "A");
    Impact b("ImpactAddState", {RoleState::Silence}, AT::Attack, 0, "B");
    a.Aim(Hero(0), {role});
    b.Aim(Hero(0), {role});
    a.Add();
    // The update applies the state again under key A. Two entries after B is added, not three,
    // show that the key was reused.
    a.Update(1);
    b.Add();
    ASSERT_NE(role->GetStateInfoMap(RoleState::Silence), nullptr);
    EXPECT_EQ(role->GetStateInfoMap(RoleState::Silence)->size(), 2u) << "an update adds its key once";
    a.Remove();
    EXPECT_TRUE(role->IsState(RoleState::Silence));
    b.Remove();
    EXPECT_FALSE(role->IsState(RoleState::Silence));
}

TEST_F(StateImpactsTest, DieSkillRecordsCasterSkillDamageAndGroup) {
    Heroes(1);
    BattleRole* role = Other("role");
    const int64_t attack = Hero(0)->GetRoleData()->CurAttack;
    ASSERT_GT(attack, 0);
    struct Case {
        std::vector<int32_t> params;
        std::vector<int64_t> info;
    };
    // The parameters and the record are ordered differently: parameters run state, skill, group,
    // percent, while the record holds caster, skill, damage, group. 150 gives 1.5 x attack with
    // the fraction cut off, so an attack of 101 would record 151. With only two parameters even
    // the skill id is recorded as 0.
    const Case cases[] = {
        {{RoleState::DieSkill, 5001, 2, 150},
         {Hero(0)->Id, 5001, static_cast<int64_t>(1.5f * static_cast<float>(attack)), 2}},
        {{RoleState::DieSkill, 5001}, {Hero(0)->Id, 0, 0, 0}},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A new key for each case keeps the records apart, and removing the impact at the end of
        // the loop makes back() the current case's entry.
        Impact die("ImpactAddStateDieSkill", c.params, AT::Attack, 0, "D" + std::to_string(n++));
        die.Aim(Hero(0), {role});
        die.Add();
        const auto* sources = role->GetStateInfoMap(RoleState::DieSkill);
        ASSERT_NE(sources, nullptr);
        EXPECT_EQ(sources->back().second, c.info);
        die.Remove();
    }
    EXPECT_FALSE(role->IsState(RoleState::DieSkill));
}

TEST_F(StateImpactsTest, AStunHoldsTheSkillControllerUntilItsLastSourceIsRemoved) {
    Heroes(1);
    BattleRole* hero = Hero(0);
    auto* skills = dynamic_cast<SkillCtrl*>(hero->SkillCtrl);
    ASSERT_NE(skills, nullptr);
    Impact a("ImpactAddStateDizziness", {RoleState::Dizziness}, AT::Attack, 0, "A");
    Impact b("ImpactAddStateDizziness", {RoleState::Dizziness}, AT::Attack, 0, "B");
    a.Aim(hero, {hero});
    b.Aim(hero, {hero});
    a.Add();
    b.Add();
    EXPECT_TRUE(skills->IsStop());
    // Removing one source must not restart the skills while the other still stuns the hero.
    a.Remove();
    EXPECT_TRUE(hero->IsState(RoleState::Dizziness));
    EXPECT_TRUE(skills->IsStop()) << "still stunned by the other source";
    b.Remove();
    EXPECT_FALSE(hero->IsState(RoleState::Dizziness));
    EXPECT_FALSE(skills->IsStop());
}

} // namespace
