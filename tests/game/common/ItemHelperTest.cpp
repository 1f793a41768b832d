/*
 * Covers the item bag from loading through granting, spending, exchanging, buying and clearing.
 * Start fills the bag from the fixture's save, so saved counts have to be placed before it is
 * called. The tests then check up to three views of the same count: the item in memory, its entry
 * in save.Data and the lists of the bag it belongs to. Hooks by item type can take a grant or a
 * display away from the bag, and observers hear of changed counts.
 */
#include <gtest/gtest.h>

#include <limits>

#include "framework/events/TypeEventSystem.h"
#include "game/common/CommonEvents.h"
#include "tests/game/common/CommonFixture.h"

namespace CommonTest {
namespace {

using ItemHelperTest = CommonFixture;

TEST_F(ItemHelperTest, StartCreatesEveryFlaggedItemAndLoadsSavedCounts) {
    save.Data[2001] = 7;
    save.Data[555] = 3; // an id no longer configured
    Start();
    EXPECT_EQ(Count(2001), 7);
    EXPECT_EQ(ItemHelper::GetItem(555), nullptr);
    EXPECT_EQ(save.Data.at(555), 3) << "an unknown id keeps its saved count";
    // Flagged items exist at 0 even with nothing saved for them, so code may look them up by flag
    // straight after the start. Ordinary items such as 2001 appear when they are saved or granted.
    for (auto flag : {ItemFlag::Silver, ItemFlag::YuanBao, ItemFlag::TiLi, ItemFlag::JiangHuLing}) {
        ASSERT_NE(ItemHelper::GetItemHasEventByFlag(flag), nullptr) << flag;
        EXPECT_EQ(ItemHelper::GetItemByFlag(flag)->LeftNum, 0);
    }
    EXPECT_EQ(save.Data.at(1001), 0);
    EXPECT_EQ(ItemHelper::GetItemByFlag("NoSuchFlag"), nullptr);
    ASSERT_NE(ItemHelper::GetBag(2), nullptr);
    EXPECT_EQ(ItemHelper::GetBag(2)->front()->ID, 2001);
}

TEST_F(ItemHelperTest, GrantsByIdAndFlag) {
    Start();
    std::vector<ItemExtend> report;
    // A negative amount and an unknown id are both refused with null. They leave no line in the
    // report and create no item.
    EXPECT_EQ(ItemHelper::AddItem(2001, -1, &report, true), nullptr);
    EXPECT_EQ(ItemHelper::AddItem(99999, 5, &report, true), nullptr);
    EXPECT_TRUE(report.empty());
    EXPECT_EQ(ItemHelper::GetItem(2001), nullptr);

    // Zero is a valid amount: it creates the item, saves a count of 0 and adds a line to the
    // report. A caller therefore cannot take a non-null result to mean that something was gained.
    ASSERT_NE(ItemHelper::AddItem(2001, 0, &report, true), nullptr);
    EXPECT_EQ(save.Data.at(2001), 0);
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(report[0].Num, 0);
    EXPECT_FALSE(report[0].isFristReward);

    ItemHelper::AddItem(2001, 40, &report, true);
    EXPECT_EQ(Count(2001), 40);
    EXPECT_EQ(save.Data.at(2001), 40);

    ItemHelper::AddItemByFlag(ItemFlag::Silver, 5);
    ItemHelper::AddItemByFlag(ItemFlag::Silver, -10);
    EXPECT_EQ(ItemHelper::GetItemByFlag(ItemFlag::Silver)->LeftNum, 0) << "a count never falls below 0";
    EXPECT_EQ(ItemHelper::AddItemByFlag("NoSuchFlag", 5), nullptr);
    EXPECT_TRUE(ItemHelper::IsEnough(2001, 40));
    // The comparison includes the held count: with 40 held, 40 is enough and 41 is not.
    EXPECT_FALSE(ItemHelper::IsEnough(2001, 41));
    EXPECT_FALSE(ItemHelper::IsEnough(ItemFlag::Silver, 1));
}

TEST_F(ItemHelperTest, CapsAndOverflow) {
    Start();
    // A first grant keeps its amount; later grants are capped by MaxNum.
    ItemHelper::AddItem(2002, 500, nullptr, true);
    EXPECT_EQ(Count(2002), 500);
    // The count is already above the cap of 100, so a grant of one lowers it: 500 + 1 is cut to
    // 100.
    ItemHelper::AddItem(2002, 1, nullptr, true);
    EXPECT_EQ(Count(2002), 100);

    const int64_t max = std::numeric_limits<int64_t>::max();
    ItemHelper::AddItem(1001, max, nullptr, true);
    // Adding one to the largest int64_t would overflow, which is undefined for signed numbers, so
    // the sum has to be limited before it is made.
    ItemHelper::AddItem(1001, 1, nullptr, true);
    EXPECT_EQ(ItemHelper::GetItemByFlag(ItemFlag::Silver)->LeftNum, max)
        << "an overflow stops at the largest count";
    EXPECT_EQ(save.Data.at(1001), max);
}

TEST_F(ItemHelperTest, ListGrantMergesIdsAndAsksForOneSave) {
    Start();
    int equipSaves = 0;
    std::vector<std::pair<int32_t, int64_t>> equipGrants;
    // The hook itself adds the report line, because a hooked item does not pass through the bag.
    // The list may be null when the caller wants no report.
    ItemHelper::AddAction equipAdd = [&](int32_t id, int64_t num, bool isSave,
                                         std::vector<ItemExtend>* list) {
        EXPECT_FALSE(isSave) << "a list grant saves once, through the save hook";
        equipGrants.emplace_back(id, num);
        if (list) list->push_back(ItemExtend{id, ItemHelper::GetItemCfg(id), num, false});
    };
    ItemHelper::SaveAction equipSave = [&] { ++equipSaves; };
    ItemHelper::RegisterItemTypeAddAction(1, equipAdd);
    ItemHelper::RegisterItemTypeSaveAction(1, equipSave);

    save.saves = 0;
    std::vector<ItemExtend> report;
    // The two entries for 2001 become one of 2 + 3 = 5 at the place of the first. The unknown
    // 424242 is left out, so six entries give four report lines.
    ItemHelper::AddItems({{2001, 2}, {1001, 1}, {2001, 3}, {10001, 1}, {10002, 1}, {424242, 9}}, &report);
    ASSERT_EQ(report.size(), 4u);
    EXPECT_EQ(report[0].ID, 2001);
    EXPECT_EQ(report[0].Num, 5);
    EXPECT_EQ(report[1].ID, 1001);
    EXPECT_EQ(report[1].Num, 1);
    EXPECT_EQ(Count(2001), 5);
    EXPECT_EQ(save.saves, 1);
    EXPECT_EQ(equipSaves, 1) << "two equipment ids run the equipment save hook once";
    EXPECT_EQ(equipGrants, (std::vector<std::pair<int32_t, int64_t>>{{10001, 1}, {10002, 1}}));
    EXPECT_EQ(ItemHelper::GetItem(10001), nullptr) << "a hooked type never enters the bag";

    save.saves = 0;
    // An empty list has nothing to store, so it must not cause a save.
    ItemHelper::AddItems(std::vector<cfg::item::Simple>{}, &report);
    EXPECT_EQ(save.saves, 0);

    // A hook is removed by passing the action that was registered, since one type may hold
    // several. The type alone would not say which one to remove.
    ItemHelper::UnRegisterItemTypeAddAction(1, equipAdd);
    ItemHelper::UnRegisterItemTypeSaveAction(1, equipSave);
    EXPECT_NE(ItemHelper::AddItem(10001, 1, nullptr, true), nullptr)
        << "without a hook the bag keeps the item";
}

TEST_F(ItemHelperTest, TwoAddHooksOfOneTypeBothRun) {
    Start();
    int first = 0, second = 0;
    ItemHelper::AddAction a = [&](int32_t, int64_t n, bool, std::vector<ItemExtend>*) {
        first += static_cast<int>(n);
    };
    ItemHelper::AddAction b = [&](int32_t, int64_t n, bool, std::vector<ItemExtend>*) {
        second += static_cast<int>(n);
    };
    ItemHelper::RegisterItemTypeAddAction(3, a);
    ItemHelper::RegisterItemTypeAddAction(3, b);
    // The result is null although both hooks ran: no bag item was made. Null from AddItem is
    // therefore no proof that the grant failed.
    EXPECT_EQ(ItemHelper::AddItem(30001, 2, nullptr, true), nullptr);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 2);
}

TEST_F(ItemHelperTest, SpendingChangesNothingUnlessCovered) {
    Start();
    ItemHelper::AddItem(2001, 5, nullptr, true);
    ItemHelper::AddItem(1001, 5, nullptr, true);
    // A full copy of the saved counts, so that a change to any item shows up, not just to the two
    // being spent.
    const auto before = save.Data;
    // Nothing, less than nothing and one more than the 5 held; all three are refused both by id
    // and by flag.
    for (int64_t num : {int64_t{0}, int64_t{-1}, int64_t{6}}) {
        EXPECT_FALSE(ItemHelper::UseItem(2001, num)) << num;
        EXPECT_FALSE(ItemHelper::UseItem(ItemFlag::Silver, num)) << num;
    }
    EXPECT_FALSE(ItemHelper::UseItem(424242, 1));
    EXPECT_EQ(save.Data, before);
    EXPECT_EQ(Count(2001), 5);

    // A currency stays at 0; a bag item leaves its bag, the bag table and the saved counts.
    EXPECT_TRUE(ItemHelper::UseItem(ItemFlag::Silver, 5));
    EXPECT_EQ(ItemHelper::GetItemByFlag(ItemFlag::Silver)->LeftNum, 0);
    EXPECT_EQ(save.Data.at(1001), 0);
    EXPECT_TRUE(ItemHelper::UseItem(2001, 5));
    EXPECT_EQ(ItemHelper::GetItem(2001), nullptr);
    // The saved entry is erased, not set to 0, so a later start does not bring the item back.
    EXPECT_FALSE(save.Data.count(2001));
    EXPECT_TRUE(ItemHelper::GetBag(2)->empty());
    // The second argument is the bag. Bag 99 gives no value at all, which differs from the empty
    // list of a bag that exists.
    EXPECT_EQ(ItemHelper::GetItemListByType(2, 99), std::nullopt);

    // A flagged item in a bag is kept at 0 so its flag keeps naming it.
    ItemHelper::AddItemByFlag(ItemFlag::JiangHuLing, 3);
    EXPECT_TRUE(ItemHelper::ResetItem(ItemFlag::JiangHuLing));
    EXPECT_EQ(ItemHelper::GetItemByFlag(ItemFlag::JiangHuLing)->LeftNum, 0);
    EXPECT_FALSE(ItemHelper::ResetItem(ItemFlag::JiangHuLing)) << "nothing to reset at 0";
}

TEST_F(ItemHelperTest, SpendingYuanBaoReportsTaskProgress) {
    Start();
    std::vector<RecordTaskProgressEvent> events;
    auto handle = Lumo::Event::TypeEventSystem::Global().Register<RecordTaskProgressEvent>(
        Lumo::Action<const RecordTaskProgressEvent&>(
            [&](const RecordTaskProgressEvent& e) { events.push_back(e); }));
    ItemHelper::AddItemByFlag(ItemFlag::YuanBao, 100);
    // One more than is held: the spending fails, and a failed spending must not count towards a
    // task.
    EXPECT_FALSE(ItemHelper::UseItem(ItemFlag::YuanBao, 101));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(ItemHelper::UseItem(ItemFlag::YuanBao, 30));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].ConType, 20);
    // The event carries the amount spent, 30, and not the 70 left.
    EXPECT_EQ(events[0].Value, 30);
    EXPECT_TRUE(events[0].IsSaveData);
    EXPECT_FALSE(events[0].IsJudgeMaxNum);
    // The event system is global and the callback refers to the local vector, so it has to be
    // unregistered before the test ends.
    handle->Unregister();
}

TEST_F(ItemHelperTest, CountObservers) {
    Start();
    std::vector<int64_t> seen;
    ItemHasEvent::Callback cb = [&](int64_t v) { seen.push_back(v); };
    // This form of registration calls the observer at once with the current count, here 0, so a
    // display needs no separate first read.
    ItemHelper::RegisterOnValueChangedWithInitValue(ItemFlag::Silver, cb);
    EXPECT_EQ(seen, std::vector<int64_t>{0});
    ItemHelper::AddItem(1001, 0, nullptr, true);
    EXPECT_EQ(seen, std::vector<int64_t>{0}) << "an unchanged count calls nobody";
    ItemHelper::AddItem(1001, 12, nullptr, true);
    ItemHelper::UseItem(ItemFlag::Silver, 2);
    // Observers receive the new total and not the change: 0, then 12, then 12 - 2 = 10.
    EXPECT_EQ(seen, (std::vector<int64_t>{0, 12, 10}));
    ItemHelper::UnRegisterOnValueChanged(ItemFlag::Silver, cb);
    ItemHelper::AddItem(1001, 1, nullptr, true);
    EXPECT_EQ(seen.size(), 3u);
    ItemHelper::RegisterOnValueChanged("NoSuchFlag", cb); // nothing to observe: no effect
}

TEST_F(ItemHelperTest, BagListsByTypeAndChildSign) {
    Start();
    ItemHelper::AddItem(2001, 1, nullptr, true);
    ItemHelper::AddItem(2002, 1, nullptr, true);
    // Type -1 stands for every type in the bag.
    auto all = ItemHelper::GetItemListByType(-1, 2);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->size(), 2u);
    auto type80 = ItemHelper::GetItemListByType(80, 2);
    ASSERT_EQ(type80->size(), 1u);
    EXPECT_EQ(type80->front()->ID, 2002);
    auto ore = ItemHelper::GetItemListByTypeAndChildName(99, "矿", 2);
    ASSERT_EQ(ore->size(), 1u);
    EXPECT_EQ(ore->front()->ID, 2001);
    // This list comes from the configuration, not from a bag: it has four entries although nothing
    // of type 3 was granted here.
    EXPECT_EQ(ItemHelper::GetItemCfgListByType(3).size(), 4u);
}

TEST_F(ItemHelperTest, ExchangesAndPurchase) {
    Start();
    ItemHelper::AddItem(2002, 10, nullptr, true);
    // 7 pieces make two whole lots of 3. The exchange takes 6 of the 10 and leaves 4; the odd
    // piece is not spent.
    EXPECT_EQ(ItemHelper::GetExChangeNum(2002, 7), 14); // two lots of 3
    EXPECT_TRUE(ItemHelper::ExChangeItem(2002, 7));
    EXPECT_EQ(Count(2002), 4);
    EXPECT_EQ(ItemHelper::GetItemByFlag(ItemFlag::Silver)->LeftNum, 14);
    EXPECT_FALSE(ItemHelper::ExChangeItem(2002, 2)) << "fewer than one lot";
    EXPECT_FALSE(ItemHelper::ExChangeItem(2002, 5)) << "more than owned";

    // This variant does not work in lots: 4 pieces give 8 and all 4 are spent, where lots of 3
    // would leave one over. The silver goes from 14 to 22.
    EXPECT_EQ(ItemHelper::GetExChangeNum2(2002, 4), 8);
    EXPECT_TRUE(ItemHelper::ExChangeItem2(2002, 4));
    EXPECT_EQ(ItemHelper::GetItem(2002), nullptr) << "exchanged away to 0: out of its bag";
    EXPECT_EQ(ItemHelper::GetItemByFlag(ItemFlag::Silver)->LeftNum, 22);

    // The price is charged per unit bought.
    ItemHelper::AddItemByFlag(ItemFlag::YuanBao, 25);
    // A purchase that cannot be paid in full buys nothing and charges nothing; it does not fall
    // back to the two units that 25 would cover.
    EXPECT_EQ(ItemHelper::BuyItem(2002, 3), nullptr) << "30 needed, 25 held";
    EXPECT_EQ(ItemHelper::GetItemByFlag(ItemFlag::YuanBao)->LeftNum, 25);
    ASSERT_NE(ItemHelper::BuyItem(2002, 2), nullptr);
    EXPECT_EQ(Count(2002), 2);
    EXPECT_EQ(ItemHelper::GetItemByFlag(ItemFlag::YuanBao)->LeftNum, 5);
}

TEST_F(ItemHelperTest, ClearBagKeepsFlaggedItems) {
    Start();
    ItemHelper::AddItem(2001, 3, nullptr, true);
    ItemHelper::AddItem(2002, 3, nullptr, true);
    save.saves = 0;
    ItemHelper::ClearBag(2);
    // Two items go, but the save is written once for the whole bag.
    EXPECT_EQ(save.saves, 1);
    EXPECT_TRUE(ItemHelper::GetBag(2)->empty());
    EXPECT_EQ(ItemHelper::GetItem(2001), nullptr);
    EXPECT_FALSE(save.Data.count(2002));

    ItemHelper::AddItemByFlag(ItemFlag::JiangHuLing, 9);
    std::vector<int64_t> told;
    const ItemHasEvent::Callback observer([&](int64_t n) { told.push_back(n); });
    ItemHelper::RegisterOnValueChanged(ItemFlag::JiangHuLing, observer);
    ItemHelper::ClearBag(1);
    ASSERT_NE(ItemHelper::GetItemByFlag(ItemFlag::JiangHuLing), nullptr);
    EXPECT_EQ(ItemHelper::GetItemByFlag(ItemFlag::JiangHuLing)->LeftNum, 0);
    // Whatever shows this count through an observer keeps the old number after a clear, until the
    // next change or a fresh read.
    EXPECT_TRUE(told.empty()) << "a clear tells no observer";
    ItemHelper::UnRegisterOnValueChanged(ItemFlag::JiangHuLing, observer);
    ItemHelper::ClearBag(77); // no such bag: nothing
}

TEST_F(ItemHelperTest, ShowItemUsesTheTypeHookElseTheTips) {
    Start();
    std::vector<int32_t> tips, heroShown;
    // The hook for the tips is replaced by one that records ids, so no window is needed.
    ItemHelper::OpenItemTips = [&](const ItemCfg* cfg) { tips.push_back(cfg->ID); };
    ItemHelper::ShowAction heroShow = [&](int32_t id, int64_t) { heroShown.push_back(id); };
    ItemHelper::RegisterItemTypeShowAction(3, heroShow);
    ItemHelper::ShowTips(30001);
    ItemHelper::ShowTips(2001);
    // An unknown id has no configuration to show, so it reaches neither the type hook nor the
    // tips.
    ItemHelper::ShowTips(424242);
    EXPECT_EQ(heroShown, std::vector<int32_t>{30001});
    EXPECT_EQ(tips, std::vector<int32_t>{2001});
}

} // namespace
} // namespace CommonTest
