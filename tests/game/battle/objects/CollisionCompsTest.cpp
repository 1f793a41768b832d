// Collision components on a running battle field: hits, walls, chains, rebounds, counted hits and
// the field check.
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/objects/CollisionComps.h"
#include "tests/game/battle/objects/ObjectsFixture.h"

using namespace Game::Battle;
using ObjectsTest::FieldRole;
using ObjectsTest::ObjectsFixture;

namespace {

class CollisionCompsTest : public ObjectsFixture {
protected:
    // The object's straight flight at `speed` with one collision entry.
    cfg::SkillGenerateObjectCfg Bullet(cfg::Skill::Comp collision, int32_t speed = 8) {
        cfg::SkillGenerateObjectCfg r = Row({Entry("DirMoveComp", {speed}), std::move(collision)});
        // Impact 6 marks a contact: tests look for it in skills.impacts to see whether a hit got
        // as far as running impacts, even when no damage was dealt.
        r.AttImpacts = {6};
        return r;
    }
};

TEST_F(CollisionCompsTest, ABulletDamagesTheEnemyItTouchesAndEnds) {
    FieldRole* hero = MakeHero({0, -5}, 1000);
    FieldRole* enemy = MakeEnemy({0, -2});
    int heroHits = 0;
    hero->HitRoleEvent().Register(Lumo::Action<DealDamageData*>([&](DealDamageData*) { ++heroHits; }));
    BattleGenerateObject* b = Spawn(101, hero, {0, -5}, 90);
    ASSERT_NE(b, nullptr);
    Engine::TestLoop::Seconds(1);
    EXPECT_EQ(HP(enemy), 100000 - 1000);
    // The object is recycled rather than destroyed when it ends, so the pointer can still be asked
    // whether it is in use.
    EXPECT_FALSE(b->InUse());
    EXPECT_TRUE(ctrl->LiveObjects().empty());
    EXPECT_EQ(heroHits, 1) << "row 101 raises the caster's hit event";
}

TEST_F(CollisionCompsTest, AWallEndsABulletWithoutDamageOrImpacts) {
    FieldRole* hero = MakeHero();
    cfg::SkillGenerateObjectCfg row = Bullet(Entry("NormalCollisionComp"));
    BattleGenerateObject* b = Flying(row, hero, {0, 0}, 0);
    Engine::TestLoop::Seconds(2);
    EXPECT_FALSE(b->InUse());
    EXPECT_TRUE(skills.impacts.empty());
}

TEST_F(CollisionCompsTest, AChainHitsDifferentEnemiesAndEndsAtItsCount) {
    FieldRole* hero = MakeHero({0, -6});
    // Two extra hits from the hero's sheet and one from the entry allow three in all. The bullet
    // has to end after first, right and left, which leaves the far enemy at full HP.
    hero->sheet->AddChainAttackTimes = 2;
    // The way from the second to the third crosses the first, which is not hit again.
    FieldRole* first = MakeEnemy({0, -3});
    FieldRole* right = MakeEnemy({2, -2});
    FieldRole* left = MakeEnemy({-2, -3.2f});
    FieldRole* far = MakeEnemy({0, 8});
    cfg::SkillGenerateObjectCfg row = Bullet(Entry("ChangeTargetCollisionComp", {1}));
    BattleGenerateObject* b = Flying(row, hero, {0, -6}, 90);
    // Fetched while the bullet flies and read after it has ended, because the component stays on
    // the recycled object.
    auto* chain = b->GetComponent<ChangeTargetCollisionComp>();
    Engine::TestLoop::Seconds(3);
    EXPECT_FALSE(b->InUse());
    EXPECT_EQ(HP(first), 99000);
    EXPECT_EQ(HP(right), 99000);
    EXPECT_EQ(HP(left), 99000);
    EXPECT_EQ(HP(far), 100000);
    EXPECT_TRUE(chain->ExcludeList().empty()) << "emptied on recycle";
}

TEST_F(CollisionCompsTest, ADodgeCallsNoCallbackAnInvincibleTargetStillGetsImpactsAndTheCallback) {
    FieldRole* hero = MakeHero({0, -6});
    FieldRole* dodger = MakeEnemy({0, -3});
    dodger->sheet->Dodge = 100;
    cfg::SkillGenerateObjectCfg row = Bullet(Entry("ChangeTargetCollisionComp", {1}));
    BattleGenerateObject* b = Flying(row, hero, {0, -6}, 90);
    // At speed 8 the bullet covers 4.8 units in 0.6 s, from y -6 to about -1.2. It has therefore
    // passed the enemy at -3, and being still in use means the contact did not use up its single
    // hit.
    Engine::TestLoop::Seconds(0.6);
    EXPECT_TRUE(b->InUse()) << "the dodged hit is not counted";
    EXPECT_EQ(HP(dodger), 100000);
    ASSERT_EQ(skills.impacts.size(), 1u) << "the impacts run before the dodge roll";

    FieldRole* shielded = MakeEnemy({0, -3});
    shielded->AddStateBit(RoleState::Invinci, "test");
    skills.impacts.clear();
    BattleGenerateObject* c = Flying(row, hero, {0, -6}, 90);
    Engine::TestLoop::Seconds(0.6);
    EXPECT_EQ(HP(shielded), 100000);
    EXPECT_FALSE(c->InUse()) << "the callback came and counted the hit";
    bool onShielded = false;
    // The dodger still stands on the same spot and takes impacts as well, so the list is searched
    // for the shielded enemy instead of being counted.
    for (auto& [id, target] : skills.impacts)
        onShielded |= target == shielded && id == 6;
    EXPECT_TRUE(onShielded);
}

TEST_F(CollisionCompsTest, ReboundsOffTheWallsThenEndsAtTheNextOne) {
    FieldRole* hero = MakeHero();
    struct Case {
        int32_t rebounds;
        int bounces;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}};
    for (const Case& c : cases) {
        cfg::SkillGenerateObjectCfg row = Bullet(Entry("SpeCollisionComp", {0, c.rebounds}));
        BattleGenerateObject* b = Flying(row, hero, {0, 0}, 0);
        int bounces = 0;
        float lastX = b->Speed().x;
        // The limit of 480 frames keeps a bullet that never ends from looping forever; the check
        // after the loop then reports it.
        for (int frame = 0; frame < 60 * 8 && b->InUse(); ++frame) {
            Engine::TestLoop::Frames(1);
            // A change in the sign of the horizontal speed counts as one bounce. The speed is read
            // only while the object is in use, so the end at the last wall is not mistaken for
            // another.
            if (b->InUse() && (b->Speed().x > 0) != (lastX > 0)) {
                ++bounces;
                lastX = b->Speed().x;
                float rot = b->GetRotation();
                // Rotation must follow the flight: 0 to the right, 180 to the left. remainder
                // folds full turns away and abs makes -180 equal to 180, so a rotation of 540 also
                // passes as 180.
                EXPECT_NEAR(std::abs(std::remainder(rot, 360.0f)), lastX > 0 ? 0 : 180, 0.1f);
            }
        }
        EXPECT_FALSE(b->InUse()) << c.rebounds << " rebounds";
        EXPECT_EQ(bounces, c.bounces) << c.rebounds << " rebounds";
        Engine::Object::Destroy(b->GetSceneObject());
    }
}

TEST_F(CollisionCompsTest, CountedHitsIncludeTheTeamsExtraSwordHits) {
    HeroGlobalAttrCtrl team;
    team.FlyinSwordExtraTimes = 2;
    FieldRole* hero = MakeHero({0, -9});
    // The sheet takes a pointer to the local team values, so the bonus reaches the bullet without
    // a team controller.
    hero->sheet->HeroGlobalAttrCtrl = &team;
    std::vector<FieldRole*> line;
    // Places the enemies 2 apart on the flight line, at y -7, -5, -3, -1, 1 and 3. The entry's 3
    // hits and the team's 2 extra make 5, so the one at 3 stays untouched.
    for (int i = 0; i < 6; ++i)
        line.push_back(MakeEnemy({0, -7.0f + 2.0f * static_cast<float>(i)}));
    cfg::SkillGenerateObjectCfg row = Bullet(Entry("AttackTimesCollisionComp", {3}));
    BattleGenerateObject* b = Flying(row, hero, {0, -9}, 90);
    Engine::TestLoop::Seconds(3);
    EXPECT_FALSE(b->InUse());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(HP(line[static_cast<size_t>(i)]), i < 5 ? 99000 : 100000) << "enemy " << i;
}

// An object counts as outside only when its whole radius is past the edge. With a radius of 0.1, a
// centre 0.05 beyond still overlaps the field and stays, while one 0.5 beyond ends.
TEST_F(CollisionCompsTest, LeavingTheFieldEndsAtTheNextCheckOnEverySide) {
    FieldRole* hero = MakeHero();
    float w = system->SceneRealWidth(), h = system->SceneRealHeight();
    ASSERT_GT(w, 0);
    cfg::SkillGenerateObjectCfg row = Row({Entry("NormalCollisionComp")});
    struct Case {
        Engine::Vector2 pos;
        bool stays;
    } cases[] = {
        {{0, 0}, true},
        {{w / 2 + 0.05f, 0}, true}, // within the radius beyond the right edge
        {{-w / 2 - 0.05f, 0}, true},
        {{0, h / 2 + 0.05f}, true},
        {{w / 2 + 0.5f, 0}, false},
        {{0, -h / 2 - 0.5f}, false},
    };
    for (const Case& c : cases) {
        BattleGenerateObject* b = Flying(row, hero, c.pos, 0, nullptr, 1, false);
        b->Radius = 0.1f;
        b->GetComponent<NormalCollisionComp>()->OnInit(b); // the radius counts from here
        Engine::TestLoop::Seconds(0.15);
        EXPECT_EQ(b->InUse(), c.stays) << c.pos.x << "," << c.pos.y;
        // The cases that stay are ended by hand, and the object is then destroyed so that the next
        // case does not get it back with its changed radius.
        b->Over();
        Engine::Object::Destroy(b->GetSceneObject());
    }
}

TEST_F(CollisionCompsTest, PiercingBeadsHitEveryEnemyWithTheTeamsMultiplier) {
    HeroGlobalAttrCtrl team;
    // The value is used as the factor itself: 1000 x 1.5 = 1500. Were it added to 1, the loss
    // would be 2500.
    team.MonkAddHurtPer = 1.5f;
    FieldRole* hero = MakeHero({0, -9});
    hero->sheet->HeroGlobalAttrCtrl = &team;
    FieldRole* a = MakeEnemy({0, -6});
    FieldRole* b = MakeEnemy({0, -3});
    cfg::SkillGenerateObjectCfg row = Bullet(Entry("NoRecycleBeadsCollisionComp"));
    BattleGenerateObject* bead = Flying(row, hero, {0, -9}, 90);
    // 1.5 s at speed 8 is 12 units, from y -9 to 3, so the bead has passed both enemies when it is
    // checked.
    Engine::TestLoop::Seconds(1.5);
    EXPECT_EQ(HP(a), 100000 - 1500);
    EXPECT_EQ(HP(b), 100000 - 1500);
    EXPECT_TRUE(bead->InUse()) << "beads do not end on contact";
}

TEST_F(CollisionCompsTest, CastingMembersCastFromTheObject) {
    FieldRole* hero = MakeHero({0, -6});
    // 500 HP against a hit of 1000 makes the first contact a kill, so a single touch meets both
    // conditions for casting.
    FieldRole* enemy = MakeEnemy({0, -3}, 500);
    cfg::SkillGenerateObjectCfg row = Bullet(Entry("DieHitSkillCollisionComp", {31, 1, 1}));
    BattleGenerateObject* b = Flying(row, hero, {0, -6}, 90);
    Engine::TestLoop::Seconds(0.6);
    EXPECT_FALSE(b->InUse());
    EXPECT_LT(HP(enemy), 1);
    ASSERT_EQ(skills.casts.size(), 2u) << "once for the kill, once for the hit";
    for (const ObjectsTest::Cast& c : skills.casts) {
        EXPECT_EQ(c.skillId, 31);
        // The caster is the flying object, not the hero who fired it, while the side is still the
        // hero's.
        EXPECT_EQ(c.data.Caster, b);
        EXPECT_FALSE(c.data.IsEnemy);
        // Contact comes before the centres meet, so the cast starts short of the enemy at y -3;
        // anything from -3.9 to -3.1 is accepted.
        EXPECT_NEAR(c.data.Pos.y, -3.5f, 0.4f) << "from where the object touched";
    }

    skills.casts.clear();
    cfg::SkillGenerateObjectCfg wall = Bullet(Entry("DeploySkillCollisionComp", {44}));
    // No enemy stands on this path to the right, so the single cast can only come from the wall.
    BattleGenerateObject* w = Flying(wall, hero, {0, 0}, 0);
    Engine::TestLoop::Seconds(1.5);
    EXPECT_FALSE(w->InUse());
    ASSERT_EQ(skills.casts.size(), 1u) << "a wall contact casts too";
    EXPECT_EQ(skills.casts[0].skillId, 44);
}

} // namespace
