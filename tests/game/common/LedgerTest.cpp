/*
 * Tests the ledger that books item changes and compares them with what is saved. Starting the bag
 * takes the current counts as the opening; bag operations then add entries, and Check expects
 * opening plus entries to equal the close for each item. Cause objects label the entries made
 * while they live. Items held by a feature outside the bag and orders have books of their own,
 * checked in the same call. Most tests end by expecting no faults, or the exact fault texts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/common/Ledger.h"
#include "tests/game/common/CommonFixture.h"
#include "tests/support/LogCapture.h"

namespace CommonTest {
namespace {

using TestSupport::LogCapture;

struct LedgerTest : CommonFixture {
    // Balances the books against the save as it stands at the call, so a test can change the save
    // first and then ask.
    std::vector<std::string> Faults(const std::vector<std::string>& delivered = {}) {
        return Ledger::Check(save.Counts(), delivered);
    }
    // Puts the faults on lines of their own for the failure message.
    static std::string Joined(const std::vector<std::string>& lines) {
        std::string all;
        for (const auto& l : lines)
            all += l + "\n";
        return all;
    }
    static bool Logged(const std::string& line) { return LogCapture::Contains(Engine::LogLevel::Info, line); }
};

TEST_F(LedgerTest, EveryBagOperationIsOneEntryAndTheBooksBalance) {
    // Placed before Start, so these counts become the opening balance and make no entries.
    save.Data[2001] = 5;
    save.Data[1002] = 30;
    Start();
    ItemHelper::AddItem(2001, 10); // 15
    ItemHelper::AddItem(2002, 99); // first grant: 99
    ItemHelper::AddItem(2002, 50); // capped at 100: +1
    ItemHelper::AddItemByFlag(ItemFlag::Silver, 4);
    ItemHelper::AddItemByFlag(ItemFlag::Silver, -10); // floors at 0: -4
    ItemHelper::UseItem(2001, 15);                    // spent to 0: the piece leaves the bag
    ItemHelper::BuyItem(2002, 1);                     // already at the cap: +0, -10 元宝
    ItemHelper::ExChangeItem(2002, 6);                // -6 灵石, +14 银两
    // 灵石 runs 99, 100, 100 after the purchase at the cap, then 94 after the exchange, so clearing
    // the bag books -94. Without that entry the books would keep 94 of an item that is gone from
    // the save.
    ItemHelper::ClearBag(2);                          // the rest of 灵石
    EXPECT_TRUE(Faults().empty()) << Joined(Faults());

    EXPECT_TRUE(Logged("ledger: +10 玄铁 (reward)"));
    EXPECT_TRUE(Logged("ledger: +1 灵石 (reward)")) << "the change as made, not as asked";
    EXPECT_TRUE(Logged("ledger: -4 银两 (reward)"));
    EXPECT_TRUE(Logged("ledger: -15 玄铁 (cost)"));
    EXPECT_TRUE(Logged("ledger: -10 元宝 (purchase: 灵石)"));
    EXPECT_TRUE(Logged("ledger: +14 银两 (exchange: 灵石)"));
    EXPECT_TRUE(Logged("ledger: -6 灵石 (exchange: 灵石)"));
    EXPECT_TRUE(Logged("ledger: -94 灵石 (cost: bag cleared)"));
    for (const LedgerEntry& e : Ledger::Entries())
        EXPECT_NE(e.Delta, 0) << "an unchanged count is no entry";
}

TEST_F(LedgerTest, TheInnermostCauseWinsAndEndsWithItsScope) {
    Start();
    {
        // The cause lasts as long as the named object. An unnamed temporary would end on the same
        // line, before the grant it is meant to label.
        Ledger::Cause chapter(LedgerCause::Reward, "chapter 3");
        ItemHelper::AddItemByFlag(ItemFlag::YuanBao, 100);
        {
            Ledger::Cause draw(LedgerCause::Draw, "pool 7");
            ItemHelper::AddItem(2001, 2);
        }
        // The inner cause has ended, so the outer one applies again. It replaces even the default
        // label of a spending, which is why the entry reads "reward" and not "cost".
        ItemHelper::UseItem(ItemFlag::YuanBao, 30);
    }
    // With no cause alive, the operation supplies its own label, here "cost".
    ItemHelper::UseItem(ItemFlag::YuanBao, 1);
    EXPECT_TRUE(Logged("ledger: +100 元宝 (reward: chapter 3)"));
    EXPECT_TRUE(Logged("ledger: +2 玄铁 (draw: pool 7)"));
    EXPECT_TRUE(Logged("ledger: -30 元宝 (reward: chapter 3)"));
    EXPECT_TRUE(Logged("ledger: -1 元宝 (cost)"));
    EXPECT_TRUE(Faults().empty()) << Joined(Faults());
}

// A count changed past the bag, on the item or in the saved map, is what the books must catch.
TEST_F(LedgerTest, AChangePastTheBagIsAMismatchNamingTheItem) {
    Start();
    ItemHelper::AddItem(2001, 10);
    // Both the item and the save are set to 3 with no entry. They agree with each other, and only
    // the books, 0 + 10 = 10, show the difference.
    ItemHelper::GetItem(2001)->SetLeftNum(3);
    save.Data[2001] = 3;
    save.Data[1002] = 50;
    const std::vector<std::string> faults = Faults();
    // The item with entries is reported first although its id is larger. The other text ends in
    // "no entry", which tells a changed count from one the books have never seen.
    ASSERT_EQ(faults.size(), 2u) << Joined(faults);
    EXPECT_EQ(faults[0], "item 2001 is saved as 3, the books give 10 (opening 0)");
    EXPECT_EQ(faults[1], "item 1002 is saved as 50, the books give 0 (no entry)");
}

TEST_F(LedgerTest, AGrantToAFeaturesOwnItemIsAnEntryOutsideTheBag) {
    int granted = 0;
    const ItemHelper::AddAction hero([&granted](int32_t, int64_t num, bool, std::vector<ItemExtend>*) {
        granted += static_cast<int>(num);
    });
    ItemHelper::RegisterItemTypeAddAction(3, hero);
    Start();
    {
        Ledger::Cause draw(LedgerCause::Draw);
        ItemHelper::AddItem(30001, 1);
    }
    EXPECT_EQ(granted, 1);
    ASSERT_EQ(Ledger::Entries().size(), 1u);
    // The entry is logged but marked as outside the bag. The balance must skip it, since the save
    // holds no count for 30001 and would otherwise seem to be one short.
    EXPECT_FALSE(Ledger::Entries()[0].InBag);
    EXPECT_TRUE(Logged("ledger: +1 侠客甲 (draw)"));
    EXPECT_TRUE(Faults().empty()) << Joined(Faults());
}

// A grant to a feature that counts what it holds is booked as what its hook made, and the kept
// counts balance as the bag's do: the kept opening plus the kept entries against the close.
TEST_F(LedgerTest, AKeptCountIsBookedAsMadeAndBalancesAgainstTheClose) {
    std::map<int32_t, int64_t> held{{30002, 4}};
    // Holds back part of a grant on purpose: 5 asked, 2 made. This tells a ledger that books the
    // request from one that books the result.
    const ItemHelper::AddAction twoAtMost([&held](int32_t id, int64_t num, bool, std::vector<ItemExtend>*) {
        held[id] += std::min<int64_t>(num, 2);
    });
    ItemHelper::RegisterItemTypeAddAction(3, twoAtMost);
    // Gives the ledger a way to read the feature's count, so that the entry can be what the hook
    // really added.
    ItemHelper::RegisterItemTypeCountAction(3, [&held](int32_t id) { return held[id]; });
    // Supplies all kept counts together; it has to be set before Start, which takes the kept
    // opening from it.
    Ledger::SetKeptCounter([&held] { return Ledger::Counts(held.begin(), held.end()); });
    // Clears the counter on every way out of the test. It is declared after the map the counter
    // refers to, so it is destroyed first and the counter never outlives the map.
    struct Forget {
        ~Forget() { Ledger::SetKeptCounter({}); }
    } forget;
    Start();
    EXPECT_EQ(Ledger::KeptOpening().at(30002), 4);
    ItemHelper::AddItem(30001, 5);
    held[30002] -= 3;
    // The feature lowered its own count on the line before, which the bag cannot see, so it must
    // book the change itself.
    ItemHelper::BookKept(30002, -3);
    EXPECT_TRUE(Logged("ledger: +2 侠客甲 (reward)")) << "as made, not as asked";
    EXPECT_TRUE(Logged("ledger: -3 侠客乙 (cost)"));

    struct Case {
        const char* name;
        Ledger::Counts close;
        std::vector<std::string> faults;
    };
    // The books give 30001 as 0 + 2 = 2 and 30002 as 4 - 3 = 1. An id missing from the close
    // counts as 0, which makes the second case a fault.
    const std::vector<Case> cases = {
        {"as held", {{30001, 2}, {30002, 1}}, {}},
        {"a copy spent without its entry",
         {{30001, 2}},
         {"item 30002 is kept as 0, the books give 1 (opening 4)"}},
        {"a copy made without its entry",
         {{30001, 2}, {30002, 1}, {30003, 1}},
         {"item 30003 is kept as 1, the books give 0 (no entry)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Ledger::Check(save.Counts(), c.close, {}), c.faults);
    }
    // A type has its count action removed by type alone, while an add action must be named, as
    // several may be registered.
    ItemHelper::UnRegisterItemTypeCountAction(3);
    ItemHelper::UnRegisterItemTypeAddAction(3, twoAtMost);
}

// Pieces exchanged into an item a feature keeps (a hero) are spent like any other exchange.
TEST_F(LedgerTest, PiecesExchangedIntoAHeroAreSpent) {
    std::string items = kItems;
    // The new row goes in before the last bracket, which keeps the table valid JSON. The table has
    // to be replaced before Start, which reads it.
    items.insert(items.rfind(']'),
                 R"(, {"ID": 80001, "Name": "令狐冲碎片", "Type": 99, "BagType": 2, "Quality": "R",
        "ExChange": {"Id": 30001, "Num": 1}, "ExChangeRadio": 10})");
    pack.sources["items_item"] = items;
    int heroes = 0;
    const ItemHelper::AddAction hero(
        [&heroes](int32_t, int64_t num, bool, std::vector<ItemExtend>*) { heroes += static_cast<int>(num); });
    ItemHelper::RegisterItemTypeAddAction(3, hero);
    save.Data[80001] = 25;
    Start();
    // 25 pieces at 10 for one hero make two heroes and leave 5. The hook takes the hero, so the
    // grant inside the exchange yields no bag item; the exchange must still count as done and
    // spend the pieces.
    EXPECT_TRUE(ItemHelper::ExChangeItem(80001, 25));
    EXPECT_EQ(heroes, 2);
    EXPECT_EQ(Count(80001), 5) << "the pieces of two heroes are spent";
    EXPECT_TRUE(Logged("ledger: -20 令狐冲碎片 (exchange: 令狐冲碎片)"));
    EXPECT_TRUE(Faults().empty()) << Joined(Faults());
}

TEST_F(LedgerTest, ABalanceBelowZeroIsAFaultEvenWhenALaterGrantHidesIt) {
    Start();
    // The two entries add up to 0, which matches the save, so the closing balance shows nothing.
    // The fault is found from the running balance after the first entry, -5.
    Ledger::Record(2001, "玄铁", -5, LedgerCause::Cost);
    Ledger::Record(2001, "玄铁", 5, LedgerCause::Reward);
    // Here save and books agree on -2, yet a count below zero is a fault in itself.
    save.Data[1004] = -2;
    Ledger::Record(1004, "江湖令", -2, LedgerCause::Cost);
    const std::string faults = Joined(Faults());
    EXPECT_NE(faults.find("item 2001 went below zero (-5)"), std::string::npos) << faults;
    EXPECT_NE(faults.find("item 1004 is below zero: -2"), std::string::npos) << faults;
}

TEST_F(LedgerTest, OrderBooks) {
    struct Case {
        const char* name;
        std::vector<std::string> granted, completed, delivered;
        std::vector<std::string> faults;
    };
    // An order granted in an earlier session is known from the delivered list alone, so completing
    // it is no fault. b2 is in neither place and is reported once although it was completed twice.
    const std::vector<Case> cases = {
        {"granted, then completed", {"a1"}, {"a1"}, {"a1"}, {}},
        {"granted in an earlier session, completed now", {}, {"a1"}, {"a1"}, {}},
        {"granted, not yet completed", {"a1"}, {}, {"a1"}, {}},
        {"granted twice", {"a1", "a1"}, {"a1"}, {"a1"}, {"order a1 was granted twice in this session"}},
        {"delivered twice", {}, {}, {"a1", "a2", "a1"}, {"order a1 is in the delivered list twice"}},
        {"completed, never granted", {}, {"b2", "b2"}, {"a1"}, {"order b2 was completed but never granted"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opens empty books for each case. Grants left from the case before would turn a single
        // grant of a1 into a second one.
        Ledger::Open({});
        for (const auto& id : c.granted)
            Ledger::OrderGranted(id);
        for (const auto& id : c.completed)
            Ledger::OrderCompleted(id);
        EXPECT_EQ(Faults(c.delivered), c.faults);
    }
}

TEST_F(LedgerTest, StartingTheBagOpensFreshBooksOnItsCounts) {
    save.Data[2001] = 4;
    Start();
    ItemHelper::AddItem(2001, 1);
    // A second start on the same save must not count the old +1 again: the opening is now 5 and
    // the entries begin empty. With the old entry kept, the books would give 6 against a saved 5.
    ItemHelper::Init(&save); // the save as it now stands: 5
    EXPECT_TRUE(Ledger::Entries().empty());
    EXPECT_EQ(Ledger::Opening().at(2001), 5);
    EXPECT_TRUE(Faults().empty()) << Joined(Faults());
}

} // namespace
} // namespace CommonTest
