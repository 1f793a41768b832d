/*
 * Tests the player's hero chain: a leader that is steered, the trail of points it leaves, and
 * followers that each stand a fixed path length behind it. The trail is checked alone first, then
 * building, steering, bouncing, following and deaths, and at last whether a seeded run repeats
 * exactly. The trail is the state the heroes share: the leader's movement extends it, followers
 * look up their place on it, and a leader's death cuts it back. Most of this needs a built and
 * started chain, and followers have no trail point until a frame has run.
 */
#include <cmath>

#include "engine/core/Time.h"
#include "framework/events/TypeEventSystem.h"
#include "tests/game/battle/team/TeamFixture.h"

using namespace Game::Battle;
using TeamTest::PathBehindLeader;
using TeamTest::TeamFixture;

namespace {

constexpr float kPi = 3.14159265f;

// ---- the trail on its own ------------------------------------------------------------------------

TEST(FollowCtrlTest, TheQueryWalksFromTheNewestPointUntilThePathReachesTheDistance) {
    FollowCtrl trail;
    // Each point carries 0.5 of path. A stamp of -1 leaves the stamping to the trail; other values
    // in these cases are kept as given.
    for (int i = 0; i < 5; ++i)
        trail.AddFollowInfo(Engine::Vector2(static_cast<float>(i), 0), 0.5f, 0, -1);
    // Newest first: x = 4 (0.5 of path), 3 (1.0), 2 (1.5) ...
    ASSERT_NE(trail.GetNearFollowInfo(1.2f), nullptr);
    // The path adds up as 0.5, 1.0, 1.5, and the third point is the first to reach 1.2, so x is 2.
    EXPECT_EQ(trail.GetNearFollowInfo(1.2f)->Pos.x, 2);
    EXPECT_EQ(trail.GetNearFollowInfo(1.0f)->Pos.x, 3) << "reaching the distance exactly is enough";
    EXPECT_EQ(trail.GetNearFollowInfo(0)->Pos.x, 4);
    // Five points hold 5 x 0.5 = 2.5 of path, which falls short of 2.6.
    EXPECT_EQ(trail.GetNearFollowInfo(2.6f), nullptr) << "beyond the end of the trail: none";
}

TEST(FollowCtrlTest, TheTrailKeepsAtMost513PointsDroppingTheOldest) {
    FollowCtrl trail;
    for (int i = 0; i < 600; ++i)
        trail.AddFollowInfo(Engine::Vector2(static_cast<float>(i), 0), 1, 0, i);
    EXPECT_EQ(trail.Count(), 513u);
    EXPECT_EQ(trail.At(0).TimeStamp, 599);
    // Of the stamps 0 to 599, the newest 513 remain, so the oldest one left is 87.
    EXPECT_EQ(trail.At(512).TimeStamp, 599 - 512);
}

TEST(FollowCtrlTest, LiveStampsRiseAboveTheInitialTrailAndCuttingKeepsEverythingUpToTheStamp) {
    FollowCtrl trail;
    for (int j = 0; j < 3; ++j)
        trail.AddFollowInfo(Engine::Vector2(static_cast<float>(j), 0), 1, 0, 1000 + j);
    // Several points in one instant still get distinct, rising stamps.
    for (int j = 0; j < 4; ++j)
        trail.AddFollowInfo(Engine::Vector2(10.0f + static_cast<float>(j), 0), 1, 0, -1);
    // Index 0 is the newest point, so stamps must fall as the index grows. Writing the bound as i
    // + 1 avoids wrapping below zero on an empty trail.
    for (size_t i = 0; i + 1 < trail.Count(); ++i)
        EXPECT_GT(trail.At(i).TimeStamp, trail.At(i + 1).TimeStamp);
    // Index 3 is the oldest of the four live points. Even that one must exceed 1002, the highest
    // initial stamp, or a cut by stamp could not tell the two groups apart.
    EXPECT_GT(trail.At(3).TimeStamp, 1002);

    const int64_t cut = trail.At(2).TimeStamp; // the second live point
    trail.DeleteNoUse(cut);
    // Of seven points the two newer than the cut, at x = 13 and x = 12, are gone. The point with
    // the stamp itself stays, as do the older live one and the three initial ones.
    ASSERT_EQ(trail.Count(), 5u);
    EXPECT_EQ(trail.At(0).TimeStamp, cut);
    EXPECT_EQ(trail.At(0).Pos.x, 11);
    EXPECT_EQ(trail.At(4).TimeStamp, 1000);
}

// ---- building ------------------------------------------------------------------------------------

class HeroChainTest : public TeamFixture {};

TEST_F(HeroChainTest, TheChainIsBuiltInARowWithItsInitialTrailAndEveryFollowerFindsItsPoint) {
    BuildAndStart(3, Engine::Vector2(1, 2));
    const auto& heroes = team->BattleHeroList();
    ASSERT_EQ(heroes.size(), 3u);
    EXPECT_EQ(team->GetLeaderHero(), heroes[0]);
    for (size_t i = 0; i < heroes.size(); ++i) {
        EXPECT_EQ(heroes[i]->HeroIndex(), static_cast<int32_t>(i));
        EXPECT_EQ(heroes[i]->IsLeader, i == 0);
        // The chain heads left, so followers are lined up to the right of the leader: x = 1,
        // 1.6666 and 2.3332.
        EXPECT_NEAR(heroes[i]->GetPos().x, 1 + 0.6666f * static_cast<float>(i), 1e-5);
        EXPECT_FLOAT_EQ(heroes[i]->GetPos().y, 2);
        EXPECT_FLOAT_EQ(heroes[i]->GetMoveRadian(), kPi) << "the player's chain heads left";
        EXPECT_NE(heroes[i]->GetHeroData(), nullptr);
        EXPECT_EQ(heroes[i]->GetHeroData()->MaxHP, 1000);
    }
    // Three heroes make two pairs, hence 2 x 20 = 40 points before any frame has run.
    EXPECT_EQ(team->FollowCtrl().Count(), 40u) << "20 points per pair of neighbours";
    EXPECT_EQ(team->RoleList().size(), 3u);
    EXPECT_EQ(system->GetBattleRoleById(2), heroes[1]);

    // Followers look up their trail point during a frame, so one must pass before the flag can be
    // expected.
    Engine::TestLoop::Frames(1);
    for (size_t i = 1; i < heroes.size(); ++i)
        EXPECT_TRUE(heroes[i]->BattleHeroPhyX->HasFollowInfo) << "follower " << i;
}

TEST_F(HeroChainTest, AHeroWithoutARowIsLeftOutAndTheOthersCloseUp) {
    sources.AddHeroes(2);
    // The unknown hero goes to the front, where it would have led, so the case also covers the
    // choice of the leader.
    sources.team.insert(sources.team.begin(), CombatPrepareHero{77, 1}); // no row for 77
    ASSERT_TRUE(EnterAndWait());
    auto make = team->MakeTeam(Engine::Vector2(0, 0), 0);
    // Building runs over several frames, and the chain may be inspected only once the task has
    // completed.
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return make.IsCompleted(); }, 100));
    const auto& heroes = team->BattleHeroList();
    ASSERT_EQ(heroes.size(), 2u);
    EXPECT_EQ(team->GetLeaderHero(), heroes[0]) << "the first hero built leads";
    EXPECT_TRUE(heroes[0]->IsLeader);
    // This hero is third in the records, at index 2, but second in the chain.
    EXPECT_EQ(heroes[1]->HeroIndex(), 1) << "places follow the chain, not the records";
    EXPECT_NEAR(heroes[1]->GetPos().x, 0.6666f, 1e-5);
}

// ---- steering and bouncing -----------------------------------------------------------------------

TEST_F(HeroChainTest, TheStickOnlyTurnsTheLeaderAtOneTurnPerSecondOutsideTheThresholds) {
    BuildAndStart(1);
    BattleHero* leader = team->GetLeaderHero();
    ASSERT_NE(leader, nullptr);
    struct Case {
        const char* name;
        float heading, stickX, stickY, speed;
    };
    const float deg = kPi / 180;
    // The dead zone is tested per axis: (0.01, -0.01) is about 0.014 long and still counts as
    // released, while (0, 0.011) does not. The other threshold is on the sine of the angle between
    // heading and stick, 0.070 at 4 degrees and 0.087 at 5. That sine is also zero for a stick
    // pointing straight behind, so the leader does not turn then. Positive speeds turn left.
    const Case cases[] = {
        {"released", 0, 0, 0, 0},
        {"inside the dead zone", 0, 0.01f, -0.01f, 0},
        {"just outside the dead zone", 0, 0, 0.011f, 2 * kPi},
        {"straight ahead", 0, 1, 0, 0},
        {"4 degrees to the left (sine below 0.075)", 0, std::cos(4 * deg), std::sin(4 * deg), 0},
        {"5 degrees to the left", 0, std::cos(5 * deg), std::sin(5 * deg), 2 * kPi},
        {"170 degrees to the left", 0, std::cos(170 * deg), std::sin(170 * deg), 2 * kPi},
        {"170 degrees to the right", 0, std::cos(170 * deg), -std::sin(170 * deg), -2 * kPi},
        {"straight behind", kPi / 2, 0, -1, 0},
    };
    for (const Case& c : cases) {
        leader->BattleHeroPhyX->CurAngle = c.heading;
        // An odd starting speed makes the zero cases meaningful: UpdateInput must actually write 0
        // and not just leave the old value.
        leader->SetAngleSpeed(123);
        team->UpdateInput(Engine::Vector2(c.stickX, c.stickY));
        EXPECT_NEAR(leader->BattleHeroPhyX->AngleSpeed(), c.speed, 1e-5) << c.name;
    }
}

TEST_F(HeroChainTest, WithTheStickReleasedTheLeaderKeepsItsHeadingAndSpeed) {
    BuildAndStart(2);
    BattleHero* leader = team->GetLeaderHero();
    const Engine::Vector2 start = leader->GetPos();
    // A released stick clears the turning only; it does not stop the leader.
    team->UpdateInput(Engine::Vector2(0, 0));
    Engine::TestLoop::Seconds(1.0);
    EXPECT_FLOAT_EQ(leader->GetMoveRadian(), kPi);
    EXPECT_NEAR(start.x - leader->GetPos().x, 3.0f, 0.1f) << "3 world units per second, straight left";
    EXPECT_NEAR(leader->GetPos().y, start.y, 1e-4);
}

TEST_F(HeroChainTest, AWallContactMirrorsTheLeadersHeading) {
    BuildAndStart(1);
    BattleHeroPhyX* phyx = team->GetLeaderHero()->BattleHeroPhyX;
    // This makes the diagonal normal (-r, -r) one unit long.
    const float r = std::sqrt(0.5f);
    struct Case {
        const char* name;
        float heading;
        Engine::Vector2 normal;
        float expected;
    };
    // Expected headings are compared as raw angles, without wrapping. On the bottom wall -pi / 4
    // becomes 2 pi + pi / 4 = 9 pi / 4, and on the side wall pi / 4 becomes pi - pi / 4. In the
    // corner the direction (r, r) meets the normal head on and is reversed to (-r, -r), or -3 pi /
    // 4. A heading that already points away from the wall stays unchanged, otherwise a second
    // contact would send the leader back in.
    const Case cases[] = {
        {"bottom wall", -kPi / 4, {0, 1}, 9 * kPi / 4},
        {"top wall", kPi / 3, {0, -1}, 2 * kPi - kPi / 3},
        {"side wall", kPi / 4, {-1, 0}, 3 * kPi / 4},
        // A corner reflects about its normal instead of letting the leader drive on into it.
        {"corner, heading into it", kPi / 4, {-r, -r}, -3 * kPi / 4},
        {"corner, heading away", -3 * kPi / 4, {-r, -r}, -3 * kPi / 4},
    };
    for (const Case& c : cases) {
        phyx->CurAngle = c.heading;
        phyx->Rebound(c.normal);
        EXPECT_NEAR(phyx->CurAngle, c.expected, 1e-5) << c.name;
    }
}

TEST_F(HeroChainTest, TheLeaderBouncesOffTheFieldsSideWall) {
    // Normal levels put the side walls' inner faces at x = -/+6.52.
    BuildAndStart(2, Engine::Vector2(-5.5f, 0));
    BattleHero* leader = team->GetLeaderHero();
    // The wall face is 1.02 units away, about a third of a second at 3 units per second, so one
    // second covers the hit and part of the way back.
    Engine::TestLoop::Seconds(1.0);
    EXPECT_NEAR(leader->GetMoveRadian(), 0, 1e-5) << "heading right after the bounce";
    EXPECT_GT(leader->GetPos().x, -6.6f);
    EXPECT_GT(leader->GetHeroData()->MoveSpeed, 0);
}

TEST_F(HeroChainTest, ALeaderTurnedBackIntoTheWallItStillTouchesBouncesAgain) {
    BuildAndStart(2, Engine::Vector2(-6.0f, 0));
    BattleHeroPhyX* leader = team->GetLeaderHero()->BattleHeroPhyX;
    // An exact comparison works because the heading stays at pi until the bounce changes it.
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return leader->CurAngle != kPi; }, 60));
    // Turned straight back while it still overlaps the wall: no new contact begins.
    leader->CurAngle = kPi;
    // The second bounce must come from the contact that continues, since a response tied only to
    // the start of a contact would let the leader drive on through the wall.
    Engine::TestLoop::Seconds(1.0);
    EXPECT_NEAR(leader->CurAngle, 0, 1e-5);
    EXPECT_GT(team->GetLeaderHero()->GetPos().x, -6.52f) << "still inside the field";
}

// ---- following -----------------------------------------------------------------------------------

TEST_F(HeroChainTest, FollowersStayWithinOneTrailStepOfTheirPlaceWhileTheLeaderWanders) {
    BuildAndStart(5, Engine::Vector2(0, -3));
    // A fixed seed gives the same wandering path on each run, so a failing frame can be
    // reproduced.
    Engine::Random::InitState(7);
    const auto& heroes = team->BattleHeroList();
    // This is the path the leader adds in one physics step, and so the most by which a follower's
    // place may overshoot.
    const float step = 3.0f * Engine::Time::FixedDeltaTime();
    Engine::Vector2 stick(0, 1);
    for (int frame = 0; frame < 300; ++frame) {
        if (frame % 25 == 0) {
            float a = Engine::Random::Range(0.0f, 2 * kPi);
            stick = Engine::Vector2(std::cos(a), std::sin(a));
        }
        team->UpdateInput(stick);
        Engine::TestLoop::Frames(1);
        for (size_t i = 1; i < heroes.size(); ++i) {
            const float target = 0.6666f * static_cast<float>(i);
            const float path = PathBehindLeader(team->FollowCtrl(), heroes[i]->GetPos());
            // A follower takes the first trail point whose path reaches its distance, so it is
            // never nearer than the target and less than one step beyond it. Follower 4, for
            // example, belongs at 4 x 0.6666 = 2.6664. The 1e-4 absorbs float rounding.
            ASSERT_GE(path, target - 1e-4f) << "frame " << frame << " follower " << i;
            ASSERT_LT(path, target + step + 1e-4f) << "frame " << frame << " follower " << i;
        }
    }
}

// ---- deaths --------------------------------------------------------------------------------------

TEST_F(HeroChainTest, TheLeadersDeathCutsTheTrailBackToTheNextHeroWhichLeadsOnFromThere) {
    BuildAndStart(4);
    std::vector<int32_t> died;
    auto listen = Lumo::Event::TypeEventSystem::Global().Register<HeroDieEvent>(
        Lumo::Action<const HeroDieEvent&>([&](const HeroDieEvent& e) { died.push_back(e.HeroIndex); }));
    team->UpdateInput(Engine::Vector2(0, 1));
    // Forty frames of steering bend the trail and give the followers their points before the
    // leader dies.
    Engine::TestLoop::Frames(40);

    BattleHero* oldLeader = team->GetLeaderHero();
    BattleHero* second = team->BattleHeroList()[1];
    // A copy is taken because the hero's own follow data may change once it becomes the leader.
    const FollowInfo stoodOn = second->BattleHeroPhyX->FollowInfo;
    oldLeader->GetHeroData()->AddHP(-1000000);

    // The event carries the place held at the moment of death, 0, although the survivors are
    // renumbered afterwards.
    EXPECT_EQ(died, std::vector<int32_t>{0});
    const auto& heroes = team->BattleHeroList();
    ASSERT_EQ(heroes.size(), 3u);
    EXPECT_EQ(team->GetLeaderHero(), second);
    for (size_t i = 0; i < heroes.size(); ++i) {
        EXPECT_EQ(heroes[i]->HeroIndex(), static_cast<int32_t>(i));
        EXPECT_EQ(heroes[i]->IsLeader, i == 0);
        // Distances follow the new places: the former third hero drops from 1.3332 to 0.6666. The
        // trail loses the same stretch at its front, so nobody has to jump.
        EXPECT_FLOAT_EQ(heroes[i]->BattleHeroPhyX->TargetDistance(), 0.6666f * static_cast<float>(i));
    }
    EXPECT_EQ(team->FollowCtrl().At(0).TimeStamp, stoodOn.TimeStamp)
        << "the trail begins again where the new leader stands";
    EXPECT_EQ(team->FollowCtrl().At(0).Pos.x, second->GetPos().x);
    EXPECT_EQ(team->FollowCtrl().At(0).Pos.y, second->GetPos().y);
    EXPECT_TRUE(system->IsBattle());

    Engine::TestLoop::Frames(2);
    const float path = PathBehindLeader(team->FollowCtrl(), heroes[1]->GetPos());
    EXPECT_GE(path, 0.6666f - 1e-4f);
    EXPECT_LT(path, 0.6666f + 3.0f * Engine::Time::FixedDeltaTime() + 1e-4f);
    EXPECT_GT(second->GetPos().y, stoodOn.Pos.y) << "the new leader moves on";
    // The event system is global and the handler refers to a local vector, so it must be removed
    // before the test ends.
    listen->Unregister();
}

TEST_F(HeroChainTest, ALeaderDyingBeforeItsFollowerHasATrailPointCutsNothing) {
    BuildAndStart(3);
    BattleHero* second = team->BattleHeroList()[1];
    // No frame has run since the start, so the second hero has no point to cut back to and the 40
    // initial points must survive.
    ASSERT_FALSE(second->BattleHeroPhyX->HasFollowInfo);
    team->GetLeaderHero()->GetHeroData()->AddHP(-1000000);
    EXPECT_EQ(team->FollowCtrl().Count(), 40u);
    EXPECT_EQ(team->GetLeaderHero(), second);
}

TEST_F(HeroChainTest, TheLastHerosDeathLosesTheLevel) {
    BuildAndStart(1);
    team->GetLeaderHero()->GetHeroData()->AddHP(-5000);
    EXPECT_TRUE(team->BattleHeroList().empty());
    EXPECT_EQ(team->GetLeaderHero(), nullptr);
    // The battle stops within the damage call itself; the result is given half a second to arrive.
    EXPECT_FALSE(system->IsBattle());
    Engine::TestLoop::Seconds(0.5);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].LevelResult, LevelResult::Fail);
}

TEST_F(HeroChainTest, TheFirstDieHookThatSavesTheHeroDecides) {
    BuildAndStart(2);
    int laterCalls = 0;
    // This hook restores the HP and returns true, which cancels the death and ends the search, so
    // the hook registered after it is not asked.
    team->RegisterHeroDie([](BattleRole* hero) {
        hero->GetRoleData()->ResetHP();
        return true;
    });
    team->RegisterHeroDie([&](BattleRole*) {
        ++laterCalls;
        return false;
    });
    BattleHero* leader = team->GetLeaderHero();
    leader->GetHeroData()->AddHP(-5000);
    EXPECT_EQ(team->BattleHeroList().size(), 2u) << "the revive holds";
    EXPECT_TRUE(leader->IsAlive);
    EXPECT_EQ(leader->GetHeroData()->CurHP, 1000);
    EXPECT_EQ(laterCalls, 0);

    // With the hooks gone the same damage kills, which shows that the revive came from the hook
    // alone.
    team->ClearHeroDieAction();
    leader->GetHeroData()->AddHP(-5000);
    EXPECT_EQ(team->BattleHeroList().size(), 1u);
}

TEST_F(HeroChainTest, TheHPShareCountsLivingHeroesAgainstTheStartingMaximum) {
    BuildAndStart(3);
    std::vector<double> shares;
    architecture->RegisterEvent<TotalHPPerChangeEvent>(Lumo::Action<const TotalHPPerChangeEvent&>(
        [&](const TotalHPPerChangeEvent& e) { shares.push_back(e.Per); }));
    team->BattleHeroList()[0]->GetHeroData()->AddHP(-500);
    Engine::TestLoop::Frames(1);
    // The maximum is 3 x 1000, and 500 points are missing from the first hero.
    EXPECT_NEAR(team->TotalHPPer(), 2500.0 / 3000.0, 1e-12);
    team->BattleHeroList()[2]->GetHeroData()->AddHP(-5000);
    Engine::TestLoop::Frames(1);
    // 500 + 1000 + 0 = 1500 remain. Had the dead hero left the maximum, the share would be 1500 /
    // 2000.
    EXPECT_NEAR(team->TotalHPPer(), 1500.0 / 3000.0, 1e-12)
        << "the dead hero's HP still counts in the maximum";
    ASSERT_FALSE(shares.empty());
    EXPECT_DOUBLE_EQ(shares.back(), 0.5);
}

// ---- the same seed, the same chain ---------------------------------------------------------------

class HeroChainReplayTest : public TeamFixture {
protected:
    // Enters a level, plays 240 frames on a stick that wanders by the seed, and returns the bits of
    // every hero's position and heading; then leaves the level.
    std::vector<uint32_t> Play(uint64_t seed) {
        std::vector<uint32_t> bits;
        // Fatal assertions need a function that returns void, so this helper uses the non-fatal
        // kind.
        EXPECT_TRUE(EnterAndWait());
        auto make = team->MakeTeam(Engine::Vector2(0, 0), 0);
        EXPECT_TRUE(Engine::TestLoop::FramesUntil([&] { return make.IsCompleted(); }, 100));
        team->AfterInitData();
        Start();
        // Seeding comes after building and starting, so numbers drawn during entry cannot shift
        // the twelve stick directions used below.
        Engine::Random::InitState(seed);
        Engine::Vector2 stick;
        for (int frame = 0; frame < 240; ++frame) {
            if (frame % 20 == 0) {
                float a = Engine::Random::Range(0.0f, 2 * kPi);
                stick = Engine::Vector2(std::cos(a), std::sin(a));
            }
            team->UpdateInput(stick);
            Engine::TestLoop::Frames(1);
        }
        for (BattleHero* hero : team->BattleHeroList()) {
            // Raw bits are stored so that the comparison is exact and even the smallest drift
            // between runs shows.
            bits.push_back(TeamTest::Bits(hero->GetPos().x));
            bits.push_back(TeamTest::Bits(hero->GetPos().y));
            bits.push_back(TeamTest::Bits(hero->GetMoveRadian()));
        }
        Leave(true);
        // The next run must not enter while the old scene is still loaded.
        EXPECT_TRUE(Engine::TestLoop::FramesUntil([&] { return !SceneLoaded(); }, 600));
        return bits;
    }
};

TEST_F(HeroChainReplayTest, TheSameSeedGivesTheSameChainBitForBitAndAnotherSeedAnotherOne) {
    // Heroes are added once, outside Play, because the three runs share the same sources.
    sources.AddHeroes(4);
    const std::vector<uint32_t> first = Play(11);
    const std::vector<uint32_t> again = Play(11);
    const std::vector<uint32_t> other = Play(12);
    // Four heroes with three values each give 12, which also shows that no hero was lost on the
    // way.
    ASSERT_EQ(first.size(), 12u);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

} // namespace
