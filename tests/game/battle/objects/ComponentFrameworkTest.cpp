// The component registry, the object's drive of its components and the cycle timing.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "config/tables/enemies/EnemyTables.h"
#include "config/tables/skills/SkillTables.h"
#include "engine/core/ComponentFields.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/objects/BattleComponent.h"
#include "game/battle/objects/MoveComps.h"
#include "tests/game/battle/objects/ObjectsFixture.h"

using namespace Game::Battle;
using ObjectsTest::FieldRole;
using ObjectsTest::ObjectsFixture;

namespace {

// The registry creates the probes, which leaves no way to hand them the fixture's log. This
// pointer is the link and must be set before a probe receives its data.
std::vector<std::string>* g_log = nullptr;

// Logs its lifecycle; counts its runs as a cycle.
class ProbeComp : public CycleRunComp {
public:
    void InitData(const std::vector<int32_t>& arges) override {
        CycleRunComp::InitData(arges);
        // Writes -1 when the entry has no parameters, so a log line shows which entry was applied
        // last.
        g_log->push_back("data" + std::to_string(arges.empty() ? -1 : arges[0]));
    }
    void OnInit(BattleGenerateObject* owner) override {
        CycleRunComp::OnInit(owner);
        g_log->push_back("init");
    }
    void OnUpdate() override {
        g_log->push_back("update");
        // Counted before the base update, because that is where ExeRun may be called. The other
        // way round, a run in the first update would be recorded as 0 instead of 1.
        ++updates;
        CycleRunComp::OnUpdate();
    }
    void OnRecycle() override {
        CycleRunComp::OnRecycle();
        g_log->push_back("recycle");
    }
    // The update (1-based, this flight) in which each run happened.
    void ExeRun() override { runFrames.push_back(updates); }
    std::vector<int64_t> runFrames;
    int64_t updates = 0;
};

class ComponentFrameworkTest : public ObjectsFixture {
protected:
    void SetUp() override {
        ObjectsFixture::SetUp();
        g_log = &log;
        // The probe stands in for one object class of the registry.
        Engine::ComponentRegistry::Register<ProbeComp>("Test.ProbeComp");
        // Replaces the class behind an existing name, so entries called DeploySkillComp create
        // probes in the tests below and cast nothing.
        BattleHelper::RegisterComponentClass<ProbeComp>("DeploySkillComp");
        BattleHelper::DebugLogHook = [this](std::string_view m) { debug.emplace_back(m); };
    }
    void TearDown() override {
        // The hook captures the fixture, so it is cleared before the fixture goes away; a later
        // message would otherwise write into a destroyed list.
        BattleHelper::DebugLogHook = nullptr;
        ObjectsFixture::TearDown();
    }
    // An object on a row of its own, outside the controller.
    BattleGenerateObject* Bare(std::vector<cfg::Skill::Comp> comps, float liveTime = 0) {
        row.ID = 900;
        row.LiveTime = liveTime;
        row.Comps = std::move(comps);
        auto* o = Engine::SceneObject::Create("bare")->AddComponent<BattleGenerateObject>();
        // The object gets the address of the row, which is why the row is a member and not a
        // local. A further call to Bare overwrites it, so only the latest object matches its
        // contents.
        o->SetCfg(&row);
        // Comes after SetCfg, so that messages about wrong names can tell the row, 900, and before
        // InitComps, which needs the finished list.
        ctrl->CreateComps(o, row.Comps);
        o->Init(SkillData::Create(), nullptr, 1);
        o->InitComps();
        return o;
    }
    cfg::SkillGenerateObjectCfg row;
    std::vector<std::string> log, debug;
};

TEST_F(ComponentFrameworkTest, EveryRegistryNameAndEveryNameOfTheDemoDataResolves) {
    size_t roles = 0, objects = 0;
    for (std::string_view name : BattleHelper::ComponentNames()) {
        const BattleCompType* type = BattleHelper::GetTypeByName(name);
        ASSERT_NE(type, nullptr) << name;
        ASSERT_TRUE(type->Type) << name;
        EXPECT_EQ(std::string(type->Type->name()).find("Pending"), std::string::npos)
            << name << " is still the stand-in that does nothing";
        (type->IsRoleComponent ? roles : objects)++;
    }
    // The exact totals catch a name that is dropped or filed under the wrong kind. They have to
    // change together with the registry.
    EXPECT_EQ(roles, 18u);
    EXPECT_EQ(objects, 37u);

    const cfg::Tables* tables = Game::Runtime::ConfigManager::Tables();
    std::set<std::string> named;
    for (const cfg::SkillGenerateObjectCfg* r : tables->SkillGenerateObject->DataList())
        for (const cfg::Skill::Comp& c : r->Comps) {
            named.insert(c.Type);
            const BattleCompType* type = BattleHelper::GetTypeByName(c.Type);
            ASSERT_NE(type, nullptr) << "object row " << r->ID << " names " << c.Type;
            // Spawned objects may name object components only. The enemy rows below are checked
            // just for a known name, since either kind is accepted there.
            EXPECT_FALSE(type->IsRoleComponent) << c.Type;
        }
    for (const cfg::EnemyCfg* r : tables->Enemy->DataList())
        for (const cfg::Skill::Comp& c : r->Comps) {
            named.insert(c.Type);
            EXPECT_NE(BattleHelper::GetTypeByName(c.Type), nullptr) << "enemy row names " << c.Type;
        }
    EXPECT_FALSE(named.empty());
}

TEST_F(ComponentFrameworkTest, AWrongNameIsLoggedWithItsRowAndSkippedTheRestStillWorks) {
    // Only the second entry is valid. Names are matched exactly, so one with a lower-case d and
    // one with a leading blank fail, and SkillCtrl is known but belongs to roles.
    BattleGenerateObject* o =
        Bare({Entry("dirMoveComp"), Entry("DirMoveComp", {3}), Entry("SkillCtrl"), Entry(" DirMoveComp")});
    ASSERT_EQ(o->Components().size(), 1u);
    EXPECT_NE(dynamic_cast<DirMoveComp*>(o->Components()[0]), nullptr);
    EXPECT_EQ(static_cast<DirMoveComp*>(o->Components()[0])->CurSpeed, 3);
    size_t wrong = 0;
    for (const std::string& m : debug)
        if (m.rfind("TypeName is wrong: ", 0) == 0) {
            ++wrong;
            EXPECT_NE(m.find("900"), std::string::npos) << "names the row: " << m;
        }
    EXPECT_EQ(wrong, 3u) << "a case difference, a role class and a blank are all refused";
}

TEST_F(ComponentFrameworkTest, ADuplicateEntryIsOneInstanceDrivenTwice) {
    BattleGenerateObject* o =
        Bare({Entry("DeploySkillComp", {5, 1, 0}), Entry("DeploySkillComp", {7, 1, 0})});
    ASSERT_EQ(o->Components().size(), 2u);
    EXPECT_EQ(o->Components()[0], o->Components()[1]);
    Engine::TestLoop::Frames(1);
    o->Over();
    // The list holds the same pointer twice and is walked as it is, so each phase reaches the one
    // instance twice. Both entries are applied before any init, and the later one, 7, is the last
    // to set the data.
    EXPECT_EQ(log, (std::vector<std::string>{"data5", "data7", "init", "init", "update", "update", "recycle",
                                             "recycle"}));
}

TEST_F(ComponentFrameworkTest, AnEmptyRowKeepsThePooledObjectsComponents) {
    BattleGenerateObject* o = Bare({Entry("DirMoveComp", {2})});
    ASSERT_EQ(o->Components().size(), 1u);
    debug.clear();
    // An empty list is refused with a message and the earlier components stay, so an object taken
    // from the pool with an empty row keeps what it had.
    ctrl->CreateComps(o, {});
    EXPECT_EQ(o->Components().size(), 1u);
    EXPECT_EQ(debug, (std::vector<std::string>{"CreateComps parameter wrong"}));
}

TEST_F(ComponentFrameworkTest, TheLifetimeEndsInTheFirstFrameAfterItAndNoComponentUpdatesThen) {
    // A quarter second has an exact binary value, so four frames add up to 1.0 without rounding.
    // That allows the test to check the boundary itself: at 1.0 s the object still lives, and at
    // 1.25 s it ends.
    Engine::TestLoop::SetFrameTime(0.25);
    BattleGenerateObject* o = Bare({Entry("DeploySkillComp")}, 1.0f);
    int over = 0;
    o->OverEvent().Register(Lumo::Action<>([&] { ++over; }));
    Engine::TestLoop::Frames(4); // exactly 1 s: not over yet
    EXPECT_EQ(over, 0);
    EXPECT_TRUE(o->InUse());
    // Remembered before the last frame. The count must not grow in it, since the lifetime is
    // checked before the components are updated.
    size_t updates = std::count(log.begin(), log.end(), "update");
    Engine::TestLoop::Frames(1);
    EXPECT_EQ(over, 1);
    EXPECT_FALSE(o->InUse());
    EXPECT_FALSE(o->IsAlive);
    EXPECT_EQ(static_cast<size_t>(std::count(log.begin(), log.end(), "update")), updates);
    EXPECT_EQ(log.back(), "recycle");
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(over, 1) << "over once";
    Engine::TestLoop::SetFrameTime(0);
}

TEST_F(ComponentFrameworkTest, AZeroLifetimeNeverEndsByItself) {
    BattleGenerateObject* o = Bare({Entry("DirMoveComp")}, 0);
    Engine::TestLoop::Seconds(5);
    EXPECT_TRUE(o->InUse());
}

TEST_F(ComponentFrameworkTest, CycleTiming) {
    Engine::TestLoop::SetFrameTime(0.1);
    // Runs fall due at the delay plus whole intervals, compared with a time that already includes
    // the current frame. For 240 ms they are due at 0, 240 and 480 ms and happen in updates 1, 3
    // and 5, at 100, 300 and 500 ms. A delay of 150 ms with a 1000 ms interval is due at 150 and
    // 1150 ms, which gives updates 2 and 12.
    struct Case {
        const char* name;
        std::vector<int32_t> params;
        int frames;
        std::vector<int64_t> runsAtFrame; // the updates that run, 1-based
    } cases[] = {
        {"fewer than 3 params on first use: once, at once", {500}, 10, {1}},
        {"times 0 runs once", {100, 0, 0}, 10, {1}},
        {"times 3, interval 240 ms", {240, 3, 0}, 20, {1, 3, 5}},
        {"delay 150 ms, then every second", {1000, 2, 150}, 20, {2, 12}},
        {"negative times run until the end", {190, -1, 0}, 9, {1, 2, 4, 6, 8}},
        {"an interval below a frame catches up one per frame", {10, 4, 0}, 10, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        log.clear();
        // A new object per case is needed, because a short entry such as {500} would take over the
        // timing left by an earlier flight.
        BattleGenerateObject* o = Bare({Entry("DeploySkillComp", c.params)});
        auto* probe = static_cast<ProbeComp*>(o->Components()[0]);
        Engine::TestLoop::Frames(c.frames);
        EXPECT_EQ(probe->runFrames, c.runsAtFrame) << c.name;
        o->Over();
        Engine::Object::Destroy(o->GetSceneObject());
    }
    Engine::TestLoop::SetFrameTime(0);
}

TEST_F(ComponentFrameworkTest, FewParamsKeepThePreviousFlightsTiming) {
    Engine::TestLoop::SetFrameTime(0.1);
    BattleGenerateObject* o = Bare({Entry("DeploySkillComp", {250, 2, 0})});
    auto* probe = static_cast<ProbeComp*>(o->Components()[0]);
    Engine::TestLoop::Frames(10);
    // Due at 0 and 250 ms, so both runs are done well within the ten frames.
    EXPECT_EQ(probe->runFrames.size(), 2u);
    o->Over();
    // The same scene object flies again with a short entry: 250 ms and 2 runs still hold.
    probe->runFrames.clear();
    // A single parameter is too few to set the timing, so the old values remain. A fresh component
    // given such an entry would run only once, which is why two runs prove the point. The
    // component is reused as well, so the probe pointer stays valid.
    ctrl->CreateComps(o, {Entry("DeploySkillComp", {1})});
    o->Init(SkillData::Create(), nullptr, 1);
    o->InitComps();
    Engine::TestLoop::Frames(10);
    EXPECT_EQ(probe->runFrames.size(), 2u);
    Engine::TestLoop::SetFrameTime(0);
}

TEST_F(ComponentFrameworkTest, PrototypesPreloadFromTheirArgumentsOnly) {
    BattleComponent* a = ctrl->GetBattleComponent("DieHitSkillCollisionComp");
    ASSERT_NE(a, nullptr);
    // The prototype is shared by all callers and never joins a flight, so its PreLoadRes has no
    // owner to rely on and must work from its arguments alone.
    EXPECT_EQ(ctrl->GetBattleComponent("DieHitSkillCollisionComp"), a) << "one per class";
    EXPECT_EQ(a->GetSceneObject()->name, "BattleGenObj");
    EXPECT_FALSE(a->IsEnable) << "never initialised";
    // These give null: a role class, an unknown name and an empty one. Callers have to be ready
    // for that.
    EXPECT_EQ(ctrl->GetBattleComponent("SkillCtrl"), nullptr);
    EXPECT_EQ(ctrl->GetBattleComponent("NoSuch"), nullptr);
    EXPECT_EQ(ctrl->GetBattleComponent(""), nullptr);
    a->PreLoadRes({77, 1, 1});
    // Without parameters there is no skill id to read, so the call must leave the list alone
    // instead of reading past the end.
    a->PreLoadRes({});
    EXPECT_EQ(skills.preloaded, (std::vector<int32_t>{77}));
}

} // namespace
