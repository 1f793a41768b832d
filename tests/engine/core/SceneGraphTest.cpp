/*
 * Checks the scene graph from the outside: when behaviours hear of activation, how objects are
 * found and ordered, what reparenting does to placement, and how scenes and copies behave. Small
 * behaviours defined here record calls or carry values and references, so a test can compare
 * counts or pointers after each step. Objects join the active scene when created, and a tree is
 * built by passing a parent's transform. The last test covers objects that are created by
 * destructors while a tree, or the whole world, is being freed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Loop.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

using namespace Engine;

namespace {

// Counts the notices it gets; `value` tells one instance from another.
struct Counter : Behaviour {
    int enables = 0, disables = 0, awakes = 0;
    int value = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

TEST(SceneGraph, ActivationNoticesOnlyOnChange) {
    auto* root = SceneObject::Create("root");
    auto* child = SceneObject::Create("child", root->GetTransform());
    auto* c = child->AddComponent<Counter>();
    // The object is already active, so adding the component enables it at once.
    EXPECT_EQ(c->enables, 1);
    root->SetActive(true); // unchanged
    child->SetActive(true);
    EXPECT_EQ(c->enables, 1);
    root->SetActive(false);
    root->SetActive(false);
    // Two calls, one notice: the second changes nothing. The child hears of it through its parent,
    // while its own flag stays set.
    EXPECT_EQ(c->disables, 1);
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    child->SetActive(false); // still inactive in the hierarchy: no notice
    root->SetActive(true);
    // The root is active again but the child's own flag is now off, so the child stays inactive
    // and hears nothing.
    EXPECT_EQ(c->enables, 1);
    child->SetActive(true);
    EXPECT_EQ(c->enables, 2);
    c->SetEnabled(false);
    c->SetEnabled(false);
    // Disabling the component gives the same notice as deactivating its object: one earlier from
    // the root, one now, and none for the repeated call.
    EXPECT_EQ(c->disables, 2);
}

TEST(SceneGraph, AwakeWaitsForActivation) {
    auto* o = SceneObject::Create("o");
    o->SetActive(false);
    auto* c = o->AddComponent<Counter>();
    // On an inactive object Awake is held back, not lost: the first activation delivers it
    // together with OnEnable.
    EXPECT_EQ(c->awakes, 0);
    o->SetActive(true);
    EXPECT_EQ(c->awakes, 1);
    EXPECT_EQ(c->enables, 1);
}

TEST(SceneGraph, FindByNameAndPath) {
    auto* root = SceneObject::Create("root");
    auto* a = SceneObject::Create("a", root->GetTransform());
    auto* b = SceneObject::Create("b", a->GetTransform());
    SceneObject::Create("c", b->GetTransform());
    EXPECT_EQ(root->GetTransform()->Find("a"), a->GetTransform());
    EXPECT_EQ(root->GetTransform()->Find("a/b/c")->GetSceneObject()->name, "c");
    // A path that fails at a later step gives null, not the last object reached.
    EXPECT_EQ(root->GetTransform()->Find("a/x"), nullptr);
    EXPECT_EQ(root->GetTransform()->Find("b"), nullptr) << "only direct children by plain name";
    // Unlike the transform's search, this one looks at any depth.
    EXPECT_EQ(SceneObject::Find("b"), b);
    a->SetActive(false);
    // Only `a` was switched off; `b` drops out because its parent is inactive.
    EXPECT_EQ(SceneObject::Find("b"), nullptr) << "global search sees active objects only";
}

TEST(SceneGraph, ComponentsInChildrenWithAndWithoutInactive) {
    auto* root = SceneObject::Create("root");
    auto* a = SceneObject::Create("a", root->GetTransform());
    auto* b = SceneObject::Create("b", root->GetTransform());
    a->AddComponent<Counter>()->value = 1;
    b->AddComponent<Counter>()->value = 2;
    b->SetActive(false);
    EXPECT_EQ(root->GetComponentsInChildren<Counter>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Counter>(true).size(), 2u);
    // The search upwards starts at the object itself, and here finds the component although `b` is
    // inactive.
    EXPECT_EQ(b->GetComponentInParent<Counter>()->value, 2);
    auto* got = root->GetOrAddComponent<Counter>();
    // The first call added the component, so the second must return that one and not add another.
    EXPECT_EQ(root->GetOrAddComponent<Counter>(), got);
}

TEST(SceneGraph, SiblingOrder) {
    auto* root = SceneObject::Create("root");
    std::vector<SceneObject*> kids;
    for (auto n : {"a", "b", "c"})
        kids.push_back(SceneObject::Create(n, root->GetTransform()));
    kids[2]->GetTransform()->SetAsFirstSibling();
    kids[0]->GetTransform()->SetAsLastSibling();
    std::string order;
    for (auto* t : root->GetTransform()->Children())
        order += t->GetSceneObject()->name;
    // abc becomes cab when c moves to the front, then cba when a moves to the end.
    EXPECT_EQ(order, "cba");
    EXPECT_EQ(kids[1]->GetTransform()->GetSiblingIndex(), 1);
}

TEST(SceneGraph, ReparentKeepsWorldPlacementOrLocalValues) {
    auto* p = SceneObject::Create("p");
    p->GetTransform()->SetLocalPosition({10, 0, 0});
    p->GetTransform()->SetLocalScale({2, 2, 1});
    auto* o = SceneObject::Create("o");
    o->GetTransform()->SetLocalPosition({14, 2, 0});
    o->GetTransform()->SetParent(p->GetTransform(), true);
    // Keeping the world place means undoing the parent's shift and scale: (14 - 10) / 2 = 2 and (2
    // - 0) / 2 = 1.
    EXPECT_EQ(o->GetTransform()->LocalPosition(), (Vector3{2, 1, 0}));
    EXPECT_EQ(o->GetTransform()->Position(), (Vector3{14, 2, 0}));
    auto* q = SceneObject::Create("q");
    q->GetTransform()->SetLocalPosition({1, 1, 0});
    q->GetTransform()->SetParent(p->GetTransform(), false);
    EXPECT_EQ(q->GetTransform()->LocalPosition(), (Vector3{1, 1, 0}));
    // Here the local values stay and the world place follows from the parent: 10 + 1 * 2 = 12 and
    // 0 + 1 * 2 = 2.
    EXPECT_EQ(q->GetTransform()->Position(), (Vector3{12, 2, 0}));
}

TEST(SceneGraph, ReparentUnderInactiveParentDisables) {
    auto* p = SceneObject::Create("p");
    p->SetActive(false);
    auto* o = SceneObject::Create("o");
    auto* c = o->AddComponent<Counter>();
    o->GetTransform()->SetParent(p->GetTransform());
    // The object's own flag never changed; moving below an inactive parent is enough for the
    // notice.
    EXPECT_EQ(c->disables, 1);
    EXPECT_FALSE(o->ActiveInHierarchy());
}

TEST(SceneGraph, RotationAndWorldPoints) {
    auto* p = SceneObject::Create("p");
    p->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    auto* o = SceneObject::Create("o", p->GetTransform());
    o->GetTransform()->SetLocalPosition({1, 0, 0});
    Vector3 w = o->GetTransform()->Position();
    // A quarter turn about z carries the child's +x offset onto +y; the sine and cosine are
    // inexact, hence the tolerance.
    EXPECT_NEAR(w.x, 0, 1e-5);
    EXPECT_NEAR(w.y, 1, 1e-5);
    EXPECT_NEAR(p->GetTransform()->LocalEulerAngles().z, 90, 1e-3);
}

TEST(SceneGraph, ScenesLoadAdditivelyAndKeepPersistentObjects) {
    Scene* first = SceneManager::GetActiveScene();
    auto* keeper = SceneObject::Create("keeper");
    SceneManager::DontDestroyOnLoad(keeper);
    auto* local = SceneObject::Create("local");
    // Refs, because the raw pointer to `local` dangles once its scene's objects are gone.
    Ref<SceneObject> localRef(local), keeperRef(keeper);

    Scene* second = SceneManager::CreateScene("Battle");
    // New objects go to the active scene, so this has to come before the enemy is created.
    SceneManager::SetActiveScene(second);
    auto* inSecond = SceneObject::Create("enemy");
    EXPECT_EQ(inSecond->GetScene(), second);
    EXPECT_EQ(SceneManager::SceneCount(), 2);
    EXPECT_TRUE(keeper->IsPersistent());

    SceneManager::UnloadScene(second);
    // Unloading the active scene makes the remaining one active again.
    EXPECT_EQ(SceneManager::GetActiveScene(), first);
    SceneManager::UnloadAllButPersistent();
    EXPECT_TRUE(localRef.IsNull());
    EXPECT_FALSE(keeperRef.IsNull());
}

struct Copyable : Behaviour {
    int value = 0;
    const char* TypeName() const override { return "Copyable"; }
};

TEST(SceneGraph, InstantiateCopiesTheTree) {
    // The type is registered under the same name that its TypeName returns, before anything is
    // instantiated.
    ComponentRegistry::Register<Copyable>("Copyable");
    auto* root = SceneObject::Create("tpl");
    root->tag = "Enemy";
    root->AddComponent<Copyable>()->value = 7;
    auto* child = SceneObject::Create("child", root->GetTransform());
    child->SetActive(false);
    child->GetTransform()->SetLocalPosition({1, 2, 0});
    auto* parent = SceneObject::Create("parent");
    auto* copy = SceneObject::Instantiate(root, parent->GetTransform());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, root);
    EXPECT_EQ(copy->tag, "Enemy");
    EXPECT_EQ(copy->GetComponent<Copyable>()->value, 7);
    // The copy has a component of its own, so changing one value leaves the other alone.
    EXPECT_NE(copy->GetComponent<Copyable>(), root->GetComponent<Copyable>());
    // Searching from a transform also finds inactive children, which SceneObject::Find would pass
    // over.
    auto* cc = copy->GetTransform()->Find("child");
    ASSERT_NE(cc, nullptr);
    EXPECT_FALSE(cc->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(cc->LocalPosition(), (Vector3{1, 2, 0}));
}

TEST(SceneGraph, LayersByNumberAndName) {
    auto* o = SceneObject::Create("o");
    o->SetLayer(LayerMask::NameToLayer("UI"));
    EXPECT_EQ(o->Layer(), 5);
    EXPECT_EQ(LayerMask::LayerToName(5), "UI");
    // -1 marks an unknown name, so check for it before using the result as a shift count.
    EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
    // Layers 0 and 5 give 1 + 32 = 33.
    EXPECT_EQ(LayerMask::GetMask({"Default", "UI"}), (1 << 0) | (1 << 5));
}

} // namespace

namespace {

// Holds references of several kinds, single and in a list, to components and to objects, including
// its own object.
struct Linker : Engine::Behaviour {
    Engine::Ref<Engine::Transform> inside;
    Engine::Ref<Engine::SceneObject> outside;
    std::vector<Engine::Ref<Engine::Behaviour>> peers;
    Engine::Ref<Engine::SceneObject> self;
    const char* TypeName() const override { return "Linker"; }
};

TEST(SceneGraph, InstantiateTurnsReferencesInsideTheTreeToTheCopy) {
    using namespace Engine;
    ComponentRegistry::Register<Linker>("Linker");
    ComponentRegistry::Register<Copyable>("Copyable");
    auto* elsewhere = SceneObject::Create("elsewhere");
    auto* tpl = SceneObject::Create("tpl");
    auto* child = SceneObject::Create("child", tpl->GetTransform());
    auto* peer = child->AddComponent<Copyable>();
    auto* link = tpl->AddComponent<Linker>();
    link->inside = child->GetTransform();
    link->outside = elsewhere;
    // One peer sits on the child and the other is the linker itself, so the list covers both a
    // link down the tree and a link to self.
    link->peers = {peer, link};
    link->self = tpl;

    auto* copy = SceneObject::Instantiate(tpl);
    auto* copied = copy->GetComponent<Linker>();
    Transform* copiedChild = copy->GetTransform()->Find("child");
    EXPECT_EQ(copied->inside.Get(), copiedChild);
    EXPECT_EQ(copied->outside.Get(), elsewhere) << "a reference outside the tree stays";
    ASSERT_EQ(copied->peers.size(), 2u);
    // List elements are redirected one by one and keep their order.
    EXPECT_EQ(copied->peers[0].Get(), copiedChild->GetSceneObject()->GetComponent<Copyable>());
    EXPECT_EQ(copied->peers[1].Get(), copied);
    EXPECT_EQ(copied->self.Get(), copy);
    EXPECT_EQ(link->inside.Get(), child->GetTransform()) << "the original is untouched";
}

// A component whose destructor makes an object (as one asking for a singleton on its way out
// does): the made object joins the world whole, whether a tree or the whole world is freed.
struct MakesOnTheWayOut : Behaviour {
    // Runs while the component's own tree is being taken apart, so creation must work in the
    // middle of a destruction.
    ~MakesOnTheWayOut() override { SceneObject::Create("made on the way out"); }
};

TEST(SceneGraph, AnObjectMadeWhileATreeIsFreedIsKeptWhole) {
    auto* root = SceneObject::Create("root");
    SceneObject::Create("child", root->GetTransform())->AddComponent<MakesOnTheWayOut>();
    root->AddComponent<MakesOnTheWayOut>();
    Object::DestroyImmediate(root);
    // The tree held two such components, so two objects with the same name were made. Each pass
    // finds one and destroys it, which lets the next search reach the other. The made objects
    // carry no such component, so the chain ends there.
    for (int i = 0; i < 2; ++i) {
        SceneObject* made = SceneObject::Find("made on the way out");
        ASSERT_NE(made, nullptr) << "made object " << i;
        // The made object stands as a root of its own, not tied to the tree that was going away.
        EXPECT_EQ(made->GetTransform()->Parent(), nullptr);
        Object::DestroyImmediate(made);
    }
    EXPECT_EQ(SceneObject::Find("made on the way out"), nullptr);

    // The world's reset frees what its destructors make too.
    SceneObject::Create("last")->AddComponent<MakesOnTheWayOut>();
    // The destructor of the component on "last" runs during the reset and adds an object to the
    // world being emptied; that one must go as well.
    World::Reset();
    EXPECT_EQ(SceneObject::Find("made on the way out"), nullptr);
}

} // namespace
