// Books back into materials, one at a time or by quality, and the martial-study store.
#include <gtest/gtest.h>

#include "tests/game/features/growth/martial/StudyFixture.h"
#include "tests/support/LogCapture.h"

namespace MartialTest {
namespace {

using Refund = std::vector<std::pair<int32_t, int64_t>>;

// Reduces a list to id and amount pairs in their original order, so a comparison also checks the
// order and that no id appears twice.
Refund Pairs(const std::vector<cfg::item::Simple>& list) {
    Refund out;
    for (const cfg::item::Simple& s : list)
        out.emplace_back(s.Id, s.Num);
    return out;
}
Refund Pairs(const std::vector<ItemExtend>& list) {
    Refund out;
    for (const ItemExtend& e : list)
        out.emplace_back(e.ID, e.Num);
    return out;
}

// Starts each test from a freshly built study setup. The tests put books in place, take them apart
// or buy them, then compare materials, reward popups, events and freed ids.
class DecompositionStoreTest : public StudyFixture {
protected:
    void SetUp() override {
        StudyFixture::SetUp();
        BuildStudy();
    }
    // Returns the table's own row and dereferences it without a check, so the id must exist in the
    // store table. The reference lasts only as long as the loaded tables.
    const cfg::ExcellentLearnStoreCfg& Good(int32_t id) {
        return *ConfigManager::Tables()->ExcellentLearnStore->GetOrDefault(id);
    }
};

// Levelling from L to L + 1 pays row L + 1, so the level-1 row, never paid, is not given back.
TEST_F(DecompositionStoreTest, ABookGivesBackTheLevelRowsItPaidAndItsQualityMaterialMerged) {
    struct Case {
        const char* name;
        JueXueItem book;
        Refund refund;
    };
    // The SSR material is 20, and rows 2 and 3 add 50, which makes 70 in one entry. For UR the
    // scraps have another id and stay a separate entry. A book with nothing to give back yields an
    // empty list, not entries of zero.
    const Case cases[] = {
        {"level 1: the material only", {kZfSsr, 1, 1}, {{kExp, 20}}},
        {"level 3: rows 2 and 3 and the material in one entry", {kZfSsr, 1, 3}, {{kExp, 70}}},
        {"UR level 3: scraps apart from the exp", {kZfUr, 1, 3}, {{kBroken, 5}, {kExp, 25}}},
        {"no cost column and no material row", {kQgUr2, 1, 2}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Pairs(System().GetDecompositionItems(c.book)), c.refund) << c.name;

    // A table whose rows start at level 2: every row up to the book's level was paid.
    architecture.reset();
    ItemHelper::Shutdown();
    ConfigManager::Reset();
    // With no level-1 row, 20 + 30 from the table and 20 of material still make 70. Skipping the
    // first row by position instead of by its level would give 50.
    pack.sources["excellentlearnuplevel"] = R"([
     {"Level": 2, "ComsumGoldSSR": {"Id": 2017, "Num": 20}}, {"Level": 3, "ComsumGoldSSR": {"Id": 2017, "Num": 30}}])";
    BuildStudy();
    EXPECT_EQ(Pairs(System().GetDecompositionItems({kZfSsr, 1, 3})), (Refund{{kExp, 70}}));

    std::vector<cfg::item::Simple> merged;
    const cfg::item::Simple exp{kExp, 4};
    // The same id twice must end as one entry of 8, and the null adds nothing. The sum is kept in
    // the list's own copy, which matters because callers may pass rows of the shared tables.
    System().AddSimple(merged, &exp);
    System().AddSimple(merged, &exp);
    System().AddSimple(merged, nullptr);
    EXPECT_EQ(Pairs(merged), (Refund{{kExp, 8}}));
    EXPECT_EQ(exp.Num, 4) << "the caller's entry is not changed";
}

TEST_F(DecompositionStoreTest, DecomposingFromEachPlaceRefundsAndFreesTheIdOnce) {
    struct Case {
        const char* name;
        ElEquipType where;
        bool worn;
        int studyEvents, equipEvents;
    };
    const Case cases[] = {
        {"from the study list", ElEquipType::Study, false, 1, 0},
        {"from the package", ElEquipType::JueXue, false, 0, 1},
        {"worn, from its slot", ElEquipType::JueXue, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilt per case, so the amounts, popups and event counts below start from zero.
        BuildStudy();
        // Puts the one book where the case wants it. The worn case uses the current career, since
        // DecompositionEquip is given no career to look in.
        const JueXueItem book = c.where == ElEquipType::Study ? InStudy(kZfSsr, 3)
                                : c.worn                      ? Worn(Model().CurOnClickCareerId, kZfSsr, 3)
                                                              : InPackage(kZfSsr, 3);
        EXPECT_TRUE(System().DecompositionEquip(c.where, book, false));
        // All three places are checked whatever the case, so a book left behind or moved elsewhere
        // would be noticed.
        EXPECT_TRUE(Model().GetGainBookList().empty());
        EXPECT_TRUE(Model().GetPackage().empty());
        EXPECT_TRUE(Model().GetEquipSlots(Model().CurOnClickCareerId).empty());
        EXPECT_EQ(Have(kExp), 70);
        ASSERT_EQ(study->rewards.size(), 1u);
        EXPECT_EQ(Pairs(study->rewards[0]), (Refund{{kExp, 70}}));
        EXPECT_EQ(events.study, c.studyEvents);
        EXPECT_EQ(events.equip, c.equipEvents);

        // The popup was stale: a second press finds nothing.
        EXPECT_FALSE(System().DecompositionEquip(c.where, book, false));
        EXPECT_EQ(Have(kExp), 70);
        EXPECT_EQ(study->rewards.size(), 1u);
        EXPECT_EQ(Model().Data().OnlyIds, (OnlyIdQueue{book.OnlyId}));
    }
}

TEST_F(DecompositionStoreTest, QuickDecompositionTakesTheTickedQualitiesOfOneListAndSparesWornBooks) {
    InPackage(kNg, 2);                        // SR
    InPackage(kNg, 1);                        // SR
    InPackage(kZfSsr, 1);                     // SSR, not ticked
    Worn(Model().CurOnClickCareerId, kNg, 3); // SR, worn
    InStudy(kNg, 1);                          // SR, another list
    // This call flips the flag, so a single call from the unticked state turns SR on.
    System().SetQualityStatus(static_cast<int32_t>(cfg::TypeQuality::SR));
    System().OnRapidDecomposition();
    EXPECT_EQ(Model().GetPackage().size(), 1u);
    EXPECT_EQ(Model().GetPackage()[0].Id, kZfSsr);
    EXPECT_EQ(Model().GetEquipSlots(Model().CurOnClickCareerId).size(), 1u);
    EXPECT_EQ(Model().GetGainBookList().size(), 1u);
    ASSERT_EQ(study->rewards.size(), 1u);
    // The level-2 book gives 20 for row 2 and 15 of material, the level-1 book 15 of material: 50
    // in all. The worn level-3 book and the one in the study list add nothing.
    EXPECT_EQ(Pairs(study->rewards[0]), (Refund{{kExp, 20 + 15 + 15}})) << "row 2 and two materials, merged";
    EXPECT_EQ(Have(kExp), 50);
    // Two books went, but the batch raises one event and shows one popup.
    EXPECT_EQ(events.equip, 1);
    EXPECT_EQ(Model().Data().OnlyIds.size(), 2u);

    // The flag ticked on the slot page is the one of the study page.
    EXPECT_TRUE(System().GetCheckStatusByQuality(static_cast<int32_t>(cfg::TypeQuality::SR)));
    // No new tick is made here. The study page reads the flag set above, and the status table
    // still holds a single entry at the end.
    System().OnRapidDecompositionStudy();
    EXPECT_TRUE(Model().GetGainBookList().empty());
    EXPECT_EQ(events.study, 1);
    EXPECT_EQ(Model().Data().QualityCheckStatus.size(), 1u);
}

TEST_F(DecompositionStoreTest, QuickDecompositionWithNothingTickedOrNothingMatchingChangesNothing) {
    InPackage(kNg);
    System().OnRapidDecomposition();
    const int32_t sr = static_cast<int32_t>(cfg::TypeQuality::SR);
    const int32_t ur = static_cast<int32_t>(cfg::TypeQuality::UR);
    System().SetQualityStatus(sr);
    System().SetQualityStatus(sr); // ticked and unticked: present but off
    // An entry for SR exists but is off, so the answer must come from the flag's value and not
    // from whether the table is empty.
    EXPECT_FALSE(System().CurrHasSelectQuality());
    System().OnRapidDecomposition();
    // UR is on but the package holds only an SR book. This is refused with a different toast from
    // the two tries with nothing ticked.
    System().SetQualityStatus(ur);
    System().OnRapidDecomposition();
    EXPECT_EQ(TakeToasts(), (std::vector<std::string>{"CommonToastDes3", "CommonToastDes3", "JXToastDes12"}));
    EXPECT_EQ(Model().GetPackage().size(), 1u);
    EXPECT_TRUE(study->rewards.empty());
}

TEST_F(DecompositionStoreTest, TheTickLabelsNameTheQualityColourOfBooks) {
    // Values on either side of the range 0 to 4 give an empty label instead of failing.
    const std::vector<std::pair<int32_t, std::string>> cases = {
        {0, "绿色绝学"}, {1, "蓝色绝学"}, {2, "紫色绝学"}, {3, "橙色绝学"},
        {4, "红色绝学"}, {5, ""},         {-1, ""}};
    for (const auto& [quality, label] : cases)
        EXPECT_EQ(System().GetColorAndDesByQuality(quality), label) << quality;
}

TEST_F(DecompositionStoreTest, BuyingPaysAndAddsTheBookEvenToAFullPackage) {
    for (int i = 0; i < 5; ++i)
        InPackage(kNg);
    SetHave(kBroken, 40);
    System().StoreClickBuy(Good(1));
    // The good costs 30, so 40 leaves 10. Room in the package is no condition for buying, and the
    // count goes from five to six.
    EXPECT_EQ(Have(kBroken), 10);
    EXPECT_EQ(Model().GetPackage().size(), 6u);
    EXPECT_EQ(Model().GetPackage()[0].Id, kZfUr) << "sorted in";
    ASSERT_EQ(study->rewards.size(), 1u);
    EXPECT_EQ(Pairs(study->rewards[0]), (Refund{{kZfUr, 1}}));
    EXPECT_EQ(events.store, 1);
    EXPECT_EQ(events.equip, 1);

    // The 10 left do not cover 30. The refusal must come before payment, grant and event, so none
    // of those change.
    System().StoreClickBuy(Good(1));
    EXPECT_EQ(TakeToasts(), (std::vector<std::string>{"CommonToastDes1 绝学残卷"}));
    EXPECT_EQ(Have(kBroken), 10);
    EXPECT_EQ(events.store, 1);

    // Costs 5 and lands as an ordinary item count, so buying is not tied to books.
    System().StoreClickBuy(Good(2)); // a good that is no book
    EXPECT_EQ(Have(kYuanBao), 1);
    EXPECT_EQ(Have(kBroken), 5);
}

TEST_F(DecompositionStoreTest, AGoodsDetailsShowALevelOneBookFromTheStore) {
    System().OnClickStoreTips(Good(1));
    ASSERT_EQ(study->opened.size(), 1u);
    EXPECT_EQ(study->opened[0].JueXueItem.Id, kZfUr);
    // The good is not owned yet, so it has no instance id. Ids are issued from 1 upwards, so 0
    // cannot be mistaken for an owned book.
    EXPECT_EQ(study->opened[0].JueXueItem.OnlyId, 0);
    EXPECT_EQ(study->opened[0].JueXueItem.Level, 1);
    EXPECT_EQ(study->opened[0].ElEquipType, ElEquipType::Store);
}

} // namespace
} // namespace MartialTest
