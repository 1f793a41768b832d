/*
 * Checks the impacts that react to a role's events by casting a skill or running another impact.
 * The path under test runs from an event or counter change through the impact to the role's skill
 * controller, which generates an object that the fixture records in spawned. Each skill spawns its
 * own object id, so Casts tells which skill was cast. Delayed casts need the loop to advance, and
 * tests that repeat a case clear spawned first so that counts start from zero.
 */
#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/Loop.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleProperty.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/skills/SkillCtrl.h"
#include "game/battle/skills/SkillDeploy.h"
#include "game/battle/skills/impacts/EventImpacts.h"
#include "game/battle/team/HeroTeamCtrl.h"
#include "tests/game/battle/impacts/ImpactHarness.h"
#include "tests/game/battle/impacts/ImpactsFixture.h"
#include "tests/game/battle/skills/SkillsFixture.h"

using namespace ImpactsTest;
using SkillsTest::ListRole;

namespace {

// 30: the reaction skill (spawns object 70 where it is cast); 31: a caster's own skill (object 71);
// 32: a carried passive that holds buff 1 on its caster while it runs.
constexpr const char* kSkills = R"([
 {"ID": 30, "Deploy": {"$type": "SkillDeployAD"}, "Target": {"Type": "Self"},
  "Generate": {"$type": "SkillGenerateDirect", "GenId": 70}},
 {"ID": 31, "Deploy": {"$type": "SkillDeployRole"}, "Target": {"Type": "Self"},
  "Generate": {"$type": "SkillGenerateDirect", "GenId": 71}},
 {"ID": 32, "Deploy": {"$type": "SkillDeployPA"}, "Target": {"Type": "Self"}, "Impacts": [5],
  "Generate": {"$type": "SkillGenerateDefault"}}
])";
constexpr const char* kImpacts = R"([{"ID": 5, "LogicName": "ImpactAddBuff", "Params": [1]}])";
// The effect name fx1 is the key under which the pre-creation test finds its count.
constexpr const char* kBuffs = R"([{"ID": 1, "Category": 1, "EffectTime": -1, "OnceFXName": "fx1"}])";

class EventImpactsTest : public SkillsTest::SkillsFixture {
protected:
    void SetUp() override {
        SkillsFixture::SetUp();
        // The rows are put in place before the fight starts, as the skills and impacts used in it
        // are looked up by these ids.
        Tables({{"battleskill", kSkills}, {"skillimpact", kImpacts}, {"skillbuff", kBuffs}});
        Fight();
        // With 50 ms frames, a delay of 0.2 s takes four frames, and the 0.3 s waits in the tests
        // leave a margin of two.
        Engine::TestLoop::SetFrameTime(0.05);
    }
    // A role with a started skill controller casting skill 31.
    ListRole* Caster(const std::string& name, bool isEnemy = false, Engine::Vector2 pos = {}) {
        ListRole* role = Role(name, isEnemy, pos);
        // Set before the controller is initialised and started, so that 31 is in place as the
        // role's own skill.
        role->sheet->SkillId = 31;
        auto* ctrl = dynamic_cast<SkillCtrl*>(role->AddBattleComponent("SkillCtrl"));
        role->Init();
        ctrl->Init(role, nullptr);
        ctrl->SetData(1000);
        ctrl->OnStart();
        return role;
    }
    size_t Casts(int32_t genId) const {
        return static_cast<size_t>(
            std::count_if(spawned.begin(), spawned.end(), [&](const auto& s) { return s.genId == genId; }));
    }
};

TEST_F(EventImpactsTest, ACastFollowsEachEventRaisingCastOnceAndReapplyingDoesNotDoubleIt) {
    ListRole* role = Caster("role");
    Impact chance100("ImpactRoleRegisterSkillEvent", {100, 30});
    chance100.Aim(role, {role});
    chance100.Add();
    chance100.Add();
    role->DeploySkillEvent().Trigger(role);
    EXPECT_EQ(Casts(70), 1u) << "registered once; its own cast raises no event, so no third";
    role->DeploySkillEvent().Trigger(role);
    EXPECT_EQ(Casts(70), 2u);
    chance100.Remove();
    role->DeploySkillEvent().Trigger(role);
    EXPECT_EQ(Casts(70), 2u);

    // The first impact has been removed by now, so any further cast could only come from this one.
    Impact chance0("ImpactRoleRegisterSkillEvent", {0, 30}, AT::Attack, 0, "Z");
    chance0.Aim(role, {role});
    chance0.Add();
    role->DeploySkillEvent().Trigger(role);
    EXPECT_EQ(Casts(70), 2u) << "a chance of 0 never passes";
}

TEST_F(EventImpactsTest, KillHitLossAndEndEachMakeTheRightRoleCast) {
    ListRole* hero = Caster("hero", false, {1, 1});
    ListRole* enemy = Role("enemy", true, {4, 2});
    // One record serves both the kill and the hit: hero is the attacker and enemy the target.
    DealDamageData hit{hero, enemy};

    Impact kill("ImpactRoleRegisterKillEvent", {100, 30}, AT::Attack, 0, "K");
    kill.Aim(hero, {hero});
    kill.Add();
    hero->KillRoleEvent().Trigger(&hit);
    EXPECT_EQ(Casts(70), 1u) << "the killer casts";
    // Each impact is removed before the next is added. The hero keeps one running total of casts,
    // so a leftover registration would make the later counts too high.
    kill.Remove();

    Impact onHit("ImpactRoleRegisterHitDeploySkillEvent", {100, 30}, AT::Attack, 0, "H");
    onHit.Aim(hero, {hero});
    onHit.Add();
    hero->HitRoleEvent().Trigger(&hit);
    ASSERT_EQ(Casts(70), 2u);
    // Skill 30 targets its caster, who stands at (1, 1), so (4, 2) shows that the position comes
    // from the hit role.
    EXPECT_EQ(spawned.back().data.Pos, Engine::Vector2(4, 2)) << "cast where the hit role stands";
    DealDamageData noTarget{hero, nullptr};
    hero->HitRoleEvent().Trigger(&noTarget);
    EXPECT_EQ(Casts(70), 2u);
    onHit.Remove();

    Impact loss("ImpactRoleRegisterBeHitEvent", {100, 30}, AT::Attack, 0, "L");
    loss.Aim(hero, {hero});
    loss.Add();
    // No event is triggered by hand here; the change of HP itself has to reach the impact.
    hero->GetRoleData()->AddHP(-10);
    EXPECT_EQ(Casts(70), 3u);
    hero->GetRoleData()->AddHP(5);
    EXPECT_EQ(Casts(70), 3u) << "a heal is no loss";
    loss.Remove();
    hero->GetRoleData()->AddHP(-10);
    EXPECT_EQ(Casts(70), 3u);

    Impact over("ImpactRoleRegisterOverEvent", {100, 30}, AT::Attack, 0, "O");
    over.Aim(hero, {hero});
    over.Add();
    hero->OverEvent().Trigger();
    EXPECT_EQ(Casts(70), 4u);
    over.Remove();
}

TEST_F(EventImpactsTest, AttackAgainResetsTheCounterSilentlyAndCastsTheOwnSkillLater) {
    ListRole* role = Caster("role");
    int changes = 0;
    BattleProperty<int32_t, BattleRole>::Callback counter{[&](int32_t, BattleRole*) { ++changes; }};
    Impact again("ImpactAddAttackAgain", {3});
    again.Aim(role, {role});
    again.Add();
    role->AttackTimes()->Register(counter);
    // 3 is the row's parameter, so this value fires the impact, which puts the counter back to 0.
    // The callback hears of the 3 only; a reset that notified would make changes 2 and could set
    // the impact off again.
    role->AttackTimes()->Value(3);
    EXPECT_EQ(role->AttackTimes()->Value(), 0);
    EXPECT_EQ(changes, 1) << "the reset raises no change";
    EXPECT_EQ(Casts(71), 0u);
    Engine::TestLoop::Seconds(0.3);
    EXPECT_EQ(Casts(71), 1u) << "cast again 0.2 s later";

    role->AttackTimes()->Value(3);
    // Removed in the same frame as the counter change, well before the 0.2 s are over, so the cast
    // is still pending.
    again.Remove();
    Engine::TestLoop::Seconds(0.3);
    EXPECT_EQ(Casts(71), 1u) << "removal cancels the pending cast";
    role->AttackTimes()->Unregister(counter);
}

TEST_F(EventImpactsTest, AttackChanceCastsAfterTheDelayOnEveryCounterChange) {
    ListRole* role = Caster("role");
    struct Case {
        int32_t chance;
        size_t casts;
    };
    for (Case c : {Case{0, 0}, Case{100, 2}}) {
        SCOPED_TRACE(c.chance);
        spawned.clear();
        Impact chance("ImpactAttackChanceDeploySkill", {c.chance, 30}, AT::Attack, 0,
                      std::to_string(c.chance));
        chance.Aim(role, {role});
        chance.Add();
        // Two changes in one frame must lead to two casts, so the second may not replace the timer
        // of the first.
        role->AttackTimes()->Value(role->AttackTimes()->Value() + 1);
        role->AttackTimes()->Value(role->AttackTimes()->Value() + 1);
        EXPECT_EQ(Casts(70), 0u);
        Engine::TestLoop::Seconds(0.3);
        EXPECT_EQ(Casts(70), c.casts);
        // Timers that have fired must leave the list, or it would grow with every attack.
        EXPECT_EQ(static_cast<ImpactAttackChanceDeploySkill*>(chance.impact.get())->PendingTimers(), 0u);
        chance.Remove();
    }
}

TEST_F(EventImpactsTest, DeploySkillMakesEveryTargetWithAControllerCastAtOnce) {
    ListRole* a = Caster("a");
    ListRole* b = Caster("b");
    ListRole* plain = Role("plain", false);
    int events = 0;
    Lumo::Action<BattleRole*> onCast{[&](BattleRole*) { ++events; }};
    a->DeploySkillEvent().Register(onCast);
    // The row is accepted with or without a second parameter, and both forms must give one cast
    // for each of a and b.
    for (const std::vector<int32_t>& params : {std::vector<int32_t>{30}, std::vector<int32_t>{30, 1}}) {
        spawned.clear();
        Impact deploy("ImpactDeploySkill", params, AT::Attack, 0, std::to_string(params.size()));
        deploy.Aim(a, {a, b, plain});
        deploy.Add();
        EXPECT_EQ(Casts(70), 2u) << "a role without a skill controller casts nothing";
    }
    // The impacts that follow a cast listen to this same event, so a cast that raised it could
    // trigger itself without end.
    EXPECT_EQ(events, 0) << "the casts raise no cast event";
    a->DeploySkillEvent().Unregister(onCast);
}

TEST_F(EventImpactsTest, AHitRunsTheImpactOnceOnTheHitRoleAndPreCreatesAFixedStock) {
    ListRole* hero = Caster("hero");
    ListRole* enemy = Role("enemy", true);
    // Here the second parameter is an impact id and not a skill id: impact 5 puts buff 1 on the
    // role that was hit, not on the hero who carries the reaction.
    Impact onHit("ImpactRoleRegisterHitEvent", {100, 5});
    onHit.Aim(hero, {hero});
    onHit.Add();
    DealDamageData hit{hero, enemy};
    hero->HitRoleEvent().Trigger(&hit);
    EXPECT_NE(enemy->GetSkillBuffCtrl()->GetBuff(1), nullptr);

    // A reference to the live map, so the change made by PreCreate is visible through it. The key
    // may be absent before that call, and at() would throw, hence the check with count.
    const auto& info = Skills().PreCreateGenerateInfo();
    const int32_t before = info.count("fx1") ? info.at("fx1") : 0;
    onHit.impact->PreCreate(100);
    // The stock is 20 although 100 was passed in.
    EXPECT_EQ(info.at("fx1") - before, 20);
}

TEST_F(EventImpactsTest, ShortParameterListsRegisterNothing) {
    ListRole* role = Caster("role");
    for (const char* name :
         {"ImpactRoleRegisterSkillEvent", "ImpactRoleRegisterKillEvent",
          "ImpactRoleRegisterHitDeploySkillEvent", "ImpactRoleRegisterBeHitEvent",
          "ImpactRoleRegisterOverEvent", "ImpactAttackChanceDeploySkill", "ImpactDeploySkill",
          "ImpactRoleRegisterHitEvent", "ImpactActivedCareerDeploySkill", "ImpactAddAttackAgain"}) {
        SCOPED_TRACE(name);
        Impact impact(name, {}, AT::Attack, 0, name);
        impact.Aim(role, {role});
        impact.Add();
        // The role is attacker and target at once, so a reaction on either side would have a
        // controller to cast with and would show up in spawned.
        DealDamageData hit{role, role};
        role->DeploySkillEvent().Trigger(role);
        role->HitRoleEvent().Trigger(&hit);
        role->KillRoleEvent().Trigger(&hit);
        role->AttackTimes()->Value(role->AttackTimes()->Value() + 1);
        role->GetRoleData()->AddHP(-1);
        // Long enough for a delayed cast to appear before the impact is removed, as removal could
        // cancel it and hide a wrong registration.
        Engine::TestLoop::Seconds(0.3);
        impact.Remove();
    }
    EXPECT_EQ(spawned.size(), 0u);
}

// The bond-count cast: with at least the required number of bond skills in the team, it takes
// back the carried passive and casts in its place; short of the count, or with no such passive
// running, nothing changes.
TEST_F(EventImpactsTest, ActivedCareerReplacesTheCarriedPassiveOnceTheBondCountIsReached) {
    ImpactsTest::Sources sources;
    system->HeroTeamCtrl()->SetSources(&sources);
    ListRole* role = Caster("role");
    struct Case {
        const char* name;
        std::optional<std::vector<int32_t>> fetters;
        int32_t required;
        bool carried;
        bool casts;
    };
    // A missing list counts as zero bond skills: it meets a requirement of 0 but not of 1. The
    // last case has enough bond skills and still casts nothing, because there is no passive to
    // replace.
    for (const Case& c : {Case{"exactly the count", std::vector<int32_t>{5, 6, 7}, 3, true, true},
                          Case{"one short", std::vector<int32_t>{5, 6}, 3, true, false},
                          Case{"no list counts none", std::nullopt, 0, true, true},
                          Case{"no list is short of one", std::nullopt, 1, true, false},
                          Case{"nothing carried", std::vector<int32_t>{5, 6, 7}, 3, false, false}}) {
        SCOPED_TRACE(c.name);
        sources.fetters = c.fetters;
        // A case that did not cast leaves its passive running, so buffs are cleared before the
        // next one sets up its own state.
        role->GetSkillBuffCtrl()->RemoveAllBuff();
        // Skill 32 applies impact 5, which holds buff 1, so one buff on the role stands for the
        // carried passive.
        Skills().DeploySkillByList(role, c.carried ? std::vector<int32_t>{32} : std::vector<int32_t>{});
        ASSERT_EQ(role->GetSkillBuffCtrl()->Buffs().size(), c.carried ? 1u : 0u);
        spawned.clear();
        // The parameters are the chance, the skill to cast, the bond skills required and the
        // passive to take back.
        Impact impact("ImpactActivedCareerDeploySkill", {100, 30, c.required, 32}, AT::Attack, 0, c.name);
        impact.Aim(role, {role});
        impact.Add();
        EXPECT_EQ(Casts(70), c.casts ? 1u : 0u);
        // The list is empty either because the cast removed the passive or because none was
        // carried; in the cases that fall short the buff must still be there.
        EXPECT_EQ(role->GetSkillBuffCtrl()->Buffs().empty(), c.casts || !c.carried)
            << "the passive is taken back with the cast only";
    }
    // sources is a local of this test, so the team controller must let go of its address before
    // the test returns.
    system->HeroTeamCtrl()->SetSources(nullptr);
}

} // namespace
