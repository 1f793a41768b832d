/*
 * Plays the hero recruit view by tapping scene paths and compares what it shows with the run's
 * model and the item counts left. Each test begins with StartRun, which must yield the view, then
 * acts and reads texts, toasts and model fields. Tests that need known heroes write TempHeroList
 * themselves and send ActiveHeroRecruitMask, since changing the list alone tells the view nothing.
 * Bought offers stay in that list as null entries, so a card's index and its offer's index keep
 * matching.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/features/prepare/views/HeroRecruitView.h"
#include "game/features/prepare/views/PrepareViewEvents.h"
#include "tests/game/features/prepviews/PrepViewsFixture.h"

namespace PrepViews {
namespace {

using Game::Runtime::HeroRecruitView;
using Game::Runtime::ItemHeroShow;
using Game::Runtime::ItemTeamHeroShow;

constexpr const char* kCard = "MiddleGo/ItemHeroShowList/Card";
constexpr const char* kRefresh = "Bottom/Refresh/RefreshBtn";
constexpr const char* kToggle = "Bottom/Refresh/IsUseJHLTog";

class RecruitViewTest : public PrepViewsTest {
protected:
    // Builds a path below a card: Card(1, "View/Buy") gives
    // "MiddleGo/ItemHeroShowList/Card1/View/Buy", and without rest the path of the card itself,
    // with no trailing slash.
    static std::string Card(int i, const std::string& rest = "") {
        return std::string(kCard) + std::to_string(i) + (rest.empty() ? "" : "/" + rest);
    }
    // Reads the card's component, so a test can compare the config the card really holds with the
    // run's list.
    ItemHeroShow* CardShow(HeroRecruitView* view, int i) {
        return At(view, Card(i))->GetComponent<ItemHeroShow>();
    }
    // The hero ids the team places of the header show, in place order.
    static Game::Runtime::HeroRecruiTeamItemListAdapter* TeamList(HeroRecruitView* view) {
        return At(view, "Header/TeamList")->GetComponent<Game::Runtime::HeroRecruiTeamItemListAdapter>();
    }
    // The offers given, shown as the view shows a level's offers.
    void ShowOffers(const std::vector<int32_t>& ids) {
        // The offers bypass the run's own draw, so the cards are predictable; the order of ids is
        // the order of the cards.
        Run().TempHeroList.clear();
        for (int32_t id : ids)
            Run().TempHeroList.push_back(Run().HerosMap[id]);
        // The event makes the view read the list again, and the frames let it redraw before a test
        // looks up a card.
        architecture->SendEvent(Game::Runtime::ActiveHeroRecruitMask{false});
        Engine::TestLoop::Frames(3);
    }
    // Collects what the places draw, not what the model holds. Only places with a visible item
    // holder are included.
    std::vector<int32_t> TeamShown(HeroRecruitView* view) {
        std::vector<int32_t> out;
        for (Engine::ItemViewsHolder* h : TeamList(view)->VisibleItems())
            out.push_back(h->Object()->GetComponent<ItemTeamHeroShow>()->ShownHeroId());
        return out;
    }
};

TEST_F(RecruitViewTest, BuyingAnOfferJoinsTheTeamSpendsItsPriceAndEmptiesTheCard) {
    HeroRecruitView* view = StartRun<HeroRecruitView>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(Run().TempHeroList.size(), 3u);
    // Fixed offers: two heroes of career 1, then one of career 2.
    ShowOffers({30001, 30002, 30003});
    // Kept before the tap, because the purchase turns this entry into null and its ID could no
    // longer be read.
    const int32_t bought = Run().TempHeroList[0]->ID;
    EXPECT_EQ(TextAt(view, "CurLevel"), "1/3");
    EXPECT_EQ(TextAt(view, Card(0, "View/Buy/HeroCost")), "2") << "an R hero costs its rank plus one";
    EXPECT_EQ(TextAt(view, "Odds/Odd1"), "=100%");
    EXPECT_FALSE(Shown(view, "Mask")) << "no gen pick is pending";

    ASSERT_TRUE(Tap(view, Card(0, "View/Buy")));
    // The price of 2 comes off the 10 Coppers a run starts with.
    EXPECT_EQ(Count(kCoppers), 8);
    EXPECT_EQ(Run().GetTeamListNumNow(), 1);
    EXPECT_EQ(Run().teamList.Place(0).ID, bought);
    // The entry becomes null instead of being erased, so entry 1 still belongs to card 1 in the
    // checks below.
    EXPECT_EQ(Run().TempHeroList[0], nullptr) << "the bought offer is gone from the run's offers";
    EXPECT_FALSE(At(view, Card(0))->ActiveSelf());
    EXPECT_EQ(TextAt(view, "Header/CurTeamNum"), "上阵：<color=#4AFD8B>1</color>/4");
    const std::vector<int32_t> team = TeamShown(view);
    ASSERT_FALSE(team.empty());
    EXPECT_EQ(team[0], bought);
    // The other card of the same career counts the bought hero in its fetter slot.
    EXPECT_EQ(TextAt(view, Card(1, "View/Careers/Slot0/Num/NumText")), "1");

    // Without the price nothing changes.
    SetCount(kCoppers, 1);
    // The tap itself must still land: the button stays usable and the refusal comes from the
    // purchase, as a toast with team, Coppers and offer unchanged.
    ASSERT_TRUE(Tap(view, Card(1, "View/Buy")));
    EXPECT_TRUE(Toasted("铜钱不足"));
    EXPECT_EQ(Run().GetTeamListNumNow(), 1);
    EXPECT_EQ(Count(kCoppers), 1);
    EXPECT_NE(Run().TempHeroList[1], nullptr);
}

TEST_F(RecruitViewTest, PaidRefreshesSpendCoppersOrJiangHuLingAtTheThresholdPrice) {
    HeroRecruitView* view = StartRun<HeroRecruitView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TextAt(view, std::string(kRefresh) + "/RefreshCost"), "2");
    ASSERT_TRUE(Tap(view, kRefresh));
    EXPECT_EQ(Count(kCoppers), 8);
    EXPECT_EQ(Run().RefreshJHLNum(), 0) << "a Coppers refresh does not count toward the JiangHuLing price";
    // A null entry would mean a bought offer, so a refresh must leave each slot filled.
    for (const auto* hero : Run().TempHeroList)
        EXPECT_NE(hero, nullptr);
    EXPECT_TRUE(At(view, kRefresh)->GetComponent<Engine::Button>()->Interactable());

    // JiangHuLing: 10 for the first five refreshes, then 20.
    SetCount(kJHL, 100);
    ASSERT_TRUE(Tap(view, kToggle));
    // The toggle changes the currency, which shows in the icon and in the price on the same
    // button.
    EXPECT_TRUE(Shown(view, std::string(kRefresh) + "/RefreshJHLIcon"));
    EXPECT_FALSE(Shown(view, std::string(kRefresh) + "/RefreshTbIcon"));
    EXPECT_EQ(TextAt(view, std::string(kRefresh) + "/RefreshCost"), "10");
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(Tap(view, kRefresh));
    // 100 minus 5 times 10; the Coppers stay at 8, so just one currency is charged.
    EXPECT_EQ(Count(kJHL), 50);
    EXPECT_EQ(Count(kCoppers), 8);
    // The text already gives the price of the sixth refresh, which the next tap pays: 50 minus 20
    // is 30.
    EXPECT_EQ(TextAt(view, std::string(kRefresh) + "/RefreshCost"), "20")
        << "the price follows the refresh count";
    ASSERT_TRUE(Tap(view, kRefresh));
    EXPECT_EQ(Count(kJHL), 30);

    // Short of JiangHuLing: the source dialog and a toast, nothing drawn or spent.
    SetCount(kJHL, 5);
    // A copy, so a redraw that replaced entries in place would still be noticed.
    const auto before = Run().TempHeroList;
    ASSERT_TRUE(Tap(view, kRefresh));
    EXPECT_TRUE(Toasted("江湖令不足"));
    EXPECT_EQ(Count(kJHL), 5);
    EXPECT_EQ(Run().TempHeroList, before);

    // Back to Coppers.
    ASSERT_TRUE(Tap(view, kToggle));
    // The Coppers price is still 2 after six JiangHuLing refreshes, so their count does not raise
    // it.
    EXPECT_EQ(TextAt(view, std::string(kRefresh) + "/RefreshCost"), "2");
}

TEST_F(RecruitViewTest, TheChallengeNeedsAHeroInTheTeam) {
    HeroRecruitView* view = StartRun<HeroRecruitView>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Tap(view, "Bottom/Chanllenge"));
    EXPECT_TRUE(Toasted("请先招募侠客"));
    // The fixture records each level entered; the refused challenge must add no record.
    EXPECT_TRUE(entered.empty());
    ASSERT_TRUE(Tap(view, Card(0, "View/Buy")));
    ASSERT_TRUE(Tap(view, "Bottom/Chanllenge"));
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].EnemyLevelCfg->Level, 1);
    // In contrast to the freshly started run, where the mask is hidden, entering the level leaves
    // it shown.
    EXPECT_TRUE(Shown(view, "Mask"));
}

// Offers a guide step hands over are shown; when the cached view is shown again for the next
// level, it shows that level's offers, not the guide's.
TEST_F(RecruitViewTest, ShownAgainAfterGuideOffersItShowsTheNewLevelsOffers) {
    HeroRecruitView* view = StartRun<HeroRecruitView>();
    ASSERT_NE(view, nullptr);
    Game::Runtime::ChangeRecruitHerosEvent guide;
    // Two offers only, fewer than the three of a level, so the third card is not read until the
    // level's own offers return.
    guide.HeroCfgList = {Run().HerosMap[30003], Run().HerosMap[30004]};
    architecture->SendEvent(guide);
    Engine::TestLoop::Frames(3);
    EXPECT_EQ(CardShow(view, 0)->heroCfg->ID, 30003);
    EXPECT_EQ(CardShow(view, 1)->heroCfg->ID, 30004);

    // Card 0 gets a different hero from the guide's, so a view still holding the guide's list
    // would show 30003 instead of 30005.
    Run().TempHeroList = {Run().HerosMap[30005], Run().HerosMap[30001], Run().HerosMap[30002]};
    architecture->SendEvent(Game::Runtime::ActiveHeroRecruitMask{false});
    Engine::TestLoop::Frames(3);
    EXPECT_EQ(CardShow(view, 0)->heroCfg->ID, 30005);
    EXPECT_EQ(CardShow(view, 2)->heroCfg->ID, 30002);
}

TEST_F(RecruitViewTest, ALockedPlaceNamesTheChapterThatOpensIt) {
    HeroRecruitView* view = StartRun<HeroRecruitView>();
    ASSERT_NE(view, nullptr);
    // Chapter 1 opens four places; the fifth opens with chapter 2.
    ASSERT_EQ(Run().teamList.Place(4).ID, Game::Runtime::kLockedPlace);
    // A holder exists only while its item is on screen, hence the check before the tap.
    Engine::ItemViewsHolder* locked = TeamList(view)->GetItemViewsHolderIfVisible(4);
    ASSERT_NE(locked, nullptr);
    ASSERT_TRUE(Engine::UITestInput::Tap(*locked->Object()));
    Engine::TestLoop::Frames(2);
    EXPECT_TRUE(Toasted("通关第1章解锁")) << "the chapter of five places, minus one";
}

// The lock keeps this level's offers for the next level: each tap of the button turns it over.
TEST_F(RecruitViewTest, TheLockButtonTurnsTheLockOnTheOffersOnAndOff) {
    HeroRecruitView* view = StartRun<HeroRecruitView>();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(Run().HeroRefreshLocked);
    // An odd number of taps, so the loop ends with the lock on, which the step to the next level
    // below depends on.
    for (bool locked : {true, false, true}) {
        SCOPED_TRACE(locked);
        ASSERT_TRUE(Tap(view, "Bottom/LockRefreshBtn"));
        EXPECT_EQ(Run().HeroRefreshLocked, locked);
    }
    const auto offers = Run().TempHeroList;
    // Moving on must keep the locked offers and also release the lock, so the level after that
    // draws afresh.
    Prepare().prepareNextLevel();
    EXPECT_EQ(Run().TempHeroList, offers) << "kept for the next level";
    EXPECT_FALSE(Run().HeroRefreshLocked) << "for one level only";
}

// A bought copy that raises a team hero's star is told in a toast; the third star names its
// effect. A copy that raises nothing tells nothing.
TEST_F(RecruitViewTest, AStarRiseIsToldInAToast) {
    HeroRecruitView* view = StartRun<HeroRecruitView>();
    ASSERT_NE(view, nullptr);
    // At 2 Coppers a copy, the 30 copies the loop allows cost 60, so money never ends it early.
    SetCount(kCoppers, 100);
    std::vector<std::string> toasts;
    int bought = 0;
    // ID 0 means an empty place, so its star is not looked at until a hero stands there.
    while (Run().teamList.Place(0).ID == 0 || Run().teamList.Place(0).Star < 3) {
        ASSERT_LT(bought, 30) << "three stars never came";
        // Dealt again for each round, because the purchase empties card 0.
        ShowOffers({30001, 30001, 30001});
        // Star 0 stands for "no hero yet", which separates the first copy, a join, from later
        // copies that may raise the star.
        const int32_t star = Run().teamList.Place(0).ID ? Run().teamList.Place(0).Star : 0;
        const size_t before = Toasts().size();
        ASSERT_TRUE(Tap(view, Card(0, "View/Buy")));
        ++bought;
        Engine::TestLoop::Frames(2);
        const std::vector<std::string> now = Toasts();
        // Takes the toasts added by this purchase. If older ones have gone and the list is now
        // shorter, min keeps the start within it: 2 before and 1 now gives an empty range.
        const std::vector<std::string> added(
            now.begin() + static_cast<std::ptrdiff_t>(std::min(before, now.size())), now.end());
        const int32_t after = Run().teamList.Place(0).Star;
        if (star == 0 || after == star) {
            EXPECT_TRUE(added.empty()) << "no rise at copy " << bought;
            continue;
        }
        ASSERT_EQ(added.size(), 1u) << "copy " << bought;
        toasts.push_back(added[0]);
    }
    // The exact list also proves the number of rises: one to star 2, one to star 3, and none
    // skipped.
    EXPECT_EQ(toasts, (std::vector<std::string>{"【甲】升至2星！", "【甲】升至3星，激活三星效果！"}));
}

} // namespace
} // namespace PrepViews
