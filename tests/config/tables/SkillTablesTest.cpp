// Skills, spawned objects, impacts, buffs and camera shakes: rows, their polymorphic deploy and
// generate records, references and the rules kept with the tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/TableWriter.h"
#include "config/tables/skills/SkillTables.h"
#include "framework/base/Exceptions.h"
#include "tests/config/PackFixture.h"

namespace {

using ConfigTest::ConfigFixture;

// Holds one small pack whose rows mix good references with missing ones and loops. The sources are
// only text until a test calls pack.Load(), so a test can still replace a table before that.
class SkillTables : public ConfigFixture {
protected:
    void SetUp() override {
        // Id 10 is the only main row, so skill 1002, which names 11, ends up with a null
        // MainID_Ref.
        pack.sources["skillmain"] = R"([{"ID": 10, "Name": "剑法"}])";
        // Two chains: 1 leads to 2 and then to 99, which has no row, while 3 and 4 point at each
        // other.
        pack.sources["skillimpact"] = R"([
            {"ID": 1, "LogicName": "ImpactDamage", "Params": [100], "NextImpactID": 2},
            {"ID": 2, "LogicName": "ImpactAddPro", "AddAttr": {"Type": "AttackP", "Value": 10}, "NextImpactID": 99},
            {"ID": 3, "LogicName": "ImpactAddBuff", "Params": [1], "NextImpactID": 4},
            {"ID": 4, "LogicName": "ImpactDamage", "NextImpactID": 3}])";
        // Impact 3 exists and 77 does not, which gives a reference list with one good and one null
        // entry.
        pack.sources["skillbuff"] = R"([{"ID": 1, "Impacts": [3, 77], "EffectTime": 2, "StackNum": 3,
                                         "LoopFXOffset": [0, 0.5, 0], "Hierarchy": 1}])";
        pack.sources["camerashark"] =
            R"([{"ID": 0}, {"ID": 1, "StrengthX": 0.1, "StrengthY": 0.2, "Duration": 0.3}])";
        pack.sources["fireinfo"] =
            R"([{"ID": 1, "StartAngle": -30, "AddAngle": 15, "Num": 5, "IsConsiderAngle": true}])";
        // Attack impact 55 has no row. Skill 1002 is in a table given further down, so references
        // between tables cannot depend on the order in which the sources are set.
        pack.sources["skillgenerateobject"] =
            R"([{"ID": 101, "Res": "Bullet", "Comps": [{"Type": "DirMoveComp",
            "Params": [800]}], "AttImpacts": [1, 55], "SkillID": 1002, "SharkLvl": 1, "LayerMask": 2, "Type": "Missile"}])";
        // The "$type" value picks the class built for Deploy and Generate. NextSkillID runs 1001,
        // 1002, 1003 and back to 1001, and 1003 leaves MainID out altogether.
        pack.sources["battleskill"] = R"([
            {"ID": 1001, "MainID": 10, "Deploy": {"$type": "SkillDeployRoleAttackTimeReq", "AttackTimeReq": 5,
             "SkillId": 1002}, "Target": {"Type": "NearestEnemys", "Value": 3}, "Impacts": [1, 3],
             "Generate": {"$type": "SkillGenerateBullet", "GenId": 101, "Times": 3, "Interval": 500, "FireInfo": 1},
             "NextSkillID": 1002, "SkillEffect": {"LogicName": "SkillEffectNameCtrl", "SkeletonRes": "Banner"}},
            {"ID": 1002, "MainID": 11, "Deploy": {"$type": "SkillDeployPA"},
             "Generate": {"$type": "SkillGenerateEnemyBeads", "GenId": 7, "BallCount": 4}, "NextSkillID": 1003},
            {"ID": 1003, "Deploy": {"$type": "SkillDeployCoppersReqOne", "InterrestBase": 100, "Interrest": 5,
             "InterrestMax": 50}, "Generate": {"$type": "SkillGenerateDefault"}, "NextSkillID": 1001}])";
    }
};

TEST_F(SkillTables, RowsReadInOrderWithTheirKindsAndReferences) {
    cfg::Tables& t = pack.Load();
    ASSERT_EQ(t.BattleSkill->DataList().size(), 3u);
    // DataList keeps the order of the source rows, so index 2 is the third row written in SetUp.
    EXPECT_EQ(t.BattleSkill->DataList()[2]->ID, 1003);

    const cfg::BattleSkillCfg& s = t.BattleSkill->Get(1001);
    EXPECT_EQ(s.MainID_Ref->Name, "剑法");
    // Deploy is held through its base class, so the cast both proves which kind was built and
    // opens its own fields. The ASSERT after it stops the test before a null is dereferenced.
    auto* deploy = dynamic_cast<const cfg::SkillDeployRoleAttackTimeReq*>(s.Deploy.get());
    ASSERT_NE(deploy, nullptr);
    EXPECT_EQ(deploy->AttackTimeReq, 5);
    // Comparing addresses shows that the reference leads to the row held by the table and not to
    // an equal copy.
    EXPECT_EQ(deploy->SkillId_Ref.Get(), &t.BattleSkill->Get(1002));
    EXPECT_EQ(s.Target.Type, cfg::SkillTarget::NearestEnemys);
    ASSERT_EQ(s.Impacts_Ref.size(), 2u);
    EXPECT_EQ(s.Impacts_Ref[1]->LogicName, "ImpactAddBuff");
    auto* gen = dynamic_cast<const cfg::SkillGenerateBullet*>(s.Generate.get());
    ASSERT_NE(gen, nullptr);
    EXPECT_EQ(gen->Times, 3);
    EXPECT_EQ(gen->Interval, 500);
    EXPECT_EQ(gen->GenId_Ref->Res, "Bullet");
    EXPECT_EQ(gen->FireInfo_Ref->Num, 5);
    EXPECT_EQ(s.SkillEffect.SkeletonRes, "Banner");
    EXPECT_EQ(s.NextSkillID_Ref.Get(), &t.BattleSkill->Get(1002));

    // Missing rows leave nulls, a list keeps its length.
    const cfg::BattleSkillCfg& pa = t.BattleSkill->Get(1002);
    EXPECT_FALSE(pa.MainID_Ref);
    // GenId_Ref is reached without a cast, so it belongs to the base of the generate records.
    // Object 7 has no row; only 101 does.
    EXPECT_FALSE(pa.Generate->GenId_Ref);
    const auto& obj = t.SkillGenerateObject->Get(101);
    ASSERT_EQ(obj.AttImpacts_Ref.size(), 2u);
    EXPECT_TRUE(obj.AttImpacts_Ref[0]);
    EXPECT_FALSE(obj.AttImpacts_Ref[1]);
    EXPECT_EQ(obj.SkillID_Ref.Get(), &pa);
    // The f suffix matters: the stored float equals 0.3f exactly, but would differ from the double
    // 0.3.
    EXPECT_EQ(obj.SharkLvl_Ref->Duration, 0.3f);
    EXPECT_EQ(obj.Comps[0].Params, std::vector<int32_t>{800});
    const auto& buff = t.SkillBuff->Get(1);
    EXPECT_EQ(buff.LoopFXOffset.y, 0.5f);
    ASSERT_EQ(buff.Impacts_Ref.size(), 2u);
    EXPECT_FALSE(buff.Impacts_Ref[1]);

    EXPECT_EQ(t.SkillImpact->Get(2).AddAttr.Type, cfg::Role::AttrType::AttackP);
    // The id asked of a row through GetTypeId must agree with the static constant of its class.
    EXPECT_EQ(pa.GetTypeId(), cfg::BattleSkillCfg::TypeId);
}

TEST_F(SkillTables, ChainsStopAtAMissingRowOrWhereTheyWouldLoop) {
    cfg::Tables& t = pack.Load();
    struct Case {
        int32_t first;
        std::vector<int32_t> impacts;
    };
    // From 1 the walk takes 2 and stops at the missing 99. From 3 it takes 4 and stops because 3
    // was already visited. Starting at 0, which has no row, gives an empty chain and no error.
    for (const Case& c : {Case{1, {1, 2}}, Case{2, {2}}, Case{0, {}}, Case{3, {3, 4}}}) {
        std::vector<int32_t> ids;
        for (auto* row : t.SkillImpact->Chain(c.first))
            ids.push_back(row->ID);
        EXPECT_EQ(ids, c.impacts) << c.first;
    }
    std::vector<int32_t> skills;
    for (auto* row : t.BattleSkill->FollowUpChain(1001))
        skills.push_back(row->ID);
    EXPECT_EQ(skills, (std::vector<int32_t>{1001, 1002, 1003})) << "the loop back to 1001 ends the walk";
    EXPECT_TRUE(t.BattleSkill->FollowUpChain(0).empty());
}

TEST_F(SkillTables, AnUnknownDeployKindFailsNamingTheTableFile) {
    // The ints must follow the order in which the reader takes a row, because nothing in the bytes
    // names a field. A field added ahead of Deploy needs its own write here, or 12345 would be
    // read as something else. Nothing follows it, since reading ends at the unknown id.
    cfg::TableWriter w;
    w.WriteInt(1);     // one row
    w.WriteInt(5);     // ID
    w.WriteInt(0);     // MainID
    w.WriteInt(0);     // Level
    w.WriteInt(12345); // no deploy kind has this id
    // Raw bytes take the place of the JSON that SetUp gave for the same table.
    pack.raw["battleskill"] = w.Take();
    // Only ConfigFormatError is caught. A load that succeeds reaches ADD_FAILURE, and an exception
    // of another type leaves the test body and fails it too.
    try {
        pack.Load();
        ADD_FAILURE() << "accepted";
    } catch (const Lumo::ConfigFormatError& e) {
        EXPECT_NE(std::string(e.what()).find("\"battleskill\""), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("unknown type id 12345"), std::string::npos) << e.what();
    }
}

// A pack stores such a number ahead of a polymorphic record, as the hand-written row above shows,
// so a changed id would stop existing packs from loading correctly.
TEST(SkillRecords, TypeIdsOfTheFamilies) {
    struct Case {
        int32_t id, expected;
    };
    const Case cases[] = {
        {cfg::SkillDeployPA::TypeId, 1968003689},
        {cfg::SkillDeployPAEach::TypeId, 16307210},
        {cfg::SkillDeployAD::TypeId, 1968003227},
        {cfg::SkillDeployRole::TypeId, 1466042126},
        {cfg::SkillDeployRoleAddTargetNum::TypeId, -978317630},
        {cfg::SkillDeployRoleAttackTimeReq::TypeId, -1942554949},
        {cfg::SkillDeployRoleHeroDistanceReq::TypeId, 842538785},
        {cfg::SkillDeployRoleHPReq::TypeId, 63597608},
        {cfg::SkillDeployCoppersReqOne::TypeId, 610988138},
        {cfg::SkillDeployCoppersReqThree::TypeId, -1246464350},
        {cfg::SkillGenerateDefault::TypeId, 910643355},
        {cfg::SkillGenerateNormal::TypeId, 1018007373},
        {cfg::SkillGenerateDirect::TypeId, 726167119},
        {cfg::SkillGenerateBeads::TypeId, -1086936473},
        {cfg::SkillGenerateEnemyBeads::TypeId, -1223276981},
        {cfg::SkillGenerateNearest::TypeId, 1191619256},
        {cfg::SkillGenerateRepeatNewTarget::TypeId, -1487937456},
        {cfg::SkillGenerateRepeatSameTarget::TypeId, 342771832},
        {cfg::SkillGenerateRandomRange::TypeId, 443065236},
        {cfg::SkillGenerateBullet::TypeId, 679819112},
        {cfg::SkillGenerateBulletTwo::TypeId, 1720449476},
        {cfg::SkillGenerateBulletPos::TypeId, 1720445388},
        {cfg::BattleSkillCfg::TypeId, -1602479797},
        {cfg::SkillMainCfg::TypeId, -521334662},
        {cfg::Skill::SelectTarget::TypeId, -1998167446},
        {cfg::SkillEffect::TypeId, -795519198},
        {cfg::Skill::Comp::TypeId, -740673332},
        {cfg::SkillGenerateObjectCfg::TypeId, -1032555393},
        {cfg::FireInfoCfg::TypeId, -1037746784},
        {cfg::ImpactCfg::TypeId, 1380752670},
        {cfg::SkillBuffCfg::TypeId, -1124366432},
        {cfg::CameraSharkCfg::TypeId, 1337553060},
    };
    // A failure prints just the two numbers; search the list for the expected one to find the
    // class.
    for (auto& c : cases)
        EXPECT_EQ(c.id, c.expected);
}

TEST(SkillRecords, LayersSortOrdersAndCoppers) {
    struct Case {
        int32_t mask;
        const char *own, *enemyHero;
    };
    // Masks 1 and 2 swap their cast layers when the flag is true, while 0 and 3 give the same
    // layer for both sides. Mask 5 behaves like 1.
    const Case cases[] = {{0, "IgnorePhysCol", "IgnorePhysCol"},
                          {1, "PlayerCast", "EnemyCast"},
                          {2, "EnemyCast", "PlayerCast"},
                          {3, "Enemy", "Enemy"},
                          {5, "PlayerCast", "EnemyCast"}};
    for (auto& c : cases) {
        cfg::SkillGenerateObjectCfg o;
        o.LayerMask = c.mask;
        EXPECT_EQ(o.LayerName(false), c.own) << c.mask;
        EXPECT_EQ(o.LayerName(true), c.enemyHero) << c.mask;
    }
    // Objects and buffs turn Hierarchy into a sort order by separate rules: an untouched object
    // gives 55 and an untouched buff 75, so the two mappings cannot be shared.
    cfg::SkillGenerateObjectCfg o;
    EXPECT_EQ(o.SortOrder(), 55);
    o.Hierarchy = 2;
    EXPECT_EQ(o.SortOrder(), 70);
    cfg::SkillBuffCfg b;
    EXPECT_EQ(b.SortOrder(), 75);
    b.Hierarchy = 1;
    EXPECT_EQ(b.SortOrder(), 59);

    cfg::SkillDeployCoppersReqOne c;
    c.InterrestBase = 100;
    c.Interrest = 5;
    c.InterrestMax = 50;
    // Only whole steps of InterrestBase count: 250 / 100 is 2 steps, times 5 is 10. With 99 there
    // is no full step, and 5000 would earn 50 * 5 = 250 but is capped at InterrestMax, 50.
    EXPECT_EQ(c.Bonus(250), 10);
    EXPECT_EQ(c.Bonus(99), 0);
    EXPECT_EQ(c.Bonus(5000), 50);
    // A base of 0 must yield no bonus instead of dividing by zero.
    c.InterrestBase = 0;
    EXPECT_EQ(c.Bonus(5000), 0);
}

} // namespace
