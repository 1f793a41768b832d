// The demo content the manuals and the rank run on: manuals with every skill kind, ranks with
// every condition kind, and a manual among chapter 1's rewards.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "config/AllTables.h"
#include "config/ConfigPack.h"
#include "tests/config/PackFixture.h"

namespace {

using ConfigTest::ConfigFixture;

// Runs on the project's own content folder and not on test tables, so an edit of the demo content
// can make it fail.
TEST_F(ConfigFixture, TheDemoManualsAndRanksUseEveryKind) {
    Game::Runtime::ConfigManager::InitFromPack(
        cfg::BuildPack(std::filesystem::path(GAME_SOURCE_DIR) / "content/config"));
    const cfg::Tables& t = *Game::Runtime::ConfigManager::Tables();

    std::set<int32_t> skillKinds;
    for (const cfg::Cheats::CheatsAttrCfg* manual : t.CheatsAttr->DataList()) {
        EXPECT_EQ(manual->Id, manual->ItemID) << "a manual's item id is its id";
        // Stops the test here, because the next line reads through the reference.
        ASSERT_NE(manual->ItemID_Ref.Get(), nullptr) << manual->Id;
        EXPECT_EQ(manual->ItemID_Ref.Get()->Type, static_cast<int32_t>(cfg::ItemType::Cheats)) << manual->Id;
        for (const cfg::Cheats::SkillItem& item : manual->SkillItemList) {
            const cfg::Skill::CheatSkillCfg* skill = item.SkillId_Ref.Get();
            ASSERT_NE(skill, nullptr) << "manual " << manual->Id << " skill " << item.SkillId;
            ASSERT_NE(skill->CheatsSkillConType, nullptr) << skill->ID;
            skillKinds.insert(skill->CheatsSkillConType->GetTypeId());
        }
    }
    namespace K = cfg::CheatsSkill;
    // The sets must be equal, so the test fails for a kind no manual uses and also for a new kind
    // not listed here.
    EXPECT_EQ(skillKinds, (std::set<int32_t>{K::ConTypeUpEquipAttr::TypeId, K::ConTypeSectShow::TypeId,
                                             K::ConTypeSwordManDamageIncrease::TypeId,
                                             K::ConTypeHangGold::TypeId, K::ConTypeThroughCustoms::TypeId}));

    std::set<int32_t> positions;
    for (const cfg::UpGrade::UpGradeCfg* rank : t.UpGrad->DataList())
        for (const auto& condition : rank->UpGradeConType)
            positions.insert(condition->Position());
    // The set drops repeats: a position may occur in many ranks, but each of 0 to 7 must occur at
    // least once, which matches the eight lines of the type table below.
    EXPECT_EQ(positions, (std::set<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(t.UpGradType->DataList().size(), 8u) << "one line per condition kind";

    bool manualReward = false;
    // One gift is enough. A gift counts as a manual when its id is found in the manual table;
    // other ids give null there and leave the flag as it was.
    for (const auto* row : t.ChapterReward->MainRows())
        if (row->ChapterID == 1)
            for (const cfg::item::Simple& gift : row->FirstPassGift)
                manualReward = manualReward || t.CheatsAttr->GetOrDefault(gift.Id) != nullptr;
    EXPECT_TRUE(manualReward);
}

} // namespace
