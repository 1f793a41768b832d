// Sound effects: durations, repeats, singletons, the one-per-frame clean-up, volumes, stops; clip
// loading and the play list; switches and saved preferences.
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/fixtures/services/AudioFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Engine;
using Lumo::Manager::AudioLoadType;
using Lumo::Manager::AudioManager;
using Lumo::Manager::AudioType;
using Lumo::Manager::ResManager;
using Lumo::Manager::SoundEffect;
using TestSupport::Await;

class SoundEffectTest : public TestSupport::AudioTest {
protected:
    // The SoundEffect sits on the same scene object as its AudioSource, so either leads to the
    // other. A null source gives null.
    SoundEffect* EffectOf(AudioSource* s) {
        return s ? s->GetSceneObject()->GetComponent<SoundEffect>() : nullptr;
    }
    // The source passed in is only compared, never read, so it may belong to an effect that has
    // already ended. Pool entries may be destroyed ones and are checked before use.
    bool InPool(AudioSource* s) {
        for (auto& e : Manager()->SFXPool())
            if (!e.IsNull() && e->Source.Get() == s) return true;
        return false;
    }
    bool Warned(const std::string& text) {
        return TestSupport::LogCapture::Contains(LogLevel::Warning, text);
    }
    // Frames (at 60 a second) until the effect leaves the pool.
    int FramesUntilRetired(AudioSource* s, int limit = 1000) {
        int frames = 0;
        // An effect that never retires ends the loop at `limit`, and that number then fails the
        // caller's frame check.
        while (InPool(s) && frames < limit) {
            TestLoop::Frames(1);
            ++frames;
        }
        return frames;
    }
};

TEST_F(SoundEffectTest, ALongerDurationLoopsTheClipAndAShorterOneCutsItOnRealTime) {
    AudioManager* m = Manager();
    int calls = 0;
    AudioSource* looped = m->PlaySFX(Clip("Tune"), 3.0f, false, [&] { ++calls; });
    ASSERT_NE(looped, nullptr);
    EXPECT_TRUE(looped->loop);
    EXPECT_TRUE(looped->IsPlaying());
    Time::SetTimeScale(0); // effects count down real time
    int frames = FramesUntilRetired(looped);
    // 3 s of real time are 180 frames. With scaled time the effect would never end here, as the
    // scale is zero.
    EXPECT_NEAR(frames, 180, 2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(looped->IsPlaying());
    EXPECT_FALSE(looped->GetSceneObject()->ActiveSelf()) << "back in the pool";

    AudioSource* cut = m->PlaySFX(Clip("Long"), 0.5f, false);
    EXPECT_FALSE(cut->loop);
    // `looped` is still valid because a retired effect is switched off and kept, not destroyed.
    EXPECT_EQ(cut, looped) << "the pooled object is used again";
    EXPECT_NEAR(FramesUntilRetired(cut), 30, 2);
    // Gives a leftover callback time to run: the reused object must have dropped the one from its
    // first use.
    TestLoop::Frames(5);
    EXPECT_EQ(calls, 1);

    // No length or no clip means no effect, and the caller gets null, so results have to be
    // checked before use.
    EXPECT_EQ(m->PlaySFX(Clip("Tune"), 0.0f, false), nullptr);
    EXPECT_EQ(m->PlaySFX(nullptr, 1.0f, false), nullptr);
    EXPECT_EQ(m->PlayOneShot(nullptr), nullptr);
    EXPECT_EQ(m->RepeatSFX(nullptr, 2, false), nullptr);
}

TEST_F(SoundEffectTest, RepeatsLoopForTheirCountEndlesslyOrOnce) {
    AudioManager* m = Manager();
    AudioClip* click = Clip("Click"); // 0.5 s
    struct Case {
        int repeat;
        bool loop;
        // The count times 0.5 s gives the duration: 3 plays last 1.5 s, -1 never ends, and 0 means
        // a single play of 0.5 s without looping.
        float duration;
    } cases[] = {{3, true, 1.5f}, {-1, true, INFINITY}, {0, false, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.repeat);
        AudioSource* s = m->RepeatSFX(click, c.repeat, false);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->loop, c.loop);
        // Exact comparison works here: 0.5 and 1.5 have exact float values, and infinity equals
        // itself.
        EXPECT_EQ(EffectOf(s)->Duration, c.duration);
        EXPECT_FALSE(EffectOf(s)->Singleton && c.repeat == 0);
    }
    // 150 frames are 2.5 s, well past the 1.5 s of the longest finite effect.
    TestLoop::Frames(150);
    ASSERT_EQ(m->SFXPool().size(), 1u) << "only the endless one is left";
    EXPECT_EQ(m->SFXPool()[0]->Duration, INFINITY);
    // The endless effect does not retire by itself, so it has to be stopped.
    m->StopAllSFX();
}

TEST_F(SoundEffectTest, SingletonRequestsExtendTheRunningEffectAndKeepTheirCallbacks) {
    AudioManager* m = Manager();
    AudioClip* tune = Clip("Tune");
    std::vector<std::string> calls;
    AudioSource* a = m->PlaySFX(tune, 1.0f, false);
    AudioSource* b = m->PlaySFX(tune, 1.0f, false);
    EXPECT_NE(a, b) << "two plain requests play twice";

    AudioSource* first = m->PlaySFX(tune, 1.0f, true, [&] { calls.push_back("first"); });
    TestLoop::Frames(30);
    AudioSource* extended = m->PlaySFX(tune, 2.0f, true, [&] { calls.push_back("second"); });
    EXPECT_EQ(extended, first);
    // The new duration replaces the time left. After 30 frames 0.5 s remained, so adding would
    // have given 2.5.
    EXPECT_FLOAT_EQ(EffectOf(first)->Time, 2.0f);
    // The three are a, b and the singleton; the extending request added no entry.
    EXPECT_EQ(m->SFXPool().size(), 3u);

    AudioSource* plain = m->PlaySFX(tune, 1.0f, false, [&] { calls.push_back("plain"); });
    EXPECT_NE(plain, first) << "a plain request is not swallowed by the singleton";

    int frames = FramesUntilRetired(first);
    EXPECT_NEAR(frames, 120, 4);
    // The plain effect started now with 1 s and ends before the singleton's 2 s. The singleton
    // then runs both of its callbacks at its one retirement, in the order of the requests.
    EXPECT_EQ(calls, (std::vector<std::string>{"plain", "first", "second"}));
}

TEST_F(SoundEffectTest, AnEffectWhoseClipEndsBeforeItsCountdownRetiresWhenTheClipEnds) {
    AudioManager* m = Manager();
    int calls = 0;
    AudioSource* fast = m->PlayOneShot(Clip("Long"), Vector3{}, 1.0f, 2.0f, [&] { ++calls; });
    // At pitch 2 the clip is over after 1 s, or 60 frames; waiting for a countdown of the clip's
    // full 2 s would give 120.
    EXPECT_NEAR(FramesUntilRetired(fast), 60, 2) << "two seconds of clip at pitch 2";
    EXPECT_EQ(calls, 1);
}

TEST_F(SoundEffectTest, EffectsEndingInOneFrameRetireOnePerFrameLastInTheListFirst) {
    AudioManager* m = Manager();
    AudioClip* click = Clip("Click");
    std::vector<int> order;
    std::vector<int64_t> frames;
    // `i` is captured by value, as the loop variable is gone when the callbacks run. The two
    // vectors are captured by reference and outlive the effects' callbacks.
    for (int i = 0; i < 3; ++i)
        m->PlayOneShot(click, [&, i] {
            order.push_back(i);
            frames.push_back(Time::FrameCount());
        });
    // The clips last 30 frames and the three retirements take a frame each, which leaves some
    // margin.
    TestLoop::Frames(45);
    // The clean-up takes at most one finished effect per frame from the back of the pool, so the
    // last one started calls back first, and callbacks of effects that end together are spread
    // over consecutive frames.
    EXPECT_EQ(order, (std::vector<int>{2, 1, 0}));
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1], frames[0] + 1);
    EXPECT_EQ(frames[2], frames[1] + 1);
}

TEST_F(SoundEffectTest, PausedEffectsNeitherCountDownNorRetire) {
    AudioManager* m = Manager();
    int calls = 0;
    AudioSource* s = m->PlaySFX(Clip("Long"), 1.0f, false, [&] { ++calls; });
    TestLoop::Frames(30);
    m->PauseAllSFX();
    // Half of the 60 frames are used up here. The 300 paused frames are far more than the other
    // half, so a countdown still running would be noticed.
    float left = EffectOf(s)->Time;
    TestLoop::Frames(300);
    EXPECT_TRUE(InPool(s));
    EXPECT_FLOAT_EQ(EffectOf(s)->Time, left);
    m->ResumeAllSFX();
    EXPECT_NEAR(FramesUntilRetired(s), 30, 2);
    EXPECT_EQ(calls, 1);
}

// The volume heard is the effect's own factor times the shared effect volume. The short form has
// to use a factor of 1, giving 0.5; passing the shared volume as the factor would give 0.5 * 0.5 =
// 0.25.
TEST_F(SoundEffectTest, TheShortFormsPlayAtTheEffectVolumeNotItsSquare) {
    AudioManager* m = Manager();
    m->SetSFXVolume(0.5f);
    AudioSource* shortForm = m->PlayOneShot(Clip("Long"));
    EXPECT_FLOAT_EQ(shortForm->Volume(), 0.5f);
    AudioSource* fullForm = m->PlayOneShot(Clip("Long"), Vector3{}, 0.5f, 1.0f);
    EXPECT_FLOAT_EQ(fullForm->Volume(), 0.25f);
    m->SetSFXVolume(1);
    // The own factor is kept apart from the shared volume, so running effects can be rescaled: 1 *
    // 1 and 0.5 * 1.
    EXPECT_FLOAT_EQ(shortForm->Volume(), 1.0f);
    EXPECT_FLOAT_EQ(fullForm->Volume(), 0.5f);
}

TEST_F(SoundEffectTest, StoppingAnEffectRunsNoCallbackAndUnloadsItsClipOnceNothingPlaysIt) {
    AudioManager* m = Manager();
    int calls = 0;
    auto firstLoad = m->PlaySFX(
        "Tune", 5.0f, false, [&] { ++calls; }, AudioLoadType::AA);
    auto secondLoad = m->PlaySFX(
        "Tune", 5.0f, false, [&] { ++calls; }, AudioLoadType::AA);
    AudioSource* first = Await(firstLoad);
    AudioSource* second = Await(secondLoad);
    ASSERT_TRUE(first && second);
    // Both loads were started before either was awaited, yet the clip is listed once and shared by
    // the two effects.
    ASSERT_EQ(m->Playlist().size(), 1u);

    m->StopSFX(first);
    EXPECT_FALSE(InPool(first));
    EXPECT_EQ(m->Playlist().size(), 1u) << "the other effect still plays the clip";
    EXPECT_TRUE(ResManager::IsLoaded("Tune"));
    EXPECT_NE(second->Clip(), nullptr);

    // The last effect using the clip takes the list entry and the loaded asset with it. From here
    // on the clip must not be used.
    m->StopSFX(second);
    EXPECT_TRUE(m->Playlist().empty());
    EXPECT_FALSE(ResManager::IsLoaded("Tune"));
    // Two frames give a delayed callback the chance to run; a stopped effect must not report an
    // end.
    TestLoop::Frames(2);
    EXPECT_EQ(calls, 0);
    m->StopSFX(second); // no longer an effect: nothing happens
}

TEST_F(SoundEffectTest, StopAllEndsEveryEffectAndTheNextEffectStartsANewPool) {
    AudioManager* m = Manager();
    int calls = 0;
    auto a = m->PlayOneShot(
        "Click", [&] { ++calls; }, AudioLoadType::AA);
    auto b = m->PlayOneShot(
        "Click", [&] { ++calls; }, AudioLoadType::AA);
    // Refs are used because stopping all effects destroys their objects, unlike retirement, which
    // keeps them for reuse.
    Ref<AudioSource> sa = Await(a);
    Ref<AudioSource> sb = Await(b);
    m->StopAllSFX();
    EXPECT_TRUE(m->SFXPool().empty());
    EXPECT_TRUE(m->Playlist().empty());
    // The two effects share one list entry. Removing it a second time would log this warning.
    EXPECT_FALSE(TestSupport::LogCapture::Contains(LogLevel::Warning, "does not exist in the playlist"));
    TestLoop::Frames(1);
    EXPECT_TRUE(sa.IsNull());
    EXPECT_TRUE(sb.IsNull());

    // The old pool's objects are gone, so this effect needs a new one. A null callback is
    // accepted.
    auto c = m->PlayOneShot("Click", nullptr, AudioLoadType::AA);
    AudioSource* sc = Await(c);
    ASSERT_NE(sc, nullptr);
    EXPECT_TRUE(sc->IsPlaying());
    EXPECT_EQ(calls, 0);
}

TEST_F(SoundEffectTest, SwitchesMuteRunningAndNewEffects) {
    AudioManager* m = Manager();
    AudioSource* running = m->PlaySFX(Clip("Long"), 5.0f, false);
    // The argument is the on-flag, in spite of the method's name: false mutes.
    m->ToggleSFXMute(false);
    EXPECT_TRUE(running->mute);
    AudioSource* later = m->PlayOneShot(Clip("Click"));
    EXPECT_TRUE(later->mute);
    // The master switch turns music and sound off together.
    m->SetIsMasterMute(true);
    EXPECT_TRUE(m->IsMasterMute());
    EXPECT_FALSE(m->IsMusicOn());
    m->SetIsMasterMute(false);
    EXPECT_FALSE(m->IsMasterMute());
    EXPECT_TRUE(m->IsMusicOn());
    // Sound was switched off before the master mute, yet it is on now: lifting the mute turns both
    // switches on and does not bring back the earlier choice.
    EXPECT_TRUE(m->IsSoundOn());
    EXPECT_FALSE(running->mute);
}

TEST_F(SoundEffectTest, ClipsLoadFromEachSourceIntoThePlayList) {
    AudioManager* m = Manager();
    auto res = m->LoadClip(AudioLoadType::Res, "Ping", true, AudioType::OggVorbis);
    AudioClip* ping = Await(res);
    ASSERT_NE(ping, nullptr);
    EXPECT_FLOAT_EQ(ping->Length(), 0.25f);
    auto aa = m->LoadClipFromAA("Click", true);
    AudioClip* click = Await(aa);
    ASSERT_NE(click, nullptr);
    // The load above has already listed this clip, so adding it by hand must leave the list at two
    // entries.
    m->AddToPlaylist(click, "Click", AudioLoadType::AA);
    ASSERT_EQ(m->Playlist().size(), 2u) << "a clip is listed once";
    EXPECT_EQ(m->Playlist()[0].loadType, AudioLoadType::Res);
    EXPECT_EQ(m->GetClipFromPlaylist("Click"), click);

    // Looking up an unknown name is no error: it gives null and a warning.
    EXPECT_EQ(m->GetClipFromPlaylist("Nothing"), nullptr);
    EXPECT_TRUE(Warned("Nothing does not exist in the playlist."));

    // A number outside the known load types gives null and adds nothing to the list.
    auto bad = m->LoadClip(static_cast<AudioLoadType>(7), "Click", true, AudioType::OggVorbis);
    EXPECT_EQ(Await(bad), nullptr);

    TestSupport::ExpectLog("AudioClip 'NoSuchPing' not found at location");
    auto missing = m->LoadClipFromRes("NoSuchPing", true);
    EXPECT_EQ(Await(missing), nullptr);

    m->RemoveFromPlaylist(ping);
    EXPECT_EQ(m->Playlist().size(), 1u);
    m->EmptyPlaylist();
    EXPECT_TRUE(m->Playlist().empty());
    // Emptying the list also releases the loaded asset, not just the entry.
    EXPECT_FALSE(ResManager::IsLoaded("Click"));
}

TEST_F(SoundEffectTest, APlayListFromTheResourcesFolderAppendsOrOverwrites) {
    AudioManager* m = Manager();
    auto aa = m->LoadClipFromAA("Click", true);
    Await(aa);
    m->LoadPlaylistFromRes("list", false);
    // Appending keeps the Click entry in front: 1 + 2 = 3. Overwriting with the same folder then
    // leaves only its two clips.
    ASSERT_EQ(m->Playlist().size(), 3u);
    EXPECT_EQ(m->Playlist()[1].clip->name, "Alpha");
    EXPECT_EQ(m->Playlist()[2].clip->name, "Beta");
    m->LoadPlaylistFromRes("list", true);
    EXPECT_EQ(m->Playlist().size(), 2u);
    // Overwriting must not clear the list before clips have been found, or a wrong folder name
    // would lose it.
    m->LoadPlaylistFromRes("no-such-folder", true);
    EXPECT_EQ(m->Playlist().size(), 2u) << "an empty folder leaves the list";
}

TEST_F(SoundEffectTest, ADownloadedClipHasTheLengthOfItsStream) {
    httplib::Server server;
    // 22050 * 3 / 2 = 33075 samples at 22050 Hz are 1.5 s, in one channel.
    std::string ogg = OggVorbis(22050, 22050 * 3 / 2, 1);
    server.Get("/sfx/win.ogg",
               [&](const httplib::Request&, httplib::Response& res) { res.set_content(ogg, "audio/ogg"); });
    // Answers with a page under an audio path: the download succeeds and the decoding fails. The
    // request sent after the server has stopped covers the other case, a failed download.
    server.Get("/sfx/page.ogg", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html>", "text/html");
    });
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::string base = "http://127.0.0.1:" + std::to_string(port);

    AudioManager* m = Manager();
    auto load = m->LoadClipFromUrl(base + "/sfx/win.ogg", AudioType::OggVorbis, true);
    AudioClip* win = Await(load);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->name, "win");
    EXPECT_FLOAT_EQ(win->Length(), 1.5f);
    EXPECT_EQ(win->Channels(), 1);
    EXPECT_EQ(win->Frequency(), 22050);
    EXPECT_EQ(m->Playlist().at(0).loadType, AudioLoadType::Url);

    TestSupport::ExpectLog("Cannot read the audio clip downloaded from");
    auto page = m->LoadClipFromUrl(base + "/sfx/page.ogg", AudioType::OggVorbis, true);
    EXPECT_EQ(Await(page), nullptr);
    server.stop();
    thread.join();

    TestSupport::ExpectLog("Error downloading audio clip at");
    auto offline = m->LoadClipFromUrl(base + "/sfx/win.ogg", AudioType::OggVorbis, true);
    EXPECT_EQ(Await(offline), nullptr);
    // Neither failure has touched the list; only the first clip is in it.
    EXPECT_EQ(m->Playlist().size(), 1u);

    // The raw pointer dangles after the removal, so the check goes through a Ref.
    Ref<AudioClip> kept = win;
    m->RemoveFromPlaylist(win);
    EXPECT_TRUE(kept.IsNull()) << "a downloaded clip is freed when it leaves the list";
}

TEST_F(SoundEffectTest, VolumesAndSwitchesAreSavedAndRestored) {
    AudioManager* m = Manager();
    // With nothing saved, both switches start on and both volumes at full.
    EXPECT_TRUE(m->IsMusicOn());
    EXPECT_TRUE(m->IsSoundOn());
    EXPECT_FLOAT_EQ(m->MusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(m->SoundVolume(), 1.0f);

    // Volumes are clamped to the range from 0 to 1 and not refused.
    m->SetBGMVolume(1.5f);
    EXPECT_FLOAT_EQ(m->MusicVolume(), 1.0f);
    m->SetBGMVolume(-1);
    EXPECT_FLOAT_EQ(m->MusicVolume(), 0.0f);

    m->SetBGMVolume(0.3f);
    m->ToggleBGMMute(false);
    m->SaveBGMPreferences();
    // The default of -1 tells a missing key from a saved 0.
    EXPECT_EQ(PlayerPrefs::GetInt("BGMMute", -1), 0) << "the key holds the on-flag";
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("BGMVol"), 0.3f);
    m->SetSFXVolume(0.6f);
    m->SaveSFXPreferences();
    EXPECT_EQ(PlayerPrefs::GetInt("SFXMute", -1), 1);

    // The manager saves all four when it goes, and the next start reads them.
    m->ToggleSFXMute(false);
    // SFXMute was saved as 1 and the switch was turned off afterwards without saving, so only the
    // save at shutdown can make the next start read it as off.
    Restart();
    // Fetched again, because the old pointer belongs to the manager that is gone.
    m = Manager();
    EXPECT_FALSE(m->IsMusicOn());
    EXPECT_FALSE(m->IsSoundOn());
    EXPECT_FLOAT_EQ(m->MusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(m->SoundVolume(), 0.6f);
    m->PlayBGM(Clip("BgmA"));
    // The restored switch also applies to music started later, not just to the flag.
    EXPECT_TRUE(m->GetSceneObject()->GetComponent<AudioSource>()->mute);

    m->ClearAllPreferences();
    for (const char* key : {"BGMVol", "SFXVol", "BGMMute", "SFXMute"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    // Clearing removes the keys but leaves the manager's values, so its save on destruction writes
    // them back. Preferences stay cleared only as long as the manager lives.
    Object::DestroyImmediate(m->GetSceneObject());
    EXPECT_TRUE(PlayerPrefs::HasKey("BGMMute")) << "written again when the manager went";
}

} // namespace
