// Artifacts and equipment: rows, references, the union key, and the cost-column, cap, slot,
// secondary-count, red-star, intensify-charge and refund rules.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "config/tables/artifacts/ArtifactTables.h"
#include "config/tables/equips/EquipTables.h"
#include "framework/base/Exceptions.h"
#include "tests/config/PackFixture.h"

namespace {

using cfg::TypeQuality;
using ConfigTest::ConfigFixture;

// Flattens a cost list into id and amount pairs so a whole list can be compared with one
// EXPECT_EQ. Order is kept and equal ids are not merged, so an expected list has to repeat the
// order and the split of the entries. An empty list gives an empty vector.
std::vector<std::pair<int32_t, int64_t>> Items(const std::vector<cfg::item::Simple>& list) {
    std::vector<std::pair<int32_t, int64_t>> out;
    for (auto& s : list)
        out.emplace_back(s.Id, s.Num);
    return out;
}

class ArtifactTables : public ConfigFixture {
protected:
    // Only fills the JSON sources, keyed by table file name. Each test calls pack.Load() itself,
    // and the numbers below are what its expectations are worked out from.
    void SetUp() override {
        pack.sources["items_item"] = R"([{"ID": 50001, "Quality": "SSR"}, {"ID": 50002, "Quality": "UR"},
                                         {"ID": 2004}])";
        pack.sources["battleskill"] = R"([{"ID": 2001, "Deploy": {"$type": "SkillDeployRole"},
                                          "Generate": {"$type": "SkillGenerateDefault"}}])";
        // Skill 2001 has a battleskill row and 2002 has none, so one list holds both a reference
        // that resolves and one that stays null.
        pack.sources["artifacts_artifact"] = R"([{"ID": 50001, "BaseAttr": {"Type": "AttackP", "Value": 5},
            "IntensifyAddAttrPercent": 10, "BaseAttrDesc": "攻击+{0}", "SkillID": [2001, 2002], "ItemID": 50001}])";
        // Only levels 1 and 5 exist. The star caps below refer to these levels, so a cap of 5
        // finds its row while a cap of 10 does not. Level 1 carries different amounts in its two
        // cost columns, 1 and 2, which shows which column was read.
        pack.sources["artifacts_artifactintensify"] = R"([
            {"Level": 1, "IntensifyCost": [{"Id": 2004, "Num": 1}], "IntensifyCostUR": [{"Id": 2004, "Num": 2}]},
            {"Level": 5}])";
        pack.sources["artifacts_artifactpromotestar"] = R"([
            {"Star": 1, "Cost": {"Id": 2004, "Num": 10}, "ComsumGoldUR": {"Id": 2004, "Num": 20}, "IntensifyUplimit": 5},
            {"Star": 2, "CostOrigin": 1, "IntensifyUplimit": 10}, {"Star": 3, "IntensifyUplimit": 7}])";
        pack.sources["artifacts_artifactquenching"] = R"([{"UpLevel": 1, "IntensifyUplimit": 15},
                                                          {"UpLevel": 2, "IntensifyUplimit": 20}])";
        pack.sources["artifacts_unlockartifactslot"] = R"([{"Num": 1, "UnlockChapter": 2},
            {"Num": 2, "UnlockChapter": 3}, {"Num": 3, "UnlockChapter": 6}])";
    }
};

TEST_F(ArtifactTables, RowsResolveAndTheItemQualityPicksTheCostColumn) {
    cfg::Tables& t = pack.Load();
    const auto& a = t.Artifact->Get(50001);
    EXPECT_TRUE(a.ItemID_Ref);
    // The reference list keeps one entry per id, even for an id without a row, so positions in
    // SkillID and SkillID_Ref stay aligned. The size is asserted first because the next lines
    // index into it.
    ASSERT_EQ(a.SkillID_Ref.size(), 2u);
    EXPECT_TRUE(a.SkillID_Ref[0]);
    EXPECT_FALSE(a.SkillID_Ref[1]);
    // Skill positions count from one: 2 gives the second id, 2002, although that id has no
    // battleskill row. Position 3 is past the end of the list and gives 0 instead of failing.
    EXPECT_EQ(a.SkillAt(2), 2002);
    EXPECT_EQ(a.SkillAt(3), 0);
    // The percentage grows linearly from the base value: 5 + 5 * 10% * 3 = 6.5. Compounding it per
    // level would give 6.655.
    EXPECT_DOUBLE_EQ(a.AttrValueAt(3), 6.5);
    EXPECT_EQ(t.ArtifactPromoteStar->Get(1).IntensifyUplimit_Ref->Level, 5);
    EXPECT_FALSE(t.ArtifactPromoteStar->Get(2).IntensifyUplimit_Ref) << "no intensify row 10";

    struct Case {
        TypeQuality q;
        int64_t intensify, star;
    };
    // UR and UR9 both read the UR columns (2 and 20), while SSR and N read the plain ones (1 and
    // 10). The intensify cost is a list, hence front(), but the star cost is a single item.
    for (auto c : {Case{TypeQuality::SSR, 1, 10}, Case{TypeQuality::UR, 2, 20}, Case{TypeQuality::UR9, 2, 20},
                   Case{TypeQuality::N, 1, 10}}) {
        EXPECT_EQ(t.ArtifactIntensify->Get(1).CostFor(c.q).front().Num, c.intensify);
        EXPECT_EQ(t.ArtifactPromoteStar->Get(1).CostFor(c.q).Num, c.star);
    }
}

TEST_F(ArtifactTables, CapsStarsQuenchingAndSlots) {
    cfg::Tables& t = pack.Load();
    struct Cap {
        bool owned;
        int32_t star, quench, cap;
    };
    // An artifact that is not owned gets the cap of star 1, which is 5, whatever star and
    // quenching are passed. An owned one with quenching 0 takes the cap of its star, so star 2
    // gives 10. From quenching 1 on, the quenching row decides: 15, then 20, even at star 3 whose
    // own cap is 7. Star 9 has no row and gives 0.
    for (auto c : {Cap{false, 3, 2, 5}, Cap{true, 2, 0, 10}, Cap{true, 2, 1, 15}, Cap{true, 3, 2, 20},
                   Cap{true, 9, 0, 0}})
        EXPECT_EQ(cfg::Artifacts::IntensifyCap(*t.ArtifactPromoteStar, *t.ArtifactQuenChing, c.owned, c.star,
                                               c.quench),
                  c.cap)
            << c.owned << " " << c.star << " " << c.quench;
    EXPECT_FALSE(t.ArtifactPromoteStar->IsFullStar(2));
    EXPECT_TRUE(t.ArtifactPromoteStar->IsFullStar(3)) << "the highest star is the row count";
    EXPECT_FALSE(t.ArtifactQuenChing->IsFullQuenChing(1));
    EXPECT_TRUE(t.ArtifactQuenChing->IsFullQuenChing(2));

    struct Slot {
        int32_t unlocked, highest, after;
    };
    // A slot opens only when the highest chapter is above its UnlockChapter, not equal to it. With
    // slots at chapters 2, 3 and 6, chapter 2 opens none, 3 opens one and 4 opens two. The result
    // is the total number of open slots, not the number added: one already open at chapter 4 still
    // gives 2, and three stay three.
    for (auto c :
         {Slot{0, 2, 0}, Slot{0, 3, 1}, Slot{0, 4, 2}, Slot{1, 4, 2}, Slot{0, 99, 3}, Slot{3, 99, 3}})
        EXPECT_EQ(t.UnlockArtifactSlot->UnlockedSlots(c.unlocked, c.highest), c.after)
            << c.unlocked << " " << c.highest;
}

class EquipTables : public ConfigFixture {
protected:
    void SetUp() override {
        pack.sources["items_item"] = R"([{"ID": 10001, "Quality": "SR"}, {"ID": 1001}, {"ID": 2001}])";
        // Equips 1 and 2 share item 10001, so the lookup by item has to return several rows. Item
        // 777 has no row, which leaves the reference of equip 3 null.
        pack.sources["equipments_equip"] = R"([
            {"ID": 1, "Slot": "Ring", "MainAttrType": "Attack", "DecompositionReward": [{"Id": 2001, "Num": 3}],
             "ItemID": 10001},
            {"ID": 2, "Slot": "Shoes", "ItemID": 10001}, {"ID": 3, "ItemID": 777}])";
        pack.sources["equipments_equipattrrate"] = R"([{"Quality": "SR", "Rate2": 1},
            {"Quality": "SSR", "Rate1": 0.5, "Rate3": 0.5}, {"Quality": "R"}])";
        // Rows 1 and 2 share a quality, and rows 1 and 3 share an attribute type. Neither half of
        // the key picks out a single row, only the pair does.
        pack.sources["equipments_equipattr"] = R"([
            {"Id": 1, "AttrType": "Attack", "EquipQuality": "SR", "MainAttr": 20},
            {"Id": 2, "AttrType": "HPP", "EquipQuality": "SR"}, {"Id": 3, "AttrType": "Attack", "EquipQuality": "UR"}])";
        pack.sources["equipments_secondaryattrlevel"] =
            R"([{"Level": 0}, {"Level": 1}, {"Level": 2}, {"Level": 3}, {"Level": 4}])";
        pack.sources["equipments_equippromote"] = R"([{"Quality": "SR", "PromoteUpperLimit": 30,
            "BaptizeCost": [{"Id": 2001, "Num": 2}]}])";
        pack.sources["equipments_redstarrate"] = R"([{"Level": 1, "Rate": 50, "SecondaryAttrNum": 1},
            {"Level": 2, "Rate": 30, "SecondaryAttrNum": 2, "PassChapterNum": 2},
            {"Level": 3, "Rate": 20, "SecondaryAttrNum": 4, "PassChapterNum": 4}])";
        // The rewards are running totals per level, 100, 300 and 600 of item 1001, so a refund
        // reads one row and must not add up the rows below it.
        pack.sources["equipments_equippromotecost"] = R"([
            {"Level": 1, "DecompositionRewards": [{"Id": 1001, "Num": 100}]},
            {"Level": 2, "DecompositionRewards": [{"Id": 1001, "Num": 300}, {"Id": 2001, "Num": 1}]},
            {"Level": 3, "DecompositionRewards": [{"Id": 1001, "Num": 600}, {"Id": 2001, "Num": 3}]}])";
        // Unlike the promote rewards above, each awaken row holds the cost of its own step, so a
        // refund has to collect the rows up to the level reached.
        pack.sources["equipawaken"] =
            R"([{"Level": 1, "CostRes": {"Id": 2001, "Num": 1}, "CostEquipThreeAttr": 1,
            "CostEquipFourAttr": 2}, {"Level": 2, "CostRes": {"Id": 2001, "Num": 4}}])";
    }
};

TEST_F(EquipTables, RowsTheUnionKeyAndTheThrowingLookups) {
    cfg::Tables& t = pack.Load();
    const auto& e = t.Equip->Get(1);
    EXPECT_EQ(e.Slot, cfg::Items::EquipType::Ring);
    EXPECT_TRUE(e.ItemID_Ref);
    EXPECT_TRUE(e.DecompositionReward[0].Id_Ref);
    EXPECT_FALSE(t.Equip->Get(3).ItemID_Ref);
    std::vector<int32_t> forItem;
    // Rows come back in the order of the file, and the comparison below depends on that order.
    for (auto* r : t.Equip->ForItem(10001))
        forItem.push_back(r->ID);
    EXPECT_EQ(forItem, (std::vector<int32_t>{1, 2}));

    using cfg::Role::AttrType;
    // EquipAttr answers a pair without a row with a null pointer, so its callers must check the
    // result. EquipAttrRate and EquipPromote throw KeyNotFoundError for a quality without a row.
    EXPECT_EQ(t.EquipAttr->Get(AttrType::Attack, TypeQuality::SR)->MainAttr, 20);
    EXPECT_EQ(t.EquipAttr->Get(AttrType::Attack, TypeQuality::SSR), nullptr) << "a pair without a row";
    EXPECT_EQ(t.EquipAttr->OfQuality(TypeQuality::SR).size(), 2u);
    EXPECT_THROW(t.EquipAttrRate->Get(TypeQuality::UR), Lumo::KeyNotFoundError);
    EXPECT_THROW(t.EquipPromote->Get(TypeQuality::UR), Lumo::KeyNotFoundError);
    // The top level is the highest Level value, 4, and not the row count, which is 5 because the
    // levels start at 0.
    EXPECT_EQ(t.SecondaryAttrLevel->TopLevel(), 4);
}

TEST_F(EquipTables, SecondaryCountsCapsAndBaptize) {
    cfg::Tables& t = pack.Load();
    const auto& sr = t.EquipAttrRate->Get(TypeQuality::SR);
    EXPECT_EQ(sr.CountRange(), std::make_pair(2, 2)) << "only Rate2: always two, shown as one number";
    const auto& ssr = t.EquipAttrRate->Get(TypeQuality::SSR);
    // The range runs from the lowest to the highest count that has a rate. Rate1 and Rate3 are
    // set, so it is 1 to 3, although a count of two has no rate of its own.
    EXPECT_EQ(ssr.CountRange(), std::make_pair(1, 3));
    // A row without any rate gives -1 for both ends, which callers can tell apart from a real
    // count.
    EXPECT_EQ(t.EquipAttrRate->Get(TypeQuality::R).CountRange(), std::make_pair(-1, -1));

    const auto& p = t.EquipPromote->Get(TypeQuality::SR);
    // The row's amount of 2 becomes 6 for an argument of 2, so the result is three times the row
    // and not twice.
    EXPECT_EQ(Items(p.BaptizeCostFor(2)), (std::vector<std::pair<int32_t, int64_t>>{{2001, 6}}));
}

TEST_F(EquipTables, RedStarRowsUnlockInOrderAndSpreadTheirLevelUps) {
    cfg::Tables& t = pack.Load();
    struct Case {
        int32_t highest, unlocked;
    };
    // A row opens once the highest chapter is above its PassChapterNum, here none, 2 and 4.
    // Chapter 4 therefore still gives two rows, and only chapter 5 opens the third.
    for (auto& c : {Case{1, 1}, Case{3, 2}, Case{4, 2}, Case{5, 3}})
        EXPECT_EQ(t.RedStarRate->UnlockedCount(c.highest), c.unlocked) << c.highest;
    // Level-ups add up over the rows: 1 + 2 = 3 at level 2. A level past the last row takes every
    // row, so 9 gives 1 + 2 + 4 = 7.
    EXPECT_EQ(t.RedStarRate->SecondaryLevelUps(2), 3);
    EXPECT_EQ(t.RedStarRate->SecondaryLevelUps(9), 7);
    EXPECT_EQ(cfg::RedStars(TypeQuality::UR), 1);
    EXPECT_EQ(cfg::RedStars(TypeQuality::UR9), 9);
    EXPECT_EQ(cfg::RedStars(TypeQuality::SSR), 0);
}

TEST_F(EquipTables, LevelAndAwakenRefunds) {
    cfg::Tables& t = pack.Load();
    using List = std::vector<std::pair<int32_t, int64_t>>;
    EXPECT_TRUE(t.EquipPromoteCost->Refund(0).empty()) << "a level without a row refunds nothing";
    // Row 2 is returned as it stands. Adding row 1 would give 400 of item 1001 instead of 300.
    EXPECT_EQ(Items(t.EquipPromoteCost->Refund(2)), (List{{1001, 300}, {2001, 1}}));

    EXPECT_EQ(Items(t.EquipAwaken->Refund(0)), List{});
    EXPECT_EQ(Items(t.EquipAwaken->Refund(1)), (List{{2001, 1}}));
    // Level 5 is past the last row, so both rows are refunded. Their amounts stay separate entries
    // of 1 and 4 and are not merged into 5, although the item is the same.
    EXPECT_EQ(Items(t.EquipAwaken->Refund(5)), (List{{2001, 1}, {2001, 4}}));
    EXPECT_EQ(t.EquipAwaken->MaxLevel(), 2);
}

TEST(GearTypeIds, MatchTheirClassNames) {
    struct TypeCase {
        int32_t id, expected;
    };
    using namespace cfg::Equipments;
    using namespace cfg::Artifacts;
    // The expected ids are written out as literals, so a changed TypeId in any listed class fails
    // here instead of passing unnoticed.
    for (auto c :
         {TypeCase{ArtifactCfg::TypeId, -2062257307}, TypeCase{ArtifactIntensifyCfg::TypeId, 728806466},
          TypeCase{ArtifactPromoteStarCfg::TypeId, 1861544753},
          TypeCase{ArtifactQuenChingCfg::TypeId, -1458929453},
          TypeCase{UnlockArtifactSlotCfg::TypeId, 1942935011}, TypeCase{EquipCfg::TypeId, 2031758653},
          TypeCase{EquipAttrRateCfg::TypeId, -1262702580}, TypeCase{EquipAttrCfg::TypeId, -2003127028},
          TypeCase{SecondaryAttrLevelCfg::TypeId, 865530460}, TypeCase{EquipPromoteCfg::TypeId, 791477643},
          TypeCase{RedStarRateCfg::TypeId, 830067658}, TypeCase{EquipPromoteCostCfg::TypeId, -1102595330},
          TypeCase{EquipTypeCfg::TypeId, 2113605411}, TypeCase{EquipResonanceCfg::TypeId, 1300147325},
          TypeCase{cfg::EquipAwakenCfg::TypeId, 1432220139}})
        EXPECT_EQ(c.id, c.expected);
}

} // namespace
