// The fans of the fire-pattern table: the aim-free fan kept once per row for every caller, the
// aimed fan built anew, and the shipped rows where the battles have always put them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ConfigManager.h"
#include "game/battle/skills/SkillFireCtrl.h"
#include "game/battle/skills/SkillGenerate.h"
#include "game/battle/skills/SkillHelper.h"
#include "tests/config/PackFixture.h"
#include "tests/fixtures/content/ShippedContent.h"

using namespace Game::Battle;

namespace {

class SkillFireCtrlTest : public ConfigTest::ConfigFixture {
protected:
    // Replaces the whole fireinfo source and reloads, so a second call in one test drops the rows
    // of the first.
    void Fire(const std::string& json) {
        pack.sources["fireinfo"] = json;
        pack.Load();
    }
    static std::vector<float> Rotations(const FireInfoList& infos) {
        std::vector<float> r;
        for (const FireInfo& info : infos)
            r.push_back(info.Rotation);
        return r;
    }
    static void ExpectPos(const FireInfo& info, float x, float y, const std::string& what) {
        EXPECT_NEAR(info.Pos.x, x, 1e-6f) << what;
        EXPECT_NEAR(info.Pos.y, y, 1e-6f) << what;
    }
};

} // namespace

TEST_F(SkillFireCtrlTest, FansOfARow) {
    Fire(
        R"([{"ID": 1, "StartAngle": -30, "AddAngle": 30, "Num": 3, "OffsetX": 1, "OffsetY": 1, "IsConsiderAngle": true},
             {"ID": 2, "StartAngle": 0, "AddAngle": 90, "Num": 1, "OffsetX": 2, "OffsetY": 1},
             {"ID": 3, "StartAngle": 10, "AddAngle": 10, "Num": 0, "OffsetX": 1, "OffsetY": 1}])");
    SkillFireCtrl ctrl;

    // In the plain fan, projectile i has the angle StartAngle + i × AddAngle, here -30, 0 and 30,
    // and sits at (OffsetX·cos, OffsetY·sin) of that angle.
    auto first = ctrl.Calcuate(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(Rotations(*first), (std::vector<float>{-30, 0, 30}));
    const float h = 0.8660254f; // cos 30°
    ExpectPos((*first)[0], h, -0.5f, "on the unit circle at -30");
    ExpectPos((*first)[1], 1, 0, "at 0");
    ExpectPos((*first)[2], h, 0.5f, "at 30");

    // In the aimed fan, θ = StartAngle + (i + 1) × AddAngle and φ = aim - θ. The position is the
    // offset along the aim plus the offset along φ. For i = 1 at aim 0, θ is 30 and φ is -30,
    // which gives (1, 0) + (0.866, -0.5).
    auto aimed = ctrl.CalcuateTwo(1, 0);
    ASSERT_TRUE(aimed);
    EXPECT_EQ(Rotations(*aimed), (std::vector<float>{0, 30, 60})) << "the first one step past the start";
    ExpectPos((*aimed)[1], 1 + h, -0.5f, "one ahead along the aim, then the spread turned back by θ");

    // Turning the aim turns the whole fan about the origin.
    auto up = ctrl.CalcuateTwo(1, 90);
    ASSERT_TRUE(up);
    ExpectPos((*up)[1], 0.5f, 1 + h, "the same fan, a quarter turn on");

    // Without IsConsiderAngle no projectile adds a heading; OffsetX and OffsetY scale apart.
    auto plain = ctrl.Calcuate(2);
    ASSERT_TRUE(plain);
    EXPECT_EQ(Rotations(*plain), (std::vector<float>{0}));
    ExpectPos((*plain)[0], 2, 0, "OffsetX·cos 0, OffsetY·sin 0");
    // The two parts are (2·cos 0, 1·sin 0) = (2, 0) and (2·cos -90, 1·sin -90) = (0, -1).
    auto plainAimed = ctrl.CalcuateTwo(2, 0);
    ASSERT_TRUE(plainAimed);
    ExpectPos((*plainAimed)[0], 2, -1, "θ = 90, φ = -90");

    for (auto fan : {ctrl.Calcuate(3), ctrl.CalcuateTwo(3, 45)}) {
        ASSERT_TRUE(fan) << "no projectiles is an empty fan, not a missing one";
        EXPECT_TRUE(fan->empty());
    }
    EXPECT_FALSE(ctrl.Calcuate(99));
    EXPECT_FALSE(ctrl.CalcuateTwo(99, 0));
}

TEST_F(SkillFireCtrlTest, TheAimFreeFanIsKeptOncePerRow) {
    Fire(R"([{"ID": 1, "StartAngle": -15, "AddAngle": 15, "Num": 3, "IsConsiderAngle": true}])");
    auto kept = SkillHelper::GetFireInfos(1);
    ASSERT_TRUE(kept);
    // These checks compare pointers, not contents: two separate lists with equal angles would
    // fail.
    EXPECT_EQ(SkillHelper::s_SkillFireCtrl.GetFireInfos(1), kept) << "one list for every caller";
    SkillGenerateBullet bullet;
    EXPECT_EQ(bullet.GetListInfos(1, 45), kept) << "the bullet's fan is the kept one, whatever the aim";

    // Built once: the kept fan stays as it was built, though the table changes under it.
    Fire(R"([{"ID": 1, "StartAngle": 0, "AddAngle": 90, "Num": 2, "IsConsiderAngle": true}])");
    // Reloading the table does not clear the store. Calcuate goes past the store and reads the row
    // as it now stands, hence 0 and 90.
    EXPECT_EQ(SkillHelper::GetFireInfos(1), kept);
    EXPECT_EQ(Rotations(*kept), (std::vector<float>{-15, 0, 15}));
    EXPECT_EQ(Rotations(*SkillHelper::s_SkillFireCtrl.Calcuate(1)), (std::vector<float>{0, 90}));

    // The aimed fans are new for each step.
    SkillGenerateBulletTwo two;
    // Both lists are held at once, so the second cannot reuse the first one's address and unequal
    // pointers mean two lists. The angles 90 and 180 are one 90 degree step past the start of the
    // plain fan.
    auto a = two.GetListInfos(1, 0), b = two.GetListInfos(1, 0);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(Rotations(*a), (std::vector<float>{90, 180}));
    EXPECT_NE(bullet.GetListInfos2(1, 0), bullet.GetListInfos2(1, 0));
}

TEST_F(SkillFireCtrlTest, AMissingRowGivesNullAndIsNotKept) {
    Fire("[]");
    // If this miss were stored as null, the row loaded further down would stay missing.
    EXPECT_FALSE(SkillHelper::GetFireInfos(7));
    SkillGenerateBullet bullet;
    EXPECT_FALSE(bullet.GetListInfos(7, 0));
    EXPECT_FALSE(bullet.GetListInfos2(7, 0));

    Fire(R"([{"ID": 7, "StartAngle": 5, "AddAngle": 1, "Num": 1, "IsConsiderAngle": true}])");
    auto found = SkillHelper::GetFireInfos(7);
    ASSERT_TRUE(found) << "a row loaded after a miss is found";
    EXPECT_EQ(Rotations(*found), (std::vector<float>{5}));
}

// The positions the battles' hashes were taken with, for a shipped row with offsets.
TEST_F(SkillFireCtrlTest, AShippedRowKeepsItsPositions) {
    // The row comes from the shipped table, so editing its angles or offsets there fails this test
    // as well as a change in the arithmetic.
    Fire(TestSupport::ShippedTable("fireinfo").dump());
    auto kept = SkillHelper::GetFireInfos(2);
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->size(), 3u);
    EXPECT_EQ(Rotations(*kept), (std::vector<float>{0, 120, 240}));
    EXPECT_FLOAT_EQ((*kept)[0].Pos.x, 0.300000012f);
    // Around zero a comparison by relative precision is too strict for cosine and sine residue, so
    // this one uses an absolute tolerance.
    EXPECT_NEAR((*kept)[0].Pos.y, 0, 1e-7f);
    // Both x values are -0.15 on paper and differ only by float rounding. EXPECT_FLOAT_EQ allows
    // four units in the last place, so changing the precision or order of the calculation can
    // break these lines.
    EXPECT_FLOAT_EQ((*kept)[1].Pos.x, -0.150000021f);
    EXPECT_FLOAT_EQ((*kept)[1].Pos.y, 0.259807616f);
    EXPECT_FLOAT_EQ((*kept)[2].Pos.x, -0.149999976f);
    EXPECT_FLOAT_EQ((*kept)[2].Pos.y, -0.259807646f);

    auto aimed = SkillHelper::s_SkillFireCtrl.CalcuateTwo(2, 33.5f);
    ASSERT_TRUE(aimed);
    ASSERT_EQ(aimed->size(), 3u);
    // Headings are not wrapped: the third is 0 + 3 × 120 and stays 360.
    EXPECT_EQ(Rotations(*aimed), (std::vector<float>{120, 240, 360}));
    // Here θ = 120 and φ = 33.5 - 120 = -86.5. With an offset of 0.3, x is 0.3·cos 33.5 + 0.3·cos
    // -86.5, about 0.2502 + 0.0183.
    EXPECT_FLOAT_EQ((*aimed)[0].Pos.x, 0.268480301f);
    EXPECT_FLOAT_EQ((*aimed)[0].Pos.y, -0.133859336f);
    EXPECT_FLOAT_EQ((*aimed)[1].Pos.x, -0.0183145404f);
    EXPECT_FLOAT_EQ((*aimed)[1].Pos.y, 0.299440503f);
    EXPECT_FLOAT_EQ((*aimed)[2].Pos.x, 0.500331521f);
    EXPECT_FLOAT_EQ((*aimed)[2].Pos.y, 0.331162155f);
}
