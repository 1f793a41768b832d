// The hit tint and the HP bar over a role, on the virtual clock at 60 frames a second.
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleScene.h"
#include "game/battle/visuals/BattleChangeColor.h"
#include "tests/fixtures/battle/BattleRoleFixture.h"

namespace {

using namespace Game::Battle;
using BattleTest::MakeRole;
using BattleTest::TestRole;

// Drives the tint and HP bar components through HP changes on a role's sheet, then reads the
// result from the objects they touch: the "_Black" colour in the renderer's property block, the
// bar's size and the layer of the bar's objects. The fixture builds a role with its child objects,
// and Add initialises a component on it and lists it for Run. An HP change shows at once, without
// a frame, while the tint and the bar time out only as Run advances the clock and updates the
// listed components. Expected layers and colours come from the BattleHelper statics that SetUp
// writes.
constexpr int kShownLayer = 9;

class HitLooksTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterBattle();
        // The tests count time in frames, so the rate must stay 60: Run(6) is 0.1 s only with this
        // setting.
        Engine::Time::SetTargetFrameRate(60);
        // The two layers must differ, since the layer is how the tests tell a shown bar (9) from a
        // hidden one (0).
        BattleHelper::s_HeroLayer = kShownLayer;
        BattleHelper::s_DefaultLayer = 0;
        // Three distinct colours under one property let a single read tell an enemy's grey, a
        // hero's red and the untinted black apart. The blocks are static, so each test sets them
        // again.
        BattleHelper::s_mpbWhiteColor.SetColor("_Black", {0.627451f, 0.627451f, 0.627451f, 1});
        BattleHelper::s_mpbRedColor.SetColor("_Black", {0.7058824f, 0, 0, 1});
        BattleHelper::s_mpbBlackColor.SetColor("_Black", {0, 0, 0, 1});
    }
    void TearDown() override { BattleHelper::ResetComponentClasses(); }

    // An enemy whose skeleton is on its child "SkeletonAnimation", with an HP bar 2 units wide.
    TestRole* Role(bool isEnemy, int64_t hp) {
        TestRole* role = MakeRole<RoleData>("role", isEnemy, hp);
        Engine::SceneObject* skeleton = Engine::SceneObject::Create("SkeletonAnimation");
        skeleton->GetTransform()->SetParent(role->GetTransform(), false);
        skeleton->AddComponent<Engine::MeshRenderer>();
        // The role carries a renderer of its own besides the skeleton's, so the tests can check
        // which one a component picks: the child's for an enemy, the role's for a hero.
        role->GetSceneObject()->AddComponent<Engine::MeshRenderer>();
        Engine::SceneObject* bar = Engine::SceneObject::Create("HPBar");
        bar->GetTransform()->SetParent(role->GetTransform(), false);
        auto* sprite = bar->AddComponent<Engine::SpriteRenderer>();
        sprite->SetDrawMode(Engine::SpriteDrawMode::Sliced);
        // The width before Init is the width at full HP; later widths are 2 times the share of HP
        // left.
        sprite->SetSize({2, 0.2f});
        // A child of the bar, there to check that a layer change reaches the bar's children too.
        Engine::SceneObject* fill = Engine::SceneObject::Create("Fill");
        fill->GetTransform()->SetParent(bar->GetTransform(), false);
        return role;
    }
    // Call it after Role, so that the renderers and the bar exist when Init runs, and before the
    // HP change under test.
    template <class T> T* Add(TestRole* role) {
        T* c = role->GetSceneObject()->AddComponent<T>();
        c->Init(role, nullptr);
        components.push_back(c);
        return c;
    }
    // Frames of 1/60 s, each followed by the battle's update of the components.
    void Run(int frames) {
        // The engine frame comes first, so each OnUpdate sees the clock already moved on.
        // Components not made by Add get no update here.
        for (int i = 0; i < frames; ++i) {
            Engine::TestLoop::Frames(1);
            for (IBattleComponent* c : components)
                c->OnUpdate();
        }
    }
    static Engine::Color Tint(const BattleChangeColor* c) {
        Engine::MaterialPropertyBlock block;
        c->Renderer()->GetPropertyBlock(block);
        return block.GetColor("_Black");
    }
    static Engine::Color Grey() { return BattleHelper::s_mpbWhiteColor.GetColor("_Black"); }
    static Engine::Color Red() { return BattleHelper::s_mpbRedColor.GetColor("_Black"); }
    static Engine::Color Normal() { return BattleHelper::s_mpbBlackColor.GetColor("_Black"); }
    static int BarLayer(TestRole* role) {
        return role->GetTransform()->Find("HPBar")->GetSceneObject()->Layer();
    }
    static int FillLayer(TestRole* role) {
        return role->GetTransform()->Find("HPBar/Fill")->GetSceneObject()->Layer();
    }

    std::vector<IBattleComponent*> components;
};

TEST_F(HitLooksTest, HitsInARowKeepTheTintUntilAFifthOfASecondAfterTheLast) {
    TestRole* enemy = Role(true, 1000);
    auto* color = Add<EnemyBattleChangeColor>(enemy);
    ASSERT_EQ(color->Renderer(),
              enemy->GetTransform()->Find("SkeletonAnimation")->GetComponent<Engine::MeshRenderer>());
    EXPECT_EQ(Tint(color), Normal());

    // The hits come 6 frames apart, less than the tint lasts, so each one lands on a role that is
    // still tinted.
    for (int hit = 0; hit < 3; ++hit) {
        enemy->sheet->AddHP(-10);
        EXPECT_EQ(Tint(color), Grey());
        Run(6); // 0.1 s
    }
    // 0.1 s after the third hit: still tinted until 0.3 s after it.
    Run(11);
    // The last hit is 6 + 11 = 17 frames back, about 0.283 s, and the first one 29 frames, about
    // 0.483 s. A tint timed from the first hit would be gone by now.
    EXPECT_EQ(Tint(color), Grey());
    // Now 19 frames after the last hit, about 0.317 s.
    Run(2);
    EXPECT_EQ(Tint(color), Normal());
}

TEST_F(HitLooksTest, HealingShowsTheBarButDoesNotTint) {
    TestRole* enemy = Role(true, 1000);
    auto* color = Add<BattleChangeColor>(enemy);
    auto* hp = Add<BattleHP>(enemy);
    EXPECT_FALSE(hp->IsShown());
    EXPECT_EQ(BarLayer(enemy), 0);
    enemy->sheet->AddHP(-500);
    // Half a second outlasts the tint of the hit, so a grey found after the healing could only
    // come from the healing.
    Run(30);
    enemy->sheet->AddHP(250);
    EXPECT_TRUE(hp->IsShown());
    EXPECT_EQ(BarLayer(enemy), kShownLayer);
    EXPECT_EQ(FillLayer(enemy), kShownLayer);
    // 1000 - 500 + 250 leaves 750 of 1000, a share of 0.75 and a width of 1.5. The height must not
    // change.
    EXPECT_FLOAT_EQ(hp->Size().x, 2 * 0.75f);
    EXPECT_FLOAT_EQ(hp->Size().y, 0.2f);
    EXPECT_EQ(Tint(color), Normal());
}

TEST_F(HitLooksTest, TheBarHidesOneAndAHalfSecondsAfterTheLastChange) {
    TestRole* enemy = Role(true, 40);
    auto* hp = Add<BattleHP>(enemy);
    enemy->sheet->AddHP(-20);
    Run(60);
    enemy->sheet->AddHP(-19); // 1 HP of 40 left
    EXPECT_FLOAT_EQ(hp->Size().x, 2.0f / 40.0f);
    // 88 frames are about 1.47 s after the second change but 148 frames, about 2.47 s, after the
    // first, so the second change must have restarted the time. Four more make 92 frames, about
    // 1.53 s.
    Run(88);
    EXPECT_TRUE(hp->IsShown());
    Run(4);
    EXPECT_FALSE(hp->IsShown());
    EXPECT_EQ(BarLayer(enemy), 0);
    EXPECT_EQ(FillLayer(enemy), 0);
}

// A kill takes HP below 0 and the sheet still announces it: the bar must show empty, not keep
// the width of the previous hit; a role without maximum HP shows an empty bar.
TEST_F(HitLooksTest, AKillingHitTintsAndEmptiesTheBar) {
    TestRole* enemy = Role(true, 100);
    auto* color = Add<BattleChangeColor>(enemy);
    auto* hp = Add<BattleHP>(enemy);
    enemy->sheet->AddHP(-40);
    ASSERT_FLOAT_EQ(hp->Size().x, 2 * 0.6f);
    // 60 - 500 is -440; taken as it is, that share would give a width of -8.8, so the bar has to
    // stop at 0.
    enemy->sheet->AddHP(-500);
    EXPECT_EQ(Tint(color), Grey());
    EXPECT_FLOAT_EQ(hp->Size().x, 0.0f);

    TestRole* empty = Role(true, 100);
    auto* emptyBar = Add<BattleHP>(empty);
    // With a maximum of 0 the share has no divisor, and the bar must still come out at width 0.
    empty->sheet->MaxHP = 0;
    empty->sheet->AddHP(-5);
    EXPECT_FLOAT_EQ(emptyBar->Size().x, 0.0f);
}

TEST_F(HitLooksTest, AHeroIsTintedRedAndClearedWhenRecycled) {
    TestRole* hero = Role(false, 1000);
    auto* color = Add<BattleHeroChangeColor>(hero);
    ASSERT_EQ(color->Renderer(), hero->GetComponent<Engine::MeshRenderer>());
    hero->sheet->AddHP(-1);
    EXPECT_EQ(Tint(color), Red());
    // Recycling does two things: it clears the tint at once, with no frame run, and it stops the
    // component from hearing HP changes. The second hit checks the latter.
    color->OnRecycle();
    EXPECT_EQ(Tint(color), Normal());
    hero->sheet->AddHP(-1); // no longer listening
    EXPECT_EQ(Tint(color), Normal());
}

TEST_F(HitLooksTest, AnEnemyTintIsClearedAtBattleEnd) {
    TestRole* enemy = Role(true, 1000);
    auto* color = Add<EnemyBattleChangeColor>(enemy);
    enemy->sheet->AddHP(-1);
    ASSERT_EQ(Tint(color), Grey());
    // No frame runs between the hit and the end, so the tint is cleared by OnEnd and not by its
    // time running out.
    color->OnEnd();
    EXPECT_EQ(Tint(color), Normal());
}

} // namespace
