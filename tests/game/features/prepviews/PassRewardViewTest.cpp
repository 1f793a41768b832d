/*
 * Checks the list of first-pass gifts: the row it opens at, how a claimed or unreached gift looks,
 * and what a tap on a row or on the claim-all button pays. The highest chapter and level are set
 * in the chapter model before the view opens and decide which gifts can be taken. List rows count
 * from 0 while claims are kept by config id, so indices 0, 1 and 2 stand for ids 1, 3 and 4.
 */
#include <gtest/gtest.h>

#include "game/common/CommonRewardViews.h"
#include "game/features/stages/views/ChapterPassGainView.h"
#include "tests/game/features/prepviews/PrepViewsFixture.h"

namespace PrepViews {
namespace {

using Game::Runtime::ChapterPassGainView;
using Game::Runtime::ChapterPassGainViewListAdapter;
using Game::Runtime::ChapterPassGainViewListitemShow;

// Rows with a first-pass gift: 1 (1-1, 50 元宝), 3 (1-3, 3 江湖令), 4 (2-1, 1 江湖令).
class PassRewardViewTest : public PrepViewsTest {
protected:
    static ChapterPassGainViewListAdapter* List(ChapterPassGainView* view) {
        return At(view, "List")->GetComponent<ChapterPassGainViewListAdapter>();
    }
    // The list keeps objects for the rows in view, so a row scrolled out gives null. Rows are
    // fetched by index again after a claim, not held across the redraw.
    static Engine::SceneObject* Row(ChapterPassGainView* view, int index) {
        Engine::ItemViewsHolder* h = List(view)->GetItemViewsHolderIfVisible(index);
        return h ? h->Object() : nullptr;
    }
    // Takes each child of the strip in order, whether active or not, so the size checked by a test
    // counts hidden cells too.
    static std::vector<Engine::SceneObject*> Cells(Engine::SceneObject* row) {
        std::vector<Engine::SceneObject*> out;
        Engine::Transform* content = row->GetTransform()->Find("Strip/Viewport/ScrollContent");
        for (int i = 0; i < content->ChildCount(); ++i)
            out.push_back(content->GetChild(i)->GetSceneObject());
        return out;
    }
};

TEST_F(PassRewardViewTest, OpensAtTheFirstUnclaimedRowAndClaimsOneOrAll) {
    Build();
    // Level 1-3 reached; the gift of 1-1 is claimed already.
    Chapters().SetHighestChapter(1);
    Chapters().SetHighestLevel(3);
    // The key is the config id, not the list index.
    Chapters().PassReWardIsAchivedList()[1] = true;
    auto* view = Open<ChapterPassGainView>();
    ASSERT_NE(view, nullptr);
    Engine::TestLoop::Frames(2);
    ASSERT_EQ(List(view)->GetItemsCount(), 3);
    // Index 0 is claimed, so the next gift is at index 1, which is id 3.
    EXPECT_EQ(Chapters().GetNextPassRewardItemIdex(), 1);
    ASSERT_NE(Row(view, 1), nullptr) << "the first unclaimed row is in view";
    EXPECT_TRUE(Shown(view, "ViewButtom/CommonBtn"));
    EXPECT_FALSE(Shown(view, "ViewButtom/Desc"));

    Engine::SceneObject* first = Row(view, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTransform()->Find("Text")->GetSceneObject()->GetComponent<Engine::Text>()->GetText(),
              "通过关卡1-1");
    const auto cells = Cells(first);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_TRUE(cells[0]->GetTransform()->Find("Views/Achived")->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(cells[0]
                  ->GetTransform()
                  ->Find("Views/Num")
                  ->GetSceneObject()
                  ->GetComponent<Engine::Text>()
                  ->GetText(),
              "50");
    ASSERT_TRUE(TapObject(first));
    EXPECT_TRUE(Toasted("已领取"));

    // One claim: the row's gift, then the row redraws claimed.
    ASSERT_TRUE(TapObject(Row(view, 1)));
    EXPECT_EQ(Count(kJHL), 3);
    EXPECT_TRUE(Chapters().IsClaimed(3));
    // Asks the row's own component, which shows that the row was redrawn and not just the model
    // changed.
    EXPECT_TRUE(Row(view, 1)->GetComponent<ChapterPassGainViewListitemShow>()->IsAchived());
    ASSERT_NE(Manager()->GetSingletonView<Game::Runtime::CommonFinalAchiveRewardView>(), nullptr)
        << "the gift is shown";
    // Closed so that the gift view is out of the way before the next row is tapped.
    Manager()->CloseView<Game::Runtime::CommonFinalAchiveRewardView>();
    Seconds(1);

    // A row beyond the highest level reached.
    Engine::SceneObject* far = Row(view, 2);
    ASSERT_NE(far, nullptr);
    EXPECT_FALSE(Cells(far)[0]->GetTransform()->Find("Views/Achived")->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(Cells(far)[0]
                  ->GetTransform()
                  ->Find("Views/Num")
                  ->GetSceneObject()
                  ->GetComponent<Engine::Text>()
                  ->GetText(),
              "")
        << "a count of one shows no number";
    ASSERT_TRUE(TapObject(far));
    EXPECT_TRUE(Toasted("未达成"));
    // The refused tap must not mark the gift as claimed.
    EXPECT_FALSE(Chapters().IsClaimed(4));
}

TEST_F(PassRewardViewTest, ClaimAllTakesEveryReachableGift) {
    Build();
    Chapters().SetHighestChapter(2);
    // Level 1 of chapter 2 also covers 1-3: the chapter weighs before the level, otherwise level 3
    // would seem out of reach.
    Chapters().SetHighestLevel(1);
    auto* view = Open<ChapterPassGainView>();
    ASSERT_NE(view, nullptr);
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(Chapters().GetNextPassRewardItemIdex(), 0);
    ASSERT_TRUE(Tap(view, "ViewButtom/CommonBtn"));
    EXPECT_EQ(Count(1002), 50);
    // 3 from level 1-3 and 1 from level 2-1; the 50 above come from 1-1.
    EXPECT_EQ(Count(kJHL), 4);
    for (int32_t id : {1, 3, 4})
        EXPECT_TRUE(Chapters().IsClaimed(id)) << id;
    // The start row is a matter of opening, so the view is closed and opened afresh.
    Manager()->CloseView<ChapterPassGainView>();
    Engine::TestLoop::Frames(2);

    // Everything claimed: the list opens at its last row, claim-all gives way to the text.
    view = Open<ChapterPassGainView>();
    ASSERT_NE(view, nullptr);
    Engine::TestLoop::Frames(2);
    // With no gift left the index stays on the last row, 2, and does not run past the end to 3.
    EXPECT_EQ(Chapters().GetNextPassRewardItemIdex(), 2);
    ASSERT_NE(Row(view, 2), nullptr);
    EXPECT_FALSE(Shown(view, "ViewButtom/CommonBtn"));
    EXPECT_TRUE(Shown(view, "ViewButtom/Desc"));
}

} // namespace
} // namespace PrepViews
