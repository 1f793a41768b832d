/*
 * Checks the impacts that give coppers and items, scale with coppers held, pull coins and summon
 * enemies. Immediate effects are read right after Add, Update or Remove from the bag, the battle
 * system or a role's attributes. The magnet and the summons work over time, so their tests advance
 * the test loop and look at the concrete impact's progress. ItemHelper is static and works on the
 * fixture's bag between SetUp and TearDown, so each test begins with a new bag.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <vector>

#include "engine/core/Loop.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/enemies/AllEnemyCtrl.h"
#include "game/battle/enemies/BattleEnemy.h"
#include "game/battle/objects/AllBattleGenObjCtrl.h"
#include "game/battle/objects/BattleGenerateObject.h"
#include "game/battle/skills/SkillData.h"
#include "game/battle/skills/impacts/EconomyImpacts.h"
#include "game/battle/team/BattleHero.h"
#include "game/common/ItemHelper.h"
#include "tests/game/battle/impacts/ImpactsFixture.h"
#include "tests/support/Matchers.h"

using namespace ImpactsTest;
using Game::Runtime::ItemHelper;

namespace {

class NoSave : public Game::Runtime::ItemSaveData {
public:
    // Replaces the save step with a counter, so a test can tell that a grant asked for a save.
    void SaveData(bool) override { ++saves; }
    int saves = 0;
};

class EconomyImpactsTest : public ImpactsFixture {
protected:
    void SetUp() override {
        ImpactsFixture::SetUp();
        ItemHelper::Init(&bag);
    }
    void TearDown() override {
        // ItemHelper was given the address of a fixture member, so it is shut down before that
        // member is destroyed.
        ItemHelper::Shutdown();
        ImpactsFixture::TearDown();
    }
    static int64_t Count(int32_t id) {
        auto* item = ItemHelper::GetItem(id);
        // An item the bag has no entry for comes back as null and counts as 0.
        return item ? item->LeftNum : 0;
    }
    static float Distance(Engine::Vector2 a, Engine::Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
    NoSave bag;
};

TEST_F(EconomyImpactsTest, CoinsTheDropChanceAndTheExtraCoinHook) {
    Heroes(2, {{2}, {2}});
    AllEnemyCtrl* enemies = AllEnemyCtrl::Current();
    ASSERT_NE(enemies, nullptr);
    const float chance = enemies->CoppersDroppedPer();
    Impact dropped("ImpactAddCoppersDroppedPer", {20});
    dropped.Aim(Hero(0), {Hero(0)});
    dropped.Add();
    // The stack count of 2 does not double the share: 20 adds 0.2 once, and Remove takes exactly
    // that back.
    dropped.Update(2);
    EXPECT_NEAR(enemies->CoppersDroppedPer(), chance + 0.2f, 1e-5);
    dropped.Remove();
    EXPECT_NEAR(enemies->CoppersDroppedPer(), chance, 1e-5);

    // The parameters are the career, the number of heroes required and the chance in percent. Both
    // heroes have career 2, so a requirement of 3 must leave the hook unset, while 2 in the next
    // row installs it.
    Impact tooFew("ImpactCareerCountCoppersAddOne", {2, 3, 100}, AT::Attack, 0, "F");
    tooFew.Aim(Hero(0), {Hero(0)});
    tooFew.Add();
    EXPECT_FALSE(system->ImpactAddCoppersExtraAction) << "two heroes of career 2, three required";

    Impact extra("ImpactCareerCountCoppersAddOne", {2, 2, 100}, AT::Attack, 0, "E");
    extra.Aim(Hero(0), {Hero(0)});
    extra.Add();
    ASSERT_TRUE(system->ImpactAddCoppersExtraAction);

    const int32_t before = system->CoppersDroppedNum;
    // The extra impact is still active, so its hook adds 1 to these 3 coppers.
    Impact coins("ImpactAddCoppers", {3}, AT::Attack, 0, "C");
    coins.Aim(Hero(0), {Hero(0)});
    coins.Add();
    coins.Update(1);
    EXPECT_EQ(system->CoppersDroppedNum, before + 4) << "3 and one more at chance 100; updates add nothing";
}

TEST_F(EconomyImpactsTest, AddItemGrantsOnAddAndOnEveryUpdateAndRefusesWhatTheBagRefuses) {
    Heroes(1);
    const int64_t iron = Count(2001);
    Impact item("ImpactAddItem", {2001, 2});
    item.Aim(Hero(0), {Hero(0)});
    item.Add();
    for (int tick = 0; tick < 5; ++tick)
        item.Update(1);
    // Removal takes no items back: 2 on Add and 2 on each of five updates make 12, and all of them
    // stay.
    item.Remove();
    EXPECT_EQ(Count(2001), iron + 12) << "a start and five ticks";
    EXPECT_GE(bag.saves, 1);

    Impact unknown("ImpactAddItem", {987654, 2}, AT::Attack, 0, "U");
    Impact negative("ImpactAddItem", {2001, -5}, AT::Attack, 0, "N");
    Impact shortRow("ImpactAddItem", {2001}, AT::Attack, 0, "S");
    // An unknown id, a negative amount and a row without an amount must each leave the bag as it
    // was, without even an empty entry for the unknown id.
    for (Impact* i : {&unknown, &negative, &shortRow}) {
        i->Aim(Hero(0), {Hero(0)});
        i->Add();
    }
    EXPECT_EQ(Count(2001), iron + 12);
    EXPECT_EQ(ItemHelper::GetItem(987654), nullptr);
}

TEST_F(EconomyImpactsTest, CoppersHeldScaleTheCopperImpacts) {
    Heroes(1);
    ItemHelper::AddItemByFlag("Coppers", 50);
    BattleTest::TestRole* target = Other("t", true, 100000);
    BattleTest::TestRole* attacker = Other("a", false);
    attacker->sheet->CurAttack = 200;
    // 10 % of 200 attack is 20 per copper, and 50 coppers make it 1000.
    Impact damage("ImpactCoppersDamage", {10});
    damage.Aim(attacker, {target});
    damage.Add();
    EXPECT_EQ(target->sheet->CurHP, 100000 - 1000);

    Impact count("ImpactCopperCountAddPro", {}, AT::Attack, 3, "CC");
    count.Aim(attacker, {target});
    count.Add();
    // The row's value 3 times 50 coppers, stored on the target under the sign and row id, here
    // CC_7.
    EXPECT_EQ(Contribution(target, AT::Attack, count.Key()), 150);
}

TEST_F(EconomyImpactsTest, TheMagnetPullsACoinNearTheLeaderUntilItReachesIt) {
    Heroes(1);
    AllBattleGenObjCtrl* objects = system->AllBattleGenObjCtrl();
    BattleRole* leader = team->GetLeaderHero();
    ASSERT_NE(leader, nullptr);
    const Engine::Vector2 p = leader->GetPos();
    auto spawnCoin = [&](Engine::Vector2 at) {
        return objects->GenerateObject(objects->CoppersGenId(),
                                       SkillData::Spawn(nullptr, nullptr, false, at, 0), nullptr, 1);
    };
    BattleGenerateObject* near = spawnCoin({p.x + 2.5f, p.y});
    BattleGenerateObject* far = spawnCoin({p.x + 6, p.y});
    ASSERT_NE(near, nullptr);
    ASSERT_NE(far, nullptr);

    Impact magnet("ImpactAbsorbItem", {2});
    // The cast relies on the class name given above; it reaches state that the base type does not
    // offer.
    auto* absorb = static_cast<ImpactAbsorbItem*>(magnet.impact.get());
    magnet.Aim(leader, {leader});
    magnet.Add();
    // A second Add must not start a second pull: Pulled() is later expected to hold the near coin
    // exactly once.
    magnet.Add();
    EXPECT_TRUE(absorb->IsInitOK());

    // Coins are picked up by the running loop and not by Add itself, so the test waits up to 60
    // frames for the first one.
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return !absorb->Pulled().empty(); }, 60));
    EXPECT_EQ(absorb->Pulled(), std::vector<BattleGenerateObject*>{near}) << "only the coin within 3 units";
    const auto& absorbable = objects->AbsorbableObjects();
    EXPECT_EQ(std::count(absorbable.begin(), absorbable.end(), near), 0)
        << "taken out of the absorbable list";
    EXPECT_EQ(std::count(absorbable.begin(), absorbable.end(), far), 1);

    const float start = Distance(near->GetPos(), leader->GetPos());
    Engine::TestLoop::Frames(6);
    const float pulled = start - Distance(near->GetPos(), leader->GetPos());
    EXPECT_GT(pulled, 0.5f) << "closes in at 15 units per second";
    // Either outcome counts as arrival, since the coin may already be collected and no longer
    // alive when the distance is looked at.
    ASSERT_TRUE(Engine::TestLoop::FramesUntil(
        [&] { return !near->IsAlive || Distance(near->GetPos(), leader->GetPos()) < 0.3f; }, 120))
        << "the coin reaches the leader";

    magnet.Remove();
    EXPECT_FALSE(absorb->IsInitOK());
    const Engine::Vector2 farAt = far->GetPos();
    Engine::TestLoop::Frames(10);
    EXPECT_EQ(far->GetPos(), farAt) << "not pulled after the magnet is removed";
}

TEST_F(EconomyImpactsTest, SummoningTicksEveryFiftyMillisecondsUntilTheCount) {
    Heroes(1);
    Engine::TestLoop::SetFrameTime(0.01);
    Impact call("ImpactCallEnemy", {1, 5, 8, 4});
    auto* summon = static_cast<ImpactCallEnemy*>(call.impact.get());
    EXPECT_NEAR(ImpactCallEnemy::s_radius, BattleHelper::s_HeroPhysCell * 6.5f, 1e-4f);
    call.Aim(Hero(0), {Hero(0)});
    call.Add();
    // Ticks fall at 0.05 and 0.10 s, so two summons are due, or three if the first comes at once.
    // By 0.62 s about twelve ticks have passed, and the count stops at the row's 5.
    Engine::TestLoop::Seconds(0.12);
    EXPECT_GE(summon->CurCallNum(), 2);
    EXPECT_LE(summon->CurCallNum(), 3);
    Engine::TestLoop::Seconds(0.5);
    EXPECT_EQ(summon->CurCallNum(), 5);

    Impact missing("ImpactCallEnemy", {999999, 5, 8, 4}, AT::Attack, 0, "M");
    auto* none = static_cast<ImpactCallEnemy*>(missing.impact.get());
    missing.Aim(Hero(0), {Hero(0)});
    missing.Add();
    Engine::TestLoop::Seconds(0.3);
    EXPECT_EQ(none->CurCallNum(), 0) << "no enemy row: it keeps ticking without summoning";
    missing.Remove();
    // The frame time belongs to the loop and not to the fixture, so it is set back for the tests
    // that follow.
    Engine::TestLoop::SetFrameTime(0);
}

// A summon lands at the camera's centre (a rectangle of 0 by 0 draws no offset; the camera of
// this battle stays at the origin); one that would land within the radius of the team's centre is
// moved by the radius on each axis, away from the side of the field the centre is on. Every summon
// is marked as such.
TEST_F(EconomyImpactsTest, ASummonLandsAtTheCameraAndIsMovedOffTheTeam) {
    Heroes(1);
    Engine::TestLoop::SetFrameTime(0.01);
    Impact probe("ImpactCallEnemy", {1, 1, 0, 0}, AT::Attack, 0, "probe"); // sets the radius
    const float r = ImpactCallEnemy::s_radius;
    struct Case {
        const char* name;
        Engine::Vector2 team, expected;
    };
    // For a team at (1, -1) the landing point (0, 0) is about 1.4 away and inside the radius, so
    // it moves left and up to (-r, r). For (-4, -3) it is 5 away and stays.
    for (const Case& c :
         {Case{"a team far away", {-4, -3}, {0, 0}}, Case{"right and above", {1, 1}, {-r, -r}},
          Case{"left and below", {-1, -0.5f}, {r, r}}, Case{"right and below", {1, -1}, {-r, r}}}) {
        SCOPED_TRACE(c.name);
        // The team has one hero, so moving that hero moves the team's centre.
        Hero(0)->SetPos(c.team);
        // A reference to the live list, so the wait below sees it grow; the newest summon is then
        // the last element.
        const std::vector<BattleEnemy*>& enemies = AllEnemyCtrl::Current()->EnemyList();
        const size_t before = enemies.size();
        Impact call("ImpactCallEnemy", {1, 1, 0, 0}, AT::Attack, 0, c.name);
        call.Aim(Hero(0), {Hero(0)});
        call.Add();
        ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return enemies.size() > before; }, 30));
        // The expected positions hold only with the camera at the origin, so this is checked
        // before them.
        ASSERT_THAT(system->CurSceneCameraPos(), TestSupport::VecNear({0, 0}));
        BattleEnemy* summoned = enemies.back();
        EXPECT_TRUE(summoned->IsCall);
        EXPECT_THAT(summoned->GetPos(), TestSupport::VecNear(c.expected, 0.05f));
        call.Remove();
    }
    Engine::TestLoop::SetFrameTime(0);
}

} // namespace
