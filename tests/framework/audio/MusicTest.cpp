// Music: switches at once, linear fades and cross-fades on the frame clock, the latest request
// winning, stop, pause and resume.
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "tests/fixtures/services/AudioFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Engine;
using Lumo::Manager::AudioLoadType;
using Lumo::Manager::AudioManager;
using Lumo::Manager::MusicTransition;
using TestSupport::Await;

class MusicTest : public TestSupport::AudioTest {
protected:
    // The music source is the first AudioSource on the manager's object. A second one exists only
    // while a cross-fade runs, so SourceCount() is 2 during a cross-fade and 1 otherwise.
    AudioSource* MusicSource() { return Manager()->GetSceneObject()->GetComponents<AudioSource>().at(0); }
    size_t SourceCount() { return Manager()->GetSceneObject()->GetComponents<AudioSource>().size(); }
    // 60 frames a second: frames for that many seconds.
    static int FramesOf(double seconds) { return static_cast<int>(seconds * 60 + 0.5); }
};

TEST_F(MusicTest, ASwitchPlaysAtOnceAndTheSameClipAgainChangesNothing) {
    AudioManager* m = Manager();
    AudioClip* a = Clip("BgmA");
    m->PlayBGM(a);
    EXPECT_EQ(m->CurrentBGMClip(), a);
    EXPECT_TRUE(m->IsMusicPlaying());
    EXPECT_TRUE(MusicSource()->loop);
    TestLoop::Frames(60);
    float position = MusicSource()->Time();
    EXPECT_NEAR(position, 1.0f, 0.05f);

    // A request for the clip already playing is dropped as a whole, so its volume of 0.2 is not
    // applied either.
    m->PlayBGM(a, MusicTransition::Swift, 1, 0.2f);
    EXPECT_FLOAT_EQ(MusicSource()->Time(), position) << "no restart";
    EXPECT_FLOAT_EQ(m->MusicVolume(), 1.0f) << "no volume change";

    // A cross-fade or a linear fade with nothing playing, or of no length, is a switch.
    AudioManager* fresh = m;
    AudioClip* b = Clip("BgmB");
    // BgmA is still playing here, so it is the zero length that turns this fade into a switch
    // within the call.
    fresh->PlayBGM(b, MusicTransition::LinearFade, 0);
    EXPECT_EQ(fresh->CurrentBGMClip(), b);
    EXPECT_EQ(SourceCount(), 1u);
}

TEST_F(MusicTest, ACrossFadeWithNoMusicPlayingActsAsASwitchAtTheCurrentVolume) {
    AudioManager* m = Manager();
    m->SetBGMVolume(0.6f);
    AudioClip* a = Clip("BgmA");
    // There is nothing to fade from, so no second source is made, and the volume is the 0.6 set
    // above at once instead of rising from zero.
    m->PlayBGM(a, MusicTransition::CrossFade, 2);
    EXPECT_EQ(m->CurrentBGMClip(), a);
    EXPECT_EQ(SourceCount(), 1u);
    EXPECT_FLOAT_EQ(MusicSource()->Volume(), 0.6f);
}

// The duration applies to each half: 60 frames down, the change of clip at volume zero, then 60
// frames up.
TEST_F(MusicTest, ALinearFadeGoesDownInItsDurationThenStartsTheNewClipAndComesUp) {
    AudioManager* m = Manager();
    AudioClip* a = Clip("BgmA");
    AudioClip* b = Clip("BgmB");
    m->PlayBGM(a);
    TestLoop::Frames(30);
    m->PlayBGM(b, MusicTransition::LinearFade, 1);
    // CurrentBGMClip() names the new clip only when the whole transition is over, although the
    // source already holds it during the way up.
    EXPECT_EQ(m->CurrentBGMClip(), a);

    // FramesOf(0.5) is int(0.5 * 60 + 0.5) = 30 frames, half of the way down, so the volume is
    // near 0.5.
    TestLoop::Frames(FramesOf(0.5));
    EXPECT_EQ(MusicSource()->Clip(), a);
    EXPECT_NEAR(MusicSource()->Volume(), 0.5f, 0.05f);

    int frames = 0;
    // Counts the frames until the clip changes. The limit of 120 keeps a fade that never ends from
    // hanging the test.
    while (MusicSource()->Clip() != b && frames++ < 120)
        TestLoop::Frames(1);
    EXPECT_NEAR(frames, FramesOf(0.5), 2) << "the old music is down after about a second";
    EXPECT_FLOAT_EQ(MusicSource()->Volume(), 0.0f);
    EXPECT_LT(MusicSource()->Time(), 0.05f) << "the new clip starts from its beginning";

    TestLoop::Frames(FramesOf(0.5));
    EXPECT_NEAR(MusicSource()->Volume(), 0.5f, 0.05f);
    frames = 0;
    while (m->CurrentBGMClip() != b && frames++ < 120)
        TestLoop::Frames(1);
    EXPECT_NEAR(frames, FramesOf(0.5), 2);
    EXPECT_FLOAT_EQ(MusicSource()->Volume(), 1.0f);
    EXPECT_FLOAT_EQ(MusicSource()->Pitch(), 1.0f);
    EXPECT_NEAR(MusicSource()->Time(), 1.0f, 0.05f) << "the clip plays on from where it is";
}

TEST_F(MusicTest, DuringACrossFadeTheTwoVolumesAddUpToTheCap) {
    AudioManager* m = Manager();
    m->SetBGMVolume(0.8f);
    AudioClip* a = Clip("BgmA");
    AudioClip* b = Clip("BgmB");
    m->PlayBGM(a);
    m->PlayBGM(b, MusicTransition::CrossFade, 1, 0.8f, 1.5f, 0);
    ASSERT_EQ(SourceCount(), 2u);
    // A Ref can still be asked for IsNull() after the component is destroyed; a raw pointer would
    // dangle by the end of this test.
    Ref<AudioSource> second = Manager()->GetSceneObject()->GetComponents<AudioSource>().at(1);
    EXPECT_EQ(second->Clip(), b);
    EXPECT_EQ(second->Priority(), 0);
    EXPECT_FLOAT_EQ(second->Pitch(), 1.5f);

    int frames = 0;
    float reached = 0;
    while (m->CurrentBGMClip() != b && frames++ < 120) {
        // Read before the frame is stepped, because the second source may be destroyed within that
        // frame. `reached` is therefore its last known position.
        reached = second->Time();
        TestLoop::Frames(1);
        // Leaves before the volumes are read: once the new clip is current, `second` no longer
        // points to a live source.
        if (m->CurrentBGMClip() == b) break;
        float music = MusicSource()->Volume(), fade = second->Volume();
        EXPECT_NEAR(music + fade, 0.8f, 1e-4f);
        EXPECT_GE(music, 0.0f);
        EXPECT_LE(fade, 1.0f);
    }
    EXPECT_NEAR(frames, 60, 2);
    EXPECT_EQ(MusicSource()->Clip(), b);
    // 60 frames at pitch 1.5 play about 1.5 s of the clip, and the last reading is one frame older
    // than that.
    EXPECT_GT(reached, 1.3f) << "a second of music at pitch 1.5";
    // One frame at this pitch is 1.5 / 60 = 0.025 s, so the tolerance covers about two frames
    // around the hand-over.
    EXPECT_NEAR(MusicSource()->Time(), reached, 0.06f)
        << "the music source takes over where the second one was";
    EXPECT_FLOAT_EQ(MusicSource()->Pitch(), 1.5f);
    EXPECT_FLOAT_EQ(MusicSource()->Volume(), 0.8f);
    EXPECT_TRUE(second.IsNull()) << "the second source is gone";
    EXPECT_EQ(SourceCount(), 1u);
}

TEST_F(MusicTest, FadesStandStillAtTimeScaleZeroWhileTheMusicPlaysOn) {
    AudioManager* m = Manager();
    AudioClip* a = Clip("BgmA");
    AudioClip* b = Clip("BgmB");
    m->PlayBGM(a);
    m->PlayBGM(b, MusicTransition::LinearFade, 1);
    TestLoop::Frames(15);
    // Stops the fade 15 frames into its way down; the 120 frames that follow would otherwise have
    // finished both halves.
    Time::SetTimeScale(0);
    float volume = MusicSource()->Volume(), position = MusicSource()->Time();
    TestLoop::Frames(120);
    EXPECT_FLOAT_EQ(MusicSource()->Volume(), volume);
    EXPECT_EQ(MusicSource()->Clip(), a);
    EXPECT_NEAR(MusicSource()->Time(), position + 2.0f, 0.05f) << "sound itself runs on unscaled time";

    // The fade is frozen, not finished, so it still counts as active and blocks another
    // transition.
    m->PlayBGM(Clip("BgmC"), MusicTransition::CrossFade, 1);
    EXPECT_TRUE(TestSupport::LogCapture::Contains(LogLevel::Warning,
                                                  "尝试在背景音乐仍处于活动状态时对背景音乐执行过渡效果"));
    EXPECT_EQ(SourceCount(), 1u) << "a second transition is refused";

    Time::SetTimeScale(1);
    // This runs 132 frames. The fade needs 120 in all and 15 are done, so 105 remain and the rest
    // is margin. The result is BgmB: the refused BgmC was not queued for later.
    TestLoop::Frames(FramesOf(2.2));
    EXPECT_EQ(m->CurrentBGMClip(), b);
}

// Unlike a second transition, a plain switch is accepted while a fade runs and takes effect within
// the call. The extra source is counted only after one more frame, which is when it has to be
// gone.
TEST_F(MusicTest, ASwitchDuringACrossFadeEndsIt) {
    AudioManager* m = Manager();
    m->PlayBGM(Clip("BgmA"));
    m->PlayBGM(Clip("BgmB"), MusicTransition::CrossFade, 2);
    TestLoop::Frames(10);
    ASSERT_EQ(SourceCount(), 2u);
    AudioClip* c = Clip("BgmC");
    m->PlayBGM(c);
    EXPECT_EQ(m->CurrentBGMClip(), c);
    EXPECT_EQ(MusicSource()->Clip(), c);
    TestLoop::Frames(1);
    EXPECT_EQ(SourceCount(), 1u);
}

// The two clips are different objects with one name. A cross-fade that recognised its target by
// name would confuse them, so the end has to depend on the clip itself.
TEST_F(MusicTest, ACrossFadeToAnotherClipOfTheSameNameStillEnds) {
    AudioManager* m = Manager();
    AudioClip* a = Clip("BgmA");
    AudioClip* twin = Clip("TwinA");
    ASSERT_EQ(a->name, twin->name);
    m->PlayBGM(a);
    m->PlayBGM(twin, MusicTransition::CrossFade, 0.5f);
    // 0.7 s is 42 frames, enough for the 30 frames of the fade.
    TestLoop::Frames(FramesOf(0.7));
    EXPECT_EQ(m->CurrentBGMClip(), twin);
    TestLoop::Frames(1);
    EXPECT_EQ(SourceCount(), 1u);
    m->PlayBGM(Clip("BgmB"), MusicTransition::LinearFade, 0.2f);
    // A transition still marked as active would have refused the request above with this warning,
    // so its absence shows that the state was cleared.
    EXPECT_FALSE(TestSupport::LogCapture::Contains(LogLevel::Warning, "尝试在背景音乐"));
}

TEST_F(MusicTest, PitchIsClampedToThreeEitherWay) {
    AudioManager* m = Manager();
    m->PlayBGM(Clip("BgmA"), MusicTransition::Swift, 1, 1, 5, 0);
    EXPECT_FLOAT_EQ(MusicSource()->Pitch(), 3.0f);
    // Needs another clip, because a request for the one already playing would be ignored along
    // with its pitch.
    m->PlayBGM(Clip("BgmB"), MusicTransition::Swift, 1, 1, -4, 0);
    EXPECT_FLOAT_EQ(MusicSource()->Pitch(), -3.0f);
}

TEST_F(MusicTest, StopPauseAndResumeActOnTheMusicSource) {
    AudioManager* m = Manager();
    m->PlayBGM(Clip("BgmA"));
    m->PauseBGM();
    EXPECT_FALSE(m->IsMusicPlaying());
    // Taken after the pause, so that 30 further frames must leave it exactly unchanged.
    float position = MusicSource()->Time();
    TestLoop::Frames(30);
    EXPECT_FLOAT_EQ(MusicSource()->Time(), position);
    m->ResumeBGM();
    EXPECT_TRUE(m->IsMusicPlaying());
    m->StopBGM();
    EXPECT_FALSE(m->IsMusicPlaying());
    EXPECT_NE(m->CurrentBGMClip(), nullptr) << "stopping keeps the current clip";
}

TEST_F(MusicTest, APathRequestLoadsTheClipIntoThePlayListAndAFailedLoadChangesNothing) {
    AudioManager* m = Manager();
    auto play = m->PlayBGM("BgmA", AudioLoadType::AA);
    Await(play);
    ASSERT_NE(m->CurrentBGMClip(), nullptr);
    EXPECT_EQ(m->CurrentBGMClip()->name, "BgmA");
    ASSERT_EQ(m->Playlist().size(), 1u);
    EXPECT_EQ(m->Playlist()[0].keyOrPath, "BgmA");
    EXPECT_EQ(m->Playlist()[0].loadType, AudioLoadType::AA);

    TestSupport::ExpectLog("No catalogue has the key 'Nope'");
    TestSupport::ExpectLog("AudioClip 'Nope' not found");
    // The load fails before any fade starts, so the old clip stays and no second source appears.
    auto fail = m->PlayBGM("Nope", MusicTransition::CrossFade, 1, AudioLoadType::AA);
    Await(fail);
    EXPECT_EQ(m->CurrentBGMClip()->name, "BgmA");
    EXPECT_EQ(SourceCount(), 1u);
}

TEST_F(MusicTest, TheLatestRequestWinsWhenAnEarlierLoadFinishesLast) {
    httplib::Server server;
    // 44100 * 3 samples at 44100 Hz make 3 s, the length checked at the end.
    std::string ogg = OggVorbis(44100, 44100 * 3);
    server.Get("/slow.ogg", [&](const httplib::Request&, httplib::Response& res) {
        // The delay makes the request that was sent first finish last.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        res.set_content(ogg, "audio/ogg");
    });
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    // The port is known once it is bound, but requests wait until the server thread is really
    // running.
    while (!server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    AudioManager* m = Manager();
    std::string url = "http://127.0.0.1:" + std::to_string(port) + "/slow.ogg";
    auto first = m->PlayBGM(url, AudioLoadType::Url);
    auto second = m->PlayBGM("BgmB", AudioLoadType::AA);
    Await(second);
    EXPECT_EQ(m->CurrentBGMClip()->name, "BgmB");
    Await(first);
    EXPECT_EQ(m->CurrentBGMClip()->name, "BgmB") << "the stale request does not win";
    // The list follows the order in which loads finish: BgmB is entry 0 and the slow clip entry 1,
    // named after its file without the extension.
    ASSERT_EQ(m->Playlist().size(), 2u) << "its clip is still loaded";
    EXPECT_EQ(m->Playlist()[1].clip->name, "slow");
    EXPECT_FLOAT_EQ(m->Playlist()[1].clip->Length(), 3.0f);

    // stop() makes the listening thread return; without it join() would wait forever.
    server.stop();
    thread.join();
}

} // namespace
