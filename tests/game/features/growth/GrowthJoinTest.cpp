// The hero formula reads the artifacts and the martial studies of the same architecture, on the
// demo data set: an owned artifact lifts every hero's Attack, a worn book its career's heroes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "config/ConfigManager.h"
#include "config/PackWriter.h"
#include "framework/architecture/LocalArchitecture.h"
#include "game/common/AttrCtrl.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/features/growth/artifacts/ArtifactModel.h"
#include "game/features/growth/artifacts/ArtifactSystem.h"
#include "game/features/growth/heroes/HeroModel.h"
#include "game/features/growth/heroes/HeroSystem.h"
#include "game/features/growth/martial/ExcellentLearnModel.h"
#include "game/features/growth/martial/ExcellentLearnSystem.h"
#include "game/features/shop/ShopModel.h"
#include "game/features/shop/ShopServices.h"
#include "game/features/stages/ChapterModle.h"

namespace GrowthTest {
namespace {

using namespace Game::Runtime;
using cfg::Role::AttrType;

constexpr int32_t kHero = 30001; // a starting hero of career 1
constexpr int32_t kCareer = 1;
constexpr int32_t kArtifact = 50001;   // AttackP
constexpr int32_t kAttackBook = 70001; // AttackP
constexpr int32_t kCritBook = 70002;   // CritRate

class GrowthJoinTest : public testing::Test {
protected:
    void SetUp() override {
        ConfigManager::InitFromPack(
            cfg::BuildPack(std::filesystem::path(GAME_SOURCE_DIR) / "content/config"));
        architecture = std::make_unique<Lumo::Architecture::LocalArchitecture>();
        auto items = std::make_shared<ItemSaveData>();
        architecture->RegisterModel(items);
        ItemHelper::Init(items.get());
        architecture->RegisterModel(std::make_shared<ShopModel>());
        architecture->RegisterModel(std::make_shared<ChapterModle>());
        architecture->RegisterModel(std::make_shared<HeroModel>());
        architecture->RegisterModel(std::make_shared<ArtifactModel>());
        architecture->RegisterModel(std::make_shared<ExcellentLearnModel>());
        architecture->RegisterSystem(std::make_shared<HeroSystem>());
        architecture->RegisterSystem(std::make_shared<ArtifactSystem>());
        architecture->RegisterSystem(std::make_shared<ExcellentLearnSystem>());
    }
    void TearDown() override {
        architecture.reset();
        ItemHelper::Shutdown();
        StaticHelper::Reset();
        ConfigManager::Reset();
    }
    HeroSystem& Heroes() { return *architecture->GetSystem<HeroSystem>(); }
    ExcellentLearnModel& Books() { return *architecture->GetModel<ExcellentLearnModel>(); }
    int64_t Value(AttrType type) { return Heroes().GetPreUpgradeAttrValue(kHero, type, 1); }

    std::unique_ptr<Lumo::Architecture::LocalArchitecture> architecture;
};

TEST_F(GrowthJoinTest, TheFormulaReadsTheOwnedArtifactsAndTheWornBooks) {
    ASSERT_TRUE(architecture->GetModel<HeroModel>()->IsHave(kHero));
    const int64_t attack = Value(AttrType::Attack), hp = Value(AttrType::HP);
    ASSERT_GT(attack, 0);
    // At level 1 and star 1 the demo's factors are whole, so the bare value is exact in single
    // precision and the bonus factor is all that is left.
    const auto lifted = [&](float artifacts, float books) {
        return static_cast<int64_t>(static_cast<float>(attack) *
                                    ((artifacts / 100.0f + 1.0f) + books / 100.0f));
    };

    ItemHelper::AddItem(kArtifact, 1);
    const float a =
        architecture->GetSystem<ArtifactSystem>()->GetAllArtifactAttrValueByType(AttrType::AttackP);
    ASSERT_GT(a, 0.0f);
    EXPECT_EQ(Value(AttrType::Attack), lifted(a, 0)) << "owned, not even dressed";
    EXPECT_EQ(Value(AttrType::HP), hp) << "the artifact lifts Attack only";

    Books().AddEquipSlots(kCareer, JueXueItem{kAttackBook, Books().RandomOnlyId(), 1});
    Books().AddEquipSlots(kCareer, JueXueItem{kCritBook, Books().RandomOnlyId(), 1});
    Books().Save();
    const int64_t j = Books().GetHeroAttrValueByType(kHero, AttrType::AttackP);
    ASSERT_GT(j, 0);
    EXPECT_EQ(Value(AttrType::Attack), lifted(a, static_cast<float>(j)));

    // The battle set takes the book's other attributes, not its AttackP.
    const AllAttrsCtrl* set = Heroes().GetHeroAttrsCtrl(kHero);
    ASSERT_NE(set, nullptr);
    EXPECT_GT(set->GetAttrCtrl(AttrType::CritRate)->GetValue("excellent"), 0);
    EXPECT_EQ(set->GetAttrCtrl(AttrType::AttackP)->GetValue("excellent"), 0);
}

// The martial studies' daily tier jumps come from the shop's privilege level.
TEST_F(GrowthJoinTest, TheDailyTierJumpsFollowTheShopsPrivilegeLevel) {
    auto& shop = *architecture->GetModel<ShopModel>();
    const cfg::Tables& t = *ConfigManager::Tables();
    for (int32_t level : {0, 2, 3}) {
        SCOPED_TRACE(level);
        shop.TeQuanLevel = level;
        Books().UseGuoHeroRemainCount = 0;
        Books().DataTimeRefresh = Lumo::Utils::DateTime{}; // an earlier day
        Books().RefreshUseGuoHeroRemainCount();
        const cfg::Shop::TeQuanLevelCfg* row = t.TeQuanLevel->GetOrDefault(level);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Books().UseGuoHeroRemainCount,
                  level >= Books().UnlockTeQuanLevel ? row->JueXueClickHeroCount : 0);
    }
    EXPECT_GT(Books().UseGuoHeroRemainCount, 0) << "the demo privileges grant tier jumps";
}

// The shop's income percents go into the roster's shared attributes, beside the heroes' passives.
TEST_F(GrowthJoinTest, TheShopsIncomePercentsAddUpWithTheHeroesPassives) {
    AllAttrsCtrl& shared = architecture->GetModel<HeroModel>()->AllAttrsCtrl;
    const int64_t passives = shared.GetFinalAttrValue(AttrType::GJSYP);
    HeroRosterIncomeAttrs income(shared);
    income.SetValue(static_cast<int32_t>(AttrType::GJSYP), 10, "TeQuan");
    EXPECT_EQ(income.GetFinalAttrValue(static_cast<int32_t>(AttrType::GJSYP)), passives + 10);
    income.SetValue(static_cast<int32_t>(AttrType::GJSYP), 4, "TeQuan");
    EXPECT_EQ(shared.GetFinalAttrValue(AttrType::GJSYP), passives + 4)
        << "a source's value is replaced, not added";
}

} // namespace
} // namespace GrowthTest
