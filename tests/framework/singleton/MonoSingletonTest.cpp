/*
 * Checks how component singletons are found, created, set up and destroyed, using real scene
 * objects. A read through Instance() returns the live component, adopts an active one from the
 * scene or creates an object for a new one, and runs the set-up hook before handing it out the
 * first time. The hooks report into the shared counters g, which the fixture clears before each
 * case. Dispose is deferred to the end of the frame, so those cases step the loop before expecting
 * a Ref to be null; unit-test mode destroys at once.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/Loop.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/singleton/MonoSingleton.h"
#include "framework/singleton/MonoSingletonProperty.h"
#include "tests/support/LogCapture.h"

using namespace Engine;
namespace LS = Lumo::Singleton;

namespace {

// The numbers are written by the hooks and read by the cases. The two switches at the end go the
// other way: a case sets them to change what Manager does in its set-up.
struct Counters {
    int inits = 0, quits = 0, destroyed = 0;
    bool quitSawItself = false;
    bool throwOnInit = false, readOwnInstance = false;
};
Counters g;

class Manager : public LS::MonoSingleton<Manager> {
public:
    static constexpr std::string_view ClassName = "Manager";
    void OnSingletonInit() override {
        // Counted before the switches are looked at, so a set-up that throws is counted too.
        ++g.inits;
        ++initsHere;
        // Re-enters Instance() while the outer call is still setting this component up.
        if (g.readOwnInstance) Instance();
        if (g.throwOnInit) throw std::runtime_error("set-up failed");
    }
    // Belongs to one component, while g.inits adds up over the components of a case. Together they
    // tell a repeated set-up from a fresh component.
    int initsHere = 0;

protected:
    void OnAppQuit() override {
        ++g.quits;
        // Reads Instance() inside the hook, because after the notice has gone out it returns null
        // and the comparison could no longer be made.
        g.quitSawItself = Instance() == this;
    }
    void OnObjectDestroyed() override { ++g.destroyed; }
};

class PathManager : public LS::MonoSingleton<PathManager> {
public:
    static constexpr std::string_view ClassName = "PathManager";
    // The slash separates nested objects: Managers is the top and Audio below it carries the
    // component.
    static constexpr LS::MonoSingletonPathAttribute MonoSingletonPath{"Managers/Audio"};
    void OnSingletonInit() override { ++g.inits; }
};

// A plain component made a singleton from outside.
class Helper : public Behaviour, public LS::ISingleton {
public:
    static constexpr std::string_view ClassName = "Helper";
    void OnSingletonInit() override { ++g.inits; }
};

class MonoSingletonTest : public testing::Test {
protected:
    // Assigning an empty value also turns both switches off, so a case that left one on can't
    // affect the next.
    void SetUp() override { g = {}; }
};

struct UnitTestMode {
    // The flag is static and shared by the singleton classes, so it is tied to a scope: the
    // destructor clears it even when a failed ASSERT leaves the case early.
    UnitTestMode() { LS::SingletonCreator::IsUnitTestMode = true; }
    ~UnitTestMode() { LS::SingletonCreator::IsUnitTestMode = false; }
};

} // namespace

TEST_F(MonoSingletonTest, FirstReadCreatesAPersistentObjectNamedAfterTheClass) {
    Manager* m = Manager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetSceneObject()->name, "Manager");
    EXPECT_TRUE(m->GetSceneObject()->IsPersistent());
    EXPECT_EQ(g.inits, 1);
    EXPECT_EQ(Manager::Instance(), m);
    EXPECT_EQ(g.inits, 1);

    // The created object is persistent, so the unload leaves it alone and the next read has
    // nothing to set up.
    SceneManager::UnloadAllButPersistent();
    EXPECT_EQ(Manager::Instance(), m);
    EXPECT_EQ(g.inits, 1);
}

TEST_F(MonoSingletonTest, AdoptsAnActiveComponentAlreadyInTheScene) {
    SceneObject* placed = SceneObject::Create("Placed");
    Manager* existing = placed->AddComponent<Manager>();
    EXPECT_EQ(g.inits, 0) << "an adopted manager is set up on the first read, not when placed";

    EXPECT_EQ(Manager::Instance(), existing);
    EXPECT_EQ(g.inits, 1);
    // No object with the class's name exists, which shows that the read took over the placed
    // component and built nothing beside it.
    EXPECT_EQ(SceneObject::Find("Manager"), nullptr);
    EXPECT_FALSE(placed->IsPersistent());

    // An adopted scene component dies with its scene; the next read makes a fresh one.
    SceneManager::UnloadAllButPersistent();
    Manager* fresh = Manager::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetSceneObject()->name, "Manager");
    // One set-up for the adopted component and one for its replacement.
    EXPECT_EQ(g.inits, 2);
}

TEST_F(MonoSingletonTest, InactiveComponentIsNotAdopted) {
    SceneObject* placed = SceneObject::Create("Placed");
    placed->AddComponent<Manager>();
    // Deactivated before the first read; the search for a component to adopt passes over it and a
    // new object is created.
    placed->SetActive(false);
    EXPECT_NE(Manager::Instance()->GetSceneObject(), placed);
}

TEST_F(MonoSingletonTest, PathCreatesEachMissingPartAndKeepsOnlyACreatedTop) {
    PathManager* p = PathManager::Instance();
    ASSERT_NE(p, nullptr);
    SceneObject* audio = p->GetSceneObject();
    EXPECT_EQ(audio->name, "Audio");
    ASSERT_NE(audio->GetTransform()->Parent(), nullptr);
    // Walks up from the object carrying the component. Only the top is checked for persistence, as
    // the object that has no parent.
    SceneObject* top = audio->GetTransform()->Parent()->GetSceneObject();
    EXPECT_EQ(top->name, "Managers");
    EXPECT_EQ(top->GetTransform()->Parent(), nullptr);
    EXPECT_TRUE(top->IsPersistent());
    EXPECT_EQ(g.inits, 1);
}

TEST_F(MonoSingletonTest, PathReusesExistingObjectsWithoutMakingThemPersistent) {
    SceneObject* top = SceneObject::Create("Managers");
    SceneObject* audio = SceneObject::Create("Audio", top->GetTransform());
    PathManager* p = PathManager::Instance();
    EXPECT_EQ(p->GetSceneObject(), audio);
    EXPECT_FALSE(top->IsPersistent());
    // A count of 1 rules out a second Audio created next to the existing one.
    EXPECT_EQ(top->GetTransform()->ChildCount(), 1);
}

TEST_F(MonoSingletonTest, NextReadAfterDestructionCreatesAFreshInstance) {
    Manager* first = Manager::Instance();
    // Destroys the object behind the singleton's back, without Dispose. The next read must notice
    // that its component is dead and not return the old pointer.
    Object::DestroyImmediate(first->GetSceneObject());
    EXPECT_EQ(g.destroyed, 1);
    Manager* second = Manager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsAlive());
    // The new component was set up once; the total of 2 includes the destroyed one.
    EXPECT_EQ(second->initsHere, 1);
    EXPECT_EQ(g.inits, 2);
}

TEST_F(MonoSingletonTest, DisposeKeepsTheInstanceUntilTheEndOfTheFrame) {
    Manager* m = Manager::Instance();
    // A Ref turns null when its object is destroyed, so it can be asked after the frame, when the
    // plain pointer m must no longer be used.
    Ref<Manager> old(m);
    m->Dispose();
    EXPECT_EQ(Manager::Instance(), m);
    EXPECT_EQ(g.inits, 1);
    TestLoop::Frames(1);
    EXPECT_TRUE(old.IsNull());
    Manager* fresh = Manager::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->IsAlive());
    EXPECT_EQ(g.inits, 2);
}

TEST_F(MonoSingletonTest, DisposeInUnitTestModeDestroysTheObjectAndItsAncestorsAtOnce) {
    // Must come before the first read, because the flag is looked at when the object is created as
    // well as when it is disposed.
    UnitTestMode mode;
    PathManager* p = PathManager::Instance();
    Ref<SceneObject> audio(p->GetSceneObject());
    Ref<SceneObject> top(audio->GetTransform()->Parent()->GetSceneObject());
    EXPECT_FALSE(top->IsPersistent()) << "unit-test mode keeps nothing across loads";
    p->Dispose();
    EXPECT_TRUE(audio.IsNull());
    // Disposing goes up the path: the component sits on Audio, yet its parent Managers is gone
    // too.
    EXPECT_TRUE(top.IsNull());
}

TEST_F(MonoSingletonTest, AfterTheQuitNoticeInstanceIsNullAndCreatesNothing) {
    Manager* m = Manager::Instance();
    Ref<SceneObject> obj(m->GetSceneObject());
    // Runs the quit hook, after which Instance() refuses for this class. The object itself goes
    // away during the frame that follows, which is why obj is looked at only after stepping the
    // loop.
    World::Get().NotifyQuit();
    EXPECT_EQ(g.quits, 1);
    EXPECT_TRUE(g.quitSawItself) << "the hook runs while the component is still the instance";
    EXPECT_TRUE(Manager::IsApplicationQuit());
    EXPECT_EQ(Manager::Instance(), nullptr);
    TestLoop::Frames(1);
    EXPECT_TRUE(obj.IsNull());
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_EQ(SceneObject::Find("Manager"), nullptr);
    // Still the one set-up from the start: neither of the null reads above created anything.
    EXPECT_EQ(g.inits, 1);
    // The quit flag has no effect on other singleton classes.
    EXPECT_NE(PathManager::Instance(), nullptr);
}

TEST_F(MonoSingletonTest, QuitFlagEndsWithTheWorld) {
    Manager::Instance();
    World::Get().NotifyQuit();
    ASSERT_TRUE(Manager::IsApplicationQuit());
    // Resetting the world clears the quit state, so a later world in the same process can have its
    // own manager.
    World::Reset();
    EXPECT_FALSE(Manager::IsApplicationQuit());
    EXPECT_NE(Manager::Instance(), nullptr);
}

// A stray duplicate going away must leave the instance alone and not run its set-up again.
TEST_F(MonoSingletonTest, DestroyingAStrayDuplicateKeepsTheInstance) {
    Manager* m = Manager::Instance();
    SceneObject* stray = SceneObject::Create("Stray");
    // The instance already exists, so this second component is never handed out or set up; g.inits
    // stays at 1 below.
    stray->AddComponent<Manager>();
    Object::DestroyImmediate(stray);
    EXPECT_EQ(Manager::Instance(), m);
    EXPECT_EQ(m->initsHere, 1);
    EXPECT_EQ(g.inits, 1);
}

TEST_F(MonoSingletonTest, FailedSetUpPropagatesAndTheNextReadAdoptsTheLeftComponent) {
    g.throwOnInit = true;
    EXPECT_THROW(Manager::Instance(), std::runtime_error);
    // The exception leaves the created object and its component in the scene, found here under the
    // class's name.
    SceneObject* left = SceneObject::Find("Manager");
    ASSERT_NE(left, nullptr);

    g.throwOnInit = false;
    Manager* m = Manager::Instance();
    EXPECT_EQ(m->GetSceneObject(), left);
    // Both set-ups ran on the same component: the first counted and threw, the second went
    // through. A set-up hook must therefore cope with being run again after a failure.
    EXPECT_EQ(m->initsHere, 2);
}

TEST_F(MonoSingletonTest, ReadingItsOwnInstanceDuringSetUpIsRefused) {
    g.readOwnInstance = true;
    // The inner read inside the hook throws, and the error passes through the hook and out of the
    // outer read. Without the refusal the two would call each other without end.
    EXPECT_THROW(Manager::Instance(), Lumo::InvalidOperationError);
    g.readOwnInstance = false;
    EXPECT_NE(Manager::Instance(), nullptr);
}

TEST_F(MonoSingletonTest, PropertyFormCreatesAndDisposes) {
    // Helper derives from Behaviour and the singleton interface only, so creation, lookup and
    // disposal are done by the property template.
    Helper* h = LS::MonoSingletonProperty<Helper>::Instance();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->GetSceneObject()->name, "Helper");
    EXPECT_EQ(LS::MonoSingletonProperty<Helper>::Instance(), h);
    EXPECT_EQ(g.inits, 1);

    Ref<SceneObject> obj(h->GetSceneObject());
    LS::MonoSingletonProperty<Helper>::Dispose();
    EXPECT_FALSE(obj.IsNull()) << "destroyed at the end of the frame";
    TestLoop::Frames(1);
    EXPECT_TRUE(obj.IsNull());
    EXPECT_NE(LS::MonoSingletonProperty<Helper>::Instance(), nullptr);
    EXPECT_EQ(g.inits, 2);

    // Switched on only now, so the disposal above was the deferred kind and the one below is
    // immediate. The object itself was created before the switch.
    UnitTestMode mode;
    Ref<SceneObject> second(LS::MonoSingletonProperty<Helper>::Instance()->GetSceneObject());
    LS::MonoSingletonProperty<Helper>::Dispose();
    EXPECT_TRUE(second.IsNull());
}
