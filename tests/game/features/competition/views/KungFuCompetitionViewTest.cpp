// The competition's main screen drawn from the round data, and its buttons.
#include <gtest/gtest.h>

#include "game/features/competition/views/KungFuCompetitionView.h"
#include "tests/game/features/competition/views/CompetitionViewsFixture.h"

namespace CompetitionViewsTest {
namespace {

// Joined with a name from kPlaces to give the path of one podium place.
constexpr const char* kTop = "Podium/Top3/";
// In rank order, so index 0 is the place of rank 1.
const char* const kPlaces[] = {"First", "Second", "Third"};
// The number in an object's name is its index here, so kItems[1] is the second challenger.
const char* const kItems[] = {"Podium/CenterPlayers/PlayerItem", "Podium/CenterPlayers/PlayerItem (1)",
                              "Podium/CenterPlayers/PlayerItem (2)"};

// Tests prepare the world with Start, write the round data straight into the model and open the
// screen with OpenMain. What is set before opening is checked as the first drawing, and what is
// set afterwards is checked as a redraw.
class KungFuCompetitionViewTest : public CompetitionViewTest {
protected:
    // Uses EXPECT_NE because a function that returns a value cannot hold a fatal assertion. Two
    // frames run before the view is handed back.
    KungFuCompetitionView* OpenMain() {
        auto* v = Open<KungFuCompetitionView>();
        EXPECT_NE(v, nullptr);
        Engine::TestLoop::Frames(2);
        return v;
    }
};

TEST_F(KungFuCompetitionViewTest, TheOwnBlockShowsRankUpToOneHundredAndDefaultsWithoutData) {
    struct Case {
        // No value means that there is no ranking record at all, which is different from a rank
        // beyond the limit.
        std::optional<int32_t> rank;
        int32_t score;
        const char* rankText;
        const char* scoreText;
    };
    // 100 is the last rank shown as a number, and 101 becomes "100+". Without a record the score
    // reads 1000, not the 0 given in the case.
    const Case cases[] = {{std::nullopt, 0, "100+", "1000"},
                          {100, 1234, "100", "1234"},
                          {101, 990, "100+", "990"},
                          {1, 5000, "1", "5000"}};
    Start();
    // This differs on purpose from the name in the ranking record below, so the test can tell that
    // the block takes the name from the player.
    player->UserName = "<b>我</b>";
    player->HeadPortraitId = 30002;
    for (const Case& c : cases) {
        // The model outlives each case, so the record has to be removed explicitly for the case
        // without data.
        if (c.rank)
            Model().RankingDate = Rank(kSelf, "我", "30002", c.score, *c.rank);
        else
            Model().RankingDate.reset();
        auto* v = OpenMain();
        EXPECT_EQ(TextAt(v, "Podium/My/Rank"), c.rankText);
        EXPECT_EQ(TextAt(v, "Podium/My/Score"), c.scoreText);
        EXPECT_EQ(TextAt(v, "Podium/My/Name"), "<b>我</b>") << "the name stands as it is";
        EXPECT_FALSE(At(v, "Podium/My/Name")->GetComponent<Engine::Text>()->SupportRichText());
        EXPECT_EQ(SpriteAt(v, "Podium/My/HeadBg"), "frame_SR");
        // The screen is closed and given two frames, so that the next case gets one drawn from its
        // own data.
        v->Close(true);
        Engine::TestLoop::Frames(2);
    }
}

TEST_F(KungFuCompetitionViewTest, TheTopThreeShowInRankOrderWithTheOwnNameInItsColour) {
    Start();
    *Model().Top3Player = {Rank(12, "丙", "30001", 800, 3), Rank(kSelf, "我", "30002", 1500, 1),
                           Rank(11, "乙<size=90>", "30001", 900, 2)};
    auto* v = OpenMain();
    // The records went in as ranks 3, 1, 2 and come out sorted. These labels carry a colour tag of
    // their own, so angle brackets in a player's name are turned into full-width ones; otherwise
    // the name could bring in tags too. The own name has a colour different from the others.
    const char* const names[] = {"<color=#4FFF8C>我</color>", "<color=#FAD865>乙＜size=90＞</color>",
                                 "<color=#FAD865>丙</color>"};
    const char* const scores[] = {"1500", "900", "800"};
    for (int i = 0; i < 3; ++i) {
        const std::string place = std::string(kTop) + kPlaces[i];
        EXPECT_EQ(TextAt(v, place + "/Top/Name"), names[i]) << place;
        EXPECT_EQ(TextAt(v, place + "/Top/Score/Num"), scores[i]) << place;
    }
    // The frame follows the icon in the record: 30002 gives frame_SR and 30001 gives frame_R.
    EXPECT_EQ(SpriteAt(v, std::string(kTop) + "First/CommonItem/Views"), "frame_SR");
    EXPECT_EQ(SpriteAt(v, std::string(kTop) + "Second/CommonItem/Views"), "frame_R");
}

TEST_F(KungFuCompetitionViewTest, ChallengeNumbersTurnRedWithoutATokenAndRedrawOnAChange) {
    Start();
    // The unusable icon sits in the middle, so that both its own item and the one after it can be
    // checked.
    Model().ChallengePlayer = {Rank(21, "甲", "30001", 990, 40), Rank(22, "乙", "abc", 980, 41),
                               Rank(23, "丙", "30002", 970, 42)};
    Model().SetChallengeTokenNum(0);
    auto* v = OpenMain();
    for (const char* item : kItems)
        EXPECT_EQ(ColorAt(v, std::string(item) + "/ChallengeBtn/Num"), "#AA472F") << item;
    // Changed while the screen is open, and the colours are read without a frame in between, so
    // the redraw has to happen within this call.
    Model().SetChallengeTokenNum(2);
    for (const char* item : kItems)
        EXPECT_EQ(ColorAt(v, std::string(item) + "/ChallengeBtn/Num"), "#553D1C") << item;
    EXPECT_EQ(TextAt(v, std::string(kItems[1]) + "/Image/Ranking"), "41");
    EXPECT_EQ(TextAt(v, std::string(kItems[1]) + "/Name"), "乙");
    EXPECT_EQ(TextAt(v, std::string(kItems[1]) + "/Score"), "980");
    // An icon that names no hero shows the default head, and the entries after it are drawn.
    EXPECT_EQ(SpriteAt(v, std::string(kItems[1]) + "/CommonItem/Views"), "frame_N");
    EXPECT_EQ(SpriteAt(v, std::string(kItems[2]) + "/CommonItem/Views"), "frame_SR");
    EXPECT_EQ(TextAt(v, std::string(kItems[2]) + "/Name"), "丙");
}

TEST_F(KungFuCompetitionViewTest, MoreChallengersThanItemsAreNotShown) {
    Start();
    // Five challengers with ranks 50 to 54 meet three items. The third shows 52, and the last two
    // are left out without disturbing the rest.
    for (int i = 0; i < 5; ++i)
        Model().ChallengePlayer.push_back(Rank(30 + i, "挑战者", "30001", 900, 50 + i));
    auto* v = OpenMain();
    EXPECT_EQ(TextAt(v, std::string(kItems[2]) + "/Image/Ranking"), "52");
}

TEST_F(KungFuCompetitionViewTest, TheCareersStripHidesWithoutBoostedCareers) {
    Start();
    auto* v = OpenMain();
    EXPECT_FALSE(ShownAt(v, "Careers"));
    v->Close(true);
    Engine::TestLoop::Frames(2);
    // The strip keeps the order of this list, so career 2 comes before career 1. 99 has no config
    // row, and its name stays empty instead of moving or hiding the others.
    Model().Careers = {2, 1, 99};
    v = OpenMain();
    EXPECT_TRUE(ShownAt(v, "Careers"));
    EXPECT_EQ(TextAt(v, "Careers/Career0/Name"), "刀客");
    EXPECT_EQ(TextAt(v, "Careers/Career1/Name"), "剑客");
    EXPECT_EQ(TextAt(v, "Careers/Career2/Name"), "") << "a career without its row leaves its place";
}

TEST_F(KungFuCompetitionViewTest, TheRefreshCostFollowsTheYuanBaoAndARefreshWithoutItToasts) {
    struct Case {
        int64_t yuanBao;
        const char* colour;
    };
    Start();
    SetYuanBao(5);
    auto* v = OpenMain();
    EXPECT_EQ(TextAt(v, "Podium/RefreshBtn/Cost"), "10");
    // Owning exactly the cost of 10 is enough. The order matters: the last case leaves 9, one
    // short, which the refused refresh below relies on.
    for (const Case& c : {Case{5, "#AA472F"}, Case{10, "#553D1C"}, Case{9, "#AA472F"}}) {
        SetYuanBao(c.yuanBao);
        EXPECT_EQ(ColorAt(v, "Podium/RefreshBtn/Cost"), c.colour) << c.yuanBao;
    }
    ASSERT_TRUE(Tap(v, "Podium/RefreshBtn"));
    Engine::TestLoop::Frames(1);
    ASSERT_EQ(screens->toasts.size(), 1u);
    EXPECT_EQ(screens->toasts[0], "元宝不足");
    // The balance is still the 9 set by the last case.
    EXPECT_EQ(Count(1002), 9) << "nothing is spent";
}

TEST_F(KungFuCompetitionViewTest, TheOrderButtonShowsOnlyWhilePayingIsOn) {
    Start();
    for (bool pay : {false, true}) {
        // Set before the screen opens, and each value gets a freshly opened screen.
        StaticHelper::IsCanPay = pay;
        auto* v = OpenMain();
        EXPECT_EQ(ShownAt(v, "ViewButtom/ZodEzuOrderBtn"), pay);
        v->Close(true);
        Engine::TestLoop::Frames(2);
    }
}

TEST_F(KungFuCompetitionViewTest, AChallengeTapReachesTheCompetitionAndClosingStopsItsChecks) {
    Start();
    System().IsUnlockKungFuCompetition = true;
    // Puts the end of the round an hour after the test's clock, so the round is still running.
    Model().ResetTime = clock + 3600;
    Model().ChallengePlayer = {Rank(21, "甲", "30001", 990, 40), Rank(22, "乙", "30001", 980, 41)};
    // The first tap must fail for want of a token and for no other reason, so the rest of the
    // round is made ready above.
    Model().SetChallengeTokenNum(0);
    auto* v = OpenMain();
    ASSERT_TRUE(Tap(v, std::string(kItems[1]) + "/ChallengeBtn"));
    Engine::TestLoop::Frames(2);
    ASSERT_FALSE(screens->opened.empty());
    EXPECT_EQ(screens->opened.back(), "CommonExchangeItemView") << "without a token a token is offered";
    ReadyToChallenge();
    ASSERT_TRUE(Tap(v, std::string(kItems[1]) + "/ChallengeBtn"));
    Engine::TestLoop::Frames(2);
    // The list holds a single entry, which also shows that the first tap, made without a token,
    // never asked for a team.
    EXPECT_EQ(cloud->asked, std::vector<int32_t>{22}) << "the second challenger's team";
    ASSERT_TRUE(Tap(v, "BackBtn"));
    Engine::TestLoop::Frames(3);
    EXPECT_EQ(screens->opened.back(), "MainDungeonView") << "back goes to the challenge hub";
    // The competition's timer must not outlive its screen.
    EXPECT_FALSE(System().IsOpenTimer());
    EXPECT_FALSE(IsOpen<KungFuCompetitionView>());
}

} // namespace
} // namespace CompetitionViewsTest
