// The registry's grid and limit, the enemies' sheets and deaths, and the repeatability of a battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "game/battle/BattleSystem.h"
#include "game/battle/enemies/BattleEnemyPhyX.h"
#include "game/battle/objects/AllBattleGenObjCtrl.h"
#include "game/battle/objects/BattleGenerateObject.h"
#include "game/battle/skills/SkillCtrl.h"
#include "tests/fixtures/battle/EnemyFixture.h"
#include "tests/support/Matchers.h"

namespace EnemyTest {
namespace {

// Cells are numbered row by row from the lower corner, six to a row, so the one above cell n is n
// + 6. Each list holds the neighbours in rising order and ends with the cell itself, and this test
// pins that order as well as the members.
TEST(EnemyGrid, NeighboursListTheCellsAroundAndTheCellLast) {
    AllEnemyCtrl reg;
    reg.OnEnter();
    EXPECT_EQ(reg.BoardNearby()[0], (std::vector<int32_t>{1, 6, 7, 0}));
    EXPECT_EQ(reg.BoardNearby()[7], (std::vector<int32_t>{0, 1, 2, 6, 8, 12, 13, 14, 7}));
    // Cell 5 ends the first row, a corner: 4, 10, 11 and itself make four. Cell 6 starts the
    // second row, on an edge: 0, 1, 7, 12, 13 and itself make six. Neither wraps round to the
    // neighbouring row, though 5 and 6 are consecutive numbers.
    EXPECT_EQ(reg.BoardNearby()[5].size(), 4u);
    EXPECT_EQ(reg.BoardNearby()[6].size(), 6u);
}

// The index is column + 6 * row, counted from the corner (-7.02, -10.8). For (0.1, 0.1) the column
// is 7.12 / 2.34, cut to 3, and the row 10.9 / 1.8, cut to 6, which gives 39.
TEST(EnemyGrid, PositionsOutsideTheFieldLandInTheNearestEdgeCell) {
    AllEnemyCtrl reg;
    reg.OnEnter(); // the wave battle's field: 14.04 x 21.6, cells 2.34 x 1.8
    struct Case {
        Engine::Vector2 p;
        int32_t cell;
    };
    // Column and row are clamped separately: (7.5, 0) keeps row 6 and is held to column 5, while
    // (0, -50) keeps column 3 and is held to row 0. A NaN coordinate has to give a valid index
    // too, and it takes column 0.
    for (Case c : {Case{{0.1f, 0.1f}, 3 + 6 * 6}, Case{{-7.02f, -10.8f}, 0}, Case{{7.5f, 0}, 5 + 6 * 6},
                   Case{{-9.5f, 0}, 0 + 6 * 6}, Case{{100, 100}, 71}, Case{{0, -50}, 3},
                   Case{{std::nanf(""), 0}, 0 + 6 * 6}}) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(reg.CellIndexOf(c.p), c.cell);
    }
}

// While a shield stands, a hit goes to the shield alone, even one larger than what is left of it:
// 1500 against 1000 leaves the shield at 0 and HP at 5000. Only the following hit of 300 reaches
// HP, giving 4700.
TEST(BossData, TheShieldTakesWholeHitsAndLosesTheExcess) {
    BOSSData data(BattleTest::AttrRows());
    data.AllAttrsCtrl.SetValue(cfg::Role::AttrType::HP, 5000, "origin", true);
    data.BindAttrs();
    data.SetInitValue();
    std::vector<float> shares;
    // Registered before the first InitDefense, because raising the shield already sends a share:
    // 1.0 when it is raised, then 0.0 when it breaks. The hit of 300 that lands on HP sends none.
    data.DefensePerChange.Register(Lumo::Action<float>([&](float s) { shares.push_back(s); }));
    data.InitDefense(1000);
    data.AddHP(-1500);
    EXPECT_EQ(data.Defense(), 0);
    EXPECT_EQ(data.CurHP, 5000);
    data.AddHP(-300);
    EXPECT_EQ(data.CurHP, 4700);
    EXPECT_EQ(shares, (std::vector<float>{1.0f, 0.0f}));
    // Raising the second shield sends the third share. ResetDefense then drops the shield
    // silently, and the last hit of 10 goes straight to HP, 4700 to 4690.
    data.InitDefense(200);
    data.ResetDefense();
    EXPECT_EQ(shares.size(), 3u) << "a reset sends nothing";
    data.AddHP(-10);
    EXPECT_EQ(data.CurHP, 4690);
}

class EnemyBattle : public EnemyFixture {};

TEST_F(EnemyBattle, EnemiesGetTheLevelsStatsAndDeathsRecycleThemIntoThePool) {
    Engine::Random::InitState(1);
    ASSERT_TRUE(EnterLevel(Level(2))); // +20 % HP on chapter 1 (no chapter bonus)
    Engine::TestLoop::Seconds(1.5);
    ASSERT_FALSE(Registry().EnemyList().empty());
    BattleEnemy* first = Registry().EnemyList().front();
    // These are the rows' base values with the level's 20 % on top: 300 gives 360, 80 gives 96 and
    // 100 gives 120. Which row comes first depends on the spawn, so the expectation is chosen by
    // the enemy's ID.
    const int64_t expectHP = first->Cfg()->ID == 3 ? 360 : (first->Cfg()->ID == 2 ? 96 : 120);
    EXPECT_EQ(first->GetRoleData()->MaxHP, expectHP);
    if (first->Cfg()->IsElite) {
        EXPECT_NE(dynamic_cast<EliteEnemyData*>(first->GetRoleData()), nullptr);
    }
    // The object and the id are noted before the kill, since reuse gives the enemy a fresh id. The
    // object's address is what identifies it again in the next wave.
    Engine::SceneObject* object = first->GetSceneObject();
    int32_t oldId = first->Id;
    Kill([&](BattleEnemy* e) { return e == first; });
    EXPECT_FALSE(object->ActiveSelf()) << "back in the pool";
    EXPECT_EQ(std::count(Registry().EnemyList().begin(), Registry().EnemyList().end(), first), 0);
    EXPECT_EQ(wave->KillEnemyCount(), 1);

    // The next wave reuses pooled objects with fresh ids; a reused enemy steers by its new id.
    Kill();
    // The Kill above has no filter and so clears the rest of the wave, which lets the next one
    // come; this gives it time to appear.
    Engine::TestLoop::Seconds(1.5);
    bool reused = false;
    for (BattleEnemy* e : Registry().EnemyList())
        if (e->GetSceneObject() == object) {
            reused = true;
            EXPECT_NE(e->Id, oldId);
            EXPECT_TRUE(e->IsAlive);
            // A reused enemy must start at full HP, although its object was last used by an enemy
            // that died at none.
            EXPECT_EQ(e->GetRoleData()->CurHP, e->GetRoleData()->MaxHP);
        }
    EXPECT_TRUE(reused);
}

// An enemy's skill comes round on its row's cooldown: the first cast once the cooldown has run,
// the next after another full one. The archer's shipped 3 s is also the skill controller's own
// default, so its row is given 2 s here.
TEST_F(EnemyBattle, AnEnemysSkillComesRoundOnItsRowsCooldown) {
    Engine::Random::InitState(1);
    // The row is changed before the level is entered, so that the archers are built from it. The
    // change stays within this case because SetUp loads the tables from a new pack each time.
    const_cast<cfg::EnemyCfg*>(tables->Enemy->GetOrDefault(2))->SkillCoolTime = 2;
    ASSERT_TRUE(EnterLevel(Level(1), LevelType::Normal, tables->EnemyChapter->GetOrDefault(2)));
    BattleEnemy* archer = nullptr;
    // Polled every frame so that the archer is caught as it appears; the timings below count from
    // that moment.
    Engine::TestLoop::FramesUntil(
        [&] {
            for (BattleEnemy* e : Registry().EnemyList())
                if (e->Cfg() && e->Cfg()->ID == 2) archer = e;
            return archer != nullptr;
        },
        60 * 10);
    ASSERT_NE(archer, nullptr) << "chapter 2 spawns archers";
    auto* skills = dynamic_cast<Game::Battle::SkillCtrl*>(archer->SkillCtrl);
    ASSERT_NE(skills, nullptr);
    EXPECT_FLOAT_EQ(skills->CoolTime(), 2.0f);
    std::vector<double> casts;
    const Lumo::Action<BattleRole*> onCast([&](BattleRole*) { casts.push_back(Engine::Time::GameTime()); });
    archer->DeploySkillEvent().Register(onCast);
    Engine::TestLoop::Seconds(1.0);
    // One second into a cooldown of two is about half way, hence the wide band around 0.5.
    EXPECT_GT(skills->CoolTimePer(), 0.3f);
    EXPECT_LT(skills->CoolTimePer(), 0.7f);
    // Together with the second above this makes 4.5 s: casts fall at about 2 s and 4 s, and a
    // third would need 6 s. With a cooldown of 3 s there would be only one.
    Engine::TestLoop::Seconds(3.5);
    // The handler writes to a local vector, and the battle outlives this function until TearDown,
    // so it must be taken off before the vector goes.
    archer->DeploySkillEvent().Unregister(onCast);
    ASSERT_EQ(casts.size(), 2u);
    EXPECT_NEAR(casts[1] - casts[0], 2.0, 0.1);
}

// Each enemy the level makes ahead reserves its skill's pre-created objects, and those
// reservations are part of the load pass: by the time the pass is gathered, chapter 2's level 1
// (6 enemies, half of them archers) has reserved the archer's shot three times.
TEST_F(EnemyBattle, EveryEnemyMadeAheadReservesItsSkillWithinTheLoadPass) {
    const std::string bullet = tables->SkillGenerateObject->GetOrDefault(105)->Res;
    // Registered after every controller of the battle: it reads what the pass gathered.
    struct Last final : IBattleCtrl {
        std::string_view CtrlName() const override { return "LastInThePass"; }
        void Init(BattleSystem& battle) override { system = &battle; }
        // Reads the count in the middle of the pass. It depends on being called after the
        // controllers that reserve, which is why this one is registered last.
        void AddLoadRes() override {
            const auto& counts = system->SkillSystem().PreCreateGenerateInfo();
            auto it = counts.find(bullet);
            inPass = it == counts.end() ? 0 : it->second;
        }
        void OnStart() override {}
        void OnEnd() override {}
        void OnEnter() override {}
        void OnLeave() override {}
        BattleSystem* system = nullptr;
        std::string bullet;
        // Empty until AddLoadRes has run, so a pass that never reached this controller is told
        // apart from one that reserved nothing.
        std::optional<int32_t> inPass;
    };
    // Ownership moves to the battle system with the unique_ptr; the returned pointer is only for
    // reading the result while the system lives.
    Last* last = system->RegisterBattleCtrl(std::make_unique<Last>());
    last->bullet = bullet;
    std::optional<int32_t>& inPass = last->inPass;
    ASSERT_TRUE(EnterLevel(Level(1), LevelType::Normal, tables->EnemyChapter->GetOrDefault(2)));
    ASSERT_TRUE(inPass.has_value());
    auto& skills = system->SkillSystem();
    // One reservation is measured instead of assumed, as a skill may reserve more than one object:
    // take the count, reserve the archer's skill once more, and take the difference. The value in
    // inPass was copied during the pass, so the extra reservation does not alter it.
    const int32_t before =
        skills.PreCreateGenerateInfo().count(bullet) ? skills.PreCreateGenerateInfo().at(bullet) : 0;
    skills.AddPreLoadRes(tables->Enemy->GetOrDefault(2)->SkillId); // the archer's shot
    const int32_t one = skills.PreCreateGenerateInfo().at(bullet) - before;
    ASSERT_GT(one, 0);
    EXPECT_EQ(*inPass, 3 * one);
}

// An enemy of a later wave often comes out of the pooled object of one killed elsewhere. Its body
// must stand where it is drawn: a leader running into it hurts it, and it keeps inside the walls.
TEST_F(EnemyBattle, AReusedEnemyIsTouchedWhereItStands) {
    Engine::Random::InitState(3);
    heroes.heroAttack = 30;
    ASSERT_TRUE(EnterLevel(Level(1)));
    Engine::TestLoop::Seconds(1.5);
    std::vector<const Engine::SceneObject*> firstWave;
    // The objects are kept only to be compared by address later, so nothing here reads a recycled
    // enemy.
    for (BattleEnemy* e : Registry().EnemyList())
        firstWave.push_back(e->GetSceneObject());
    ASSERT_FALSE(firstWave.empty());
    heroes.MoveLeader({2.5f, 6}); // the first wave chases the leader away from where it came
    Engine::TestLoop::Seconds(1);
    Kill();
    BattleEnemy* reused = nullptr;
    ASSERT_TRUE(Engine::TestLoop::FramesUntil(
        [&] {
            for (BattleEnemy* e : Registry().EnemyList())
                if (std::count(firstWave.begin(), firstWave.end(), e->GetSceneObject())) reused = e;
            return reused != nullptr;
        },
        60 * 5));
    Engine::TestLoop::Frames(2);
    const Engine::Vector2 at = reused->GetPos();
    const auto* box = reused->GetSceneObject()->GetComponent<Engine::BoxCollider2D>();
    // Bounds gives a corner and a size, so the centre is the corner plus half the size. It comes
    // from the collider, whereas GetPos gives the enemy's own position; a body left at the old
    // place would show as a gap between them.
    const Engine::Rect b = box->Bounds();
    EXPECT_THAT(Engine::Vector2(b.x + b.width / 2, b.y + b.height / 2), TestSupport::VecNear(at, 1e-3f));

    const int64_t hp = reused->GetRoleData()->CurHP;
    ASSERT_TRUE(Engine::TestLoop::FramesUntil(
        [&] {
            // The enemy keeps moving, so the leader is put on it again in every frame until a
            // contact takes HP. The hero attack of 30 set above matters here, as the fixture's
            // default is 0.
            heroes.MoveLeader(reused->GetPos());
            return reused->GetRoleData()->CurHP < hp;
        },
        60))
        << "the leader on the enemy never touched it";
}

TEST_F(EnemyBattle, HeroContactHurtsBothSidesAndKnocksTheEnemyBack) {
    Engine::Random::InitState(2);
    heroes.heroAttack = 30;
    ASSERT_TRUE(EnterLevel(Level(1)));
    Engine::TestLoop::Seconds(1.5);
    ASSERT_FALSE(Registry().EnemyList().empty());
    BattleEnemy* enemy = Registry().EnemyList().front();
    auto* phyx = enemy->GetSceneObject()->GetComponent<BattleEnemyPhyX>();
    ASSERT_NE(phyx, nullptr);
    RoleData* heroData = heroes.GetLeader()->GetRoleData();
    int64_t heroHP = heroData->CurHP, enemyHP = enemy->GetRoleData()->CurHP;
    auto* heroCollider = heroes.GetLeader()->GetSceneObject()->GetComponent<Engine::BoxCollider2D>();
    // The contact is dealt by a direct call, so the test does not depend on when physics would
    // report one. The result tells whether the collider was a hero's: true here, false for the
    // wall below.
    EXPECT_TRUE(phyx->DealCollisionWithHero(heroCollider, true));
    EXPECT_LT(heroData->CurHP, heroHP);
    EXPECT_LT(enemy->GetRoleData()->CurHP, enemyHP);
    EXPECT_EQ(phyx->PushCtrl()->PushAttacker(), heroes.GetLeader());

    // Read again because the first contact has already lowered it; the check below must compare
    // with the HP just before the second contact.
    heroHP = heroData->CurHP;
    heroes.GetLeader()->AddStateBit(RoleState::AvoidColHurt, "test");
    phyx->DealCollisionWithHero(heroCollider, false);
    EXPECT_EQ(heroData->CurHP, heroHP) << "no contact damage with AvoidColHurt";

    auto* wall = Engine::SceneObject::Create("wall");
    wall->tag = "Wall";
    auto* wallCollider = wall->AddComponent<Engine::BoxCollider2D>();
    EXPECT_FALSE(phyx->DealCollisionWithHero(wallCollider, true));
}

// A push makes the enemy slide under its push drag; once the knock-back is spent it steers again
// and has forgotten the pusher, so a later wall contact runs no stale wall action.
TEST_F(EnemyBattle, APushSlidesTheEnemyUntilItsSpentAndThenForgetsThePusher) {
    Engine::Random::InitState(6);
    ASSERT_TRUE(EnterLevel(Level(1)));
    Engine::TestLoop::Seconds(1.5);
    ASSERT_FALSE(Registry().EnemyList().empty());
    BattleEnemy* enemy = Registry().EnemyList().front();
    auto* phyx = enemy->GetSceneObject()->GetComponent<BattleEnemyPhyX>();
    int walls = 0;
    phyx->Push(heroes.GetLeader(), {3, 0}, [&](BattleEnemy*, BattleRole*) { ++walls; });
    EXPECT_EQ(phyx->State(), EnemyPhyXState::Push);
    EXPECT_FLOAT_EQ(phyx->Rigidbody2D()->LinearDrag(), enemy->Cfg()->PushDrag);
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return phyx->State() == EnemyPhyXState::Normal; }, 300));
    EXPECT_EQ(phyx->PushCtrl()->PushAttacker(), nullptr);
    EXPECT_FLOAT_EQ(phyx->Rigidbody2D()->LinearDrag(), 0);
    // Called by hand after the push is spent: the action given to Push must have been dropped with
    // the pusher, so the counter stays at 0.
    phyx->PushCtrl()->DealCollisionWall();
    EXPECT_EQ(walls, 0) << "the spent push's wall action never runs";

    // A wall met during the push runs its action once; a charging enemy keeps its charge.
    phyx->Push(heroes.GetLeader(), {3, 0}, [&](BattleEnemy*, BattleRole*) { ++walls; });
    // Two wall contacts in one push: the first uses the action up and the second finds none, so
    // the counter reads 1.
    phyx->PushCtrl()->DealCollisionWall();
    phyx->PushCtrl()->DealCollisionWall();
    EXPECT_EQ(walls, 1);
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return phyx->State() == EnemyPhyXState::Normal; }, 300));
    phyx->BeginHeadButting(5, 1);
    // No frame runs between the charge and this push, so only the push could have changed the
    // state.
    phyx->Push(heroes.GetLeader(), {1, 0}, nullptr);
    EXPECT_EQ(phyx->State(), EnemyPhyXState::PrepareHeadButting);
}

TEST_F(EnemyBattle, ADyingEnemyDropsACoinWhenTheRollAllowsIt) {
    Engine::Random::InitState(8);
    ASSERT_TRUE(EnterLevel(Level(1)));
    Engine::TestLoop::Seconds(1.5);
    ASSERT_GE(Registry().EnemyList().size(), 2u);
    AllBattleGenObjCtrl* objects = system->AllBattleGenObjCtrl();
    ASSERT_NE(objects, nullptr);
    size_t before = objects->AbsorbableObjects().size();
    // Adding the negated current value cancels it and leaves the last term. A chance of 0.3 gets
    // -1.3 and becomes -1, which no roll meets; further down, -1 gets +2 and becomes 1.
    Registry().AddCoppersDroppedPer(-Registry().CoppersDroppedPer() - 1); // never
    BattleEnemy* first = Registry().EnemyList().front();
    Kill([&](BattleEnemy* e) { return e == first; });
    EXPECT_EQ(objects->AbsorbableObjects().size(), before);
    Registry().AddCoppersDroppedPer(-Registry().CoppersDroppedPer() + 1); // always
    BattleEnemy* second = Registry().EnemyList().front();
    // Taken before the kill, because death sends the enemy back to the pool and its position can
    // no longer be relied on. The coin must lie where the enemy died.
    Engine::Vector2 at = second->GetPos();
    Kill([&](BattleEnemy* e) { return e == second; });
    ASSERT_EQ(objects->AbsorbableObjects().size(), before + 1);
    EXPECT_LT(Engine::Vector2::Distance(objects->AbsorbableObjects().back()->GetPos(), at), 0.01f);
}

TEST_F(EnemyBattle, AHeadbuttStandsTheEnemyThenThrowsItAtTheLeader) {
    Engine::Random::InitState(4);
    ASSERT_TRUE(EnterLevel(Level(1)));
    Engine::TestLoop::Seconds(1.5);
    ASSERT_FALSE(Registry().EnemyList().empty());
    BattleEnemy* enemy = Registry().EnemyList().front();
    auto* phyx = enemy->GetSceneObject()->GetComponent<BattleEnemyPhyX>();
    phyx->BeginHeadButting(0.5f, 3);
    EXPECT_EQ(phyx->State(), EnemyPhyXState::PrepareHeadButting);
    // This shorter charge would be over after 0.1 s. The enemy still stands at 0.3 s and is thrown
    // by 0.6 s, so the first charge's 0.5 s is the one that counts.
    phyx->BeginHeadButting(0.1f, 9);
    Engine::TestLoop::Seconds(0.3);
    EXPECT_EQ(phyx->State(), EnemyPhyXState::PrepareHeadButting) << "a second charge changes nothing";
    EXPECT_LT(phyx->Rigidbody2D()->Velocity().Magnitude(), 0.05f);
    Engine::TestLoop::Seconds(0.3);
    EXPECT_EQ(phyx->State(), EnemyPhyXState::HeadButting);
    Engine::Vector2 toLeader = (heroes.GetLeader()->GetPos() - enemy->GetPos()).Normalized();
    // Both vectors are normalized, so the dot product is the cosine of the angle between them;
    // above 0.9 means within about 26 degrees of the leader.
    EXPECT_GT(Engine::Vector2::Dot(phyx->Rigidbody2D()->Velocity().Normalized(), toLeader), 0.9f);
    phyx->CollisionUpdateState();
    EXPECT_EQ(phyx->State(), EnemyPhyXState::Normal);
}

TEST_F(EnemyBattle, TheSameSeedGivesTheSameBattleAndAnotherSeedAnotherOne) {
    auto run = [&](uint64_t seed) {
        // Each run starts from a new world and battle, and the seed is set after that and before
        // the level is entered, so equal seeds begin at the same point of the random sequence.
        Restart();
        Engine::Random::InitState(seed);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this lambda
        // returns the hash.
        EXPECT_TRUE(EnterLevel(Level(2)));
        uint64_t h = 1469598103934665603ull;
        // Folds in raw bytes one after another, so both their values and their order count; a
        // position that differs in its last bit gives another hash.
        auto mix = [&](const void* p, size_t n) {
            auto* b = static_cast<const unsigned char*>(p);
            for (size_t i = 0; i < n; ++i)
                h = (h ^ b[i]) * 1099511628211ull;
        };
        for (int frame = 0; frame < 60 * 5; ++frame) {
            // Fifteen rounds of kills in 300 frames, the first on frame 0. Picking by id keeps the
            // victims the same whenever the battle itself is the same.
            if (frame % 20 == 0) Kill([](BattleEnemy* e) { return e->Id % 3 == 0; });
            // The leader walks a fixed square.
            float t = static_cast<float>(frame) / 60.0f;
            // The path depends on the frame number alone, never on a clock, so the leader's
            // movement is identical in every run.
            heroes.MoveLeader({-1.8f + std::sin(t), std::cos(t)});
            Engine::TestLoop::Frames(1);
        }
        for (BattleEnemy* e : Registry().EnemyList()) {
            Engine::Vector2 p = e->GetPos();
            // Fields are mixed one by one and not as whole objects, whose pointers could differ
            // between equal battles. The list's order enters the hash too.
            mix(&e->Id, sizeof e->Id);
            mix(&p, sizeof p);
            mix(&e->GetRoleData()->CurHP, sizeof(int64_t));
        }
        // Dead enemies are no longer in the list, so the kill count is what carries them into the
        // hash.
        int32_t kills = wave->KillEnemyCount();
        mix(&kills, sizeof kills);
        return h;
    };
    uint64_t a = run(42), b = run(42), c = run(43);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

} // namespace
} // namespace EnemyTest
