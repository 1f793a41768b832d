/*
 * Runs the rewarded-video provider against a fake ad SDK and checks what its caller hears and what
 * it records. A test sets the fake's behaviour first, then creates the provider, which loads the
 * configured placements and clears old ad caches. Next it shows a video and runs frames until the
 * reward callback came. Hooks and callbacks write into lists of the fixture, so comparing a whole
 * list also proves that a callback came just once. The fake raises its events on its own thread,
 * which is joined before the results are read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Loop.h"
#include "engine/core/MainThread.h"
#include "engine/sdk/AdSdk.h"
#include "services/telemetry/AdSetting.h"
#include "services/telemetry/TopOnAd.h"
#include "tests/support/TempDir.h"

namespace {

using Lumo::Game::Ads::AdSetting;
using Lumo::Game::Ads::TopOnAd;
using Lumo::Game::Analytics::AdShowEventData;

class TopOnAdTest : public testing::Test {
protected:
    void SetUp() override {
        AdSetting s;
        s.toponAppIdForAndroid = "app";
        s.toponAppKeyForAndroid = "key";
        s.toponRewardVideoIdsForAndroid = std::vector<std::string>{"first", "second"};
        AdSetting::Replace(s);
        // Both folders lie inside the temporary directory and must be set before Make, because
        // creating the provider deletes folders below them.
        Engine::Application::SetTemporaryCachePath(dir.Path() / "cache");
        Engine::Application::SetPersistentDataPath(dir.Path() / "data");
    }
    // The provider goes first, then the SDK's thread is joined, so that no event is still running
    // when the settings and the fixture's lists go away.
    void TearDown() override {
        ad.reset();
        sdk->Join();
        AdSetting::Unload();
    }

    // Replaces any provider from before. The hooks hold a pointer to the fixture, and skip is read
    // when the hook runs, so it may be changed after the provider was made.
    std::shared_ptr<TopOnAd> Make() {
        TopOnAd::Hooks hooks;
        hooks.canSkipAd = [this]() -> Engine::Task<bool> { co_return skip; };
        hooks.trackAdShow = [this](const AdShowEventData& d) { records.push_back(d); };
        hooks.toast = [this](const std::string& t) { toasts.push_back(t); };
        ad = std::make_shared<TopOnAd>(*sdk, hooks);
        return ad;
    }
    // Shows one video and runs frames until its reward callback came; the frame count bounds
    // the wait, and the SDK's thread lands on a fixed frame in lockstep.
    void ShowAndWait(std::string placement = "") {
        ad->ShowVideoAd([this](bool r) { rewards.push_back(r); }, placement, "wish", [this] { ++plays; },
                        [this] { ++clicks; });
        // The wait ends as soon as rewards holds an entry, so a test that shows several videos
        // must clear the list before each one.
        ASSERT_TRUE(Engine::TestLoop::FramesUntil([this] { return !rewards.empty(); }, 120));
        // The reward need not be the last event. The join lets the SDK's thread finish and the
        // three frames deliver what it left, so a second reward callback would still land in the
        // list.
        sdk->Join();
        Engine::TestLoop::Frames(3);
    }
    std::vector<int32_t> States() const {
        std::vector<int32_t> s;
        for (const auto& r : records)
            s.push_back(r.state);
        return s;
    }

    TestSupport::TempDir dir;
    std::shared_ptr<Engine::FakeAdSdk> sdk = std::make_shared<Engine::FakeAdSdk>();
    std::shared_ptr<TopOnAd> ad;
    bool skip = false;
    std::vector<AdShowEventData> records;
    std::vector<std::string> toasts;
    std::vector<bool> rewards;
    int plays = 0, clicks = 0;
};

// Neither a show nor a record may appear, as no video was seen.
TEST_F(TopOnAdTest, ASkipListUserIsRewardedAtOnceWithoutVideoOrAnalytics) {
    skip = true;
    Make();
    ShowAndWait();
    EXPECT_EQ(rewards, std::vector<bool>{true});
    EXPECT_EQ(sdk->shows, 0);
    EXPECT_TRUE(records.empty());
}

TEST_F(TopOnAdTest, NoVideoReadyRecordsTheRequestToastsAndAnswersNoRewardOnce) {
    sdk->ready = false;
    Make();
    ShowAndWait();
    EXPECT_EQ(rewards, std::vector<bool>{false});
    // The request is recorded even though nothing could be shown; no playing or closed record
    // follows it.
    EXPECT_EQ(States(), std::vector<int32_t>{AdShowEventData::kRequested});
    EXPECT_EQ(toasts, std::vector<std::string>{TopOnAd::kLoadingToast});
    EXPECT_EQ(sdk->shows, 0);
}

// Differs from the case above in that a video is ready but does not start. The play callback must
// stay silent.
TEST_F(TopOnAdTest, APlayFailureAnswersNoRewardOnce) {
    sdk->fail = true;
    Make();
    ShowAndWait();
    EXPECT_EQ(rewards, std::vector<bool>{false});
    EXPECT_EQ(States(), std::vector<int32_t>{AdShowEventData::kRequested});
    EXPECT_EQ(plays, 0);
}

// The SDK raises its events on its own thread; what the caller hears is decided by the order of
// the reward and the close there.
TEST_F(TopOnAdTest, TheRewardCountsOnlyWhenItCameBeforeTheClose) {
    // late moves the reward behind the close. By then the caller has been told false, and the list
    // of one entry shows that the answer is not corrected later.
    struct Case {
        const char* name;
        bool rewarded, late;
        bool expected;
    } cases[] = {{"reward then close", true, false, true},
                 {"closed early", false, false, false},
                 {"reward after close", true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        records.clear();
        rewards.clear();
        plays = 0;
        sdk->rewarded = c.rewarded;
        sdk->rewardAfterClose = c.late;
        sdk->clicked = true;
        Make();
        ShowAndWait();
        EXPECT_EQ(rewards, std::vector<bool>{c.expected});
        EXPECT_EQ(plays, 1);
        EXPECT_EQ(clicks > 0, true);
        // Plain numbers pin the recorded values as well as their order. The assertion stops the
        // test here if a record is missing, since records[1] is read next.
        ASSERT_EQ(States(), (std::vector<int32_t>{2, 3, 4}));
        // The network, the source and the price are those of the ad that the SDK reported, checked
        // on the second record.
        EXPECT_EQ(records[1].adnType, "gdt");
        EXPECT_EQ(records[1].adSourceId, "fake-source");
        EXPECT_FLOAT_EQ(records[1].ecpm, 12.5f);
        for (const auto& r : records) {
            // ShowAndWait was called without a placement, so the first configured one stands in
            // each record.
            EXPECT_EQ(r.adUnitId, "first");
            EXPECT_EQ(r.name, "wish");
        }
        // Clicks are cleared here because the block at the top of the loop does not do it;
        // otherwise a click of the first case would satisfy the later ones.
        clicks = 0;
        ad.reset();
    }
}

// An unknown firm and an empty one both give an empty name, not an error.
TEST_F(TopOnAdTest, NetworkFirmIdsNameTheirNetworks) {
    const std::pair<const char*, const char*> cases[] = {
        {"8", "gdt"}, {"15", "csj"}, {"28", "ks"}, {"99", ""}, {"", ""}};
    for (const auto& [firm, type] : cases)
        EXPECT_EQ(TopOnAd::NetworkType(firm), type) << firm;
    // Set before the show, so the mapping is also seen on its way from the SDK's event into the
    // record.
    sdk->info.networkFirmId = "15";
    Make();
    ShowAndWait();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].adnType, "csj");
}

TEST_F(TopOnAdTest, ABlankPlacementIsTheFirstConfiguredOne) {
    for (const char* placement : {"", "   ", "second"}) {
        SCOPED_TRACE(placement);
        records.clear();
        rewards.clear();
        Make();
        ShowAndWait(placement);
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(records[0].adUnitId, std::string(placement) == "second" ? "second" : "first");
        ad.reset();
    }
    // Each of the three providers loads both placements in their configured order, 3 × 2 = 6. The
    // placement that is shown has no influence on this.
    EXPECT_EQ(sdk->loads,
              (std::vector<std::string>{"first", "second", "first", "second", "first", "second"}));
}

TEST_F(TopOnAdTest, CreatingTheProviderDeletesOnlyTheSixCacheFolders) {
    namespace fs = std::filesystem;
    const fs::path cache = dir.Path() / "cache", data = dir.Path() / "data";
    const fs::path outside = dir.Path() / "outside";
    fs::create_directories(outside);
    std::ofstream(outside / "keep.txt") << "kept";
    // Five real folders, three in the cache and two in the data folder; the link made below is the
    // sixth. Each gets a file in a subfolder, so the deletion has to reach into a filled tree.
    for (const fs::path& f : {cache / "com_qq_e_download", cache / "ksadsdk",
                              cache / "pangle_com.byted.pangle", data / "Download", data / "TTCache"}) {
        fs::create_directories(f / "sub");
        std::ofstream(f / "sub" / "file.bin") << "x";
    }
    // A named folder that is a link out of the data folder: the link goes, its target stays.
    fs::create_directory_symlink(outside, data / "ksadsdk");
    // Neighbours that are not on the list, one in each parent folder, to show that the parents are
    // not emptied as a whole.
    fs::create_directories(cache / "other");
    fs::create_directories(data / "saves");
    Make();
    // symlink_status looks at the link itself. A plain exists follows it and would report a
    // leftover link as gone if its target had been deleted.
    for (const fs::path& f : ad->Blacklist())
        EXPECT_FALSE(fs::exists(fs::symlink_status(f))) << f;
    EXPECT_TRUE(fs::exists(cache / "other"));
    EXPECT_TRUE(fs::exists(data / "saves"));
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
}

} // namespace
