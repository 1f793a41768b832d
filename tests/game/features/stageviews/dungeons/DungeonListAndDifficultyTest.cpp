/*
 * Drives the dungeon list and the difficulty view above it through the real flow, then reads the
 * resulting scene objects by path. A test enters through EnterDungeons, changes counts, chapter
 * progress or the payment flag, and looks the cards up again with Card. Refresh events make the
 * open list pick up changed progress, while frames or seconds are run where a result may arrive
 * later. Difficulty progress has to be set before the card is tapped, because the rows are checked
 * as soon as the view opens.
 */
#include <gtest/gtest.h>

#include "config/tables/dungeons/DungeonTables.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/ColorUtility.h"
#include "framework/resources/ResManager.h"
#include "framework/ui/views/UIMessageView.h"
#include "game/common/CommonView.h"
#include "game/features/stages/views/MainDungeonView.h"
#include "game/features/stages/views/dungeons/DungeonChallengeCustomsView.h"
#include "game/features/stages/views/dungeons/DungeonChallengeView.h"
#include "game/features/stages/views/dungeons/DungeonHeroRecruitView.h"
#include "tests/game/features/stageviews/dungeons/DungeonViewsFixture.h"
#include "tests/support/Matchers.h"

namespace DungeonViews {
namespace {

using Game::Runtime::DungeonChallengeCustomsView;
using Game::Runtime::DungeonChallengeView;
using Game::Runtime::DungeonChanllengeListAdapter;
using Game::Runtime::DungeonHeroRecruitView;
using Lumo::Manager::ResManager;

class DungeonListTest : public DungeonViewsTest {
protected:
    // BuildDungeons has to come first, since the flow and the data used by the click are set up
    // there. The result can be null, so callers assert it before reading the view.
    DungeonChallengeView* EnterDungeons() {
        BuildDungeons();
        DungeonFlow().OnClickMainChallengeBtn(0, LevelType::BossChallenge);
        return WaitForView<DungeonChallengeView>();
    }
    // The adapter gives out holders for visible items only, so an index scrolled out of view
    // yields nullptr. Look the card up again after a refresh instead of keeping the old pointer,
    // as a holder may by then show another item.
    static Engine::SceneObject* Card(DungeonChallengeView* view, int index) {
        auto* list = At(view, "List")->GetComponent<DungeonChanllengeListAdapter>();
        Engine::ItemViewsHolder* h = list ? list->GetItemViewsHolderIfVisible(index) : nullptr;
        return h ? h->Object() : nullptr;
    }
};

TEST_F(DungeonListTest, CardsShowOpenAndLockedDungeonsAndFollowTheCoin) {
    auto* view = EnterDungeons();
    ASSERT_NE(view, nullptr);
    SetCount(kSilver, 1234);
    EXPECT_EQ(At(view, "List")->GetComponent<DungeonChanllengeListAdapter>()->GetItemsCount(), 2);

    // No main chapter passed: dungeon 1 (needs 0) is open, dungeon 2 (needs 1) is locked.
    Engine::SceneObject* open = Card(view, 0);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->name, "DungeonTopItem1");
    EXPECT_TRUE(ShownIn(open, "UnLockGo"));
    EXPECT_TRUE(ShownIn(open, "CoinGo"));
    EXPECT_FALSE(ShownIn(open, "LockGo"));
    EXPECT_FALSE(ShownIn(open, "NoticeGo")) << "the rules button belongs to the second mode";
    EXPECT_EQ(TextIn(open, "CoinGo/CoinNumText"), "1234");
    EXPECT_EQ(TextIn(open, "UnLockGo/RecomendText"), "推荐门派");
    Engine::Transform* careers = open->GetTransform()->Find("UnLockGo/RootContent");
    // Fatal on purpose: the next two lines dereference children 0 and 1.
    ASSERT_EQ(careers->ChildCount(), 2);
    EXPECT_EQ(TextIn(careers->GetChild(0)->GetSceneObject(), "Text"), "剑客");
    EXPECT_EQ(TextIn(careers->GetChild(1)->GetSceneObject(), "Text"), "刀客");
    auto* boss =
        open->GetTransform()->Find("HeroSkeleton")->GetSceneObject()->GetComponent<Engine::SkeletonGraphic>();
    ASSERT_NE(boss->GetSkeletonDataAsset(), nullptr) << "the boss's skeleton is shown";
    EXPECT_TRUE(boss->HasAnimation("idle"));

    Engine::SceneObject* locked = Card(view, 1);
    ASSERT_NE(locked, nullptr);
    EXPECT_TRUE(ShownIn(locked, "LockGo"));
    EXPECT_FALSE(ShownIn(locked, "UnLockGo"));
    EXPECT_FALSE(ShownIn(locked, "CoinGo"));
    EXPECT_EQ(TextIn(locked, "LockGo/LockText"), "通关第1章开启");
    // A locked card still accepts the tap; the refusal shows as a toast and as no difficulty view.
    // The card's label ends in 开启 and the toast in 解锁, so these are two separate texts.
    ASSERT_TRUE(TapObject(locked));
    EXPECT_TRUE(Toasted("通关第1章解锁"));
    EXPECT_EQ(Manager()->GetSingletonView<DungeonChallengeCustomsView>(), nullptr);

    // The coin's count changes elsewhere (a store purchase): the open card follows it.
    SetCount(kSilver, 20000);
    // The expected text goes through LongFormat, so the check does not depend on how 20000 is
    // shortened.
    EXPECT_EQ(TextIn(open, "CoinGo/CoinNumText"), StaticHelper::LongFormat(20000));

    // Passing exactly the chapter it needs opens dungeon 2.
    Chapters().SetHighestChapter(2);
    architecture->SendEvent(Game::Runtime::RefreshDungeonChallengeEvent{});
    Engine::TestLoop::Frames(2);
    EXPECT_TRUE(ShownIn(Card(view, 1), "UnLockGo"));
    EXPECT_EQ(Card(view, 1)->GetTransform()->Find("UnLockGo/RootContent")->ChildCount(), 0)
        << "a dungeon without favoured careers lists none";
}

TEST_F(DungeonListTest, PassButtonOnlyWithPaymentsAndBackReleasesTheLoads) {
    auto* view = EnterDungeons();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(Shown(view, "ViewButtom/ChallengeOrderBtn")) << "no payments: no pass";
    StaticHelper::IsCanPay = true;
    // No frame is run between the event and the check, so the button has to change inside the
    // event's handler.
    architecture->SendEvent(Game::Runtime::RefreshDungeonChallengeEvent{});
    EXPECT_TRUE(Shown(view, "ViewButtom/ChallengeOrderBtn"));
    EXPECT_TRUE(Dungeons().IsHaveEnterCustoms) << "entering the list starts the pass season";
    EXPECT_TRUE(ResManager::IsLoaded("Dungeon1_Boss"));
    EXPECT_TRUE(ResManager::IsLoaded("HeroNameIcon"));

    bool jumped = false;
    // Registered before the tap, because the jump is sent while the tap is handled. The handler
    // holds a reference to the local flag, so the event must not be sent once this body has
    // returned.
    architecture->RegisterEvent<Game::Runtime::JumpToTargetViewEvent>(
        Lumo::Action<const Game::Runtime::JumpToTargetViewEvent&>(
            [&](const Game::Runtime::JumpToTargetViewEvent& e) {
                jumped = e.Type == Game::Runtime::ViewType::Challenge;
            }));
    ASSERT_TRUE(Tap(view, "ViewButtom/BackBtn"));
    EXPECT_TRUE(jumped) << "back to the challenge tab";
    EXPECT_EQ(Manager()->GetSingletonView<DungeonChallengeView>(), nullptr);
    EXPECT_NE(WaitForView<Game::Runtime::MainDungeonView>(), nullptr) << "on the hub";
    EXPECT_NE(Manager()->GetSingletonView<Game::Runtime::CommonView>(), nullptr) << "under the tab bar";
    // Unloading need not happen at the moment of closing; six simulated seconds leave room for a
    // delayed release.
    Seconds(6);
    EXPECT_FALSE(ResManager::IsLoaded("Dungeon1_Boss")) << "the bosses' skeletons go with the list";
    EXPECT_FALSE(ResManager::IsLoaded("HeroNameIcon"));
}

TEST_F(DungeonListTest, DifficultyRowsOpenUpToTheUnlockValue) {
    auto* list = EnterDungeons();
    ASSERT_NE(list, nullptr);
    Dungeons().ThroghIdGetValue(1);
    Dungeons().SetCustomsDic(1); // difficulty 1 passed: 1 and 2 open, 3 locked
    ASSERT_TRUE(TapObject(Card(list, 0)));
    auto* view = WaitForView<DungeonChallengeCustomsView>();
    ASSERT_NE(view, nullptr);
    EXPECT_NE(Manager()->GetSingletonView<DungeonChallengeView>(), nullptr) << "the list stays underneath";

    // The card in its second mode: the rules button instead of the challenge.
    EXPECT_TRUE(Shown(view, "DungeonTopShowHelper/NoticeGo"));
    ASSERT_TRUE(Tap(view, "DungeonTopShowHelper/NoticeGo/NoticeBtn"));
    Engine::TestLoop::Frames(3);
    const auto popups = Manager()->GetViews(typeid(Lumo::Game::UI::UIMessageView));
    // The null test runs before size(), and exactly one popup makes front() valid below.
    ASSERT_TRUE(popups && popups->size() == 1u) << "the store's rules";
    Lumo::UI::UIView* rules = popups->front();
    // Param is held by its base type, so the cast gives null if the popup was opened with another
    // kind of parameter. The view keeps ownership; the strings are therefore read before Close.
    auto* rulesParam = dynamic_cast<Lumo::Game::UI::UIMessageViewParam*>(rules->Param.get());
    ASSERT_NE(rulesParam, nullptr);
    EXPECT_EQ(rulesParam->title, "规则说明");
    EXPECT_EQ(rulesParam->content, "商店规则");
    rules->Close(true);
    Seconds(1);
    EXPECT_EQ(TextAt(view, "ArtifactGo/Text (Legacy)"), "可能掉落");
    EXPECT_EQ(TextAt(view, "ViewButtom/StoreBtn/Text"), "兑换商店");

    const auto rows = Children(view, "Rows/ContentRoot");
    ASSERT_EQ(rows.size(), 3u);
    struct Row {
        bool open;
        const char* des;
        const char* boss;
        bool bonus;
    };
    // Open means at most one above the passed difficulty: with 1 passed, 1 and 2 are open and 3 is
    // locked. The bonus mark is independent of that, as open row 1 has none.
    const Row expected[] = {{true, "难度1：初阶", "Lv.10", false},
                            {true, "难度2：中阶", "Lv.20", true},
                            {false, "难度3：高阶", "Lv.30", false}};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ShownIn(rows[i], "ChallengeBtn/UnLock"), expected[i].open);
        EXPECT_EQ(ShownIn(rows[i], "ChallengeBtn/Lock"), !expected[i].open);
        // Each state has its own label object, so the path is chosen together with the expected
        // text.
        EXPECT_EQ(TextIn(rows[i], expected[i].open ? "ChallengeBtn/UnLock/Text" : "ChallengeBtn/Lock/Text"),
                  expected[i].open ? "挑战" : "未解锁");
        EXPECT_EQ(TextIn(rows[i], "Icon/DesText"), expected[i].des);
        EXPECT_EQ(TextIn(rows[i], "Icon/BossLevel"), expected[i].boss);
        EXPECT_EQ(ShownIn(rows[i], "ValueDescIcon"), expected[i].bonus);
        EXPECT_THAT(
            TextOf(rows[i], "Icon/DesText")->GetColor(),
            TestSupport::ColorEq(
                Engine::ColorUtility::TryParseHtmlString(expected[i].open ? "#344258" : "#FD4441").value()));
    }
    EXPECT_EQ(TextIn(rows[0], "ChallengeBtn/UnLock/NumText"), "6");
    EXPECT_EQ(TextIn(rows[1], "ValueDescIcon/Text"), "+10%");
    EXPECT_EQ(Children(view, "ArtifactGo/ArtifactContent").size(), 2u)
        << "the hardest difficulty shows its first two artifacts";

    // A locked row does nothing, not even the stamina check.
    SetCount(kTiLi, 0);
    ASSERT_TRUE(TapObject(rows[2]->GetTransform()->Find("ChallengeBtn")->GetSceneObject()));
    EXPECT_TRUE(Toasts().empty());
    EXPECT_EQ(Manager()->GetSingletonView<DungeonHeroRecruitView>(), nullptr);
    // An open row without the stamina is refused with the stamina toast.
    ASSERT_TRUE(TapObject(rows[1]->GetTransform()->Find("ChallengeBtn")->GetSceneObject()));
    EXPECT_TRUE(Toasted("体力不足"));
    EXPECT_EQ(Manager()->GetSingletonView<DungeonHeroRecruitView>(), nullptr);
    // A passed difficulty stays open and can be played again.
    SetCount(kTiLi, 6);
    ASSERT_TRUE(TapObject(rows[0]->GetTransform()->Find("ChallengeBtn")->GetSceneObject()));
    EXPECT_NE(WaitForView<DungeonHeroRecruitView>(), nullptr);
    // The tap also records the chosen difficulty, which the recruit view's test data identifies as
    // 11 for the first row.
    EXPECT_EQ(Dungeons().CurDungeonDifficultCfg->Id, 11);

    // Back from the difficulty view while the list is open changes nothing else.
    Manager()->CloseView<DungeonHeroRecruitView>();
    ASSERT_TRUE(Tap(view, "BackBtn"));
    EXPECT_EQ(Manager()->GetSingletonView<DungeonChallengeCustomsView>(), nullptr);
    EXPECT_NE(Manager()->GetSingletonView<DungeonChallengeView>(), nullptr);
}

} // namespace
} // namespace DungeonViews
