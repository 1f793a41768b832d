// The hero list: the owned count, the quality filters (every hero, owned first), a cell's hint and
// bar, the one-key upgrade behind its confirmation, and a cell opening the details popup.
#include <gtest/gtest.h>

#include "framework/ui/views/UIAlertView.h"
#include "game/features/growth/heroes/HeroEvents.h"
#include "game/features/growth/heroes/views/RoleTipsView.h"
#include "game/features/growth/heroes/views/RoleView.h"
#include "tests/fixtures/growth/HeroViewsFixture.h"
#include "tests/support/Matchers.h"

namespace HeroViews {
namespace {

using Game::Runtime::RoleGridAdapter;
using Game::Runtime::RoleGridItemViewsHolder;
using Game::Runtime::RoleTipsUserType;
using Game::Runtime::RoleTipsView;
using Game::Runtime::RoleView;

class RoleViewTest : public HeroViewsTest {
protected:
    // Reads the grid's data and not its cells, so heroes scrolled out of view are included and the
    // order is the one the list was given.
    static std::vector<int32_t> Listed(RoleView* view) {
        std::vector<int32_t> ids;
        auto* grid = At(view, "Role")->GetComponent<RoleGridAdapter>();
        for (const Game::Runtime::Hero* hero : grid->Data)
            ids.push_back(hero->Id);
        return ids;
    }
    // Finds a cell among the visible ones only. A holder without a model is skipped, and the cast
    // relies on this grid creating no other kind of holder. A miss fails the test and returns
    // null.
    static RoleGridItemViewsHolder* Cell(RoleView* view, int32_t heroId) {
        auto* grid = At(view, "Role")->GetComponent<RoleGridAdapter>();
        for (Engine::ItemViewsHolder* h : grid->VisibleItems()) {
            auto* cell = static_cast<RoleGridItemViewsHolder*>(h);
            if (cell->Model && cell->Model->Id == heroId) return cell;
        }
        ADD_FAILURE() << "no cell of hero " << heroId;
        return nullptr;
    }
};

TEST_F(RoleViewTest, EveryHeroIsListedOwnedFirstAndAQualityListsItsOwnedAndUnowned) {
    BuildGrowth();
    auto* view = Open<RoleView>();
    ASSERT_NE(view, nullptr);
    // Three of the six heroes are owned: kUR, kSSR and kR.
    EXPECT_EQ(TextAt(view, "Top/RoleNum"), "<color=#48FF89>3</color>/6");
    EXPECT_EQ(TextAt(view, "Top/Title"), "侠客");
    EXPECT_EQ(TextAt(view, "QualityToggleGroup/All/Text"), "全部");
    EXPECT_EQ(Listed(view), (std::vector<int32_t>{kUR, kSSR, kR, kSR, kR2, kN}))
        << "owned by quality, then the others";

    struct Case {
        const char* toggle;
        int quality;
        std::vector<int32_t> heroes;
    };
    // Each row holds the toggle, the quality number it sets and the resulting list; 0 stands for
    // no filter. R lists its owned hero before the unowned one. All comes last on purpose, since
    // the check after the loop needs R to be switched off again.
    const Case cases[] = {
        {"R", 2, {kR, kR2}}, // one owned, one not
        {"SR", 3, {kSR}},
        {"UR", 5, {kUR}},
        {"All", 0, {kUR, kSSR, kR, kSR, kR2, kN}},
    };
    // The toggles are tapped one after another in the same view, so each row also checks that the
    // filter before it was dropped.
    for (const Case& c : cases) {
        ASSERT_TRUE(Tap(view, std::string("QualityToggleGroup/") + c.toggle));
        EXPECT_EQ(view->RoleQuality(), c.quality) << c.toggle;
        EXPECT_EQ(Listed(view), c.heroes) << c.toggle;
        EXPECT_THAT(ColorAt(view, std::string("QualityToggleGroup/") + c.toggle + "/Text"),
                    TestSupport::ColorEq(Hex("#5A4118")));
    }
    // R was the first one chosen, so its text must be back in the colour of an unselected toggle.
    EXPECT_THAT(ColorAt(view, "QualityToggleGroup/R/Text"), TestSupport::ColorEq(Hex("#3B3A33")));
}

TEST_F(RoleViewTest, ACellShowsItsCopiesHintAndTheBarOfWhetherTheItemsSuffice) {
    BuildGrowth();
    H(kSSR).Num = 1; // enough copies for level 2, no silver for it
    auto* view = Open<RoleView>();
    ASSERT_NE(view, nullptr);
    RoleGridItemViewsHolder* ssr = Cell(view, kSSR);
    ASSERT_NE(ssr, nullptr);
    EXPECT_TRUE(ssr->UpgradeIcon->ActiveSelf());
    // The sprite tells whether the items suffice, not the copies: the copies are complete at 1/1,
    // and still it is ProgressBar_4_3 until the silver arrives.
    EXPECT_EQ(SpriteOf(ssr->Progress->GetSceneObject()), "ProgressBar_4_3");
    EXPECT_EQ(ssr->Num->GetText(), "1/1");
    EXPECT_EQ(ssr->Level->GetText(), "Lv.1");
    EXPECT_EQ(SpriteOf(ssr->QualityBg->GetSceneObject()), "cube_SSR");
    EXPECT_FALSE(ssr->Mask->ActiveSelf());

    // 100 is the cost of level 2 for this hero, so this is the smallest amount that turns the bar.
    SetCount(kSilver, 100);
    Heroes().SendEvent(Game::Runtime::RefreshRoleEvent{});
    Engine::TestLoop::Frames(1);
    // The cell is looked up again, because the refresh may have bound the holders anew.
    EXPECT_EQ(SpriteOf(Cell(view, kSSR)->Progress->GetSceneObject()), "ProgressBar_4_2");

    RoleGridItemViewsHolder* sr = Cell(view, kSR);
    ASSERT_NE(sr, nullptr);
    EXPECT_TRUE(sr->Mask->ActiveSelf()) << "not owned";
    EXPECT_TRUE(sr->NotHave->ActiveSelf());
    // An unowned hero has no level and no copies to show, so bar, level and hint are all hidden
    // behind the mask.
    EXPECT_FALSE(sr->ProgressTrans->ActiveSelf());
    EXPECT_FALSE(sr->Level->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(sr->UpgradeIcon->ActiveSelf());
}

TEST_F(RoleViewTest, OneKeyUpgradeAsksFirstAndItsConfirmUpgradesAndRedraws) {
    BuildGrowth();
    // Three copies pay for exactly two upgrades, 1 and then 2, so the one-key run has to stop at
    // level 3 although silver is left.
    H(kR).Num = 3;
    SetCount(kSilver, 1000);
    auto* view = Open<RoleView>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Tap(view, "Top/OneKeyUpgrade"));
    Lumo::Game::UI::UIAlertView* alert = nullptr;
    // The alert opens over several frames. It may be listed before it is initialised, so both are
    // waited for, up to 60 frames.
    Engine::TestLoop::FramesUntil(
        [&] {
            // The manager may return null or an empty list while no alert exists, so both are
            // tested before the first entry is taken.
            auto views = Manager()->GetViews(typeid(Lumo::Game::UI::UIAlertView));
            alert = views && !views->empty() ? static_cast<Lumo::Game::UI::UIAlertView*>(views->front())
                                             : nullptr;
            return alert && alert->IsInitialized;
        },
        60);
    Engine::TestLoop::Seconds(0.5); // its opening animation
    ASSERT_NE(alert, nullptr);
    // The controller is held as a base type; a failed cast gives null and stops the test at the
    // next line.
    auto* c = dynamic_cast<Lumo::Game::UI::UIAlertViewController*>(alert->Controller.Get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->txtTitle->GetText(), "一键升级");
    EXPECT_EQ(c->txtContent->GetText(), "是否一键升级所有侠客？");
    EXPECT_EQ(H(kR).Level, 1) << "nothing before the confirm";
    ASSERT_TRUE(TapObject(c->btnConfirm->GetSceneObject()));
    EXPECT_EQ(H(kR).Level, 3) << "1 then 2 copies";
    // Level 2 costs 20 silver and level 3 costs 40, so 940 remain.
    EXPECT_EQ(Count(kSilver), 1000 - 20 - 40);
    EXPECT_EQ(Cell(view, kR)->Level->GetText(), "Lv.3");
}

TEST_F(RoleViewTest, ACellOpensTheDetailsPopupOfTheHeroList) {
    BuildGrowth();
    auto* view = Open<RoleView>();
    ASSERT_NE(view, nullptr);
    RoleGridItemViewsHolder* cell = Cell(view, kSSR);
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(TapObject(cell->ShowTipsBtn->GetSceneObject()));
    auto* tips = WaitForView<RoleTipsView>();
    ASSERT_NE(tips, nullptr);
    ASSERT_NE(tips->Shown(), nullptr);
    EXPECT_EQ(tips->Shown()->Type, RoleTipsUserType::HeroSys);
    // The popup works on the model's own hero, so an upgrade made there changes the hero that the
    // list shows.
    EXPECT_EQ(tips->Shown()->Hero, &H(kSSR));
    // The usual layer of the popup, the same as the default in the popup's own tests.
    EXPECT_EQ(tips->Shown()->SortingLayer, 103);
}

} // namespace
} // namespace HeroViews
