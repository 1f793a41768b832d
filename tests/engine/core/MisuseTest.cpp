// Programmer errors: a dead handle dereferenced, and a tree changed while the engine walks it. Each
// is logged and refused; none goes on into freed memory (the sanitizer build would say so).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Loop.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TreeValidator.h"
#include "tests/support/LogCapture.h"

using namespace Engine;

namespace {

// Lets a test run its own code from inside the engine's OnDisable and OnDestroy calls, so it can
// act on a tree while that tree is being walked. An empty hook does nothing, so a test sets just
// the one it needs.
struct Hooked : Behaviour {
    std::function<void(Hooked&)> onDisable, onDestroy;
    void OnDisable() override {
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        if (onDestroy) onDestroy(*this);
    }
};
struct Extra : Component {};

TEST(Misuse, TheAssertionLogsAndTellsTheCallSiteToSkip) {
    TestSupport::ExpectLog("Misuse: a count below zero");
    int count = -1;
    // With count at -1 this condition holds, so the macro yields true and its message stays out of
    // the log; the next one fails, yields false and is logged.
    EXPECT_TRUE(ENGINE_ASSERT(count < 0, "never shown"));
    EXPECT_FALSE(ENGINE_ASSERT(count >= 0, "a count below zero"));
    // The logged text carries the condition as written in the source and the path of this file, so
    // rewording the condition or moving the file breaks this check.
    EXPECT_TRUE(TestSupport::LogCapture::Contains(LogLevel::Error,
                                                  "count >= 0 failed at tests/engine/core/MisuseTest.cpp"));
}

TEST(Misuse, ADeadRefIsNotDereferenced) {
    TestSupport::ExpectLog("a Ref used after its object was destroyed");
    Ref<SceneObject> dead = SceneObject::Create("Gone");
    // A Ref that was never set throws the same MisuseError as one whose object has died.
    Ref<SceneObject> never;
    Object::DestroyImmediate(dead.Get());
    EXPECT_THROW((void)dead->name, MisuseError);
    EXPECT_THROW((void)never->name, MisuseError);
    EXPECT_TRUE(
        TestSupport::LogCapture::Contains(LogLevel::Error, "a Ref used after its object was destroyed"));

    // Inside a frame the behaviour's call ends there and the frame goes on.
    TestSupport::ExpectLog("a destroyed or null object was dereferenced");
    struct Reader : Behaviour {
        Ref<SceneObject> target;
        int updates = 0;
        void Update() override {
            // Counted before the dereference, because the throw on the next line ends the call.
            ++updates;
            (void)target->name;
        }
    };
    auto* reader = SceneObject::Create("Reader")->AddComponent<Reader>();
    // Copying a dead Ref is allowed; it is using it that throws.
    reader->target = dead;
    TestLoop::Frames(2);
    // A count of 2 shows that the throw in the first frame neither ended the loop nor kept the
    // behaviour from being updated in the second.
    EXPECT_EQ(reader->updates, 2);
}

// A tree whose root carries the hooks, with two children.
struct Tree {
    // Members are initialised in the order they are declared, so root has to stay above the lines
    // that use it.
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* a = SceneObject::Create("A", root->GetTransform());
    SceneObject* b = SceneObject::Create("B", root->GetTransform());
    Hooked* hooks = root->AddComponent<Hooked>();
};

TEST(Misuse, ATreeBeingDestroyedIsNotRelinkedOrAddedTo) {
    struct Case {
        const char* what;
        const char* log;
        std::function<void(Tree&, SceneObject* outside)> during;
        std::function<void(Tree&, SceneObject* outside)> check;
    };
    // `during` runs inside the hook while Root is going down; `check`, which may be null, runs
    // once the destruction is over. By then the Tree's pointers are stale, so the checks look at
    // `outside` or search by name.
    const Case cases[] = {
        {"a component added", "a component added to 'Root' while it is being destroyed",
         [](Tree& t, SceneObject*) { EXPECT_EQ(t.root->AddComponent<Extra>(), nullptr); }, nullptr},
        {"a child moved out", "'A' moved into or out of a tree while it is being destroyed",
         [](Tree& t, SceneObject* outside) { t.a->GetTransform()->SetParent(outside->GetTransform()); },
         [](Tree&, SceneObject* outside) { EXPECT_EQ(outside->GetTransform()->ChildCount(), 0); }},
        {"an object moved in", "'Outside' moved into or out of a tree while it is being destroyed",
         [](Tree& t, SceneObject* outside) { outside->GetTransform()->SetParent(t.b->GetTransform()); },
         [](Tree&, SceneObject* outside) {
             EXPECT_TRUE(outside->IsAlive());
             EXPECT_EQ(outside->GetTransform()->Parent(), nullptr);
         }},
        {"a child created", "'Late' created under 'Root' while it is being destroyed; made a root instead",
         [](Tree& t, SceneObject*) {
             // Creation under a dying parent still returns a usable object, not null, but without
             // the parent asked for.
             SceneObject* late = SceneObject::Create("Late", t.root->GetTransform());
             EXPECT_EQ(late->GetTransform()->Parent(), nullptr);
         },
         [](Tree&, SceneObject*) { EXPECT_NE(SceneObject::Find("Late"), nullptr); }},
        {"a child destroyed at once", "'B' destroyed at once while a walk over its tree runs",
         [](Tree& t, SceneObject*) { Object::DestroyImmediate(t.b); }, nullptr},
    };
    // Each misuse is tried from both callbacks, so the five cases make ten runs.
    for (bool inDisable : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (inDisable ? " in OnDisable" : " in OnDestroy"));
            TestSupport::ExpectLog(c.log);
            SceneObject* outside = SceneObject::Create("Outside");
            Tree t;
            // Refs are taken beforehand because t.a and t.b dangle after the destruction, while a
            // Ref can still be asked whether its object is gone.
            Ref<SceneObject> a = t.a, b = t.b;
            (inDisable ? t.hooks->onDisable : t.hooks->onDestroy) = [&](Hooked&) { c.during(t, outside); };
            // The hook runs within this call, which is why its lambda may capture the loop's
            // locals by reference.
            Object::DestroyImmediate(t.root);
            EXPECT_TRUE(TestSupport::LogCapture::Contains(LogLevel::Error, c.log));
            // Refusing the misuse must not cut the destruction short: A goes even when it was to
            // be moved out, and B even when it was to be destroyed on its own.
            EXPECT_TRUE(a.IsNull() && b.IsNull()) << "the whole tree went";
            if (c.check) c.check(t, outside);
            EXPECT_EQ(TreeValidator::Validate(), 0);
            TestLoop::Frames(1);
            // Late exists in one case only, otherwise Find gives null. Clearing both keeps a later
            // run's search by name from meeting leftovers.
            for (SceneObject* o : {outside, SceneObject::Find("Late")})
                if (o) Object::DestroyImmediate(o);
        }
}

TEST(Misuse, AnObjectDestroyedAtOnceDuringItsTreesActivationGoesAtTheEndOfTheFrame) {
    TestSupport::ExpectLog("'A' destroyed at once while a walk over its tree runs");
    Tree t;
    Ref<SceneObject> a = t.a;
    // Root's OnDisable runs in the middle of the deactivation walk, with A still to be kept valid
    // for it.
    t.hooks->onDisable = [&](Hooked&) { Object::DestroyImmediate(t.a); };
    t.root->SetActive(false);
    EXPECT_FALSE(a.IsNull()) << "the walk still holds it";
    EXPECT_FALSE(t.b->ActiveInHierarchy()) << "the walk went on to the other child";
    // The refused immediate destruction is put off, not dropped: the end of this frame carries it
    // out.
    TestLoop::Frames(1);
    EXPECT_TRUE(a.IsNull());

    // Outside any walk it goes at once, as asked.
    t.hooks->onDisable = nullptr;
    Ref<SceneObject> b = t.b;
    Object::DestroyImmediate(t.b);
    EXPECT_TRUE(b.IsNull());
}

} // namespace
