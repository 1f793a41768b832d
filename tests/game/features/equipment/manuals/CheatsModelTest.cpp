// The manual collection: grants through the bag (books, refused grants), the display order and
// the manual shown.
#include <gtest/gtest.h>

#include <vector>

#include "tests/fixtures/manuals/ManualWorld.h"
#include "tests/support/LogCapture.h"

namespace ManualTest {
namespace {

using TestSupport::LogCapture;

// Nothing is granted here, so the order rests on quality and id alone: the two SR manuals come out
// as kSR2 before kSR, the higher id first. Every record exists from the start with level 1 and 0
// books, so ownership has to be read from IsHave and not from the presence of a record.
TEST_F(ManualWorld, ANewPlayerSeesEveryManualUnownedByQualityThenId) {
    Build();
    EXPECT_EQ(Order(), (std::vector<int32_t>{kUR, kSSR, kSR2, kSR, kN}));
    for (const auto& [id, record] : Model().GetAllCheatsDic()) {
        EXPECT_FALSE(record->IsHave) << id;
        EXPECT_EQ(record->Level, 1) << id;
        EXPECT_EQ(record->BookNum, 0) << id;
    }
    EXPECT_EQ(Model().GetShowPresentAttr(), M(kUR)) << "the first of the order is shown";
    EXPECT_EQ(Model().GetCheatsUse(), nullptr);
    EXPECT_FALSE(System().IsCanSetUseCheats()) << "nothing owned";
}

struct GrantCase {
    const char* name;
    int32_t first;  // copies of the first grant
    int32_t second; // copies of a later grant, 0 for none
    int32_t books;
};

// The books expected are all copies granted minus the one that becomes the manual: 3 + 2 copies
// give 4 books, and 1 + 4 give 4 as well.
TEST_F(ManualWorld, GrantsMakeTheFirstCopyTheManualAndTheRestBooks) {
    const GrantCase cases[] = {
        {"one copy", 1, 0, 0},
        {"three copies", 3, 0, 2},
        {"owned, then four more", 1, 4, 4},
        {"three, then two more", 3, 2, 4},
    };
    for (const GrantCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh world, since a manual still owned from the case before would
        // turn the first copy into a book too.
        Build();
        std::vector<ItemExtend> rewards;
        ItemHelper::AddItem(kSR, c.first, &rewards, true);
        if (c.second) ItemHelper::AddItem(kSR, c.second, &rewards, true);
        EXPECT_TRUE(M(kSR)->IsHave);
        EXPECT_EQ(M(kSR)->Level, 1);
        EXPECT_EQ(M(kSR)->BookNum, c.books);
        EXPECT_EQ(Model().GetHaveCheatsDic().size(), 1u);
        ASSERT_EQ(rewards.size(), c.second ? 2u : 1u) << "one entry per grant";
        EXPECT_EQ(rewards[0].ID, kSR);
        // The reward entry carries the copies granted, not the books made from them: three copies
        // are listed as 3 although BookNum is 2.
        EXPECT_EQ(rewards[0].Num, c.first);
        const auto collecting = Tasks(cfg::Tasks::TaskConType::CollectingCheats);
        ASSERT_FALSE(collecting.empty());
        // The task value stays 1 for three copies as for one, so extra copies of the same manual
        // do not raise it.
        EXPECT_EQ(collecting.back().Value, 1);
        EXPECT_TRUE(collecting.back().IsJudgeMaxNum);
    }
}

TEST_F(ManualWorld, AGrantSendsTheRedDotAndCompetitionEventsAndTheListSaveTheRankEvent) {
    Build();
    ItemHelper::AddItem(kSR, 1);
    EXPECT_EQ(sent, (std::vector<std::string>{"CanSetUse", "DataChange"}));
    ClearSent();
    // Two copies of kSSR still send a single pair of events, so the pairs follow the entries of
    // the list and not the copies.
    ItemHelper::AddItems(std::vector<cfg::item::Simple>{cfg::item::Simple(kN, 1), cfg::item::Simple(kSSR, 2)},
                         nullptr);
    EXPECT_EQ(sent, (std::vector<std::string>{"CanSetUse", "DataChange", "CanSetUse", "DataChange",
                                              "IsCanUpGrade"}))
        << "the save hook runs once after the list";
    EXPECT_TRUE(System().IsCanSetUseCheats());
}

TEST_F(ManualWorld, GrantsOfLessThanOneCopyOrWithoutARecordAreIgnoredWithAWarning) {
    Build();
    // Leaves kSR owned with 1 book, so the case of -3 copies has a count that it could wrongly
    // lower.
    ItemHelper::AddItem(kSR, 2);
    struct Case {
        int32_t id;
        int64_t num;
        const char* warning;
    };
    const Case cases[] = {
        {kN, 0, "a grant of 0 copies of manual 20003 is ignored"},
        {kSR, -3, "a grant of -3 copies of manual 20001 is ignored"},
        {kNoRow, 1, "manual 20009 has no record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        ClearSent();
        std::vector<ItemExtend> rewards;
        // Calls the system directly instead of going through the bag, so the refusal tested is the
        // one made by AddCheats itself.
        System().AddCheats(c.id, c.num, true, &rewards);
        EXPECT_TRUE(LogCapture::Contains(Engine::LogLevel::Warning, c.warning));
        EXPECT_TRUE(rewards.empty());
        EXPECT_TRUE(sent.empty());
        EXPECT_TRUE(tasks.empty());
    }
    EXPECT_FALSE(M(kN)->IsHave) << "no owned manual with -1 books";
    EXPECT_EQ(M(kSR)->BookNum, 1);
    EXPECT_EQ(Model().GetHaveCheatsDic().size(), 1u);
}

TEST_F(ManualWorld, TheDisplayOrderIsOwnedThenQualityThenLevelThenId) {
    Build();
    ItemHelper::AddItem(kN, 1);
    EXPECT_EQ(Order(), (std::vector<int32_t>{kN, kUR, kSSR, kSR2, kSR})) << "owned before any quality";
    ItemHelper::AddItem(kSR, 1);
    ItemHelper::AddItem(kSR2, 1);
    EXPECT_EQ(Order(), (std::vector<int32_t>{kSR2, kSR, kN, kUR, kSSR})) << "equal levels: higher id";
    // Writing the fields does not go through a grant, so the test asks for the new sort itself
    // before it reads the order.
    M(kSR)->Level = 2;
    M(kSR2)->BookNum = 50; // books play no part
    Model().RecordCheatsSort();
    EXPECT_EQ(Order(), (std::vector<int32_t>{kSR, kSR2, kN, kUR, kSSR})) << "higher level first";
    std::vector<int32_t> sr;
    for (const auto& record : Model().GetCheatsByQuality(cfg::TypeQuality::SR))
        sr.push_back(record->Id);
    // The list by quality follows the display order: kSR at level 2 comes before kSR2 at level 1,
    // despite its lower id and fewer books.
    EXPECT_EQ(sr, (std::vector<int32_t>{kSR, kSR2}));
    EXPECT_EQ(Model().GetCheatsByQuality(cfg::TypeQuality::UR).size(), 1u) << "unowned ones too";
}

} // namespace
} // namespace ManualTest
