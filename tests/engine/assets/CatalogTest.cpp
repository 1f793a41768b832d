// Catalogues: labels and locations, a second catalogue, and the update from remote content with
// its download.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Loop.h"
#include "engine/core/World.h"
#include "tests/fixtures/assets/AssetFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Engine;
using TestSupport::AssetFixturePath;
using TestSupport::AssetTest;
using TestSupport::ExpectLog;

std::string TextOf(const char* key) {
    auto h = Assets::LoadAssetAsync<TextAsset>(key);
    TextAsset* t = h.WaitForCompletion();
    std::string s = t ? t->Text() : "<none>";
    h.Release();
    return s;
}

TEST_F(AssetTest, TheCatalogueGivesKeysLabelsAndLocations) {
    ASSERT_TRUE(Assets::Initialize());
    auto catalogs = Assets::Catalogs();
    ASSERT_EQ(catalogs.size(), 1u);
    const ContentCatalog& c = *catalogs[0];
    EXPECT_EQ(c.Id(), "main");
    EXPECT_EQ(c.Version(), "1.0.0");
    auto keys = c.Keys();
    // The first two keys belong to one entry: its address comes first, then its identifier.
    EXPECT_EQ(keys[0], "TestPanel");
    EXPECT_EQ(keys[1], "2f0c3a1e-8b5d-4c47-9a51-0d6e3b7f9a10");

    auto loc = Assets::Locate("Hello");
    ASSERT_TRUE(loc.has_value());
    EXPECT_EQ(loc->primaryKey, "Hello");
    EXPECT_EQ(loc->type, "TextAsset");
    // "Hello, world." is 13 characters and the newline makes 14, so the number comes from the file
    // itself.
    EXPECT_EQ(loc->entry.size, 14) << "the size of a file the catalogue does not size";
    EXPECT_EQ(std::filesystem::path(loc->internalId), AssetFixturePath() / "text/hello.txt");
    EXPECT_FALSE(Assets::Locate("NoSuchKey").has_value());

    std::vector<std::string> ui;
    for (auto& l : Assets::LocationsOfLabel("ui"))
        ui.push_back(l.primaryKey);
    // Comparing whole vectors checks the order of the locations as well as which ones carry the
    // label.
    EXPECT_EQ(ui, (std::vector<std::string>{"TestPanel", "Outer", "Common"}));
}

TEST_F(AssetTest, ASecondCatalogueAnswersTheKeysTheFirstHasNot) {
    std::string err;
    // The file paths are relative to the folder passed in here. The "Hello" entry names another
    // file than the first catalogue does, so the text shows which catalogue answered.
    auto second = ContentCatalog::Parse(
        R"({"id": "extra", "version": "1", "entries": [
            {"key": "Hello", "type": "TextAsset", "file": "new.txt"},
            {"key": "Extra", "type": "TextAsset", "file": "text/new.txt"}]})",
        AssetFixturePath() / "remote", &err);
    ASSERT_NE(second, nullptr) << err;
    // The catalogue is handed over to Assets; second must not be used after this.
    Assets::AddCatalog(std::move(second));
    EXPECT_EQ(TextOf("Extra"), "a file that only the update has\n");
    EXPECT_EQ(TextOf("Hello"), "Hello, world.\n") << "the first catalogue that has a key answers it";
}

TEST(CatalogFormat, BadCataloguesAreRefused) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Each text breaks one rule, and the second string is a fragment of the message it must give.
    // Files must stay inside the catalogue's folder, so both a path that climbs out and an
    // absolute one are refused. Keys and identifiers share one set of names: in the duplicate case
    // the "guid" of entry b clashes with the "key" of entry a.
    const Case cases[] = {
        {R"({"entries": []})", "\"version\" must be dotted numbers"},
        {R"({"version": "1.x", "entries": []})", "\"version\" must be dotted numbers"},
        // One above 2^64 - 1 would compare as 0.
        {R"({"version": "1.18446744073709551616", "entries": []})", "has a part above 18446744073709551615"},
        {R"({"version": "1", "entries": {}})", "\"entries\" must be an array"},
        {R"({"version": "1", "entries": [{"type": "TextAsset", "file": "a"}]})", "has no \"key\""},
        {R"({"version": "1", "entries": [{"key": "a", "file": "a"}]})", "entry 'a' has no \"type\""},
        {R"({"version": "1", "entries": [{"key": "a", "type": "T", "file": "../a"}]})",
         "relative path inside"},
        {R"({"version": "1", "entries": [{"key": "a", "type": "T", "file": "/etc/passwd"}]})",
         "relative path inside"},
        {R"({"version": "1", "entries": [{"key": "a", "type": "T", "file": "a", "size": -1}]})",
         "whole number of bytes"},
        {R"({"version": "1", "entries": [{"key": "a", "type": "T", "file": "a", "labels": "ui"}]})",
         "array of strings"},
        {R"({"version": "1", "entries": [{"key": "a", "type": "T", "file": "a"}, {"key": "b", "guid": "a", "type": "T", "file": "b"}]})",
         "the key 'a' appears twice"},
        {R"({"version": "1", "entries": [)", "parse error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string err;
        // A refused catalogue gives null and never a partly filled one; the reason comes back
        // through err.
        EXPECT_EQ(ContentCatalog::Parse(c.json, "/tmp", &err), nullptr);
        EXPECT_NE(err.find(c.error), std::string::npos) << err;
    }
}

TEST(CatalogFormat, VersionsCompareAsDottedNumbers) {
    // As plain text "1.10" would sort before "1.9"; part by part, 10 is greater than 9.
    EXPECT_LT(ContentCatalog::CompareVersions("1.9", "1.10"), 0);
    EXPECT_GT(ContentCatalog::CompareVersions("2", "1.99.99"), 0);
    // A part that is left out counts as 0.
    EXPECT_EQ(ContentCatalog::CompareVersions("1.0", "1"), 0);
    // The parts need a real unsigned 64-bit comparison. Subtracting would wrap: 2 minus
    // 18446744073709551615 gives 3, which has the wrong sign.
    EXPECT_LT(ContentCatalog::CompareVersions("1.2", "1.18446744073709551615"), 0)
        << "the largest part still compares";
}

TEST(CatalogFormat, TheContentCatalogueIsWellFormed) {
    std::string err;
    // Reads the game's own content folder and not the fixture's, so a mistake in the real
    // catalogue fails here with its reason.
    auto c = ContentCatalog::LoadFromFolder(std::filesystem::path(GAME_SOURCE_DIR) / "content", &err);
    ASSERT_NE(c, nullptr) << err;
}

TEST_F(AssetTest, AnUpdateFromTheRemoteContentIsFoundSizedAndDownloaded) {
    Assets::SetRemoteContentPath(AssetFixturePath() / "remote");
    CatalogCheckResult check = Assets::CheckForCatalogUpdates();
    ASSERT_TRUE(check.succeeded) << check.error;
    EXPECT_EQ(check.catalogIds, (std::vector<std::string>{"main"}));

    std::string err;
    auto updated = Assets::UpdateCatalogs(check.catalogIds, &err);
    ASSERT_EQ(updated.size(), 1u) << err;
    EXPECT_EQ(updated[0]->Version(), "1.1.0");
    // The check now compares the remote version with the updated 1.1.0, so nothing is left to
    // offer.
    EXPECT_TRUE(Assets::CheckForCatalogUpdates().catalogIds.empty()) << "up to date now";

    // What is the same as the built-in content costs nothing; each file counts once.
    const int64_t changed = 32, added = 32;
    EXPECT_EQ(Assets::GetDownloadSize({"Hello"}), 0);
    // "Changed" is named twice but counted once: 32 + 32 = 64 bytes.
    EXPECT_EQ(Assets::GetDownloadSize({"Changed", "New", "Changed"}), changed + added);
    EXPECT_EQ(TextOf("Hello"), "Hello, world.\n");

    // At 20 bytes a frame the 64 bytes need at least four frames (20, 40, 60, 64), which gives the
    // progress check below enough steps to look at.
    Assets::SetDownloadBytesPerFrame(20);
    auto download = Assets::DownloadDependenciesAsync({"Changed", "New"});
    EXPECT_EQ(download.GetDownloadStatus().totalBytes, changed + added);
    std::vector<float> progress;
    ASSERT_TRUE(TestLoop::FramesUntil(
        [&] {
            // Recorded before the test for the end, so the last reading is that of the finished
            // download.
            progress.push_back(download.PercentComplete());
            return download.IsDone();
        },
        20));
    EXPECT_EQ(download.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(download.GetDownloadStatus().downloadedBytes, changed + added);
    EXPECT_EQ(download.PercentComplete(), 1.0f);
    EXPECT_GT(progress.size(), 3u) << "a download spreads over frames";
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    download.Release();

    EXPECT_EQ(Assets::GetDownloadSize({"Changed", "New"}), 0);
    // Cached files lie under the id of their catalogue, then under the entry's own path.
    EXPECT_TRUE(std::filesystem::exists(Assets::ContentCachePath() / "main/text/changed.txt"));
    EXPECT_EQ(TextOf("Changed"), "second edition, a little longer\n");
    EXPECT_EQ(TextOf("New"), "a file that only the update has\n");
    auto loc = Assets::Locate("New");
    EXPECT_EQ(std::filesystem::path(loc->internalId), Assets::ContentCachePath() / "main/text/new.txt");

    // The updated catalogue is kept: a new world starts with it.
    World::Reset();
    Assets::SetRemoteContentPath(AssetFixturePath() / "remote");
    EXPECT_EQ(Assets::Catalogs()[0]->Version(), "1.1.0");
    EXPECT_EQ(TextOf("New"), "a file that only the update has\n");
    // Deleting the kept catalogue is what brings the built-in version back: the next world finds
    // no update to start with.
    std::filesystem::remove_all(Assets::CatalogCachePath());
    World::Reset();
    EXPECT_EQ(Assets::Catalogs()[0]->Version(), "1.0.0");
}

TEST_F(AssetTest, ADownloadOfAMissingRemoteFileFailsVisibly) {
    Assets::SetRemoteContentPath(AssetFixturePath() / "remote");
    Assets::UpdateCatalogs(Assets::CheckForCatalogUpdates().catalogIds);
    // The remote file cannot be read, so this size can only come from the catalogue entry.
    EXPECT_EQ(Assets::GetDownloadSize({"Lost"}), 10);
    ExpectLog("The download failed: cannot read");
    // "New" could be fetched, but one missing file is enough to fail the whole operation.
    auto download = Assets::DownloadDependenciesAsync({"New", "Lost"});
    TestLoop::Frames(2);
    EXPECT_EQ(download.Status(), AsyncOperationStatus::Failed);
    EXPECT_NE(download.Error().find("text/lost.txt"), std::string::npos) << download.Error();
    // A failed file leaves nothing in the cache that a later load could take for content.
    EXPECT_FALSE(std::filesystem::exists(Assets::ContentCachePath() / "main/text/lost.txt"));
    download.Release();
}

TEST_F(AssetTest, ACheckWithoutRemoteContentFails) {
    // Two ways to fail: here no remote path has been set, and below the path leads to a folder
    // without a catalogue.
    EXPECT_FALSE(Assets::CheckForCatalogUpdates().succeeded);
    Assets::SetRemoteContentPath(AssetFixturePath() / "no-such-folder");
    CatalogCheckResult r = Assets::CheckForCatalogUpdates();
    EXPECT_FALSE(r.succeeded);
    EXPECT_NE(r.error.find("Cannot read the content catalogue"), std::string::npos) << r.error;
}

} // namespace
