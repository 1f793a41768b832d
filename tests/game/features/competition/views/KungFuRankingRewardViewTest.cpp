// The rank bands, the own last rank with its reward, the countdown and the claim.
#include <gtest/gtest.h>

#include "game/features/competition/views/KungFuRankingRewardView.h"
#include "tests/game/features/competition/views/CompetitionViewsFixture.h"

namespace CompetitionViewsTest {
namespace {

// Views open only after Start(). A test that needs a settled rank calls Settled between Start()
// and OpenRewards, and one that skips it sees the screen of a player with nothing to claim.
class KungFuRankingRewardViewTest : public CompetitionViewTest {
protected:
    // The player fought two days ago and the last settlement put them at `rank`; nothing claimed.
    void Settled(int32_t rank) {
        System().IsUnlockKungFuCompetition = true;
        System().CalculateThisRoundEndTime();
        Model().FirstBattleTime = clock - 2 * 86400;
        Model().LastReceiveTime = 0;
        Model().LastRank = std::make_shared<KungFuCompetitionModel::LastRankResp>();
        Model().LastRank->rank = rank;
        Model().LastRank->isValid = true;
    }
    // The check is an EXPECT because a fatal ASSERT compiles only in a function returning void.
    // The two frames let the view fill its texts before a test reads them.
    KungFuRankingRewardView* OpenRewards() {
        auto* v = Open<KungFuRankingRewardView>();
        EXPECT_NE(v, nullptr);
        Engine::TestLoop::Frames(2);
        return v;
    }
    // Counts direct children by their own active flag. A null container counts as 0, so a wrong
    // path fails the comparison instead of crashing.
    static int ShownCells(Engine::Transform* container) {
        int n = 0;
        for (int i = 0; container && i < container->ChildCount(); ++i)
            if (container->GetChild(i)->GetSceneObject()->ActiveSelf()) ++n;
        return n;
    }
};

TEST_F(KungFuRankingRewardViewTest, BandsReadAsASingleRankARangeOrOpenEnded) {
    Start();
    auto* v = OpenRewards();
    const auto rows = Rows(v);
    ASSERT_EQ(rows.size(), 3u);
    // The expected rows follow the list's order, not the ranks: "5" stands before "4-10" although
    // 5 also lies inside that range.
    const char* const bands[] = {"5", "4-10", "100+"};
    const int cells[] = {2, 1, 1};
    for (size_t i = 0; i < rows.size(); ++i) {
        auto* ranking = rows[i]->GetTransform()->Find("Bg/RankingBg/Ranking")->GetSceneObject();
        EXPECT_EQ(ranking->GetComponent<Engine::Text>()->GetText(), bands[i]);
        EXPECT_EQ(ShownCells(rows[i]->GetTransform()->Find("Bg/Rewards")), cells[i]) << bands[i];
    }
    auto* num = rows[0]->GetTransform()->Find("Bg/Rewards/Reward1/Views/Num")->GetSceneObject();
    EXPECT_EQ(num->GetComponent<Engine::Text>()->GetText(), "90");
}

TEST_F(KungFuRankingRewardViewTest, TheCountdownReadsHoursMinutesAndSecondsWithoutLeadingZeros) {
    struct Case {
        int64_t seconds;
        const char* text;
    };
    // 3909 is 1 × 3600 + 5 × 60 + 9, hence "1:5:9". Zero and negative remainders give the padded
    // "00:00:00", while 59 still gives the unpadded "0:0:59".
    const Case cases[] = {
        {3909, "1:5:9"}, {86399, "23:59:59"}, {59, "0:0:59"}, {0, "00:00:00"}, {-30, "00:00:00"}};
    for (const Case& c : cases)
        EXPECT_EQ(KungFuRankingRewardView::CountdownText(c.seconds), c.text) << c.seconds;
    Start();
    auto* v = OpenRewards();
    // Half a second to spare: the virtual clock runs on with the frames.
    System().ThisRoundEndTime = Lumo::Utils::TimeUtil::ToUnixTime(Model().GetNowTime()) + 3909.5;
    Engine::TestLoop::Frames(1);
    EXPECT_EQ(TextAt(v, "Top/Time"), "1:5:9");
    // About 3900.5 seconds are left now, one hour and five minutes, so the seconds part shrinks to
    // a single "0".
    Advance(9);
    Engine::TestLoop::Frames(1);
    EXPECT_EQ(TextAt(v, "Top/Time"), "1:5:0") << "every frame while shown";
}

TEST_F(KungFuRankingRewardViewTest, TheOwnBlockShowsTheBandOfTheLastRankAndHidesWithoutAClaim) {
    struct Case {
        int32_t rank;
        const char* text;
        const char* reward;
    };
    // Rank 5 takes the single-rank band with 500, not the range around it. Rank 100 still reads as
    // a plain number and only ranks beyond it gain the plus, yet both earn 50.
    const Case cases[] = {{5, "5", "500"}, {100, "100", "50"}, {150, "100+", "50"}};
    Start();
    for (const Case& c : cases) {
        Settled(c.rank);
        auto* v = OpenRewards();
        EXPECT_TRUE(ShownAt(v, "MyRankingBg"));
        EXPECT_EQ(TextAt(v, "MyRankingBg/Image/Ranking"), c.text);
        EXPECT_EQ(TextAt(v, "MyRankingBg/Rewards/Reward0/Views/Num"), c.reward) << c.rank;
        // The view is closed before the next case changes the rank, so each pass opens it anew.
        v->Close(true);
        Engine::TestLoop::Frames(2);
    }
    Model().LastRank.reset();
    auto* v = OpenRewards();
    EXPECT_FALSE(ShownAt(v, "MyRankingBg"));
}

TEST_F(KungFuRankingRewardViewTest, AClaimGrantsTheRewardAndTurnsTheButton) {
    Start();
    // Rank 7 matches no single-rank row and falls in 4-10, which pays 300 of item 1002.
    Settled(7);
    auto* v = OpenRewards();
    EXPECT_EQ(TextAt(v, "ReceiveBtn/Text"), ShippedText("GetDesc"));
    EXPECT_EQ(ColorAt(v, "ReceiveBtn/Text"), "#553D18");
    EXPECT_EQ(SpriteAt(v, "ReceiveBtn"), "Common_Btn_1_1_n");
    ASSERT_TRUE(Tap(v, "ReceiveBtn"));
    Engine::TestLoop::Frames(2);
    ASSERT_EQ(screens->rewardViews.size(), 1u);
    EXPECT_EQ(Count(1002), 300) << "the band 4-10";
    EXPECT_EQ(TextAt(v, "ReceiveBtn/Text"), ShippedText("HasGetDesc"));
    EXPECT_EQ(ColorAt(v, "ReceiveBtn/Text"), "#3F4556");
    EXPECT_EQ(SpriteAt(v, "ReceiveBtn"), "Common_Btn_1_2_n");
    EXPECT_FALSE(ShownAt(v, "MyRankingBg"));
    // The button still takes taps after the claim but answers with a toast. Comparing the whole
    // toast list also proves that the first tap raised none.
    ASSERT_TRUE(Tap(v, "ReceiveBtn"));
    Engine::TestLoop::Frames(1);
    EXPECT_EQ(screens->toasts, std::vector<std::string>{ShippedText("KungFuToastDes11")});
    EXPECT_EQ(Count(1002), 300) << "granted once";
}

TEST_F(KungFuRankingRewardViewTest, WithoutASettledRankTheClaimToastsThatNothingIsDue) {
    Start();
    auto* v = OpenRewards();
    // The text has the claimed colour before any tap, so colour alone does not tell "claimed" from
    // "nothing due"; the toast text does.
    EXPECT_EQ(ColorAt(v, "ReceiveBtn/Text"), "#3F4556");
    ASSERT_TRUE(Tap(v, "ReceiveBtn"));
    Engine::TestLoop::Frames(1);
    EXPECT_EQ(screens->toasts, std::vector<std::string>{ShippedText("KungFuToastDes12")});
}

} // namespace
} // namespace CompetitionViewsTest
