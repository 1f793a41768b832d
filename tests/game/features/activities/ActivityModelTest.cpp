/*
 * Tests the activity model's rules over time: what a new player starts with, when the energy
 * windows open, what a new day and an ended stage reset, and what survives saving and loading.
 * Time passes in two steps, SetNow to move the clock and Poll to let the model notice it. The save
 * tests add an archive on disk and restart the world on what was written. Values are set away from
 * their defaults before a reset or a restart, so that a check cannot pass merely because nothing
 * happened.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/features/equipment/manuals/CheatsModelData.h"
#include "game/features/growth/heroes/HeroModelData.h"
#include "game/features/payment/MallModel.h"
#include "game/features/shop/ShopModel.h"
#include "startup/storage/StorageModelJson.h"
#include "tests/fixtures/storage/ArchiveOnDisk.h"
#include "tests/game/features/activities/ActivityFixture.h"
#include "tests/support/LogCapture.h"

namespace ActivityTest {
namespace {

class ActivityModelTest : public ActivityFixture {};

TEST_F(ActivityModelTest, ANewPlayerStartsOnTheFirstStagesWithTheDaysFreeDrawAndTheFirstSSRTarget) {
    Build();
    const ActivityModelData& d = Model().Data();
    EXPECT_EQ(Model().LastLogin().Day(), 28);
    EXPECT_EQ(d.CurrWishingBox.BoxId, 1);
    EXPECT_EQ(d.CurrWishingBox.FreeNum, 1);
    EXPECT_EQ(d.CurrWishingBox.UseYuanBaoTenLotteryNum, 1);
    EXPECT_EQ(d.CurrWishingBox.TargetSSRId, kHeroSSR) << "the first SSR hero in table order";
    // The stage counts from local midnight and not from the login at 10:00: 28 December 0:00 plus
    // 7 days is 4 January 0:00.
    EXPECT_DOUBLE_EQ(d.CurrWishingBox.CurrWishingActivityEndTime, Local(2027, 1, 4, 0));
    EXPECT_EQ(d.CurrTreasureExchange.Id, 1);
    EXPECT_DOUBLE_EQ(d.CurrTreasureExchange.CurrActivityEndTime, Local(2027, 1, 4, 0));
    // Rows of both stages are held from the start, two for stage 1 and one for stage 2.
    EXPECT_EQ(d.ExchangeTreasures.size(), 3u);
    EXPECT_EQ(d.ExchangeTreasures.at(1).MaxExchangeNum, 2);
    EXPECT_EQ(d.AccumulativeRecharge.RechargeStatus.size(), 2u);
    EXPECT_EQ(d.SustainRewards.size(), 2u);
    EXPECT_FALSE(Model().IsCanReceiveNoonEnergy()) << "10:00 is before the noon window";
    EXPECT_EQ(System().GetTreasureExchangeItemId(), kCoin1);
    EXPECT_EQ(ShopServices::TreasureExchangeItemId(), kCoin1) << "idle income drops the stage's coin";
}

// Seconds are not consulted: the whole end minute is inside; the night window opens at 18:05.
TEST_F(ActivityModelTest, WindowsCompareHourThenMinute) {
    Build();
    const cfg::VerticalDefine& v = ConfigManager::Tables()->Vertical->Data();
    // Past means later than the end minute, so noon is neither open nor past at 11:59 and becomes
    // past at 14:01, not at 14:00:59. It then stays past through the evening rows.
    struct Case {
        int h, m, s;
        bool noon, noonPast, night;
    } cases[] = {{11, 59, 59, false, false, false}, {12, 0, 0, true, false, false},
                 {14, 0, 59, true, false, false},   {14, 1, 0, false, true, false},
                 {18, 4, 0, false, true, false},    {18, 5, 0, false, true, true},
                 {20, 0, 30, false, true, true},    {20, 1, 0, false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.h) + ":" + std::to_string(c.m) + ":" + std::to_string(c.s));
        SetNow(Local(2026, 12, 28, c.h, c.m, c.s));
        EXPECT_EQ(Model().CurrTimeInThisTimePeriod(v.NoonFreeEnergyTime), c.noon);
        EXPECT_EQ(Model().IsPastDue(v.NoonFreeEnergyTime), c.noonPast);
        EXPECT_EQ(Model().CurrTimeInThisTimePeriod(v.NightFreeEneergyTime), c.night);
        // Called directly to refresh the two flags for the time just set; the period checks above
        // work without it, the flags do not.
        Model().ArriveFreeEnergyTime();
        EXPECT_EQ(Model().IsCanReceiveNoonEnergy(), c.noon);
        EXPECT_EQ(Model().IsCanReceiveNightEnergy(), c.night);
    }
}

TEST_F(ActivityModelTest, ANewPlayerAt2359IsResetByTheFirstPollAfterMidnightWithoutARollover) {
    // Set before Build, so that the first login itself falls in the last minute of the day.
    SetNow(Local(2026, 12, 28, 23, 59));
    Build();
    // Kept to show later that the new day resets the daily values and leaves the stage alone; the
    // end is still six days off.
    const double end = Model().CurrWishingBox().CurrWishingActivityEndTime;
    // The day's free draw and login reward are used.
    Model().CurrWishingBox().FreeNum = 0;
    Model().SetTreasureExchangheTodayRewardIsReceive(true);
    Poll();
    EXPECT_EQ(Model().CurrWishingBox().FreeNum, 0) << "still the same day";
    // Half a minute past midnight is enough: the calendar day decides, not 24 hours since the
    // login.
    SetNow(Local(2026, 12, 29, 0, 0, 30));
    Poll();
    EXPECT_EQ(Model().CurrWishingBox().FreeNum, 1);
    EXPECT_TRUE(Model().IsCanReceiveFreeWishHerBox());
    EXPECT_FALSE(Model().TreasureExchangheTodayRewardIsReceive());
    EXPECT_DOUBLE_EQ(Model().CurrWishingBox().CurrWishingActivityEndTime, end) << "no stage ended";
    EXPECT_EQ(Model().CurrWishingBox().BoxId, 1);
    EXPECT_EQ(Model().LastLogin().Day(), 29);
}

// k whole weeks and d days past a stage's end: an even k switches the stage, an odd k keeps it; the
// new stage starts at local midnight d days back and every per-stage counter starts again.
TEST_F(ActivityModelTest, AStageRollsOverByTheWeeksAndDaysPastItsEnd) {
    struct Case {
        const char* name;
        double back; // seconds past the end
        int64_t k, d;
        int32_t box, exchange, accumulative;
    } cases[] = {{"within a week", 3 * 86400.0 + 3600, 0, 3, 2, 2, 2},
                 {"8 days and hours", 8 * 86400.0 + 5 * 3600, 1, 1, 1, 1, 1},
                 {"15 days", 15 * 86400.0 + 60, 2, 1, 2, 2, 2}};
    // Each case builds a fresh world at the same Monday, so all of them start from stage 1 with
    // the same end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetNow(kMonday10);
        Build();
        SetCount(kCoin1, 0);
        // From here every value is moved off its starting state, for instance row 1 to its limit
        // of 2 exchanges, so that the checks after the rollover prove a reset.
        Model().Data().ExchangeTreasures.at(1).AlreadyExchangeNum = 2;
        Model().CurrTreasureExchange().AlreadyReceiveRewardNum = 3;
        Model().AccumulativeRecharge().RechargeStatus.at(1).IsReceived = true;
        Model().CurrWishingBox().TargetSSRId = kHeroSSR2;
        Model().CurrWishingBox().UseYuanBaoTenLotteryNum = 0;
        // Without a purchase, the two recharge checks below would read 0 even if the new stage had
        // not started its count again.
        Mall().AfterBuyCents(1234);
        const double end = Model().CurrWishingBox().CurrWishingActivityEndTime;
        // The split is by whole days: 8 days and 5 hours give k = 1 week and d = 1 day, and the
        // hours drop out.
        const auto [k, d] = ActivityModel::StagesPassed(end, end + c.back);
        EXPECT_EQ(k, c.k);
        EXPECT_EQ(d, c.d);
        SetNow(end + c.back);
        Poll();
        const ActivityModelData& m = Model().Data();
        EXPECT_EQ(m.CurrWishingBox.BoxId, c.box);
        EXPECT_EQ(m.CurrTreasureExchange.Id, c.exchange);
        EXPECT_EQ(m.AccumulativeRecharge.Id, c.accumulative);
        const DateTime today = TimeUtil::ToZeroOfTheDay(TimeUtil::LocalNow());
        // For 8 days and 5 hours past 4 January, today is 12 January, so the stage starts on the
        // 11th and ends on the 18th. The days already gone are taken off the new stage and not
        // given back.
        EXPECT_EQ(m.CurrWishingBox.CurrWishingActivityStartTime, today.AddDays(-static_cast<double>(c.d)));
        EXPECT_DOUBLE_EQ(m.CurrWishingBox.CurrWishingActivityEndTime,
                         TimeUtil::DateTimeToUnixTime(today.AddDays(7 - static_cast<double>(c.d))));
        // Where the stage stays on box 1 the target still returns to the first hero, as the test
        // had picked the second; on box 2 it has to be a manual.
        EXPECT_EQ(m.CurrWishingBox.TargetSSRId, c.box == 1 ? kHeroSSR : kBookSSR) << "the pool's first SSR";
        EXPECT_EQ(m.CurrWishingBox.UseYuanBaoTenLotteryNum, 1);
        EXPECT_EQ(m.ExchangeTreasures.at(1).AlreadyExchangeNum, 0);
        EXPECT_EQ(m.CurrTreasureExchange.AlreadyReceiveRewardNum, 0);
        EXPECT_FALSE(m.AccumulativeRecharge.RechargeStatus.at(1).IsReceived);
        EXPECT_EQ(Model().CurrRechargeAmount(), 0) << "the new stage counts from here";
        EXPECT_EQ(Model().CurrRechargeCents(), 0);
        EXPECT_EQ(System().GetTreasureExchangeItemId(), c.exchange == 1 ? kCoin1 : kCoin2);
        // Drops this case's listeners and world before the next Build replaces them. The tables
        // stay loaded.
        for (auto& r : registrations)
            r->Unregister();
        registrations.clear();
        architecture.reset();
        ItemHelper::Shutdown();
    }
}

TEST_F(ActivityModelTest, TheLoginFlagSendsOnEverySetTheOthersOnlyOnAChange) {
    Build();
    int today = 0, box = 0;
    registrations.push_back(architecture->RegisterEvent<TodayRewardStatusChangeEvent>(
        Lumo::Action<const TodayRewardStatusChangeEvent&>(
            [&](const TodayRewardStatusChangeEvent&) { ++today; })));
    registrations.push_back(architecture->RegisterEvent<WishingHeroBoxChangeEvent>(
        Lumo::Action<const WishingHeroBoxChangeEvent&>([&](const WishingHeroBoxChangeEvent&) { ++box; })));
    // Sets the same value twice and expects two events, so a listener may not take this event as
    // proof of a change.
    Model().SetTreasureExchangheTodayRewardIsReceive(false);
    Model().SetTreasureExchangheTodayRewardIsReceive(false);
    // The sets false, true, true make one event altogether.
    Model().SetIsCanReceiveFreeWishHerBox(false);
    Model().SetIsCanReceiveFreeWishHerBox(true);
    Model().SetIsCanReceiveFreeWishHerBox(true);
    EXPECT_EQ(today, 2);
    EXPECT_EQ(box, 1);
}

} // namespace
} // namespace ActivityTest

namespace ActivityTest {
namespace {

// The archive's keys are the record's field names in order; date-times come back as they went.
TEST_F(ActivityModelTest, TheSaveRecordKeepsItsFieldNamesAndItsDateTimes) {
    Build();
    const ActivityModelData& d = Model().Data();
    std::string out;
    Lumo::Game::Storage::detail::Write(out, d);
    // The ordered variant is needed because nlohmann's default object sorts its keys, which would
    // hide the order this test is about.
    const auto json = nlohmann::ordered_json::parse(out);
    std::vector<std::string> names;
    for (auto it = json.begin(); it != json.end(); ++it)
        names.push_back(it.key());
    // The names, with their exact spelling, are the save format: renaming or moving a field in the
    // record fails here, and a renamed key would no longer match existing saves.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "LastLoginTime", "IsReceivedNoonEnergy", "IsReceivedNightEnergy",
                         "IsCanReceiveNightEnergy", "IsCanReceiveFreeWishHerBox", "CurrWishingBox",
                         "CurrTreasureExchange", "TreasureExchangheTodayRewardIsReceive", "ExchangeTreasures",
                         "AccumulativeRecharge", "LastClearPreRechargeAmount", "LastClearPreRechargeCents",
                         "SustainRewards", "SustainRechargeDays", "LastRechargeTime"}));
    // Dates are written with seven decimals and the zone offset, so the text names one exact
    // moment.
    EXPECT_EQ(json["CurrWishingBox"]["CurrWishingActivityStartTime"], "2026-12-28T00:00:00.0000000+08:00");
    // The map's integer keys become strings in JSON, hence "1".
    EXPECT_EQ(json["ExchangeTreasures"]["1"]["MaxExchangeNum"], 2);
    ActivityModelData back;
    Lumo::Game::Storage::detail::Read(json, back);
    EXPECT_EQ(back.LastLoginTime, d.LastLoginTime);
    EXPECT_EQ(back.CurrWishingBox.CurrWishingActivityStartTime,
              d.CurrWishingBox.CurrWishingActivityStartTime);
    // An unset date has to survive as the default value and not turn into some real day.
    EXPECT_EQ(back.LastRechargeTime, DateTime()) << "never set";
    EXPECT_EQ(back.ExchangeTreasures.at(1).MaxExchangeNum, 2);
    EXPECT_EQ(back.AccumulativeRecharge.RechargeStatus.size(), 2u);
}

// The hall on an archive on disk, started again on what it wrote.
class ActivitySaveTest : public ActivityFixture {
protected:
    // The storage types are registered before the archive starts, so that each model's data can be
    // read and written from the first Build on.
    void SetUp() override {
        ActivityFixture::SetUp();
        using Lumo::Game::Storage::RegisterStorageModel;
        RegisterStorageModel<MallModelData>(std::string(MallModelData::StorageType));
        RegisterStorageModel<ShopModelData>(std::string(ShopModelData::StorageType));
        RegisterStorageModel<HeroModelData>(std::string(HeroModelData::StorageType));
        RegisterStorageModel<CheatsModelData>(std::string(CheatsModelData::StorageType));
        archive = std::make_unique<TestSupport::ArchiveOnDisk>("activities");
        TestSupport::ArchiveOnDisk::Start();
    }
    // The archive is removed after the base has taken down the models that save into it.
    void TearDown() override {
        ActivityFixture::TearDown();
        archive.reset();
    }
    // Acts like closing and reopening the game: the in-memory world is dropped and a new one is
    // built from the archive. The tables and the fixture's clock are kept, so the restart happens
    // at the same moment. References into the earlier models are invalid afterwards.
    void Restart() {
        // Lets pending writes finish first; otherwise the reopened archive could lack the last
        // save.
        TestSupport::ArchiveOnDisk::Settle();
        for (auto& r : registrations)
            r->Unregister();
        registrations.clear();
        architecture.reset();
        ItemHelper::Shutdown();
        CommonServices::Reset();
        ShopServices::Reset();
        // Puts the driven clock back while the archive reopens, so the new world does not start at
        // some other time.
        archive->Reopen([this] { TimeUtil::SetServerTime(clock); });
        Build();
    }
    std::unique_ptr<TestSupport::ArchiveOnDisk> archive;
};

// A saved date that cannot be read is no first start: the recharge claims and progress, the
// sustained days, the exchange counts and the wish box stay; only the day counts as new.
TEST_F(ActivitySaveTest, AnUnreadableDateKeepsTheClaimsAndCountsANewDay) {
    Build();
    ActivityModelData& d = Model().Data();
    // begin().value() gives write access to the entry in place, and the container is not empty
    // because the tables supply its rows.
    d.AccumulativeRecharge.RechargeStatus.begin().value().IsReceived = true;
    d.LastClearPreRechargeAmount = 30;
    d.LastClearPreRechargeCents = 3000;
    d.SustainRewards.begin().value().IsReceived = true;
    d.SustainRechargeDays = 2;
    d.ExchangeTreasures.at(1).AlreadyExchangeNum = 1;
    d.CurrWishingBox.FreeNum = 0;
    // A first start would choose 30003 here, so finding 0 after the restart proves that the saved
    // record was kept.
    d.CurrWishingBox.TargetSSRId = 0;
    Model().SaveData();
    // One text is no date at all; the other has the right shape but month 13 and day 45, so the
    // ranges must be checked as well.
    for (const char* text : {"last tuesday", "2026-13-45T00:00:00.0000000+08:00"}) {
        SCOPED_TRACE(text);
        // Goes through Model() instead of d, which refers to the first world's data and is invalid
        // once Restart has run.
        Model().Data().LastLoginTime = text;
        Model().SaveData();
        Restart();
        // The failed read is reported with the offending text, so a damaged save can be recognised
        // from the log.
        EXPECT_TRUE(TestSupport::LogCapture::Contains(Engine::LogLevel::Warning,
                                                      "\"" + std::string(text) + "\" is no date"));
        const ActivityModelData& back = Model().Data();
        EXPECT_TRUE(back.AccumulativeRecharge.RechargeStatus.begin().value().IsReceived);
        EXPECT_EQ(back.LastClearPreRechargeAmount, 30);
        EXPECT_EQ(back.LastClearPreRechargeCents, 3000);
        EXPECT_TRUE(back.SustainRewards.begin().value().IsReceived);
        EXPECT_EQ(back.SustainRechargeDays, 2);
        EXPECT_EQ(back.ExchangeTreasures.at(1).AlreadyExchangeNum, 1);
        EXPECT_EQ(back.CurrWishingBox.TargetSSRId, 0) << "the wish box as it was";
        // The clock has not moved, so this free draw comes from the unreadable date counting as
        // another day.
        EXPECT_EQ(back.CurrWishingBox.FreeNum, 1) << "the new day's free draw";
        EXPECT_EQ(Model().LastLogin().Day(), 28) << "today, written back as a date";
        // Uses the draw up again, so that the second text starts from 0 too and its check means
        // something.
        Model().Data().CurrWishingBox.FreeNum = 0;
    }
    // A stage start that does not read is a date never set; nothing else moves.
    nlohmann::ordered_json json = TestSupport::ArchiveOnDisk::Saved(Model().Data());
    // Edited in memory and read into a fresh record, which tests the reader alone, without a
    // restart.
    json["CurrTreasureExchange"]["CurrActivityStartTime"] = "soon";
    ActivityModelData back;
    Lumo::Game::Storage::detail::Read(json, back);
    EXPECT_EQ(back.CurrTreasureExchange.CurrActivityStartTime, DateTime());
    // The field beside the bad date is still read, so one unreadable value does not discard its
    // whole object.
    EXPECT_EQ(back.CurrTreasureExchange.Id, Model().Data().CurrTreasureExchange.Id);
    EXPECT_TRUE(TestSupport::LogCapture::Contains(Engine::LogLevel::Warning, "\"soon\" is no date"));
}

} // namespace
} // namespace ActivityTest
