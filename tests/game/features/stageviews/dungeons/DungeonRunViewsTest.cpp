/*
 * Walks the dungeon screens by taps and checks both what the views show and what the models behind
 * them hold. The first two cases reach the recruit view through the list and the difficulties,
 * then buy, sell and challenge; the last one opens the result view directly with its own
 * parameter. The Coppers count, the dungeon's team and the list of entered levels carry over from
 * step to step, so the expected figures depend on the order of the purchases. No battle is played:
 * the second case closes the views and sends a level result, to which the flow answers with the
 * result view.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/ColorUtility.h"
#include "engine/ui/Toggle.h"
#include "game/battle/hud/DamageStatisticsView.h"
#include "game/common/CommonView.h"
#include "game/features/stages/views/MainDungeonView.h"
#include "game/features/stages/views/dungeons/DungeonBattleFinalView.h"
#include "game/features/stages/views/dungeons/DungeonChallengeCustomsView.h"
#include "game/features/stages/views/dungeons/DungeonChallengeView.h"
#include "game/features/stages/views/dungeons/DungeonHeroRecruitView.h"
#include "tests/game/features/stageviews/dungeons/DungeonViewsFixture.h"
#include "tests/support/Matchers.h"

namespace DungeonViews {
namespace {

using Game::Runtime::DungeonBattleFinalView;
using Game::Runtime::DungeonChallengeCustomsView;
using Game::Runtime::DungeonChallengeView;
using Game::Runtime::DungeonHeroRecruitView;
using Game::Runtime::DungeonRoleGridAdapter;
using Game::Runtime::DungeonRoleGridItemViewsHolder;

// The world is built inside EnterFirstDifficulty, not in SetUp, so a case that doesn't go through
// that helper has to call BuildDungeons itself.
class DungeonRunTest : public DungeonViewsTest {
protected:
    // The dungeon list, dungeon 1's difficulties, and the first difficulty entered (budget 5).
    DungeonHeroRecruitView* EnterFirstDifficulty() {
        BuildDungeons();
        // The fixture's difficulties cost 6 stamina each, so 20 is enough for the entry.
        SetCount(kTiLi, 20);
        DungeonFlow().OnClickMainChallengeBtn(0, LevelType::BossChallenge);
        auto* list = WaitForView<DungeonChallengeView>();
        if (!list) return nullptr;
        auto* adapter = At(list, "List")->GetComponent<Game::Runtime::DungeonChanllengeListAdapter>();
        // Item 0 is dungeon 1, which is open from the start; dungeon 2 needs a passed chapter.
        if (!TapObject(adapter->GetItemViewsHolderIfVisible(0)->Object())) return nullptr;
        auto* difficulties = WaitForView<DungeonChallengeCustomsView>();
        if (!difficulties) return nullptr;
        const auto rows = Children(difficulties, "Rows/ContentRoot");
        // The emptiness test comes first so that rows[0] is never read from an empty list. Row 0
        // is the difficulty with 5 Coppers.
        if (rows.empty() || !TapObject(rows[0]->GetTransform()->Find("ChallengeBtn")->GetSceneObject()))
            return nullptr;
        return WaitForView<DungeonHeroRecruitView>();
    }
    // Searches the visible cells only, so a hero that is filtered out or out of sight counts as
    // missing and fails the case. The holder belongs to the grid, which is why Buy looks it up
    // again for each purchase.
    static DungeonRoleGridItemViewsHolder* Cell(DungeonHeroRecruitView* view, int32_t heroId) {
        auto* grid = At(view, "Roles")->GetComponent<DungeonRoleGridAdapter>();
        for (Engine::ItemViewsHolder* h : grid->VisibleItems()) {
            auto* cell = static_cast<DungeonRoleGridItemViewsHolder*>(h);
            // A holder may have no hero bound yet, so the pointer is tested before its ID is read.
            if (cell->_hero && cell->_hero->ID == heroId) return cell;
        }
        ADD_FAILURE() << "no cell of hero " << heroId;
        return nullptr;
    }
    // Counts the adapter's items rather than the visible cells, so the result doesn't depend on
    // how many cells fit on the screen.
    static int Heroes(DungeonHeroRecruitView* view) {
        return At(view, "Roles")->GetComponent<DungeonRoleGridAdapter>()->GetItemsCount();
    }
    // True means only that the tap landed. A refused purchase returns true as well, so callers
    // check the Coppers, the toast or the team afterwards.
    bool Buy(DungeonHeroRecruitView* view, int32_t heroId) {
        DungeonRoleGridItemViewsHolder* cell = Cell(view, heroId);
        return cell && TapObject(cell->BuyBtn->GetSceneObject());
    }
    // Gives the address of the slot inside the team's own list, so a caller can change the team in
    // place; null when the hero is not in it. Look it up again after a purchase or a sale, since
    // the list may have changed.
    CombatPrepareHero* DungeonSlot(int32_t heroId) {
        for (CombatPrepareHero& slot : Dungeons().GetTeamList(1)->HeroList)
            if (slot.ID == heroId) return &slot;
        return nullptr;
    }
};

TEST_F(DungeonRunTest, RecruitFiltersBuysAndSellsWithinTheBudget) {
    auto* view = EnterFirstDifficulty();
    ASSERT_NE(view, nullptr);
    architecture->GetModel<HeroModel>()->GetHero(30004)->SetNewLevel(4); // shown at the next redraw
    EXPECT_EQ(Count(kCoppers), 5) << "the difficulty's budget";
    // The text reads spent/budget and runs against the Coppers count: a purchase of 2 takes the
    // count from 5 to 3 and the text from 0/5 to 2/5.
    EXPECT_EQ(TextAt(view, "CoinNumText"), "0/5");
    EXPECT_EQ(Heroes(view), 6) << "every owned hero";

    // The quality filters: toggle q shows the heroes of item quality q - 1.
    ASSERT_TRUE(Tap(view, "AllQuality/Quality3"));
    EXPECT_EQ(view->RoleQuality(), 3);
    EXPECT_EQ(Heroes(view), 3) << "the SR heroes";
    // The chosen filter's label has one colour and the others another, so both are checked after
    // the same tap.
    EXPECT_THAT(TextOf(At(view, "AllQuality/Quality3"), "Text")->GetColor(),
                TestSupport::ColorEq(Engine::ColorUtility::TryParseHtmlString("#5A4118").value()));
    EXPECT_THAT(TextOf(At(view, "AllQuality/Quality0"), "Text")->GetColor(),
                TestSupport::ColorEq(Engine::ColorUtility::TryParseHtmlString("#3B3A33").value()));
    ASSERT_TRUE(Tap(view, "AllQuality/Quality0"));
    // Toggle 0 is the exception to the q - 1 rule: it lifts the filter, and all six heroes are
    // back.
    EXPECT_EQ(Heroes(view), 6);

    // A cell: price (rank + 1), level, and the mark of a career the dungeon favours.
    DungeonRoleGridItemViewsHolder* sword = Cell(view, 30001);
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->CoinNum->GetText(), "2");
    EXPECT_EQ(sword->Level->GetText(), "Lv.1");
    EXPECT_TRUE(sword->LevelUpIcon->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(Cell(view, 30004)->LevelUpIcon->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(Cell(view, 30004)->Level->GetText(), "Lv.4");

    // An empty team cannot challenge, whatever the budget.
    ASSERT_TRUE(Tap(view, "Bottom/Chanllenge"));
    EXPECT_TRUE(Toasted("请先招募侠客"));
    EXPECT_TRUE(entered.empty());

    // Two copies of one hero cost the unit price twice.
    ASSERT_TRUE(Buy(view, 30001));
    EXPECT_EQ(Count(kCoppers), 3);
    EXPECT_EQ(TextAt(view, "CoinNumText"), "2/5");
    ASSERT_TRUE(Buy(view, 30001));
    EXPECT_EQ(Count(kCoppers), 1);
    EXPECT_EQ(TextAt(view, "CoinNumText"), "4/5");
    // Both copies share one team entry, so the count is 1 and not 2.
    EXPECT_EQ(Run().GetTeamListNumNow(), 1);
    ASSERT_NE(DungeonSlot(30001), nullptr) << "the copies go into the dungeon's own team";

    // Short of Coppers: refused with the toast, nothing spent or added.
    ASSERT_TRUE(Buy(view, 30003));
    // Hero 30003 costs 3, and after two purchases at 2 only 1 of the 5 Coppers is left.
    EXPECT_TRUE(Toasted("铜钱不足"));
    EXPECT_EQ(Count(kCoppers), 1);
    EXPECT_EQ(DungeonSlot(30003), nullptr);

    // Selling refunds the unit price times the copies held, and the view redraws.
    DungeonFlow().SellHeroInList(30001);
    // The sale went through the flow and not through a tap, so the view needs frames to redraw
    // before its text is read.
    Engine::TestLoop::Frames(2);
    // 1 left plus 2 copies at 2 each gives the full 5 back.
    EXPECT_EQ(Count(kCoppers), 5);
    EXPECT_EQ(TextAt(view, "CoinNumText"), "0/5");
    EXPECT_EQ(Run().GetTeamListNumNow(), 0);

    // The last Coppers buy the last hero.
    ASSERT_TRUE(Buy(view, 30003));
    ASSERT_TRUE(Buy(view, 30001));
    // 3 for hero 30003 and 2 for hero 30001 use up the budget exactly, so a price equal to what is
    // left is accepted.
    EXPECT_EQ(Count(kCoppers), 0);
    EXPECT_EQ(TextAt(view, "CoinNumText"), "5/5");

    // Give-up closes the view and keeps the dungeon's team.
    ASSERT_TRUE(Tap(view, "Header/LastButton/GiveUp"));
    EXPECT_EQ(Manager()->GetSingletonView<DungeonHeroRecruitView>(), nullptr);
    EXPECT_NE(DungeonSlot(30003), nullptr);
    EXPECT_TRUE(entered.empty());
}

TEST_F(DungeonRunTest, ChallengeRefusedOverTheBudgetThenWonAndOkReturnsToTheDifficulties) {
    auto* view = EnterFirstDifficulty();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Buy(view, 30003));
    // A team worth more than the budget (merged copies are counted at the full price) may not
    // challenge.
    DungeonSlot(30003)->StayNum += 1;
    // One more StayNum on a hero priced 3 makes the team worth 6 against a budget of 5. It is
    // written into the slot because a second purchase, with 2 Coppers left, would be refused
    // before the team got that far.
    ASSERT_TRUE(Tap(view, "Bottom/Chanllenge"));
    EXPECT_TRUE(Toasted("侠客总价超出预算"));
    EXPECT_TRUE(entered.empty());
    // Back to a worth of 3, so the same tap on the same team now passes.
    DungeonSlot(30003)->StayNum -= 1;

    ASSERT_TRUE(Tap(view, "Bottom/Chanllenge"));
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].LevelType, LevelType::BossChallenge);
    Manager()->CloseAllView({}, true); // the battle takes the screen
    Engine::TestLoop::Frames(2);

    ResultOf(LevelResult::Win);
    auto* result = WaitForView<DungeonBattleFinalView>();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(Shown(result, "Root/Win"));
    EXPECT_FALSE(Shown(result, "Root/Lose"));
    // The count is fixed although the rewards are drawn: the first difficulty's silver has Min and
    // Max both at 30, and its other item has probability 1.0.
    EXPECT_EQ(
        At(result, "Root/Win/Grid")->GetComponent<Game::Runtime::CommonItemGridAdapter>()->GetItemsCount(), 2)
        << "silver and YuanBao granted";
    EXPECT_EQ(TextAt(result, "Root/CommonBtn/Text"), "确定");
    EXPECT_EQ(TextAt(result, "Root/BatOutcomeBtn/Text (Legacy)"), "伤害统计");
    // The panel's title plays its first animation once, then loops the second.
    Engine::SkeletonGraphic* title = result->CurSkeletonGraphic();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetAnimationState()->GetCurrent(0)->AnimationName(), "Win_in");
    // Long enough for the first animation to end and the looping one to take over.
    Seconds(1.5);
    Engine::TrackEntry* now = title->GetAnimationState()->GetCurrent(0);
    EXPECT_EQ(now->AnimationName(), "Win_loop");
    EXPECT_TRUE(now->loop);

    ASSERT_TRUE(Tap(result, "Root/BatOutcomeBtn"));
    // The statistics open over the result view without replacing it; its OK button is tapped
    // further down.
    EXPECT_NE(WaitForView<Game::Battle::DamageStatisticsView>(), nullptr);
    Manager()->CloseView<Game::Battle::DamageStatisticsView>();
    Engine::TestLoop::Frames(2);

    // OK leaves the battle: the difficulty view again, with the next difficulty open.
    ASSERT_TRUE(Tap(result, "Root/CommonBtn"));
    // The way back travels as the action of a LeaveBattleEvent, which the handler registered in
    // BuildDungeons runs.
    auto* difficulties = WaitForView<DungeonChallengeCustomsView>();
    ASSERT_NE(difficulties, nullptr);
    EXPECT_EQ(Manager()->GetSingletonView<DungeonBattleFinalView>(), nullptr);
    const auto rows = Children(difficulties, "Rows/ContentRoot");
    ASSERT_EQ(rows.size(), 3u);
    // Only the first of the three difficulties was won, so row 1 is open and row 2 stays closed.
    EXPECT_TRUE(ShownIn(rows[1], "ChallengeBtn/UnLock"));
    EXPECT_FALSE(ShownIn(rows[2], "ChallengeBtn/UnLock"));
    EXPECT_EQ(Manager()->GetSingletonView<DungeonChallengeView>(), nullptr);

    // Its back button brings the list back, and the list's back the hub under the tab bar.
    ASSERT_TRUE(Tap(difficulties, "BackBtn"));
    auto* list = WaitForView<DungeonChallengeView>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Tap(list, "ViewButtom/BackBtn"));
    EXPECT_NE(WaitForView<Game::Runtime::MainDungeonView>(), nullptr);
    EXPECT_NE(Manager()->GetSingletonView<Game::Runtime::CommonView>(), nullptr);
}

TEST_F(DungeonRunTest, LossShowsTheHintsWithoutGridAndOkAlwaysCloses) {
    BuildDungeons();
    using Game::Runtime::DungeonBattleFinalViewParam;
    struct Case {
        bool win;
        bool withAction;
    };
    // The two flags are crossed: a loss with an action and a win without one, so each flag takes
    // both values in two passes.
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.win);
        auto param = std::make_shared<DungeonBattleFinalViewParam>();
        int ran = 0;
        // An empty list still counts as a win; left unset, the result is a loss.
        if (c.win) param->RewardList.emplace(); // a win that granted nothing
        if (c.withAction) param->FinalOkAction = [&ran] { ++ran; };
        auto* view = Open<DungeonBattleFinalView>(param);
        ASSERT_NE(view, nullptr);
        Engine::TestLoop::Frames(1);
        EXPECT_EQ(Shown(view, "Root/Win"), c.win);
        EXPECT_EQ(Shown(view, "Root/Lose"), !c.win);
        EXPECT_EQ(
            At(view, "Root/Win/Grid")->GetComponent<Game::Runtime::CommonItemGridAdapter>()->GetItemsCount(),
            0);
        if (!c.win) {
            EXPECT_EQ(TextAt(view, "Root/Lose/Des/Text"), "提升建议");
            EXPECT_EQ(TextAt(view, "Root/Lose/Des/Image (4)/Text (Legacy)"), "装备神兵");
            // Compared with the first animation of the title's own asset, so no name has to be
            // written here.
            EXPECT_EQ(view->CurSkeletonGraphic()->GetAnimationState()->GetCurrent(0)->AnimationName(),
                      view->CurSkeletonGraphic()->GetSkeletonDataAsset()->Animations()[0].name);
        }
        ASSERT_TRUE(Tap(view, "Root/CommonBtn"));
        // The action is optional: it runs once when given, and the view closes either way.
        EXPECT_EQ(ran, c.withAction ? 1 : 0);
        EXPECT_EQ(Manager()->GetSingletonView<DungeonBattleFinalView>(), nullptr);
        Seconds(6);
    }
}

} // namespace
} // namespace DungeonViews
