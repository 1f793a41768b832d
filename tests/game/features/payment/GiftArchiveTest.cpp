// The gift model through the real archive: its record's member names, the running offers coming
// back soonest end first, the new-day reset at a start on a later day, and dates that do not read.
#include <gtest/gtest.h>

#include <memory>

#include "framework/architecture/LocalArchitecture.h"
#include "framework/utils/TimeUtil.h"
#include "game/common/StaticHelper.h"
#include "game/features/payment/GiftTriggerModel.h"
#include "startup/storage/StorageManager.h"
#include "tests/config/PackFixture.h"
#include "tests/fixtures/storage/ArchiveOnDisk.h"
#include "tests/game/features/payment/GiftFixture.h"
#include "tests/support/LogCapture.h"

namespace GiftTest {
namespace {

using Lumo::Game::Storage::StorageManager;

// Each case changes the model, saves it and calls Restart, then reads a newly built model. What it
// sees after that has gone through the archive and not through memory.
class GiftArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        pack.sources["giftreward"] = kGifts;
        pack.Load();
        Lumo::Game::Storage::RegisterStorageModel<GiftTriggerModelData>(
            std::string(GiftTriggerModelData::StorageType));
        // The clock is pinned before the archive starts and the model is built, so the first entry
        // falls at 10:00 of the first day and the times below are exact.
        TimeUtil::PinClock(StartTime());
        TestSupport::ArchiveOnDisk::Start();
        Build();
    }
    void TearDown() override {
        // The model goes before the config tables it reads.
        architecture.reset();
        ConfigManager::Reset();
    }
    void Build() {
        architecture = std::make_unique<Lumo::Architecture::LocalArchitecture>();
        architecture->RegisterModel(std::make_shared<GiftTriggerModel>());
    }
    // Saved, the process gone, a new one started `seconds` after 10:00 of the first day.
    void Restart(double seconds) {
        // The order copies a real restart: pending writes settle, the old model goes, the archive
        // reopens with the new clock, and only then is a model built to load from it. `seconds`
        // counts from StartTime and not from the last restart, so Restart(60) then Restart(120)
        // ends at 10:02.
        TestSupport::ArchiveOnDisk::Settle();
        architecture.reset();
        archive_.Reopen([seconds] { TimeUtil::PinClock(StartTime() + seconds); });
        Build();
    }
    GiftTriggerModel& Gifts() { return *architecture->GetModel<GiftTriggerModel>(); }
    std::vector<int32_t> OnOffer() {
        std::vector<int32_t> ids;
        // Keeps the map's own order, which is what the cases compare, so the ids must not be
        // sorted here.
        for (const auto& [id, expiry] : Gifts().GetGiftTimeDic())
            ids.push_back(id);
        return ids;
    }

    ConfigTest::PackFixture pack;
    // As a member it exists before SetUp calls Start, and it outlives the architecture, which
    // TearDown drops first.
    TestSupport::ArchiveOnDisk archive_{"gifts"};
    std::unique_ptr<Lumo::Architecture::LocalArchitecture> architecture;
};

TEST_F(GiftArchiveTest, TheRecordKeepsItsMemberNamesAndTheOffersComeBackSoonestEndFirst) {
    const DateTime now = GiftTriggerModel::GetLocalNow();
    // Gift 11 is entered first but ends later, 3000 seconds against 1000, so the order by id and
    // the order by end differ.
    Gifts().SetGiftAcquireDic(11, 1);
    Gifts().SetGiftTimeDic(11, now.AddSeconds(3000));
    Gifts().SetGiftTimeDic(12, now.AddSeconds(1000));
    Gifts().SaveData();
    const auto saved =
        TestSupport::ArchiveOnDisk::Saved(*StorageManager::GetStorageModel<GiftTriggerModelData>());
    std::vector<std::string> members;
    for (auto it = saved.begin(); it != saved.end(); ++it)
        members.push_back(it.key());
    // The names and their order are the format of the save, so renaming or moving a member of the
    // record shows up here.
    EXPECT_EQ(members, (std::vector<std::string>{"GiftAcquireDic", "GiftTimeDic", "EnterTime",
                                                 "IsEveryDayGiftHaveShow", "IsNewUser"}));
    EXPECT_EQ(saved["GiftTimeDic"].begin().key(), "12") << "in the map's order";
    Restart(0);
    EXPECT_EQ(OnOffer(), (std::vector<int32_t>{12, 11}));
    EXPECT_EQ(*Gifts().GetGiftTime(11), now.AddSeconds(3000));
    EXPECT_EQ(Gifts().GetGiftAcquireDicValue(11), 1);
}

TEST_F(GiftArchiveTest, ANewDayClearsTheDailyCountsAndKeepsTheOneTimeCountsAndTheOffers) {
    Gifts().SetGiftAcquireDic(91, 1); // a daily gift
    Gifts().SetGiftAcquireDic(11, 2); // a one-time gift
    // An end three days ahead keeps the offer running across both restarts, so only the day reset
    // could remove it.
    Gifts().SetGiftTimeDic(11, GiftTriggerModel::GetLocalNow().AddDays(3));
    Gifts().SetIsEveryDayGiftHaveShow(true);
    Gifts().SaveData();
    // 10:00 plus 13 hours 59 minutes is one minute before midnight; the restart below, at 14 hours
    // and one minute, is one minute after it.
    Restart(13 * 3600 + 59 * 60); // 23:59 of the same day
    EXPECT_EQ(Gifts().GetGiftAcquireDicValue(91), 1) << "the same day: nothing is reset";
    EXPECT_TRUE(Gifts().IsEveryDayGiftHaveShow);
    Restart(14 * 3600 + 60); // 00:01 of the next day
    EXPECT_EQ(Gifts().GetGiftAcquireDicValue(91), 0);
    EXPECT_EQ(Gifts().GetGiftAcquireDicValue(11), 2);
    EXPECT_EQ(OnOffer(), std::vector<int32_t>{11});
    EXPECT_FALSE(Gifts().IsEveryDayGiftHaveShow);
    EXPECT_TRUE(TimeUtil::IsSameDay(Gifts().EnterTime(), TimeUtil::LocalNow()));
}

TEST_F(GiftArchiveTest, AClockSetBackBeforeAnOfferBeganLeavesItNoMoreThanItsOwnTime) {
    // Gift 11 runs an hour, gift 12 half an hour; both offered at 10:00, then a start earlier.
    const DateTime offered = GiftTriggerModel::GetLocalNow();
    // Ten minutes back is 09:50 and five hours back is 05:00, both on the same day. Gift 11 was to
    // end at 11:00; with the clock at 09:50 it would have 70 minutes left, so its end becomes
    // 10:50.
    for (const double back : {600.0, 5 * 3600.0}) {
        SCOPED_TRACE(back);
        Gifts().SetGiftTimeDic(11, offered.AddSeconds(3600));
        Gifts().SetGiftTimeDic(12, offered.AddSeconds(1800));
        Gifts().SaveData();
        Restart(-back);
        const DateTime now = GiftTriggerModel::GetLocalNow();
        ASSERT_TRUE(Gifts().GetGiftTime(11) && Gifts().GetGiftTime(12));
        EXPECT_EQ(*Gifts().GetGiftTime(11), now.AddSeconds(3600));
        EXPECT_EQ(*Gifts().GetGiftTime(12), now.AddSeconds(1800));
        EXPECT_EQ(OnOffer(), (std::vector<int32_t>{12, 11}));
        // Puts the clock back to 10:00 so the next pass starts from the same moment; its offers
        // are then set anew.
        Restart(0);
    }
    // A clock that runs on keeps the offers' ends.
    Gifts().SetGiftTimeDic(11, offered.AddSeconds(3600));
    Gifts().SaveData();
    Restart(1200);
    // At 10:20 the end is still 11:00, so 40 minutes remain: a forward clock does not restart the
    // offer.
    EXPECT_EQ(*Gifts().GetGiftTime(11), offered.AddSeconds(3600));
}

TEST_F(GiftArchiveTest, AnUnreadableDateKeepsTheOfferAndTheCountsAndCountsANewDay) {
    Gifts().SetGiftAcquireDic(91, 1); // a daily gift
    Gifts().SetGiftAcquireDic(11, 2); // a one-time gift
    Gifts().SetGiftTimeDic(11, GiftTriggerModel::GetLocalNow().AddSeconds(3000));
    Gifts().SaveData();
    auto* saved = StorageManager::GetStorageModel<GiftTriggerModelData>();
    ASSERT_NE(saved, nullptr);
    // The stored record is edited directly and saved through the storage manager, so the strings
    // reach the archive without passing through the model. The second one has the shape of a date,
    // but its month is 13 and its day 45.
    saved->GiftTimeDic.begin().value() = "soon";
    saved->EnterTime = "2026-13-45T00:00:00.0000000+08:00";
    StorageManager::SaveData(true);
    Restart(60);
    EXPECT_TRUE(TestSupport::LogCapture::Contains(Engine::LogLevel::Warning, "\"soon\" is no date"));
    EXPECT_TRUE(TestSupport::LogCapture::Contains(Engine::LogLevel::Warning, "\"2026-13-45"));
    // Asserted before the pointer is read on the next line, so a dropped offer fails the case and
    // does not crash it.
    ASSERT_NE(Gifts().GetGiftTime(11), nullptr) << "the offer is still on";
    EXPECT_EQ(*Gifts().GetGiftTime(11), GiftTriggerModel::GetLocalNow().AddSeconds(3600))
        << "its own time from now";
    EXPECT_EQ(Gifts().GetGiftAcquireDicValue(11), 2);
    // With no readable entry time the start counts as a new day: the daily count is cleared, while
    // the one-time count of gift 11 above stays at 2.
    EXPECT_EQ(Gifts().GetGiftAcquireDicValue(91), 0) << "a new day at most";
    EXPECT_TRUE(TimeUtil::IsSameDay(Gifts().EnterTime(), TimeUtil::LocalNow()));
    Restart(120);
    // The first restart, at 10:01, set the end to 11:01. At 10:02 that leaves 3540 seconds; a full
    // 3600 would mean that the date was still unreadable and had been replaced again.
    EXPECT_EQ(*Gifts().GetGiftTime(11), GiftTriggerModel::GetLocalNow().AddSeconds(3540))
        << "written back as a date";
}

} // namespace
} // namespace GiftTest
