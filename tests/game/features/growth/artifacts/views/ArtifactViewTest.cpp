/*
 * Runs the main artifact screen against the model: a grid of the artifacts not worn, a row of
 * slots for those worn, and the totals and debris count beside them. Grid and slots follow the
 * same model state, so dressing through the tips moves an artifact from one to the other while the
 * screen stays open. Cell, GridIds and Slot read the live screen, so tests call them again after a
 * change. The last two tests cover the preload of the animations, which must not keep the screen
 * shut when a load fails or never answers.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/ColorUtility.h"
#include "game/features/growth/artifacts/views/ArtifactTipsView.h"
#include "game/features/growth/artifacts/views/ArtifactView.h"
#include "tests/game/features/growth/artifacts/views/ArtifactViewsFixture.h"
#include "tests/support/Await.h"
#include "tests/support/LogCapture.h"

namespace ArtifactViewsTest {
namespace {

class ArtifactViewTest : public ArtifactViewsTest {
protected:
    ArtifactView* OpenScreen() { return OpenAndWait<ArtifactView>(); }
    // Asks the grid adapter, because only a row in view has a holder; a row scrolled out of sight
    // gives null. The index counts rows in the order GridIds returns them.
    static Engine::SceneObject* Cell(ArtifactView* view, int index) {
        auto* grid = At(view, "ArtifactGrid")->GetComponent<ArtifactGridAdapter>();
        Engine::ItemViewsHolder* h = grid ? grid->GetItemViewsHolderIfVisible(index) : nullptr;
        return h ? h->Object() : nullptr;
    }
    // Reads the adapter's data and not its cells, so rows outside the visible part are included.
    static std::vector<int32_t> GridIds(ArtifactView* view) {
        std::vector<int32_t> ids;
        for (const auto* row : At(view, "ArtifactGrid")->GetComponent<ArtifactGridAdapter>()->Data)
            ids.push_back(row->ID);
        return ids;
    }
    static Engine::SceneObject* Slot(ArtifactView* view, int index) {
        return At(view, "SlotsScroll/Viewport/Content")->GetTransform()->GetChild(index)->GetSceneObject();
    }
    // The parameter the open tips were given, which tells the id and the form asked for. Null when
    // there are no tips or their parameter is of another type.
    static ArtifactTipsViewParam* TipsParam() {
        auto* tips = Manager()->GetSingletonView<ArtifactTipsView>();
        return tips ? dynamic_cast<ArtifactTipsViewParam*>(tips->Param.get()) : nullptr;
    }
};

TEST_F(ArtifactViewTest, WithoutArtifactsEveryRowIsGreyedInTableOrderAndOpensTheTipsWithoutButtons) {
    Build();
    SetCount(kDebris, 37);
    ArtifactView* view = OpenScreen();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TextAt(view, "Top/Title"), "神器");
    EXPECT_EQ(TextAt(view, "Res/ResNum"), "37");
    // The second number counts all four slots, locked ones included; chapter 2 has opened just two
    // of them.
    EXPECT_EQ(TextAt(view, "DressedArtifactNum"), "已装备（<Color=#48FE89>0</color>/4）");
    // By id the bell, 4, would come first, and by quality it would stand before the SR jade. Its
    // last place shows that unowned rows keep the order of the table.
    EXPECT_EQ(GridIds(view), (std::vector<int32_t>{kUR, kSSR, kSR, kBell}));
    const Engine::Color grey = *Engine::ColorUtility::TryParseHtmlString("#717171");
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        Engine::SceneObject* cell = Cell(view, i);
        // Each of the four rows needs a cell here, so the grid must fit them all without
        // scrolling.
        ASSERT_NE(cell, nullptr);
        EXPECT_FALSE(Shown(Under(cell, "Views/StarGroup")));
        EXPECT_FALSE(Shown(Under(cell, "Views/LevelBg")));
        EXPECT_FALSE(Shown(Under(cell, "Views/NameBg/RedDot")));
        EXPECT_TRUE(Shown(Under(cell, "Views/NotGetDesc")));
        EXPECT_EQ(TextOf(Under(cell, "Views/NotGetDesc/Text")), "未获得");
        EXPECT_EQ(Under(cell, "Views/ArtifactSpine")->GetComponent<Engine::SkeletonGraphic>()->GetColor(),
                  grey);
        EXPECT_EQ(Playing(Under(cell, "Views/ArtifactSpine")), "") << "no animation for what is not owned";
    }
    EXPECT_EQ(TextOf(Under(Cell(view, 0), "Views/NameBg/Name")), "倚天剑");

    ASSERT_TRUE(Tap(Under(Cell(view, 1), "Views/ArtifactSpine")));
    ASSERT_NE(WaitForView<ArtifactTipsView>(), nullptr);
    ASSERT_NE(TipsParam(), nullptr);
    EXPECT_EQ(TipsParam()->Id, kSSR);
    EXPECT_EQ(TipsParam()->ArtifactTipType, ArtifactTipType::Common);

    // More debris elsewhere shows at once.
    SetCount(kDebris, 12500);
    // 12500 is 1.25 in units of ten thousand and shows as 1.3: this count is rounded to one
    // decimal, while the attribute totals are cut.
    EXPECT_EQ(TextAt(view, "Res/ResNum"), "1.3万");
}

TEST_F(ArtifactViewTest, DressingMovesTheCellIntoTheFirstFreeSlotAndTakingOffPutsItBack) {
    Build();
    Own(kUR, 3, 2);
    Own(kSSR);
    ArtifactView* view = OpenScreen();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(GridIds(view), (std::vector<int32_t>{kUR, kSSR, kSR, kBell})) << "owned first, by star";
    Engine::SceneObject* owned = Cell(view, 0);
    EXPECT_EQ(TextOf(Under(owned, "Views/LevelBg/Level")), "+3");
    EXPECT_TRUE(Shown(Under(owned, "Views/LevelBg")));
    EXPECT_EQ(Stars(Under(owned, "Views/StarGroup")), "11000");
    EXPECT_EQ(Playing(Under(owned, "Views/ArtifactSpine")), "animation");
    EXPECT_FALSE(Shown(Under(Cell(view, 1), "Views/LevelBg"))) << "level 0 has no badge";
    EXPECT_EQ(TextOf(Under(Slot(view, 0), "UnlockedTrans/Name")), "空栏位");
    EXPECT_FALSE(Shown(Under(Slot(view, 0), "UnlockedTrans/ArtifactSpine")));

    ASSERT_TRUE(Tap(Under(owned, "Views/ArtifactSpine")));
    auto* tips = WaitForView<ArtifactTipsView>();
    ASSERT_NE(tips, nullptr);
    // An owned artifact opens the form with buttons, where an unowned one opens the Common form.
    EXPECT_EQ(TipsParam()->ArtifactTipType, ArtifactTipType::ShowBottom);
    ASSERT_TRUE(Tap(tips, "Bg/ButtonGroup/DressOrTakeOffBtn"));
    Engine::TestLoop::Frames(30);
    EXPECT_FALSE(IsOpen<ArtifactTipsView>()) << "a dress closes the tips";
    // A worn artifact leaves the grid's data altogether; it is not just marked or hidden there.
    EXPECT_EQ(GridIds(view), (std::vector<int32_t>{kSSR, kSR, kBell}));
    EXPECT_EQ(TextAt(view, "DressedArtifactNum"), "已装备（<Color=#48FE89>1</color>/4）");
    // The slot draws the same name, level, stars and animation as the cell did, so the state set
    // by Own must arrive here unchanged.
    Engine::SceneObject* slot = Slot(view, 0);
    EXPECT_EQ(TextOf(Under(slot, "UnlockedTrans/Name")), "倚天剑");
    EXPECT_EQ(TextOf(Under(slot, "UnlockedTrans/LevelBg/Level")), "+3");
    EXPECT_EQ(Stars(Under(slot, "UnlockedTrans/StarGroup")), "11000");
    EXPECT_EQ(Playing(Under(slot, "UnlockedTrans/ArtifactSpine")), "animation");

    // The slot's tips take it off again; it goes back to its sorted place.
    ASSERT_TRUE(Tap(Under(slot, "ShowTipsBtn")));
    tips = WaitForView<ArtifactTipsView>();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(TextAt(tips, "Bg/ButtonGroup/DressOrTakeOffBtn/Text"), "卸下");
    ASSERT_TRUE(Tap(tips, "Bg/ButtonGroup/DressOrTakeOffBtn"));
    Engine::TestLoop::Frames(30);
    EXPECT_EQ(GridIds(view), (std::vector<int32_t>{kUR, kSSR, kSR, kBell}));
    EXPECT_EQ(TextOf(Under(Slot(view, 0), "UnlockedTrans/Name")), "空栏位");
}

TEST_F(ArtifactViewTest, SlotsAboveTheUnlockedCountShowOnlyTheirChapterAndAnEmptySlotOpensNothing) {
    Build(2); // slots 1 and 2 open; 3 waits for chapter 3, 4 for chapter 2
    ArtifactView* view = OpenScreen();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(At(view, "SlotsScroll/Viewport/Content")->GetTransform()->ChildCount(), 4);
    // Null stands for an open slot, so one array drives the visibility checks and the lock text.
    // The open slots are the first two; the fourth stays locked although its text names chapter 2,
    // the value given to Build.
    const char* chapters[] = {nullptr, nullptr, "通关第3章解锁", "通关第2章解锁"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        Engine::SceneObject* slot = Slot(view, i);
        EXPECT_TRUE(Shown(slot));
        EXPECT_EQ(Shown(Under(slot, "UnlockedTrans")), chapters[i] == nullptr);
        EXPECT_EQ(Shown(Under(slot, "LockTrans")), chapters[i] != nullptr);
        if (chapters[i]) {
            EXPECT_EQ(TextOf(Under(slot, "LockTrans/UnlockCondition")), chapters[i]);
        }
    }
    // A locked or empty slot asks for id -1, which has no row: the tips close again at once.
    ASSERT_TRUE(Tap(Under(Slot(view, 2), "ShowTipsBtn")));
    // Enough frames for the tips to open and close themselves, so the check sees the settled
    // state.
    Engine::TestLoop::Frames(30);
    EXPECT_FALSE(IsOpen<ArtifactTipsView>());

    // A slot made from the template answers its own button.
    Own(kUR);
    Own(kSSR);
    System().DressOrTakeOffArtifact(kUR);
    System().DressOrTakeOffArtifact(kSSR);
    EXPECT_EQ(TextOf(Under(Slot(view, 1), "UnlockedTrans/Name")), "玄铁盾");
    // The shield was dressed second and sits in the second slot. Its id in the parameter proves
    // that this button asks for its own slot and not for the first one.
    ASSERT_TRUE(Tap(Under(Slot(view, 1), "ShowTipsBtn")));
    ASSERT_NE(WaitForView<ArtifactTipsView>(), nullptr);
    EXPECT_EQ(TipsParam()->Id, kSSR);
    EXPECT_EQ(TipsParam()->ArtifactTipType, ArtifactTipType::ShowBottom);
}

TEST_F(ArtifactViewTest, TotalsAreCutToOneDecimal) {
    Build();
    Own(kSR, 5);   // 100 × 1.05 in single precision is just below 105
    Own(kBell, 1); // 9 × 1.37 = 12.33
    ArtifactView* view = OpenScreen();
    ASSERT_NE(view, nullptr);
    // Neither artifact is dressed, so the totals count what is owned. Rounding would show 105 for
    // the attack; cutting a value just below it gives 104.9.
    EXPECT_EQ(TextAt(view, "Attr/AttackValue"), "攻击<color=#50FF7E>+104.9%</color>");
    EXPECT_EQ(TextAt(view, "Attr/HpValue"), "生命<color=#50FF7E>+12.3%</color>");
}

TEST_F(ArtifactViewTest, AFailedAnimationLoadCountsAsArrivedAndEveryKeyTakenIsReleased) {
    // The table must be changed before Build, which is what loads the pack. The first match is the
    // shield's animation.
    pack.sources["artifacts_artifact"] = ReplaceFirst(kArtifacts, "Artifact_50002", "Artifact_Missing");
    Build();
    Own(kUR);
    TestSupport::ExpectLog("Artifact_Missing");
    ArtifactView* view = OpenScreen();
    ASSERT_NE(view, nullptr) << "the screen opens although one animation failed";
    // One key per artifact in table order. The sword and the bell use the same animation, so its
    // key appears twice, and the failed key keeps its place.
    EXPECT_EQ(view->AnimationAssets(), (std::vector<std::string>{"Artifact_50001", "Artifact_Missing",
                                                                 "Artifact_50003", "Artifact_50001"}));
    EXPECT_TRUE(Engine::Assets::IsLoaded("Artifact_50001"));
    EXPECT_TRUE(Engine::Assets::IsLoaded("Artifact_50003"));
    view->Close(true);
    Engine::TestLoop::Frames(3);
    // A key still held after the close would leave its asset loaded, and these two checks would
    // fail.
    EXPECT_FALSE(Engine::Assets::IsLoaded("Artifact_50001"));
    EXPECT_FALSE(Engine::Assets::IsLoaded("Artifact_50003"));
}

TEST_F(ArtifactViewTest, ThePreloadWaitEndsAtItsBoundWhenACallbackNeverComes) {
    // The counter holds the loads still awaited. Nothing lowers this one, so only the limit of 5
    // can end the wait.
    auto stuck = std::make_shared<int32_t>(1);
    auto wait = WaitForPreload(stuck, 5);
    int frames = 0;
    // The stop at 20 frames keeps the test from hanging if the wait does not end.
    while (!wait.IsCompleted() && frames < 20) {
        Engine::TestLoop::Frames(1);
        ++frames;
    }
    ASSERT_TRUE(wait.IsCompleted());
    // False reports that the limit was reached with loads still open; a wait whose counter falls
    // to 0 gives true.
    EXPECT_FALSE(wait.Result());
    EXPECT_LE(frames, 6);

    auto arrived = std::make_shared<int32_t>(2);
    auto done = WaitForPreload(arrived, 100);
    *arrived = 0;
    // The test and the wait share the counter, so setting it to 0 acts as the last callback, and
    // the wait ends by that and not by its limit of 100.
    EXPECT_TRUE(TestSupport::Await(done));
}

} // namespace
} // namespace ArtifactViewsTest
