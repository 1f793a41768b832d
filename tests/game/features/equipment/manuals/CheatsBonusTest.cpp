// What the manuals give: base attributes into the roster's shared set under "Cheats" (in full for
// the manual in use, a share for the others, lifted by the level and the rank), income skills,
// career weights for recruit offers, damage lifts for the battle and the equipment slot lift.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "config/tables/cheats/CheatsTables.h"
#include "game/battle/BattleHelper.h"
#include "game/features/equipment/manuals/CheatsCommands.h"
#include "game/features/equipment/manuals/CheatsEvents.h"
#include "tests/fixtures/manuals/ManualWorld.h"

namespace ManualTest {
namespace {

using cfg::Items::EquipType;

struct SumCase {
    const char* name;
    int32_t rank;
    int32_t srLevel; // 0: not owned
    int32_t urLevel; // 0: not owned
    int32_t inUse;   // 0: none
    // "Cheats" shares in hundredths.
    int64_t attackP, hp, defP, gjsyp, cgsyp;
};

TEST_F(ManualWorld, TheManualSumsFollowTheManualInUseTheLevelAndTheRank) {
    const SumCase cases[] = {
        // 0.1 x 1 x 1 x 0.5; 2.0 x 1 x 1 x 0.5; skills of manuals not in use: none of the SR's.
        {"SR level 1, none in use, rank 1", 1, 1, 0, 0, 5, 100, 0, 0, 0},
        // 0.1 x 1.2 x 1; 2.0 x 1.2 x 1.
        {"SR level 3 in use, rank 1", 1, 3, 0, kSR, 12, 240, 0, 0, 0},
        // UR in use: 0.2 x 1.1 and 0.1 x 1.1; SR at the share: 0.1 x 1.1 x 0.6, 2.0 x 1.1 x 0.6.
        {"UR in use, SR beside it, rank 2", 2, 1, 1, kUR, 28, 132, 11, 500, 300},
        // The UR's income skills work unused too; its base attributes count at the share.
        {"UR not in use, rank 2", 2, 0, 1, 0, 13, 0, 6, 500, 300},
    };
    for (const SumCase& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        Rank().SetId(c.rank);
        if (c.srLevel) Owned(kSR, c.srLevel, 0);
        if (c.urLevel) Owned(kUR, c.urLevel, 0);
        if (c.inUse)
            System().SetUseCheats(M(c.inUse));
        else
            System().UpdataAllAttrs();
        EXPECT_EQ(Share(AttrType::AttackP), c.attackP);
        EXPECT_EQ(Share(AttrType::HP), c.hp);
        EXPECT_EQ(Share(AttrType::DefP), c.defP);
        EXPECT_EQ(Share(AttrType::GJSYP), c.gjsyp);
        EXPECT_EQ(Share(AttrType::CGSYP), c.cgsyp);
        EXPECT_FLOAT_EQ(System().GetAttrValueByType(AttrType::HP), static_cast<float>(c.hp) / 100);
        EXPECT_EQ(System().GetAttrValueByType(AttrType::CritRate), 0.0f);
    }
}

TEST_F(ManualWorld, ARankUpRecountsTheManualsOnItsEvent) {
    Build();
    auto sr = Owned(kSR, 1, 0);
    System().SetUseCheats(sr);
    ASSERT_EQ(Share(AttrType::AttackP), 10);
    Rank().SetId(3); // 0.1 x 1 x 1.2
    Model().Data().RecordHaveCheats.clear();
    architecture->SendEvent(RefreshCheatsAttrEvent{});
    EXPECT_EQ(Share(AttrType::AttackP), 12);
    EXPECT_EQ(Model().Data().RecordHaveCheats.size(), 1u) << "and saves";
}

TEST_F(ManualWorld, CareersWeigh100AndASectSkillAddsItsWholePart) {
    Build();
    EXPECT_EQ(System().CalAllSectAttr(), (std::map<int32_t, int32_t>{{1, 100}, {2, 100}, {3, 100}}));
    Owned(kSR, 3, 0); // 50.9 for career 1 from level 3, working unused
    EXPECT_EQ(System().CalAllSectAttr(), (std::map<int32_t, int32_t>{{1, 150}, {2, 100}, {3, 100}}));
    const auto weights = PrepareServices::CareerWeights();
    EXPECT_EQ(weights.at(1), 150) << "the run's recruit offers read them";
    EXPECT_EQ(weights.at(2), 100);
    M(kSR)->Level = 2;
    EXPECT_EQ(System().CalAllSectAttr().at(1), 100) << "locked below its level";
}

TEST_F(ManualWorld, TheBattleGetsTheDamageLiftOfTheManualInUseTimes100) {
    Build();
    auto ur = Owned(kUR, 1, 0);
    EXPECT_TRUE(System().GetHeroDamageAttr().empty()) << "the damage skill does not work unused";
    System().SetUseCheats(ur);
    const std::map<int32_t, float> damage = System().GetHeroDamageAttr();
    EXPECT_EQ(damage, (std::map<int32_t, float>{{30001, 0.15f}}));
    EXPECT_EQ(Game::Battle::BattleHelper::GetAddSkillHurtP(30001, &damage), 15);
    EXPECT_EQ(Game::Battle::BattleHelper::GetAddSkillHurtP(30002, &damage), 0);
}

TEST_F(ManualWorld, TheEquipmentLiftNeedsAManualInUse) {
    Build();
    auto sr = Owned(kSR, 1, 0);
    auto ssr = Owned(kSSR, 4, 0);
    System().UpdataAllAttrs();
    for (EquipType slot : {EquipType::Weapon, EquipType::Ring, EquipType::Shoes})
        EXPECT_EQ(System().GetEquipAttr(slot), 0.0f) << static_cast<int>(slot);
    System().SetUseCheats(sr);
    // The SR's own weapon skill, and the SSR's weapon skill that works unused; its ring skill
    // works only in use.
    EXPECT_FLOAT_EQ(System().GetEquipAttr(EquipType::Weapon), 0.15f);
    EXPECT_EQ(System().GetEquipAttr(EquipType::Ring), 0.0f);
    System().SetUseCheats(ssr);
    EXPECT_FLOAT_EQ(System().GetEquipAttr(EquipType::Weapon), 0.05f);
    EXPECT_FLOAT_EQ(System().GetEquipAttr(EquipType::Ring), 0.2f);
}

TEST_F(ManualWorld, EachSkillKindAnswersOnlyItsOwnQuery) {
    Build();
    const cfg::Skill::CheatSkill& skills = *ConfigManager::Tables()->CheatSkill;
    auto effect = [&](int32_t id) { return skills.Get(id).CheatsSkillConType.get(); };
    struct Case {
        int32_t skill;
        EquipType slot;
        SkillType query;
        int32_t id;
        float value;
    };
    const Case cases[] = {
        {1, EquipType::Weapon, SkillType::UpEquipAttr, 0, 0.1f},
        {1, EquipType::Ring, SkillType::UpEquipAttr, 0, 0},
        {1, EquipType::Weapon, SkillType::SectShow, 0, 0},
        {2, EquipType::Weapon, SkillType::SectShow, 1, 50.9f},
        {2, EquipType::Weapon, SkillType::SectShow, 2, 0},
        {3, EquipType::Weapon, SkillType::SwordManDamageIncrease, 30001, 0.15f},
        {3, EquipType::Weapon, SkillType::SwordManDamageIncrease, 30002, 0},
        {4, EquipType::Weapon, SkillType::HangGold, 0, 5},
        {4, EquipType::Weapon, SkillType::ThroughCustoms, 0, 0},
        {5, EquipType::Weapon, SkillType::ThroughCustoms, 0, 3},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CheatsSystem::GetRelatedAttr(effect(c.skill), c.slot, c.query, c.id), c.value)
            << "skill " << c.skill << " query " << static_cast<int>(c.query);
    EXPECT_EQ(CheatsSystem::GetRelatedAttr(nullptr, EquipType::Weapon, SkillType::UpEquipAttr, 0), 0.0f);
}

TEST_F(ManualWorld, TheDisplayValueUsesTheLevelsLiftAndTheRanksInUseLift) {
    Build();
    Rank().SetId(2);
    const cfg::Tables& t = *ConfigManager::Tables();
    GetAttrCommand get;
    get.cheatsAttrCfg = &t.CheatsAttr->Get(kSR);
    get.cheatsUpLevelCfg = &t.CheatsUpLevel->Get(3);
    get.type = AttrType::AttackP;
    architecture->SendCommand(get);
    EXPECT_EQ(get.GetValue(), 13) << "0.1 x 1.2 x 1.1 x 100 = 13.2";
    get.type = AttrType::DefP;
    architecture->SendCommand(get);
    EXPECT_EQ(get.GetValue(), 0) << "a type the manual lacks";
}

} // namespace
} // namespace ManualTest
