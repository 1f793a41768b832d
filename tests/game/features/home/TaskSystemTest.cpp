// The task rules: claims stage by stage, the claims that must do nothing, and the ad count.
#include <gtest/gtest.h>

#include "tests/game/features/home/TaskFixture.h"

namespace HomeTest {
namespace {

class TaskSystemTest : public TaskFixture {};

TEST_F(TaskSystemTest, ProgressThirtyAgainstTenTwentyFiftyClaimsTwice) {
    Build();
    Report(TaskConType::RoleAchieveLevel, 30, true);
    struct Claim {
        int16_t stage;
        int64_t silver;
        size_t popups;
    };
    // Silver and popups are running totals: 30 covers 10 and 20, so the claims pay 100 and then
    // 200, and the third finds 30 below 50 and changes nothing.
    const Claim claims[] = {{1, 100, 1}, {2, 300, 2}, {2, 300, 2}};
    for (const Claim& c : claims) {
        Rules().ReceiveReward(102);
        EXPECT_EQ(Task(102).DegreeCompletion, c.stage);
        EXPECT_EQ(Count(kSilver), c.silver);
        EXPECT_EQ(rewardViews.size(), c.popups);
    }
    EXPECT_EQ(Task(102).Progress, 30) << "a claim takes nothing off the progress";
    ASSERT_EQ(rewardViews.front().size(), 1u);
    EXPECT_EQ(rewardViews.front().front().ID, kSilver);
    EXPECT_EQ(rewardViews.front().front().Num, 100);
    EXPECT_FALSE(Task(102).IsFinish);
}

TEST_F(TaskSystemTest, TheLastClaimFinishesTheTaskAndMovesItBehindTheOpenOnes) {
    Build();
    Report(TaskConType::RoleAchieveLevel, 50, true);
    // Each call claims one stage even though 50 covers all three at once, hence three claims and
    // three popups.
    for (int i = 0; i < 3; ++i)
        Rules().ReceiveReward(102);
    EXPECT_TRUE(Task(102).IsFinish);
    EXPECT_TRUE(Task(102).IsReceiveAllReward);
    EXPECT_EQ(rewardViews.size(), 3u);
    EXPECT_EQ(rewardViews.back().size(), 1u);
    EXPECT_EQ(Order().back(), 102);
    EXPECT_EQ(Stored()._tasks.at(102).IsFinish, true) << "saved";
}

TEST_F(TaskSystemTest, ClaimsThatMustDoNothing) {
    pack.Load();
    StartStorage();
    Stored()._lastLoginTime = TimeUtil::ToISO8601String(TimeUtil::LocalNow());
    TaskBase rowless(900);
    // A progress of 1000 would meet any target in the table, so the missing row alone keeps the
    // claim from paying.
    rowless.Progress = 1000;
    Stored()._tasks.insert({900, rowless});
    BuildModels();
    Report(TaskConType::RoleAchieveLevel, 50, true);
    for (int i = 0; i < 3; ++i)
        Rules().ReceiveReward(102);
    // The three real claims filled the list, so it is emptied for the popup check in the loop to
    // mean something.
    rewardViews.clear();

    struct Case {
        const char* what;
        int32_t id;
    };
    const Case cases[] = {{"no such task", 555}, {"no row", 900}, {"finished", 102}, {"below target", 2}};
    for (const Case& c : cases) {
        ReceiveRewardCommand command;
        command.Id = c.id;
        architecture->SendCommand(command);
        EXPECT_TRUE(rewardViews.empty()) << c.what;
    }
    // 100, 200 and 500 from the three stages of 102, with nothing added by the later commands.
    EXPECT_EQ(Count(kSilver), 800);
    EXPECT_EQ(Task(102).DegreeCompletion, 3);
    EXPECT_EQ(Task(900).DegreeCompletion, 0);
}

TEST_F(TaskSystemTest, AFinishedAdAddsOneToTheAdTasksAndSaves) {
    Build();
    // Sent through the architecture, unlike the events of Report(), and turned into a count of one
    // for task 3, whose target is 2.
    architecture->SendEvent(SuccessWatchAdEvent{});
    EXPECT_EQ(Task(3).Progress, 1);
    EXPECT_EQ(Stored()._tasks.at(3).Progress, 1);
    architecture->SendEvent(SuccessWatchAdEvent{});
    Rules().ReceiveReward(3);
    EXPECT_EQ(Count(kYuanBao), 5);
}

TEST_F(TaskSystemTest, SpendingYuanBaoCountsForTheSpendingTask) {
    Build();
    ItemHelper::AddItem(kYuanBao, 150);
    // The amount spent is what counts: adding 150 leaves task 4 alone, and using 120 gives 120,
    // which is not cut at the target of 100.
    ASSERT_TRUE(ItemHelper::UseItem(kYuanBao, 120));
    EXPECT_EQ(Task(4).Progress, 120);
    EXPECT_EQ(Stored()._tasks.at(4).Progress, 120);
}

} // namespace
} // namespace HomeTest
