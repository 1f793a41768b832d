// The red-dot rules on the home screen's world: counts climbing the tree a level per frame, the
// badges, the home screen's one refresh, and the paths the content's badges name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/ui/Text.h"
#include "framework/reddot/RedDotMananger.h"
#include "framework/utils/TimeUtil.h"
#include "game/common/RedDotWidgets.h"
#include "game/features/home/TaskEvents.h"
#include "game/features/home/reddot/RedDotSystem.h"
#include "game/features/shop/ShopModel.h"
#include "tests/game/features/home/views/HomeViewsFixture.h"

namespace HomeViews {
namespace {

using Game::Runtime::RedDotNumUI;
using Game::Runtime::RedDotSystem;
using Game::Runtime::RedDotTipUI;
using Game::Runtime::ShopModel;
using Lumo::RedDot::RedDotMananger;

// A daily login task, claimable from the first start, and a main-line one that is not.
inline constexpr const char* kDotTasks = R"([
 {"Id": 1, "Type": "Daily", "Desc": "每日登录", "TaskCondition": "Login",
  "TargetValueAndReward": [{"TargetValue": 1, "Reward": {"Id": 1002, "Num": 20}}]},
 {"Id": 101, "Type": "MainLine", "Desc": "登录{}天", "TaskCondition": "Login",
  "TargetValueAndReward": [{"TargetValue": 7, "Reward": {"Id": 1002, "Num": 50}}]}
])";

// Tests push counts into the shop and task models, and the red-dot rules turn these into values on
// a tree of paths. A leaf takes its value at once, while each parent follows a frame after the
// level below it, so the number of frames run decides what a test may expect. The values are read
// back through the shared manager, through badge widgets or through the log. The models and the
// rules live in the architecture, and the rules join it only after the world is built. The content
// test at the end needs no world and checks the template files against the list of paths.
class RedDotTest : public HomeViewsTest {
protected:
    void SetUp() override {
        HomeViewsTest::SetUp();
        // The task table is replaced before any test calls Build, so the world starts from it. One
        // login meets the daily target of 1 but not the main-line target of 7.
        pack.sources["tasks_task"] = kDotTasks;
    }
    // The home screen's world with the red-dot rules.
    RedDotSystem& Build() {
        BuildHome();
        // The rules come after the world, so whatever the models counted while it was built lights
        // nothing until InitRefresh or a later change. InitRefreshRunsTheRulesOnceOnly depends on
        // this order.
        architecture->RegisterSystem(std::make_shared<RedDotSystem>());
        return *architecture->GetSystem<RedDotSystem>();
    }
    ShopModel& Shop() { return *architecture->GetModel<ShopModel>(); }
    Game::Runtime::TaskModel& Tasks() { return *architecture->GetModel<Game::Runtime::TaskModel>(); }
    static int32_t Value(const std::string& path) { return RedDotMananger::Instance()->GetValue(path); }

    // A badge on an object of its own: a dot (with a count for the numbered one) below it.
    template <class W> static W* Badge(const std::string& path, bool active = true) {
        auto* button = Engine::SceneObject::Create("Badge");
        // The object stays off while the widget is added and its fields are filled, so the widget
        // is first enabled with Path and RedDot already set. Enabled any earlier, it would start
        // without the path it has to listen to.
        button->SetActive(false);
        auto* dot = Engine::SceneObject::Create("RedDot", button->GetTransform());
        dot->SetActive(false);
        auto* widget = button->AddComponent<W>();
        widget->Path = path;
        widget->RedDot = dot;
        // The test is made at compile time, so for the plain dot widget the count text is left out
        // altogether.
        if constexpr (std::is_same_v<W, RedDotNumUI>)
            widget->Num =
                Engine::SceneObject::Create("Num", dot->GetTransform())->AddComponent<Engine::Text>();
        button->SetActive(active);
        return widget;
    }
    // Reads the dot's own flag and not its visibility, so it still answers for a badge whose
    // button is switched off.
    static bool Lit(const RedDotTipUI* widget) { return widget->RedDot->ActiveSelf(); }
};

TEST_F(RedDotTest, ACountOfThreeReachesItsParentAfterOneFrameAndTheRootAfterThree) {
    Build();
    // Every expected value is 3 or 0 because only this leaf is written. The free draws the
    // equipment box has from the first start were counted before the rules existed, and no
    // InitRefresh runs here to add them.
    Shop().SetHeroFreeLotteryNum(3);
    EXPECT_EQ(Value(RedDotSystem::HeroBox()), 3) << "the leaf at once";
    EXPECT_EQ(RedDotSystem::HeroBox(), "Main/商城/抽卡/侠客宝箱");
    // ChouKa, Shop and the root after each frame.
    const int32_t expected[][3] = {{3, 0, 0}, {3, 3, 0}, {3, 3, 3}};
    for (int frame = 0; frame < 3; ++frame) {
        Engine::TestLoop::Frames(1);
        SCOPED_TRACE("after frame " + std::to_string(frame + 1));
        EXPECT_EQ(Value(RedDotSystem::ChouKa()), expected[frame][0]);
        EXPECT_EQ(Value(RedDotSystem::Shop()), expected[frame][1]);
        EXPECT_EQ(Value(std::string(RedDotSystem::root)), expected[frame][2]);
    }
    // The last free draw taken: the leaf drops at once, its parents a frame a level.
    Shop().SetHeroFreeLotteryNum(0);
    EXPECT_EQ(Value(RedDotSystem::HeroBox()), 0);
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(Value(RedDotSystem::Shop()), 0);
    // The drop climbs like the rise: after two frames the shop is already at 0 while the root
    // still holds the old 3, and the third frame clears it.
    EXPECT_EQ(Value(std::string(RedDotSystem::root)), 3);
    Engine::TestLoop::Frames(1);
    EXPECT_EQ(Value(std::string(RedDotSystem::root)), 0);
}

TEST_F(RedDotTest, TheLogSaysOncePerFrameWhatTheBadgesCameToShow) {
    Build();
    Shop().SetEquipFreeLotteryNum(0);
    Shop().SetHeroFreeLotteryNum(0);
    Shop().SetCheatsFreeLotteryNum(0);
    // The zeros give the three boxes a known start, and this frame lets any line they cause be
    // written before the lines are counted.
    Engine::TestLoop::Frames(1);
    auto lines = [] {
        std::vector<std::string> found;
        for (const Engine::LogEntry& e : TestSupport::LogCapture::Entries())
            if (e.message.starts_with("red dots: ")) found.push_back(e.message);
        return found;
    };
    // Only growth from this number is checked, since the log may already hold such lines from the
    // set-up.
    const size_t before = lines().size();
    // Within one frame: the hero box lit, put out and lit again; the manual box lit and put out.
    Shop().SetHeroFreeLotteryNum(3);
    Shop().SetHeroFreeLotteryNum(0);
    Shop().SetHeroFreeLotteryNum(2);
    Shop().SetCheatsFreeLotteryNum(1);
    Shop().SetCheatsFreeLotteryNum(0);
    EXPECT_EQ(lines().size(), before) << "nothing is told before the frame ends";
    Engine::TestLoop::Frames(1);
    ASSERT_EQ(lines().size(), before + 1);
    // The line compares the frame's start with its end. The hero box went from 0 to 2 by way of 3
    // and 0, so it is named once with 2; the manual box ended at 0 where it began, so it is not
    // named.
    EXPECT_EQ(lines().back(), "red dots: lit " + RedDotSystem::HeroBox() + " (2)");
    // A lit dot whose count changes shows no change.
    Shop().SetHeroFreeLotteryNum(1);
    // These frames also carry the hero count further up the tree, and still no line is added, so a
    // parent coming alight is not reported either.
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(lines().size(), before + 1);
    // Changes of two leaves in one frame: one line.
    Shop().SetHeroFreeLotteryNum(0);
    Shop().SetEquipFreeLotteryNum(1);
    Engine::TestLoop::Frames(1);
    ASSERT_EQ(lines().size(), before + 2);
    // The hero box was put out first, yet the lit part leads the line: the order is lit before
    // out, not the order of the calls.
    EXPECT_EQ(lines().back(),
              "red dots: lit " + RedDotSystem::EquipBox() + " (1); out " + RedDotSystem::HeroBox());
}

TEST_F(RedDotTest, ANumberedBadgeOnTheShopShowsTheSumOfEverythingBelowIt) {
    Build();
    auto* badge = Badge<RedDotNumUI>(RedDotSystem::Shop());
    // Every leaf that could add to the shop is given a value, the zeros included, because the
    // equipment box, for one, has free draws of its own at a first start. The sum is 3 + 2 + 1 =
    // 6.
    Shop().SetEquipFreeLotteryNum(0);
    Shop().SetHeroFreeLotteryNum(3);
    Shop().SetCheatsFreeLotteryNum(0);
    Shop().SetWatchEnergyAdNum(2);
    Shop().SetWatchSilverAdNum(0);
    Shop().SetWatchYuanBaoAdNum(0);
    // The card flag is set ahead of the reward setter, so both values are in place when the setter
    // makes the rule look at them.
    Shop().IsHaveMonthCard = true;
    Shop().SetIsReceiveMonthCardTodayRewards(false);
    Shop().IsHavePermanentCard = false;
    Shop().SetIsReceivePermanentCardRewards(false);
    // Every shop leaf is two levels below the shop.
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(badge->Num->GetText(), "6") << "3 free hero draws, 2 stamina ads and the month card's reward";
    EXPECT_TRUE(Lit(badge));
    EXPECT_EQ(Value(RedDotSystem::FreeAd()), 0) << "nothing writes the ad-free card's dot";
}

TEST_F(RedDotTest, TheMonthCardDotNeedsACardWhateverTheDailyRewardSays) {
    Build();
    struct Case {
        bool card, taken;
        int32_t dot;
    };
    // Only a card with its reward not taken gives 1. The first case is the telling one: the reward
    // is not taken there either, but without a card the dot must stay at 0. The lit case comes
    // last, straight after a 0 for the same card, so it has to be a real change.
    for (const Case& c :
         {Case{false, false, 0}, Case{false, true, 0}, Case{true, true, 0}, Case{true, false, 1}}) {
        SCOPED_TRACE(std::string("card ") + (c.card ? "yes" : "no") + ", taken " + (c.taken ? "yes" : "no"));
        Shop().IsHaveMonthCard = c.card;
        Shop().SetIsReceiveMonthCardTodayRewards(c.taken);
        EXPECT_EQ(Value(RedDotSystem::MonthCardRewards()), c.dot);
    }
}

// The card ends at a midnight crossed in play, after today's reward was taken: the day's reset
// must not light the reward of a card that is gone.
TEST_F(RedDotTest, AMonthCardEndingAtAMidnightCrossedInPlayLeavesItsDotOut) {
    using Lumo::Utils::TimeUtil;
    const double noon = TimeUtil::ToUnixTime(Lumo::Utils::DateTime(2027, 3, 9, 12, 0, 0));
    const double midnight = TimeUtil::ToUnixTime(Lumo::Utils::DateTime(2027, 3, 10, 0, 0, 0));
    // The clock is set before the world is built, so its first day is 9 March and the later step
    // over midnight counts as a new day.
    TimeUtil::SetServerTime(noon);
    Build();
    Shop().IsHaveMonthCard = true;
    // The card ends exactly at the midnight that also starts the new day, so one update has to
    // handle both the end of the card and the daily reset.
    Shop().MonthCardEndTime = midnight;
    Shop().SetIsReceiveMonthCardTodayRewards(true);
    EXPECT_FALSE(Shop().UpdateShopStatus()) << "the same day, the card still runs";
    EXPECT_EQ(Value(RedDotSystem::MonthCardRewards()), 0);
    // One minute past midnight the card is over and the daily reward is reset. If the reset
    // reached the rule while the card flag was still true, that would be the card yes, taken no
    // case of the test above, and the dot would go to 1.
    TimeUtil::SetServerTime(midnight + 60);
    EXPECT_TRUE(Shop().UpdateShopStatus());
    EXPECT_FALSE(Shop().IsHaveMonthCard);
    EXPECT_EQ(Value(RedDotSystem::MonthCardRewards()), 0);
}

TEST_F(RedDotTest, InitRefreshRunsTheRulesOnceOnly) {
    RedDotSystem& dots = Build();
    // The first start's daily login and free draws were counted before the rules existed.
    ASSERT_TRUE(Tasks().HaveCanReceiveRewardsTask(cfg::Tasks::TaskType::Daily));
    ASSERT_GT(Shop().EquipFreeLotteryNum(), 0);
    // A task can be claimed and the dot is still 0: registering the rules writes no value by
    // itself.
    EXPECT_EQ(Value(RedDotSystem::DailyTask()), 0);
    dots.InitRefresh();
    EXPECT_EQ(Value(RedDotSystem::DailyTask()), 1);
    EXPECT_EQ(Value(RedDotSystem::EquipBox()), Shop().EquipFreeLotteryNum());

    // Every daily task taken behind the rules' back: a second refresh asks nobody.
    for (auto* task : Tasks().GetTaskByType(cfg::Tasks::TaskType::Daily))
        task->Base.IsFinish = task->Base.IsReceiveAllReward = true;
    dots.InitRefresh();
    // No daily task is left to claim, so a 0 here would mean the second call had run the rule
    // again.
    EXPECT_EQ(Value(RedDotSystem::DailyTask()), 1);
    // The fields above were written without an event. This event is what makes the rule count the
    // tasks again and drop the dot.
    architecture->SendEvent(Game::Runtime::DailyTaskProgressChangeEvent{});
    EXPECT_EQ(Value(RedDotSystem::DailyTask()), 0) << "the rule itself still listens";
}

TEST_F(RedDotTest, ABadgeEnabledBeforeAnyRuleLightsWhenItsPathDoes) {
    RedDotSystem& dots = Build();
    // The badges are enabled while their paths still have no value, so they can only light by
    // being told of a later change.
    auto* leaf = Badge<RedDotTipUI>(RedDotSystem::DailyTask());
    auto* parent = Badge<RedDotTipUI>(RedDotSystem::Task());
    auto* unbound = Badge<RedDotTipUI>("");
    EXPECT_FALSE(Lit(leaf));
    EXPECT_FALSE(Lit(parent));
    dots.InitRefresh();
    EXPECT_TRUE(Lit(leaf)) << "without being enabled again";
    // The parent's badge follows the parent's own value, which needs one more frame than the leaf.
    EXPECT_FALSE(Lit(parent));
    Engine::TestLoop::Frames(1);
    EXPECT_TRUE(Lit(parent));
    EXPECT_FALSE(Lit(unbound));

    // A disabled badge stops listening and paints the path's value again when enabled.
    leaf->GetSceneObject()->SetActive(false);
    for (auto* task : Tasks().GetTaskByType(cfg::Tasks::TaskType::Daily))
        task->Base.IsFinish = task->Base.IsReceiveAllReward = true;
    architecture->SendEvent(Game::Runtime::DailyTaskProgressChangeEvent{});
    // The path is at 0 by now, but the disabled widget no longer hears of it, so its dot keeps the
    // flag it had.
    EXPECT_TRUE(Lit(leaf));
    leaf->GetSceneObject()->SetActive(true);
    EXPECT_FALSE(Lit(leaf));
}

TEST_F(RedDotTest, TheHomeScreenRefreshesTheDotsOnceAndItsTaskButtonShowsThem) {
    Build();
    // The test never calls InitRefresh itself. Since registering the rules leaves the dot at 0,
    // the 1 expected below has to come from the opening of the home screen.
    auto* view = OpenHome();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Value(RedDotSystem::DailyTask()), 1) << "the first start's login task";
    EXPECT_TRUE(Shown(view, "Right/Task/RedDot"));
    EXPECT_FALSE(Shown(view, "Right/ArtifactBtn/RedDot"));
}

// Every badge of the game's content names a path of the rules, so none stays dark for a typo.
TEST(RedDotContent, EveryBadgeNamesAPathOfTheRules) {
    const std::set<std::string> paths = {RedDotSystem::PassGainPath(),
                                         RedDotSystem::GuaJiGainPath(),
                                         RedDotSystem::QuickGuaJiGainBtnInGuaJiViewPath(),
                                         RedDotSystem::Activity(),
                                         RedDotSystem::FreeEnergy(),
                                         RedDotSystem::TreasureExchange(),
                                         RedDotSystem::WishingHero(),
                                         RedDotSystem::WishHeroBox(),
                                         RedDotSystem::AccumulateRecharge(),
                                         RedDotSystem::SustainRecharge(),
                                         RedDotSystem::Task(),
                                         RedDotSystem::DailyTask(),
                                         RedDotSystem::MainLineTask(),
                                         RedDotSystem::Shop(),
                                         RedDotSystem::ChouKa(),
                                         RedDotSystem::EquipBox(),
                                         RedDotSystem::HeroBox(),
                                         RedDotSystem::CheatsBox(),
                                         RedDotSystem::YueKa(),
                                         RedDotSystem::MonthCardRewards(),
                                         RedDotSystem::PermanentCardRewards(),
                                         RedDotSystem::FreeAd(),
                                         RedDotSystem::Res(),
                                         RedDotSystem::WatchEnergyAd(),
                                         RedDotSystem::WatchSilverAd(),
                                         RedDotSystem::WatchYuanBaoAd(),
                                         RedDotSystem::FirstRechargePath(),
                                         RedDotSystem::GrowthUpPath(),
                                         RedDotSystem::HolyFireToken(),
                                         RedDotSystem::EliteToken(),
                                         RedDotSystem::UpGradePath(),
                                         RedDotSystem::EquipPath(),
                                         RedDotSystem::EquipSetCheats(),
                                         RedDotSystem::EquipResonance(),
                                         RedDotSystem::Artifact(),
                                         RedDotSystem::DungeonChallenge(),
                                         RedDotSystem::MainDungoenHuaShan(),
                                         RedDotSystem::ChallengeOrder(),
                                         RedDotSystem::KungFuCompetition(),
                                         RedDotSystem::ZodEzuOrder(),
                                         RedDotSystem::KungFuRankReward(),
                                         RedDotSystem::SevenDayCel(),
                                         RedDotSystem::SevenDayOne(),
                                         RedDotSystem::SevenDayTwo(),
                                         RedDotSystem::SevenDayThree(),
                                         RedDotSystem::SevenDayFour(),
                                         RedDotSystem::SevenDayFive(),
                                         RedDotSystem::SevenDaySix(),
                                         RedDotSystem::SevenDaySeven(),
                                         RedDotSystem::Individuation(),
                                         RedDotSystem::Skin()};
    // A set drops equal entries, so a size of 51 also proves that no two of the listed paths are
    // the same. A path added to the rules and used by a badge needs an entry above and a new count
    // here.
    ASSERT_EQ(paths.size(), 51u);
    EXPECT_EQ(RedDotSystem::WatchEnergyAd(), "Main/商城/资源/商城看广告领体力");
    int badges = 0;
    // The walker is a std::function captured by reference because it has to call itself for the
    // child nodes.
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& node,
                                                                              const std::string& file) {
        // Nodes without components or children fall back to an empty array, so leaf nodes need no
        // check of their own.
        for (const auto& c : node.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "RedDotTipUI" || c.value("type", "") == "RedDotNumUI") {
                ++badges;
                // The check does not stop the test, so one run reports every wrong badge with its
                // file and node name.
                EXPECT_TRUE(paths.count(c.value("Path", ""))) << file << ": " << node.value("name", "");
            }
        for (const auto& child : node.value("children", nlohmann::json::array()))
            walk(child, file);
    };
    // Only files directly in this folder are visited, not those in subfolders. Each must be valid
    // JSON, since the parser throws on anything else and the test then fails.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(GAME_SOURCE_DIR) /
                                                                 "content" / "templates")) {
        std::ifstream in(entry.path());
        walk(nlohmann::json::parse(in), entry.path().filename().string());
    }
    // Without a lower bound the test would pass even if the walk found no badge at all, for
    // instance after a renamed component type.
    EXPECT_GE(badges, 15) << "the home screen, the tab bar and the task screen carry badges";
}

} // namespace
} // namespace HomeViews
