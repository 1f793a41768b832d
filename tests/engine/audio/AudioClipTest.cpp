// Audio clips: made in code, from downloaded bytes, from content files by catalogue key and by
// built-in path; audio sources read from templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Register.h"
#include "engine/core/Application.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Engine;
using TestSupport::ExpectLog;

// Checks the ways to obtain a clip and the refusal of bad values in each. The plain tests make
// clips from numbers, bytes and JSON held in the code, while those on this fixture register the
// audio components and point the application at the project's real content directory. Both steps
// must come before a key, a path or an AudioSource in a template can be resolved. Bad input gives
// null from Create and FromDownload but an AssetLoadError from FromJson.
class AudioContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAudio();
        Application::SetContentPath(std::filesystem::path(GAME_SOURCE_DIR) / "content");
    }
};

TEST(AudioClipTest, ClipsMadeInCodeCheckTheirValues) {
    auto c = AudioClip::Create("beep", 0.5f, 1, 22050);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name, "beep");
    EXPECT_EQ(c->Length(), 0.5f);
    EXPECT_EQ(c->Channels(), 1);
    // Half a second at 22050 samples a second gives 11025.
    EXPECT_EQ(c->Samples(), 11025);

    // NAN compares false with any number, so a test for a negative length alone would let it
    // through, and INFINITY passes any test for a positive one. Both need a check of their own.
    struct Bad {
        float length;
        int channels, frequency;
    } bad[] = {{-1, 2, 44100}, {NAN, 2, 44100}, {INFINITY, 2, 44100}, {1, 0, 44100}, {1, 2, 0}};
    ExpectLog("AudioClip.Create('bad')");
    for (const Bad& b : bad)
        EXPECT_EQ(AudioClip::Create("bad", b.length, b.channels, b.frequency), nullptr);
}

TEST(AudioClipTest, ADownloadedClipTakesTheLengthHint) {
    auto c = AudioClip::FromDownload("OggS\0\0\0", "web", 3.25f);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name, "web");
    // The length is the one passed in; the few bytes given here hold no playable audio to measure.
    EXPECT_EQ(c->Length(), 3.25f);

    // The three refusals are for empty data, a zero length and a NAN length. The last two have
    // data, so it is the length alone that fails them.
    ExpectLog("The downloaded audio clip");
    EXPECT_EQ(AudioClip::FromDownload("", "empty", 1), nullptr);
    EXPECT_EQ(AudioClip::FromDownload("bytes", "no length", 0), nullptr);
    EXPECT_EQ(AudioClip::FromDownload("bytes", "nan", NAN), nullptr);
}

TEST(AudioClipTest, ClipFilesAreReadLoudly) {
    using nlohmann::json;
    auto c = AudioClip::FromJson(json::parse(R"({"length": 2, "frequency": 48000})"), "stem");
    EXPECT_EQ(c->name, "stem") << "the file's stem when the file names none";
    // The JSON gives no channel count either, so two is the default.
    EXPECT_EQ(c->Channels(), 2);
    EXPECT_EQ(c->Frequency(), 48000);

    // In order: no length, a length of the wrong type, a negative one, no channels, a name that is
    // not a string, and a document that is not an object.
    for (const char* text : {R"({})", R"({"length": "long"})", R"({"length": -2})",
                             R"({"length": 1, "channels": 0})", R"({"length": 1, "name": 3})", R"([1])"}) {
        SCOPED_TRACE(text);
        try {
            AudioClip::FromJson(json::parse(text), "bad");
            ADD_FAILURE() << "accepted";
        } catch (const AssetLoadError& e) {
            EXPECT_NE(std::string(e.what()).find("audio clip 'bad'"), std::string::npos) << e.what();
        }
    }
}

TEST_F(AudioContentTest, ClipsLoadByKeyAndByBuiltInPath) {
    auto load = Assets::LoadAssetAsync<AudioClip>("FX/UI_dianji.mp3");
    AudioClip* byKey = load.WaitForCompletion();
    ASSERT_NE(byKey, nullptr);
    EXPECT_EQ(byKey->name, "UI_dianji");
    EXPECT_FLOAT_EQ(byKey->Length(), 0.35f);
    // The clip is held by this handle, so byKey is not used after the release.
    load.Release();

    AudioClip* byPath = Resources::Load<AudioClip>("BGM_zhujiemian");
    ASSERT_NE(byPath, nullptr);
    EXPECT_GT(byPath->Length(), 0);
    // The order of LoadAll is not relied on, and directory_iterator gives files in no fixed order,
    // so both lists are sorted before they are compared.
    auto fx = Resources::LoadAll<AudioClip>("FX");
    std::vector<std::string> names;
    for (AudioClip* clip : fx)
        names.push_back(clip->name);
    std::sort(names.begin(), names.end());
    // Every clip of the folder, whatever the demo content holds.
    std::vector<std::string> files;
    for (const auto& f :
         std::filesystem::directory_iterator(std::filesystem::path(GAME_SOURCE_DIR) / "content/audio/FX"))
        if (f.path().extension() == ".json") files.push_back(f.path().stem().string());
    std::sort(files.begin(), files.end());
    // Without a minimum, two empty lists would compare equal and the test would pass with no clips
    // at all.
    ASSERT_GE(files.size(), 3u);
    EXPECT_EQ(names, files);
    EXPECT_EQ(Resources::Load<AudioClip>("FX/NoSuchSound"), nullptr);
}

TEST_F(AudioContentTest, EveryListedClipLoads) {
    int clips = 0;
    // The clips come from the catalogue's label, so a newly listed one is covered without a change
    // here.
    for (const ResourceLocation& l : Assets::LocationsOfLabel("audio")) {
        auto h = Assets::LoadAssetAsync<AudioClip>(l.primaryKey);
        AudioClip* c = h.WaitForCompletion();
        ASSERT_NE(c, nullptr) << l.primaryKey;
        EXPECT_GT(c->Length(), 0) << l.primaryKey;
        h.Release();
        ++clips;
    }
    // Guards against a label that matches nothing, in which case the loop would check nothing and
    // still pass.
    EXPECT_GE(clips, 4);
}

TEST_F(AudioContentTest, ATemplateSetsUpItsSources) {
    auto tpl = ObjectTemplate::Parse("Speaker", R"({
        "components": [
            {"type": "AudioSource", "clip": "FX/UI_lingjiang.mp3", "volume": 0.5, "pitch": 9, "loop": true,
             "priority": 0, "rolloffMode": "Linear", "spatialBlend": 1, "useUnscaledTime": true},
            {"type": "AudioSource", "playOnAwake": false, "mute": true},
            {"type": "AudioListener"}
        ]})");
    SceneObject* o = tpl->Instantiate();
    ASSERT_NE(o, nullptr);
    auto sources = o->GetComponents<AudioSource>();
    ASSERT_EQ(sources.size(), 2u);
    // The sources come in the order of the template's list, so the first is the one with the clip.
    AudioSource* music = sources[0];
    ASSERT_NE(music->Clip(), nullptr);
    EXPECT_EQ(music->Clip()->name, "UI_lingjiang");
    EXPECT_EQ(music->Volume(), 0.5f);
    // The template asks for 9, which is clamped to the upper limit of 3 instead of being refused.
    EXPECT_EQ(music->Pitch(), 3.0f);
    EXPECT_EQ(music->rolloffMode, AudioRolloffMode::Linear);
    EXPECT_TRUE(music->useUnscaledTime);
    EXPECT_TRUE(music->IsPlaying()) << "play on awake";
    EXPECT_TRUE(sources[1]->mute);
    // This source turned playOnAwake off and has no clip, so nothing starts it.
    EXPECT_FALSE(sources[1]->IsPlaying());
    EXPECT_TRUE(Assets::IsLoaded("FX/UI_lingjiang.mp3")) << "the source holds its clip";

    // Destroyed immediately, so the release of the clip can be checked without running a frame.
    Object::DestroyImmediate(o);
    EXPECT_FALSE(Assets::IsLoaded("FX/UI_lingjiang.mp3")) << "and lets it go with the object";
}

TEST_F(AudioContentTest, BadSourceFieldsFailTheTemplate) {
    for (const char* fields :
         {R"("rolloffMode": "Custom")", R"("clip": "NoSuchClip")", R"("volume": "loud")"}) {
        SCOPED_TRACE(fields);
        ExpectLog("Cannot instantiate template 'Bad'");
        // Only the second case mentions this clip, yet the message is announced in every round.
        ExpectLog("NoSuchClip");
        auto tpl = ObjectTemplate::Parse("Bad", std::string(R"({"components": [{"type": "AudioSource", )") +
                                                    fields + "}]}");
        // Parse accepts all three; the values are read, and the clip looked up, only when the
        // source is built.
        EXPECT_EQ(tpl->Instantiate(), nullptr);
    }
}

} // namespace
