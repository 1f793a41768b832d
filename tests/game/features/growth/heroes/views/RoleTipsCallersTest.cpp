// The run's screens open the real details popup: a team place with its place (and sells from it),
// an offer card without one on the guide's layer, and the career overview's hero on its layer.
#include <gtest/gtest.h>

#include "game/features/growth/heroes/views/RoleTipsView.h"
#include "game/features/prepare/BattleHudSourceImpl.h"
#include "game/features/prepare/views/HeroRecruitItemHelper.h"
#include "game/features/prepare/views/HeroRecruitView.h"
#include "game/features/stages/dungeons/DungeonModel.h"
#include "game/features/stages/dungeons/DungeonSystem.h"
#include "tests/fixtures/growth/HeroViewsFixture.h"

namespace HeroViews {
namespace {

using Game::Runtime::HeroRecruitView;
using Game::Runtime::ItemTeamHeroShow;
using Game::Runtime::RoleTipsUserType;
using Game::Runtime::RoleTipsView;

class RoleTipsCallersTest : public HeroViewsTest {
protected:
    // Searches the holders that are on screen, by the hero each one shows; a place scrolled out of
    // view is not found. ASSERT macros cannot be used in a function that returns a value, so a
    // miss is recorded with ADD_FAILURE and returned as null.
    static Engine::SceneObject* TeamPlace(HeroRecruitView* view, int32_t heroId) {
        auto* list =
            At(view, "Header/TeamList")->GetComponent<Game::Runtime::HeroRecruiTeamItemListAdapter>();
        for (Engine::ItemViewsHolder* h : list->VisibleItems())
            if (h->Object()->GetComponent<ItemTeamHeroShow>()->ShownHeroId() == heroId) return h->Object();
        ADD_FAILURE() << "no place of hero " << heroId;
        return nullptr;
    }
};

TEST_F(RoleTipsCallersTest, ATeamPlaceOpensThePopupWithItsPlaceAndItsButtonSellsTheHero) {
    HeroRecruitView* recruit = StartRecruit();
    ASSERT_NE(recruit, nullptr);
    ASSERT_TRUE(Run().AddHeroInList(kR, 1));
    // The hero was put into the run's team directly, so the open screen is told to refresh, and a
    // few frames pass before its place is looked up.
    architecture->SendEvent(Game::Runtime::RecruitTeamListRefreshEvent{});
    Engine::TestLoop::Frames(3);
    // Price and coppers are read before the tap, because the sale removes the place that the price
    // is worked out from.
    const int64_t price = Prepare().GetHeroSellPrice(*Run().GetHeroInTeam(kR));
    const int64_t coppers = Count(kCoppers);
    ASSERT_TRUE(TapObject(TeamPlace(recruit, kR)));
    auto* tips = WaitForView<RoleTipsView>();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->Shown()->Type, RoleTipsUserType::Recruit);
    EXPECT_FLOAT_EQ(tips->Shown()->CenterPoint, 0.3f);
    ASSERT_TRUE(tips->Shown()->HeroCombatPrepareData.has_value());
    EXPECT_EQ(tips->Shown()->HeroCombatPrepareData->ID, kR);
    // Compares addresses: the popup is handed the model's own hero object, not a copy of it.
    EXPECT_EQ(tips->Shown()->Hero, &H(kR));
    // Gives the new popup some frames before its button is tapped.
    Engine::TestLoop::Frames(5);
    ASSERT_TRUE(Tap(tips, "Bg/Buttons/UpgradeBtn"));
    EXPECT_EQ(Count(kCoppers), coppers + price);
    EXPECT_EQ(Run().GetHeroInTeam(kR), nullptr);
}

TEST_F(RoleTipsCallersTest, AnOfferCardOpensThePopupWithoutAPlaceOnTheGuidesLayer) {
    HeroRecruitView* recruit = StartRecruit();
    ASSERT_NE(recruit, nullptr);
    // Card0 is an offer and not yet part of the team. That is why the popup gets no place, and
    // without a place the sell button stays hidden.
    ASSERT_TRUE(Tap(recruit, "MiddleGo/ItemHeroShowList/Card0/View/Hero"));
    auto* tips = WaitForView<RoleTipsView>();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->Shown()->Type, RoleTipsUserType::Recruit);
    EXPECT_FALSE(tips->Shown()->HeroCombatPrepareData.has_value());
    // The parameter holds the layer as a plain integer, hence the cast of the enum.
    EXPECT_EQ(tips->Shown()->SortingLayer, static_cast<int32_t>(Lumo::UI::UILayer::UIGuide));
    EXPECT_FALSE(Shown(tips, "Bg/Buttons/UpgradeBtn")) << "nothing to sell";
}

TEST_F(RoleTipsCallersTest, ThePausePanelOpensTheBattlePopupWithTheRunsPlaceOfTheHero) {
    BuildGrowth();
    ASSERT_TRUE(Run().AddHeroInList(kR, 2)); // a second copy: star 2 with none spare, or star 1 with one
    // Copied by value and read back from the run, so the checks below hold whichever way the
    // second copy was merged.
    const CombatPrepareHero place = *Run().GetHeroInTeam(kR);
    Game::Runtime::BattleHudSourceImpl source(*architecture);
    // Just the hero and the star are passed in. StayNum in the opened popup therefore has to come
    // from the run's own team.
    source.OpenHeroTips(kR, place.Star);
    auto* tips = WaitForView<RoleTipsView>();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->Shown()->Type, RoleTipsUserType::Battle);
    EXPECT_FLOAT_EQ(tips->Shown()->CenterPoint, 0.3f);
    ASSERT_TRUE(tips->Shown()->HeroCombatPrepareData.has_value());
    EXPECT_EQ(tips->Shown()->HeroCombatPrepareData->StayNum, place.StayNum);
    EXPECT_EQ(tips->Shown()->HeroCombatPrepareData->Star, place.Star);
    EXPECT_FALSE(Shown(tips, "Bg/Buttons/UpgradeBtn")) << "nothing to do in a battle";
}

// The dungeon team strip's popup sells through the dungeon flow, at the dungeon's price.
TEST_F(RoleTipsCallersTest, TheDungeonRecruitPopupSellsThroughTheDungeonFlow) {
    BuildGrowth();
    auto dungeons = std::make_shared<Game::Runtime::DungeonModel>();
    // The dungeon model is pointed at the same run that the test fills, so a sale through the
    // dungeon flow empties the team checked here. This is done before the model and the system
    // that works with it are registered.
    dungeons->SetCombatPrepareModle(&Run());
    architecture->RegisterModel(dungeons);
    architecture->RegisterSystem(std::make_shared<Game::Runtime::DungeonSystem>());
    ASSERT_TRUE(Run().AddHeroInList(kSSR, 1));
    const CombatPrepareHero place = *Run().GetHeroInTeam(kSSR);
    // The dungeon has a price function of its own, which also takes the hero's consume number.
    // Asking for it before the sale gives the amount that both the button and the coppers must
    // match.
    const int64_t price = Prepare().GetDungeonHeroSellPrice(place, HeroSystem::GetConsumNum(kSSR));
    const int64_t coppers = Count(kCoppers);
    // The popup is opened straight from a parameter, so no dungeon screen is needed; the
    // DungeonRecruit type is what selects the dungeon sale.
    auto* tips = Open<RoleTipsView>(std::make_shared<Game::Runtime::RoleTipsViewParam>(
        RoleTipsUserType::DungeonRecruit, &H(kSSR), 0.3f, place));
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(TextAt(tips, "Bg/Buttons/UpgradeBtn/Res/ResNum"), std::to_string(price));
    ASSERT_TRUE(Tap(tips, "Bg/Buttons/UpgradeBtn"));
    EXPECT_EQ(Count(kCoppers), coppers + price);
}

} // namespace
} // namespace HeroViews
