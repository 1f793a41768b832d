/*
 * Runs attribute impacts by class name and checks what they write into the attributes of roles or
 * of a team. A test aims an impact at an attacker and a target list, then drives it through Add,
 * Update with a stack number, and Remove. Each impact writes under its own key, so its share can
 * be read apart from the role's total. Some impacts replace or shrink the target list they share
 * with their chain, and the later steps then work on the changed list.
 */
#include <set>

#include "game/battle/skills/impacts/AttrImpacts.h"
#include "tests/game/battle/impacts/ImpactsFixture.h"
#include "tests/support/LogCapture.h"

using namespace ImpactsTest;

namespace {

class AttrImpactsTest : public ImpactsFixture {};

TEST_F(AttrImpactsTest, AddProWritesTheValueThenTheStackMultipleAndZeroOnRemove) {
    Heroes(1);
    BattleRole* target = Other("target");
    // The arguments are the impact's class, its parameter list, the attribute and the value. An
    // optional last one is the sign, which sets impacts with otherwise equal data apart.
    Impact add("ImpactAddPro", {}, AT::Attack, 100);
    add.Aim(Hero(0), {target});

    add.Add();
    EXPECT_EQ(Contribution(target, AT::Attack, add.Key()), 100);
    // The stack number multiplies the base value and the result replaces the earlier one: 2 gives
    // 200 and 3 gives 300. Adding on top instead would have reached 600 by then.
    add.Update(2);
    EXPECT_EQ(Contribution(target, AT::Attack, add.Key()), 200);
    add.Update(3);
    EXPECT_EQ(Contribution(target, AT::Attack, add.Key()), 300);
    EXPECT_EQ(target->GetRoleData()->CurAttack, 300) << "the attribute is recalculated";
    add.Remove();
    EXPECT_EQ(Contribution(target, AT::Attack, add.Key()), 0);
}

TEST_F(AttrImpactsTest, ChainsWithTheSameRowButOtherSignsKeepSeparateContributions) {
    Heroes(1);
    BattleRole* target = Other("target");
    // Both impacts have the same class, attribute and value, and differ just in their sign. If the
    // sign were not part of the key, the second Add would overwrite the first and the total would
    // be 100, not 200.
    Impact a("ImpactAddPro", {}, AT::Attack, 100, "A");
    Impact b("ImpactAddPro", {}, AT::Attack, 100, "B");
    a.Aim(Hero(0), {target});
    b.Aim(Hero(0), {target});
    a.Add();
    b.Add();
    EXPECT_EQ(target->GetRoleData()->CurAttack, 200);
    a.Remove();
    EXPECT_EQ(Contribution(target, AT::Attack, b.Key()), 100);
    EXPECT_EQ(target->GetRoleData()->CurAttack, 100);
}

TEST_F(AttrImpactsTest, AllHeroWritesEveryHeroOfTheAttackersTeamAndNothingForANonHeroAttacker) {
    Heroes(3);
    BattleRole* stranger = Other("stranger", false);
    Impact all("ImpactAllHeroAddPro", {}, AT::Attack, 40);
    all.Aim(Hero(1), {stranger});
    all.Add();
    for (BattleRole* hero : AllHeroes())
        EXPECT_EQ(Contribution(hero, AT::Attack, all.Key()), 40);
    EXPECT_EQ(Contribution(stranger, AT::Attack, all.Key()), 0) << "the chain's own targets are not used";
    all.Remove();
    for (BattleRole* hero : AllHeroes())
        EXPECT_EQ(Contribution(hero, AT::Attack, all.Key()), 0);

    Impact none("ImpactAllHeroAddPro", {}, AT::Attack, 40, "N");
    // The roles are swapped: the attacker is no hero while the target is one. Nothing is written,
    // so the team is found through the attacker.
    none.Aim(stranger, {Hero(0)});
    none.Add();
    EXPECT_EQ(Contribution(Hero(0), AT::Attack, none.Key()), 0);
}

TEST_F(AttrImpactsTest, AllEnemyWritesTheTeamsEnemyAttributeSet) {
    Heroes(2);
    const auto& set = team->HeroGlobalAttrCtrl().EmenyAttrCtrl;
    ASSERT_TRUE(set);
    ASSERT_FALSE(set->AllAttrs().empty());
    // Takes whichever attribute the enemy set holds first, so the lookup by type below finds a
    // controller without the test naming an attribute.
    const AT type = set->AllAttrs().begin()->first;
    Impact all("ImpactAllEnemyAddPro", {}, type, 30);
    all.Aim(Hero(0), {Hero(0)});
    all.Add();
    EXPECT_EQ(set->GetAttrCtrl(type)->GetValue(all.Key()), 30);
    all.Remove();
    EXPECT_EQ(set->GetAttrCtrl(type)->GetValue(all.Key()), 0);

    // The attacker is the same hero as before and just the target differs, so it is the target
    // that decides whether the team's set is reached.
    Impact alone("ImpactAllEnemyAddPro", {}, type, 30, "X");
    alone.Aim(Hero(0), {Other("loner")}); // no team-wide controller: nothing
    alone.Add();
    EXPECT_EQ(set->GetAttrCtrl(type)->GetValue(alone.Key()), 0);
}

TEST_F(AttrImpactsTest, HeroOrderReplacesTheChainsTargetsWithTheHeroesAtThosePositions) {
    Heroes(2);
    BattleRole* enemy = Other("enemy");
    // Positions count from 1. With two heroes, position 1 is Hero(0) and position 3 lies past the
    // end and is skipped, which leaves a list of one.
    Impact order("ImpactHeroOrderAddPro", {1, 3}, AT::Attack, 25);
    order.Aim(Hero(0), {enemy});
    order.Add();
    EXPECT_EQ(Contribution(Hero(0), AT::Attack, order.Key()), 25);
    EXPECT_EQ(Contribution(Hero(1), AT::Attack, order.Key()), 0);
    EXPECT_EQ(order.targets, std::vector<BattleRole*>{Hero(0)}) << "the shared list now holds the first hero";
    order.Remove();
    EXPECT_EQ(Contribution(Hero(0), AT::Attack, order.Key()), 0);
}

TEST_F(AttrImpactsTest, RandomTargetKeepsThatManyOfTheTargetsAndAllOfThemWhenFewer) {
    Heroes(1);
    std::vector<BattleRole*> five;
    for (int i = 0; i < 5; ++i)
        five.push_back(Other("t" + std::to_string(i)));
    struct Case {
        int32_t count;
        size_t expected;
    };
    // One case asks for fewer than the five targets and one for more: 2 keeps two, 9 keeps all
    // five. The draw is random, so the checks go by number and not by which roles were picked.
    for (Case c : {Case{2, 2}, Case{9, 5}}) {
        Impact random("ImpactRandomTargetAddPro", {c.count}, AT::Attack, 10, "R" + std::to_string(c.count));
        random.Aim(Hero(0), five);
        random.Add();
        ASSERT_EQ(random.targets.size(), c.expected);
        size_t written = 0;
        for (BattleRole* t : five)
            written += Contribution(t, AT::Attack, random.Key()) == 10;
        EXPECT_EQ(written, c.expected);
        EXPECT_EQ(std::set<BattleRole*>(random.targets.begin(), random.targets.end()).size(), c.expected)
            << "drawn without replacement";
        // An update must not draw again, or a role written by Add could drop out of the list and
        // keep its value. The same roles go from 10 to 10 x 2 = 20.
        random.Update(2);
        for (BattleRole* t : random.targets)
            EXPECT_EQ(Contribution(t, AT::Attack, random.Key()), 20) << "updates act on the reduced list";
    }
}

TEST_F(AttrImpactsTest, MaxHPPerWritesAShareOfMaxHPAndTheStackedShareOnUpdate) {
    Heroes(1);
    BattleRole* target = Other("big", true, 5000);
    // The parameter is a percentage of max HP. Add writes 10% of 5000 = 500 and leaves the value 2
    // out; Update(1) brings it in, 2 x 10% of 5000 = 1000. Update(1) therefore does not repeat
    // what Add wrote.
    Impact per("ImpactMaxHPPerAddPro", {10}, AT::Def, 2);
    per.Aim(Hero(0), {target});
    per.Add();
    EXPECT_EQ(Contribution(target, AT::Def, per.Key()), 500);
    per.Update(1);
    EXPECT_EQ(Contribution(target, AT::Def, per.Key()), 1000) << "(Value x percent) of max HP";
    per.Remove();
    EXPECT_EQ(Contribution(target, AT::Def, per.Key()), 0);
}

TEST_F(AttrImpactsTest, CareerImpactsCountTheTeamsCareersAndFitTheHeroesCareers) {
    // The lists are the heroes' careers: Hero(0) has 1 and 2, Hero(1) has 2, Hero(2) has 3. Career
    // 2 is thus held twice, and Hero(0) alone matches both careers asked for below.
    Heroes(3, {{1, 2}, {2}, {3}});
    BattleRole* target = Other("target");

    Impact count("ImpactCareerCountAddPro", {2}, AT::Attack, 15, "C");
    count.Aim(Hero(0), {target});
    count.Add();
    EXPECT_EQ(Contribution(target, AT::Attack, count.Key()), 30) << "two heroes of career 2";

    Impact none("ImpactCareerCountAddPro", {9}, AT::Attack, 15, "C9");
    none.Aim(Hero(0), {target});
    none.Add();
    EXPECT_EQ(Contribution(target, AT::Attack, none.Key()), 0);

    // Both impacts look at the target's own careers. The first writes 50 once for a match, the
    // second 50 per matching career, so Hero(0) tells them apart with 50 against 100.
    Impact fit("ImpactCareerFitAddPro", {1, 2}, AT::Attack, 50, "F");
    Impact num("ImpactCareerFitReqNumAddPro", {1, 2}, AT::Attack, 50, "N");
    for (Impact* i : {&fit, &num}) {
        i->Aim(Hero(0), {Hero(0), Hero(1), Hero(2), target});
        i->Add();
    }
    EXPECT_EQ(Contribution(Hero(0), AT::Attack, fit.Key()), 50);
    EXPECT_EQ(Contribution(Hero(0), AT::Attack, num.Key()), 100) << "both careers listed";
    EXPECT_EQ(Contribution(Hero(1), AT::Attack, num.Key()), 50);
    EXPECT_EQ(Contribution(Hero(2), AT::Attack, fit.Key()), 0) << "career 3 is not listed";
    EXPECT_EQ(Contribution(target, AT::Attack, fit.Key()), 0) << "not a hero";
    // Matches and stacks multiply: 50 x 2 careers x 2 stacks = 200.
    num.Update(2);
    EXPECT_EQ(Contribution(Hero(0), AT::Attack, num.Key()), 200);
}

TEST_F(AttrImpactsTest, CareerCountReqRandomNeedsTheRequiredCountThenKeepsRandomTargets) {
    Heroes(2, {{2}, {2}});
    std::vector<BattleRole*> three{Other("a"), Other("b"), Other("c")};
    // The parameters are the career, the number of heroes required and the number of targets to
    // keep. Two heroes have career 2, so a requirement of 3 fails, and the target list must then
    // stay at its three roles.
    Impact tooMany("ImpactCareerCountReqRandomAddPro", {2, 3, 1}, AT::Attack, 10, "T");
    tooMany.Aim(Hero(0), three);
    tooMany.Add();
    EXPECT_EQ(tooMany.targets.size(), 3u);
    for (BattleRole* t : three)
        EXPECT_EQ(Contribution(t, AT::Attack, tooMany.Key()), 0);

    Impact enough("ImpactCareerCountReqRandomAddPro", {2, 2, 1}, AT::Attack, 10, "E");
    enough.Aim(Hero(0), three);
    enough.Add();
    ASSERT_EQ(enough.targets.size(), 1u);
    EXPECT_EQ(Contribution(enough.targets[0], AT::Attack, enough.Key()), 10);
}

TEST_F(AttrImpactsTest, ActivedCareerAndCopperCountScaleByTheRunsCounts) {
    Heroes(1);
    BattleRole* target = Other("target");
    Impact noList("ImpactActivedCareerAddPro", {}, AT::Attack, 12, "L0");
    noList.Aim(Hero(0), {target});
    noList.Add();
    EXPECT_EQ(Contribution(target, AT::Attack, noList.Key()), 12) << "no list counts as one";

    // Set after the first impact has run, so that one saw no list and counted as one. With three
    // entries the value becomes 12 x 3 = 36; the entries themselves do not matter.
    teamSources.fetters = std::vector<int32_t>{5, 6, 7};
    Impact three("ImpactActivedCareerAddPro", {}, AT::Attack, 12, "L3");
    three.Aim(Hero(0), {target});
    three.Add();
    EXPECT_EQ(Contribution(target, AT::Attack, three.Key()), 36);

    Impact coppers("ImpactCopperCountAddPro", {}, AT::Attack, 12, "CC");
    coppers.Aim(Hero(0), {target});
    coppers.Add();
    EXPECT_EQ(Contribution(target, AT::Attack, coppers.Key()), 0) << "no Coppers held";
}

TEST_F(AttrImpactsTest, SubHPConditionTurnsLostHPIntoStacksAndListensAgainAfterARemove) {
    Heroes(1);
    BattleRole* target = Other("target", true, 1000);
    // A stack is earned per 20% of max HP lost, which is 200 of 1000. Losing 450 gives two stacks
    // and carries 50 over.
    Impact sub("ImpactSubHPConditionAddPro", {20}, AT::Attack, 10);
    auto* impact = static_cast<ImpactSubHPConditionAddPro*>(sub.impact.get());
    sub.Aim(Hero(0), {target});
    sub.Add();
    target->GetRoleData()->AddHP(-450);
    EXPECT_EQ(sub.chain.CurStackNum, 2);
    EXPECT_EQ(Contribution(target, AT::Attack, sub.Key()), 20);
    EXPECT_EQ(impact->CurReduceHP(), 50);
    target->GetRoleData()->AddHP(300);
    EXPECT_EQ(impact->CurReduceHP(), 50) << "healing does not reduce the carried loss";
    // The carried 50 and this 160 make 210, enough for the third stack with 10 left over. Without
    // the carry, 160 would earn nothing.
    target->GetRoleData()->AddHP(-160);
    EXPECT_EQ(sub.chain.CurStackNum, 3);
    EXPECT_EQ(impact->CurReduceHP(), 10);

    sub.Remove();
    EXPECT_EQ(Contribution(target, AT::Attack, sub.Key()), 0);
    // This loss would be worth two more stacks, so an unchanged count shows that Remove ended the
    // listening.
    target->GetRoleData()->AddHP(-450);
    EXPECT_EQ(sub.chain.CurStackNum, 3) << "no longer listening";

    // A pooled buff applies its chain again, here on another role: it must count again.
    BattleRole* next = Other("next", true, 1000);
    // Remove leaves the stack count at 3, so it is cleared by hand to start the second run from
    // zero.
    sub.chain.CurStackNum = 0;
    sub.Aim(Hero(0), {next});
    sub.Add();
    next->GetRoleData()->AddHP(-250);
    EXPECT_EQ(sub.chain.CurStackNum, 1);
    EXPECT_EQ(Contribution(next, AT::Attack, sub.Key()), 10);
}

TEST_F(AttrImpactsTest, ShortParameterListsAreLoggedAndTheImpactWritesNothing) {
    // Both heroes have career 2, so the requirement of 0 in the {2, 0} case below would be met.
    // The missing third parameter is then what keeps that impact from writing.
    Heroes(2, {{2}, {2}});
    BattleRole* target = Other("target", true, 5000);
    struct Case {
        const char* name;
        std::vector<int32_t> params;
    };
    for (const Case& c :
         {Case{"ImpactRandomTargetAddPro", {}}, Case{"ImpactMaxHPPerAddPro", {}},
          Case{"ImpactCareerCountAddPro", {}}, Case{"ImpactCareerCountReqRandomAddPro", {2, 0}},
          Case{"ImpactHeroOrderAddPro", {}}}) {
        SCOPED_TRACE(c.name);
        Impact impact(c.name, c.params, AT::Attack, 10, c.name);
        impact.Aim(Hero(0), {target});
        impact.Add();
        // Update is called as well, because it must stay silent too when Add has refused the
        // parameters.
        impact.Update(2);
        EXPECT_EQ(Contribution(target, AT::Attack, impact.Key()), 0);
        EXPECT_EQ(Contribution(Hero(0), AT::Attack, impact.Key()), 0);
        EXPECT_EQ(impact.targets, std::vector<BattleRole*>{target}) << "the shared list is left alone";
    }
    EXPECT_TRUE(TestSupport::LogCapture::Contains(Engine::LogLevel::Warning, "fewer than 3 parameters"));
}

// A chain run by a hero without a target list: the impacts that write their targets write nobody
// and nothing breaks; the hero-order impact makes a list of its own and writes those heroes.
TEST_F(AttrImpactsTest, WithoutATargetListOnlyTheHeroOrderFindsItsHeroes) {
    Heroes(2);
    for (const char* name : {"ImpactAddPro", "ImpactMaxHPPerAddPro", "ImpactCareerFitAddPro",
                             "ImpactSubHPConditionAddPro", "ImpactHeroOrderAddPro"}) {
        SCOPED_TRACE(name);
        // The one list {2} serves five impacts that read it differently. For the hero order it
        // means the second position, so Hero(1) is the one written.
        Impact impact(name, {2}, AT::Attack, 10, name);
        // Sets the attacker directly and passes null for the list, in place of Aim, which takes a
        // list of targets.
        impact.impact->SetTarget(Hero(0), nullptr);
        impact.Add();
        const bool orders = std::string(name) == "ImpactHeroOrderAddPro";
        EXPECT_EQ(Contribution(Hero(1), AT::Attack, impact.Key()), orders ? 10 : 0);
        EXPECT_EQ(Contribution(Hero(0), AT::Attack, impact.Key()), 0);
        // Remove has to cope without a list too, and for the hero order it has to clear what was
        // written to the list it made.
        impact.Remove();
        EXPECT_EQ(Contribution(Hero(1), AT::Attack, impact.Key()), 0);
    }
}

} // namespace
