/*
 * Checks that the class names written in skill data lead to real classes. The first test walks the
 * registry and makes an object from each entry, the second goes the other way and looks up the
 * names used by the content tables, and the third covers records that have no battle class. The
 * last one does the same for role components, which are found by name through BattleHelper.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "config/tables/skills/SkillTables.h"
#include "game/battle/skills/ImpactCtrl.h"
#include "game/battle/skills/SkillCtrl.h"
#include "tests/game/battle/skills/SkillsFixture.h"

using namespace Game::Battle;

namespace {

// A file that cannot be opened gives an empty string instead of an error, so a wrong path shows
// only later, when the tables are loaded or checked.
std::string ReadContent(const std::string& file) {
    std::ifstream in(std::filesystem::path(GAME_SOURCE_DIR) / "content" / "config" / (file + ".json"));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class SkillRegistryTest : public SkillsTest::SkillsFixture {};

} // namespace

TEST_F(SkillRegistryTest, TheRegistryHoldsTheFixedNamesOfEachKind) {
    auto types = SkillHelper::SkillTypes();
    // The total is the sum of the four counts below, 9 + 11 + 1 + 54. Adding or removing a class
    // means changing its kind's count and both totals.
    ASSERT_EQ(types.size(), 75u);
    std::map<SkillClassKind, int> perKind;
    std::set<std::string_view> names;
    for (const SkillTypeEntry& e : types) {
        names.insert(e.name);
        ++perKind[e.kind];
        SCOPED_TRACE(std::string(e.name));
        // Each entry is made through the function of its own kind, since a name asked for under
        // another kind gives null.
        switch (e.kind) {
        case SkillClassKind::Deploy:
            EXPECT_NE(SkillHelper::MakeDeploy(e.name), nullptr);
            break;
        case SkillClassKind::Generate:
            EXPECT_NE(SkillHelper::MakeGenerate(e.name), nullptr);
            break;
        case SkillClassKind::Effect:
            EXPECT_NE(SkillHelper::MakeEffect(e.name), nullptr);
            break;
        case SkillClassKind::Impact:
            EXPECT_NE(SkillHelper::MakeImpact(e.name), nullptr);
            break;
        }
    }
    // A set drops duplicates, so its size equals the number of entries only if no name occurs
    // twice, even across kinds.
    EXPECT_EQ(names.size(), 75u);
    EXPECT_EQ(perKind[SkillClassKind::Deploy], 9);
    EXPECT_EQ(perKind[SkillClassKind::Generate], 11);
    EXPECT_EQ(perKind[SkillClassKind::Effect], 1);
    EXPECT_EQ(perKind[SkillClassKind::Impact], 54);

    // Exact spelling, misspellings included; the kind must match; blank or unknown names make nothing.
    EXPECT_NE(SkillHelper::MakeImpact("ImpactCollisonWallPhysPush"), nullptr);
    EXPECT_EQ(SkillHelper::MakeImpact("ImpactCollisionWallPhysPush"), nullptr);
    EXPECT_EQ(SkillHelper::MakeDeploy("skilldeployrole"), nullptr);
    EXPECT_EQ(SkillHelper::MakeDeploy("ImpactAddBuff"), nullptr);
    EXPECT_EQ(SkillHelper::MakeGenerate("SkillGenerateDefault"), nullptr)
        << "the record that means no spawning";
    EXPECT_EQ(SkillHelper::MakeDeploy(""), nullptr);
    EXPECT_EQ(SkillHelper::MakeDeploy("  "), nullptr);
    // The loop above only asks for a non-null object. These two casts also check that the name
    // leads to the class it spells.
    EXPECT_NE(dynamic_cast<SkillDeployRoleHPReq*>(SkillHelper::MakeDeploy("SkillDeployRoleHPReq").get()),
              nullptr);
    EXPECT_NE(dynamic_cast<ImpactAddBuff*>(SkillHelper::MakeImpact("ImpactAddBuff").get()), nullptr);
}

TEST_F(SkillRegistryTest, EveryNameOfTheDemoDataResolves) {
    Tables({{"battleskill", ReadContent("battleskill")},
            {"skillimpact", ReadContent("skillimpact")},
            {"skillbuff", ReadContent("skillbuff")},
            {"skillgenerateobject", ReadContent("skillgenerateobject")},
            {"fireinfo", ReadContent("fireinfo")}});
    const cfg::Tables* tables = Game::Runtime::ConfigManager::Tables();
    // With no rows the loop below would pass without checking a single name, so an empty table
    // stops the test here.
    ASSERT_FALSE(tables->BattleSkill->DataList().empty());
    for (const cfg::BattleSkillCfg* row : tables->BattleSkill->DataList()) {
        SCOPED_TRACE(row->ID);
        const std::string_view deploy = SkillHelper::BeanName(row->Deploy.get());
        // The two copper records are read outside the battle only.
        if (deploy != "SkillDeployCoppersReqOne" && deploy != "SkillDeployCoppersReqThree") {
            EXPECT_NE(SkillHelper::MakeDeploy(deploy), nullptr) << deploy;
        }
        const std::string_view generate = SkillHelper::BeanName(row->Generate.get());
        // An absent record has an empty name, and SkillGenerateDefault has no class by design, so
        // neither is looked up.
        if (!generate.empty() && generate != "SkillGenerateDefault") {
            EXPECT_NE(SkillHelper::MakeGenerate(generate), nullptr) << generate;
        }
        // The effect is optional and skipped when blank. An impact row has no such exception
        // below: each must name a class that can be made.
        if (!row->SkillEffect.LogicName.empty()) {
            EXPECT_NE(SkillHelper::MakeEffect(row->SkillEffect.LogicName), nullptr);
        }
    }
    for (const cfg::ImpactCfg* row : tables->SkillImpact->DataList()) {
        SCOPED_TRACE(row->ID);
        EXPECT_NE(SkillHelper::MakeImpact(row->LogicName), nullptr) << row->LogicName;
    }
}

// The copper records are the out-of-battle skills' own: a battle cast of one is skipped with the
// skill log's line and no warning.
TEST_F(SkillRegistryTest, ADeployRecordWithoutAClassSkipsTheCastWithALog) {
    Tables({{"battleskill", R"([
        {"ID": 7, "Deploy": {"$type": "SkillDeployCoppersReqOne", "InterrestBase": 1}, "Target": {"Type": "Self"}, "Generate": {"$type": "SkillGenerateDefault"}},
        {"ID": 6, "Deploy": {"$type": "SkillDeployCoppersReqThree", "Times": 3}, "Target": {"Type": "Self"}, "Generate": {"$type": "SkillGenerateDefault"}},
        {"ID": 8, "Deploy": {"$type": "SkillDeployRole"}, "Target": {"Type": "Self"}, "Generate": {"$type": "SkillGenerateDefault"}}])"}});
    // The failed cast comes back as null, so whoever calls MakeSkillDeploy has to check the
    // result.
    EXPECT_EQ(Skills().MakeSkillDeploy(SkillSystem::GetSkillCfg(7)), nullptr);
    EXPECT_EQ(Skills().MakeSkillDeploy(SkillSystem::GetSkillCfg(6)), nullptr);
    // The line names the record's type, which lets the two skipped rows be told apart in the log.
    EXPECT_TRUE(Logged("DeploySkill skillCfg.Type is wrong: SkillDeployCoppersReqOne"));
    EXPECT_TRUE(Logged("DeploySkill skillCfg.Type is wrong: SkillDeployCoppersReqThree"));
    EXPECT_FALSE(TestSupport::LogCapture::Contains(Engine::LogLevel::Warning, "skill row 7"));
    EXPECT_FALSE(TestSupport::LogCapture::Contains(Engine::LogLevel::Warning, "skill row 6"));
    // Row 8 is the counterpart: it differs from the other two in its deploy record only and does
    // get its class, so the nulls above come from the record type.
    EXPECT_NE(dynamic_cast<SkillDeployRole*>(Skills().MakeSkillDeploy(SkillSystem::GetSkillCfg(8))), nullptr);
}

TEST_F(SkillRegistryTest, TheSkillSideRegistersItsRoleComponents) {
    // These strings are the ones passed to AddBattleComponent, so a component missing from the
    // registration would otherwise show up only when a role asks for it.
    for (const char* name :
         {"SkillCtrl", "BossSkillCtrl", "SkillBuffCtrl", "SkillHeroBuffCtrl", "SkillBOSSBuffCtrl"})
        EXPECT_NE(BattleHelper::GetTypeByName(name), nullptr) << name;
}
