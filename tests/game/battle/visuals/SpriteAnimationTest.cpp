// The sprite-animation kit: the frame animator's timing, loops, triggers and clip switches, and the
// sprite animator behaviour on a template.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Assert.h"
#include "engine/core/ComponentFields.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Register.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/visuals/SpriteAnimation.h"

namespace {

using namespace Game::SpriteAnimation;

// What an animator reported, in order: "f<index>", "t:<trigger>", "end".
struct Recorder {
    std::vector<std::string> seen;
    void Attach(FrameAnimator& a) {
        a.SetOnFrameChanged([this](int32_t i) { seen.push_back("f" + std::to_string(i)); });
        a.SetOnTrigger([this](const std::string& t) { seen.push_back("t:" + t); });
        a.SetOnClipComplete([this] { seen.push_back("end"); });
    }
    std::string Joined() const {
        std::string s;
        for (const std::string& e : seen)
            s += (s.empty() ? "" : " ") + e;
        return s;
    }
};

std::vector<Frame> FramesOf(std::initializer_list<int32_t> indices) {
    std::vector<Frame> frames;
    for (int32_t i : indices)
        frames.emplace_back(i);
    return frames;
}

// Steps of exactly one frame at 8 frames per second.
constexpr float kOneFrame = 0.125f;

TEST(FrameAnimatorTest, AClipOfFourFramesAtEightPerSecondEndsHalfASecondAfterPlay) {
    Clip walk("walk", 8, {Frame(10), Frame(11, "step"), Frame(12, ""), Frame(13)});
    FrameAnimator animator({&walk});
    Recorder rec;
    rec.Attach(animator);
    animator.Play(&walk, false);
    EXPECT_EQ(rec.Joined(), "f10");
    EXPECT_TRUE(animator.IsPlaying());
    for (int k = 0; k < 3; ++k)
        animator.Tick(kOneFrame);
    EXPECT_EQ(rec.Joined(), "f10 f11 t:step f12 f13") << "an empty trigger name raises nothing";
    animator.Tick(kOneFrame); // 0.5 s
    EXPECT_EQ(rec.Joined(), "f10 f11 t:step f12 f13 end");
    EXPECT_FALSE(animator.IsPlaying());
    animator.Tick(kOneFrame);
    animator.Tick(kOneFrame);
    EXPECT_EQ(rec.seen.size(), 6u) << "one completion, then nothing";
}

// Time left over carries to the next tick; a long tick advances one frame and the rest of its time
// comes out one frame per later tick.
TEST(FrameAnimatorTest, AtMostOneFramePerTickAndTheTimeLeftCarriesOver) {
    Clip clip("c", 8, FramesOf({0, 1, 2, 3, 4, 5}));
    FrameAnimator animator;
    Recorder rec;
    rec.Attach(animator);
    animator.Play(&clip, false);
    animator.Tick(0.0625f); // half a frame
    EXPECT_EQ(rec.Joined(), "f0");
    animator.Tick(0.0625f);
    EXPECT_EQ(rec.Joined(), "f0 f1");
    animator.Tick(0.25f); // two frames' time
    EXPECT_EQ(rec.Joined(), "f0 f1 f2");
    animator.Pause();
    animator.Tick(kOneFrame);
    EXPECT_EQ(rec.Joined(), "f0 f1 f2") << "paused";
    animator.Resume();
    animator.Tick(0);
    EXPECT_EQ(rec.Joined(), "f0 f1 f2 f3") << "the frame carried from the long tick";
    animator.Tick(0);
    EXPECT_EQ(rec.Joined(), "f0 f1 f2 f3");
}

TEST(FrameAnimatorTest, ALoopingClipStartsAgainAtItsFirstFrame) {
    Clip spin("spin", 8, FramesOf({0, 1, 2}));
    FrameAnimator animator;
    Recorder rec;
    rec.Attach(animator);
    animator.Play(&spin, true);
    EXPECT_TRUE(spin.Loop());
    for (int k = 0; k < 6; ++k)
        animator.Tick(kOneFrame);
    EXPECT_EQ(rec.Joined(), "f0 f1 f2 f0 f1 f2 f0");
    EXPECT_TRUE(animator.IsPlaying());
}

TEST(FrameAnimatorTest, AnEmptyClipShowsNothingAndEndsAtItsFirstFrameUnlessItLoops) {
    Clip none("none", 8, {});
    FrameAnimator animator;
    Recorder rec;
    rec.Attach(animator);
    animator.Play(&none, false);
    animator.Tick(kOneFrame);
    EXPECT_EQ(rec.Joined(), "end");

    Clip loopNone("loopNone", 8, {});
    animator.Play(&loopNone, true);
    for (int k = 0; k < 4; ++k)
        animator.Tick(kOneFrame);
    EXPECT_EQ(rec.Joined(), "end");
    EXPECT_TRUE(animator.IsPlaying());
}

// Switching clips starts the new one at its first frame, whatever frame the old one was on, so a
// shorter clip, or a finished one played again after another, is never read past its end.
TEST(FrameAnimatorTest, EveryPlayStartsAtTheFirstFrame) {
    Clip longClip("long", 8, FramesOf({0, 1, 2, 3}));
    Clip shortClip("short", 8, FramesOf({20, 21}));
    FrameAnimator animator({&longClip, &shortClip});
    Recorder rec;
    rec.Attach(animator);
    animator.Play(&longClip, false);
    for (int k = 0; k < 4; ++k)
        animator.Tick(kOneFrame); // finished: the index is past the last frame
    rec.seen.clear();
    EXPECT_TRUE(animator.Play("short", false));
    animator.Tick(kOneFrame);
    EXPECT_TRUE(animator.Play("long", false));
    EXPECT_EQ(rec.Joined(), "f20 f21 f0");
    EXPECT_EQ(animator.CurrentFrameIndex(), 0);

    // The current clip again, or no clip, changes nothing.
    animator.Play(&longClip, true);
    animator.Play(nullptr, true);
    EXPECT_FALSE(longClip.Loop());
    EXPECT_EQ(animator.CurrentClip(), &longClip);
    EXPECT_FALSE(animator.Play("missing", false));
    EXPECT_EQ(rec.Joined(), "f20 f21 f0");
}

TEST(FrameAnimatorTest, MisusesFail) {
    FrameAnimator animator;
    FrameAnimator other;
    EXPECT_NO_THROW(animator.SetChildren({&other}));
    EXPECT_EQ(animator.Children().size(), 1u);
    try {
        animator.SetChildren({&other, &animator});
        ADD_FAILURE() << "a list holding the parent was taken";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(
            e.what(),
            "The list of children cannot contain the parent animator. This would cause an infinite loop");
    }
    EXPECT_EQ(animator.Children().size(), 1u) << "the earlier list stays";
    EXPECT_THROW(animator.SetFlip(true), Engine::MisuseError);
    EXPECT_THROW(static_cast<void>(animator.Flip()), Engine::MisuseError);

    // Disposed: the callbacks and the clip are gone.
    Clip clip("c", 8, FramesOf({0, 1}));
    Recorder rec;
    rec.Attach(animator);
    animator.Play(&clip, false);
    animator.Dispose();
    animator.Tick(kOneFrame);
    EXPECT_EQ(animator.CurrentClip(), nullptr);
    EXPECT_EQ(rec.Joined(), "f0");
}

class SpriteAnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::RegisterRender();
        Engine::ComponentRegistry::Register<SpriteAnimator>("SpriteAnimator");
        Engine::Time::SetTargetFrameRate(60);
    }
    static std::string Shown(const Engine::SceneObject* o) {
        const Engine::Sprite* s = o->GetComponent<Engine::SpriteRenderer>()->GetSprite();
        return s ? s->name : "";
    }
};

// The template's clips and sprites: a four-frame clip at 8 per second whose frames name sprites
// 0, 1, 2 and one out of range, with a trigger on the second frame.
constexpr const char* kBlinkTemplate = R"({
  "name": "Blink",
  "components": [
    {"type": "SpriteRenderer"},
    {"type": "SpriteAnimator",
     "_sprites": [{"name": "s0", "rect": [0, 0, 8, 8]}, {"name": "s1", "rect": [8, 0, 8, 8]},
                  {"name": "s2", "rect": [16, 0, 8, 8]}],
     "_clips": [{"_name": "blink", "_frameRate": 8,
                 "_frames": [{"_index": 0}, {"_index": 1, "_triggerName": "open"}, {"_index": 2}, {"_index": 7}]}],
     "_allowFlipping": false}
  ]
})";

TEST_F(SpriteAnimatorTest, ATemplatesAnimatorPlaysItsFirstClipOnceWhenItStarts) {
    auto tpl = Engine::ObjectTemplate::Parse("Blink", kBlinkTemplate);
    Engine::SceneObject* o = tpl->Instantiate();
    ASSERT_NE(o, nullptr);
    auto* anim = o->GetComponent<SpriteAnimator>();
    ASSERT_NE(anim, nullptr);
    ASSERT_EQ(anim->Clips().size(), 1u);
    EXPECT_EQ(anim->Clips()[0].FrameCount(), 4);
    EXPECT_EQ(anim->Sprites().size(), 3u);
    anim->Init();
    std::vector<std::string> events;
    anim->SetOnTrigger([&](const std::string& t) { events.push_back(t); });
    anim->SetOnClipComplete([&] { events.push_back("end"); });

    Engine::TestLoop::Frames(1);
    EXPECT_TRUE(anim->IsPlaying());
    EXPECT_EQ(anim->CurrentClip()->Name(), "blink");
    EXPECT_FALSE(anim->CurrentClip()->Loop());
    EXPECT_EQ(Shown(o), "s0");
    Engine::TestLoop::Seconds(0.2);
    EXPECT_EQ(Shown(o), "s1");
    EXPECT_EQ(events, std::vector<std::string>{"open"});
    Engine::TestLoop::Seconds(0.2);
    EXPECT_EQ(Shown(o), "s2") << "a frame naming no sprite leaves the last one shown";
    Engine::TestLoop::Seconds(0.15);
    EXPECT_EQ(events, (std::vector<std::string>{"open", "end"}));
    EXPECT_FALSE(anim->IsPlaying());

    // Flipping is off on this template; the sorting order is the renderer's.
    anim->SetFlip(true);
    EXPECT_FALSE(anim->Flip());
    anim->SetAllowFlipping(true);
    anim->SetFlip(true);
    EXPECT_TRUE(o->GetComponent<Engine::SpriteRenderer>()->flipX);
    anim->SetSortingOrder(70);
    EXPECT_EQ(o->GetComponent<Engine::SpriteRenderer>()->sortingOrder, 70);
    anim->SetVisible(false);
    EXPECT_FALSE(anim->Visible());
}

TEST_F(SpriteAnimatorTest, ADisabledAnimatorShowsNoFrames) {
    Engine::SceneObject* o = Engine::SceneObject::Create("anim");
    auto* renderer = o->AddComponent<Engine::SpriteRenderer>();
    auto* anim = o->AddComponent<SpriteAnimator>();
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;
    for (int i = 0; i < 3; ++i)
        sprites.push_back(std::shared_ptr<Engine::Sprite>(
            Engine::Sprite::FromJson({{"name", "s" + std::to_string(i)}, {"rect", {0, 0, 8, 8}}}, "s")));
    anim->SetSprites(sprites);
    anim->SetClips({Clip("loop", 8, FramesOf({0, 1, 2}))});
    anim->Init();
    EXPECT_FALSE(anim->Play("loop", true)) << "the frame animator has no clips by name";
    anim->Play(&anim->Clips()[0], true);
    EXPECT_EQ(renderer->GetSprite()->name, "s0");
    Engine::TestLoop::Frames(1);
    EXPECT_TRUE(anim->CurrentClip()->Loop())
        << "already playing when it started: its first clip is not replayed";

    anim->SetEnabled(false);
    Engine::TestLoop::Seconds(0.3);
    EXPECT_EQ(renderer->GetSprite()->name, "s0");
    anim->SetEnabled(true);
    Engine::TestLoop::Seconds(0.13);
    EXPECT_EQ(renderer->GetSprite()->name, "s1");

    // New clips drop the playing one rather than keep a pointer into the old list.
    anim->SetClips({Clip("other", 8, FramesOf({2}))});
    EXPECT_EQ(anim->CurrentClip(), nullptr);
    EXPECT_FALSE(anim->IsPlaying());
}

} // namespace
