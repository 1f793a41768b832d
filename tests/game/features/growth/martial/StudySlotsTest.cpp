// Career slots: how many open, wearing and taking off one book or all, and levelling a book.
#include <gtest/gtest.h>

#include "tests/game/features/growth/martial/StudyFixture.h"

namespace MartialTest {
namespace {

// Cases start from the built study and act on the career currently selected. They put books into
// the package or the slots, call a System() handler and check where the books ended up, what was
// saved and which events were sent. PassElite sets the chapter progress that decides how many
// slots are open.
class StudySlotsTest : public StudyFixture {
protected:
    void SetUp() override {
        StudyFixture::SetUp();
        BuildStudy();
    }
    // Replaces the slot table and rebuilds everything that had read the old one. Books and chapter
    // progress are set up after this call, on the new world.
    void WithSlotRows(const char* rows) {
        architecture.reset();
        ItemHelper::Shutdown();
        ConfigManager::Reset();
        pack.sources["excellentlearncolumnunlock"] = rows;
        BuildStudy();
    }
    // Looked up anew on each call, so it follows the selected career and shows the slots as they
    // are after a handler has run.
    const std::vector<JueXueItem>& Slots() { return Model().GetEquipSlots(Model().CurOnClickCareerId); }
};

TEST_F(StudySlotsTest, TheFirstRowAlwaysOpensThenRowsOpenInOrderWhileTheirChapterIsPassed) {
    struct Case {
        const char* rows;
        int32_t passed;
        int32_t slots;
    };
    // Counting stops at the first row that is not open. With chapters 5, 1, 3, 2 and chapter 2
    // passed, row 1 is free, row 2 opens and row 3 stops the count at 2, although row 4 would
    // qualify. Progress beyond the table gives no more slots than it has rows.
    const Case cases[] = {
        {R"([{"Id": 1, "UnLockJYChapter": 5}, {"Id": 2, "UnLockJYChapter": 1},
             {"Id": 3, "UnLockJYChapter": 3}, {"Id": 4, "UnLockJYChapter": 2}])",
         2, 2},
        {"[]", 9, 0},
        {kSlotRows, 0, 1},
        {kSlotRows, 2, 3},
        {kSlotRows, 9, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        WithSlotRows(c.rows);
        PassElite(c.passed);
        EXPECT_EQ(System().GetUnlockSlotCount(), c.slots);
    }
}

// The slot page never locks its first slot; the career bonus summary tests every row.
TEST_F(StudySlotsTest, TheSlotPageAndTheBonusSummaryEachKeepTheirOwnLockRule) {
    WithSlotRows(R"([{"Id": 1, "UnLockJYChapter": 5}, {"Id": 2, "UnLockJYChapter": 1},
                     {"Id": 3, "UnLockJYChapter": 3}, {"Id": 4, "UnLockJYChapter": 2}])");
    PassElite(2);
    std::vector<bool> page, summary;
    for (int32_t i = 0; i < 4; ++i) {
        // Both rules test a row by itself, with an index from 0. Row 4 is therefore open here even
        // though row 3 is locked, unlike in the slot count, which stops at the gap. They differ
        // only on the first row, whose chapter 5 is not passed.
        page.push_back(System().IsSlotLocked(i));
        summary.push_back(System().IsSummaryRowLocked(i));
    }
    EXPECT_EQ(page, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(summary, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(System().GetSlotUnlockChapter(2), 3);
    EXPECT_EQ(System().GetSlotUnlockChapter(4), 0) << "no such row";
}

TEST_F(StudySlotsTest, WearingMovesABookIntoTheSlotsAndRefusesAFullCareerOrASecondOfAKind) {
    PassElite(1); // two slots
    const JueXueItem ur = InPackage(kZfUr);
    const JueXueItem ssr = InPackage(kZfSsr);
    const JueXueItem ng = InPackage(kNg);
    const JueXueItem nz = InPackage(kNz);

    // The same handler both wears and takes off: a book lying in the package goes into a slot, one
    // already worn goes back.
    System().OnClickOtherBtn(ElEquipType::JueXue, ur);
    ASSERT_EQ(Slots().size(), 1u);
    EXPECT_EQ(Slots()[0].OnlyId, ur.OnlyId);
    EXPECT_EQ(Model().GetPackage().size(), 3u);
    EXPECT_EQ(events.equip, 1);
    EXPECT_EQ(Model().Data().EquipSlots.size(), 1u) << "saved";
    EXPECT_TRUE(Model().Data().OnlyIds.empty()) << "the id stays in use";

    // One of two slots is still free, so this refusal can only come from the kind; the refusal of
    // nz below comes from the slot count.
    System().EquipJueXue(ssr);
    EXPECT_EQ(TakeToasts(), (std::vector<std::string>{"JXToastDes7"})) << "a ZF book is worn, a slot is free";
    System().EquipJueXue(ng);
    System().EquipJueXue(nz);
    EXPECT_EQ(TakeToasts(), (std::vector<std::string>{"JXToastDes8"}));
    EXPECT_EQ(Slots().size(), 2u);

    // The popup's button on a worn book takes it off; the package takes it whatever its size.
    System().OnClickOtherBtn(ElEquipType::JueXue, ur);
    EXPECT_EQ(Slots().size(), 1u);
    EXPECT_EQ(Model().GetPackage()[0].Id, kZfUr) << "sorted back in first";
    // Wearing ur, wearing ng and taking ur off make three; the two refusals send no event.
    EXPECT_EQ(events.equip, 3);
}

TEST_F(StudySlotsTest, AnEmptySlotTableRefusesEveryWear) {
    WithSlotRows("[]");
    // With no rows there is not even the free first slot, so a career with nothing on already
    // counts as full.
    System().EquipJueXue(InPackage(kNg));
    EXPECT_EQ(TakeToasts(), (std::vector<std::string>{"JXToastDes8"}));
    EXPECT_TRUE(Slots().empty());
}

TEST_F(StudySlotsTest, OneKeyWearPutsOnTheBestBookOfEachKindNotWornYet) {
    struct Case {
        const char* name;
        int32_t passed; // slots: passed + 1
        std::vector<int32_t> package;
        std::vector<int32_t> worn;
        std::vector<int32_t> wornAfter;
        std::vector<std::string> toasts;
        bool saves;
    };
    // The best book of a kind is tried first, best kinds first: two slots and three kinds take UR
    // and SSR and leave SR. The first toast tells that free slots remain. With every slot used the
    // click changes no slot, yet it still saves and sends its event; only a lack of candidates
    // stops it before that.
    const Case cases[] = {
        {"3 free slots, 1 kind", 2, {kZfSsr, kZfUr}, {}, {kZfUr}, {"JXToastDes14"}, true},
        {"kinds beyond the free slots", 1, {kNz, kNg, kZfUr}, {}, {kZfUr, kNz}, {}, true},
        {"every slot used", 0, {kNg}, {kZfUr}, {kZfUr}, {}, true},
        {"no candidate", 2, {kZfSsr}, {kZfUr}, {kZfUr}, {"JXToastDes13"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildStudy();
        PassElite(c.passed);
        for (int32_t id : c.package)
            InPackage(id);
        // The cases list their books in any order; the package is brought into the best-first
        // order that collecting leaves it in.
        ExcellentLearnModel::SortJueXueList(Model().GetPackage());
        for (int32_t id : c.worn)
            Worn(Model().CurOnClickCareerId, id);
        // Only the stored copy is changed. A save writes the live tier 0 over the -1, so the value
        // read later tells whether one took place.
        Model().Data().CurStudyHeroIndex = -1; // marks what a save writes
        System().OnClickOneKeyEquipBtn();
        std::vector<int32_t> worn;
        for (const JueXueItem& b : Slots())
            worn.push_back(b.Id);
        EXPECT_EQ(worn, c.wornAfter);
        EXPECT_EQ(TakeToasts(), c.toasts);
        EXPECT_EQ(Model().Data().CurStudyHeroIndex, c.saves ? 0 : -1);
        EXPECT_EQ(events.equip, c.saves ? 1 : 0);
        // Books only change places: the total over package and slots shows that none was lost or
        // doubled.
        EXPECT_EQ(Model().GetPackage().size() + Slots().size(), c.package.size() + c.worn.size());
    }
}

TEST_F(StudySlotsTest, OneKeyTakeOffReturnsEveryBookOfTheCareer) {
    Worn(Model().CurOnClickCareerId, kNg);
    Worn(Model().CurOnClickCareerId, kZfUr);
    Worn(2, kNz);
    System().OnClickOneKeyDemountBtn();
    EXPECT_TRUE(Slots().empty());
    // Ids follow the order of creation, so 2 is the UR book, sorted ahead of the SR one that was
    // worn before it.
    EXPECT_EQ(OnlyIds(Model().GetPackage()), (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(Model().GetEquipSlots(2).size(), 1u) << "other careers keep theirs";
    // The career's entry is gone from the saved map, not kept with an empty list.
    EXPECT_EQ(Model().Data().EquipSlots.count(Model().CurOnClickCareerId), 0u) << "saved";
}

TEST_F(StudySlotsTest, ALevelUpPaysTheNextRowOfItsQualityColumn) {
    struct Case {
        const char* name;
        int32_t id;
        int16_t level;
        bool worn;
        int64_t exp;
        int16_t levelAfter;
        int64_t expAfter;
        std::vector<std::string> toasts;
    };
    // The price is in the row of the level to be reached: 20 for level 2, so 25 leaves 5 and 19 is
    // one short; 30 for level 3. A quality without a price column gets the same toast as a short
    // balance, even with 100 in hand.
    const Case cases[] = {
        {"level 1 pays row 2", kZfSsr, 1, false, 25, 2, 5, {"JXToastDes9"}},
        {"level 2 pays row 3", kZfSsr, 2, true, 30, 3, 0, {"JXToastDes9"}},
        {"short of the price", kZfSsr, 1, false, 19, 1, 19, {"JXToastDes10"}},
        {"no column above UR", kQgUr2, 1, false, 100, 1, 100, {"JXToastDes10"}},
        {"the top level", kZfSsr, 3, false, 100, 3, 100, {"JXToastDes11"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildStudy();
        SetHave(kExp, c.exp);
        const JueXueItem book =
            c.worn ? Worn(Model().CurOnClickCareerId, c.id, c.level) : InPackage(c.id, c.level);
        System().OnClickUpGradeBtn(book);
        // The book passed to the handler is a copy made before the level-up, so the current one is
        // looked up by its id in the place where it lives.
        const JueXueItem* now =
            c.worn ? Model().GetEquipSlotOnlyId(book.OnlyId) : Model().GetPackageOnlyId(book.OnlyId);
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->Level, c.levelAfter);
        EXPECT_EQ(Have(kExp), c.expAfter);
        EXPECT_EQ(TakeToasts(), c.toasts);
        const bool done = c.levelAfter != c.level;
        EXPECT_EQ(events.tips, done ? 1 : 0);
        // The place of the book decides which list is refreshed: slots for a worn one, package
        // otherwise. The popup refreshes in both cases.
        EXPECT_EQ(events.slot, done && c.worn ? 1 : 0);
        EXPECT_EQ(events.package, done && !c.worn ? 1 : 0);
    }
}

TEST_F(StudySlotsTest, TheAttributeTextShowsTheValueAtTheBookLevelOrTheNext) {
    cfg::ExcellentLearnTypeDesCfg des;
    des.Des = "攻击+X%";
    const cfg::ExcellentLearnCfg& row = *ExcellentLearnModel::GetExcellentLearnCfg(kZfSsr);
    // The X in the text is replaced by the value: 60 at level 2 and 90 at level 3. Asking for the
    // next level at the top gives the top value again.
    EXPECT_EQ(System().GetAttrDes(des, row, JueXueItem{kZfSsr, 1, 2}, false), "攻击+60%");
    EXPECT_EQ(System().GetAttrDes(des, row, JueXueItem{kZfSsr, 1, 2}, true), "攻击+90%");
    EXPECT_EQ(System().GetAttrDes(des, row, JueXueItem{kZfSsr, 1, 3}, true), "攻击+90%") << "the top level";
}

TEST_F(StudySlotsTest, AGridCellOpensItsBookWhereItLivesAndACareerCellSelects) {
    const JueXueItem book = InPackage(kNg);
    System().OnClickGridItem(book, ElEquipType::JueXue);
    ASSERT_EQ(study->opened.size(), 1u);
    EXPECT_EQ(study->opened[0].JueXueItem.OnlyId, book.OnlyId);
    // The type goes along with the book, so the popup gets both from the cell that was clicked.
    EXPECT_EQ(study->opened[0].ElEquipType, ElEquipType::JueXue);
    System().OnClickCareerSelect(3);
    EXPECT_EQ(Model().CurOnClickCareerId, 3);
    EXPECT_EQ(events.slot, 1);
}

} // namespace
} // namespace MartialTest
