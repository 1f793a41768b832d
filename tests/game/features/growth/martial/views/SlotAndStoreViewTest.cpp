// The slot page with the career bonus summary, the book detail popup by where the book lives, the
// single-book decomposition dialog and the store page.
#include "config/tables/stores/StoreTables.h"
#include "game/features/growth/martial/views/ExcellentLearnEquipView.h"
#include "game/features/growth/martial/views/ExcellentLearnStoreView.h"
#include "tests/game/features/growth/martial/views/MartialViewsFixture.h"

namespace MartialViewsTest {
namespace {

// Sets up books and chapter progress in the model, opens a page or popup on them, and reads texts,
// colours, sprites and visibility back from the scene objects. State goes in between Build and the
// opening of a view, while a changed table source goes in before Build. Books are worn on the same
// career that the slot page is opened for, so the constant below ties the two together. The popup
// is reached through the system's click handlers, and what it offers depends on the place passed
// along with the book.
constexpr int32_t kCareer = 1;

class SlotPageTest : public MartialViewsTest {
protected:
    // Selects the career before opening, so the page draws the slots that Worn filled for kCareer.
    ExcellentLearnEquipView* OpenSlots() {
        Model().SetCurOnClickCareerId(kCareer);
        return OpenView<ExcellentLearnEquipView>();
    }
    // Takes a zero-based index without a range check, so i must stay below the size of Slots(),
    // which is 6 here.
    static Engine::SceneObject* Slot(ExcellentLearnEquipView* v, int i) {
        return v->Slots()[static_cast<size_t>(i)].Get();
    }
    // The place is passed along with the book. Tests that use this also set Model().ElEquipType to
    // the same place first, as the two are separate values.
    JueXueTipsView* Tips(const JueXueItem& book, ElEquipType where) {
        System().OnClickGridItem(book, where);
        return WaitFor<JueXueTipsView>();
    }
};

// The equip button shows while an open slot is still empty, and the demount button once the open
// slots are full. With chapter 1 passed and one book worn, one of two slots is free, so equip
// shows. With nothing passed, one worn book already fills the single open slot.
TEST_F(SlotPageTest, OneKeyButtonsFollowTheOpenSlots) {
    struct Case {
        int passed, worn;
        bool equipShown;
    };
    // Chapter 1 passed opens two slots.
    for (const Case c : {Case{1, 2, false}, Case{1, 1, true}, Case{0, 1, false}}) {
        SCOPED_TRACE(std::to_string(c.passed) + " passed, " + std::to_string(c.worn) + " worn");
        // Building anew for each case drops the books worn in the case before. Otherwise the
        // second case would still have two books and no free slot.
        Build();
        PassElite(c.passed);
        // The worn count indexes this array, so a case can wear at most two books.
        const int32_t books[] = {MartialTest::kZfUr, MartialTest::kNg};
        for (int i = 0; i < c.worn; ++i)
            Worn(kCareer, books[i]);
        auto* v = OpenSlots();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(Shown(v, "Center/CheatsBg/OneKeyEquip"), c.equipShown);
        // The two buttons exclude each other: exactly one of them shows in each case.
        EXPECT_EQ(Shown(v, "Center/CheatsBg/OneKeyDemount"), !c.equipShown);
    }
}

// Covers the three states of a slot side by side: index 0 holds a book, index 1 is open but empty,
// and index 2 is locked.
TEST_F(SlotPageTest, SlotsShowTheirBooksLocksAndToasts) {
    Build();
    PassElite(1);
    Worn(kCareer, MartialTest::kZfUr, 2);
    InPackage(MartialTest::kNg);
    auto* v = OpenSlots();
    ASSERT_EQ(v->Slots().size(), 6u);
    EXPECT_EQ(TextOf(Under(Slot(v, 0), "LevelNumText")), "Lv.2");
    EXPECT_EQ(TextOf(Under(Slot(v, 0), "Icon/NameText")), "易筋经");
    EXPECT_FALSE(Shown(Under(Slot(v, 0), "Lock")));
    EXPECT_FALSE(Shown(Under(Slot(v, 1), "Lock"))) << "chapter 1 opens the second slot";
    EXPECT_FALSE(Shown(Under(Slot(v, 1), "Icon")));
    EXPECT_TRUE(Shown(Under(Slot(v, 2), "Lock")));
    EXPECT_FALSE(Shown(Under(Slot(v, 2), "Icon")));
    // The count covers the package alone. One book is worn and one lies in the package, which
    // gives 1 and not 2.
    EXPECT_EQ(TextAt(v, "PackageBg/Top/SlotUseNum"), "JXPackage：1/5");
    EXPECT_EQ(ColorOf(At(v, "PackageBg/Top/SlotUseNum")), "#3F4556");

    // A tap on a locked slot names the chapter it waits for: index 2 needs chapter 2.
    Tap(Slot(v, 2));
    EXPECT_EQ(screens->toasts, (std::vector<std::string>{"NorEliteChapterReq 2"}));
    // The toast list is not cleared between taps, so a size that stays at 1 proves this tap added
    // nothing.
    Tap(Slot(v, 1));
    EXPECT_EQ(screens->toasts.size(), 1u) << "an empty open slot does nothing";
    EXPECT_FALSE(IsOpen<JueXueTipsView>());
    Tap(Slot(v, 0));
    auto* tips = WaitFor<JueXueTipsView>();
    ASSERT_NE(tips, nullptr);
    // A worn book offers to be taken off, where a package book offers "Equip" in the same button.
    EXPECT_EQ(TextAt(tips, "Bg/Bottom/Content/OtherBtn/Text"), "Disboard");

    // The career list counts each career's books.
    auto* careers =
        dynamic_cast<ExcellentLearnEquipViewController*>(v->Controller.Get())->ELCareerListAdapter.Get();
    // The lookup can give null for a row that is not visible, and the cast gives null for another
    // holder type, so the check below covers both.
    auto* first = dynamic_cast<ELCareerListItemViewsHolder*>(careers->GetItemViewsHolderIfVisible(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->NameText->GetText(), "剑客");
    EXPECT_EQ(first->NumText->GetText(), "1");
    EXPECT_TRUE(Shown(first->BgSelect->GetSceneObject()));
    auto* second = dynamic_cast<ELCareerListItemViewsHolder*>(careers->GetItemViewsHolderIfVisible(1));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->NumText->GetText(), "0");
    EXPECT_FALSE(Shown(second->BgSelect->GetSceneObject()));
}

// Red starts at exactly the capacity, with 5 of 5, not first above it.
TEST_F(SlotPageTest, TheFullPackageTurnsRed) {
    Build();
    for (int i = 0; i < 5; ++i)
        InPackage(MartialTest::kNg);
    auto* v = OpenSlots();
    EXPECT_EQ(TextAt(v, "PackageBg/Top/SlotUseNum"), "JXPackage：5/5");
    EXPECT_EQ(ColorOf(At(v, "PackageBg/Top/SlotUseNum")), "#FE4343");
}

// The slot page and the summary judge the first slot differently. The page leaves it open whatever
// the table says, while the summary compares its row with the table and locks it until the chapter
// is passed.
TEST_F(SlotPageTest, TheSummaryTestsItsFirstRowAgainstTheTable) {
    // Rows 1 and 2 both ask for chapter 2. With chapter 1 passed the table therefore opens no row,
    // and passing chapter 2 opens exactly the first two.
    pack.sources["excellentlearncolumnunlock"] =
        R"([{"Id": 1, "UnLockJYChapter": 2}, {"Id": 2, "UnLockJYChapter": 2}, {"Id": 3, "UnLockJYChapter": 3},
            {"Id": 4, "UnLockJYChapter": 4}, {"Id": 5, "UnLockJYChapter": 5}, {"Id": 6, "UnLockJYChapter": 6}])";
    Build();
    PassElite(1);
    Worn(kCareer, MartialTest::kZfUr);
    auto* v = OpenSlots();
    EXPECT_FALSE(Shown(Under(Slot(v, 0), "Lock"))) << "the slot page never locks its first slot";
    EXPECT_TRUE(Shown(Under(Slot(v, 0), "Icon")));

    Tap(v, "Center/CheatsBg/LookMarkUpBtn");
    auto* summary = WaitFor<ExcellentLearnAdditionView>();
    ASSERT_NE(summary, nullptr);
    auto rows = ShownAt(summary, "Bg/QualityGroup");
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_TRUE(Shown(Under(rows[0], "Lock")));
    EXPECT_FALSE(Shown(Under(rows[0], "HaveJueXue")));
    EXPECT_EQ(TextOf(Under(rows[0], "Lock/Text")), "NorEliteChapterReq 2");
    EXPECT_EQ(TextAt(summary, "Bg/TitleText"), "剑客JXAddition");

    // With chapter 2 passed the first row shows the worn book, the second none.
    Manager()->CloseView<ExcellentLearnAdditionView>();
    PassElite(2);
    // Opened a second time so that the rows are drawn from the new progress.
    Tap(v, "Center/CheatsBg/LookMarkUpBtn");
    summary = WaitFor<ExcellentLearnAdditionView>();
    // The rows are fetched again, because the pointers taken before belong to the summary that was
    // closed.
    rows = ShownAt(summary, "Bg/QualityGroup");
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_TRUE(Shown(Under(rows[0], "HaveJueXue")));
    EXPECT_EQ(TextOf(Under(rows[0], "HaveJueXue/Des")), "攻击提升20%");
    // The summary colours the kind differently from the popup, which uses #A7472E for the same
    // word.
    EXPECT_EQ(TextOf(Under(rows[0], "HaveJueXue/TypeText")), "JXType：<color=#AA4C33>掌法</color>");
    EXPECT_EQ(TextOf(Under(rows[1], "NotHaveAdd/Text (Legacy)")), "JXNoneAddition");
    EXPECT_TRUE(Shown(Under(rows[2], "Lock")));
}

// Runs the popup for a book from the study list, one from the package and one at its top level,
// then follows the collect action and the popup of a store good.
TEST_F(SlotPageTest, ThePopupOffersWhatTheBooksPlaceAllows) {
    Build();
    SetHave(kExp, 100);
    // This book and the next share one id, so what differs between the first two cases comes from
    // the place and not from the book.
    const JueXueItem gained = InStudy(MartialTest::kNg);
    const JueXueItem held = InPackage(MartialTest::kNg);
    const JueXueItem top = InPackage(MartialTest::kZfSsr, 3);
    struct Case {
        const char* name;
        JueXueItem book;
        ElEquipType where;
        bool bottom, upgrade, full;
        const char* action;
    };
    for (const Case c : {Case{"study list", gained, ElEquipType::Study, true, false, false, "AquireDes"},
                         Case{"package", held, ElEquipType::JueXue, true, true, false, "Equip"},
                         Case{"top level", top, ElEquipType::JueXue, true, true, true, "Equip"}}) {
        SCOPED_TRACE(c.name);
        // Set to the same place that Tips passes on, so the model and the click agree for this
        // case.
        Model().ElEquipType = c.where;
        auto* tips = Tips(c.book, c.where);
        ASSERT_NE(tips, nullptr);
        EXPECT_EQ(Shown(tips, "Bg/Bottom"), c.bottom);
        EXPECT_TRUE(Shown(tips, "Bg/Bottom/Content/FenJieBtn"));
        // At the top level the button stays visible and changes its sprite; the cost is what
        // disappears.
        EXPECT_EQ(Shown(tips, "Bg/Bottom/UpLevel/CanupLevel"), c.upgrade);
        EXPECT_EQ(Shown(tips, "Bg/Bottom/UpLevel/ManJi"), c.full);
        EXPECT_EQ(Shown(tips, "Bg/Bottom/UpLevel/Cost"), !c.full);
        EXPECT_EQ(SpriteOf(At(tips, "Bg/Bottom/UpLevel/CanupLevel")),
                  c.full ? "Common_Btn_1_2_n" : "Common_Btn_1_1_n");
        EXPECT_EQ(TextAt(tips, "Bg/Bottom/Content/OtherBtn/Text"), c.action);
        // There is no next level to preview at the top, so both descriptions read the same.
        if (c.full) {
            EXPECT_EQ(TextAt(tips, "Bg/Center/AttrPre/Des"), TextAt(tips, "Bg/Center/AttrAft/Des"));
        }
        // The popup is closed and given two frames, so the next case waits for a popup opened on
        // its own book.
        Manager()->CloseView<JueXueTipsView>();
        Engine::TestLoop::Frames(2);
    }

    // The study-list book's action collects it and closes the popup.
    Model().ElEquipType = ElEquipType::Study;
    auto* tips = Tips(gained, ElEquipType::Study);
    ASSERT_NE(tips, nullptr);
    Tap(tips, "Bg/Bottom/Content/OtherBtn", 4);
    EXPECT_FALSE(IsOpen<JueXueTipsView>());
    EXPECT_TRUE(Model().GetGainBookList().empty());
    // The package already holds another book with the same id, so the lookup goes by OnlyId to
    // show that this very copy moved over.
    EXPECT_NE(Model().GetPackageOnlyId(gained.OnlyId), nullptr);

    // A store good: level 1, its kind and attribute, no bottom part.
    System().OnClickStoreTips(*ConfigManager::Tables()->ExcellentLearnStore->DataList().front());
    auto* good = WaitFor<JueXueTipsView>();
    ASSERT_NE(good, nullptr);
    EXPECT_FALSE(Shown(good, "Bg/Bottom"));
    EXPECT_EQ(TextAt(good, "Bg/Top/JueXueName"), "易筋经");
    EXPECT_EQ(TextAt(good, "Bg/Top/JueXueType"), "JXType：<color=#A7472E>掌法</color>");
    // The left text is level 1 and the right one level 2, so the preview goes from 20% to 40%.
    EXPECT_EQ(TextAt(good, "Bg/Center/AttrPre/Des"), "攻击提升20%");
    EXPECT_EQ(TextAt(good, "Bg/Center/AttrAft/Des"), "攻击提升40%");
    EXPECT_TRUE(Shown(good, "Bg/Top/JueXueIcon/JueXueSpine")) << "the UR effect plays";
}

// With 25 in hand the 20 for level 2 is affordable and shows white. The 30 for level 3 is more
// than can be left after that, so the redrawn cost is red.
TEST_F(SlotPageTest, LevellingRedrawsThePopupAndItsCostTurnsRedWhenShort) {
    Build();
    SetHave(kExp, 25); // level 2 of an SR book costs 20, level 3 costs 30
    const JueXueItem book = InPackage(MartialTest::kNg);
    Model().ElEquipType = ElEquipType::JueXue;
    auto* tips = Tips(book, ElEquipType::JueXue);
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(TextAt(tips, "Bg/Bottom/UpLevel/Cost/ConsumNum"), "20");
    EXPECT_EQ(ColorOf(At(tips, "Bg/Bottom/UpLevel/Cost/ConsumNum")), "#FFFFFF");
    Tap(tips, "Bg/Bottom/UpLevel/CanupLevel");
    EXPECT_TRUE(IsOpen<JueXueTipsView>()) << "levelling keeps the popup open";
    // Read through the pointer from before the tap, which shows that the open popup redrew itself.
    EXPECT_EQ(TextAt(tips, "Bg/Top/JueXueLevel"), "JXLevel：<color=#23925B>2</color>");
    EXPECT_EQ(TextAt(tips, "Bg/Bottom/UpLevel/Cost/ConsumNum"), "30");
    EXPECT_EQ(ColorOf(At(tips, "Bg/Bottom/UpLevel/Cost/ConsumNum")), "#A9472E");
}

// Walks from the popup to the dialog and on to the decomposition, which empties the package,
// raises the experience and closes the dialog.
TEST_F(SlotPageTest, TheDecompositionDialogListsTheRefundAndDecomposesOnce) {
    Build();
    const JueXueItem book = InPackage(MartialTest::kNg, 2);
    Model().ElEquipType = ElEquipType::JueXue;
    auto* tips = Tips(book, ElEquipType::JueXue);
    ASSERT_NE(tips, nullptr);
    Tap(tips, "Bg/Bottom/Content/FenJieBtn");
    auto* dialog = WaitFor<ExcellentLearnDecompositionView>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(IsOpen<JueXueTipsView>()) << "the popup closes behind it";
    EXPECT_EQ(TextAt(dialog, "Bg/Center/Level"), "Lv.2");
    const auto rows = ShownAt(dialog, "Bg/Center/DecompositionItemGroup");
    // The expected list comes from the system's own calculation, so this compares what is shown
    // with that result and does not pin the amounts themselves.
    const auto refund = ExcellentLearnSystem::GetDecompositionItems(book);
    ASSERT_EQ(rows.size(), refund.size());
    EXPECT_EQ(TextOf(Under(rows[0], "Num")), StaticHelper::LongFormat(refund[0].Num));

    // Taken before the tap, because the check is on the gain and not on a fixed total.
    const int64_t before = Have(kExp);
    Tap(dialog, "Bg/Buttom/DecompositionBtn", 4);
    EXPECT_TRUE(Model().GetPackage().empty());
    EXPECT_GT(Have(kExp), before);
    EXPECT_FALSE(IsOpen<ExcellentLearnDecompositionView>());
}

// Moves the scrap count across the prices while the store stays open and watches the price colours
// follow.
TEST_F(SlotPageTest, StorePricesFollowTheScrapCount) {
    Build();
    auto* store = OpenView<ExcellentLearnStoreView>();
    ASSERT_NE(store, nullptr);
    auto* grid = dynamic_cast<ExcellentLearnStoreViewController*>(store->Controller.Get())
                     ->ExcellentLearnStoreGridAdapter.Get();
    // Looks the holder up on each call instead of keeping a pointer, so the checks after a refresh
    // read the holder that shows the cell then.
    auto cell = [grid](int i) {
        return dynamic_cast<ELGridItemViewsHolder*>(grid->GetItemViewsHolderIfVisible(i));
    };
    ASSERT_NE(cell(0), nullptr);
    ASSERT_NE(cell(1), nullptr);
    EXPECT_EQ(cell(0)->ConsumGoldNumText->GetText(), "30");
    EXPECT_EQ(ColorOf(cell(0)->ConsumGoldNumText->GetSceneObject()), "#FF4343");
    EXPECT_EQ(cell(0)->NameText->GetText(), "易筋经");
    EXPECT_TRUE(Shown(cell(0)->Spine->GetSceneObject())) << "a UR good plays its effect";
    EXPECT_FALSE(Shown(cell(1)->Spine->GetSceneObject())) << "an SR good has none";

    // Without enough scraps the purchase is refused, and the toast names the missing item.
    Tap(cell(0)->BuyBtn->GetSceneObject());
    EXPECT_EQ(screens->toasts, (std::vector<std::string>{"CommonToastDes1 绝学残卷"}));

    // Exactly the price of 30 is enough: the comparison includes equality.
    SetHave(kBroken, 30);
    Engine::TestLoop::Frames(1);
    EXPECT_EQ(ColorOf(cell(0)->ConsumGoldNumText->GetSceneObject()), "#D7C892")
        << "recoloured without reopening";
    EXPECT_EQ(ColorOf(cell(1)->ConsumGoldNumText->GetSceneObject()), "#D7C892");
    // Ten scraps fall short of the first price but still cover the second, so the cells must be
    // judged one by one against their own price.
    SetHave(kBroken, 10);
    Engine::TestLoop::Frames(1);
    EXPECT_EQ(ColorOf(cell(0)->ConsumGoldNumText->GetSceneObject()), "#FF4343");
    EXPECT_EQ(ColorOf(cell(1)->ConsumGoldNumText->GetSceneObject()), "#D7C892");
}

} // namespace
} // namespace MartialViewsTest
