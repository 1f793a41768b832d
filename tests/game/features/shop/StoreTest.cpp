// The stores: the treasure offer and its refreshes, the purchases of the three stores and what
// they refuse, the save record across a restart, and the day's counters.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/game/features/shop/StoreFixture.h"

namespace ShopTest {
namespace {

class StoreTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // Each test starts with an empty list, so what it holds later was subscribed by the test
        // itself.
        registrations.clear();
    }
    // Returns a list that grows with each event of type E sent after this call. The handler shares
    // ownership of the list and stores copies, so the entries stay readable after the event is
    // gone. The architecture must exist, so call it after BuildStores().
    template <class E> std::shared_ptr<std::vector<E>> Collect() {
        auto list = std::make_shared<std::vector<E>>();
        registrations.push_back(architecture->RegisterEvent<E>(
            Lumo::Action<const E&>([list](const E& e) { list->push_back(e); })));
        return list;
    }
    static std::set<int32_t> AsSet(const std::vector<int32_t>& ids) { return {ids.begin(), ids.end()}; }
};

// Six candidates and three places leave exactly one choice at each refresh: the three goods that
// were not in the last offer. The third offer therefore has the goods of the first again, whatever
// the random draw does.
TEST_F(StoreTest, SixCandidatesOfOneLineAlternateBetweenTwoTriples) {
    BuildStores();
    const std::vector<int32_t> first = Ids(Stores().TreasureStore());
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(OfferKeys(), first) << "the saved keys are the offer in display order";
    Stores().RefreshList();
    const std::vector<int32_t> second = Ids(Stores().TreasureStore());
    ASSERT_EQ(second.size(), 3u);
    for (int32_t id : second)
        EXPECT_EQ(std::count(first.begin(), first.end(), id), 0) << "a new offer repeats no good of the last";
    Stores().RefreshList();
    // Compared as sets, because the same three goods may come back in another order.
    EXPECT_EQ(AsSet(Ids(Stores().TreasureStore())), AsSet(first));
}

// Two lines of three places use up all six candidates, so a good given to both lines would show as
// a set smaller than the offer.
TEST_F(StoreTest, TwoLinesOfOneTypeGetSixDistinctGoods) {
    // Loaded before BuildStores(), so that the offer is drawn with two lines from the start.
    pack.sources["storecolumn"] = StoreColumns(2);
    pack.Load();
    BuildStores();
    const std::vector<int32_t> offer = Ids(Stores().TreasureStore());
    EXPECT_EQ(offer.size(), 6u);
    EXPECT_EQ(AsSet(offer).size(), 6u);
}

// With four candidates the offer sizes go 3, 1, 3. The first refresh may not repeat the three
// goods shown, which leaves one; the second has to avoid only that one, which frees the other
// three.
TEST_F(StoreTest, ALineWithFewerThanThreeCandidatesTakesWhatThereIs) {
    pack.sources["treasureplace"] = TreasureRows(4);
    pack.Load();
    BuildStores();
    EXPECT_EQ(Stores().TreasureStore().size(), 3u);
    Stores().RefreshList(); // one candidate left beside the last offer
    EXPECT_EQ(Ids(Stores().TreasureStore()).size(), 1u);
    Stores().RefreshList();
    EXPECT_EQ(Ids(Stores().TreasureStore()).size(), 3u);

    // With no rows at all, a refresh leaves an empty offer and also empties the saved map, so no
    // key of a vanished good stays behind.
    pack.sources["treasureplace"] = "[]";
    pack.Load();
    Stores().RefreshList();
    EXPECT_TRUE(Stores().TreasureStore().empty());
    EXPECT_TRUE(StoreState().GetItemsBuy().empty());
}

TEST_F(StoreTest, TheOfferAndItsBoughtFlagComeBackInOrderAfterARestart) {
    BuildStores();
    const std::vector<int32_t> offer = Ids(Stores().TreasureStore());
    SetCount(kYuanBao, 1000);
    // Buys the middle good, so that after the restart a flag that moved to another position would
    // be noticed. The dearest row costs 60, so 1000 is enough for whichever good was drawn.
    ASSERT_TRUE(Stores().TreasuresStoreClickBuy(*Stores().TreasureStore()[1]));
    // The save must have settled before the record is read back and before the restart.
    TestSupport::ArchiveOnDisk::Settle();

    const auto saved = TestSupport::ArchiveOnDisk::Saved(*StorageManager::GetStorageModel<StoreModelData>());
    std::vector<std::string> fields;
    for (auto it = saved.begin(); it != saved.end(); ++it)
        fields.push_back(it.key());
    // Pins the names, the number and the order of the saved fields. Renaming, adding or moving one
    // changes the save record and fails here.
    EXPECT_EQ(fields, (std::vector<std::string>{"ItemBuy", "DataTimeRefresh", "EnterDateTime",
                                                "WatchAdNumJiangHuLing", "ShouDongRefreshRemainNum"}));

    RestartStores();
    EXPECT_EQ(Ids(Stores().TreasureStore()), offer);
    EXPECT_EQ(OfferKeys(), offer);
    EXPECT_FALSE(StoreState().GetItemsBuy().at(offer[0]));
    EXPECT_TRUE(StoreState().GetItemsBuy().at(offer[1]));
    // The counters equal the configured 2 and 3, since buying a good uses up neither of them.
    EXPECT_EQ(StoreState().ShouDongRefreshRemainNum, 2);
    EXPECT_EQ(StoreState().WatchAdNumJiangHuLing, 3);
}

// A good is sold only while it is in the current offer and its flag is not set. A refusal must
// leave the money, the item count and the number of popups as they were.
TEST_F(StoreTest, ATreasureGoodIsSoldOncePerOffer) {
    BuildStores();
    const cfg::TreasurePlaceCfg& good = *Stores().TreasureStore()[0];
    auto refreshes = CountEvents<RefreshStoreViewEvent>();
    SetCount(kYuanBao, 1000);
    ASSERT_TRUE(Stores().TreasuresStoreClickBuy(good));
    EXPECT_EQ(Count(kYuanBao), 1000 - good.Price);
    EXPECT_EQ(Count(good.ItmeId), 1);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(*refreshes, 1);

    // At least 940 is still left and no good costs more than 60, so this refusal comes from the
    // bought flag and not from the price.
    EXPECT_FALSE(Stores().TreasuresStoreClickBuy(good)) << "a second press";
    EXPECT_EQ(Count(kYuanBao), 1000 - good.Price);
    EXPECT_EQ(Count(good.ItmeId), 1);

    // Three of the six rows are outside the offer; the loop keeps the last of them. The assertion
    // below guards the dereference.
    const cfg::TreasurePlaceCfg* other = nullptr;
    for (const auto* row : ConfigManager::Tables()->TreasurePlace->DataList())
        if (!StoreState().GetItemsBuy().contains(row->Id)) other = row;
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(Stores().TreasuresStoreClickBuy(*other)) << "a good of no current offer";
    EXPECT_EQ(popups.size(), 1u);

    Stores().RefreshList();
    for (const auto& [id, bought] : StoreState().GetItemsBuy())
        EXPECT_FALSE(bought) << "a refresh clears every bought flag";
}

TEST_F(StoreTest, AnOwnedSkinIsNotSoldAgain) {
    BuildStores();
    const auto skins = Stores().SkinStore();
    ASSERT_EQ(skins.size(), 2u);
    // 100 pays for the skin twice at 50 each, so the second refusal can only come from the skin
    // being owned.
    SetCount(kSkinFragment, 100);
    ASSERT_TRUE(Stores().SkinStoreClickBuy(*skins[0]));
    EXPECT_EQ(Count(kSkinFragment), 50);
    EXPECT_TRUE(Stores().IsSkinOwned(kSkinA));
    EXPECT_FALSE(Stores().SkinStoreClickBuy(*skins[0]));
    EXPECT_EQ(Count(kSkinFragment), 50) << "nothing paid for a skin the player owns";
    EXPECT_EQ(popups.size(), 1u);
}

// Good 1 hands over its fixed item and good 2 draws from its pool. The starting 70 pays 10 and
// then 50, which leaves 10. Each purchase sends one event, whose rewards must match what reached
// the bag.
TEST_F(StoreTest, TianXiaGoodsGrantTheirRewardOrOneRollOfTheirPool) {
    BuildStores();
    const auto goods = Stores().TianXiaStore();
    ASSERT_EQ(goods.size(), 2u);
    auto opened = Collect<Store::OpenRewardItemViewEvent>();
    SetCount(kJiangHuLing, 70);
    Stores().TianXiaClickBuy(*goods[0]);
    EXPECT_EQ(Count(kIron), 10);
    Stores().TianXiaClickBuy(*goods[1]);
    EXPECT_EQ(Count(kSwordR), 1) << "one roll of the pool";
    EXPECT_EQ(Count(kJiangHuLing), 10);
    ASSERT_EQ(opened->size(), 2u);
    EXPECT_EQ(Sum(opened->at(0).Rewards, kIron), 10);
    EXPECT_EQ(Sum(opened->at(1).Rewards, kSwordR), 1);
}

TEST_F(StoreTest, APriceThatCannotBePaidOffersTheResourceAndToasts) {
    BuildStores();
    auto toasts = Collect<ShowGoldToastEvent>();
    // 5 is below the price of 10, so nothing may be paid or granted. The dialog gets 20 and 3, the
    // ad reward and the ad count set in StoreVertical.
    SetCount(kJiangHuLing, 5);
    Stores().TianXiaClickBuy(*Stores().TianXiaStore()[0]);
    EXPECT_EQ(Count(kJiangHuLing), 5);
    EXPECT_EQ(Count(kIron), 0);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].id, kJiangHuLing);
    EXPECT_EQ(dialogs[0].num, 20);
    EXPECT_EQ(dialogs[0].times, 3);
    ASSERT_EQ(toasts->size(), 1u);
    EXPECT_EQ(toasts->at(0).Toast, "江湖令不足");

    // A cost item without a row: the dialog has nothing to offer and no toast is made up.
    Stores().ShowViewAndToast(99999);
    EXPECT_EQ(toasts->size(), 1u);
    EXPECT_EQ(dialogs.size(), 1u);
}

// The manual refresh costs 10 and is allowed twice a day. A refused press must change neither the
// offer, the count nor the money. From 25, the two paid refreshes leave 15 and then 5.
TEST_F(StoreTest, TheManualRefreshChecksThePriceAndTheCountBeforeItPays) {
    BuildStores();
    const std::vector<int32_t> first = Ids(Stores().TreasureStore());
    const DateTime timed = StoreState().DataTimeRefresh();
    SetCount(kJiangHuLing, 5);
    EXPECT_FALSE(Stores().ClickRefresh(kJiangHuLing));
    EXPECT_EQ(Ids(Stores().TreasureStore()), first);
    EXPECT_EQ(StoreState().ShouDongRefreshRemainNum, 2);

    SetCount(kJiangHuLing, 25);
    EXPECT_TRUE(Stores().ClickRefresh(kJiangHuLing));
    EXPECT_NE(Ids(Stores().TreasureStore()), first);
    EXPECT_EQ(Count(kJiangHuLing), 15);
    EXPECT_EQ(StoreState().ShouDongRefreshRemainNum, 1);
    EXPECT_EQ(StoreState().DataTimeRefresh(), timed) << "a manual refresh leaves the timed one's time";
    EXPECT_TRUE(Stores().ClickRefresh(kJiangHuLing));
    EXPECT_EQ(StoreState().ShouDongRefreshRemainNum, 0);
    const std::vector<int32_t> last = Ids(Stores().TreasureStore());
    EXPECT_FALSE(Stores().ClickRefresh(kJiangHuLing)) << "none left today";
    EXPECT_EQ(Count(kJiangHuLing), 5);
    EXPECT_EQ(Ids(Stores().TreasureStore()), last);
}

// A refresh is due when the latest configured time that has passed today is later than the last
// refresh. With times 0, 12 and 18 and a last refresh at 12:05, 17:59 finds 12:00 already served,
// while 18:00 exactly finds a new one. On a new save at 08:00 with a first time of 12, none has
// passed yet, so nothing runs.
TEST_F(StoreTest, TheTimedRefreshRunsOnceForTheLatestPassedTimeOfToday) {
    struct Case {
        const char* name;
        const char* times;
        double lastHoursFromMidnight; // < -1000: a new save
        double nowHour;
        bool refreshes;
    };
    const Case cases[] = {
        {"yesterday 19:00, now 13:00", R"([{"Hour": 0}, {"Hour": 12}, {"Hour": 18}])", -5, 13, true},
        {"a new save at 08:00", R"([{"Hour": 12}, {"Hour": 18}, {"Hour": 21}])", -2000, 8, false},
        {"a new save at 12:30", R"([{"Hour": 12}, {"Hour": 18}, {"Hour": 21}])", -2000, 12.5, true},
        {"12:05 today, now 17:59", R"([{"Hour": 0}, {"Hour": 12}, {"Hour": 18}])", 12 + 5 / 60.0,
         17 + 59 / 60.0, false},
        {"12:05 today, now 18:00", R"([{"Hour": 0}, {"Hour": 12}, {"Hour": 18}])", 12 + 5 / 60.0, 18, true},
    };
    BuildStores();
    Stores().TreasureStore();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the refresh times change from case to case.
        pack.sources["vertical"] = StoreVertical(c.times);
        pack.Load();
        // All cases lie on the same local day, so midnight is the same whichever case ran before.
        const double midnight = Today(0);
        if (c.lastHoursFromMidnight > -1000)
            StoreState().SetDataTimeRefresh(LocalAt(midnight + c.lastHoursFromMidnight * 3600));
        else
            StoreState().SetDataTimeRefresh(DateTime());
        SetNow(midnight + c.nowHour * 3600);
        auto refreshes = CountEvents<RefreshStoreViewEvent>();
        EXPECT_EQ(Stores().RunTimedRefresh(), c.refreshes);
        EXPECT_EQ(*refreshes, c.refreshes ? 1 : 0);
        if (c.refreshes) {
            EXPECT_EQ(StoreState().DataTimeRefresh(), TimeUtil::LocalNow());
            EXPECT_EQ(OfferKeys().size(), 3u);
        }
        // The first pass has either stored the present time or found nothing due, so an immediate
        // second pass has nothing to do.
        EXPECT_FALSE(Stores().RunTimedRefresh()) << "a second pass at the same time";
        // Lets go of this case's event counter before the next case subscribes its own.
        registrations.clear();
    }
}

TEST_F(StoreTest, TheDailyCountersAlsoRefillWhenTheOpenScreenFindsANewDay) {
    BuildStores();
    // 100 covers the price of 10, so the refresh goes through and the count falls from 2 to 1. The
    // watched ad takes the other counter from 3 to 2, so both are below their full value before
    // the day changes.
    SetCount(kJiangHuLing, 100);
    Stores().ClickRefresh(kJiangHuLing);
    Obtain().WatchAdSuccess(kJiangHuLing, 20, 3);
    EXPECT_EQ(StoreState().ShouDongRefreshRemainNum, 1);
    EXPECT_EQ(StoreState().WatchAdNumJiangHuLing, 2);
    Stores().RunTimedRefresh();
    EXPECT_EQ(StoreState().ShouDongRefreshRemainNum, 1) << "the same day";

    // One minute past the next midnight is a new local day. The pass refills both counters and
    // moves EnterDateTime to that day.
    SetNow(NextLocalMidnight(clock) + 60);
    Stores().RunTimedRefresh();
    EXPECT_EQ(StoreState().ShouDongRefreshRemainNum, 2);
    EXPECT_EQ(StoreState().WatchAdNumJiangHuLing, 3);
    EXPECT_TRUE(TimeUtil::IsSameDay(StoreState().EnterDateTime(), TimeUtil::LocalNow()));
}

// The text has three places for hours, so a list of two gives an empty string. The refresh itself
// does not need three: at 21:00 the configured 20:00 has passed and the offer is renewed.
TEST_F(StoreTest, TheRefreshTimesTextNeedsThreeTimes) {
    BuildStores();
    EXPECT_EQ(Stores().GetTimeDetail(), "每日0点、12点、18点自动刷新");
    pack.sources["vertical"] = StoreVertical(R"([{"Hour": 6}, {"Hour": 20}])");
    pack.Load();
    EXPECT_EQ(Stores().GetTimeDetail(), "");
    SetNow(Today(21));
    EXPECT_TRUE(Stores().RunTimedRefresh()) << "the times there are still count";
}

} // namespace
} // namespace ShopTest
