// The martial-studies frame with its tab bar, and the study page: the ladder, the chances, the
// study list and its fill, the month-card lock of automatic study and the study effect.
#include "game/features/growth/martial/views/ExcellentLearnBottomView.h"
#include "game/features/growth/martial/views/ExcellentLearnEquipView.h"
#include "game/features/growth/martial/views/ExcellentLearnStoreView.h"
#include "game/features/growth/martial/views/ExcellentLearnView.h"
#include "game/features/growth/martial/views/RapidDecompositionView.h"
#include "tests/game/features/growth/martial/views/MartialViewsFixture.h"

namespace MartialViewsTest {
namespace {

// Opens the frame, lets its tab bar bring up the pages and drives them by taps, direct calls on
// the bar, events and passing time. Chance is scripted: a test that studies queues its rolls
// before it presses, or the outcome would not be fixed. Pages are looked up when needed, since
// switching tabs closes one and opens another. Results are read from both the model and the
// screen, because a study changes the model at once while the ladder and the fill wait for the
// effect to end.
class StudyPageTest : public MartialViewsTest {
protected:
    // Waits for the study page as well, because the frame and the page inside it are separate
    // views. The page is not returned; Page() finds it afterwards.
    ExcellentLearnBottomView* OpenFrame() {
        auto* frame = OpenView<ExcellentLearnBottomView>();
        WaitFor<ExcellentLearnView>();
        return frame;
    }
    // Needs a frame that is not null, and gives null if the frame's controller has another type.
    static ELBottomController* Bar(ExcellentLearnBottomView* frame) {
        auto* c = dynamic_cast<ExcellentLearnBottomViewController*>(frame->Controller.Get());
        return c ? c->ELBottomController.Get() : nullptr;
    }
    // Asks the manager on each call, so a page opened after a tab change is found without
    // refreshing a stored pointer.
    static ExcellentLearnView* Page() { return Manager()->GetSingletonView<ExcellentLearnView>(); }
    // Gives null past the end of the ladder, but the page must be open and i must not be negative.
    static Engine::SceneObject* Tier(int i) {
        const auto& tiers = Page()->Tiers();
        return i < static_cast<int>(tiers.size()) ? tiers[static_cast<size_t>(i)].Get() : nullptr;
    }
    // One study's rolls at tier 0: the UR book (the largest of three keys), its first entry, r.
    void StudyRolls(double r) {
        // The values are used up in the order pushed, so a change in how many rolls a study draws
        // shifts those of the next study.
        for (double v : {0.1, 0.2, 0.9, 0.0, r})
            rolls->Push(v);
    }
    // Gives null for a cell that is not visible, so callers check the result before reading from
    // it.
    static ElEquipGridItemViewsHolder* Cell(ELEquipGridAdapter* grid, int i) {
        return dynamic_cast<ElEquipGridItemViewsHolder*>(grid->GetItemViewsHolderIfVisible(i));
    }
};

// Goes through the three tabs in one run: a press on the selected tab, a press during an opening,
// and a tab change that stops the study loop.
TEST_F(StudyPageTest, TheTabBarIgnoresPressesWhileAPageOpensAndTheShopTabEndsAutomaticStudy) {
    Build();
    // Automatic study needs the month card, and each study costs silver, so both are provided
    // before the frame opens.
    shop->IsHaveMonthCard = true;
    SetHave(kSilver, 10000);
    auto* frame = OpenFrame();
    ASSERT_NE(frame, nullptr);
    ELBottomController* bar = Bar(frame);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(IsOpen<ExcellentLearnView>()) << "the frame opens on the study page";

    Tap(frame, "Bottom/Study");
    EXPECT_EQ(bar->CurrViewType, ELViewType::Study) << "the selected tab does nothing";
    EXPECT_FALSE(bar->IsOpeningView());

    // Called directly and not by a tap, so no frame passes between the two presses and the first
    // page is still opening when the second one comes.
    bar->ChangeView(ELViewType::JueXue);
    ASSERT_TRUE(bar->IsOpeningView());
    bar->ChangeView(ELViewType::Shop);
    EXPECT_EQ(bar->CurrViewType, ELViewType::JueXue) << "a press while a page opens is ignored";
    EXPECT_FALSE(IsOpen<ExcellentLearnView>()) << "the old page closes first";
    // Waiting for the page also ends the opening state, after which the bar accepts presses again.
    WaitFor<ExcellentLearnEquipView>();
    EXPECT_TRUE(IsOpen<ExcellentLearnEquipView>());
    EXPECT_FALSE(bar->IsOpeningView());
    EXPECT_TRUE(Shown(frame, "Bottom/JueXue/UpIcon"));
    EXPECT_FALSE(Shown(frame, "Bottom/Study/UpIcon"));
    EXPECT_EQ(ColorOf(At(frame, "Bottom/Study/Title")), "#DAC892");

    Tap(frame, "Bottom/Study");
    WaitFor<ExcellentLearnView>();
    // Two sets are queued although one study is expected. A loop that went on would find rolls for
    // another book, and the count of 1 below would then fail.
    StudyRolls(0.0);
    StudyRolls(0.0);
    Tap(Page(), "Root/BottomBg/AutoStudyBtn");
    ASSERT_TRUE(Model().IsAutoStudyHaveOpen);
    EXPECT_EQ(Model().GetGainBookList().size(), 1u) << "the loop studies at once";

    Tap(frame, "Bottom/Shop");
    EXPECT_FALSE(Model().IsAutoStudyHaveOpen) << "closing the study page ends automatic study";
    WaitFor<ExcellentLearnStoreView>();
    EXPECT_TRUE(IsOpen<ExcellentLearnStoreView>());
    EXPECT_FALSE(IsOpen<ExcellentLearnView>());
    // Time has to pass before the count means anything, since a loop left running would study
    // again only later.
    Seconds(2);
    EXPECT_EQ(Model().GetGainBookList().size(), 1u) << "no study after the page closed";

    // The frame's back button closes the page inside it together with the frame.
    Tap(frame, "Top/BackCloseBtn", 4);
    EXPECT_FALSE(IsOpen<ExcellentLearnStoreView>());
    EXPECT_FALSE(IsOpen<ExcellentLearnBottomView>());
}

// The frame is closed while the slot tab is selected, so the reopened bar has to return to the
// study tab rather than keep its last state.
TEST_F(StudyPageTest, AFrameOpenedAgainBeforeItIsDestroyedOpensOnTheStudyPage) {
    Build();
    auto* frame = OpenFrame();
    ASSERT_NE(frame, nullptr);
    Tap(frame, "Bottom/JueXue");
    WaitFor<ExcellentLearnEquipView>();
    ASSERT_TRUE(IsOpen<ExcellentLearnEquipView>());
    Tap(frame, "Top/BackCloseBtn", 4);
    ASSERT_FALSE(IsOpen<ExcellentLearnBottomView>());

    // Within its destroy delay the closed frame itself comes back, with its tab bar.
    auto* again = OpenFrame();
    // The same pointer shows that the frame was reused and not created anew, which is the case
    // this test is about.
    ASSERT_EQ(again, frame);
    EXPECT_TRUE(IsOpen<ExcellentLearnView>()) << "the frame opens on the study page";
    EXPECT_EQ(Bar(again)->CurrViewType, ELViewType::Study);
    EXPECT_TRUE(Shown(again, "Bottom/Study/UpIcon"));
    EXPECT_FALSE(Shown(again, "Bottom/JueXue/UpIcon"));
    // Had the bar kept the slot tab as its current one, this press would count as one on the
    // selected tab and do nothing.
    Tap(again, "Bottom/JueXue");
    WaitFor<ExcellentLearnEquipView>();
    EXPECT_TRUE(IsOpen<ExcellentLearnEquipView>()) << "the slot tab opens its page again";
}

// With index 1 current, only the middle one of the three tiers has the highlight and no mask.
TEST_F(StudyPageTest, TheLadderMarksTheCurrentTierAndTheLastTierHasNoArrow) {
    // Changes a single field of the second row and leaves the rest of the table as the fixture has
    // it. The places in the list match the labels: 0.15 at index 2 becomes P2 with 15%, 0.85 at
    // index 4 becomes P4 with 85%.
    nlohmann::json gains = nlohmann::json::parse(pack.sources["excellentlearngain"]);
    gains[1]["RankProbability"] = {0, 0, 0.15, 0, 0.85};
    pack.sources["excellentlearngain"] = gains.dump();
    Build();
    // Set before the frame opens, so the first drawing already marks the middle tier.
    Model().SetCurStudyHeroIndex(1);
    OpenFrame();
    ASSERT_EQ(Page()->Tiers().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Shown(Under(Tier(i), "Bg")), i == 1);
        EXPECT_EQ(Shown(Under(Tier(i), "Mask")), i != 1);
        // The arrow leads on to the next tier, so index 2, the last of three, has none.
        EXPECT_EQ(Shown(Under(Tier(i), "Arrow")), i != 2);
        EXPECT_EQ(ColorOf(Under(Tier(i), "ConsunResBg/NumText")), i == 1 ? "#47FB86" : "#FFFFFF");
    }
    EXPECT_EQ(TextOf(Under(Tier(0), "ConsunResBg/NumText")), "100");
    EXPECT_EQ(TextOf(Under(Tier(2), "ConsunResBg/NumText")), "3");
    EXPECT_EQ(SpriteOf(Under(Tier(1), "CommonItem/Views")), "cube_R");
    // The current tier's chances, in their short form.
    EXPECT_EQ(TextAt(Page(), "Root/Top/Probability/P2"), "15%");
    EXPECT_EQ(TextAt(Page(), "Root/Top/Probability/P3"), "0%");
    EXPECT_EQ(TextAt(Page(), "Root/Top/Probability/P4"), "85%");

    // A tier other than the current one is refused by the system.
    SetHave(kSilver, 10000);
    // The silver covers this tier's price of 100 many times over, so the refusal comes from the
    // tier and not from a lack of money.
    Tap(Under(Tier(0), "CommonItem/Views"));
    EXPECT_TRUE(Model().GetGainBookList().empty());
    EXPECT_EQ(screens->toasts, (std::vector<std::string>{"CommonToastDes2"}));
}

// Two of three books keep the normal colour; the third reaches the capacity and turns the count
// red.
TEST_F(StudyPageTest, TheFillTurnsRedAtCapacity) {
    struct Case {
        int books;
        const char* color;
    };
    for (const Case c : {Case{2, "#FFEF9A"}, Case{3, "#FE4343"}}) {
        SCOPED_TRACE(c.books);
        // The study list starts empty for each case. Without a new build the second case would
        // count five books instead of three.
        Build();
        for (int i = 0; i < c.books; ++i)
            InStudy(MartialTest::kNg);
        OpenFrame();
        Engine::SceneObject* fill = At(Page(), "Root/Center/SlotUseNum");
        EXPECT_EQ(TextOf(fill), "绝学：" + std::to_string(c.books) + "/3");
        EXPECT_EQ(ColorOf(fill), c.color);
    }
}

// Follows one button through its states: locked without the month card, ready, running and
// resting, then stopped.
TEST_F(StudyPageTest, AutomaticStudyShowsTheMonthCardLockAndRestsItsButton) {
    Build();
    OpenFrame();
    ExcellentLearnView* page = Page();
    EXPECT_TRUE(Shown(page, "Root/BottomBg/AutoStudyBtn/Lock"));
    EXPECT_EQ(TextAt(page, "Root/BottomBg/AutoStudyBtn/Text"), "JXAutoStudy");
    EXPECT_EQ(SpriteOf(At(page, "Root/BottomBg/AutoStudyBtn")), "Common_Btn_1_2_n");
    EXPECT_EQ(ColorOf(At(page, "Root/BottomBg/AutoStudyBtn/Text")), "#454239");
    // The locked button still takes the press and answers with a toast, but the loop does not
    // start.
    Tap(page, "Root/BottomBg/AutoStudyBtn");
    EXPECT_EQ(screens->toasts, (std::vector<std::string>{"JXToastDes18"}));
    EXPECT_FALSE(Model().IsAutoStudyHaveOpen);
    // Lets any rest that follows the press run out, so that the next press is accepted.
    Seconds(1);

    shop->IsHaveMonthCard = true;
    SetHave(kSilver, 10000);
    // The page is already open, so the event asks it to redraw its lock and sprite now that the
    // card is held.
    ViewKit::Send(RefreshExcellenLearnUIEvent{});
    EXPECT_FALSE(Shown(page, "Root/BottomBg/AutoStudyBtn/Lock"));
    EXPECT_EQ(SpriteOf(At(page, "Root/BottomBg/AutoStudyBtn")), "Common_Btn_1_1_n");
    // The loop keeps running while time passes below, so rolls for a second study are ready as
    // well.
    StudyRolls(0.0);
    StudyRolls(0.0);
    Tap(page, "Root/BottomBg/AutoStudyBtn");
    ASSERT_TRUE(Model().IsAutoStudyHaveOpen);
    EXPECT_EQ(TextAt(page, "Root/BottomBg/AutoStudyBtn/Text"), "JXCloseAutoStudy");
    auto* button = At(page, "Root/BottomBg/AutoStudyBtn")->GetComponent<Engine::Button>();
    EXPECT_FALSE(button->Interactable()) << "a second press within 0.75 s is impossible";
    // Goes straight to the input layer and ignores its result, because a press on the disabled
    // button is expected to achieve nothing.
    Engine::UITestInput::Tap(*button->GetSceneObject());
    EXPECT_TRUE(Model().IsAutoStudyHaveOpen) << "the disabled button does nothing";
    // Just over the rest of 0.75 s, so the button must be usable again.
    Seconds(0.8);
    EXPECT_TRUE(button->Interactable());
    Tap(page, "Root/BottomBg/AutoStudyBtn");
    EXPECT_FALSE(Model().IsAutoStudyHaveOpen) << "a second press stops it";
    EXPECT_EQ(TextAt(page, "Root/BottomBg/AutoStudyBtn/Text"), "JXAutoStudy");
    Seconds(1);
}

// The same book lies in both lists, so the differences between the two cells come from the page
// and not from the book.
TEST_F(StudyPageTest, StudyCellsShowNoLevelOnTheDarkGroundAndPackageCellsTheirLevel) {
    Build();
    InStudy(MartialTest::kZfUr);
    InPackage(MartialTest::kZfUr, 3);
    OpenFrame();
    // Both pages have a grid of this adapter type under the same member name, which lets Cell()
    // serve them alike.
    auto* studyGrid =
        dynamic_cast<ExcellentLearnViewController*>(Page()->Controller.Get())->ELEquipGridAdapter.Get();
    ElEquipGridItemViewsHolder* cell = Cell(studyGrid, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(Shown(cell->NumText->GetSceneObject()));
    EXPECT_EQ(ColorOf(cell->BgMask->GetSceneObject()), "#182437");
    EXPECT_EQ(cell->NameText->GetText(), "易筋经");
    EXPECT_TRUE(Shown(cell->Spine->GetSceneObject())) << "a UR book shows its quality effect";

    auto* frame = Manager()->GetSingletonView<ExcellentLearnBottomView>();
    Tap(frame, "Bottom/JueXue");
    auto* slots = WaitFor<ExcellentLearnEquipView>();
    auto* packageGrid =
        dynamic_cast<ExcellentLearnEquipViewController*>(slots->Controller.Get())->ELEquipGridAdapter.Get();
    // From here on the variable stands for a cell of the package grid; the study page is closed by
    // now.
    cell = Cell(packageGrid, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(Shown(cell->NumText->GetSceneObject()));
    EXPECT_EQ(cell->NumText->GetText(), "Lv.3");
    EXPECT_EQ(ColorOf(cell->BgMask->GetSceneObject()), "#E0DDD6");

    Tap(cell->OpenTipsBtn->GetSceneObject());
    auto* tips = WaitFor<JueXueTipsView>();
    ASSERT_NE(tips, nullptr) << "a cell opens its book's popup";
    EXPECT_EQ(TextAt(tips, "Bg/Top/JueXueLevel"), "JXLevel：<color=#23925B>3</color>");
}

// The model has moved to the next tier right after the tap, while the screen still shows the old
// tier and count. The two agree again only when the effect has ended.
TEST_F(StudyPageTest, AStudyKeepsTheOldLadderUntilTheEffectCompletes) {
    Build();
    SetHave(kSilver, 1000);
    OpenFrame();
    // The last roll decides the tier after the study, and 0 is the value that climbs.
    StudyRolls(0.0);
    Tap(Under(Tier(0), "CommonItem/Views"));
    ASSERT_EQ(Model().CurStudyHeroIndex, 1) << "r 0 climbs";
    EXPECT_TRUE(Shown(Under(Tier(0), "Spine"))) << "the effect plays on the studied tier";
    EXPECT_FALSE(Shown(Under(Tier(1), "Spine")));
    EXPECT_TRUE(Shown(Under(Tier(0), "Bg"))) << "the ladder keeps its old look meanwhile";
    // The fill waits with the ladder: it stays at 0 until the effect is over and shows 1 after
    // that.
    EXPECT_EQ(TextAt(Page(), "Root/Center/SlotUseNum"), "绝学：0/3");
    auto* spine = Under(Tier(0), "Spine")->GetComponent<Engine::SkeletonGraphic>();
    // The state and its track 0 are checked first, because both are dereferenced to read the
    // animation's name.
    ASSERT_NE(spine->GetAnimationState(), nullptr);
    ASSERT_NE(spine->GetAnimationState()->GetCurrent(0), nullptr);
    EXPECT_EQ(spine->GetAnimationState()->GetCurrent(0)->AnimationName(), ExcellentLearnView::StudyAnimation);

    Seconds(1);
    EXPECT_TRUE(Shown(Under(Tier(1), "Bg"))) << "and moves once it completes";
    EXPECT_FALSE(Shown(Under(Tier(0), "Bg")));
    EXPECT_EQ(TextAt(Page(), "Root/Center/SlotUseNum"), "绝学：1/3");
}

// The ticks live in the model and are shared, while the list to decompose depends on the page that
// opened the dialog.
TEST_F(StudyPageTest, BothPagesOpenTheQuickDecompositionOnTheSameTicks) {
    Build();
    InStudy(MartialTest::kNg);
    InStudy(MartialTest::kZfUr);
    InPackage(MartialTest::kNg);
    auto* frame = OpenFrame();
    Tap(Page(), "Root/Center/FenjieBtn");
    auto* dialog = WaitFor<RapidDecompositionView>();
    ASSERT_NE(dialog, nullptr);
    auto rows = ShownAt(dialog, "Bg/QualityGroup");
    // The rows run from the lowest quality to the highest, so index 2 is SR, the quality of the
    // kNg books, and the UR book is in the last row.
    ASSERT_EQ(rows.size(), 5u) << "books list N to UR";
    EXPECT_EQ(TextOf(Under(rows[2], "Text")), "紫色绝学");
    Tap(Under(rows[2], "Frame"));
    EXPECT_TRUE(Model().GetCheckStatusByQuality(2));
    Tap(dialog, "Bg/RapidDecompositionBtn", 4);
    // The SR book matches the tick and goes; the UR book has no tick and stays.
    ASSERT_EQ(Model().GetGainBookList().size(), 1u) << "the study page decomposes the study list";
    EXPECT_EQ(Model().GetGainBookList().front().Id, MartialTest::kZfUr);
    EXPECT_EQ(Model().GetPackage().size(), 1u) << "and leaves the package alone";
    EXPECT_TRUE(IsOpen<RapidDecompositionView>()) << "a book decomposition leaves the dialog open";
    // The dialog stays open after its work, so it is closed by hand before the slot page opens it
    // again.
    Manager()->CloseView<RapidDecompositionView>();

    Tap(frame, "Bottom/JueXue");
    auto* slots = WaitFor<ExcellentLearnEquipView>();
    Tap(slots, "PackageBg/Top/RapidDecompositionBtn");
    dialog = WaitFor<RapidDecompositionView>();
    ASSERT_NE(dialog, nullptr);
    rows = ShownAt(dialog, "Bg/QualityGroup");
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_TRUE(Shown(Under(rows[2], "Frame/Check"))) << "the slot page shows the study page's tick";
    // No row is ticked a second time: the tick carried over from the study page is what selects
    // the package book.
    Tap(dialog, "Bg/RapidDecompositionBtn", 4);
    EXPECT_TRUE(Model().GetPackage().empty()) << "the slot page decomposes the package";
}

} // namespace
} // namespace MartialViewsTest
