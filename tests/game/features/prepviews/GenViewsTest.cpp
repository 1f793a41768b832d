/*
 * Drives the gen offers and the owned-gen view through taps, then checks both what is drawn and
 * what the run model and item counts hold. Tests of a pending pick start a run, plant a known
 * offer list while the recruit view is closed and open it again, which brings up the offers. Tests
 * of owned gens just build the world, add a gen and open its view. Currency is set by hand, so
 * each price shows as a difference.
 */
#include <gtest/gtest.h>

#include "config/tables/gens/GenTables.h"
#include "framework/ui/views/UIAlertView.h"
#include "game/features/prepare/views/GenRefreshView.h"
#include "game/features/prepare/views/GenView.h"
#include "game/features/prepare/views/HeroRecruitView.h"
#include "tests/game/features/prepviews/PrepViewsFixture.h"

namespace PrepViews {
namespace {

using Game::Runtime::GenRefreshView;
using Game::Runtime::GenView;
using Game::Runtime::HeroRecruitView;

class GenViewsTest : public PrepViewsTest {
protected:
    const cfg::GenItemCfg* Gen(int32_t id) { return Run().GenConfigMap.at(id); }
    // The recruit view of a level whose gen pick is pending, opened again.
    HeroRecruitView* ReopenWithGenPending() {
        HeroRecruitView* view = StartRun<HeroRecruitView>();
        if (!view) return nullptr;
        // The view is closed before the state is planted, so that the next opening is the one that
        // meets the pending pick.
        Manager()->CloseView<HeroRecruitView>();
        Engine::TestLoop::Frames(2);
        // A draw from this pool always offers both unlocked gens: this list cannot come from one.
        Run().TempGenList = {Gen(502), nullptr, nullptr};
        // A pick counts as pending while this is false; taking an offer turns it true.
        Run().IsGenAchived = false;
        pending = Run().TempGenList;
        HeroRecruitView* again = Open<HeroRecruitView>();
        Engine::TestLoop::Frames(3);
        return again;
    }
    // Copy of the planted list. It holds pointers to config rows, so equality with the model's
    // list means the same rows in the same order, null places included.
    std::vector<const cfg::GenItemCfg*> pending;
};

TEST_F(GenViewsTest, APendingGenPickMasksTheRecruitViewUntilAGenIsPicked) {
    HeroRecruitView* recruit = ReopenWithGenPending();
    ASSERT_NE(recruit, nullptr);
    // The offers open over several frames, so they are waited for and not looked up at once.
    auto* offers = WaitForView<GenRefreshView>();
    ASSERT_NE(offers, nullptr) << "the gen gate opens the gen offers";
    EXPECT_FALSE(Shown(recruit, "MiddleGo"));
    EXPECT_FALSE(Shown(recruit, "Header/LastButton"));
    EXPECT_FALSE(Shown(recruit, "Mask")) << "hidden once the gen offers have shown";
    EXPECT_FALSE(Shown(recruit, "ForGenShowMask"));
    // The pending offers are the ones shown: showing draws nothing new.
    EXPECT_EQ(Run().TempGenList, pending);
    ASSERT_NE(pending[0], nullptr);
    EXPECT_EQ(TextAt(offers, "Middle/List/Viewport/Content/Gen0/View/Name"), pending[0]->Name);

    ASSERT_TRUE(Tap(offers, "Middle/List/Viewport/Content/Gen0/View/Btn"));
    Engine::TestLoop::Frames(3);
    EXPECT_EQ(Manager()->GetSingletonView<GenRefreshView>(), nullptr) << "a pick closes the offers";
    EXPECT_TRUE(Run().IsGenAchived);
    ASSERT_EQ(Run().ownGenItemDic.size(), 1u);
    EXPECT_EQ(Run().ownGenItemDic[0].first, pending[0]->ID);
    // The recruit view was masked, not closed, so the pointer taken before the pick still serves
    // here.
    EXPECT_TRUE(Shown(recruit, "MiddleGo")) << "the hero offers are revealed";
    EXPECT_TRUE(Shown(recruit, "Header/LastButton"));
}

TEST_F(GenViewsTest, ShowingTheGenOffersAgainKeepsThePendingOffers) {
    HeroRecruitView* recruit = ReopenWithGenPending();
    ASSERT_NE(recruit, nullptr);
    // Closed without a pick: the offers stay in the model for the next opening.
    Manager()->CloseView<GenRefreshView>();
    Engine::TestLoop::Frames(2);
    auto* again = Open<GenRefreshView>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Run().TempGenList, pending) << "no free reroll by showing the view again";
    Manager()->CloseView<GenRefreshView>();
    Engine::TestLoop::Frames(2);
    // One gen and two nulls still counted as pending; an empty list is what makes the opening
    // draw, and the draw fills three entries.
    Run().TempGenList.clear();
    again = Open<GenRefreshView>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Run().TempGenList.size(), 3u) << "with none pending the view draws";

    // A paid refresh draws anew and costs its price.
    SetCount(kCoppers, 10);
    // The 3 is the GenRefreshCopperCost that the fixture adds to its config, so 10 Coppers leave
    // 7.
    EXPECT_EQ(TextAt(again, "BattlePreRefreshComponent/RefreshBtn/RefreshCost"), "3");
    ASSERT_TRUE(Tap(again, "BattlePreRefreshComponent/RefreshBtn"));
    EXPECT_EQ(Count(kCoppers), 7);
    SetCount(kJHL, 0);
    // The toggle moves the price from Coppers to the other currency, of which there is none yet,
    // so the next tap must be refused.
    ASSERT_TRUE(Tap(again, "BattlePreRefreshComponent/InstantToggle"));
    EXPECT_EQ(TextAt(again, "BattlePreRefreshComponent/RefreshBtn/RefreshCost"), "1");
    // Taken before the refused tap, to show that a refresh that cannot be paid leaves the offers
    // as they were.
    const auto before = Run().TempGenList;
    ASSERT_TRUE(Tap(again, "BattlePreRefreshComponent/RefreshBtn"));
    EXPECT_TRUE(Toasted("江湖令不足"));
    EXPECT_EQ(Run().TempGenList, before);
    // 3 less the price of 1 leaves 2. RefreshJHLNum then stands at 1, after one Copper refresh,
    // one refused tap and this paid one.
    SetCount(kJHL, 3);
    ASSERT_TRUE(Tap(again, "BattlePreRefreshComponent/RefreshBtn"));
    EXPECT_EQ(Count(kJHL), 2);
    EXPECT_EQ(Run().RefreshJHLNum(), 1);
}

TEST_F(GenViewsTest, ExpUpAndSellInTheOwnedGenView) {
    Build();
    Run().AddGen(*Gen(501));
    // Enough for one gain at the price of 2 but not for a second: the 1 left over leads to the red
    // price and the refusal below.
    SetCount(kCoppers, 3);
    auto* view = Open<GenView>();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(Shown(view, "GenList/NullGenText"));
    EXPECT_EQ(TextAt(view, "GenDec/hasGen/name"), Gen(501)->Name);
    EXPECT_EQ(TextAt(view, "GenDec/hasGen/addExpBtn/addExpText"), "2");
    EXPECT_NEAR(At(view, "GenDec/hasGen")->GetRectTransform()->AnchoredPosition().x, 0, 1e-3)
        << "the panel moved into place once";

    // Redraws is a running count, so the tap is measured against its value beforehand.
    const int redraws = view->Redraws();
    ASSERT_TRUE(Tap(view, "GenDec/hasGen/addExpBtn"));
    EXPECT_EQ(Run().FindGen(501)->Exp(), 1);
    EXPECT_EQ(Count(kCoppers), 1);
    // The second draw is the one that matters: a draw made before the payment would still see 3
    // Coppers and leave the price unmarked.
    EXPECT_EQ(view->Redraws(), redraws + 2) << "drawn again after the Coppers were spent";
    EXPECT_EQ(TextAt(view, "GenDec/hasGen/addExpBtn/addExpText"), "<color=#FF241E>2</color>");
    EXPECT_EQ(TextAt(view, "GenDec/hasGen/hasSlider/expText"),
              "1/" + std::to_string(Run().FindGen(501)->NextExp));
    ASSERT_TRUE(Tap(view, "GenDec/hasGen/addExpBtn"));
    EXPECT_TRUE(Toasted("铜钱不足"));
    EXPECT_EQ(Run().FindGen(501)->Exp(), 1);

    // Selling pays the price back and leaves the empty state.
    const int32_t price = Run().FindGen(501)->GetPrice();
    ASSERT_TRUE(Tap(view, "GenDec/hasGen/sellBtn"));
    Seconds(1);
    // Selling asks for confirmation first. The cast gives null if some other view is on top, which
    // stops the test before the tap.
    auto* alert = dynamic_cast<Lumo::Game::UI::UIAlertView*>(Manager()->GetTopView());
    ASSERT_NE(alert, nullptr);
    ASSERT_TRUE(Tap(alert, "Panel/BtnConfirm"));
    Seconds(1);
    // The 1 Copper left from the experience gain plus the price.
    EXPECT_EQ(Count(kCoppers), 1 + price);
    EXPECT_TRUE(Run().ownGenItemDic.empty());
    EXPECT_TRUE(Shown(view, "GenList/NullGenText"));
    EXPECT_TRUE(Shown(view, "GenDec/nullGenTextGo"));
    EXPECT_FALSE(Shown(view, "GenDec/hasGen"));
}

TEST_F(GenViewsTest, AGenWithASingleSkillHasNoStarsAndCannotGainExperience) {
    Build();
    Run().AddGen(*Gen(502));
    auto* view = Open<GenView>();
    ASSERT_NE(view, nullptr);
    // The view swaps objects in pairs: a gen that cannot rise shows the blocked button and the
    // empty slider in place of the working ones.
    EXPECT_TRUE(Shown(view, "GenDec/hasGen/CanNotUpBtnGo"));
    EXPECT_FALSE(Shown(view, "GenDec/hasGen/addExpBtn"));
    EXPECT_TRUE(Shown(view, "GenDec/hasGen/nullSlider"));
    EXPECT_FALSE(Shown(view, "GenDec/hasGen/hasSlider"));
    Engine::SceneObject* cell =
        At(view, "GenList/Grid/Viewport/Content")->GetTransform()->GetChild(0)->GetSceneObject();
    // ActiveSelf reads the object's own flag, so the result does not depend on whether its parents
    // are shown.
    EXPECT_TRUE(cell->GetTransform()->Find("nullStar")->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(cell->GetTransform()->Find("hasStar")->GetSceneObject()->ActiveSelf());
}

} // namespace
} // namespace PrepViews
