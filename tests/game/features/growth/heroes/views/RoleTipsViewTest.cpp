// The hero details popup: what each opener sees, the upgrade and its refusals, the passive that an
// upgrade unlocks, the wishing choice, selling from a run team, the item show hook and the layer.
#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/Canvas.h"
#include "game/features/growth/heroes/HeroScreens.h"
#include "game/features/growth/heroes/UpGradeEvents.h"
#include "game/features/growth/heroes/views/RoleTipsView.h"
#include "game/features/home/guide/GuideEvents.h"
#include "tests/fixtures/growth/HeroViewsFixture.h"
#include "tests/support/Matchers.h"

namespace HeroViews {
namespace {

using Game::Runtime::RoleTipsUserType;
using Game::Runtime::RoleTipsView;
using Game::Runtime::RoleTipsViewParam;

// Object paths inside the popup, looked up from the view's root. Longer paths are built by
// appending to them, such as kUpgrade + "/Res/ResNum" for the cost.
constexpr const char* kLevel = "Bg/Top/Right/Level";
constexpr const char* kBar = "Bg/Top/Right/ProgressBar";
constexpr const char* kStars = "Bg/Top/Right/StarGroup";
constexpr const char* kUpgrade = "Bg/Buttons/UpgradeBtn";
constexpr const char* kSelect = "Bg/Buttons/SelectBtn";
constexpr const char* kSkills = "Bg/Descs/PassiveSkill/SkillContent";

class RoleTipsViewTest : public HeroViewsTest {
protected:
    // Opens the popup the way a caller would, from one parameter object. The hero is passed by
    // address, so later changes through H() are seen by the open popup. Leaving out the place
    // stands for an opener outside a team.
    RoleTipsView* OpenTips(RoleTipsUserType type, int32_t heroId,
                           std::optional<CombatPrepareHero> place = std::nullopt, int32_t layer = 103) {
        return Open<RoleTipsView>(std::make_shared<RoleTipsViewParam>(type, &H(heroId), 0.5f, place, layer));
    }
    // Builds a place by hand, without adding it to a team. That is enough for drawing the popup,
    // while a sale from the run needs a place the team really holds.
    static CombatPrepareHero Place(int32_t id, int32_t star, int32_t stay) {
        CombatPrepareHero place;
        place.ID = id;
        place.Star = star;
        place.StayNum = stay;
        return place;
    }
    int CountOf(const std::vector<std::string>& log, const std::string& text) {
        return static_cast<int>(std::count(log.begin(), log.end(), text));
    }
};

TEST_F(RoleTipsViewTest, EachOpenerSeesItsOwnLevelStarsValuesPassivesAndButtons) {
    BuildGrowth();
    // Enough silver for the upgrade cost of 100, so being short of it plays no part in these rows.
    SetCount(kSilver, 1000);
    Run().AddHeroInList(kSSR, 1);
    // One row per opener. The empty string, -1 and nullptr mean that the part is not expected, so
    // its text is not read.
    struct Case {
        RoleTipsUserType type;
        std::optional<CombatPrepareHero> place;
        const char* level;  // "" when hidden
        const char* bar;    // "" when hidden
        int stars;          // -1 when hidden
        const char* attack; // at the run star, or star 1
        bool after, passives, upgrade, select;
        const char* button;
    };
    // Outside a run the bar compares spare copies with those the next level needs, 0/1 here.
    // Inside a run it compares StayNum with the goal of the star: 1/2 at star 1 and 1/3 at star 2,
    // and none at star 3. Attack follows the star too: 100, 150 and 200. The last row has the
    // Recruit type but no place, so it loses stars, bar and button.
    const Case cases[] = {
        {RoleTipsUserType::HeroSys, std::nullopt, "Lv.1", "0/1", -1, "100", true, true, true, false, "升级"},
        {RoleTipsUserType::Wishing, std::nullopt, "Lv.1", "0/1", -1, "100", false, false, false, true,
         nullptr},
        {RoleTipsUserType::Common, std::nullopt, "Lv.1", "", -1, "100", false, false, false, false, nullptr},
        {RoleTipsUserType::Recruit, Place(kSSR, 2, 1), "", "1/3", 2, "150", false, false, true, false,
         "出售"},
        {RoleTipsUserType::Battle, Place(kSSR, 2, 1), "", "1/3", 2, "150", false, false, false, false,
         nullptr},
        {RoleTipsUserType::DungeonRecruit, Place(kSSR, 3, 0), "", "", 3, "200", false, false, true, false,
         "出售"},
        {RoleTipsUserType::KungFu, Place(kSSR, 1, 1), "", "1/2", 1, "100", false, false, true, false, "出售"},
        {RoleTipsUserType::Recruit, std::nullopt, "", "", -1, "100", false, false, false, false, nullptr},
    };
    for (const Case& c : cases) {
        const std::string label = "type " + std::to_string(static_cast<int>(c.type));
        RoleTipsView* view = OpenTips(c.type, kSSR, c.place);
        ASSERT_NE(view, nullptr) << label;
        // A first character of '\0' means the empty string, so this asks whether the row expects
        // the level to be visible.
        EXPECT_EQ(Shown(view, kLevel), *c.level != '\0') << label;
        if (*c.level) {
            EXPECT_EQ(TextAt(view, kLevel), c.level) << label;
        }
        EXPECT_EQ(Shown(view, kBar), *c.bar != '\0') << label;
        if (*c.bar) {
            EXPECT_EQ(TextAt(view, std::string(kBar) + "/RoleNum"), c.bar) << label;
        }
        EXPECT_EQ(Shown(view, kStars), c.stars >= 0) << label;
        if (c.stars >= 0) {
            // Counts the visible children only, so star objects that are present but switched off
            // do not add to the number.
            const auto stars = ShownChildren(view, kStars);
            EXPECT_EQ(static_cast<int>(stars.size()), c.stars) << label;
            // At star 3 all three stars use the full item; at stars 1 and 2 none of them does.
            for (Engine::SceneObject* star : stars)
                EXPECT_EQ(star->name, c.stars == 3 ? "StarFullItem" : "StarItem")
                    << label << ": the top star is full";
        }
        EXPECT_EQ(TextAt(view, "Bg/Attrs/Attack/Pre"), c.attack) << label;
        EXPECT_EQ(Shown(view, "Bg/Attrs/AfterUpgrade"), c.after) << label;
        EXPECT_EQ(Shown(view, "Bg/Attrs/Arrows"), c.after) << label;
        // Only the hero list previews the next level: attack 100 grown by 15% gives 115.
        if (c.after) {
            EXPECT_EQ(TextAt(view, "Bg/Attrs/AfterUpgrade/Attack"), "115") << label;
        }
        EXPECT_EQ(Shown(view, "Bg/Descs/PassiveSkill"), c.passives) << label;
        EXPECT_EQ(Shown(view, kUpgrade), c.upgrade) << label;
        EXPECT_EQ(Shown(view, kSelect), c.select) << label;
        if (c.button) {
            EXPECT_EQ(TextAt(view, std::string(kUpgrade) + "/BtnDesc"), c.button) << label;
        }
        // The popup has to be gone before the next row opens its own, otherwise the lookups could
        // meet the previous state. Close(true) needs just two frames here, where the plain close
        // further down is given a full second.
        view->Close(true);
        Engine::TestLoop::Frames(2);
    }
}

TEST_F(RoleTipsViewTest, TheButtonsShowTheCostOrThePriceOfTheirUse) {
    BuildGrowth();
    // Half of the 100 that the upgrade costs, so the cost text changes colour and the button
    // changes its sprite.
    SetCount(kSilver, 50);
    RoleTipsView* view = OpenTips(RoleTipsUserType::HeroSys, kSSR);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TextAt(view, std::string(kUpgrade) + "/Res/ResNum"), "100");
    EXPECT_THAT(ColorAt(view, std::string(kUpgrade) + "/Res/ResNum"), TestSupport::ColorEq(Hex("#AA472F")));
    EXPECT_EQ(SpriteAt(view, kUpgrade), "Common_Btn_1_2_n") << "too little silver";
    EXPECT_EQ(TextAt(view, "Bg/Descs/Desc"), "剑气纵横");
    EXPECT_EQ(TextAt(view, "Bg/Top/Right/Name"), "丁");
    view->Close(true);
    Engine::TestLoop::Frames(2);

    // At the level cap: the full-level caption and no cost.
    H(kSSR).SetNewLevel(6);
    // The popup is opened again with the hero now at level 6. With no next level there is nothing
    // to preview either, so the after-upgrade column goes as well as the cost.
    view = OpenTips(RoleTipsUserType::HeroSys, kSSR);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TextAt(view, std::string(kUpgrade) + "/BtnDesc"), "已满级");
    EXPECT_FALSE(Shown(view, std::string(kUpgrade) + "/Res"));
    EXPECT_FALSE(Shown(view, "Bg/Attrs/AfterUpgrade"));
    view->Close(true);
    Engine::TestLoop::Frames(2);

    // A run team's price, and none in the competition.
    Run().AddHeroInList(kR, 1);
    // A copy of the real place, used for both openers below. The hero and the place stay the same,
    // so the price shown or hidden depends on the opener's type alone.
    const CombatPrepareHero place = *Run().GetHeroInTeam(kR);
    view = OpenTips(RoleTipsUserType::Recruit, kR, place);
    ASSERT_NE(view, nullptr);
    // The expected price comes from the same function the sale uses, so a change in the price
    // table does not break this check.
    EXPECT_EQ(TextAt(view, std::string(kUpgrade) + "/Res/ResNum"),
              std::to_string(Prepare().GetHeroSellPrice(place)));
    EXPECT_EQ(SpriteAt(view, std::string(kUpgrade) + "/Res/ResIcon"), "Status_Icon_4_n");
    view->Close(true);
    Engine::TestLoop::Frames(2);
    view = OpenTips(RoleTipsUserType::KungFu, kR, place);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(Shown(view, std::string(kUpgrade) + "/Res"));
}

TEST_F(RoleTipsViewTest, UpgradeRefusesShortCopiesWithAToastAndShortItemsWithTheObtainDialog) {
    BuildGrowth();
    RoleTipsView* view = OpenTips(RoleTipsUserType::HeroSys, kSSR);
    ASSERT_NE(view, nullptr);
    // The hero has neither copies nor enough silver at this point. The toast appears and no obtain
    // dialog is asked for, so copies are checked before items.
    ASSERT_TRUE(Tap(view, kUpgrade));
    EXPECT_TRUE(Toasted("侠客数量不足"));
    EXPECT_EQ(H(kSSR).Level, 1);
    EXPECT_TRUE(neighbours->obtain.empty());

    // One copy is what level 2 needs, so now the silver is what falls short. The popup stays open,
    // which shows that the tap reads the current count and not the one from opening.
    H(kSSR).Num = 1;
    ASSERT_TRUE(Tap(view, kUpgrade));
    EXPECT_EQ(neighbours->obtain, std::vector<int32_t>{kSilver}) << "the cost item's get-more dialog";
    EXPECT_EQ(H(kSSR).Level, 1);
}

TEST_F(RoleTipsViewTest, AnUpgradeToAnUnlockLevelAnimatesThatPassiveOnceAndRedrawsThePopup) {
    BuildGrowth();
    SetCount(kSilver, 1000);
    // Exactly enough for two upgrades: level 2 takes 1 copy and level 3 takes the remaining 2.
    H(kSSR).Num = 3;
    // Both handlers capture these counters by reference, so the events have to arrive while the
    // test is still running.
    int canUpGrade = 0, tipOver = 0;
    architecture->RegisterEvent<Game::Runtime::IsCanUpGradeEvent>(
        Lumo::Action<const Game::Runtime::IsCanUpGradeEvent&>([&](const auto&) { ++canUpGrade; }));
    architecture->RegisterEvent<Game::Runtime::HeroTipOverEvent>(
        Lumo::Action<const Game::Runtime::HeroTipOverEvent&>([&](const auto&) { ++tipOver; }));
    RoleTipsView* view = OpenTips(RoleTipsUserType::HeroSys, kSSR);
    ASSERT_NE(view, nullptr);
    auto skills = ShownChildren(view, kSkills);
    ASSERT_EQ(skills.size(), 2u);
    // The line is the unlock level, two spaces and the description from the config. The index in
    // the popup matches the index in PassiveSkillList_Ref.
    EXPECT_EQ(TextIn(skills[1], "Des"), "Lv.2  " + Heroes().GetHeroCfg(kSSR)->PassiveSkillList_Ref[1]->Desc);
    EXPECT_TRUE(ShownIn(skills[1], "Lock"));

    ASSERT_TRUE(Tap(view, kUpgrade)); // level 2 opens the second passive
    EXPECT_EQ(H(kSSR).Level, 2);
    // At least once, since the test leaves open how many times one upgrade asks the red dot again.
    EXPECT_GE(canUpGrade, 1);
    // Of 3 copies 1 was spent, and level 3 needs 2, so the bar reads 2/2.
    EXPECT_EQ(TextAt(view, std::string(kBar) + "/RoleNum"), "2/2");
    EXPECT_EQ(TextAt(view, "Bg/Attrs/Attack/Pre"), "115");
    EXPECT_TRUE(Toasted("成长率15%")) << "0.15 of the SSR quality";
    // The upgrade redraws the list, so the children are fetched again and the earlier pointers are
    // not reused.
    skills = ShownChildren(view, kSkills);
    ASSERT_EQ(skills.size(), 2u);
    EXPECT_FALSE(ShownIn(skills[1], "Lock"));
    EXPECT_THAT(TextOf(skills[1], "Des")->GetColor(), TestSupport::ColorEq(Hex("#219259")));
    // The animation belongs to the passive opened by this very upgrade; the other one, still
    // waiting for level 3, must not play it.
    EXPECT_TRUE(skills[1]->GetTransform()->Find("UnlockAnim")->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(skills[0]->GetTransform()->Find("UnlockAnim")->GetSceneObject()->ActiveSelf());

    ASSERT_TRUE(Tap(view, kUpgrade)); // level 3 opens the first; the second no longer animates
    EXPECT_EQ(H(kSSR).Level, 3);
    skills = ShownChildren(view, kSkills);
    ASSERT_EQ(skills.size(), 2u);
    // The first passive opens last: list order and unlock order differ, so the animated entry has
    // to be found by its unlock level and not by its position.
    EXPECT_TRUE(skills[0]->GetTransform()->Find("UnlockAnim")->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(skills[1]->GetTransform()->Find("UnlockAnim")->GetSceneObject()->ActiveSelf());

    // A plain close, given a second to finish. The event must come once for the popup's whole
    // life, no matter how many redraws came before.
    view->Close();
    Engine::TestLoop::Seconds(1);
    EXPECT_EQ(tipOver, 1);
}

TEST_F(RoleTipsViewTest, SelectKeepsTheCurrentWishingTargetAndReplacesAnother) {
    BuildGrowth();
    // The neighbour reports this hero as the current wishing target, which makes the first popup
    // the already chosen case.
    neighbours->target = kSSR;
    RoleTipsView* view = OpenTips(RoleTipsUserType::Wishing, kSSR);
    ASSERT_NE(view, nullptr);
    // The caption of a chosen hero ends in a space after the closing tag, and the comparison is
    // exact.
    EXPECT_EQ(TextAt(view, std::string(kSelect) + "/SelectBtnDesc"), "<color=#423C31>已选择</color> ");
    EXPECT_EQ(SpriteAt(view, kSelect), "Common_Btn_1_2_n");
    ASSERT_TRUE(Tap(view, kSelect));
    // Choosing the current target again sends no replacement and leaves the popup where it is.
    EXPECT_TRUE(neighbours->replaced.empty());
    EXPECT_NE(Manager()->GetSingletonView<RoleTipsView>(), nullptr) << "stays open";
    view->Close(true);
    Engine::TestLoop::Frames(2);

    // Another hero than the target: now the tap must hand over its id and close the popup.
    view = OpenTips(RoleTipsUserType::Wishing, kUR);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TextAt(view, std::string(kSelect) + "/SelectBtnDesc"), "<color=#5A4121>选择</color>");
    ASSERT_TRUE(Tap(view, kSelect));
    EXPECT_EQ(neighbours->replaced, std::vector<int32_t>{kUR});
    // The popup closes itself after the choice, so the test waits before asking the manager for
    // it.
    Engine::TestLoop::Seconds(1);
    EXPECT_EQ(Manager()->GetSingletonView<RoleTipsView>(), nullptr);
}

TEST_F(RoleTipsViewTest, TheRunAndCompetitionButtonsSellOrRemoveTheHeroAndClose) {
    BuildGrowth();
    Run().AddHeroInList(kR, 1);
    const CombatPrepareHero place = *Run().GetHeroInTeam(kR);
    // Taken before the tap, because afterwards the hero is no longer in the team.
    const int64_t price = Prepare().GetHeroSellPrice(place);
    const int64_t coppers = Count(kCoppers);
    RoleTipsView* view = OpenTips(RoleTipsUserType::Recruit, kR, place);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Tap(view, kUpgrade));
    EXPECT_EQ(Count(kCoppers), coppers + price);
    EXPECT_EQ(Run().GetHeroInTeam(kR), nullptr);
    Engine::TestLoop::Seconds(1);
    EXPECT_EQ(Manager()->GetSingletonView<RoleTipsView>(), nullptr);

    // The same button in the competition removes the hero instead of selling it. The place is
    // built by hand, since the removal is recorded by the neighbour and does not touch the run's
    // team.
    view = OpenTips(RoleTipsUserType::KungFu, kSSR, Place(kSSR, 1, 1));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Tap(view, kUpgrade));
    EXPECT_EQ(neighbours->removed, std::vector<int32_t>{kSSR});
}

TEST_F(RoleTipsViewTest, TheItemShowHookOpensTheCommonPopupOnItsSortingLayer) {
    BuildGrowth();
    // The caller knows just an id and an item type. The hook for heroes picks the popup, which is
    // why it is waited for and not returned.
    ItemHelper::ShowItem(kSSR, static_cast<int32_t>(cfg::ItemType::Hero), 1);
    auto* view = WaitForView<RoleTipsView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Shown()->Type, RoleTipsUserType::Common);
    EXPECT_EQ(TextAt(view, kLevel), "Lv.1");
    EXPECT_FALSE(Shown(view, kUpgrade));
    view->Close(true);
    Engine::TestLoop::Frames(2);

    // Differs from the default of 103, so the canvas can show 108 only if the parameter's layer
    // was applied.
    view = OpenTips(RoleTipsUserType::Recruit, kSSR, std::nullopt, 108);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Controller->canvas->SortingLayerID(), 108);
}

} // namespace
} // namespace HeroViews
