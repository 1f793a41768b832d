/*
 * Checks the elite chapter's effect choice and its pass-reward list by tapping the real screens
 * and reading back what they draw. SetUp puts the run into elite mode, and OpenChoice then enters
 * the elite flow and waits for the choice screen. Choose brings the check boxes to a wanted state
 * and Bar packs the progress bar into one short string, so a whole drawing is compared at once.
 * Granted rewards are written straight into the elite model before the screen that shows them is
 * redrawn or opened.
 */
#include <gtest/gtest.h>

#include "game/features/prepare/views/HeroRecruitView.h"
#include "game/features/stages/views/EliteChapterPassGainView.h"
#include "game/features/stages/views/EliteSelectEffectView.h"
#include "tests/game/features/stageviews/StageViewsFixture.h"

namespace StageViews {
namespace {

using Game::Runtime::EliteChapterPassGainView;
using Game::Runtime::EliteChapterPassGainViewListAdapter;
using Game::Runtime::EliteSelectEffectView;

// These three are prefixes that end just before a one-based number: Line(2, "TxtTitle") gives
// "Root/Middle/Lines/Line2/TxtTitle".
constexpr const char* kLines = "Root/Middle/Lines/Line";
constexpr const char* kMasks = "Root/Process/Masks/Mask";
constexpr const char* kRewards = "Root/Process/Rewards/Reward";

// Elite chapter 10001 has three effects; its pass rewards are 10, 20 and 30 silver.
class EliteViewsTest : public StageViewsTest {
protected:
    void SetUp() override {
        StageViewsTest::SetUp();
        BuildStages();
        Run().SetElite(true);
        Prepare().SetCurBattleFlowCtrl(LevelType::Elite);
    }
    EliteSelectEffectView* OpenChoice() {
        EliteFlow().Enter();
        return WaitForView<EliteSelectEffectView>();
    }
    static std::string Line(int i, const char* child) { return kLines + std::to_string(i) + "/" + child; }
    // Sets the check boxes to `chosen` by tapping them.
    void Choose(EliteSelectEffectView* view, std::vector<bool> chosen) {
        // A tap flips a box, so only boxes that differ from the wanted state are tapped and the
        // selection at the start does not matter. `chosen` must not be longer than the effect
        // list, which is indexed unchecked.
        for (size_t i = 0; i < chosen.size(); ++i) {
            if (EliteFlow().TempChatperEffectBaseList()[i]->IsSelect() != chosen[i]) {
                ASSERT_TRUE(Tap(view, Line(static_cast<int>(i) + 1, "BtnCheck")));
            }
        }
    }
    // Which steps are masked and which rewards are masked or checked.
    std::string Bar(EliteSelectEffectView* view) {
        // The string holds three masks, two steps, a space and three rewards. "--m1- oov" means
        // that only the third mask is shown, step 1 is lit and step 2 is not, rewards 1 and 2 are
        // open and reward 3 is checked.
        std::string s;
        for (int i = 1; i <= 3; ++i)
            s += Shown(view, kMasks + std::to_string(i)) ? 'm' : '-';
        s += Shown(view, "Root/Process/Step1") ? '1' : '-';
        s += Shown(view, "Root/Process/Step2") ? '2' : '-';
        s += ' ';
        for (int i = 1; i <= 3; ++i) {
            const std::string cell = kRewards + std::to_string(i) + "/Quality/";
            // The check mark is asked for first, so a granted reward reads 'v' whether or not its
            // mask is shown as well.
            s += Shown(view, cell + "Check") ? 'v' : Shown(view, cell + "Mask") ? 'm' : 'o';
        }
        return s;
    }
};

TEST_F(EliteViewsTest, TheBarAndTheRewardsFollowTheChoiceAndTheChallengeNeedsOne) {
    auto* view = OpenChoice();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TextAt(view, "Root/Top/Title"), "精英挑战");
    // The effect list counts from 0 and the lines from 1, so entry 1 is drawn on Line2.
    EXPECT_EQ(TextAt(view, Line(2, "TxtTitle")), EliteFlow().TempChatperEffectBaseList()[1]->Title);
    EXPECT_EQ(TextAt(view, Line(2, "TxtDesc")), EliteFlow().TempChatperEffectBaseList()[1]->GetDesc());
    EXPECT_EQ(TextAt(view, kRewards + std::string("2/Quality/Num")), "20");

    Choose(view, {false, false, false});
    EXPECT_EQ(EliteFlow().CurSelectCount(), 0);
    EXPECT_FALSE(Shown(view, Line(1, "BtnCheck/ObjCheck")));
    EXPECT_EQ(Bar(view), "mmm-- mmm");
    // The tap itself goes through; the refusal is seen in the toast, in the run not starting and
    // in the choice staying open.
    ASSERT_TRUE(Tap(view, "Root/Bottom/ChallengeBtn"));
    EXPECT_TRUE(Toasted("请至少选择一个效果"));
    EXPECT_FALSE(Run().IsBattling);
    EXPECT_NE(Manager()->GetSingletonView<EliteSelectEffectView>(), nullptr);

    // Two chosen, the third reward granted before: it shows its check mark.
    Elite().PassReWardIsAchivedMap()[1000103] = true;
    Choose(view, {true, false, true});
    EXPECT_TRUE(Shown(view, Line(1, "BtnCheck/ObjCheck")));
    // Effects 1 and 3 are chosen, yet masks 1 and 2 are the ones lifted: the bar follows the
    // number of choices, not their positions.
    EXPECT_EQ(Bar(view), "--m1- oov");
    Choose(view, {true, true, true});
    EXPECT_EQ(Bar(view), "---12 oov");

    // The run starts and its recruit screen takes over from the choice.
    Choose(view, {true, true, false});
    ASSERT_TRUE(Tap(view, "Root/Bottom/ChallengeBtn"));
    Engine::TestLoop::Frames(3);
    EXPECT_TRUE(Run().IsBattling);
    EXPECT_EQ(Run().CurChapter, 10001);
    EXPECT_NE(WaitForView<Game::Runtime::HeroRecruitView>(), nullptr);
    // The recruit screen is up before the choice has finished closing, so the choice is looked for
    // only after half a second more.
    Seconds(0.5);
    EXPECT_EQ(Manager()->GetSingletonView<EliteSelectEffectView>(), nullptr);
}

TEST_F(EliteViewsTest, ThePassRewardListOpensAtTheHighestChapterReachedWithinItsRows) {
    struct Case {
        int32_t highest;
        int index;
    };
    // The list has two rows, so 10003, one past the last of them, must stop at index 1 instead of
    // scrolling to 2.
    for (const Case& c : {Case{10001, 0}, Case{10002, 1}, Case{10003, 1}}) {
        SCOPED_TRACE(c.highest);
        Elite().SetEliteHighestChapter(c.highest);
        auto* view = Open<EliteChapterPassGainView>();
        ASSERT_NE(view, nullptr);
        Engine::TestLoop::Frames(2);
        EXPECT_EQ(view->ScrollIndex(), c.index);
        auto* list = At(view, "List")->GetComponent<EliteChapterPassGainViewListAdapter>();
        EXPECT_EQ(list->GetItemsCount(), 2);
        EXPECT_NE(list->GetItemViewsHolderIfVisible(c.index), nullptr);
        // Closed each time so that the next case opens the list anew with its own highest chapter.
        Manager()->CloseView<EliteChapterPassGainView>();
        Engine::TestLoop::Frames(2);
    }

    Elite().PassReWardIsAchivedMap()[1000102] = true;
    auto* view = Open<EliteChapterPassGainView>();
    ASSERT_NE(view, nullptr);
    Engine::TestLoop::Frames(2);
    // The highest chapter is still 10003 from the loop, so the list opens at row 1; reading row 0
    // needs it to be visible at the same time.
    Engine::SceneObject* row = At(view, "List")
                                   ->GetComponent<EliteChapterPassGainViewListAdapter>()
                                   ->GetItemViewsHolderIfVisible(0)
                                   ->Object();
    EXPECT_EQ(row->GetTransform()->Find("Text")->GetSceneObject()->GetComponent<Engine::Text>()->GetText(),
              "精英1");
    Engine::Transform* cells = row->GetTransform()->Find("Strip/ScrollContent");
    ASSERT_EQ(cells->ChildCount(), 3);
    std::string marks;
    // ActiveSelf reads the mark's own switch, whatever its parents' state.
    for (int i = 0; i < 3; ++i)
        marks += cells->GetChild(i)->Find("Views/Achived")->GetSceneObject()->ActiveSelf() ? 'v' : '-';
    EXPECT_EQ(marks, "-v-");
    EXPECT_EQ(
        cells->GetChild(2)->Find("Views/Num")->GetSceneObject()->GetComponent<Engine::Text>()->GetText(),
        "30");
}

} // namespace
} // namespace StageViews
