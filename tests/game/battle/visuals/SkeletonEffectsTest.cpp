// Skeletal effects in a running battle on the repository's content: the player of pooled effects
// (the warning effect's template, one 1 s animation "animation") and the behaviour that plays one
// animation of a template with a completion callback.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Register.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonDataAsset.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/visuals/SkeletonHelper.h"
#include "tests/fixtures/battle/BattleFixture.h"
#include "tests/support/Matchers.h"

namespace {

using namespace Game::Battle;

// Covers two ways of playing a skeletal animation to its end. The first fixture plays pooled
// effects in a running battle through the static SkeletonHelper, which tracks one-shot effects and
// returns them to the pool when they complete, while a looping one waits for its caller. The
// second fixture needs no battle: it puts a SkeletonAnimComp on a hand-made object and checks when
// its completion callback runs. Both advance time with the test loop and then look at what is
// left.
constexpr const char* kEffect = "BattleFX_warning";

class SkeletonEffectsTest : public BattleTest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        Engine::RegisterAnim();
        // The hook is static and captures this fixture, so TearDown has to unset it before the
        // fixture is gone.
        BattleHelper::DebugLogHook = [this](std::string_view m) { notes.emplace_back(m); };
        // Has to be listed before the battle is entered, which is when the templates are loaded;
        // PlayEft finds nothing for a key that was not loaded.
        recorder->loadKeys.push_back({kEffect, PreResType::ObjectTemplate});
        ASSERT_TRUE(EnterAndWait());
        Start();
        parent = Engine::SceneObject::Create("parent");
    }
    void TearDown() override {
        // The helper's tracking is static and outlives a test. Clearing comes first, so that
        // playing effects go back while the battle is still there.
        SkeletonHelper::Clear();
        BattleHelper::DebugLogHook = nullptr;
        BattleFixture::TearDown();
    }
    bool Noted(const std::string& text) const {
        for (const std::string& n : notes)
            if (n == text) return true;
        return false;
    }
    static std::string Playing(Engine::SkeletonAnimation* a) {
        Engine::TrackEntry* e = a->GetAnimationState()->GetCurrent(0);
        return e ? e->AnimationName() : "";
    }
    // Back in the pool: inactive and no longer under the parent it was played on.
    bool Recycled(Engine::SkeletonAnimation* a) const {
        // The pointer may still be read after the effect has ended, because the pool keeps the
        // object rather than destroying it.
        return !a->GetSceneObject()->ActiveSelf() && a->GetTransform()->Parent() != parent->GetTransform();
    }

    std::vector<std::string> notes;
    Engine::SceneObject* parent = nullptr;
};

TEST_F(SkeletonEffectsTest, AOneShotEffectPlaysUnderItsParentAndGoesBackToThePoolWhenItEnds) {
    struct Case {
        bool loop;
        size_t tracked;
    };
    // Only the loop flag differs between the two runs: the one-shot effect is tracked (1) and
    // recycled by the helper, the looping one is not tracked (0).
    for (Case c : {Case{false, 1}, Case{true, 0}}) {
        SCOPED_TRACE(c.loop);
        Engine::SkeletonAnimation* a = SkeletonHelper::PlayEft(
            kEffect, "animation", c.loop, parent->GetTransform(), 42, {1, 2, 0}, {2, 2, 1});
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->GetSceneObject()->ActiveSelf());
        EXPECT_EQ(a->GetTransform()->Parent(), parent->GetTransform());
        EXPECT_THAT(a->GetTransform()->LocalPosition(), TestSupport::VecNear({1, 2, 0}));
        EXPECT_THAT(a->GetTransform()->LocalScale(), TestSupport::VecNear({2, 2, 1}));
        EXPECT_EQ(a->GetMeshRenderer()->sortingOrder, 42);
        EXPECT_EQ(Playing(a), "animation");
        EXPECT_EQ(SkeletonHelper::TrackCount(), c.tracked) << "only one-shot effects are tracked";
        // 1.2 s is past the end of the 1 s animation, so the one-shot effect has completed and the
        // looping one is in its second round.
        Engine::TestLoop::Seconds(1.2);
        EXPECT_EQ(Recycled(a), !c.loop) << "a looping effect is its caller's to recycle";
        EXPECT_EQ(SkeletonHelper::TrackCount(), 0u);
        // Nothing else would return the looping effect, and it would stay active under the parent.
        if (c.loop) SkeletonHelper::Recycle(a);
    }
}

// The effect spawned for a missing animation would never end: it goes back to the pool at once
// and the caller gets none. A template that is not loaded spawns nothing.
TEST_F(SkeletonEffectsTest, AMissingAnimationOrTemplateGivesNoEffect) {
    EXPECT_EQ(SkeletonHelper::PlayEft("NotLoaded", "animation", false, parent->GetTransform(), 0), nullptr);
    EXPECT_TRUE(Noted("SkeletonHelper PlayEft missing res: NotLoaded"));

    // Here the template is loaded, so a copy is taken from the pool before the name turns out to
    // be missing; the checks below make sure that this copy is neither tracked nor left behind.
    EXPECT_EQ(SkeletonHelper::PlayEft(kEffect, "nothing", false, parent->GetTransform(), 0), nullptr);
    EXPECT_TRUE(Noted("SkeletonHelper PlayEft missing animation: nothing"));
    EXPECT_EQ(SkeletonHelper::TrackCount(), 0u);
    EXPECT_EQ(parent->GetTransform()->ChildCount(), 0) << "nothing stays under the parent";
    // The pool holds the one copy it made, idle: the next play takes it again.
    Engine::SkeletonAnimation* next =
        SkeletonHelper::PlayEft(kEffect, "animation", false, parent->GetTransform(), 0);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(parent->GetTransform()->ChildCount(), 1);
}

TEST_F(SkeletonEffectsTest, ClearingReturnsEveryPlayingOneShotEffect) {
    std::vector<Engine::SkeletonAnimation*> playing;
    for (int i = 0; i < 3; ++i)
        playing.push_back(SkeletonHelper::PlayEft(kEffect, "animation", false, parent->GetTransform(), 0));
    ASSERT_EQ(SkeletonHelper::TrackCount(), 3u);
    // Halfway through the 1 s animation, so all three are still playing when they are cleared.
    Engine::TestLoop::Seconds(0.5);
    SkeletonHelper::Clear();
    EXPECT_EQ(SkeletonHelper::TrackCount(), 0u);
    for (Engine::SkeletonAnimation* a : playing)
        EXPECT_TRUE(Recycled(a));
    // Passes the moment at which the animations would have ended; a completion still pending would
    // act here on an effect already back in the pool.
    Engine::TestLoop::Seconds(1);
    EXPECT_EQ(SkeletonHelper::TrackCount(), 0u) << "their completions come to nothing";
}

// The behaviour on a template of its own: one skeleton with a 0.5 s animation.
class SkeletonAnimCompTest : public testing::Test {
protected:
    void SetUp() override {
        Engine::RegisterAnim();
        data = Engine::SkeletonDataAsset::FromJson({{"animations", {{{"name", "warn"}, {"duration", 0.5}}}}},
                                                   "Warn");
        Engine::SceneObject* o = Engine::SceneObject::Create("warning");
        o->AddComponent<Engine::MeshRenderer>();
        skeleton = o->AddComponent<Engine::SkeletonAnimation>();
        skeleton->SetSkeletonDataAsset(data.get());
        skeleton->Initialize(true);
        comp = o->AddComponent<SkeletonAnimComp>();
        // The component works on the skeleton and the name given in its fields, so both are set
        // before any PlayAnimation.
        comp->SkeletonAnim = skeleton;
        comp->AnimName = "warn";
    }
    // Owns the asset; the skeleton is handed only a plain pointer to it.
    std::unique_ptr<Engine::SkeletonDataAsset> data;
    Engine::SkeletonAnimation* skeleton = nullptr;
    SkeletonAnimComp* comp = nullptr;
};

TEST_F(SkeletonAnimCompTest, OnlyTheLastCallbackRunsOnceWhenTheAnimationCompletes) {
    std::vector<std::string> calls;
    comp->PlayAnimation([&](SkeletonAnimComp*) { calls.push_back("first"); }, 1);
    Engine::TestLoop::Seconds(0.2);
    // Replaces the first callback 0.2 s into its animation and starts again at twice the speed,
    // where 0.5 s of animation take 0.25 s.
    comp->PlayAnimation([&](SkeletonAnimComp* c) { calls.push_back(c == comp ? "second" : "other"); }, 2);
    EXPECT_FLOAT_EQ(skeleton->timeScale, 2.0f);
    // 0.2 s at double speed is 0.4 s of the animation, not yet its end. The next 0.2 s pass the
    // end, and also the 0.5 s at which the first play would have finished, yet only "second" is
    // recorded.
    Engine::TestLoop::Seconds(0.2);
    EXPECT_TRUE(calls.empty());
    Engine::TestLoop::Seconds(0.2); // 0.5 s at twice the speed
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
    // Further time must not call it again, since the callback is used up by the first completion.
    Engine::TestLoop::Seconds(1);
    EXPECT_EQ(calls, std::vector<std::string>{"second"});

    comp->SetRenderOrder(61);
    EXPECT_EQ(skeleton->GetMeshRenderer()->sortingOrder, 61);
}

TEST_F(SkeletonAnimCompTest, EndingOrABlankNameCallsNothing) {
    int calls = 0;
    comp->PlayAnimation([&](SkeletonAnimComp*) { ++calls; }, 1);
    // Ending drops the waiting callback instead of running it, so code that relies on the callback
    // to go on hears nothing.
    comp->End();
    Engine::TestLoop::Seconds(1);
    EXPECT_EQ(calls, 0);

    comp->AnimName.clear();
    // With no name nothing is played and the callback is not called either, not even at once.
    comp->PlayAnimation([&](SkeletonAnimComp*) { ++calls; }, 1);
    Engine::TestLoop::Seconds(1);
    EXPECT_EQ(calls, 0);
}

} // namespace
