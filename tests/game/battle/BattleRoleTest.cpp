/*
 * Follows a battle role through its use: adding components by name, running their hooks, holding
 * states, taking its radius from colliders and being destroyed. The lifecycle case reads its order
 * from a log that small tagged components write to. Classes are found through a static registry by
 * name, so the role fixture resets it after every case. The die-skill and camera-shake cases run
 * on a full battle system instead, because the first needs a caster registered there and the
 * second has to stop when that system pauses.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleUpdateManager.h"
#include "game/battle/CameraSharkCtrl.h"
#include "tests/fixtures/battle/BattleFixture.h"
#include "tests/fixtures/battle/BattleRoleFixture.h"

using namespace Game::Battle;
using BattleTest::MakeRole;

namespace {

// Role components that log their lifecycle.
std::vector<std::string>* g_log = nullptr;
// Each tag makes a separate class, so two of them can sit on one role and be told apart in the
// log, for example "A.start" and "B.start". Init and OnDispose log nothing, so expected logs leave
// them out.
template <char Tag> struct TaggedComp : Engine::Component, IBattleComponent {
    void Log(const char* what) { g_log->push_back(std::string(1, Tag) + "." + what); }
    void Init(BattleRole*, const std::vector<int32_t>*) override {}
    void OnStart() override { Log("start"); }
    void OnEnd() override { Log("end"); }
    void OnUpdate() override { Log("update"); }
    void OnRecycle() override { Log("recycle"); }
    void OnDispose() override {}
};
using LoggingComp = TaggedComp<'A'>;
using OtherComp = TaggedComp<'B'>;
// A spawned-object component: not a role component.
struct MoveComp : Engine::Component {};

class BattleRoleTest : public testing::Test {
protected:
    // Must be set before a tagged component runs a hook, since Log writes through this pointer
    // unchecked.
    void SetUp() override { g_log = &log; }
    void TearDown() override { BattleHelper::ResetComponentClasses(); }
    std::vector<std::string> log;
};

TEST_F(BattleRoleTest, TheComponentRegistryIsFixedAndCaseSensitive) {
    auto names = BattleHelper::ComponentNames();
    EXPECT_EQ(names.size(), 55u);
    // A set drops duplicates, so equal sizes prove that the 55 names differ.
    EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), 55u);
    EXPECT_TRUE(BattleHelper::RegisterComponentClass<LoggingComp>("SkillCtrl"));
    EXPECT_NE(BattleHelper::GetTypeByName("SkillCtrl"), nullptr);
    EXPECT_EQ(BattleHelper::GetTypeByName("skillctrl"), nullptr);
    EXPECT_EQ(BattleHelper::GetTypeByName(""), nullptr);
    // The name is on the list, as the next case registers a class under it, but having a name is
    // not enough: look-up gives null until a class is there.
    EXPECT_EQ(BattleHelper::GetTypeByName("HeroAnimCtrl"), nullptr)
        << "a name whose class is not registered yet";
    EXPECT_FALSE(BattleHelper::RegisterComponentClass<LoggingComp>("NoSuchComp"))
        << "data never names other classes";
}

TEST_F(BattleRoleTest, ComponentsRunInTheOrderTheyWereAdded) {
    BattleHelper::RegisterComponentClass<OtherComp>("SkillCtrl");
    BattleHelper::RegisterComponentClass<LoggingComp>("HeroAnimCtrl");
    // This class registers like the others but does not implement IBattleComponent, which is what
    // the null result below depends on.
    BattleHelper::RegisterComponentClass<MoveComp>("DirMoveComp");
    auto* role = MakeRole("hero", false);
    EXPECT_NE(role->AddBattleComponent("SkillCtrl"), nullptr);
    EXPECT_NE(role->AddBattleComponent("HeroAnimCtrl"), nullptr);
    EXPECT_EQ(role->AddBattleComponent("SkillCtrl"), role->AddBattleComponent("SkillCtrl"))
        << "one per class";
    EXPECT_EQ(role->AddBattleComponent("DirMoveComp"), nullptr) << "not a role component: stored as null";
    EXPECT_EQ(role->AddBattleComponent("NoSuchComp"), nullptr);
    // The two logging components and the null place left by "DirMoveComp" make 3; the repeated and
    // the unknown name add nothing. The hooks below have to get past that null place.
    EXPECT_EQ(role->BattleComponentCount(), 3u);
    // MakeRole already ran Init, but before there were components. It has to run again for the
    // SkillCtrl field to be filled.
    role->Init();
    EXPECT_NE(role->SkillCtrl, nullptr);

    // Begin starts the components and puts the role on the pump, and End takes it off again. That
    // is why two passes leave only one update per component in the log.
    role->Begin();
    BattleUpdateManager::Get()->RunUpdate();
    role->End();
    BattleUpdateManager::Get()->RunUpdate(); // ended: no more updates
    role->Recycle();
    EXPECT_EQ(log, (std::vector<std::string>{"B.start", "A.start", "B.update", "A.update", "B.end", "A.end",
                                             "B.recycle", "A.recycle"}));
}

TEST_F(BattleRoleTest, AStateStaysOnWhileAnySourceHoldsIt) {
    auto* role = MakeRole("enemy", true);
    role->AddStateBit(RoleState::Silence, "impactA", {1});
    role->AddStateBit(RoleState::Silence, "impactB", {2});
    role->AddStateBit(RoleState::Silence, "impactA", {3}); // keeps its first data
    EXPECT_EQ((*role->GetStateInfoMap(RoleState::Silence))[0].second, std::vector<int64_t>{1});
    // One cancel is enough although impactA was added twice, because sources are kept by name and
    // not counted. The state now rests on impactB alone.
    role->CancelStateBit(RoleState::Silence, "impactA");
    EXPECT_TRUE(role->IsState(RoleState::Silence));
    // Cancelling a source that holds nothing must not clear the state for the one that does.
    role->CancelStateBit(RoleState::Silence, "missing");
    EXPECT_TRUE(role->IsState(RoleState::Silence));
    role->CancelStateBit(RoleState::Silence, "impactB");
    EXPECT_FALSE(role->IsState(RoleState::Silence));
    role->AddStateBit(RoleState::Invinci, "x");
    role->Init(); // every use starts with no state
    EXPECT_EQ(role->State(), 0);
}

// A role that goes when no battle pump lives (the world's reset frees the pump first) makes none:
// there is nothing to take its update out of.
TEST_F(BattleRoleTest, ARoleFreedWithoutAPumpMakesNone) {
    auto* role = MakeRole("enemy", true);
    // Existing can return null when there is no pump, so this clean-up does not bring one to life
    // itself.
    if (auto* pump = BattleUpdateManager::Existing()) pump->Dispose();
    ASSERT_FALSE(BattleUpdateManager::HasInstance());
    // Destroys the role at once instead of later in a frame, so the next check already sees the
    // effect of its teardown.
    Engine::Object::DestroyImmediate(role->GetSceneObject());
    EXPECT_FALSE(BattleUpdateManager::HasInstance());
}

TEST_F(BattleRoleTest, RadiusComesFromTheBoxThenTheCircle) {
    auto* plain = MakeRole("plain", true);
    EXPECT_EQ(plain->Radius, 0);
    Engine::SceneObject* o = Engine::SceneObject::Create("boxed");
    o->AddComponent<Engine::Rigidbody2D>();
    // The circle is added first and still loses to the box, so the order of adding does not
    // decide. The radius becomes 0.8, the box's full width and not half of it.
    o->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.3f);
    o->AddComponent<Engine::BoxCollider2D>()->SetSize(Engine::Vector2(0.8f, 2));
    auto* role = o->AddComponent<BattleTest::TestRole>();
    role->Init();
    EXPECT_FLOAT_EQ(role->Radius, 0.8f);
    EXPECT_TRUE(role->IsRigidbody());
    role->Recycle();
    // Recycling takes the body out of the simulation but leaves the component on the object, ready
    // for the next use.
    EXPECT_FALSE(o->GetComponent<Engine::Rigidbody2D>()->Simulated());
    role->IsAlive = false;
    role->Init(); // no new look-up, but alive and simulated again
    EXPECT_TRUE(role->IsAlive);
    EXPECT_TRUE(o->GetComponent<Engine::Rigidbody2D>()->Simulated());
}

class DieSkillTest : public BattleTest::BattleFixture {};

// Keeps only the caster's id and the skill id, which is enough to tell which of the die skills
// went through.
struct DeployLog : SkillSystem {
    void DeploySkill(BattleRole* caster, int32_t skillId, bool, float, float) override {
        deployed.emplace_back(caster->Id, skillId);
    }
    std::vector<std::pair<int32_t, int32_t>> deployed;
};

TEST_F(DieSkillTest, DieSkillsNeedFourValuesAndALivingCaster) {
    DeployLog skills;
    system->SetSkillSystem(&skills);
    auto* caster = MakeRole("caster", false, 1000, 12);
    auto* dying = MakeRole("dying", true, 1000, 1);
    // The caster is looked up by id among the system's roles, so without this line even the
    // complete entry would deploy nothing.
    system->AddRoleDataMap(caster);
    // The first value is the caster's id and the second the skill. "short" has three values and is
    // skipped, "gone" names caster 99, who is not registered, and only "good" deploys 501 for
    // caster 12.
    dying->AddStateBit(RoleState::DieSkill, "short", {12, 500, 10});
    dying->AddStateBit(RoleState::DieSkill, "good", {12, 501, 10, 2});
    dying->AddStateBit(RoleState::DieSkill, "gone", {99, 502, 10, 2});
    dying->DealStatusDieSkill();
    EXPECT_EQ(skills.deployed, (std::vector<std::pair<int32_t, int32_t>>{{12, 501}}));
    // `skills` is a local and ends before TearDown, so the system must let go of it here.
    system->SetSkillSystem(nullptr);
}

class CameraShakeTest : public BattleTest::BattleFixture {
protected:
    Engine::Transform* Camera() {
        // Created on first use and then reused, so a case keeps working on the same transform.
        if (!camera) camera = Engine::SceneObject::Create("camera")->GetTransform();
        return camera;
    }
    Engine::Transform* camera = nullptr;
};

TEST_F(CameraShakeTest, AStrongerShakeIsNotReplacedByAWeakerOne) {
    CameraSharkCtrl shake;
    // A rest position away from the origin shows that the shake returns the camera to where it
    // was, not to zero.
    Camera()->SetLocalPosition(Engine::Vector3(1, 2, -10));
    cfg::CameraSharkCfg strong{}, weak{}, flat{};
    // The ID serves as the level. The weak row has far greater strength and duration but a lower
    // ID, so a shake that compared strengths would fail this case.
    strong.ID = 2, strong.StrengthX = 0.5f, strong.StrengthY = 0.5f, strong.Duration = 0.5f;
    weak.ID = 1, weak.StrengthX = 9, weak.StrengthY = 9, weak.Duration = 5;
    flat.ID = 3, flat.Duration = 0;
    shake.Start(&strong, Camera());
    Engine::TestLoop::Frames(3);
    EXPECT_TRUE(shake.IsSharking());
    Engine::Vector3 p = Camera()->LocalPosition();
    // The offset on x stays within the strength of 0.5 around the rest value 1, and z is not
    // touched.
    EXPECT_LE(std::abs(p.x - 1), 0.5f);
    EXPECT_FLOAT_EQ(p.z, -10);
    shake.Start(&weak, Camera());
    EXPECT_EQ(shake.LastLvl(), 2) << "a weaker row is ignored";
    // Restarting in the middle of a shake must not take the displaced position as the new rest, or
    // the camera would end up away from (1, 2, -10).
    shake.Start(&strong, Camera()); // the same level restarts it, from the rest position
    // Longer than the 0.5 s duration, so the restarted shake has run out.
    Engine::TestLoop::Seconds(0.6);
    EXPECT_FALSE(shake.IsSharking());
    // The level drops to 0 at the end, so a finished shake does not hold back later ones.
    EXPECT_EQ(shake.LastLvl(), 0);
    EXPECT_EQ(Camera()->LocalPosition(), Engine::Vector3(1, 2, -10)) << "back at rest";

    shake.Start(&flat, Camera());
    Engine::TestLoop::Frames(1);
    EXPECT_FALSE(shake.IsSharking()) << "a duration of 0 ends on its first step";
    EXPECT_EQ(Camera()->LocalPosition(), Engine::Vector3(1, 2, -10));
}

TEST_F(CameraShakeTest, APausedBattleFreezesTheShake) {
    CameraSharkCtrl shake;
    // This overload takes its numbers directly instead of from a row. Two frames are well inside a
    // shake of 1 s, so it is still running when the battle pauses.
    shake.Start(Camera(), 1, 1, 1);
    Engine::TestLoop::Frames(2);
    Engine::Vector3 frozen = Camera()->LocalPosition();
    system->Pause();
    Engine::TestLoop::Frames(5);
    // While paused the camera keeps its displaced position: it neither moves on nor goes back to
    // rest.
    EXPECT_EQ(Camera()->LocalPosition(), frozen);
    system->Resume();
    // Finish ends the shake early and puts the camera back at once, here to the origin where the
    // new object started.
    shake.Finish();
    EXPECT_EQ(Camera()->LocalPosition(), Engine::Vector3(0, 0, 0));
}

} // namespace
