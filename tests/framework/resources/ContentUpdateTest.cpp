// Content update against a second content folder standing for the remote content: the check, the
// size, the download with its progress, and a download that fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Loop.h"
#include "engine/core/World.h"
#include "framework/resources/ResManager.h"
#include "tests/fixtures/services/ServicesFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Engine;
using Lumo::Manager::ResManager;
using TestSupport::Await;
using TestSupport::ServicesFixturePath;

// notes.txt (46 bytes) and banner.txt (3000 bytes) differ from the built-in content; hello.txt
// has the built-in hash and is not fetched.
constexpr int64_t kUpdateBytes = 46 + 3000;

// Points the remote content at a fixture folder and records every progress and completion report,
// so a test can check their order and number after the download has ended.
class ContentUpdateTest : public TestSupport::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        Assets::SetRemoteContentPath(ServicesFixturePath() / "remote");
        ResManager::ProgressEvent() = [this](float f, const std::string& text) {
            progress.emplace_back(f, text);
        };
        ResManager::CompletionEvent() = [this](bool ok) { completions.push_back(ok); };
    }
    ResManager::CheckUpdateResult Check() {
        auto t = ResManager::CheckUpdate();
        return Await(t);
    }
    bool Download(const std::vector<std::string>& keys, bool showPercent) {
        auto t = ResManager::DownloadAssets(keys, showPercent);
        return Await(t);
    }
    // The text is copied before the unload, because the asset may be gone afterwards. The marker
    // keeps a failed load apart from an asset with empty text.
    std::string TextOf(const std::string& key) {
        auto t = ResManager::LoadAssetAsync<TextAsset>(key);
        TextAsset* a = Await(t);
        std::string s = a ? a->Text() : "<none>";
        ResManager::Unload(key);
        return s;
    }

    std::vector<std::pair<float, std::string>> progress;
    std::vector<bool> completions;
};

// The value is rounded, not cut off: 10485 bytes are about 0.009999 MB and read 0.01.
TEST(ByteToMTest, BytesBecomeMegabytesWithTwoDecimals) {
    struct Case {
        int64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0.00"},     {1024 * 1024 * 3 / 2, "1.50"}, {1024 * 1024 * 49 / 4, "12.25"},
        {10485, "0.01"}, {1048576LL * 1024, "1024.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResManager::ByteToM(c.bytes), c.text) << c.bytes;
}

TEST_F(ContentUpdateTest, ANewerCatalogueIsFoundSizedAndDownloadedWithProgressToOne) {
    ResManager::CheckUpdateResult r = Check();
    ASSERT_TRUE(r.downloadNeeded);
    EXPECT_EQ(r.sizeText, ResManager::ByteToM(kUpdateBytes));
    ASSERT_TRUE(r.keys.has_value());
    // The keys name everything the new catalogue offers, Hello included, while the size counts
    // just the content that differs: 46 + 3000 = 3046 bytes.
    EXPECT_EQ(*r.keys, (std::vector<std::string>{"Hello", "Notes", "Banner"}));
    auto sizing = ResManager::GetDownloadSize(*r.keys);
    EXPECT_EQ(Await(sizing), kUpdateBytes);

    // 1300 bytes a frame: 42.7 % after the first step.
    Assets::SetDownloadBytesPerFrame(1300);
    // The running totals are 1300, 2600 and 3046 bytes. 1300 / 3046 is 0.4268, which the text
    // rounds to 43%.
    ASSERT_TRUE(Download(*r.keys, true));
    ASSERT_GE(progress.size(), 3u);
    EXPECT_EQ(progress.front(), std::make_pair(0.0f, std::string("0%")));
    std::vector<std::string> texts;
    for (auto& p : progress)
        texts.push_back(p.second);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "43%"), texts.end()) << ::testing::PrintToString(texts);
    // The bar may stand still between two reports but must not move backwards.
    for (size_t i = 1; i < progress.size(); ++i)
        EXPECT_GE(progress[i].first, progress[i - 1].first);
    EXPECT_EQ(progress.back(), std::make_pair(1.0f, std::string("100%")));
    EXPECT_EQ(completions, std::vector<bool>{true});

    // Downloaded content has to replace the built-in version of Notes and Banner, while Hello
    // still loads although nothing was fetched for it.
    EXPECT_EQ(TextOf("Notes"), "release notes 2: a longer text than the first\n");
    EXPECT_EQ(TextOf("Banner").size(), 3000u);
    EXPECT_EQ(TextOf("Hello"), "hello, world\n");

    // Content already on the device: a newer catalogue, nothing to fetch.
    World::Reset();
    // The remote folder is set again after the reset, so the check meets the same newer catalogue
    // as before. What differs is that nothing is left to fetch, and that alone turns the answer to
    // no download, with no size text and no keys.
    Assets::SetRemoteContentPath(ServicesFixturePath() / "remote");
    ResManager::CheckUpdateResult again = Check();
    EXPECT_FALSE(again.downloadNeeded);
    EXPECT_EQ(again.sizeText, "");
    EXPECT_FALSE(again.keys.has_value());
}

// The whole update is about 0.003 MB, so the total reads 0.00 and the first and last texts look
// alike. The fraction of 1.0 is what tells the last report from the first.
TEST_F(ContentUpdateTest, TheMegabyteTextShowsDownloadedOverTotal) {
    ResManager::CheckUpdateResult r = Check();
    ASSERT_TRUE(r.keys.has_value());
    Assets::SetDownloadBytesPerFrame(2000);
    ASSERT_TRUE(Download(*r.keys, false));
    std::string total = ResManager::ByteToM(kUpdateBytes);
    EXPECT_EQ(progress.front().second, "0.00MB/" + total + "MB");
    EXPECT_EQ(progress.back(), std::make_pair(1.0f, total + "MB/" + total + "MB"));
}

// An unset remote, a catalogue of the same version and a folder that does not exist all give a
// plain "no download" answer, and none of them raises an error.
TEST_F(ContentUpdateTest, NoRemoteOrNoNewerCatalogueMeansNoDownload) {
    Assets::SetRemoteContentPath("");
    ResManager::CheckUpdateResult none = Check();
    EXPECT_FALSE(none.downloadNeeded);
    EXPECT_EQ(none.sizeText, "");
    EXPECT_FALSE(none.keys.has_value());

    Assets::SetRemoteContentPath(ServicesFixturePath() / "content"); // the same version
    EXPECT_FALSE(Check().downloadNeeded);

    Assets::SetRemoteContentPath(data.Path() / "no-such-folder");
    EXPECT_FALSE(Check().downloadNeeded);
}

TEST_F(ContentUpdateTest, ADownloadWithNothingToFetchStillEndsWithProgressOneAndCompletion) {
    // Hello has the built-in hash, so the total is 0 bytes. The fraction cannot come from dividing
    // by that total, yet the listener must still end on a full bar.
    ASSERT_TRUE(Download({"Hello"}, true));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), std::make_pair(1.0f, std::string("100%")));
    EXPECT_EQ(completions, std::vector<bool>{true});

    // Without clearing, the final report of the first download would satisfy the checks below even
    // if the empty key list reported nothing.
    progress.clear();
    ASSERT_TRUE(Download({}, false));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back().first, 1.0f);
}

TEST_F(ContentUpdateTest, AMissingRemoteFileFailsTheDownloadVisibly) {
    Assets::SetRemoteContentPath(ServicesFixturePath() / "remote-broken");
    ResManager::CheckUpdateResult r = Check();
    ASSERT_TRUE(r.downloadNeeded);
    EXPECT_EQ(*r.keys, (std::vector<std::string>{"Hello", "Lost"}));

    // Announced before the download starts, since the message is logged while it runs.
    TestSupport::ExpectLog("The download failed");
    EXPECT_FALSE(Download(*r.keys, true));
    EXPECT_EQ(completions, std::vector<bool>{false});
    // Progress may be reported before the failure, but a full bar would tell the player that the
    // update had succeeded.
    for (auto& [fraction, text] : progress)
        EXPECT_LT(fraction, 1.0f) << "no report of a full bar: " << text;
    EXPECT_TRUE(TestSupport::LogCapture::Contains(LogLevel::Error, "lost.txt"));
}

TEST_F(ContentUpdateTest, CheckUpdateStartsFromAnEmptyCatalogueCache) {
    // The folder has to exist first, because opening a file stream does not create directories.
    std::filesystem::create_directories(Assets::CatalogCachePath());
    std::ofstream(Assets::CatalogCachePath() / "stale.json") << "left over";
    // The result does not matter here. The check is run for its side effect of clearing what an
    // earlier one left in the cache.
    Check();
    EXPECT_FALSE(std::filesystem::exists(Assets::CatalogCachePath() / "stale.json"));
    // Removes the folder itself, not just its files, so the repeated call below meets a path that
    // no longer exists.
    ResManager::DeleteCatalogCache();
    EXPECT_FALSE(std::filesystem::exists(Assets::CatalogCachePath()));
    ResManager::DeleteCatalogCache(); // nothing there: no error
}

} // namespace
