// The task screen: its rows by progress, a claim through the list, the tabs and the redraw after
// midnight, on the home screen's world with the task rules.
#include <gtest/gtest.h>

#include <functional>

#include "engine/assets/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/utils/TimeUtil.h"
#include "game/features/home/TaskSystem.h"
#include "game/features/home/reddot/RedDotSystem.h"
#include "game/features/home/views/TaskView.h"
#include "game/features/shop/views/RewardItemView.h"
#include "tests/game/features/home/views/HomeViewsFixture.h"

namespace HomeViews {
namespace {

using cfg::Tasks::TaskConType;
using Game::Runtime::RewardItemView;
using Game::Runtime::TaskItem;
using Game::Runtime::TaskView;
using Lumo::Utils::DateTime;
using Lumo::Utils::TimeUtil;

// Daily: the login (met at the first start), ten runs, ten ads. Main-line: five login days, and hero
// levels 10 then 20.
inline constexpr const char* kTasks = R"([
 {"Id": 1, "Type": "Daily", "Desc": "每日登录", "TaskCondition": "Login",
  "TargetValueAndReward": [{"TargetValue": 1, "Reward": {"Id": 1002, "Num": 20}}]},
 {"Id": 2, "Type": "Daily", "Desc": "挑战关卡{}次", "TaskCondition": "ChallengeLevel",
  "TargetValueAndReward": [{"TargetValue": 10, "Reward": {"Id": 1001, "Num": 2000}}]},
 {"Id": 3, "Type": "Daily", "Desc": "观看广告{}次", "TaskCondition": "WatchAd",
  "TargetValueAndReward": [{"TargetValue": 10, "Reward": {"Id": 1002, "Num": 30}}]},
 {"Id": 101, "Type": "MainLine", "Desc": "登录{}天", "TaskCondition": "Login",
  "TargetValueAndReward": [{"TargetValue": 5, "Reward": {"Id": 1002, "Num": 50}}]},
 {"Id": 102, "Type": "MainLine", "Desc": "侠客达到{}级", "TaskCondition": "RoleAchieveLevel",
  "TargetValueAndReward": [{"TargetValue": 10, "Reward": {"Id": 1001, "Num": 100}},
                           {"TargetValue": 20, "Reward": {"Id": 1001, "Num": 200}}]}
])";

// SetUp merges these keys over the home screen's own code texts, and the cases compare labels with
// the values here.
inline constexpr const char* kTaskTexts =
    R"({"Task": "任务", "TaskDayDes": "每日任务", "TaskMainDed": "主线任务"})";

// What one row shows.
struct Row {
    // The defaults are what Read gives for a row that is not in view: id 0, empty strings and
    // every flag false. A text or a true flag is therefore what tells a real row from an absent
    // one.
    int32_t id = 0;
    std::string desc, progress;
    float fill = 0;
    std::string bar, button;
    bool claimable = false, claimShown = false, check = false;
};

// SetUp only fills the config sources; a case gets its world from OpenTasks, since progress has to
// be reported between registering the systems and opening the screen. The static helpers then look
// rows up by task id, because a claim changes their positions.
class TaskViewTest : public HomeViewsTest {
protected:
    void SetUp() override {
        // The base goes first: it provides the code texts that are parsed below.
        HomeViewsTest::SetUp();
        Game::Runtime::RegisterRewardViews();
        pack.sources["tasks_task"] = kTasks;
        nlohmann::json texts = nlohmann::json::parse(pack.sources["codei18n"]);
        // update keeps the home screen's texts and adds the task keys. Assigning kTaskTexts alone
        // would leave the rest of the screen without its labels.
        texts.update(nlohmann::json::parse(kTaskTexts));
        pack.sources["codei18n"] = texts.dump();
    }
    // The home screen's world with the task rules; `before` reports progress, then the screen opens.
    TaskView* OpenTasks(const std::function<void()>& before = {}) {
        BuildHome();
        architecture->RegisterSystem(std::make_shared<Game::Runtime::RedDotSystem>());
        architecture->RegisterSystem(std::make_shared<Game::Runtime::TaskSystem>());
        // Both systems are registered by now, so reported progress reaches a running TaskSystem
        // and is part of the screen's first drawing. An empty function tests false, so the default
        // argument opens the screen without reports.
        if (before) before();
        auto* view = Open<TaskView>();
        Engine::TestLoop::Frames(2);
        return view;
    }
    // Gives null when the controller is absent. The view itself is not checked, which is why the
    // cases assert it right after OpenTasks.
    static Game::Runtime::TaskListAdapter* List(TaskView* view) {
        auto* c = view->ViewObject->GetComponent<Game::Runtime::TaskViewController>();
        return c ? c->TaskListAdapter.Get() : nullptr;
    }
    // Only a row with a visible holder has an item; an index scrolled out of view gives null. The
    // static_cast relies on this list making ShowViewsHolder<TaskItem> holders and nothing else.
    static TaskItem* Item(TaskView* view, int index) {
        auto* list = List(view);
        auto* holder = list ? list->GetItemViewsHolderIfVisible(index) : nullptr;
        auto* shown = holder ? static_cast<Game::Runtime::ShowViewsHolder<TaskItem>*>(holder) : nullptr;
        return shown ? shown->Shown : nullptr;
    }
    // A missing image or sprite reads as an empty name, so a comparison fails with a readable
    // message and the case goes on.
    static std::string SpriteOf(const Engine::Ref<Engine::Image>& image) {
        return image && image->GetSprite() ? image->GetSprite()->name : "";
    }
    // Copies the values out of the widgets, so a Row keeps what was shown at that moment even
    // after the list redraws or reuses the item.
    static Row Read(TaskItem* item) {
        Row r;
        if (!item || !item->Model) return r;
        r.id = item->Model->Base.Id;
        r.desc = item->Des->GetText();
        r.progress = item->TargetValue->GetText();
        r.fill = item->Progress->FillAmount();
        r.bar = SpriteOf(item->ProgressIcon);
        r.button = SpriteOf(item->ReceiveRewardBtnIcon);
        r.claimable = item->ReceiveRewardBtn->IsInteractable();
        r.claimShown = item->ReceiveRewardBtn->GetSceneObject()->ActiveSelf();
        r.check = item->Check->ActiveSelf();
        return r;
    }
    // Reads the adapter's data and not the visible rows, so the order is complete even when some
    // rows are out of view.
    static std::vector<int32_t> Ids(TaskView* view) {
        std::vector<int32_t> ids;
        for (Game::Runtime::Model::Task* task : List(view)->Data)
            ids.push_back(task->Base.Id);
        return ids;
    }
    // The row of a task, or null when it is not in view.
    static TaskItem* RowOf(TaskView* view, int32_t id) {
        for (int i = 0; i < static_cast<int>(List(view)->Data.size()); ++i)
            if (TaskItem* item = Item(view, i); item && item->Model && item->Model->Base.Id == id)
                return item;
        return nullptr;
    }
    // Taps the row's button as a player would and does not call the task system. False also covers
    // a row that is out of view, hence the ASSERT_TRUE around it in the cases.
    static bool Claim(TaskView* view, int32_t id) {
        TaskItem* item = RowOf(view, id);
        if (!item) return false;
        return TapObject(item->ReceiveRewardBtn->GetSceneObject());
    }
    // The manager may give no list at all for a view type, which counts as zero popups.
    static size_t Popups() {
        auto views = Manager()->GetViews(typeid(RewardItemView));
        return views ? views->size() : 0;
    }
    static void ClosePopup() {
        Manager()->CloseView<RewardItemView>();
        Engine::TestLoop::Frames(2);
    }
};

TEST_F(TaskViewTest, ARowShowsItsProgressAndWhetherItCanBeClaimed) {
    // One task below its target of 10 and one above it, so the same screen shows both looks of a
    // row.
    auto* view = OpenTasks([] {
        Report(TaskConType::ChallengeLevel, 7);
        Report(TaskConType::WatchAd, 12);
    });
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TextAt(view, "Title"), "任务");
    EXPECT_EQ(TextAt(view, "ToggleGroup/MainLineTask/Title"), "主线任务");

    // The description's {} is filled with the target, giving 10, while the progress text pairs the
    // count with it: 7/10, a bar filled to 0.7. The button stays visible but cannot be pressed.
    const Row runs = Read(RowOf(view, 2));
    EXPECT_EQ(runs.desc, "挑战关卡10次");
    EXPECT_EQ(runs.progress, "7/10");
    EXPECT_FLOAT_EQ(runs.fill, 0.7f);
    EXPECT_EQ(runs.bar, "ProgressBar_4_5");
    EXPECT_EQ(runs.button, "Common_Btn_1_2_n");
    EXPECT_FALSE(runs.claimable);
    EXPECT_TRUE(runs.claimShown);
    EXPECT_FALSE(runs.check);

    const Row ads = Read(RowOf(view, 3));
    // The text keeps the real count, 12/10, and only the bar stops at 1. The bar and button
    // sprites differ from those of the unfinished row.
    EXPECT_EQ(ads.progress, "12/10");
    EXPECT_FLOAT_EQ(ads.fill, 1.0f) << "more than the target shows a full bar";
    EXPECT_EQ(ads.bar, "ProgressBar_4_4");
    EXPECT_EQ(ads.button, "Common_Btn_1_1_n");
    EXPECT_TRUE(ads.claimable);
    EXPECT_TRUE(Shown(view, "ToggleGroup/DailyTask/RedDot")) << "the daily tab's badge";
}

TEST_F(TaskViewTest, AClaimOpensTheRewardsAndRedrawsTheListInTheNewOrder) {
    auto* view = OpenTasks([] { Report(TaskConType::WatchAd, 12); });
    ASSERT_NE(view, nullptr);
    // Task 1 is met by the login and task 3 by 12 of 10 ads, so both stand before task 2, which
    // has no runs yet.
    EXPECT_EQ(Ids(view), (std::vector<int32_t>{1, 3, 2})) << "the model's order: claimable first";
    // The balance is read before the claim, so the check depends on task 1's reward of 20 alone
    // and not on what the world starts with.
    const int64_t yuanBao = Count(1002);
    ASSERT_TRUE(Claim(view, 1));
    EXPECT_EQ(Count(1002), yuanBao + 20);
    EXPECT_EQ(Popups(), 1u) << "the rewards popup";
    EXPECT_EQ(Ids(view), (std::vector<int32_t>{3, 2, 1})) << "claimable first, the finished task last";
    const Row done = Read(RowOf(view, 1));
    EXPECT_FALSE(done.claimShown);
    EXPECT_TRUE(done.check);
    ClosePopup();
    ASSERT_TRUE(Claim(view, 3));
    // With nothing left to claim, the open task 2 leads and the two finished ones follow by id,
    // not by the time of their claim.
    EXPECT_EQ(Ids(view), (std::vector<int32_t>{2, 1, 3}));
}

TEST_F(TaskViewTest, AFinishedMainLineTaskShowsItsLastStageAndTheCheckMark) {
    // Level 20 meets both stages of task 102 at once, yet each stage has to be claimed by itself.
    auto* view = OpenTasks([] { Report(TaskConType::RoleAchieveLevel, 20, true); });
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Tap(view, "ToggleGroup/MainLineTask"));
    EXPECT_EQ(view->TaskType(), 1);
    // Task 102 can be claimed, while 101 still lacks login days, so the higher id comes first. The
    // row shows the first unclaimed stage, level 10, although the progress is already 20.
    EXPECT_EQ(Ids(view), (std::vector<int32_t>{102, 101}));
    EXPECT_EQ(Read(RowOf(view, 102)).desc, "侠客达到10级");

    // The next stage is reached too: the task stays ahead of the one that cannot be claimed.
    ASSERT_TRUE(Claim(view, 102));
    ClosePopup();
    EXPECT_EQ(Ids(view), (std::vector<int32_t>{102, 101}));
    EXPECT_EQ(Read(RowOf(view, 102)).progress, "20/20");
    ASSERT_TRUE(Claim(view, 102));
    ClosePopup();
    // The second claim leaves no stage, so 102 drops behind the unfinished 101 but keeps the text
    // of its last stage.
    EXPECT_EQ(Ids(view), (std::vector<int32_t>{101, 102}));
    const Row done = Read(RowOf(view, 102));
    EXPECT_EQ(done.desc, "侠客达到20级") << "the last stage";
    EXPECT_EQ(done.progress, "20/20");
    EXPECT_FALSE(done.claimShown);
    EXPECT_TRUE(done.check);

    // Back on the daily tab.
    ASSERT_TRUE(Tap(view, "ToggleGroup/DailyTask"));
    EXPECT_EQ(view->TaskType(), 0);
    EXPECT_EQ(List(view)->Data.size(), 3u);
}

TEST_F(TaskViewTest, MidnightRedrawsTheDailyListOfAnOpenScreen) {
    // The clock is set before the world is built, so the progress and the claim below belong to 4
    // January, ten seconds before midnight.
    TimeUtil::SetServerTime(TimeUtil::ToUnixTime(DateTime(2027, 1, 4, 23, 59, 50)));
    auto* view = OpenTasks([] { Report(TaskConType::ChallengeLevel, 7); });
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Claim(view, 1));
    ClosePopup();
    ASSERT_EQ(Read(RowOf(view, 2)).progress, "7/10");
    // The check mark has to be there before midnight; otherwise its absence afterwards would prove
    // nothing.
    ASSERT_TRUE(Read(RowOf(view, 1)).check);

    TimeUtil::SetServerTime(TimeUtil::ToUnixTime(DateTime(2027, 1, 5, 0, 0, 1)));
    // The clock has jumped eleven seconds to 00:00:01, but the open screen learns of it only while
    // frames run. These six seconds give the day check time to come round.
    Seconds(6);
    EXPECT_EQ(Read(RowOf(view, 2)).progress, "0/10") << "redrawn by the day check, not reopened";
    const Row login = Read(RowOf(view, 1));
    EXPECT_FALSE(login.check);
    EXPECT_TRUE(login.claimable) << "the new day's login";
}

} // namespace
} // namespace HomeViews
