/*
 * Checks how rows linked by their next id become chains of impacts, and how those chains run. A
 * chain is created from its head row, given its targets, then run once to add and once to remove;
 * groups hold several chains and forward the same steps to each. One-shot runs skip the kept chain
 * and use instances shared by name. Results are read from the buffs left on the roles, so the
 * tables must be in place before a chain is created or run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "config/tables/skills/SkillTables.h"
#include "game/battle/skills/ImpactCtrl.h"
#include "game/battle/skills/ImpactManger.h"
#include "game/battle/skills/SkillCtrl.h"
#include "tests/game/battle/skills/SkillsFixture.h"
#include "tests/support/LogCapture.h"

using namespace Game::Battle;
using SkillsTest::ListRole;
using SkillsTest::SkillsFixture;

namespace {

// Buff impacts are the observable ones: each link adds (and in the remove phase takes back) a buff.
constexpr const char* kImpacts = R"([
 {"ID": 1, "LogicName": "ImpactAddBuff", "Params": [101], "NextImpactID": 2},
 {"ID": 2, "LogicName": "ImpactAddBuff", "Params": [102], "NextImpactID": 0},
 {"ID": 3, "LogicName": "ImpactAddBuff", "Params": [101], "NextImpactID": 4},
 {"ID": 4, "LogicName": "ImpactAddBuff", "Params": [102], "NextImpactID": 3},
 {"ID": 5, "LogicName": "NoSuchImpact", "Params": [], "NextImpactID": 1},
 {"ID": 6, "LogicName": "ImpactAddBuff", "Params": [], "NextImpactID": 0},
 {"ID": 7, "LogicName": "ImpactAddBuff", "Params": [101], "NextImpactID": 99},
 {"ID": 8, "LogicName": "ImpactDamage", "Params": [100], "NextImpactID": 1},
 {"ID": 9, "LogicName": "ImpactRoleRegisterHitEvent", "Params": [100, 10], "NextImpactID": 0},
 {"ID": 10, "LogicName": "ImpactAddBuff", "Params": [103], "NextImpactID": 0}
])";
// A time of -1 never runs out, so only the impacts change a role's buffs here. None of them
// overlaps, so applying one twice still leaves a single entry.
constexpr const char* kBuffs = R"([
 {"ID": 101, "Type": 1, "Category": 3, "EffectTime": -1, "CanOverlap": false, "StackNum": 1},
 {"ID": 102, "Type": 1, "Category": 4, "EffectTime": -1, "CanOverlap": false, "StackNum": 1},
 {"ID": 103, "Type": 1, "Category": 5, "EffectTime": -1, "CanOverlap": false, "StackNum": 1}
])";

// The ids come in the controller's own order, so a comparison with a plain vector also checks the
// order in which the links ran.
std::vector<int32_t> BuffIds(BattleRole* role) {
    std::vector<int32_t> ids;
    for (SkillBuff* b : role->GetSkillBuffCtrl()->Buffs())
        ids.push_back(b->Cfg()->ID);
    return ids;
}

class ImpactChainTest : public SkillsFixture {
protected:
    void SetUp() override {
        SkillsFixture::SetUp();
        Tables({{"skillimpact", kImpacts}, {"skillbuff", kBuffs}});
        role = Role("hero", false);
        targets = {role};
    }
    ListRole* role = nullptr;
    std::vector<BattleRole*> targets;
};

} // namespace

// Each case builds a chain, runs both phases and compares the number of impacts and the buffs.
// Rows 5 and 8 differ in a telling way: an impact that cannot be built ends the chain at once,
// although row 5 links to row 1, while one that is built but finds nothing to do still passes on
// to its link.
TEST_F(ImpactChainTest, ChainsAreBuiltByTheirLinks) {
    struct Case {
        int32_t head;
        size_t impacts;
        std::vector<int32_t> buffsAfterAdd;
    } cases[] = {
        {2, 1, {102}},      // next id 0: one impact
        {1, 2, {101, 102}}, // two links
        {7, 1, {101}},      // the second id has no row
        {5, 0, {}},         // an unknown head class builds nothing
        {6, 1, {}},         // too few parameters: the impact does nothing
        {8, 3, {101, 102}}, // damage with no target does nothing; its link is followed
        {3, 2, {101, 102}}, // a cycle ends where it comes back, and the run stops there too
        {42, 0, {}},        // no row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head);
        // The role is shared by the cases, so buffs left by an earlier one would be counted in the
        // next.
        role->GetSkillBuffCtrl()->RemoveAllBuff();
        // A new chain for each case, because a chain that has been built ignores a second Create.
        ImpactCtrl chain;
        chain.Create(c.head);
        EXPECT_EQ(chain.ImpactCount(), c.impacts);
        chain.SetTarget(role, &targets);
        chain.Run(ImpactOpt::Add);
        EXPECT_EQ(BuffIds(role), c.buffsAfterAdd);
        // Removing has to work for every case, including chains without impacts and the one whose
        // links form a cycle.
        chain.Run(ImpactOpt::Remove);
        EXPECT_TRUE(BuffIds(role).empty());
    }
    // The warnings come from the cases of heads 3, 5 and 6, gathered over the whole loop.
    EXPECT_TRUE(TestSupport::LogCapture::Contains(Engine::LogLevel::Warning, "comes back to row 3"));
    EXPECT_TRUE(TestSupport::LogCapture::Contains(Engine::LogLevel::Warning, "NoSuchImpact"));
    EXPECT_TRUE(TestSupport::LogCapture::Contains(Engine::LogLevel::Warning, "fewer than 1 parameters"));
}

TEST_F(ImpactChainTest, AChainIsBuiltOnceAndDisposingEmptiesItsOwnersList) {
    ImpactCtrl chain;
    chain.Create(2);
    chain.Create(1);
    // Row 2 stands alone while row 1 has two links, so a rebuilt or extended chain would show a
    // different count.
    EXPECT_EQ(chain.ImpactCount(), 1u) << "built once: the second Create keeps the first impacts";
    chain.SetTarget(role, &targets);
    // SetTarget keeps the address of the caller's list, and Dispose clears the list through it. A
    // caller that still needs its targets afterwards must pass a copy.
    chain.Dispose();
    EXPECT_TRUE(targets.empty()) << "the owner's list is emptied";
    EXPECT_EQ(chain.ImpactCount(), 0u);
}

TEST_F(ImpactChainTest, GroupsKeepAppendedChainsAndADefaultSign) {
    std::vector<std::unique_ptr<ImpactCtrl>> ctrls;
    const std::vector<int32_t> heads{5, 2};
    // Head 5 builds nothing but keeps its place, so the position of a chain in the result still
    // matches the position of its head in the list.
    Skills().ImpactManger().CreateImpactCtrls(&heads, &ctrls, "s");
    ASSERT_EQ(ctrls.size(), 2u) << "a chain that builds nothing is still appended";
    EXPECT_EQ(ctrls[0]->ImpactCount(), 0u);
    // Without a list of heads nothing is appended, and the chains already there are left alone.
    Skills().ImpactManger().CreateImpactCtrls(nullptr, &ctrls, "s");
    EXPECT_EQ(ctrls.size(), 2u);

    ImpactCtrls group;
    std::vector<int32_t> ids{1};
    // An empty sign is replaced by the group's default one.
    group.Create(&ids, "");
    ASSERT_EQ(group.Ctrls().size(), 1u);
    EXPECT_EQ(group.Ctrls()[0]->Sign, "ImpactCtrls");
    group.SetTarget(role, role);
    group.RunAdd();
    EXPECT_EQ(BuffIds(role), (std::vector<int32_t>{101, 102}));
    group.RunRemove();
    EXPECT_TRUE(BuffIds(role).empty());
}

TEST_F(ImpactChainTest, OneShotRunsUseSharedInstancesAndLogUnknownNames) {
    Skills().ExeOnceImpacts({1, 3}, role, role);
    EXPECT_EQ(BuffIds(role), (std::vector<int32_t>{101, 102}))
        << "the looping chain stops where it comes back";
    // Two lookups of one name give the same instance, so one-shot runs share it and anything a run
    // stores there is visible to a run started inside it.
    EXPECT_EQ(Skills().ImpactManger().GetImpactByName("ImpactAddBuff"),
              Skills().ImpactManger().GetImpactByName("ImpactAddBuff"));
    EXPECT_EQ(Skills().ImpactManger().GetImpactByName("Nope"), nullptr);
    EXPECT_EQ(Skills().ImpactManger().GetImpactByName("Nope"), nullptr);
    EXPECT_EQ(std::count(skillLog.begin(), skillLog.end(), "invalid ImpactBase name |Nope|"), 2)
        << "logged at every lookup";
}

// The attacker listens to its hits with a one-shot impact (buff 103 on the hit role), so the
// damage link of an outer one-shot run starts an inner run: the outer chain then goes on with its
// own targets, whether it was given one target or a list.
TEST_F(ImpactChainTest, ANestedOneShotRunLeavesTheOuterRunItsTargets) {
    Fight();
    ListRole* hero = Role("attacker", false);
    hero->sheet->CurAttack = 100;
    std::vector<BattleRole*> self{hero};
    ImpactCtrl listen;
    // Row 9 names impact 10, which is the one that adds buff 103 to the role that was hit.
    listen.Create(9);
    listen.SetTarget(hero, &self);
    listen.Run(ImpactOpt::Add);
    for (bool asList : {false, true}) {
        SCOPED_TRACE(asList);
        // New roles in each pass, so buffs from the first cannot satisfy the second. Their health
        // is far above the damage because a dead role takes no buffs.
        ListRole* a = Role("a", true, {}, 100000);
        ListRole* b = Role("b", true, {}, 100000);
        std::vector<BattleRole*> both{a, b};
        if (asList)
            Skills().ImpactManger().ExeOnceImpacts({8}, hero, &both);
        else
            Skills().ExeOnceImpacts({8}, hero, a);
        EXPECT_LT(a->GetRoleData()->CurHP, 100000) << "the damage link hit";
        // Buff 103 comes from the inner run started by the hit, 101 and 102 from the links that
        // follow the damage. If the inner run replaced the outer targets, those two would be
        // missing or land elsewhere.
        EXPECT_THAT(BuffIds(a), testing::UnorderedElementsAre(101, 102, 103));
        if (asList)
            EXPECT_THAT(BuffIds(b), testing::UnorderedElementsAre(101, 102, 103));
        else
            EXPECT_TRUE(BuffIds(b).empty());
        EXPECT_TRUE(BuffIds(hero).empty());
    }
    // Takes the hit listener off the hero while the chain and its target list still exist.
    listen.Run(ImpactOpt::Remove);
}
