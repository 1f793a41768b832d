#include <gtest/gtest.h>

#include "tests/game/features/growth/martial/MartialFixture.h"

namespace MartialTest {
namespace {

class HeroBonusTest : public MartialFixture {
protected:
    void SetUp() override {
        MartialFixture::SetUp();
        Build();
    }
    // A hero's battle set as the battle assembles it: every attribute row, nothing else in it.
    static std::unique_ptr<AllAttrsCtrl> BattleSet() {
        auto set = std::make_unique<AllAttrsCtrl>();
        set->Init(ConfigManager::Tables()->Attr->DataList());
        return set;
    }
    static int64_t Excellent(const AllAttrsCtrl& set, AttrType type) {
        const AttrCtrl* ctrl = set.GetAttrCtrl(type);
        return ctrl ? ctrl->GetValue("excellent") : -1;
    }
};

// Career 1 wears a ZF book worth 40; career 2 a ZF book worth 60, an NG book worth 10 (both
// AttackP) and an NZ book worth 6 (CritRate). 30001 holds careers 1 and 2, 30002 career 1 only,
// 30003 career 3, where nothing is worn.
TEST_F(HeroBonusTest, EachKindGivesItsBestBookAcrossCareersAndKindsAddUp) {
    Wear(1, kZfUr, 2);  // 20 x 2
    Wear(2, kZfSsr, 2); // 30 x 2
    Wear(2, kNg, 1);
    Wear(2, kNz, 2); // 3 x 2

    struct Case {
        int32_t hero;
        int64_t zf, ng, attackP, critRate;
    };
    const std::vector<Case> cases = {
        {30001, 60, 10, 70, 6}, // 60, not 40 + 60
        {30002, 40, 0, 40, 0},
        {30003, 0, 0, 0, 0},
        {39999, 0, 0, 0, 0}, // no hero row: no set
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero);
        EXPECT_EQ(Model().GetHeroAttrValueByType(c.hero, AttrType::AttackP), c.attackP);
        AllAttrsCtrl* mine = Model().GetHeroAllAttrsCtrl(c.hero);
        ASSERT_EQ(mine == nullptr, c.hero == 39999);
        if (!mine) continue;
        EXPECT_EQ(mine->GetAttrCtrl(AttrType::AttackP)->GetValue("juexueZF"), c.zf);
        EXPECT_EQ(mine->GetAttrCtrl(AttrType::AttackP)->GetValue("juexueNG"), c.ng);
        EXPECT_EQ(mine->GetAttrCtrl(AttrType::CritRate)->GetValue("juexueNZ"), c.critRate);

        // AttackP reaches the formula only; CritRate the battle set only, under "excellent".
        auto battle = BattleSet();
        Model().SetAllAttrsNotUsed(c.hero, battle.get());
        EXPECT_EQ(Excellent(*battle, AttrType::CritRate), c.critRate);
        EXPECT_EQ(battle->GetFinalAttrValue(AttrType::CritRate), c.critRate);
        EXPECT_EQ(Excellent(*battle, AttrType::Attack), 0);
        EXPECT_EQ(battle->GetAttrCtrl(AttrType::Attack)->Attrs().count("excellent"), 1u) << "written, as 0";
        for (AttrType formulaType : {AttrType::AttackP, AttrType::HPP, AttrType::DefP})
            EXPECT_EQ(battle->GetFinalAttrValue(formulaType), 0);
        EXPECT_EQ(battle->GetAttrCtrl(AttrType::AttackP)->Attrs().count("excellent"), 0u);
    }

    auto untouched = BattleSet();
    Model().SetAllAttrsNotUsed(39999, untouched.get());
    EXPECT_EQ(untouched->GetAttrCtrl(AttrType::CritRate)->Attrs().count("excellent"), 0u)
        << "a hero without a set writes nothing";
    Model().SetAllAttrsNotUsed(30001, nullptr);
}

TEST_F(HeroBonusTest, TheSetsAreRebuiltOnlyAfterASave) {
    Wear(1, kZfUr, 1);
    EXPECT_EQ(Model().GetHeroAttrValueByType(30002, AttrType::AttackP), 20) << "right after the wear's save";

    // Changed without a save: the sets keep what they were built from.
    Model().GetEquipSlots(1).front().Level = 3;
    Model().AddEquipSlots(1, JueXueItem{kNg, Model().RandomOnlyId(), 1});
    EXPECT_EQ(Model().GetHeroAttrValueByType(30002, AttrType::AttackP), 20);

    Model().Save();
    EXPECT_EQ(Model().GetHeroAttrValueByType(30002, AttrType::AttackP), 70);
    Model().ReSetEquipSlotst(1);
    Model().Save();
    EXPECT_EQ(Model().GetHeroAttrValueByType(30002, AttrType::AttackP), 0);
}

TEST_F(HeroBonusTest, TheKeyOfABookKindIsItsMemberName) {
    struct Case {
        int32_t id;
        const char* key;
    };
    for (const Case& c : std::vector<Case>{{kZfUr, "juexueZF"}, {kNg, "juexueNG"}, {kNz, "juexueNZ"}})
        EXPECT_EQ(ExcellentLearnModel::GetAttrKeyName(ExcellentLearnModel::GetExcellentLearnCfg(c.id)),
                  c.key);
    EXPECT_EQ(ExcellentLearnModel::GetExcellentLearnCfg(kNoBookRow), nullptr);
    EXPECT_EQ(ExcellentLearnModel::GetAttrKeyName(nullptr), "");
}

} // namespace
} // namespace MartialTest
