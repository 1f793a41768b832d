/*
 * Checks the life of a buff on a role: applying, stacking, running out, being removed and going
 * back to its pool. The buff controller is driven by hand, each step moving the game clock first
 * and then updating the controller, so durations can be followed to a fraction of a second. The
 * same role and controller serve a whole case, and what one step leaves on them is the starting
 * point of the next. Impact chains and frame effects are covered where a buff starts and ends
 * them.
 */
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "game/battle/skills/SkillBuff.h"
#include "game/battle/visuals/FrameAnimationCtrl.h"
#include "tests/game/battle/skills/SkillsFixture.h"

using namespace Game::Battle;
using SkillsTest::ListRole;

namespace {

// 1: stacks to 3 and restarts; 2: the same without restacking; 3: unlimited; 4: zero length;
// 5 and 6: two of category 16; 7: a buff whose chain adds buff 3 (taken back when 7 ends);
// 8: of a category heroes refuse; 9: with the shipped fire effects, played once and looping.
constexpr const char* kBuffs = R"([
 {"ID": 1, "Type": 1, "Category": 1, "EffectTime": 4, "CanOverlap": true, "StackNum": 3},
 {"ID": 2, "Type": 1, "Category": 1, "EffectTime": 2, "CanOverlap": false, "StackNum": 3},
 {"ID": 3, "Type": 2, "Category": 2, "EffectTime": -1},
 {"ID": 4, "Type": 2, "Category": 2, "EffectTime": 0},
 {"ID": 5, "Type": 3, "Category": 16, "EffectTime": -1},
 {"ID": 6, "Type": 3, "Category": 16, "EffectTime": -1},
 {"ID": 7, "Type": 4, "Category": 5, "EffectTime": 1, "Impacts": [1], "EffectRightNow": true},
 {"ID": 8, "Type": 4, "Category": 9, "EffectTime": -1},
 {"ID": 9, "Type": 5, "Category": 6, "EffectTime": 3, "OnceFXName": "BattleFX_fire_once",
  "OnceFXOffset": [0, 0.5, 0], "LoopFXName": "BattleFX_fire_loop"}
])";
// The chain of buff 7: it adds buff 3, which has no end of its own.
constexpr const char* kImpacts = R"([
 {"ID": 1, "LogicName": "ImpactAddBuff", "Params": [3], "NextImpactID": 0}
])";

class SkillBuffTest : public SkillsTest::SkillsFixture {
protected:
    void SetUp() override {
        SkillsFixture::SetUp();
        Tables({{"skillbuff", kBuffs}, {"skillimpact", kImpacts}});
        // An enemy, since heroes turn some categories down.
        role = Role("enemy", true);
        buffs = role->GetSkillBuffCtrl();
    }
    // In the order the controller holds them, oldest first, which the removal cases rely on.
    std::vector<int32_t> Ids() const {
        std::vector<int32_t> ids;
        for (SkillBuff* b : buffs->Buffs())
            ids.push_back(b->Cfg()->ID);
        return ids;
    }
    // One controller frame of `dt` seconds of game time.
    void Frame(double dt) {
        // The clock has to move before the update, or the controller would see no time passing.
        // The loop keeps this frame time until the next call sets another.
        Engine::TestLoop::SetFrameTime(dt);
        Engine::TestLoop::Frames(1);
        buffs->OnUpdate();
    }
    ListRole* role = nullptr;
    SkillBuffCtrl* buffs = nullptr;
};

} // namespace

TEST_F(SkillBuffTest, RestackingCapsTheStacksAndRestartsTheTime) {
    // Applied at 0, 1.5, 3 and 4.5 seconds with a length of 4. Without the restart the buff would
    // end at 4 seconds and the last application would begin again with one stack, so three stacks
    // prove both the restart and the cap.
    for (int i = 0; i < 4; ++i) {
        buffs->AddBuff(1, nullptr, role);
        Frame(1.5);
    }
    ASSERT_EQ(Ids(), (std::vector<int32_t>{1}));
    EXPECT_EQ(buffs->GetBuff(1)->CurStackNum(), 3);
    EXPECT_EQ(buffs->AddCount(), 4);
    Frame(2.0); // 3.5 s since the last restack: still on
    EXPECT_EQ(Ids(), (std::vector<int32_t>{1}));
    Frame(1.0); // 4.5 s: over
    EXPECT_TRUE(Ids().empty());
}

TEST_F(SkillBuffTest, ABuffThatDoesNotOverlapKeepsItsTimeButCountsTheApplication) {
    buffs->AddBuff(2, nullptr, role);
    Frame(1.5);
    buffs->AddBuff(2, nullptr, role);
    EXPECT_EQ(buffs->AddCount(), 2);
    EXPECT_EQ(buffs->GetBuff(2)->CurStackNum(), 1);
    // Had the second application restarted the 2 seconds, 1.4 would still be left here.
    Frame(0.6); // 2.1 s since the first application
    EXPECT_TRUE(Ids().empty());
}

TEST_F(SkillBuffTest, DurationsAndTheAttackersBuffTimeShare) {
    buffs->AddBuff(3, nullptr, role);
    buffs->AddBuff(4, nullptr, role);
    // Almost no time, but enough for the controller to drop the buff of length 0.
    Frame(0.001);
    EXPECT_EQ(Ids(), (std::vector<int32_t>{3})) << "0 s ends in the first frame with time; below 0 never";
    Frame(1000);
    EXPECT_EQ(Ids(), (std::vector<int32_t>{3}));

    auto* attacker = Role("hero", false);
    attacker->sheet->AddBuffLastTimeP = 1.5f;
    // The attacker's multiplier stretches the row's 4 seconds to 6.
    buffs->AddBuff(1, attacker, role);
    EXPECT_FLOAT_EQ(buffs->GetBuff(1)->RemainTime(), 6.0f);
}

TEST_F(SkillBuffTest, RemovalByCategoryTakesTheOldestOnly) {
    buffs->AddBuff(5, nullptr, role);
    buffs->AddBuff(6, nullptr, role);
    buffs->AddBuff(3, nullptr, role);
    // Buffs 5 and 6 share category 16 and 5 was applied first, so one call takes 5 and leaves 6.
    // Buff 3 is of another category and stays throughout.
    buffs->RemoveBuffByCategory(16);
    EXPECT_EQ(Ids(), (std::vector<int32_t>{6, 3}));
    buffs->RemoveBuffByCategory(16);
    EXPECT_EQ(Ids(), (std::vector<int32_t>{3}));
    // With none of the category left the call changes nothing.
    buffs->RemoveBuffByCategory(16);
    EXPECT_EQ(Ids(), (std::vector<int32_t>{3}));

    // A role saved from death in the life-saving state spends one of them.
    buffs->AddBuff(5, nullptr, role);
    buffs->AddBuff(6, nullptr, role);
    // The state is set by hand, as these buffs bring no impacts that would set it.
    role->AddStateBit(RoleState::AvoidDie, "shield");
    // The loss would kill the role. It is kept at 1 health instead, and the price is the older of
    // the two category 16 buffs.
    role->sheet->AddHP(-5000);
    EXPECT_EQ(role->sheet->CurHP, 1);
    EXPECT_EQ(Ids(), (std::vector<int32_t>{3, 6}));
}

TEST_F(SkillBuffTest, AChainOfTheBuffRunsWhenItStartsAndIsTakenBackWhenItEnds) {
    buffs->AddBuff(7, nullptr, role);
    // The buff enters the list before its chain runs, so 7 stands ahead of the 3 it adds.
    EXPECT_EQ(Ids(), (std::vector<int32_t>{7, 3}));
    // Past the 1 second of buff 7. Buff 3 never runs out, so only the remove phase can have taken
    // it, which also means that the list shrinks by more than the expired buff during one update.
    Frame(1.2);
    EXPECT_TRUE(Ids().empty()) << "7 expired and its remove phase removed 3 in the same frame";
}

TEST_F(SkillBuffTest, RefusedApplications) {
    auto* dead = Role("dead", true, {}, 1000);
    // Set directly, so the role counts as dead without going through a loss of health.
    dead->sheet->CurHP = 0;
    dead->GetSkillBuffCtrl()->AddBuff(3, nullptr, dead);
    EXPECT_EQ(dead->GetSkillBuffCtrl()->TotalBuffCount(), 0);
    EXPECT_EQ(dead->GetSkillBuffCtrl()->AddCount(), 0) << "an ignored application is not counted";

    buffs->AddBuff(404, nullptr, role);
    EXPECT_TRUE(Logged("Invalid buffId: 404"));

    BattleHelper::s_HeroResistBuffCategoryList = {9};
    // The refusal belongs to the hero kind of controller, which is asked for by type here. The
    // enemy below has the ordinary one and takes the same buff.
    auto* hero = Role<SkillHeroBuffCtrl>("hero", false);
    hero->GetSkillBuffCtrl()->AddBuff(8, nullptr, hero);
    EXPECT_EQ(hero->GetSkillBuffCtrl()->TotalBuffCount(), 0) << "heroes refuse the category";
    buffs->AddBuff(8, nullptr, role);
    EXPECT_EQ(Ids(), (std::vector<int32_t>{8})) << "an enemy takes it";

    // Ending closes the controller to new buffs but leaves those already on the role.
    buffs->OnEnd();
    buffs->AddBuff(3, nullptr, role);
    EXPECT_EQ(Ids(), (std::vector<int32_t>{8})) << "over: nothing is accepted";
    // Init opens it again and does not clear the list either, so buff 8 is still there beside the
    // new one.
    buffs->Init(role, nullptr);
    buffs->AddBuff(3, nullptr, role);
    EXPECT_EQ(Ids(), (std::vector<int32_t>{8, 3})) << "a reused controller accepts again after Init";
}

TEST_F(SkillBuffTest, RemovedBuffsArePooledPerId) {
    buffs->AddBuff(3, nullptr, role);
    SkillBuff* first = buffs->GetBuff(3);
    // The removed buff goes to the pool and is not destroyed, so first can still be read and is
    // expected back below.
    buffs->RemoveBuffById(3);
    EXPECT_TRUE(first->IsRemoved());
    buffs->AddBuff(4, nullptr, role);
    EXPECT_NE(buffs->GetBuff(4), first) << "a buff of id 3 serves only id 3";
    buffs->AddBuff(3, nullptr, role);
    EXPECT_EQ(buffs->GetBuff(3), first);
    EXPECT_FALSE(first->IsRemoved());
    first->Remove();
    // Returned twice, one buff would lie in the pool twice and could later be handed out for two
    // applications at once.
    first->Remove(); // the second call does nothing
    EXPECT_EQ(BattleObjectPool::Count(SkillSystem::GetBuffPoolKey(3)), 1u);
}

// The buff's effects play on the role: the one-shot effect once through, then back to its pool by
// itself; the looping one until the buff ends.
TEST_F(SkillBuffTest, ItsEffectsPlayOnTheRoleAndTheOneShotEndsByItself) {
    // The effect templates are added to the load keys before the battle begins, so that they are
    // there when the buff asks for them.
    for (const char* fx : {"BattleFX_fire_once", "BattleFX_fire_loop"})
        recorder->loadKeys.emplace_back(fx, PreResType::ObjectTemplate);
    Fight();
    buffs->AddBuff(9, nullptr, role);
    SkillBuff* buff = buffs->GetBuff(9);
    ASSERT_NE(buff, nullptr);
    // These pointers are kept because the buff drops its own when an effect ends, while the pooled
    // objects can still be inspected.
    Engine::SceneObject* once = buff->OnceFrameAnimation();
    Engine::SceneObject* loop = buff->LoopFrameAnimation();
    ASSERT_NE(once, nullptr);
    ASSERT_NE(loop, nullptr);
    for (Engine::SceneObject* fx : {once, loop}) {
        EXPECT_TRUE(fx->ActiveInHierarchy());
        // As a child of the role the effect moves with it, and the row's offset counts from the
        // role's position.
        EXPECT_EQ(fx->GetTransform()->Parent(), role->GetSceneObject()->GetTransform());
        EXPECT_TRUE(fx->GetComponent<FrameAnimationCtrl>()->IsPlaying());
    }
    EXPECT_FLOAT_EQ(once->GetTransform()->LocalPosition().y, 0.5f);

    // 8 frames at 30 a second: the one-shot pass is over within half a second.
    for (int i = 0; i < 5; ++i)
        Frame(0.1);
    // Half a second has passed: more than the 0.27 the 8 frames take, and well below the 3 seconds
    // of the buff.
    EXPECT_EQ(buff->OnceFrameAnimation(), nullptr) << "the one-shot effect ended by itself";
    EXPECT_FALSE(once->ActiveSelf()) << "back in its pool";
    EXPECT_EQ(buffs->GetBuff(9), buff) << "the buff runs on";
    EXPECT_TRUE(loop->ActiveInHierarchy());
    EXPECT_TRUE(loop->GetComponent<FrameAnimationCtrl>()->IsPlaying());

    buffs->RemoveBuffById(9);
    EXPECT_EQ(buff->LoopFrameAnimation(), nullptr);
    EXPECT_FALSE(loop->ActiveSelf()) << "the looping effect goes with the buff";
}
