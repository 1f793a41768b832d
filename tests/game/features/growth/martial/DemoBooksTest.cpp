/*
 * Runs the martial model on the demo data set's real tables instead of the fixture's small ones.
 * SetUp swaps the table texts before the model is built. The test then grants every book row once
 * and has every career wear every book in turn. It compares the attribute of each hero in that
 * career with the value in the book's row, so an edit to the demo tables can make it fail.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "config/records/Enums.h"
#include "config/tables/heros/HeroTables.h"
#include "tests/game/features/growth/martial/MartialFixture.h"

namespace MartialTest {
namespace {

// The demo data set's own tables of books, items, heroes, careers, attributes and privileges.
class DemoBooksTest : public MartialFixture {
protected:
    // The base SetUp runs first and the demo texts then replace its sources by table name. Build
    // comes last, because the tables must be in place before it loads them.
    void SetUp() override {
        MartialFixture::SetUp();
        for (const char* table : {"items_item", "excellentlearn", "excellentlearnuplevel", "heros_hero",
                                  "heros_fetters", "role_attr", "shop_tequanlevel", "vertical"}) {
            std::ifstream in(std::string(GAME_SOURCE_DIR) + "/content/config/" + table + ".json");
            std::stringstream text;
            text << in.rdbuf();
            pack.sources[table] = text.str();
        }
        Build();
    }
};

// Every demo book is its own item, can be granted, and raises its attribute for every demo hero
// of the career that wears it.
TEST_F(DemoBooksTest, EachBookIsGrantedAndRaisesItsCareersHeroes) {
    const cfg::Tables& t = *ConfigManager::Tables();
    // Guards against an empty table, with which the loops below would pass without checking a
    // thing.
    ASSERT_FALSE(t.ExcellentLearn->DataList().empty());
    for (const cfg::ExcellentLearnCfg* row : t.ExcellentLearn->DataList()) {
        SCOPED_TRACE(row->Id);
        EXPECT_EQ(row->Id, row->ItemID);
        ASSERT_NE(ItemHelper::GetItemCfg(row->ItemID), nullptr);
        EXPECT_EQ(ItemHelper::GetItemCfg(row->ItemID)->Type,
                  static_cast<int32_t>(cfg::ItemType::ExtremeLearn));
        const size_t before = Model().GetPackage().size();
        ItemHelper::AddItem(row->ItemID, 1);
        ASSERT_EQ(Model().GetPackage().size(), before + 1);
    }
    ASSERT_FALSE(Model().ListCareersCfgs.empty());
    for (const cfg::Heros::FettersCfg* career : Model().ListCareersCfgs)
        for (const cfg::ExcellentLearnCfg* row : t.ExcellentLearn->DataList()) {
            SCOPED_TRACE(std::to_string(career->ID) + " wears " + std::to_string(row->Id));
            // A hero can hold several careers, and a kind counts only its best book across them.
            // All slots are emptied first so that the book under test is the only source of the
            // value.
            for (const cfg::Heros::FettersCfg* other : Model().ListCareersCfgs)
                Model().ReSetEquipSlotst(other->ID);
            Wear(career->ID, row->Id, 1);
            int heroes = 0;
            for (const cfg::Heros::HeroCfg* hero : t.Hero->DataList()) {
                if (!hero->HoldsFetter(career->ID)) continue;
                ++heroes;
                const AllAttrsCtrl* set = Model().GetHeroAllAttrsCtrl(hero->ID);
                ASSERT_NE(set, nullptr);
                // The book is worn at level 1, so the bonus equals the row's base value with no
                // level factor.
                EXPECT_EQ(
                    set->GetAttrCtrl(row->BaseAttr.Type)->GetValue(ExcellentLearnModel::GetAttrKeyName(row)),
                    row->BaseAttr.Value);
            }
            // Without this count, a career that no hero holds would skip every check above and
            // still pass.
            EXPECT_GT(heroes, 0) << "a demo hero holds every career";
        }
    EXPECT_EQ(Model().UnlockTeQuanLevel, 2) << "the demo privileges grant tier jumps from level 2";
}

} // namespace
} // namespace MartialTest
