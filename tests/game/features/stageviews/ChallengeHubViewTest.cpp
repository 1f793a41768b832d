#include <gtest/gtest.h>

#include "game/features/prepare/views/HeroRecruitView.h"
#include "game/features/stages/views/MainDungeonView.h"
#include "game/features/stages/views/SweepChallengeView.h"
#include "tests/game/features/stageviews/StageViewsFixture.h"

namespace StageViews {
namespace {

using Game::Runtime::MainDungeonView;
using Game::Runtime::SweepChallengeView;

constexpr const char* kDungeons = "Root/Scroll View/Viewport/Content/HuaShanDungeonItem";
constexpr const char* kKungFu = "Root/Scroll View/Viewport/Content/WuLinDungeonItem";
constexpr const char* kSweep = "Root/Scroll View/Viewport/Content/SweepDungeonItem";

// The dungeons open after 3 passed chapters, the competition after 5, the sweep after 1.
class ChallengeHubViewTest : public StageViewsTest {
protected:
    void SetUp() override {
        StageViewsTest::SetUp();
        nlohmann::json vertical = nlohmann::json::parse(pack.sources["vertical"]);
        vertical.update(nlohmann::json::parse(R"({"HuaShanUnLockPassChapter": 3,
          "KungFuCompetitionUnlockChapter": 5, "SweepChallengeUnlockChapter": 1,
          "HuaShanItemList": [1005, 1002], "WuLinItemList": [1004], "SweepChallengeItemList": [1001]})"));
        pack.sources["vertical"] = vertical.dump();
        BuildStages();
    }
    static int Icons(MainDungeonView* view, const std::string& entry) {
        return At(view, entry + "/Views/Content")->GetTransform()->ChildCount();
    }
};

TEST_F(ChallengeHubViewTest, EntriesLockByPassedChaptersAndALockedButtonToastsTheChapter) {
    // A new player: highest chapter 1, none passed.
    auto* view = Open<MainDungeonView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TextAt(view, std::string(kDungeons) + "/Views/BgICon/Des"), "华山论剑");
    struct Case {
        const char* entry;
        const char* lock;
    };
    for (const Case& c :
         {Case{kDungeons, "通关3章解锁"}, Case{kKungFu, "通关5章解锁"}, Case{kSweep, "通关1章解锁"}}) {
        SCOPED_TRACE(c.entry);
        EXPECT_TRUE(Shown(view, std::string(c.entry) + "/LockGo"));
        EXPECT_EQ(TextAt(view, std::string(c.entry) + "/LockGo/LockText"), c.lock);
    }
    EXPECT_EQ(Icons(view, kDungeons), 2);
    EXPECT_EQ(Icons(view, kKungFu), 1);

    // The button of a locked entry still answers, with the chapter it needs.
    ASSERT_TRUE(Tap(view, std::string(kDungeons) + "/Views/ChallengeBtn"));
    EXPECT_TRUE(Toasted("通关第3章解锁"));
    ASSERT_TRUE(Tap(view, std::string(kSweep) + "/Views/ChallengeBtn"));
    EXPECT_TRUE(Toasted("通关第1章解锁"));
    EXPECT_EQ(Manager()->GetSingletonView<SweepChallengeView>(), nullptr);

    // Passed chapters equal to the sweep's need: it opens; shown again, the icons are drawn anew.
    Chapters().SetHighestChapter(2);
    Manager()->CloseView<MainDungeonView>();
    Engine::TestLoop::Frames(2);
    view = Open<MainDungeonView>();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(Shown(view, std::string(kSweep) + "/LockGo"));
    EXPECT_TRUE(Shown(view, std::string(kDungeons) + "/LockGo"));
    EXPECT_EQ(Icons(view, kDungeons), 2) << "no icons left from the first show";
    ASSERT_TRUE(Tap(view, std::string(kSweep) + "/Views/ChallengeBtn"));
    EXPECT_NE(WaitForView<SweepChallengeView>(), nullptr) << "the sweep flow is entered";
}

// The competition has no flow in this build: its open entry must not start the current flow's run
// (the main chapters', which would charge a chapter's stamina).
TEST_F(ChallengeHubViewTest, AnOpenEntryWithoutAFlowEntersNothing) {
    Chapters().SetHighestChapter(6);
    SetCount(kTiLi, 20);
    Prepare().SetCurBattleFlowCtrl(LevelType::Normal);
    auto* view = Open<MainDungeonView>();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(Shown(view, std::string(kKungFu) + "/LockGo"));
    ASSERT_TRUE(Tap(view, std::string(kKungFu) + "/Views/ChallengeBtn"));
    Engine::TestLoop::Frames(3);
    EXPECT_EQ(Count(kTiLi), 20);
    EXPECT_FALSE(Run().IsBattling);
    EXPECT_EQ(Manager()->GetSingletonView<Game::Runtime::HeroRecruitView>(), nullptr);
    EXPECT_EQ(Prepare().BattleFlowCtrl()->GetLevelType(), LevelType::Normal);
}

} // namespace
} // namespace StageViews
