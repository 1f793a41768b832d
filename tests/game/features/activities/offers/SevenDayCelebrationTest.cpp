/*
 * Checks the rules of the seven-day celebration through its model and system, with no screen open:
 * how the day follows the clock, how task progress grows, and what claims, node rewards and gift
 * bags pay out. Each test begins with Build, which leaves the clock on Monday 28 December 2026 at
 * 10:00. Time is then moved with SetNow, and a Poll lets the celebration notice it; a Restart in
 * between shows what survives in the save. Results are read from the live model, the saved record,
 * the item counts and the fixture's lists of popups and refreshes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/features/activities/offers/HomeOffersFixture.h"

namespace HomeOffersTest {
namespace {

using cfg::Tasks::TaskConType;

class SevenDayCelebrationTest : public HomeOffersFixture {
protected:
    // Reads the ids in the order Tasks() holds them at that moment, so a call after Sort gives the
    // display order.
    std::vector<int32_t> Order() {
        std::vector<int32_t> ids;
        for (const auto& [id, task] : Cel().Tasks())
            ids.push_back(id);
        return ids;
    }
    // Gives a reference into the live model, so a test can write progress or a finish flag without
    // going through a claim. The id must exist, because the looked-up pointer is dereferenced at
    // once.
    CelTask& Task(int32_t id) { return *Cel().GetTaskById(id); }
    // Stands in for a game feature that reports progress. With max set, the value replaces the
    // progress only if it is higher; otherwise it is added. Tests assert straight after the call
    // without running frames, so they rely on the handlers finishing inside Send.
    static void Report(TaskConType type, int32_t value, std::optional<cfg::ConnectId> target = std::nullopt,
                       bool max = false) {
        RecordTaskProgressEvent e;
        e.ConType = static_cast<int32_t>(type);
        e.Value = value;
        e.ConnectTargetId = target;
        e.IsJudgeMaxNum = max;
        e.IsSaveData = true;
        Lumo::Event::TypeEventSystem::Global().Send(e);
    }
    // Runs the frames of more than one poll (5 s of engine time).
    static void Poll() { Engine::TestLoop::Seconds(5.5); }
};

// The first start fixes the end: seven days from Monday 28 December is midnight of 4 January, and
// neither a restart nor a later day may move it.
TEST_F(SevenDayCelebrationTest, AFreshStartIsDayOneAndItsEndStaysTheSameAcrossReloads) {
    Build();
    EXPECT_EQ(Cel().CurLoginDay, 1);
    EXPECT_EQ(Cel().PosibleRefreshTime, LocalAt(2027, 1, 4, 0));
    EXPECT_EQ(Task(1).Base.Progress, 1) << "the first day counts as a login day";
    EXPECT_FALSE(Cel().IsFirstEnter) << "the first start's requests were made";
    EXPECT_EQ(Keys(Record<SevenDayCelModelData>()),
              (std::vector<std::string>{"CelTaskBases", "DayGiftReward", "Day", "DataTimeRefresh",
                                        "TaskNodeReward", "IsFirstEnter"}));
    // A task without progress gets no entry in the save, so three of the seven tasks are stored
    // here.
    EXPECT_EQ(Record<SevenDayCelModelData>().CelTaskBases.size(), 3u) << "only the login tasks have progress";
    // The clock moves before the restart, so the start itself already sees the new date. The
    // second time is the last minute of Saturday, which still belongs to day 6.
    for (const double when : {Local(2026, 12, 30, 9), Local(2027, 1, 2, 23, 59)}) {
        SetNow(when);
        Restart();
        Poll();
        EXPECT_EQ(Cel().PosibleRefreshTime, LocalAt(2027, 1, 4, 0));
    }
    EXPECT_EQ(Cel().CurLoginDay, 6);
    EXPECT_EQ(Task(1).Base.Progress, 3) << "Monday, Wednesday and Saturday";
}

TEST_F(SevenDayCelebrationTest, MondayTenToWednesdayNineIsDayThreeWithTwoLoginDays) {
    Build();
    SetNow(Local(2026, 12, 30, 9));
    Poll();
    // Days count midnights, not spans of 24 hours: Monday 10:00 to Wednesday 9:00 is 47 hours, yet
    // two midnights have passed and it is day 3.
    EXPECT_EQ(Cel().CurLoginDay, 3);
    EXPECT_EQ(Task(1).Base.Progress, 2) << "Tuesday was skipped";
    EXPECT_GE(celRefreshes, 1);
    EXPECT_EQ(Record<SevenDayCelModelData>().Day, 3);
    // Sunday is day 7; from Monday midnight on the celebration is over.
    SetNow(Local(2027, 1, 3, 20));
    Poll();
    EXPECT_EQ(Cel().CurLoginDay, 7);
    EXPECT_FALSE(HomeNeighbours::NotSevenCelDayTime());
    // One second past the end the day stays at 7 and does not become 8, so the end shows in the
    // window check and not in the day number.
    SetNow(Local(2027, 1, 4, 0, 0, 1));
    Poll();
    EXPECT_EQ(Cel().CurLoginDay, 7);
    EXPECT_TRUE(HomeNeighbours::NotSevenCelDayTime());
    StaticHelper::IsCanPay = false;
    // By date, Friday is back inside the week; with IsCanPay off the celebration still counts as
    // closed.
    SetNow(Local(2027, 1, 1, 0));
    EXPECT_TRUE(CelSystem().IsNotSevenCelDayTime());
}

TEST_F(SevenDayCelebrationTest, AClockSetBackBeforeTheLastDayChangeKeepsTheDay) {
    Build();
    SetNow(Local(2026, 12, 30, 9)); // day 3
    Poll();
    ASSERT_EQ(Cel().CurLoginDay, 3);
    // Kept to compare with the progress after each restart at an earlier date.
    const int32_t logins = Task(1).Base.Progress;
    // A day back, and two years back (a session started at an earlier date), each after a restart.
    for (const double when : {Local(2026, 12, 29, 9), Local(2025, 1, 1, 0)}) {
        SetNow(when);
        Restart();
        Poll();
        EXPECT_EQ(Cel().CurLoginDay, 3) << when;
        EXPECT_EQ(Task(1).Base.Progress, logins) << "no login day counted";
        EXPECT_EQ(Cel().PosibleRefreshTime, LocalAt(2027, 1, 4, 0));
    }
    // Thursday is three midnights after Monday, hence day 4; the starts at earlier dates have not
    // shifted the count.
    SetNow(Local(2026, 12, 31, 9));
    Poll();
    EXPECT_EQ(Cel().CurLoginDay, 4) << "the days go on once the clock is past the last change";
}

TEST_F(SevenDayCelebrationTest, ADayIsOpenOnlyBelowTheCurrentDay) {
    Build();
    Report(TaskConType::WatchAd, 1); // task 5 of day 4 is claimable
    // Day and payment vary separately: reaching day 4 opens the DayFour tasks, and switching
    // payment off closes them on that same day.
    struct Case {
        int32_t day;
        bool pay;
        bool open;
    } cases[] = {{3, true, false}, {4, true, true}, {4, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        // Sets the day directly while the clock stays on Monday. No poll runs in this test, so
        // nothing recomputes the day from the clock in between.
        Cel().SetCurLoginDay(c.day, TimeUtil::LocalNow());
        StaticHelper::IsCanPay = c.pay;
        EXPECT_EQ(CelSystem().IsCanGetReward(cfg::CelTaskType::DayFour), c.open);
    }
    // The last case left payment off, which would refuse the claims below whatever the day.
    StaticHelper::IsCanPay = true;
    Cel().SetCurLoginDay(3, TimeUtil::LocalNow());
    SetCount(kChest, 0);
    CelSystem().ReceiveReward(5);
    EXPECT_EQ(CountOf(kChest), 0) << "day 4 is not open on day 3";
    Cel().SetCurLoginDay(4, TimeUtil::LocalNow());
    CelSystem().ReceiveReward(5);
    CelSystem().ReceiveReward(5); // a double tap
    EXPECT_EQ(CountOf(kChest), 1);
    EXPECT_TRUE(Task(5).Base.IsFinish);
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(SevenDayCelebrationTest, AClaimBelowTheTargetDoesNothing) {
    Build();
    // Task 2 belongs to day one, so on day 2 its day is open and the missing progress is what
    // refuses the claim.
    Cel().SetCurLoginDay(2, TimeUtil::LocalNow());
    SetCount(kSilver, 0);
    CelSystem().ReceiveReward(2); // watch ads 0/2
    EXPECT_EQ(CountOf(kSilver), 0);
    EXPECT_FALSE(Task(2).Base.IsFinish);
    EXPECT_EQ(celRefreshes, 0);
}

TEST_F(SevenDayCelebrationTest, ProgressReportsFollowTheirRules) {
    Build();
    // Task 2 goes from 0 to 3 by the max rule, stays at 3 when 1 is reported, then adds 2 and
    // reaches 5, past its target of 2.
    Report(TaskConType::WatchAd, 3, std::nullopt, true);
    EXPECT_EQ(Task(2).Base.Progress, 3);
    Report(TaskConType::WatchAd, 1, std::nullopt, true);
    EXPECT_EQ(Task(2).Base.Progress, 3) << "the max rule keeps the higher value";
    Report(TaskConType::WatchAd, 2);
    EXPECT_EQ(Task(2).Base.Progress, 5) << "not capped at the target";
    // The child id of the second entry raises dungeon 301's task to its value; 302 adds as usual.
    Report(TaskConType::PassDungeonDifficult, 1, cfg::ConnectId(301, 2));
    EXPECT_EQ(Task(6).Base.Progress, 2);
    EXPECT_EQ(Task(7).Base.Progress, 1);
    Report(TaskConType::PassDungeonDifficult, 1, cfg::ConnectId(301, 1));
    EXPECT_EQ(Task(6).Base.Progress, 2) << "never lowered";
    EXPECT_EQ(Record<SevenDayCelModelData>().CelTaskBases.at(6).TaskBase.Progress, 2) << "saved";
}

TEST_F(SevenDayCelebrationTest, TheDisplayOrderPutsClaimableFirstAndFinishedLastByIdStably) {
    Build();
    // Claimable: 1 (login 1/1); finished: 5, 2; not claimable: 3, 4, 6, 7.
    Task(5).Base.IsFinish = true;
    Task(2).Base.IsFinish = true;
    // Sort reorders the stored tasks themselves. The finished ones come out as 2, 5, by id and not
    // in the order they were marked above.
    Cel().Sort();
    EXPECT_EQ(Order(), (std::vector<int32_t>{1, 3, 4, 6, 7, 2, 5}));
    // Claimable ones keep their relative order; a task whose row is gone goes last.
    Task(3).Base.Progress = 2;
    Cel().Sort();
    EXPECT_EQ(Order(), (std::vector<int32_t>{1, 3, 4, 6, 7, 2, 5}));
    Task(4).Base.Progress = 3;
    // A missing row outweighs the task's state: task 1 was claimable and first, and now falls
    // behind even the finished 2 and 5.
    Task(1).Cfg = nullptr;
    Cel().Sort();
    EXPECT_EQ(Order(), (std::vector<int32_t>{3, 4, 6, 7, 2, 5, 1}));
}

// Node 1 needs two finished tasks. The flags are set directly, so no task reward mixes with the
// ingots counted here.
TEST_F(SevenDayCelebrationTest, NodeRewardsNeedTheirFinishedCountAndGrantOnce) {
    Build();
    const auto& node = *ConfigManager::Tables()->TaskNodeReward->GetOrDefault(1);
    SetCount(kIngot, 0);
    CelSystem().OnClickNodeRewardItem(node);
    EXPECT_EQ(CountOf(kIngot), 0) << "one short: the tips open";
    Task(1).Base.IsFinish = true;
    Task(2).Base.IsFinish = true;
    CelSystem().OnClickNodeRewardItem(node);
    CelSystem().OnClickNodeRewardItem(node);
    EXPECT_EQ(CountOf(kIngot), 100);
    EXPECT_TRUE(Record<SevenDayCelModelData>().TaskNodeReward.at(1));
    EXPECT_EQ(SevenDayCelebrationSystem::GetSBSpineName(), std::optional<std::string>("Artifact_50001"));
}

TEST_F(SevenDayCelebrationTest, AnItemPricedBagIsSpentByIdAndGrantedOnlyWhenPaid) {
    Build();
    const cfg::CelebrationGiftBag& bag = Bag(0, 0); // 50 of the unflagged token
    // One token short of the price: the purchase must neither take the 49 tokens nor hand out the
    // chests.
    SetCount(kToken, 49);
    SetCount(kChest, 0);
    CelSystem().OnClickBuyGift(bag);
    EXPECT_EQ(CountOf(kToken), 49);
    EXPECT_EQ(CountOf(kChest), 0);
    EXPECT_FALSE(Cel().DayGiftReward().at(1));
    SetCount(kToken, 60);
    CelSystem().OnClickBuyGift(bag);
    CelSystem().OnClickBuyGift(bag); // bought: a toast
    EXPECT_EQ(CountOf(kToken), 10);
    EXPECT_EQ(CountOf(kChest), 2);
    EXPECT_TRUE(Record<SevenDayCelModelData>().DayGiftReward.at(1));
    ASSERT_EQ(shown.size(), 1u);
}

TEST_F(SevenDayCelebrationTest, APaidBagIsBoughtThroughTheMallAndRecognisedByItsPackage) {
    Build();
    SetCount(kIngot, 0);
    SetCount(kVip, 0);
    CelSystem().OnClickBuyGift(Bag(0, 1));
    // Gives the mall purchase time to complete before the counts are read.
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(CountOf(kIngot), 65);
    EXPECT_EQ(CountOf(kVip), 300);
    EXPECT_TRUE(Cel().DayGiftReward().at(2));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(Granted(shown[0], kIngot), 65);
    EXPECT_EQ(Granted(shown[0], kVip), 300);
    // Another feature's package, numeric or not, passes both hooks.
    EXPECT_EQ(SevenDayCelebrationSystem::GetCfg("9001"), nullptr);
    EXPECT_EQ(SevenDayCelebrationSystem::GetCfg("zod.low"), nullptr);
    EXPECT_EQ(SevenDayCelebrationSystem::GetCfg("1009 "), nullptr);
    // The mall itself still pays out this package, 65 to 70 ingots, but the celebration adds no
    // popup for it.
    CommonServices::Mall().PayBuyProduct("9001");
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(CountOf(kIngot), 70);
    std::vector<cfg::item::Simple> list;
    // The bag's own two items come first and the VIP experience of its package is appended last.
    SevenDayCelebrationSystem::GetItemList(list, Bag(0, 1));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2].Id, kVip);
}

TEST_F(SevenDayCelebrationTest, TheRemainingTimeText) {
    Build();
    // Monday 10:00 to midnight of 4 January is 6 days and 14 hours.
    EXPECT_EQ(CelSystem().RefreshShowTime(), "<color=#FFEBAA>剩余：</color>6天14时0分");
    // A day after the end the text stays at zero and does not go negative.
    SetNow(Local(2027, 1, 5, 0));
    EXPECT_EQ(CelSystem().RefreshShowTime(), "<color=#FFEBAA>剩余：</color>0天0时0分");
}

} // namespace
} // namespace HomeOffersTest
