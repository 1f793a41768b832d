// The task model: progress reports by their mode, the dungeon-difficulty stages, the daily reset
// on the game clock, the display order, and the saved record across restarts.
#include <gtest/gtest.h>

#include "tests/game/features/home/TaskFixture.h"

namespace HomeTest {
namespace {

class TaskModelTest : public TaskFixture {};

// The stored reset time is left at kNeverReset, which marks the save as one never started, so the
// planted 40 has to give way to a fresh 0. The eight saved tasks are the eight rows of the table.
TEST_F(TaskModelTest, AFirstStartMakesEveryTaskFreshCountsLoginDayOneAndSaves) {
    // A save that never ran a reset: its tasks are not read.
    pack.Load();
    StartStorage();
    Stored()._tasks.insert({2, TaskBase(2)});
    Stored()._tasks.at(2).Progress = 40;
    BuildModels();

    EXPECT_EQ(Task(2).Progress, 0);
    EXPECT_EQ(Task(1).Progress, 1) << "the daily login task";
    EXPECT_EQ(Tasks().GetLoginDay(), 1);
    EXPECT_TRUE(TimeUtil::IsSameDay(Tasks().LastLoginTime(), TimeUtil::LocalNow()));
    EXPECT_EQ(Stored()._tasks.size(), 8u);
    EXPECT_EQ(Stored()._tasks.at(1).Progress, 1);
    EXPECT_NE(Stored()._lastLoginTime, TaskModelData::kNeverReset);
}

TEST_F(TaskModelTest, ADamagedResetTimeKeepsTheSavedTasksAndCountsANewDay) {
    pack.Load();
    StartStorage();
    Stored()._lastLoginTime = "not a date";
    Stored()._tasks.insert({102, TaskBase(102)});
    Stored()._tasks.at(102).Progress = 40;
    Stored()._tasks.insert({101, TaskBase(101)});
    Stored()._tasks.at(101).Progress = 4;
    BuildModels();
    EXPECT_EQ(Task(102).Progress, 40);
    EXPECT_EQ(Task(101).Progress, 5);
    EXPECT_TRUE(TimeUtil::IsSameDay(Tasks().LastLoginTime(), TimeUtil::LocalNow()));
}

TEST_F(TaskModelTest, ReportsAddOrRaiseAndNeverLower) {
    Build();
    struct Case {
        TaskConType type;
        int32_t value;
        bool raise;
        int32_t task;
        int32_t progress;
    };
    // The cases share one model and build on each other: for task 102 a raise to 8 gives 8, a
    // raise to 5 leaves it, and an add of 5 gives 13. Reordering the rows changes the expected
    // numbers.
    const Case cases[] = {
        {TaskConType::ChallengeLevel, 1, false, 2, 1},      {TaskConType::ChallengeLevel, 1, false, 2, 2},
        {TaskConType::RoleAchieveLevel, 8, true, 102, 8},   {TaskConType::RoleAchieveLevel, 5, true, 102, 8},
        {TaskConType::RoleAchieveLevel, 5, false, 102, 13}, // an add report adds whatever the kind
        {TaskConType::SweepCheckpoint, 4, false, 2, 2},     // a kind no task uses
    };
    for (const Case& c : cases) {
        Report(c.type, c.value, c.raise);
        EXPECT_EQ(Task(c.task).Progress, c.progress) << static_cast<int>(c.type) << " " << c.value;
    }
}

// The 99 is planted in the stored record alone while the live progress is 0, so whether it
// survives shows whether the report wrote the record.
TEST_F(TaskModelTest, AnAddOfZeroStillSavesWhenAskedTo) {
    Build();
    Stored()._tasks.at(2).Progress = 99; // stale until the model writes again
    Report(TaskConType::ChallengeLevel, 0, false, false);
    EXPECT_EQ(Stored()._tasks.at(2).Progress, 99) << "not asked to save";
    Report(TaskConType::ChallengeLevel, 0, false, true);
    EXPECT_EQ(Stored()._tasks.at(2).Progress, 0);
    Stored()._tasks.at(102).Progress = 99;
    // A raise to 0 is not above the live 0, so unlike the add it ends without a save even though
    // one is asked for.
    Report(TaskConType::RoleAchieveLevel, 0, true, true);
    EXPECT_EQ(Stored()._tasks.at(102).Progress, 99) << "a raise that changes nothing saves nothing";
}

TEST_F(TaskModelTest, ADungeonReportRaisesTheStagesOfItsDifficultyOnly) {
    Build();
    // A match takes the stage's own target as the progress: dungeon 3 with child id 8 is the
    // second stage of 103, so a report of value 0 lifts it to 10.
    Report(TaskConType::PassDungeonDifficult, 0, false, false, cfg::ConnectId(3, 8));
    EXPECT_EQ(Task(103).Progress, 10);
    Report(TaskConType::PassDungeonDifficult, 0, false, false, cfg::ConnectId(3, 7));
    EXPECT_EQ(Task(103).Progress, 10) << "never lowered";
    EXPECT_EQ(Task(104).Progress, 0) << "another dungeon adds the report's 0";
    Report(TaskConType::PassDungeonDifficult, 0, false, false, cfg::ConnectId(4, 7));
    EXPECT_EQ(Task(104).Progress, 5);
    EXPECT_EQ(Task(103).Progress, 10);
}

TEST_F(TaskModelTest, MidnightResetsTheDailyTasksWithinFiveSecondsAndOnce) {
    TimeUtil::SetServerTime(At(4, 23, 59, 50));
    Build();
    Report(TaskConType::ChallengeLevel, 3);
    Rules().ReceiveReward(2);
    ASSERT_TRUE(Task(2).IsFinish);
    Report(TaskConType::RoleAchieveLevel, 12, true);
    const int daysBefore = newDays;

    TimeUtil::SetServerTime(At(5, 0, 0, 1));
    Engine::TestLoop::Seconds(6);
    EXPECT_EQ(newDays, daysBefore + 1);
    EXPECT_FALSE(Task(2).IsFinish) << "a claimed daily task too";
    EXPECT_EQ(Task(2).Progress, 0);
    EXPECT_EQ(Task(2).DegreeCompletion, 0);
    // Reset to 0 and then counted again by the login of the new day, hence 1 and not 0.
    EXPECT_EQ(Task(1).Progress, 1);
    EXPECT_EQ(Task(101).Progress, 2) << "one more login day";
    EXPECT_EQ(Task(102).Progress, 12) << "main-line tasks keep their progress";
    EXPECT_EQ(Stored()._tasks.at(101).Progress, 2) << "the new login day is saved at once";
    DateTime saved;
    ASSERT_TRUE(TimeUtil::TryParseISO8601String(Stored()._lastLoginTime, saved));
    EXPECT_EQ(saved.Day(), 5);

    Engine::TestLoop::Seconds(12);
    EXPECT_EQ(newDays, daysBefore + 1) << "the same day again does nothing";
    EXPECT_EQ(Task(101).Progress, 2);
}

// Four seconds fall short of the wait and two more make six, so the new day is noticed between the
// two expectations, although the date has moved before the first.
TEST_F(TaskModelTest, TheDayCheckWaitsForFiveSecondsOfGameTime) {
    TimeUtil::SetServerTime(At(4, 23, 59, 59));
    Build();
    const int daysBefore = newDays;
    TimeUtil::SetServerTime(At(5, 0, 0, 1));
    Engine::TestLoop::Seconds(4);
    EXPECT_EQ(newDays, daysBefore);
    Engine::TestLoop::Seconds(2);
    EXPECT_EQ(newDays, daysBefore + 1);
}

TEST_F(TaskModelTest, TheOrderPutsClaimableFirstFinishedByIdAndRowlessLast) {
    // Saved tasks, one of them (900) without a row; the table's others are added fresh.
    pack.Load();
    StartStorage();
    // With today as the last login the start reads the planted tasks and counts no new login day,
    // so tasks 1 and 101 begin at 0 and are not claimable yet.
    Stored()._lastLoginTime = TimeUtil::ToISO8601String(TimeUtil::LocalNow());
    Stored()._tasks.insert({900, TaskBase(900)});
    Stored()._tasks.at(900).Progress = 50;
    Stored()._tasks.insert({102, TaskBase(102)});
    Stored()._tasks.at(102).Progress = 30;
    BuildModels();
    EXPECT_EQ(Order(), (std::vector<int32_t>{102, 1, 2, 3, 4, 101, 103, 104, 900}))
        << "102 is claimable; the others by id";

    // The add reaches both login tasks: task 1 meets its target of 1, and 101 meets 1 and 3, so
    // one claim closes the first and two close the second.
    Report(TaskConType::Login, 3, false, false);
    Rules().ReceiveReward(1);
    Rules().ReceiveReward(101);
    Rules().ReceiveReward(101);
    EXPECT_TRUE(Task(101).IsFinish);
    EXPECT_EQ(Order(), (std::vector<int32_t>{102, 2, 3, 4, 103, 104, 1, 101, 900}));
    EXPECT_EQ(Stored()._tasks.begin()->first, 102) << "saved in display order";
    EXPECT_EQ(Stored()._tasks.at(900).Progress, 50) << "the rowless task stays in the save";
}

TEST_F(TaskModelTest, ARowlessTaskIsSkippedByQueriesAndProgress) {
    pack.Load();
    StartStorage();
    Stored()._lastLoginTime = TimeUtil::ToISO8601String(TimeUtil::LocalNow());
    Stored()._tasks.insert({900, TaskBase(900)});
    BuildModels();
    Report(TaskConType::Login, 1, false, false);
    EXPECT_EQ(Task(900).Progress, 0);
    EXPECT_EQ(Tasks().GetTaskByType(TaskType::MainLine).size(), 4u);
    Tasks().GetTaskById(900)->Base.Progress = 0;

    // The rowless task sorts last, so put a claimable task behind it to see it skipped.
    Report(TaskConType::RoleAchieveLevel, 10, true, false);
    EXPECT_TRUE(Tasks().HaveCanReceiveRewardsTask(TaskType::MainLine));
    EXPECT_TRUE(Tasks().HaveCanReceiveRewardsTask(TaskType::Daily)) << "today's login";
    // Task 1 is the one daily task the login report made claimable, so finishing it leaves none.
    Rules().ReceiveReward(1);
    EXPECT_FALSE(Tasks().HaveCanReceiveRewardsTask(TaskType::Daily));
}

TEST_F(TaskModelTest, TheRecordKeepsItsNamesAndOrderAcrossARestart) {
    TaskModelData data;
    data._tasks.insert({7, TaskBase(7)});
    data._tasks.insert({3, TaskBase(3)});
    data._tasks.at(7).DegreeCompletion = 2;
    data._tasks.at(7).Progress = 40;
    data._lastLoginTime = "2027-01-04T10:00:00.0000000+00:00";
    // The compared text is sorted by key through Saved(), so 3 comes before 7 here although 7 was
    // inserted first; this pins the names and values, and the raw text below pins the order.
    EXPECT_EQ(Saved(data).dump(),
              R"({"_lastLoginTime":"2027-01-04T10:00:00.0000000+00:00","_tasks":{"3":{"DegreeCompletion":0,)"
              R"("Id":3,"IsFinish":false,"IsReceiveAllReward":false,"Progress":0},"7":{"DegreeCompletion":2,)"
              R"("Id":7,"IsFinish":false,"IsReceiveAllReward":false,"Progress":40}}})");
    std::string text;
    Lumo::Game::Storage::detail::Write(text, data);
    EXPECT_EQ(text.find("\"_tasks\":{\"7\""), 1u) << "written in insertion order";
    TaskModelData back;
    // ordered_json keeps the keys as they stand in the text; plain json would sort them and lose
    // the display order.
    Lumo::Game::Storage::detail::Read(nlohmann::ordered_json::parse(text), back);
    EXPECT_EQ(back._tasks.begin()->first, 7) << "read back in the text's order";
    EXPECT_EQ(back._tasks.at(7).DegreeCompletion, 2);
    EXPECT_EQ(back._lastLoginTime, data._lastLoginTime);

    Build();
    Report(TaskConType::RoleAchieveLevel, 25, true);
    // 25 covers the stages of 10 and 20; claiming just the first leaves 102 claimable, so a
    // nonzero stage and its place in the order both have to survive the restart.
    Rules().ReceiveReward(102);
    const std::vector<int32_t> order = Order();
    Restart();
    EXPECT_EQ(Task(102).Progress, 25);
    EXPECT_EQ(Task(102).DegreeCompletion, 1);
    EXPECT_EQ(Order(), order);
    EXPECT_EQ(Tasks().GetLoginDay(), 1) << "the same day: no second login";

    // Started again three days later: one login day more.
    clock = At(7, 9);
    // Skipped days are not made up: from the 4th to the 7th the login count goes from 1 to 2, not
    // to 4, and daily task 1 starts over and counts today.
    Restart();
    EXPECT_EQ(Task(101).Progress, 2);
    EXPECT_EQ(Task(1).Progress, 1);
}

TEST_F(TaskModelTest, AFinishedTaskWhoseRowGainedStagesOpensAgain) {
    pack.Load();
    StartStorage();
    Stored()._lastLoginTime = TimeUtil::ToISO8601String(TimeUtil::LocalNow());
    TaskBase done(101);
    // Task 101 has two stages and the save holds one as claimed while calling itself finished, so
    // the finished flag is taken back and the second stage, with target 3, becomes current.
    done.DegreeCompletion = 1;
    done.IsFinish = done.IsReceiveAllReward = true;
    done.Progress = 4;
    Stored()._tasks.insert({101, done});
    TaskBase past(2);
    past.DegreeCompletion = 3; // the row has one stage
    Stored()._tasks.insert({2, past});
    BuildModels();
    EXPECT_FALSE(Task(101).IsFinish);
    ASSERT_NE(Tasks().GetTaskById(101)->CurrentStage(), nullptr);
    EXPECT_EQ(Tasks().GetTaskById(101)->CurrentStage()->TargetValue, 3);
    EXPECT_TRUE(Task(2).IsFinish) << "past its row's last stage";
    // With no stage left to claim, the saved count of 3 stays as it was, neither cut back to 1 nor
    // raised.
    Rules().ReceiveReward(2);
    EXPECT_EQ(Task(2).DegreeCompletion, 3);
}

} // namespace
} // namespace HomeTest
