// The bosses' behaviour cycle on the demo boss (its AI row: wait and cast, defend, wait and cast),
// with a skill component that casts after the wait it is given and records what it cast.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "config/tables/skills/SkillTables.h"
#include "engine/core/ComponentFields.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/enemies/AICtrl.h"
#include "game/battle/enemies/BattleEnemyPhyX.h"
#include "game/battle/enemies/BossBars.h"
#include "game/battle/objects/BattleGenerateObject.h"
#include "game/battle/skills/SkillBuff.h"
#include "game/battle/skills/SkillSystem.h"
#include "game/battle/visuals/RoleAnimCtrl.h"
#include "tests/fixtures/battle/EnemyFixture.h"

namespace EnemyTest {
namespace {

class RecordingBossSkills : public Engine::Component, public IBattleComponent, public IBossSkillCaster {
public:
    template <class V> void Fields(V&) {}

    void Init(BattleRole* owner, const std::vector<int32_t>*) override { role = owner; }
    void OnStart() override {}
    void OnEnd() override {}
    void OnRecycle() override { held = nullptr; }
    void OnDispose() override {}
    void OnUpdate() override {
        if (!held) return;
        float dt = Engine::Time::DeltaTime();
        if (wait > 0) {
            wait -= dt;
            if (wait <= 0) {
                cast.push_back(held->ID);
                role->DeploySkillEvent().Trigger(role);
                castLeft = 0.2f;
            }
            return;
        }
        castLeft -= dt;
        if (castLeft <= 0) held = nullptr;
    }
    void DeploySkill(const cfg::BattleSkillCfg* skill, float coolTime) override {
        held = skill;
        wait = coolTime > 0 ? coolTime : 1e-6f;
    }
    bool IsDeploying() const override { return held != nullptr; }
    void DeploySkillRightNow(const cfg::BattleSkillCfg* skill, bool) override {
        if (skill) cast.push_back(-skill->ID);
    }

    BattleRole* role = nullptr;
    const cfg::BattleSkillCfg* held = nullptr;
    float wait = 0, castLeft = 0;
    std::vector<int32_t> cast; // negative: cast at once
};

// The boss's animation controller, recording what it is asked to play (the demo boss has no
// skeleton to play it on).
class RecordingBossAnim : public RoleAnimCtrl {
public:
    template <class V> void Fields(V& v) { RoleAnimCtrl::Fields(v); }
    void PlayAnimation(AnimState state, bool isLoop, int trackIndex) override {
        played.push_back(state);
        RoleAnimCtrl::PlayAnimation(state, isLoop, trackIndex);
    }
    std::vector<AnimState> played;
};

class BossAI : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        Engine::ComponentRegistry::Register<RecordingBossSkills>("RecordingBossSkills");
        BattleHelper::RegisterComponentClass<RecordingBossSkills>("BossSkillCtrl");
        Engine::ComponentRegistry::Register<RecordingBossAnim>("RecordingBossAnim");
        BattleHelper::RegisterComponentClass<RecordingBossAnim>("BossAnimCtrl");
    }
    BattleEnemy* Boss() {
        Engine::TestLoop::FramesUntil([&] { return !wave->BattleBossList().empty(); }, 300);
        return wave->BattleBossList().empty() ? nullptr : wave->BattleBossList().front();
    }
    // The boss level on a given seed, up to the boss's arrival; null when either fails.
    BattleEnemy* EnterBossLevel(uint64_t seed) {
        Engine::Random::InitState(seed);
        return EnterLevel(Level(3)) ? Boss() : nullptr;
    }
};

TEST_F(BossAI, TheBehavioursRunInTheirOrderAndStartOverAfterTheLast) {
    BattleEnemy* boss = EnterBossLevel(9);
    ASSERT_NE(boss, nullptr);
    auto* skills = boss->GetSceneObject()->GetComponent<RecordingBossSkills>();
    auto* ai = boss->GetSceneObject()->GetComponent<AICtrl>();
    ASSERT_NE(skills, nullptr);
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(ai->BehaviorCount(), 3u);
    auto* data = dynamic_cast<BOSSData*>(boss->GetRoleData());
    ASSERT_NE(data, nullptr);

    // Wait 1.5 s and cast; then glide to the centre, stand, shield and cast the defence skill.
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return skills->cast.size() >= 2; }, 60 * 20));
    EXPECT_EQ(skills->cast[0], 2002);
    EXPECT_EQ(skills->cast[1], -2004);
    EXPECT_EQ(data->Defense(), static_cast<int64_t>(0.3 * static_cast<double>(data->MaxHP)));
    auto* phyx = boss->GetSceneObject()->GetComponent<BattleEnemyPhyX>();
    EXPECT_LT(Engine::Vector2::Distance(phyx->Rigidbody2D()->Position(), {0, 0}), phyx->Radius() + 0.2f);
    EXPECT_FALSE(phyx->Rigidbody2D()->Simulated()) << "a defending boss stands";
    auto* anim = boss->GetSceneObject()->GetComponent<RecordingBossAnim>();
    ASSERT_NE(anim, nullptr);
    ASSERT_FALSE(anim->played.empty());
    EXPECT_EQ(anim->played.back(), AnimState::Idle) << "and stands idle";

    // The queued cast gives the body back and follow mode; the rest of the shield goes at the end.
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return skills->cast.size() >= 3; }, 60 * 10));
    EXPECT_EQ(skills->cast[2], 2003);
    EXPECT_TRUE(phyx->Rigidbody2D()->Simulated());
    EXPECT_EQ(phyx->Rigidbody2D()->BodyType(), Engine::RigidbodyType2D::Dynamic);
    EXPECT_EQ(phyx->GetArriveMode(), ArriveMode::FollowLeader);
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return skills->cast.size() >= 5; }, 60 * 10));
    EXPECT_EQ(data->Defense(), 0);
    EXPECT_EQ(anim->played.back(), AnimState::Move) << "the defence over, the boss walks again";
    EXPECT_EQ(skills->cast[3], 2005);
    EXPECT_EQ(skills->cast[4], 2002) << "after the last behaviour, the first again";
}

// The boss refuses the buff categories its row lists and takes the others; a wave enemy of a row
// without the list takes them all.
TEST_F(BossAI, TheBossRefusesItsRowsBuffCategories) {
    BattleEnemy* boss = EnterBossLevel(9);
    ASSERT_NE(boss, nullptr);
    BattleEnemy* enemy = nullptr;
    ASSERT_TRUE(Engine::TestLoop::FramesUntil(
        [&] {
            for (BattleEnemy* e : Registry().EnemyList())
                if (e != boss) enemy = e;
            return enemy != nullptr;
        },
        60 * 30));
    struct Case {
        int32_t buffId;
        int32_t category;
        bool bossTakes;
    };
    for (const Case& c : {Case{2, 7, false}, Case{1, 1, true}, Case{3, 3, true}}) {
        SCOPED_TRACE("buff " + std::to_string(c.buffId) + " of category " + std::to_string(c.category));
        for (BattleEnemy* target : {boss, enemy}) {
            SkillBuffCtrl* buffs = target->GetSkillBuffCtrl();
            ASSERT_NE(buffs, nullptr);
            buffs->AddBuff(c.buffId, heroes.GetLeader(), target);
            EXPECT_EQ(buffs->GetBuff(c.buffId) != nullptr, target != boss || c.bossTakes)
                << (target == boss ? "the boss" : "a wave enemy");
            buffs->RemoveBuffById(c.buffId);
        }
    }
}

TEST_F(BossAI, AStunOnTheWayToTheMarkOnlyPausesTheGlide) {
    BattleEnemy* boss = EnterBossLevel(9);
    ASSERT_NE(boss, nullptr);
    auto* skills = boss->GetSceneObject()->GetComponent<RecordingBossSkills>();
    auto* phyx = boss->GetSceneObject()->GetComponent<BattleEnemyPhyX>();
    ASSERT_NE(skills, nullptr);
    ASSERT_NE(phyx, nullptr);
    // The first cast ends the wait; the next frames start the glide to the centre.
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return !skills->cast.empty() && !skills->IsDeploying(); },
                                              60 * 20));
    ASSERT_TRUE(Engine::TestLoop::FramesUntil(
        [&] {
            return phyx->Rigidbody2D()->Velocity().SqrMagnitude() > 0 &&
                   phyx->GetArriveMode() == ArriveMode::MarkPosition;
        },
        60));

    // Stunned as the stun impact does it: stopped, and kept so while the stun lasts.
    boss->AddStateBit(RoleState::Dizziness, "test");
    phyx->Rigidbody2D()->SetVelocity({0, 0});
    Engine::TestLoop::Frames(30);
    EXPECT_EQ(phyx->Rigidbody2D()->Velocity().SqrMagnitude(), 0.0f) << "a stunned boss stands";
    EXPECT_EQ(skills->cast.size(), 1u);

    boss->CancelStateBit(RoleState::Dizziness, "test");
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return skills->cast.size() >= 2; }, 60 * 20))
        << "the glide goes on once the stun is over, and the defence starts at the mark";
    EXPECT_EQ(skills->cast[1], -2004);
    EXPECT_LT(Engine::Vector2::Distance(phyx->Rigidbody2D()->Position(), {0, 0}), phyx->Radius() + 0.2f);
}

TEST_F(BossAI, BreakingTheShieldEndsTheDefenceAndItsExcessIsLost) {
    BattleEnemy* boss = EnterBossLevel(9);
    ASSERT_NE(boss, nullptr);
    auto* skills = boss->GetSceneObject()->GetComponent<RecordingBossSkills>();
    auto* data = dynamic_cast<BOSSData*>(boss->GetRoleData());
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return skills->cast.size() >= 2; }, 60 * 20));
    int64_t hp = data->CurHP, shield = data->Defense();
    ASSERT_GT(shield, 0);
    data->AddHP(-(shield + 500));
    EXPECT_EQ(data->CurHP, hp) << "the hit that breaks the shield loses its excess";
    Engine::TestLoop::Frames(2);
    auto* ai = boss->GetSceneObject()->GetComponent<AICtrl>();
    EXPECT_EQ(ai->Index(), 2) << "the next behaviour starts";
    auto* phyx = boss->GetSceneObject()->GetComponent<BattleEnemyPhyX>();
    EXPECT_TRUE(phyx->Rigidbody2D()->Simulated());
}

// The boss's bar shows HP; a shield object switches it to the shield until the shield breaks or
// the boss casts, and stands for the boss in contacts meanwhile.
TEST_F(BossAI, TheBossBarShowsHPOrTheShieldWhileAShieldObjectStands) {
    BattleEnemy* boss = EnterBossLevel(10);
    ASSERT_NE(boss, nullptr);
    auto* bar = boss->GetSceneObject()->GetComponent<BattleBOSSHP>();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->HPSprite(), nullptr);
    auto* data = dynamic_cast<BOSSData*>(boss->GetRoleData());
    const float full = bar->HPSprite()->Size().x;
    EXPECT_GT(full, 0);
    EXPECT_EQ(bar->CurShowMode(), BattleBOSSHP::ShowMode::HP);
    EXPECT_TRUE(bar->HPSprite()->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(bar->DefenseSprite()->GetSceneObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(bar->PowerSprite()->Size().x, 0);
    data->AddHP(-data->MaxHP / 2);
    EXPECT_NEAR(bar->HPSprite()->Size().x, full / 2, 0.01f);

    auto makeShield = [&] {
        Engine::SceneObject* o = Engine::SceneObject::Create("shield");
        o->tag = BattleHelper::s_DefenseTag;
        auto* owner = o->AddComponent<BattleGenerateObject>();
        owner->RefRoleData = data;
        auto* shield = o->AddComponent<DefenseComp>();
        shield->OnInit(owner);
        return shield;
    };
    DefenseComp* shield = makeShield();
    auto* collider = shield->GetSceneObject()->AddComponent<Engine::BoxCollider2D>();
    EXPECT_EQ(BattleHelper::Collider2DGetRole(collider), boss);
    EXPECT_EQ(bar->CurShowMode(), BattleBOSSHP::ShowMode::Defense);
    EXPECT_TRUE(bar->DefenseSprite()->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(bar->HPSprite()->GetSceneObject()->ActiveSelf());
    const int64_t hp = data->CurHP;
    data->InitDefense(1000);
    data->AddHP(-400);
    EXPECT_NEAR(bar->DefenseSprite()->Size().x, full * 0.6f, 0.01f);
    data->AddHP(-700);
    EXPECT_EQ(data->CurHP, hp);
    EXPECT_EQ(bar->CurShowMode(), BattleBOSSHP::ShowMode::HP) << "a broken shield hands the bar back";
    EXPECT_EQ(shield->Role(), nullptr);
    EXPECT_EQ(BattleHelper::Collider2DGetRole(collider), nullptr);

    // A cast by the boss ends a standing shield too.
    DefenseComp* second = makeShield();
    EXPECT_EQ(bar->CurShowMode(), BattleBOSSHP::ShowMode::Defense);
    boss->DeploySkillEvent().Trigger(boss);
    EXPECT_EQ(bar->CurShowMode(), BattleBOSSHP::ShowMode::HP);
    EXPECT_EQ(second->Role(), nullptr);
}

// The demo boss with its own skills: its defence raises a shield that hits wear down, and after the
// defence it takes damage again. A defence that left the boss unhurtable would make its level
// impossible to win.
class DemoBoss : public EnemyFixture {};

TEST_F(DemoBoss, ItsDefenceShieldsItAndAfterwardsHitsHurtItAgain) {
    Engine::Random::InitState(11);
    ASSERT_TRUE(EnterLevel(Level(3)));
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return !wave->BattleBossList().empty(); }, 300));
    BattleEnemy* boss = wave->BattleBossList().front();
    auto* data = dynamic_cast<BOSSData*>(boss->GetRoleData());
    ASSERT_NE(data, nullptr);
    auto* ai = boss->GetSceneObject()->GetComponent<AICtrl>();
    auto hit = [&](int64_t damage) {
        BattleHelper::DealDamage(boss, heroes.GetLeader(), damage, "", nullptr, nullptr, nullptr, true);
    };

    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return data->Defense() > 0; }, 60 * 30))
        << "the boss never defended";
    const int64_t hp = data->CurHP, shield = data->Defense();
    hit(1000);
    EXPECT_EQ(data->CurHP, hp) << "the shield takes the hit";
    EXPECT_LT(data->Defense(), shield);

    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return ai->Index() != 1; }, 60 * 30))
        << "the defence never ended";
    EXPECT_EQ(data->Defense(), 0);
    hit(1000);
    EXPECT_LT(data->CurHP, hp) << "after its defence the boss is hurt again";
}

// A boss's AI row names skills of its own; the enemy's preload reserves each behaviour's skill so
// their spawned objects are made ahead. The demo rows' skills all spawn the same bullet, so the
// first row is pointed at shipped skills that each spawn another object: a normal behaviour's
// skill, a defence's own skill and its shield skill, and the normal behaviour after the defence.
TEST_F(BossAI, TheAIsPreloadReservesEachBehavioursSkill) {
    ASSERT_TRUE(EnterLevel(Level(1)));
    auto& row = const_cast<cfg::AICfg&>(*tables->AIData->GetOrDefault(1));
    ASSERT_EQ(row.AIBehaviorDatas.size(), 3u);
    auto* first = dynamic_cast<cfg::BossNormalAIBehavior*>(row.AIBehaviorDatas[0].get());
    auto* defence = dynamic_cast<cfg::BossDefenseAIBehavior*>(row.AIBehaviorDatas[1].get());
    auto* last = dynamic_cast<cfg::BossNormalAIBehavior*>(row.AIBehaviorDatas[2].get());
    ASSERT_TRUE(first && defence && last);
    first->SkillId = 1001;      // row 101
    defence->SkillId = 1004;    // row 103
    defence->DefSkillId = 1003; // row 104
    last->SkillId = 2005;       // row 105

    const SkillSystem& skills = system->SkillSystem();
    Engine::SceneObject* holder = Engine::SceneObject::Create("ai");
    auto* ai = holder->AddComponent<AICtrl>();
    auto reserved = [&](const std::vector<int32_t>& params) {
        const std::map<std::string, int32_t> before = skills.PreCreateGenerateInfo();
        ai->PreLoadRes(&params);
        std::set<std::string> added;
        for (const auto& [name, count] : skills.PreCreateGenerateInfo()) {
            auto it = before.find(name);
            if (count > (it == before.end() ? 0 : it->second)) added.insert(name);
        }
        return added;
    };
    auto res = [&](int32_t gen) { return tables->SkillGenerateObject->GetOrDefault(gen)->Res; };
    const std::set<std::string> byFirstRow = reserved({1});
    for (int32_t gen : {101, 103, 104, 105}) // each behaviour's own object (and what those bring along)
        EXPECT_TRUE(byFirstRow.count(res(gen))) << gen;
    EXPECT_EQ(reserved({2}), (std::set<std::string>{res(102)})) << "2007 spawns row 102";
    EXPECT_TRUE(reserved({99}).empty()) << "no such AI row";
    EXPECT_TRUE(reserved({}).empty());
    Engine::Object::DestroyImmediate(holder);
}

TEST(BossAIHelper, OnlyTheTwoBehaviourNamesMakeBehaviours) {
    EXPECT_NE(AIHelper::CreateAILogic("BossNormalAIBehavior"), nullptr);
    EXPECT_NE(AIHelper::CreateAILogic("BossDefenseAIBehavior"), nullptr);
    EXPECT_EQ(AIHelper::CreateAILogic(""), nullptr);
    EXPECT_EQ(AIHelper::CreateAILogic("BossRageAIBehavior"), nullptr);
}

} // namespace
} // namespace EnemyTest
