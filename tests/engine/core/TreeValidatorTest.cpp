// The tree validator names the object of each broken link; TestLoop runs it after every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/Loop.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TreeValidator.h"
#include "engine/core/detail/TreeAccess.h"
#include "tests/support/LogCapture.h"

using namespace Engine;
using Engine::detail::TreeAccess;

namespace {

// Goes through the ordinary calls that rewrite links: creating, reparenting, turning a transform
// into a RectTransform and deactivating. None may leave a link half changed.
TEST(TreeValidator, ASoundTreeHasNoProblems) {
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* child = SceneObject::Create("Child", root->GetTransform());
    SceneObject::Create("Leaf", child->GetTransform())->SetActive(false);
    SceneObject* other = SceneObject::Create("Other");
    child->GetTransform()->SetParent(other->GetTransform());
    root->EnsureRectTransform();
    root->SetActive(false);
    EXPECT_EQ(TreeValidator::Validate(), 0);
}

// Each case damages one link through TreeAccess, which gives direct references to the engine's own
// lists and flags, so the change skips the upkeep that the ordinary calls do.
TEST(TreeValidator, EachBrokenLinkIsAnErrorNamingTheObject) {
    struct Case {
        const char* log;
        // Breaks a link of Root > Child and returns what puts it back.
        std::function<std::function<void()>(SceneObject& root, SceneObject& child)> breakIt;
    };
    const Case cases[] = {
        {"'Root/Child' is not listed once among its parent's children",
         [](SceneObject& root, SceneObject& child) -> std::function<void()> {
             // Only the parent's list changes; the child still names Root as its parent, so the
             // two sides disagree.
             std::erase(TreeAccess::Children(*root.GetTransform()), child.GetTransform());
             return [r = &root, ch = &child] {
                 TreeAccess::Children(*r->GetTransform()).push_back(ch->GetTransform());
             };
         }},
        {"'Root' lists 'Stray' as a child, whose parent is another",
         [](SceneObject& root, SceneObject&) -> std::function<void()> {
             // The loop below creates Stray before it calls the breaker, so the search finds it.
             SceneObject* stray = SceneObject::Find("Stray");
             // Stray stays a root with no parent, yet Root now lists it. It was added last, so
             // pop_back is enough to undo this.
             TreeAccess::Children(*root.GetTransform()).push_back(stray->GetTransform());
             return [r = &root] { TreeAccess::Children(*r->GetTransform()).pop_back(); };
         }},
        {"'Root' is not listed once among the roots of scene",
         [](SceneObject& root, SceneObject&) -> std::function<void()> {
             auto& roots = TreeAccess::Roots(*root.GetScene());
             // The object still notes its scene, but the scene's list of roots no longer has it.
             std::erase(roots, &root);
             return [r = &root] { TreeAccess::Roots(*r->GetScene()).push_back(r); };
         }},
        {"'Root/Child' has a parent but is noted as a root of scene",
         [](SceneObject& root, SceneObject& child) -> std::function<void()> {
             // Only roots note a scene; below a root this field is null, which is also what the
             // restorer writes back.
             TreeAccess::SceneOf(child) = root.GetScene();
             return [ch = &child] { TreeAccess::SceneOf(*ch) = nullptr; };
         }},
        {"'Root/Child' is active in the hierarchy against its own flag and its parent's",
         [](SceneObject&, SceneObject& child) -> std::function<void()> {
             // SetActive clears both flags properly, then the hierarchy flag alone is forced on.
             // Putting it back to false leaves the child inactive, which is consistent.
             child.SetActive(false);
             TreeAccess::ActiveInHierarchy(child) = true;
             return [ch = &child] { TreeAccess::ActiveInHierarchy(*ch) = false; };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        TestSupport::ExpectLog(c.log);
        SceneObject* root = SceneObject::Create("Root");
        SceneObject* child = SceneObject::Create("Child", root->GetTransform());
        SceneObject* stray = SceneObject::Create("Stray");
        // The breaker returns its own undo step, which holds pointers to the objects and so has to
        // run before they are destroyed.
        std::function<void()> restore = c.breakIt(*root, *child);
        // At least one, because a single broken link may be reported more than once.
        EXPECT_GE(TreeValidator::Validate(), 1);
        EXPECT_TRUE(TestSupport::LogCapture::Contains(LogLevel::Error, std::string("Scene graph: ") + c.log));
        // The links are mended before the objects are destroyed, and a count of 0 afterwards
        // proves the mending complete.
        restore();
        EXPECT_EQ(TreeValidator::Validate(), 0);
        Object::DestroyImmediate(root);
        // Stray is outside Root's tree and needs its own call. The next case creates the same
        // names again and looks Stray up by name.
        Object::DestroyImmediate(stray);
    }
}

TEST(TreeValidator, TestLoopChecksAfterEveryFrame) {
    // Takes its own object out of the parent's list during Update, once, so the damage appears in
    // the middle of a frame.
    struct Breaker : Behaviour {
        bool broke = false;
        void Update() override {
            if (broke) return;
            broke = true;
            std::erase(TreeAccess::Children(*GetTransform()->Parent()), GetTransform());
        }
    };
    TestSupport::ExpectLog("'Root/Child' is not listed once among its parent's children");
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* child = SceneObject::Create("Child", root->GetTransform());
    child->AddComponent<Breaker>();
    // The test never calls Validate itself; the error can only come from the check that the loop
    // makes after the frame.
    TestLoop::Frames(1);
    EXPECT_TRUE(TestSupport::LogCapture::Contains(LogLevel::Error, "'Root/Child' is not listed once"));
    // The child still points to its parent, so listing it again makes the tree whole before the
    // test ends.
    TreeAccess::Children(*root->GetTransform()).push_back(child->GetTransform());
}

} // namespace
