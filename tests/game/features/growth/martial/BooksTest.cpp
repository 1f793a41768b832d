/*
 * Exercises how owned martial books are stored: granting them, numbering them, moving them between
 * package and career slots, sorting them and finding one to show. A book is a record of item id,
 * instance id and level, and most tests follow the instance id. A grant takes an id from the queue
 * of freed ones, or else from a counter. Moving a book keeps its id, while discarding it puts the
 * id back in the queue. The rule behind these checks is that no two books ever hold the same id.
 */
#include <gtest/gtest.h>

#include "tests/game/features/growth/martial/MartialFixture.h"
#include "tests/support/LogCapture.h"

namespace MartialTest {
namespace {

constexpr int32_t kBookType = 7;

class BooksTest : public MartialFixture {
protected:
    void SetUp() override {
        MartialFixture::SetUp();
        Build();
    }
    // Grants one book without saving: it is appended to the package unsorted.
    int32_t GrantOne(int32_t itemId) {
        ItemHelper::AddItem(itemId, 1, nullptr, false);
        return Model().GetPackage().back().OnlyId;
    }
};

TEST_F(BooksTest, AGrantAddsLevelOneBooksWithOneEntryPerCopyAndSaves) {
    std::vector<ItemExtend> granted;
    EXPECT_EQ(ItemHelper::AddItem(kZfUr, 3, &granted, true), nullptr) << "books are not bag counts";
    ASSERT_EQ(Model().GetPackage().size(), 3u);
    for (const JueXueItem& book : Model().GetPackage()) {
        EXPECT_EQ(book.Id, kZfUr);
        EXPECT_EQ(book.Level, 1);
    }
    EXPECT_EQ(Model().Data().OnlyId, 3) << "the first book of a new archive gets 1";
    // Three copies give three entries of one, not one entry of three, because each copy is a
    // separate book with its own id.
    ASSERT_EQ(granted.size(), 3u);
    for (const ItemExtend& e : granted) {
        EXPECT_EQ(e.ID, kZfUr);
        EXPECT_EQ(e.Num, 1);
        ASSERT_NE(e.Cfg, nullptr);
        EXPECT_EQ(e.Cfg->Name, "易筋经");
    }

    // An item that no book row names, and a grant of nothing, add nothing.
    ItemHelper::AddItem(kNoBookRow, 2, &granted, true);
    ItemHelper::AddItem(kNg, 0, &granted, true);
    EXPECT_EQ(Model().GetPackage().size(), 3u);
    EXPECT_EQ(granted.size(), 3u);
    // The counter has not moved either, so a grant that adds no book uses up no id.
    EXPECT_EQ(Model().Data().OnlyId, 3);
}

// Every copy becomes its own record, so the count decides how many are created. It is capped at
// 1000 with a warning, and the grant still goes through.
TEST_F(BooksTest, AGrantOfABillionBooksMakesAThousand) {
    ItemHelper::AddItem(kNg, 1'000'000'000, nullptr, true);
    EXPECT_EQ(Model().GetPackage().size(), 1000u);
    EXPECT_TRUE(TestSupport::LogCapture::Contains(Engine::LogLevel::Warning, "is cut to 1000"));
}

TEST_F(BooksTest, FreedIdsComeBackOldestFirstBeforeNewOnesAreIssued) {
    for (int i = 1; i <= 5; ++i)
        ASSERT_EQ(GrantOne(kNg), i);
    // Decomposed: 3, then 5.
    Model().RemovePackage(*Model().GetPackageOnlyId(3), true);
    Model().RemovePackage(*Model().GetPackageOnlyId(5), true);
    // Ids wait in the order they were freed. The next two grants take 3 and 5, and only then does
    // the counter move on from 5 to 6.
    EXPECT_EQ(Model().Data().OnlyIds, (OnlyIdQueue{3, 5}));

    EXPECT_EQ(GrantOne(kNg), 3);
    EXPECT_EQ(GrantOne(kNg), 5);
    EXPECT_EQ(GrantOne(kNg), 6);
    EXPECT_TRUE(Model().Data().OnlyIds.empty());
}

TEST_F(BooksTest, MovingABookKeepsItsIdAndARemovalFreesAnIdOnlyOnce) {
    GrantOne(kZfUr);
    GrantOne(kNg);
    // Taken as a copy, because the record it is read from leaves the package on the next line.
    const JueXueItem book = *Model().GetPackageOnlyId(1);
    Model().RemovePackageItemToSlot(book);
    Model().AddEquipSlots(1, book);
    EXPECT_TRUE(Model().Data().OnlyIds.empty()) << "worn, not freed";
    EXPECT_TRUE(Model().IsContainTargetInSlots(1));
    // This form asks by kind of book. The ZF book is worn, while the NG book still lies in the
    // package and does not count.
    EXPECT_TRUE(Model().IsContainTargetInSlots(cfg::ExcellentLearnType::ZF));
    EXPECT_FALSE(Model().IsContainTargetInSlots(cfg::ExcellentLearnType::NG));

    Model().RemoveEquipSlots(1, book, true);
    // Only a removal that finds the book frees its id. If this call queued 1 again, the two grants
    // below would both get it.
    Model().RemoveEquipSlots(1, book, true); // a stale second press
    Model().RemoveEquipSlots(2, book, true); // a career without a list
    EXPECT_EQ(Model().Data().OnlyIds, (OnlyIdQueue{1}));
    EXPECT_EQ(GrantOne(kZfSsr), 1);
    EXPECT_EQ(GrantOne(kZfSsr), 3) << "no second book got id 1";
}

TEST_F(BooksTest, ThePackageSortsByLevelThenItemQualityThenId) {
    // The braces hold item id, instance id and level. The expected list names instance ids, so 6
    // comes first for its level although its item is only SR.
    std::vector<JueXueItem> books = {{kNg, 1, 1},   {kZfUr, 2, 1}, {kZfSsr, 3, 1},
                                     {79999, 4, 1}, {kNz, 5, 1},   {kNg, 6, 2}};
    ExcellentLearnModel::SortJueXueList(books);
    EXPECT_EQ(OnlyIds(books), (std::vector<int32_t>{6, 2, 5, 3, 1, 4}))
        << "level 2 first; UR, SSR (higher id first), SR; a book without an item row last";
}

TEST_F(BooksTest, TheShowHookFindsTheBookWhereItLivesElseByItemId) {
    GrantOne(kZfUr);                                 // instance 1 in the package
    GrantOne(kZfSsr);                                // instance 2 in the package
    Model().AddGainBookList(JueXueItem{kNg, 3, 1});  // the study list
    Model().AddEquipSlots(1, JueXueItem{kNz, 4, 2}); // worn by career 1
    EXPECT_EQ(Model().CurOnClickCareerId, 1) << "the first career row, bonds skipped";

    struct Case {
        ElEquipType where;
        int32_t id;
        std::optional<JueXueItem> shown;
        ElEquipType shownAs;
    };
    // In the store the id names an item, so the book shown has instance id 0 and level 1.
    // Elsewhere it is first taken as an instance id. If that finds nothing, it is tried as an item
    // id among the package's books, and a hit is shown as Store: kZfSsr finds instance 2. The NG
    // book sits in the study list, so the last case finds nothing in the package and opens no
    // screen.
    const std::vector<Case> cases = {
        {ElEquipType::Store, kZfSsr, JueXueItem{kZfSsr, 0, 1}, ElEquipType::Store},
        {ElEquipType::JueXue, 4, JueXueItem{kNz, 4, 2}, ElEquipType::JueXue},
        {ElEquipType::JueXue, 1, JueXueItem{kZfUr, 1, 1}, ElEquipType::JueXue},
        {ElEquipType::Study, 3, JueXueItem{kNg, 3, 1}, ElEquipType::Study},
        {ElEquipType::Study, kZfSsr, JueXueItem{kZfSsr, 2, 1}, ElEquipType::Store}, // by item id
        {ElEquipType::JueXue, kNg, std::nullopt, ElEquipType::JueXue},              // none in the package
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        screens->opened.clear();
        // Set again for each case because ShowItem may rewrite it, as the fallback from Study to
        // Store does.
        Model().ElEquipType = c.where;
        ItemHelper::ShowItem(c.id, kBookType, 1);
        if (!c.shown) {
            EXPECT_TRUE(screens->opened.empty());
            continue;
        }
        ASSERT_EQ(screens->opened.size(), 1u);
        const JueXueTipsViewParam& p = screens->opened[0];
        EXPECT_EQ(p.JueXueItem.Id, c.shown->Id);
        EXPECT_EQ(p.JueXueItem.OnlyId, c.shown->OnlyId);
        EXPECT_EQ(p.JueXueItem.Level, c.shown->Level);
        EXPECT_EQ(p.ElEquipType, c.shownAs);
        EXPECT_EQ(Model().ElEquipType, c.shownAs);
    }
}

} // namespace
} // namespace MartialTest
