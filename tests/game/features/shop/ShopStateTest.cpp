// The shop state: the first start, restarts and new days, the privilege ladder, card ends, the
// earlier ad-free flag, the store-review packs and the save record.
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "tests/game/features/shop/ShopFixture.h"
#include "tests/support/LogCapture.h"

namespace ShopTest {
namespace {

// Adds nothing to the fixture; it gives these tests their own suite name.
class ShopStateTest : public ShopFixture {};

TEST_F(ShopStateTest, TheFirstStartGrantsTheLoginExperienceAndOneFreeDrawPerBoxAndSavesAtOnce) {
    Build();
    // The 10 is LoginVipExp, still below the 100 that level 1 needs, so the level stays 0.
    EXPECT_EQ(Shop().VipExp, 10);
    EXPECT_EQ(Shop().TeQuanLevel, 0);
    EXPECT_EQ(Shop().EquipFreeLotteryNum(), 1);
    EXPECT_EQ(Shop().HeroFreeLotteryNum(), 1);
    EXPECT_EQ(Shop().CheatsFreeLotteryNum(), 1);
    EXPECT_EQ(Shop().AccumulatedLoginDays, 1);
    EXPECT_EQ(Shop().WatchEnergyAdNum(), 2);
    EXPECT_EQ(Shop().WatchSilverAdNum(), 3);
    EXPECT_EQ(Shop().WatchYuanBaoAdNum(), 1);
    // AllShopRes holds the review pack too, hence four and not the three that GetShopRes lists in
    // normal mode.
    ASSERT_EQ(Shop().AllShopRes().size(), 4u);
    for (const auto& [id, entry] : Shop().AllShopRes())
        EXPECT_FALSE(entry.IsAlreadyBuy) << id;
    // The test never calls SaveData, so a changed record here proves that the first start stored
    // itself. The default date text marks a record that has had no login yet.
    const ShopModelData* saved = StorageManager::GetStorageModel<ShopModelData>();
    ASSERT_NE(saved, nullptr);
    EXPECT_NE(saved->LastLoginTime, std::string(kDefaultDateTimeText)) << "saved at once";
    EXPECT_EQ(saved->VipExp, 10);
    EXPECT_EQ(CommonServices::Shop().TL(), 120) << "the common layer reads the level's row";
}

TEST_F(ShopStateTest, ARestartCountsOneLoginDayHoweverManyDaysPassed) {
    Build();
    // The free draw is used up and saved first, so that a count of 1 later can only come from the
    // new day's reset.
    Shop().SetEquipFreeLotteryNum(0);
    Shop().SaveData();
    struct Case {
        double hoursLater;
        int32_t loginDays;
        int32_t vipExp;
        int32_t freeDraws;
    };
    // Each restart follows the one before; the same day changes nothing.
    for (const Case c : {Case{4, 1, 10, 0}, Case{24, 2, 20, 1}, Case{5 * 24, 3, 30, 1}}) {
        SCOPED_TRACE(c.hoursLater);
        Advance(c.hoursLater * 3600);
        Restart();
        EXPECT_EQ(Shop().AccumulatedLoginDays, c.loginDays);
        EXPECT_EQ(Shop().VipExp, c.vipExp);
        EXPECT_EQ(Shop().EquipFreeLotteryNum(), c.freeDraws);
    }
}

TEST_F(ShopStateTest, CrossingTwoThresholdsRaisesTwoLevelsWithOneEvent) {
    Build();
    auto levelEvents = CountEvents<TeQuanLevelChangeEvent>();
    auto expEvents = CountEvents<VipExpChangeEvent>();
    // The total of 310 lies between the 300 of level 2 and the 600 of level 3. Level 1 is passed
    // on the way without an event of its own.
    Shop().AddVipExp(300); // 10 + 300 passes 100 and 300
    EXPECT_EQ(Shop().TeQuanLevel, 2);
    EXPECT_EQ(*levelEvents, 1);
    EXPECT_EQ(*expEvents, 1);
    Shop().AddVipExp(1);
    EXPECT_EQ(*levelEvents, 1) << "no threshold crossed";
    EXPECT_EQ(*expEvents, 2);
    EXPECT_EQ(Shop().NextLevelCfg()->Level, 3);
    // 5311 is far above the last threshold of 1000, so the climb must stop at the last row of the
    // table.
    Shop().AddVipExp(5000);
    EXPECT_EQ(Shop().TeQuanLevel, 4);
    EXPECT_EQ(Shop().NextLevelCfg(), nullptr) << "the top level has no next";
}

// The ad's experience goes to the item of the VIP-experience type, the shipped 1006.
TEST_F(ShopStateTest, AWatchedAdRaisesTheVipExperienceAndCountsTheAd) {
    Build();
    const int32_t before = Shop().VipExp;
    Shop().SuccessWatchAd();
    EXPECT_EQ(Shop().VipExp, before + 5) << "WatchAdVipExp of the fixture";
    EXPECT_EQ(Shop().AccumulatedWatchAdNum, 1);
}

TEST_F(ShopStateTest, AVipExperienceGrantBeyondTheIntRangeIsHeldAtItsTop) {
    Build();
    // The grant comes through ItemHelper, as rewards do, because the amount there can be larger
    // than the 32-bit VipExp can hold: 5,000,000,000 against 2,147,483,647.
    ItemHelper::AddItem(kVipExp, 5'000'000'000LL, nullptr, true);
    EXPECT_EQ(Shop().VipExp, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Shop().TeQuanLevel, 4);
    // One more grant at the limit checks that the sum is held too; a plain 32-bit addition would
    // overflow here.
    ItemHelper::AddItem(kVipExp, 10, nullptr, true);
    EXPECT_EQ(Shop().VipExp, std::numeric_limits<int32_t>::max()) << "never wraps";
}

TEST_F(ShopStateTest, AMonthCardEndingLessThanASecondAheadHasEnded) {
    Build();
    struct Case {
        double ahead;
        bool ended;
    };
    // The values sit around the one-second limit: 0.999 seconds ahead already counts as ended, 1.5
    // does not.
    for (const Case c :
         {Case{-5, true}, Case{0.5, true}, Case{0.999, true}, Case{1.5, false}, Case{3600, false}}) {
        Shop().MonthCardEndTime = TimeUtil::CurrentUnixTime() + c.ahead;
        EXPECT_EQ(Shop().MonthCardIsStaleDated(), c.ended) << c.ahead;
    }
    Shop().IsHaveMonthCard = true;
    Shop().MonthCardEndTime = TimeUtil::CurrentUnixTime() + 0.5;
    // The update reports true because it ended a card, and it clears the end time along with the
    // flag, so no old date stays behind.
    EXPECT_TRUE(Shop().UpdateShopStatus());
    EXPECT_FALSE(Shop().IsHaveMonthCard);
    EXPECT_EQ(Shop().MonthCardEndTime, 0);
}

TEST_F(ShopStateTest, ASavedEarlierAdFreeFlagKeepsThePermanentAdFreeCountAtEveryLoad) {
    Build();
    Shop().IsHaveFreeAd = true;
    Shop().SaveData();
    Restart();
    // The flag becomes a count of 3, which is SevenDayFreeAdToPerpetualCount in kVertical.
    EXPECT_EQ(Shop().SevenDayFreeAdCount, 3);
    EXPECT_TRUE(StaticHelper::WatchAd([](bool) {})) << "every ad completes at once";
    // A second load must set the same 3 again and not add to it, since the flag stays in the save.
    Restart();
    EXPECT_EQ(Shop().SevenDayFreeAdCount, 3);
}

TEST_F(ShopStateTest, AStoreReviewPackIsListedOnlyInThatModeAndKeepsItsBoughtFlag) {
    Build();
    // Pack 4 has the IOSCheck channel in kShopRes. AllShopRes gives the stored entries whatever
    // the mode, so the flag can be set while the pack is hidden.
    Shop().AllShopRes()[4].IsAlreadyBuy = true;
    Shop().SaveData();
    EXPECT_EQ(Shop().GetShopRes().count(4), 0u);
    EXPECT_EQ(Shop().GetShopRes().size(), 3u);
    // The listing is filtered at each call, so switching the mode takes effect without a restart.
    StaticHelper::IsIOSCheck = true;
    ASSERT_EQ(Shop().GetShopRes().count(4), 1u);
    EXPECT_TRUE(Shop().GetShopRes().at(4)->IsAlreadyBuy);
    // This is a global switch that Restart leaves alone, so it is put back by hand before the game
    // starts again.
    StaticHelper::IsIOSCheck = false;
    Restart();
    EXPECT_TRUE(Shop().AllShopRes()[4].IsAlreadyBuy) << "kept in the save while hidden";
}

TEST_F(ShopStateTest, MidnightWhilePlayingResetsTheDayWithinFiveSecondsAndMovesTheLevelOn) {
    // The clock is set before Build so that the first login falls on the old day, 30 seconds
    // before midnight.
    SetNow(NextLocalMidnight(clock) - 30);
    Build();
    Shop().AddVipExp(85); // 95: just below level 1
    // The daily values are moved away from their fresh state, so each check after midnight shows a
    // real reset.
    Shop().SetEquipFreeLotteryNum(0);
    Shop().SetWatchEnergyAdNum(0);
    Shop().SetIsReceiveMonthCardTodayRewards(true);
    bool shellOpen = false;
    // The hook reads the local variable through a reference, so setting shellOpen later changes
    // its answer.
    ShopServices::Neighbours().IsShopViewOpen = [&] { return shellOpen; };
    auto timeEvents = CountEvents<ShopTimeChangeEvent>();
    auto levelEvents = CountEvents<TeQuanLevelChangeEvent>();
    // It is now 30 seconds past midnight by server time, but the loop has not moved, and the poll
    // waits on the loop.
    Advance(60);
    Engine::TestLoop::Seconds(4);
    Rules().UpdateShopInfo();
    EXPECT_EQ(Shop().EquipFreeLotteryNum(), 0) << "the poll waits 5 s";
    // 4 and 1.5 seconds make 5.5, just over the wait.
    Engine::TestLoop::Seconds(1.5);
    Rules().UpdateShopInfo();
    EXPECT_EQ(Shop().EquipFreeLotteryNum(), 1);
    EXPECT_EQ(Shop().WatchEnergyAdNum(), 2);
    EXPECT_FALSE(Shop().IsReceiveMonthCardTodayRewards());
    EXPECT_EQ(Shop().AccumulatedLoginDays, 2);
    // 95 plus the day's 10 gives 105, which passes the 100 of level 1.
    EXPECT_EQ(Shop().VipExp, 105);
    EXPECT_EQ(Shop().TeQuanLevel, 1) << "the login experience moves the level on at once";
    EXPECT_EQ(*levelEvents, 1);
    // The 5 is GuajIGain in the level 1 row; at level 0 it was 0.
    EXPECT_EQ(ShopServices::Attrs().GetFinalAttrValue(10), 5) << "the idle income percent follows";
    EXPECT_EQ(*timeEvents, 0) << "the shell is closed";
    // A second pass the same day does nothing.
    shellOpen = true;
    // Six seconds are longer than the poll's wait, so this pass does run; it changes nothing
    // because the day is the same, and with the shell open a time event would have been counted.
    Engine::TestLoop::Seconds(6);
    Rules().UpdateShopInfo();
    EXPECT_EQ(Shop().AccumulatedLoginDays, 2);
    EXPECT_EQ(*timeEvents, 0);
}

TEST_F(ShopStateTest, TheSaveRecordKeepsItsFieldNamesAndReadsANullGiftMap) {
    ShopModelData data;
    data.VipExp = 7;
    data.ShopRes.insert({3, Model::ShopRes{3, true}});
    std::string out;
    Lumo::Game::Storage::detail::Write(out, data);
    // The ordered JSON type keeps the keys as written, where the plain one would sort them, so the
    // list below checks the order as well as the names. Saved archives are read by these names, so
    // a renamed field would lose its old value.
    const auto json = nlohmann::ordered_json::parse(out);
    std::vector<std::string> names;
    for (auto it = json.begin(); it != json.end(); ++it)
        names.push_back(it.key());
    EXPECT_EQ(names, (std::vector<std::string>{"VipExp",
                                               "TeQuanLevel",
                                               "EquipFreeLotteryNum",
                                               "HeroFreeLotteryNum",
                                               "CheatsFreeLotteryNum",
                                               "LastLoginTime",
                                               "IsHaveMonthCard",
                                               "MonthCardEndTime",
                                               "IsReceiveMonthCardTodayRewards",
                                               "IsHavePermanentCard",
                                               "IsReceivePermanentCardRewards",
                                               "IsHaveFreeAd",
                                               "ShopRes",
                                               "IsAchivedTeQuanGift",
                                               "WatchEnergyAdNum",
                                               "WatchSilverAdNum",
                                               "WatchYuanBaoAdNum",
                                               "AccumulatedWatchAdNum",
                                               "AccumulatedLoginDays",
                                               "SevenDayFreeAdCount",
                                               "SevenDayFreeAdEndTime",
                                               "IsHaveSevenDayFreeAdCard"}));
    // An unset gift map is written as null, not left out or written as an empty object, and
    // reading it back must leave it unset.
    EXPECT_TRUE(json["IsAchivedTeQuanGift"].is_null());
    // JSON keys are text, so pack 3 is stored under "3" and turned back into a number on reading.
    EXPECT_EQ(json["ShopRes"]["3"]["IsAlreadyBuy"], true);

    ShopModelData back;
    Lumo::Game::Storage::detail::Read(json, back);
    EXPECT_FALSE(back.IsAchivedTeQuanGift.has_value());
    EXPECT_TRUE(back.ShopRes.at(3).IsAlreadyBuy);
    auto withGifts = json;
    // The nested braces make an object with the key "2", which replaces the null. The read goes
    // into the same record as before, so it also shows an unset map being filled.
    withGifts["IsAchivedTeQuanGift"] = {{"2", true}};
    Lumo::Game::Storage::detail::Read(withGifts, back);
    ASSERT_TRUE(back.IsAchivedTeQuanGift.has_value());
    EXPECT_TRUE(back.IsAchivedTeQuanGift->at(2));
}

// Older builds kept the mall stand-in's orders as a model of their own. Such an archive still
// loads, that entry skipped with an information line; no new archive has one.
TEST_F(ShopStateTest, AnOlderArchiveWithTheMallStandInsOrdersLoadsWithoutThem) {
    using namespace Lumo::Game::Storage;
    const std::string old = "Game.Runtime.Model.StandInMallOrders";
    // The loader can skip the entry only while its type has no registration, so this is checked
    // first.
    EXPECT_EQ(StorageModelRegistry::Global().Find(kStorageAssembly, old), nullptr);
    std::string shop;
    // The second entry is made by the current writer, so the old one is the only unusual thing in
    // the archive.
    detail::Write(shop, ShopModelData{});
    // The old entry stands first, so the loader has to carry on after skipping it to reach the
    // shop's data.
    const std::string text =
        R"({"progress":3,"userId":1,"archiveObjects":[{"data":{"Delivered":["standin-1-1"]},"assembly":"Game.Runtime","type":")" +
        old + R"("},{"data":)" + shop +
        R"(,"assembly":"Game.Runtime","type":"Game.Runtime.Model.ShopModelData"}]})";
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    auto got = StorageManager::ConvertToArchiveContainer(bytes);
    ASSERT_TRUE(got);
    ASSERT_EQ(got->archiveObjects.size(), 1u);
    EXPECT_EQ(got->archiveObjects[0].type, "Game.Runtime.Model.ShopModelData");
    // The skip must show up as information and not as the warning about damaged archive data
    // checked next.
    EXPECT_TRUE(TestSupport::LogCapture::Contains(Engine::LogLevel::Info, old + " is no longer kept"));
    EXPECT_FALSE(TestSupport::LogCapture::Contains(Engine::LogLevel::Warning, "存档数据存在错误"));
}

TEST_F(ShopStateTest, TheStateComesBackAfterARestart) {
    Build();
    Shop().AddVipExp(150);
    // The gift map is unset in a new record, so this access also checks that the accessor creates
    // it for writing.
    Shop().IsAchivedTeQuanGift()[1] = true;
    Shop().IsHavePermanentCard = true;
    Shop().SetHeroFreeLotteryNum(0);
    Shop().SevenDayFreeAdCount = 2;
    Shop().SaveData();
    Restart();
    // 10 from the first start and 150 make 160. The clock has not moved, so the restart is on the
    // same day and adds no login experience.
    EXPECT_EQ(Shop().VipExp, 160);
    EXPECT_EQ(Shop().TeQuanLevel, 1);
    EXPECT_TRUE(Shop().IsAchivedTeQuanGift().at(1));
    EXPECT_TRUE(Shop().IsHavePermanentCard);
    EXPECT_EQ(Shop().HeroFreeLotteryNum(), 0);
    EXPECT_EQ(Shop().SevenDayFreeAdCount, 2);
}

// A last-login text that cannot be read is no first start: experience, level, cards and the
// packs' bought flags stay; only the day counts as new.
TEST_F(ShopStateTest, AnUnreadableLastLoginKeepsTheSavedStateAndCountsANewDay) {
    Build();
    Shop().AddVipExp(150);
    Shop().IsHavePermanentCard = true;
    Shop().IsHaveMonthCard = true;
    // The end lies ten days ahead, so that the card cannot run out by itself and hide a lost flag.
    Shop().MonthCardEndTime = clock + 10 * 24 * 3600;
    // This local id hides the fixture's config pack of the same name for the rest of the test.
    const int32_t pack = Shop().AllShopRes().begin()->first;
    Shop().AllShopRes().begin().value().IsAlreadyBuy = true;
    Shop().SetEquipFreeLotteryNum(0);
    Shop().SaveData();
    // The text is changed in the stored record after the model has saved, so the model's own save
    // does not put a proper date over it.
    StorageManager::GetStorageModel<ShopModelData>()->LastLoginTime = "yesterday-ish";
    StorageManager::SaveData(false);
    Restart();
    // The bad text must be named in a warning, so a damaged record can be traced.
    EXPECT_TRUE(TestSupport::LogCapture::Contains(Engine::LogLevel::Warning, "\"yesterday-ish\" is no date"));
    EXPECT_EQ(Shop().VipExp, 170) << "the saved 160 and a new day's login";
    // 170 is still between the thresholds 100 and 300, so the level stays 1; a reset to a first
    // start would have given 10 and level 0.
    EXPECT_EQ(Shop().TeQuanLevel, 1);
    EXPECT_TRUE(Shop().IsHavePermanentCard);
    EXPECT_TRUE(Shop().IsHaveMonthCard);
    EXPECT_TRUE(Shop().AllShopRes().at(pack).IsAlreadyBuy);
    EXPECT_EQ(Shop().EquipFreeLotteryNum(), 1) << "the new day's free draw";
    EXPECT_EQ(Shop().AccumulatedLoginDays, 2);
}

} // namespace
} // namespace ShopTest
