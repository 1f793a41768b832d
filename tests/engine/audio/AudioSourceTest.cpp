// Audio sources on the null device: playback time on the virtual clock, loops, pitch, time scale,
// listener pause, delays, one-shots and several sources on one object.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Register.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Engine;

// Checks playback by moving a virtual clock and reading the source's position, so nothing waits in
// real time. The fixture supplies clips of one and two seconds and an active object with one
// source, and Playing sets the clip and loop flag before it starts that source. TestLoop::Seconds
// then advances whole frames, which is why positions after a run are compared with a small
// tolerance, while those set directly or rewound are compared exactly. Time scale and the
// listener's pause are shared by all sources, so tests that change them put them back.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAudio(); // copies go through the component registry
        oneSecond = AudioClip::Create("one", 1.0f);
        twoSeconds = AudioClip::Create("two", 2.0f);
        object = SceneObject::Create("Speaker");
        source = object->AddComponent<AudioSource>();
    }
    // Plays `clip` from the start on the test's source.
    AudioSource* Playing(AudioClip* clip, bool loop = false) {
        // The clip is set before Play because changing it stops the source. The loop flag is
        // written on every call, so a loop from an earlier call does not carry over.
        source->SetClip(clip);
        source->loop = loop;
        source->Play();
        return source;
    }

    // The fixture owns the clips and the source only refers to them, so a test can destroy one
    // with reset and watch the source lose it.
    std::unique_ptr<AudioClip> oneSecond, twoSeconds;
    SceneObject* object = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, AClipEndsAfterItsLength) {
    Playing(oneSecond.get());
    EXPECT_TRUE(source->IsPlaying());
    TestLoop::Seconds(0.9);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.9f, 0.02f);
    // The total is now 1.05 s, just past the end of the one-second clip.
    TestLoop::Seconds(0.15);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f) << "an ended clip is rewound";
    EXPECT_EQ(source->Clip(), oneSecond.get());
}

TEST_F(AudioSourceTest, ALoopingClipWrapsAndPlaysOn) {
    Playing(oneSecond.get(), true);
    TestLoop::Seconds(2.5);
    EXPECT_TRUE(source->IsPlaying());
    // After 2.5 s the clip has gone round twice, which leaves 0.5 s into the third pass.
    EXPECT_NEAR(source->Time(), 0.5f, 0.02f);
}

TEST_F(AudioSourceTest, PitchScalesPlaybackAndIsClamped) {
    // The clip ends after one second divided by the size of the applied pitch. A pitch of 5 is
    // clamped to 3 and so ends after a third of a second; -4 is clamped to -3 and takes as long.
    struct Case {
        float pitch, applied, endsAfter; // seconds of a 1 s clip
    } cases[] = {{1, 1, 1}, {2, 2, 0.5f}, {0.5f, 0.5f, 2}, {5, 3, 1.0f / 3}, {-1, -1, 1}, {-4, -3, 1.0f / 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        source->SetPitch(c.pitch);
        EXPECT_EQ(source->Pitch(), c.applied);
        Playing(oneSecond.get());
        // Looks 0.05 s before the expected end and, after a further 0.1 s, 0.05 s behind it, so a
        // wrong speed fails one check or the other.
        TestLoop::Seconds(c.endsAfter - 0.05);
        EXPECT_TRUE(source->IsPlaying());
        // Backward playback starts at the end of the clip and counts down. At an applied pitch of
        // -3, after 0.283 s the position is 1 - 3 * 0.283, about 0.15.
        if (c.applied < 0) {
            // One frame of tolerance: a frame at pitch 3 covers 0.05 s of the clip.
            EXPECT_NEAR(source->Time(), 1 + c.applied * (c.endsAfter - 0.05f), 0.06f) << "backwards";
        }
        TestLoop::Seconds(0.1);
        EXPECT_FALSE(source->IsPlaying());
    }
}

TEST_F(AudioSourceTest, AtTimeScaleZeroOnlySourcesOnUnscaledTimeAdvance) {
    AudioSource* unscaled = object->AddComponent<AudioSource>();
    unscaled->useUnscaledTime = true;
    unscaled->SetClip(oneSecond.get());
    unscaled->Play();
    Playing(oneSecond.get());
    TestLoop::Seconds(0.25);

    // The loop's seconds still pass at scale zero, so the unscaled source goes from 0.25 to 0.75
    // while the other stays at 0.25.
    Time::SetTimeScale(0);
    TestLoop::Seconds(0.5);
    EXPECT_NEAR(source->Time(), 0.25f, 0.02f) << "the scaled source stands still";
    EXPECT_TRUE(source->IsPlaying()) << "frozen, not paused";
    EXPECT_NEAR(unscaled->Time(), 0.75f, 0.02f);
    TestLoop::Seconds(0.3);
    EXPECT_FALSE(unscaled->IsPlaying());

    Time::SetTimeScale(0.5f);
    // One second at half scale adds 0.5 to the 0.25 reached before the freeze.
    TestLoop::Seconds(1.0);
    EXPECT_NEAR(source->Time(), 0.75f, 0.02f) << "half speed";
    Time::SetTimeScale(1);
    // Back at full speed, 0.75 plus 0.3 passes the end, so the frozen source finishes normally.
    TestLoop::Seconds(0.3);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, TheListenerPauseHoldsAllButSourcesThatIgnoreIt) {
    AudioSource* ui = object->AddComponent<AudioSource>();
    ui->ignoreListenerPause = true;
    ui->SetClip(twoSeconds.get());
    ui->Play();
    Playing(twoSeconds.get());

    // The pause is static and applies to all sources at once. It comes after both have been
    // started, so it must hold a source that is already playing.
    AudioListener::SetPaused(true);
    EXPECT_TRUE(AudioListener::IsPaused());
    TestLoop::Seconds(0.5);
    // No frame has passed between Play and the pause, so the position is exactly zero.
    EXPECT_EQ(source->Time(), 0.0f);
    EXPECT_NEAR(ui->Time(), 0.5f, 0.02f);
    AudioListener::SetPaused(false);
    TestLoop::Seconds(0.5);
    EXPECT_NEAR(source->Time(), 0.5f, 0.02f);

    AudioListener::SetVolume(1.5f);
    // The listener's volume is clamped to 1.
    EXPECT_EQ(AudioListener::Volume(), 1.0f);
}

TEST_F(AudioSourceTest, PauseKeepsThePositionAndStopRewinds) {
    Playing(twoSeconds.get());
    TestLoop::Seconds(0.5);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    TestLoop::Seconds(1.0);
    // The paused second does not count; playback later goes on from 0.5 and reaches 1.0.
    EXPECT_NEAR(source->Time(), 0.5f, 0.02f);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    TestLoop::Seconds(0.5);
    EXPECT_NEAR(source->Time(), 1.0f, 0.03f);

    source->Play();
    EXPECT_EQ(source->Time(), 0.0f) << "Play restarts a playing source";
    TestLoop::Seconds(0.5);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    // Stop leaves the source neither playing nor paused, which is what separates it from Pause and
    // makes the UnPause below do nothing.
    EXPECT_FALSE(source->IsPaused());
    EXPECT_EQ(source->Time(), 0.0f);
    source->UnPause();
    EXPECT_FALSE(source->IsPlaying()) << "nothing to resume after Stop";
}

TEST_F(AudioSourceTest, APositionSetBeforePlayIsWherePlayStarts) {
    source->SetClip(twoSeconds.get());
    source->SetTime(1.5f);
    source->Play();
    TestLoop::Seconds(0.25);
    EXPECT_NEAR(source->Time(), 1.75f, 0.02f);
    source->SetTime(1.0f);
    source->Play();
    // Play on a playing source normally restarts at zero. A position set since the last Play takes
    // the place of that zero.
    EXPECT_EQ(source->Time(), 1.0f) << "a position set while playing also counts";

    // The clip is two seconds long, so 5 becomes 2.
    source->SetTime(5.0f);
    EXPECT_EQ(source->Time(), 2.0f) << "clamped to the clip";
    source->SetClip(oneSecond.get());
    EXPECT_FALSE(source->IsPlaying()) << "another clip stops the source";
    EXPECT_EQ(source->Time(), 0.0f);
}

TEST_F(AudioSourceTest, SeveralSourcesOnOneObjectPlayOnTheirOwn) {
    AudioSource* second = object->AddComponent<AudioSource>();
    ASSERT_EQ(object->GetComponents<AudioSource>().size(), 2u);
    Playing(oneSecond.get(), true);
    second->SetClip(twoSeconds.get());
    second->SetVolume(0.25f);
    second->SetPriority(0);
    second->Play();
    TestLoop::Seconds(1.5);
    // After 1.5 s the looping one-second clip is halfway through its second pass, while the
    // two-second clip is still in its first.
    EXPECT_NEAR(source->Time(), 0.5f, 0.02f);
    EXPECT_NEAR(second->Time(), 1.5f, 0.02f);
    EXPECT_EQ(source->Volume(), 1.0f);
    EXPECT_EQ(second->Volume(), 0.25f);

    second->Stop();
    TestLoop::Frames(1);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FALSE(second->IsPlaying());
}

TEST_F(AudioSourceTest, ADelayedPlayCountsAsPlayingWhileItWaits) {
    source->SetClip(oneSecond.get());
    source->PlayDelayed(0.5f);
    EXPECT_TRUE(source->IsPlaying());
    TestLoop::Seconds(0.4);
    // With 0.1 s of the delay left the source counts as playing, but its position has not moved.
    EXPECT_EQ(source->Time(), 0.0f);
    TestLoop::Seconds(0.6);
    // One second has passed, of which 0.5 was delay. The next 0.6 s takes the total to 1.6, beyond
    // the end at 1.5.
    EXPECT_NEAR(source->Time(), 0.5f, 0.03f);
    TestLoop::Seconds(0.6);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipWithoutTouchingIt) {
    // The clip is set but Play is not called, so IsPlaying reports the one-shots alone.
    source->SetClip(twoSeconds.get());
    source->PlayOneShot(oneSecond.get(), 0.5f);
    source->PlayOneShot(oneSecond.get());
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Clip(), twoSeconds.get());
    TestLoop::Seconds(0.5);
    source->Pause();
    TestLoop::Seconds(2);
    EXPECT_TRUE(source->IsPaused()) << "a paused one-shot waits";
    source->UnPause();
    // The two seconds spent paused do not count: 0.5 before and 0.6 after make 1.1, which ends the
    // one-second shots.
    TestLoop::Seconds(0.6);
    EXPECT_FALSE(source->IsPlaying());

    source->PlayOneShot(oneSecond.get());
    // Stop ends one-shots as well as the main clip.
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());

    // A null clip is ignored and leaves the source stopped.
    source->PlayOneShot(nullptr);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabledAndDisablingStops) {
    SceneObject* holder = SceneObject::Create("Holder");
    // The holder is made inactive before the source is added, so the clip can be set before the
    // source wakes and playOnAwake takes effect.
    holder->SetActive(false);
    auto* s = holder->AddComponent<AudioSource>();
    EXPECT_TRUE(s->playOnAwake);
    s->SetClip(oneSecond.get());
    EXPECT_FALSE(s->IsPlaying());
    holder->SetActive(true);
    EXPECT_TRUE(s->IsPlaying());

    s->SetEnabled(false);
    EXPECT_FALSE(s->IsPlaying());
    // Must be cleared before the source is enabled again, since enabling it is what starts
    // playback when the flag is set.
    s->playOnAwake = false;
    s->SetEnabled(true);
    EXPECT_FALSE(s->IsPlaying());

    holder->SetActive(false);
    s->Play();
    EXPECT_FALSE(s->IsPlaying()) << "an inactive source does not play";
    EXPECT_TRUE(TestSupport::LogCapture::Contains(LogLevel::Warning, "Cannot play a disabled audio source"));
}

TEST_F(AudioSourceTest, ASourceStopsWhenItsClipGoesAway) {
    Playing(oneSecond.get(), true);
    oneSecond.reset();
    // The source notices the loss of its clip while the loop runs, so a frame must pass before the
    // checks. Looping rules out that it simply reached the end.
    TestLoop::Frames(1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Clip(), nullptr);
}

TEST_F(AudioSourceTest, SettingsAreClampedAndCopiedWithTheObject) {
    source->SetVolume(-1);
    EXPECT_EQ(source->Volume(), 0.0f);
    source->SetVolume(2);
    EXPECT_EQ(source->Volume(), 1.0f);
    // The highest priority value is 256, so 300 is cut to that.
    source->SetPriority(300);
    EXPECT_EQ(source->Priority(), 256);
    source->SetSpatialBlend(-0.5f);
    EXPECT_EQ(source->SpatialBlend(), 0.0f);

    source->rolloffMode = AudioRolloffMode::Linear;
    source->mute = true;
    // Needed for the last check: with playOnAwake on, the copy could start by itself when it
    // wakes, which would hide whether playback state was copied.
    source->playOnAwake = false;
    // The original is playing when it is copied, so a copied playback state would show.
    Playing(oneSecond.get());
    SceneObject* copy = SceneObject::Instantiate(object);
    auto* c = copy->GetComponent<AudioSource>();
    ASSERT_NE(c, nullptr);
    // The copy refers to the same clip and does not duplicate it.
    EXPECT_EQ(c->Clip(), oneSecond.get());
    EXPECT_EQ(c->rolloffMode, AudioRolloffMode::Linear);
    EXPECT_TRUE(c->mute);
    EXPECT_EQ(c->Priority(), 256);
    EXPECT_FALSE(c->IsPlaying()) << "a copy starts stopped";
}

} // namespace
