#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "framework/audio/AudioManager.h"
#include "game/common/CommonRewardViews.h"
#include "game/common/CommonView.h"
#include "game/common/Register.h"
#include "game/features/prepare/views/NewGenShowView.h"
#include "game/features/stages/views/MainDungeonView.h"
#include "tests/game/features/stageviews/StageViewsFixture.h"

namespace StageViews {
namespace {

using Game::Runtime::CommonView;
using Game::Runtime::MainDungeonView;

std::string DemoTable(const std::string& name) {
    std::ifstream in(std::string(GAME_SOURCE_DIR) + "/content/config/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The tab bar on the real chapter flow and the demo lock rows: heroes and equipment open from the
// start, the challenge tab and the shop once chapter 1 is passed.
class TabBarLocksTest : public StageViewsTest {
protected:
    void SetUp() override {
        StageViewsTest::SetUp();
        pack.sources["chapter_mainviewlockbtn"] = DemoTable("chapter_mainviewlockbtn");
        nlohmann::json texts = nlohmann::json::parse(pack.sources["codei18n"]);
        texts["FuncLockDesc"] = "功能未解锁";
        pack.sources["codei18n"] = texts.dump();
    }
    CommonView* OpenTabBar() {
        auto open = Game::Runtime::OpenCommonView();
        TestSupport::Await(open);
        Engine::TestLoop::Frames(2);
        return Manager()->GetSingletonView<CommonView>();
    }
    // A lockable tab shows its lock mark while locked.
    static bool Locked(CommonView* bar, const std::string& tab) {
        return Shown(bar, "CommenButtom/" + tab + "/Lock");
    }
    static std::string Music() {
        auto* audio = Lumo::Manager::AudioManager::Instance();
        Engine::AudioClip* clip = audio ? audio->CurrentBGMClip() : nullptr;
        return clip ? clip->name : "";
    }
};

TEST_F(TabBarLocksTest, TheChallengeTabToastsUntilChapterOneIsPassedThenOpensTheHub) {
    BuildStages();
    CommonView* bar = OpenTabBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(Locked(bar, "XiaKe"));
    EXPECT_FALSE(Locked(bar, "Equip"));
    EXPECT_TRUE(Locked(bar, "Challenge"));
    EXPECT_TRUE(Locked(bar, "Shop"));

    ASSERT_TRUE(Tap(bar, "CommenButtom/Challenge"));
    EXPECT_TRUE(Toasted("功能未解锁"));
    EXPECT_EQ(Manager()->GetSingletonView<MainDungeonView>(), nullptr);

    // Chapter 1 passed: the open bar redraws its locks.
    Flow().NormalChapterOver(2);
    EXPECT_FALSE(Locked(bar, "Challenge"));
    EXPECT_FALSE(Locked(bar, "Shop"));
    ASSERT_TRUE(Tap(bar, "CommenButtom/Challenge"));
    EXPECT_NE(WaitForView<MainDungeonView>(), nullptr);
}

// The battle closes every view; the run's way home brings the tab bar back, its locks following
// the chapter the run passed, with the home music.
TEST_F(TabBarLocksTest, AfterARunTheTabBarIsBackAndFollowsTheChapterPassed) {
    Build();
    RegisterStageFlows(*architecture, Run());
    architecture->RegisterEvent<Game::Battle::LeaveBattleEvent>(
        Lumo::Action<const Game::Battle::LeaveBattleEvent&>([this](const Game::Battle::LeaveBattleEvent& e) {
            Manager()->CloseAllView({}, true);
            if (e.IsReturnMain && e.AwaitableAction) e.AwaitableAction().Forget();
        }));
    ASSERT_NE(OpenTabBar(), nullptr);
    auto start = Prepare().ReStarChallenge(1, LevelType::Normal);
    TestSupport::Await(start);
    // The battle's entry closes every view, the tab bar too.
    Manager()->CloseAllView({}, true);
    Seconds(1);
    ASSERT_EQ(Manager()->GetSingletonView<CommonView>(), nullptr);
    Run().CurLevel = Chapters().GetCurChapterMaxLevel();
    Flow().ChapterOver(false);
    auto* popup = WaitForView<Game::Runtime::CommonBattleOverAchiveRewardView>();
    ASSERT_NE(popup, nullptr);
    const bool unlocksGens = !Run().GetNewUnlockGenCfgList().empty();
    ASSERT_TRUE(Tap(popup, "CommonBtn"));
    if (unlocksGens) {
        // The gens the chapter unlocked are shown first; their OK goes home.
        auto* gens = WaitForView<Game::Runtime::NewGenShowView>();
        ASSERT_NE(gens, nullptr);
        ASSERT_TRUE(Tap(gens, "Body/BtnSure"));
    }
    Seconds(1);

    CommonView* bar = Manager()->GetSingletonView<CommonView>();
    ASSERT_NE(bar, nullptr) << "the tab bar is back";
    EXPECT_TRUE(bar->IsInitialized);
    EXPECT_EQ(Chapters().HighestChapter(), 2);
    EXPECT_FALSE(Locked(bar, "Challenge"));
    EXPECT_TRUE(Shown(bar, "CommenTop")) << "the currency bar with it";
    EXPECT_EQ(Music(), "BGM_zhujiemian");
}

} // namespace
} // namespace StageViews
