/*
 * Checks where a team skin's pieces stand, how they turn and when they are made or destroyed. A
 * case first writes a skin row into the fixture's sources, then builds the chain, because the
 * pieces are there to read as soon as the team is made. From then on the head piece is compared
 * with the leader and the tail pieces with the last hero, either after whole frames or after a
 * hand-called update. The list of pieces is fetched through the team each time, so it reflects
 * heroes dying and the battle being left.
 */
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/BattleDefines.h"
#include "game/battle/team/TeamSkinCtrl.h"
#include "tests/game/battle/team/TeamFixture.h"
#include "tests/support/LogCapture.h"

using namespace Game::Battle;
using TeamTest::TeamFixture;

namespace {

constexpr float kPi = 3.14159265f;

class TeamSkinTest : public TeamFixture {
protected:
    // Call it before BuildAndStart. The first offset is the head's and the second is shared by the
    // tails; with one entry a tail's offset is 0.
    void UseSkin(std::vector<std::string> templates, std::vector<float> offsets) {
        cfg::Individuation::SkinCfg row;
        row.Id = 9;
        row.Templates = std::move(templates);
        row.Animations = {"idle", "move"};
        row.Offsets = std::move(offsets);
        sources.skins[9] = row;
        sources.skin = 9;
    }
    const std::vector<SkinCtrl*>& Pieces() { return team->SkinCtrl().Pieces(); }
};

Engine::Vector3 Pos(const SkinCtrl* piece) {
    return piece->GetTransform()->Position();
}

TEST_F(TeamSkinTest, AHeadPieceLeadsTheLeaderAndEveryTailPieceTrailsTheLastHero) {
    UseSkin({"Skin_60002_Head", "Skin_60002_Tail", "Skin_60002_Tail"}, {0.6f, 0.5f});
    BuildAndStart(3);
    ASSERT_EQ(Pieces().size(), 3u);
    const SkinCtrl* head = Pieces()[0];
    EXPECT_TRUE(head->IsHead());
    EXPECT_FALSE(Pieces()[1]->IsHead());
    EXPECT_EQ(head->IdleName(), "idle");
    EXPECT_EQ(head->MoveName(), "move");
    auto* anim = head->GetComponent<Engine::SkeletonAnimation>();
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(anim->GetMeshRenderer(), nullptr);
    EXPECT_EQ(anim->GetMeshRenderer()->sortingOrder, SpriteSortOrder::Normal);

    // Heading left (pi): the head 0.6 further left than the leader, the tails 0.5 right of the last.
    EXPECT_NEAR(Pos(head).x, -0.6f, 1e-5);
    // The heroes stand 0.6666 apart, so the third is at 1.3332. Subtracting 0.5 * cos(pi) = -0.5
    // puts the tail at 1.8332.
    EXPECT_NEAR(Pos(Pieces()[1]).x, 2 * 0.6666f + 0.5f, 1e-5);
    EXPECT_EQ(Pos(Pieces()[1]).x, Pos(Pieces()[2]).x) << "both tails at the same place";
    EXPECT_EQ(Pos(Pieces()[1]).y, Pos(Pieces()[2]).y);
    // A heading of 180 degrees plus 180 gives 360, which fmod folds to 0.
    EXPECT_NEAR(std::fmod(head->GetTransform()->EulerAngles().z, 360.0f), 0.0f, 1e-3)
        << "the heading in degrees + 180";
}

TEST_F(TeamSkinTest, APieceEasesATenthOfTheTurnEachTickAndJumpsBeyond150Degrees) {
    UseSkin({"Skin_60001_Head"}, {0.6f, 0.5f});
    BuildAndStart(2);
    ASSERT_EQ(Pieces().size(), 1u);
    SkinCtrl* head = Pieces()[0];
    BattleHeroPhyX* leader = team->GetLeaderHero()->BattleHeroPhyX;
    struct Case {
        const char* name;
        float turn, expectedMove;
    };
    // A turn of 0.5 moves the piece 0.05. 2.7 radians is about 154.7 degrees, past the limit, so
    // the piece takes the whole turn at once.
    const Case cases[] = {
        {"half a radian", 0.5f, 0.05f},
        {"back the other way", -0.3f, -0.03f},
        {"beyond 150 degrees", 2.7f, 2.7f},
    };
    for (const Case& c : cases) {
        // Each turn is measured from where the previous case left the piece, so the cases don't
        // depend on the absolute angle.
        const float before = head->CurTargetAngle();
        leader->CurAngle = before + c.turn;
        // Called by hand with no frame in between, so the leader's own update can't overwrite the
        // angle just set.
        head->OnUpdate();
        EXPECT_NEAR(head->CurTargetAngle() - before, c.expectedMove, 1e-5) << c.name;
    }
}

TEST_F(TeamSkinTest, WhenTheLastHeroDiesTheTailsFollowTheNewLastHero) {
    UseSkin({"Skin_60001_Head", "Skin_60001_Tail"}, {0.6f, 0.5f});
    BuildAndStart(3);
    // Far more than the 1000 HP of a test hero, so the third hero dies from this one change.
    team->BattleHeroList()[2]->GetHeroData()->AddHP(-100000);
    ASSERT_EQ(team->BattleHeroList().size(), 2u);
    Engine::TestLoop::Frames(1);
    const SkinCtrl* tail = Pieces()[1];
    const BattleHero* last = team->GetTailHero();
    // The piece eases towards its heading, so the expected place uses the angle it has now and not
    // the hero's.
    const float a = tail->CurTargetAngle();
    EXPECT_NEAR(Pos(tail).x, last->GetTransform()->Position().x - 0.5f * std::cos(a), 1e-4);
    EXPECT_NEAR(Pos(tail).y, last->GetTransform()->Position().y - 0.5f * std::sin(a), 1e-4);
}

TEST_F(TeamSkinTest, ASpritePieceWithOneOffsetSitsOnTheLastHeroAndShowsNoAnimation) {
    UseSkin({"Skin_60001_Head", "Skin_60001_Tail"}, {0.6f});
    BuildAndStart(2);
    ASSERT_EQ(Pieces().size(), 2u);
    const SkinCtrl* tail = Pieces()[1];
    EXPECT_EQ(tail->Offset(), 0);
    EXPECT_TRUE(tail->IdleName().empty()) << "no skeleton: no animation names";
    ASSERT_NE(tail->GetComponent<Engine::SpriteRenderer>(), nullptr);
    EXPECT_EQ(tail->GetComponent<Engine::SpriteRenderer>()->sortingOrder, SpriteSortOrder::Normal);
    // The second of two heroes stands at 0.6666, and with offset 0 the tail lands exactly on it.
    EXPECT_NEAR(Pos(tail).x, 0.6666f, 1e-5);
}

TEST_F(TeamSkinTest, AMissingTemplateStopsTheMakingAtItsKey) {
    UseSkin({"Skin_60001_Head", "NoSuchSkinPiece", "Skin_60001_Tail"}, {0.6f, 0.5f});
    TestSupport::ExpectLog("NoSuchSkinPiece");
    TestSupport::ExpectLog("NoSuchSkinPiece");
    std::vector<std::string> debug;
    // The hook holds a reference to the local list, so it has to be cleared before the case
    // returns. A failed assertion inside BuildAndStart leaves just that helper, and the reset
    // below still runs.
    BattleHelper::DebugLogHook = [&](std::string_view m) { debug.emplace_back(m); };
    BuildAndStart(2);
    BattleHelper::DebugLogHook = nullptr;
    // Pieces are made in template order: the head before the missing key exists, the tail after it
    // was not made.
    EXPECT_EQ(Pieces().size(), 1u);
    EXPECT_NE(std::find(debug.begin(), debug.end(), "TeamSkinCtrl NoSuchSkinPiece Fail"), debug.end());
}

TEST_F(TeamSkinTest, LeavingDestroysThePiecesAndATeamWithoutASkinRowHasNone) {
    UseSkin({"Skin_60001_Head", "Skin_60001_Tail"}, {0.6f, 0.5f});
    BuildAndStart(2);
    // The reference turns null when the object is destroyed; a raw pointer could not be asked.
    Engine::Ref<Engine::SceneObject> piece(Pieces()[0]->GetSceneObject());
    Leave(false);
    Engine::TestLoop::Frames(2);
    EXPECT_TRUE(Pieces().empty());
    EXPECT_TRUE(piece.IsNull());

    sources.skin = 12345; // no row
    ASSERT_TRUE(EnterAndWait());
    // BuildAndStart would add heroes 1 and 2 to the sources a second time and make a team of four,
    // so the team is made directly here.
    auto make = team->MakeTeam(Engine::Vector2(0, 0), 0);
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return make.IsCompleted(); }, 100));
    EXPECT_EQ(team->BattleHeroList().size(), 2u);
    EXPECT_TRUE(Pieces().empty());
}

} // namespace
