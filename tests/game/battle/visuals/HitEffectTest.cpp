// Frame sequences and the pooled hit effects of a battle.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/Sprite.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/BattleDefines.h"
#include "game/battle/visuals/FrameAnimationCtrl.h"
#include "game/battle/visuals/HitEffectCtrl.h"
#include "tests/fixtures/battle/BattleFixture.h"

namespace {

using namespace Game::Battle;

// Sprites named f0, f1 and so on, which lets a case read from the name which frame is on show. The
// loop case compares the last character alone, so the names stay distinct there for up to ten
// sprites.
struct Frames {
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;
    explicit Frames(int n) {
        for (int i = 0; i < n; ++i)
            sprites.push_back(std::shared_ptr<Engine::Sprite>(
                Engine::Sprite::FromJson({{"name", "f" + std::to_string(i)}, {"rect", {0, 0, 8, 8}}}, "f")));
    }
};

// A sequence that is neither initialised nor playing, so a case can still change its speed and
// frame count before Init. The sprites are shared with the given frames.
FrameAnimationCtrl* MakeSequence(const Frames& frames) {
    Engine::SceneObject* o = Engine::SceneObject::Create("fx");
    o->AddComponent<Engine::SpriteRenderer>();
    auto* anim = o->AddComponent<FrameAnimationCtrl>();
    anim->SpriteList = frames.sprites;
    return anim;
}

// Gives the empty string when there is no renderer or it shows no sprite.
std::string ShownName(const FrameAnimationCtrl* anim) {
    const Engine::Sprite* s = anim->Renderer() ? anim->Renderer()->GetSprite() : nullptr;
    return s ? s->name : "";
}

TEST(FrameAnimationTest, TenSpritesAtTheDefaultsTakeHalfASecond) {
    // Fixes the step at 1/60 s, so the times below don't depend on a rate set by another case.
    Engine::Time::SetTargetFrameRate(60);
    Frames frames(10);
    FrameAnimationCtrl* anim = MakeSequence(frames);
    int completed = 0;
    anim->Init(SpriteSortOrder::HitEffect, false, [&] { ++completed; });
    // Ten sprites at 0.05 s each make the half second.
    EXPECT_FLOAT_EQ(anim->Interval(), 0.05f);
    EXPECT_EQ(anim->Renderer()->sortingOrder, SpriteSortOrder::HitEffect);
    anim->Play();
    EXPECT_EQ(ShownName(anim), "f0");
    // 0.26 / 0.05 is 5.2, so the sixth sprite shows. The extra 0.01 s keeps the check off the
    // exact moment of the change.
    Engine::TestLoop::Seconds(0.26f);
    EXPECT_EQ(ShownName(anim), "f5");
    // 0.46 s in total, still inside the last sprite; the next 0.1 s passes the end at 0.5 s.
    Engine::TestLoop::Seconds(0.2f);
    EXPECT_EQ(completed, 0);
    Engine::TestLoop::Seconds(0.1f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(anim->IsPlaying());
}

// A looping pass starts again from its first sprite: each sprite shows once per pass.
TEST(FrameAnimationTest, ALoopShowsEverySpriteOncePerPass) {
    Engine::Time::SetTargetFrameRate(60);
    Frames frames(3);
    FrameAnimationCtrl* anim = MakeSequence(frames);
    anim->Speed = 20; // 3 sprites in 0.15 s: one every 3 frames
    anim->TotalFrame = 3;
    int passes = 0;
    anim->Init(0, true, [&] { ++passes; });
    anim->Play();
    std::string seen = ShownName(anim);
    // 27 frames are three passes of 9 frames, which brings the sequence to the first sprite of the
    // fourth pass.
    for (int f = 0; f < 27; ++f) {
        Engine::TestLoop::Frames(1);
        // Adds a name when the sprite changes, so the frames a sprite stays on show count once.
        // Comparing the last characters needs a sprite to be on show in each frame.
        if (seen.back() != ShownName(anim).back()) seen += ShownName(anim);
    }
    EXPECT_EQ(seen, "f0f1f2f0f1f2f0f1f2f0");
    EXPECT_EQ(passes, 3);
    EXPECT_TRUE(anim->IsPlaying());
}

// Nothing to show still ends the pass, so that the pool or a spawned object waiting for its end
// is not left waiting.
TEST(FrameAnimationTest, AnEmptySequenceEndsAtTheFirstFrame) {
    Frames none(0);
    FrameAnimationCtrl* anim = MakeSequence(none);
    int completed = 0;
    anim->Init(0, false, [&] { ++completed; });
    anim->Play();
    // The first frame is enough for the end; the second would show up an end reported twice.
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(anim->IsPlaying());
}

// Runs the effect controller inside a started battle and collects the battle's debug messages,
// which is how a missing template is noticed.
class HitEffectTest : public BattleTest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        BattleHelper::DebugLogHook = [this](std::string_view m) { debug.emplace_back(m); };
        ASSERT_TRUE(EnterAndWait());
        Start();
        effects = system->HitEffectCtrl();
    }
    void TearDown() override {
        // The hook is static and captures the fixture, so it must not outlive it. It is cleared
        // before the base clean-up, whose messages are therefore not collected.
        BattleHelper::DebugLogHook = nullptr;
        BattleFixture::TearDown();
    }
    std::vector<std::string> debug;
    HitEffectCtrl* effects = nullptr;
};

TEST_F(HitEffectTest, AnEffectPlaysWhereTheHitIsAndGoesBackToThePoolWhenDone) {
    effects->PlayHitEff(BattleHelper::s_CommonHitEffNames[1], 1.5f, -2, 0);
    ASSERT_EQ(effects->PlayingCount(), 1u);
    Engine::Transform* high = system->HighSceneParent();
    Engine::SceneObject* shown = nullptr;
    // The parent may also hold inactive children, so the effect on show is found by being active,
    // not by its index.
    for (Engine::Transform* child : high->Children())
        if (child->GetSceneObject()->ActiveInHierarchy()) shown = child->GetSceneObject();
    ASSERT_NE(shown, nullptr);
    EXPECT_FLOAT_EQ(shown->GetTransform()->Position().x, 1.5f);
    EXPECT_FLOAT_EQ(shown->GetTransform()->Position().y, -2.0f);
    EXPECT_EQ(shown->GetComponent<Engine::SpriteRenderer>()->GetSprite()->name, "BattleFX_frameshouji2_0");

    Engine::TestLoop::Seconds(0.6f);
    EXPECT_EQ(effects->PlayingCount(), 0u);
    // Reads the same object after the effect is done: it is switched off and kept for reuse, not
    // destroyed.
    EXPECT_FALSE(shown->ActiveInHierarchy());
}

TEST_F(HitEffectTest, AMissingTemplateOrAClosedControllerShowsNothing) {
    effects->PlayHitEff("BattleFX_nothing", 0, 0, 0);
    EXPECT_EQ(effects->PlayingCount(), 0u);
    EXPECT_NE(std::find(debug.begin(), debug.end(), "HitEffectCtrl: missing template BattleFX_nothing"),
              debug.end());

    // The next call uses a known effect name, so being closed is the one reason left for showing
    // nothing.
    effects->SetOpen(false);
    effects->PlayHitEff(BattleHelper::s_CommonHitEffNames[0], 0, 0, 0);
    EXPECT_EQ(effects->PlayingCount(), 0u);
}

TEST_F(HitEffectTest, AFollowingEffectMovesWithItsParentAndLeavingRecyclesEveryEffect) {
    Engine::SceneObject* hero = Engine::SceneObject::Create("hero");
    // One effect hangs on the hero and the other stands free in the scene, so the count after
    // leaving covers both kinds.
    effects->PlayFollowHitEff(BattleHelper::s_CommonHitEffNames[0], hero->GetTransform());
    effects->PlayHitEff(BattleHelper::s_CommonHitEffNames[2], 0, 0, 0);
    ASSERT_EQ(effects->PlayingCount(), 2u);
    ASSERT_EQ(hero->GetTransform()->ChildCount(), 1);
    hero->GetTransform()->SetPosition({3, 4, 0});
    // The effect is a child of the hero with no offset in x, so moving the hero to x = 3 puts the
    // effect there without a frame passing.
    EXPECT_FLOAT_EQ(hero->GetTransform()->GetChild(0)->Position().x, 3.0f);

    Leave(false);
    Engine::TestLoop::Frames(1);
    EXPECT_EQ(effects->PlayingCount(), 0u);
}

} // namespace
