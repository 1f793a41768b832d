/*
 * Checks the helpers for scene objects, plain objects and transforms on small hierarchies built
 * anew in the tests. A counting behaviour reveals when objects are enabled or disabled and also
 * serves as the component to look up, while a fixed tree of six nodes provides known names and
 * orders. Tests about destruction hold references that can report a destroyed object and step the
 * test loop, since ordinary destruction takes effect only when a frame ends. Many tests also pin
 * down what happens on null, which differs between helpers: some return null, zero or do nothing,
 * others throw.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "framework/base/Exceptions.h"
#include "framework/extensions/ObjectExtension.h"
#include "framework/extensions/SceneObjectExtension.h"
#include "framework/extensions/TransformExtension.h"

using namespace Engine;
using namespace Lumo::Extension;

namespace {

// Adding it to an active object already counts as one enable, so tests expect 1 and not 0 before
// any switch.
struct Marker : Behaviour {
    int enables = 0, disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

// Names keep the order of the list, so comparing them checks order as well as content, and a
// failure prints readable text. The entries must not be null.
std::vector<std::string> Names(const std::vector<Transform*>& list) {
    std::vector<std::string> out;
    for (auto* t : list)
        out.push_back(t->GetSceneObject()->name);
    return out;
}

// root with children A (A1, A2) and B (B1).
class Tree : public testing::Test {
protected:
    // Creation order is sibling order, and the tests on lists and sibling indices rely on A coming
    // before B and A1 before A2.
    void SetUp() override {
        root = SceneObject::Create("Root")->GetTransform();
        a = Child(root, "A");
        b = Child(root, "B");
        a1 = Child(a, "A1");
        a2 = Child(a, "A2");
        b1 = Child(b, "B1");
    }
    static Transform* Child(Transform* parent, const char* name) {
        return SceneObject::Create(name, parent)->GetTransform();
    }
    // These have no initial value. SetUp fills them before a test body runs, and each test gets
    // its own tree.
    Transform *root, *a, *b, *a1, *a2, *b1;
};

TEST(SceneObjectExtension, GetOrAddComponentAddsAtMostOne) {
    auto* o = SceneObject::Create("o");
    Marker* m = SceneObjectExtension::GetOrAddComponent<Marker>(o);
    ASSERT_NE(m, nullptr);
    // The second call has to find the component added by the first; the count below confirms that
    // no duplicate was attached.
    EXPECT_EQ(SceneObjectExtension::GetOrAddComponent<Marker>(o), m);
    EXPECT_EQ(o->GetComponents<Marker>().size(), 1u);
    EXPECT_EQ(SceneObjectExtension::GetOrAddComponent<Marker>(nullptr), nullptr);

    auto* rt = SceneObjectExtension::GetOrAddComponent<RectTransform>(o);
    EXPECT_EQ(rt, o->GetRectTransform()) << "the transform becomes a rect transform";

    // The reference outlives its object, so the helper can be asked about a destroyed object. It
    // answers as for null and adds nothing.
    Ref<SceneObject> gone(SceneObject::Create("gone"));
    Object::DestroyImmediate(gone.Get());
    EXPECT_EQ(SceneObjectExtension::GetOrAddComponent<Marker>(gone.Get()), nullptr);
}

TEST_F(Tree, FindInParentsWalksUpFromSelf) {
    // Only the root carries a marker at first, so the search from A1 has to pass A. Once A1 has
    // its own marker, that nearer one wins.
    auto* top = root->GetSceneObject()->AddComponent<Marker>();
    EXPECT_EQ(SceneObjectExtension::FindInParents<Marker>(a1->GetSceneObject()), top);
    auto* own = a1->GetSceneObject()->AddComponent<Marker>();
    EXPECT_EQ(SceneObjectExtension::FindInParents<Marker>(a1->GetSceneObject()), own);
    // The tree is made of plain transforms, so the search runs past the root and ends with null.
    EXPECT_EQ(SceneObjectExtension::FindInParents<RectTransform>(a1->GetSceneObject()), nullptr);
    EXPECT_EQ(SceneObjectExtension::FindInParents<Marker>(nullptr), nullptr);
}

TEST_F(Tree, SetLayerRecursivelyReachesInactiveDescendants) {
    // A1 keeps its own flag but is inactive through A, and A2 is off by itself. The layer has to
    // reach both kinds, as well as the starting object.
    a->GetSceneObject()->SetActive(false);
    a2->GetSceneObject()->SetActive(false);
    SceneObjectExtension::SetLayerRecursively(root->GetSceneObject(), 5);
    for (auto* t : {root, a, b, a1, a2, b1})
        EXPECT_EQ(t->GetSceneObject()->Layer(), 5) << t->GetSceneObject()->name;
    EXPECT_THROW(SceneObjectExtension::SetLayerRecursively(nullptr, 5), Lumo::NullReferenceError);
}

TEST(SceneObjectExtension, ToStretchParentCoversTheParent) {
    auto* parent = SceneObject::Create("parent")->EnsureRectTransform();
    parent->SetSizeDelta({400, 300});
    auto* o = SceneObject::Create("o", parent);
    // Size and position start away from zero, so the zero offsets below prove that both were
    // reset.
    o->EnsureRectTransform()->SetSizeDelta({10, 20});
    o->GetRectTransform()->SetAnchoredPosition({7, 9});
    RectTransform* rt = SceneObjectExtension::ToStretchParent(o);
    EXPECT_EQ(rt, o->GetRectTransform());
    EXPECT_EQ(rt->AnchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(rt->AnchorMax(), (Vector2{1, 1}));
    EXPECT_EQ(rt->OffsetMin(), (Vector2{0, 0}));
    EXPECT_EQ(rt->OffsetMax(), (Vector2{0, 0}));
    // The rectangle is given relative to the pivot in the middle, so it starts at minus half of
    // 400x300.
    EXPECT_EQ(rt->GetRect(), (Rect{-200, -150, 400, 300}));
    EXPECT_THROW(SceneObjectExtension::ToStretchParent(nullptr), Lumo::NullReferenceError);
}

TEST(SceneObjectExtension, InstantiateSelfResetsTheClone) {
    auto* parent = SceneObject::Create("parent")->GetTransform();
    parent->SetLocalPosition({100, 0, 0});
    auto* tmpl = SceneObject::Create("tmpl");
    // The template's own placement and scale must not carry over. With a local position of zero
    // the clone stands exactly on its parent, at (100, 0, 0).
    tmpl->GetTransform()->SetLocalPosition({5, 6, 7});
    tmpl->GetTransform()->SetLocalScale({2, 2, 2});
    SceneObject::Create("inner", tmpl->GetTransform());
    SceneObject* clone = SceneObjectExtension::InstantiateSelf(tmpl, parent);
    ASSERT_NE(clone, tmpl);
    EXPECT_EQ(clone->GetTransform()->Parent(), parent);
    EXPECT_EQ(clone->GetTransform()->LocalPosition(), (Vector3{0, 0, 0}));
    EXPECT_EQ(clone->GetTransform()->LocalScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(clone->GetTransform()->Position(), (Vector3{100, 0, 0}));
    // The template's child is cloned along with it.
    EXPECT_EQ(clone->GetTransform()->ChildCount(), 1);
    EXPECT_EQ(SceneObjectExtension::InstantiateSelf(tmpl)->GetTransform()->Parent(), nullptr);
    // The exception is caught by hand because its message is checked too: it has to name the
    // parameter at fault.
    try {
        SceneObjectExtension::InstantiateSelf(nullptr);
        FAIL() << "a missing template is an error";
    } catch (const Lumo::ArgumentNullError& e) {
        EXPECT_NE(std::string(e.what()).find("'self'"), std::string::npos);
    }
}

TEST(SceneObjectExtension, CustomSetActiveSendsNoNoticeForAnUnchangedFlag) {
    auto* o = SceneObject::Create("o");
    auto* m = o->AddComponent<Marker>();
    // The object is already active, so the count stays at the 1 that came from adding the
    // component.
    SceneObjectExtension::CustomSetActive(o, true);
    EXPECT_EQ(m->enables, 1);
    EXPECT_EQ(m->disables, 0);
    SceneObjectExtension::CustomSetActive(o, false);
    EXPECT_EQ(m->disables, 1);
    EXPECT_FALSE(o->ActiveSelf());
    SceneObjectExtension::CustomSetActive(nullptr, true); // nothing happens
}

TEST(SceneObjectExtension, DestroySafeWaitsForTheDelay) {
    // The objects are followed through references because these can be asked after destruction,
    // when a raw pointer may no longer be used.
    Ref<SceneObject> now(SceneObject::Create("now"));
    Ref<SceneObject> later(SceneObject::Create("later"));
    SceneObjectExtension::DestroySafe(now.Get());
    SceneObjectExtension::DestroySafe(later.Get(), 0.5f);
    EXPECT_FALSE(now.IsNull()) << "ordinary destruction waits for the end of the frame";
    // One frame completes the undelayed destruction, while the object with the delay of half a
    // second must still be there.
    TestLoop::Frames(1);
    EXPECT_TRUE(now.IsNull());
    EXPECT_FALSE(later.IsNull());
    // Running for 0.6 seconds goes past the delay of 0.5.
    TestLoop::Seconds(0.6);
    EXPECT_TRUE(later.IsNull());
    EXPECT_TRUE(SceneObjectExtension::IsRuntimeMode());
}

TEST(SceneObjectExtension, ParticleSystemDuration) {
    // Builds a particle system with the three settings that the duration depends on.
    auto effect = [](SceneObject* o, float duration, float delay, bool loop) {
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->main.duration = duration;
        ps->main.SetStartDelayMultiplier(delay);
        ps->main.loop = loop;
        return ps;
    };
    // No particle system and no object both give 0, not an error.
    EXPECT_EQ(SceneObjectExtension::GetParticleSystemDuration(SceneObject::Create("plain")), 0);
    EXPECT_EQ(SceneObjectExtension::GetParticleSystemDuration(nullptr), 0);

    auto* looping = SceneObject::Create("looping");
    // The start delay is not added for a looping system on the object itself: the result is 5, not
    // 6.
    effect(looping, 5, 1, true);
    EXPECT_EQ(SceneObjectExtension::GetParticleSystemDuration(looping), 5)
        << "the object's own duration, looping or not";

    auto* root = SceneObject::Create("root");
    // The root's own looping system gives 2. The child plays once and ends at 2 + 1 = 3, and the
    // larger value is returned.
    effect(root, 2, 0, true);
    auto* child = SceneObject::Create("child", root->GetTransform());
    effect(child, 2, 1, false);
    EXPECT_EQ(SceneObjectExtension::GetParticleSystemDuration(root), 3);
    auto* hidden = SceneObject::Create("hidden", root->GetTransform());
    // Either of these two would raise the result if it counted, to 10 or to 20.
    effect(hidden, 10, 0, false);
    hidden->SetActive(false);
    auto* endless = SceneObject::Create("endless", root->GetTransform());
    effect(endless, 20, 0, true);
    EXPECT_EQ(SceneObjectExtension::GetParticleSystemDuration(root), 3)
        << "inactive and looping ones below do not count";

    auto* once = SceneObject::Create("once");
    // For a system that plays once the delay does count, even on the object itself: 4 + 1 = 5.
    effect(once, 4, 1, false);
    EXPECT_EQ(SceneObjectExtension::GetParticleSystemDuration(once), 5);
}

TEST(SceneObjectExtension, KeepAcrossSceneLoads) {
    auto* o = SceneObject::Create("kept");
    SceneObjectExtension::KeepAcrossSceneLoads(o);
    EXPECT_TRUE(o->IsPersistent());
    auto* other = SceneObject::Create("other");
    auto* m = other->AddComponent<Marker>();
    // Given a component, the helper marks the object that carries it.
    SceneObjectExtension::KeepAcrossSceneLoads(m);
    EXPECT_TRUE(other->IsPersistent());
    // The cast gives the null a type, so that the form taking a scene object is the one tested.
    EXPECT_THROW(SceneObjectExtension::KeepAcrossSceneLoads(static_cast<SceneObject*>(nullptr)),
                 Lumo::NullReferenceError);
}

TEST(ObjectExtension, DestroyedObjectsAreNull) {
    auto* o = SceneObject::Create("o");
    Ref<SceneObject> ref(o);
    EXPECT_FALSE(ObjectExtension::IsNull(o));
    EXPECT_TRUE(ObjectExtension::IsNotNull(ref));
    EXPECT_TRUE(ObjectExtension::IsNull(static_cast<Object*>(nullptr)));
    // From here on only the reference is used, since the raw pointer refers to a destroyed object.
    Object::DestroyImmediate(o);
    EXPECT_TRUE(ObjectExtension::IsNull(ref));
    EXPECT_FALSE(ObjectExtension::IsNotNull(ref));
}

TEST(TransformExtension, ResetTRSForms) {
    auto* parent = SceneObject::Create("parent")->GetTransform();
    parent->SetLocalPosition({10, 20, 0});
    parent->SetLocalScale({2, 2, 2});
    auto* t = SceneObject::Create("t")->GetTransform();
    // Position, rotation and scale all start away from their defaults, so a part that is not reset
    // would show.
    t->SetLocalPosition({1, 2, 3});
    t->SetLocalEulerAngles({0, 0, 45});
    t->SetLocalScale({3, 3, 3});
    TransformExtension::ResetTRS(t);
    EXPECT_EQ(t->LocalPosition(), (Vector3{0, 0, 0}));
    EXPECT_EQ(t->LocalRotation(), Quaternion::Identity());
    EXPECT_EQ(t->LocalScale(), (Vector3{1, 1, 1}));

    // The values are local to the new parent. The transform lands on the parent's position, and
    // its local scale is 1 under a parent scaled by 2, where keeping the world size would need
    // 0.5.
    TransformExtension::ResetTRS(t, parent);
    EXPECT_EQ(t->Parent(), parent);
    EXPECT_EQ(t->Position(), (Vector3{10, 20, 0}));
    EXPECT_EQ(t->LocalScale(), (Vector3{1, 1, 1}));

    auto* u = SceneObject::Create("u")->GetTransform();
    // The third argument is the active flag that the object ends up with.
    TransformExtension::ResetTRS(u, parent, false);
    EXPECT_EQ(u->Parent(), parent);
    EXPECT_FALSE(u->GetSceneObject()->ActiveSelf());
    EXPECT_THROW(TransformExtension::ResetTRS(nullptr), Lumo::NullReferenceError);
}

TEST_F(Tree, ActiveChildsSetsEveryDirectChild) {
    TransformExtension::ActiveChilds(root, false);
    EXPECT_FALSE(a->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(b->GetSceneObject()->ActiveSelf());
    // A1 is not active in the scene while A is off, but its own flag is untouched, so it returns
    // when A is switched on again.
    EXPECT_TRUE(a1->GetSceneObject()->ActiveSelf()) << "grandchildren keep their own flag";
    EXPECT_TRUE(root->GetSceneObject()->ActiveSelf());
    TransformExtension::ActiveChilds(nullptr, true); // nothing happens
}

TEST_F(Tree, AddChildCreatesOrClones) {
    // A is moved away from the origin, so a child placed at the world origin would not have a
    // local position of zero.
    a->SetLocalPosition({50, 0, 0});
    Transform* fresh = TransformExtension::AddChild(a, "Fresh");
    EXPECT_EQ(fresh->Parent(), a);
    EXPECT_EQ(fresh->GetSceneObject()->name, "Fresh");
    EXPECT_EQ(fresh->LocalPosition(), (Vector3{0, 0, 0}));
    // A1 and A2 hold the indices 0 and 1, so the new child comes last.
    EXPECT_EQ(fresh->GetSiblingIndex(), 2);
    // Without a name the child is called whatever a newly created object is called, so the test
    // does not spell out that default.
    EXPECT_EQ(TransformExtension::AddChild(a)->GetSceneObject()->name, SceneObject::Create()->name);

    auto* tmpl = SceneObject::Create("Template");
    tmpl->GetTransform()->SetLocalPosition({1, 2, 0});
    // Unlike InstantiateSelf, which resets the clone, this keeps the template's local position.
    Transform* clone = TransformExtension::AddChild(b, tmpl, "Clone");
    EXPECT_EQ(clone->Parent(), b);
    EXPECT_EQ(clone->GetSceneObject()->name, "Clone");
    EXPECT_EQ(clone->LocalPosition(), (Vector3{1, 2, 0})) << "the template's local placement stays";
    // A clone without a given name takes the default name, not the template's.
    EXPECT_EQ(TransformExtension::AddChild(b, tmpl)->GetSceneObject()->name, SceneObject::Create()->name);
    // A missing template and a missing parent raise different errors.
    EXPECT_THROW(TransformExtension::AddChild(b, nullptr, "x"), Lumo::ArgumentNullError);
    EXPECT_THROW(TransformExtension::AddChild(nullptr, "x"), Lumo::NullReferenceError);
}

TEST_F(Tree, DestroyAllChildrenTakesEffectAtTheEndOfTheFrame) {
    Ref<Transform> first(a), second(b);
    TransformExtension::DestroyAllChildren(root);
    // Code that counts or adds children in the same frame still meets the old ones.
    EXPECT_EQ(root->ChildCount(), 2) << "the children stay for the rest of the frame";
    TestLoop::Frames(1);
    EXPECT_EQ(root->ChildCount(), 0);
    EXPECT_TRUE(first.IsNull());
    EXPECT_TRUE(second.IsNull());
}

TEST_F(Tree, PathsAndAncestry) {
    EXPECT_EQ(TransformExtension::WholePath(a1), "Root/A/A1");
    EXPECT_EQ(TransformExtension::WholePath(root), "Root");
    // The count includes the transform itself: 1 for a root, and 3 for A1 with A and Root above
    // it. Null gives 0.
    EXPECT_EQ(TransformExtension::GetNumberOfAncestors(root), 1);
    EXPECT_EQ(TransformExtension::GetNumberOfAncestors(a1), 3);
    EXPECT_EQ(TransformExtension::GetNumberOfAncestors(nullptr), 0);

    // A transform counts as its own ancestor, so callers that need a strict ancestor have to
    // compare the two themselves.
    EXPECT_TRUE(TransformExtension::IsAncestorOf(a, a));
    EXPECT_TRUE(TransformExtension::IsAncestorOf(root, b1));
    EXPECT_FALSE(TransformExtension::IsAncestorOf(a1, a));
    EXPECT_FALSE(TransformExtension::IsAncestorOf(a, b1));
    try {
        TransformExtension::IsAncestorOf(a, nullptr);
        FAIL();
    } catch (const Lumo::ArgumentNullError& e) {
        EXPECT_NE(std::string(e.what()).find("'other'"), std::string::npos);
    }
    EXPECT_THROW(TransformExtension::IsAncestorOf(nullptr, a), Lumo::ArgumentNullError);
}

TEST_F(Tree, ChildAndDescendantLists) {
    EXPECT_EQ(Names(TransformExtension::GetChildren(root)), (std::vector<std::string>{"A", "B"}));
    // The predicate names what to leave out: returning true drops the child.
    EXPECT_EQ(Names(TransformExtension::GetChildrenExcept(root, [&](Transform* t) { return t == a; })),
              (std::vector<std::string>{"B"}));
    // A null predicate is allowed and leaves nothing out.
    EXPECT_EQ(Names(TransformExtension::GetChildrenExcept(root, nullptr)),
              (std::vector<std::string>{"A", "B"}));
    // Descendants come level by level: both children of the root first, then the grandchildren in
    // the order of their parents.
    EXPECT_EQ(Names(TransformExtension::GetDescendants(root)),
              (std::vector<std::string>{"A", "B", "A1", "A2", "B1"}));
    // The subtree of A is not entered, so A1 and A2 are missing although the predicate is false
    // for them.
    EXPECT_EQ(Names(TransformExtension::GetDescendantsExcept(root, [&](Transform* t) { return t == a; })),
              (std::vector<std::string>{"B", "B1"}))
        << "an excluded child goes with its subtree";
    EXPECT_EQ(Names(TransformExtension::GetDescendantsExcept(root, [&](Transform* t) { return t == a2; })),
              (std::vector<std::string>{"A", "B", "A1", "B1"}));
    EXPECT_TRUE(TransformExtension::GetDescendants(b1).empty());

    auto* ma = a->GetSceneObject()->AddComponent<Marker>();
    // B has no marker and is skipped, so the result holds no null entry for it.
    EXPECT_EQ(TransformExtension::GetComponentsInDirectChildren<Marker>(root), std::vector<Marker*>{ma});
}

TEST(TransformExtension, DescendantsAndRelativePaths) {
    auto* root = SceneObject::Create("Root")->GetTransform();
    auto* panel = SceneObject::Create("Panel", root)->GetTransform();
    auto* button = SceneObject::Create("Button", panel)->GetTransform();
    // The map may already hold entries; the one for a visited transform is overwritten.
    std::map<Transform*, std::string> paths{{panel, "stale"}};
    TransformExtension::GetDescendantsAndRelativePaths(root, paths);
    // The starting transform gets no entry. Paths begin with the prefix, empty here, followed by a
    // slash and a name for each level.
    EXPECT_EQ(paths, (std::map<Transform*, std::string>{{panel, "/Panel"}, {button, "/Panel/Button"}}));
    std::map<Transform*, std::string> under;
    // The prefix is used as given and need not match the name of the starting transform.
    TransformExtension::GetDescendantsAndRelativePaths(root, "Root", under);
    EXPECT_EQ(under[button], "Root/Panel/Button");
}

TEST(TransformExtension, GetComponentAtPath) {
    auto* root = SceneObject::Create("Root")->GetTransform();
    // This child has no marker and comes first, so a search without a path has to go on past it.
    SceneObject::Create("Empty", root);
    auto* first = SceneObject::Create("First", root)->AddComponent<Marker>();
    auto* panel = SceneObject::Create("Panel", root)->GetTransform();
    auto* button = SceneObject::Create("Button", panel)->AddComponent<Marker>();
    // Panel carries a marker of its own, so a lookup of Panel/Button that stopped one level early
    // would return the wrong one.
    panel->GetSceneObject()->AddComponent<Marker>();

    EXPECT_EQ(TransformExtension::GetComponentAtPath<Marker>(root, std::nullopt), first)
        << "without a path the first child that has one";
    EXPECT_EQ(TransformExtension::GetComponentAtPath<Marker>(root, "Panel/Button"), button);
    EXPECT_EQ(TransformExtension::GetComponentAtPath<Marker>(root, "Panel/Nothing"), nullptr);
    EXPECT_EQ(TransformExtension::GetComponentAtPath<Marker>(root, "Empty"), nullptr);
    // The variable starts out set, which shows that a failed lookup overwrites it with null and
    // does not leave the old pointer behind.
    Marker* out = first;
    TransformExtension::GetComponentAtPath(root, "Missing", out);
    EXPECT_EQ(out, nullptr);
    TransformExtension::GetComponentAtPath(root, "Panel/Button", out);
    EXPECT_EQ(out, button);
}

} // namespace
