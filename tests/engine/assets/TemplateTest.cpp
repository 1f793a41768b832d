// Object templates: trees with placement and component fields, references by path, nesting, and
// the loud failures of bad templates.
#include <gtest/gtest.h>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/detail/TemplateTree.h"
#include "engine/core/Loop.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "tests/fixtures/assets/AssetFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Engine;
using TestSupport::AssetTest;
using TestSupport::ExpectLog;
using TestSupport::TestController;
using TestSupport::TestLabel;

// Loads templates from the test content by key, instantiates them and checks the resulting object
// trees, then feeds hand-written JSON to Parse to pin the error texts. LoadTemplate waits for the
// load and passes on only the raw pointer; tests that need the handle, for its error or its
// release, call LoadAssetAsync themselves. Some mistakes are caught while a template is loaded or
// parsed, others only when it is instantiated, and the tests keep the two apart: the first give a
// null asset or an AssetLoadError, the second a null object and a logged error.
ObjectTemplate* LoadTemplate(const char* key) {
    return Assets::LoadAssetAsync<ObjectTemplate>(key).WaitForCompletion();
}

TEST_F(AssetTest, ATemplateWithNestedChildrenAndFieldsIsInstantiated) {
    ObjectTemplate* tpl = LoadTemplate("TestPanel");
    ASSERT_NE(tpl, nullptr);
    auto* canvas = SceneObject::Create("Canvas");
    // The canvas needs a size before the view is laid out under it: the root's rect is checked
    // below as 1080 by 1920 about its centre, so it starts at -540, -960.
    canvas->EnsureRectTransform()->SetSizeDelta({1080, 1920});

    SceneObject* view = tpl->Instantiate(canvas->GetTransform());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->name, "TestPanel");
    EXPECT_EQ(view->GetTransform()->Parent(), canvas->GetTransform());
    EXPECT_EQ(view->Layer(), LayerMask::NameToLayer("UI"));
    EXPECT_EQ(view->tag, "Panel");
    EXPECT_TRUE(view->ActiveInHierarchy());

    // Found by path, laid out from its rect fields.
    Transform* close = view->GetTransform()->Find("Panel/BtnClose");
    ASSERT_NE(close, nullptr);
    auto* closeRect = close->GetSceneObject()->GetRectTransform();
    ASSERT_NE(closeRect, nullptr);
    EXPECT_EQ(closeRect->Pivot(), (Vector2{1, 1}));
    EXPECT_EQ(closeRect->SizeDelta(), (Vector2{60, 60}));
    auto* panel = view->GetTransform()->Find("Panel")->GetSceneObject()->GetRectTransform();
    EXPECT_EQ(panel->AnchoredPosition(), (Vector2{10, -20}));
    // GetRect is relative to the object's own pivot, so the anchored position 10, -20 does not
    // show in it: a 400 by 300 panel with a centred pivot starts at -200, -150.
    EXPECT_EQ(panel->GetRect(), (Rect{-200, -150, 400, 300}));
    EXPECT_EQ(view->GetRectTransform()->GetRect(), (Rect{-540, -960, 1080, 1920}));

    // Component fields, with references resolved to this instance's own children.
    auto* ctl = view->GetComponent<TestController>();
    ASSERT_NE(ctl, nullptr);
    EXPECT_EQ(ctl->title, "Shop");
    EXPECT_EQ(ctl->count, 3);
    // References are compared by pointer with the children found by path, which proves that they
    // lead into this instance and not just to an object of the same name.
    EXPECT_EQ(ctl->closeButton.Get(), close);
    EXPECT_EQ(ctl->panel.Get(), panel->GetSceneObject());
    EXPECT_EQ(ctl->awakeCount, 1);
    EXPECT_TRUE(ctl->referencesSetAtAwake) << "every field is read before anything wakes";
    auto* label = close->GetSceneObject()->GetComponent<TestLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "X");
    // The alpha is compared exactly, so the reader must arrive at the same float as 128 divided by
    // 255.
    EXPECT_EQ(label->color, (Color{1, 0, 0, 128.0f / 255.0f}));

    // Inactive children and disabled behaviours stay so.
    SceneObject* hidden = view->GetTransform()->Find("Panel/Hidden")->GetSceneObject();
    EXPECT_FALSE(hidden->ActiveSelf());
    EXPECT_FALSE(hidden->GetComponent<TestController>()->Enabled());
    // The object is inactive, so its components exist with their fields read but have not been
    // woken.
    EXPECT_EQ(hidden->GetComponent<TestController>()->awakeCount, 0);

    // A second instance is its own tree.
    SceneObject* second = tpl->Instantiate();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetTransform()->Parent(), nullptr);
    // Had the references been resolved once per template instead of once per instance, the second
    // controller would point at the first view's button.
    EXPECT_NE(second->GetComponent<TestController>()->closeButton.Get(), close);
}

TEST_F(AssetTest, InstantiateAtAWorldPositionUnderAParent) {
    ObjectTemplate* tpl = LoadTemplate("Outer");
    ASSERT_NE(tpl, nullptr);
    auto* parent = SceneObject::Create("Parent");
    // The parent stands away from the origin so that world and local placement differ: were 3, 4
    // taken as local, the object would end up at 103, 54.
    parent->GetTransform()->SetPosition({100, 50, 0});
    SceneObject* o = tpl->Instantiate(Vector3{3, 4, 0}, Quaternion::Identity(), parent->GetTransform());
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetTransform()->Parent(), parent->GetTransform());
    EXPECT_EQ(o->GetTransform()->Position(), (Vector3{3, 4, 0}));

    // Without a position the template's own local placement holds.
    SceneObject* local = tpl->Instantiate(parent->GetTransform());
    EXPECT_EQ(local->GetTransform()->LocalPosition(), (Vector3{1, 2, 0}));
}

// Both controllers must reach the same button by different paths. The inner one counts from the
// dialog, the outer one from the root that contains it, so nesting must not change what the inner
// path starts from.
TEST_F(AssetTest, ANestedTemplateResolvesItsReferencesFromItsOwnRoot) {
    ObjectTemplate* tpl = LoadTemplate("Outer");
    ASSERT_NE(tpl, nullptr);
    SceneObject* outer = tpl->Instantiate();
    ASSERT_NE(outer, nullptr);

    SceneObject* dialog = outer->GetTransform()->Find("Dialog")->GetSceneObject();
    EXPECT_EQ(dialog->tag, "Dialog") << "the nesting node's members override the nested root's";
    EXPECT_EQ(dialog->Layer(), LayerMask::NameToLayer("UI"))
        << "members it does not name keep the nested values";
    ASSERT_NE(dialog->GetComponent<TestLabel>(), nullptr);
    // This label comes from the nesting node, whose components are added to those of the nested
    // root; the nested controller checked below is still there.
    EXPECT_EQ(dialog->GetComponent<TestLabel>()->text, "added");

    Transform* close = outer->GetTransform()->Find("Dialog/Panel/BtnClose");
    ASSERT_NE(close, nullptr);
    auto* inner = dialog->GetComponent<TestController>();
    EXPECT_EQ(inner->closeButton.Get(), close) << "\"Panel/BtnClose\" from the nested root";
    auto* own = outer->GetComponent<TestController>();
    EXPECT_EQ(own->title, "outer");
    EXPECT_EQ(own->closeButton.Get(), close) << "\"Dialog/Panel/BtnClose\" from the outer root";
    EXPECT_EQ(own->panel.Get(), dialog);

    // A nested template that is itself a nested template: each level from its own root.
    SceneObject* second = outer->GetTransform()->Find("Second")->GetSceneObject();
    Transform* secondClose = second->GetTransform()->Find("Panel/BtnClose");
    for (auto* c : second->GetComponents<TestController>())
        EXPECT_EQ(c->closeButton.Get(), secondClose);
}

TEST_F(AssetTest, ATemplateMayBeANestedTemplateWithOverrides) {
    ObjectTemplate* tpl = LoadTemplate("Alias");
    ASSERT_NE(tpl, nullptr);
    SceneObject* o = tpl->Instantiate();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->name, "Alias");
    auto controllers = o->GetComponents<TestController>();
    // The count is asserted first because the vector is indexed below. The nested template's own
    // component comes first and the one added by the alias after it.
    ASSERT_EQ(controllers.size(), 2u);
    Transform* close = o->GetTransform()->Find("Panel/BtnClose");
    EXPECT_EQ(controllers[0]->title, "Shop");
    EXPECT_EQ(controllers[0]->closeButton.Get(), close);
    EXPECT_EQ(controllers[1]->title, "alias");
    EXPECT_EQ(controllers[1]->closeButton.Get(), close);
}

// The load succeeds, as reference paths are only looked up once there is a tree to search. The
// mistake therefore shows at Instantiate, which logs it and returns null.
TEST_F(AssetTest, AReferenceToAMissingChildFailsTheInstantiationLoudly) {
    ObjectTemplate* tpl = LoadTemplate("BrokenRef");
    ASSERT_NE(tpl, nullptr);
    // Counted before the attempt, so that a partly built root left in the scene would show as a
    // difference at the end.
    int roots = SceneManager::GetActiveScene()->RootCount();
    ExpectLog("Cannot instantiate template 'BrokenRef'");
    EXPECT_EQ(tpl->Instantiate(), nullptr);
    EXPECT_TRUE(TestSupport::LogCapture::Contains(LogLevel::Error, "no object at path 'Panel/Missing'"));
    EXPECT_TRUE(
        TestSupport::LogCapture::Contains(LogLevel::Error, "component 'TestController' on 'BrokenRef'"));
    EXPECT_EQ(SceneManager::GetActiveScene()->RootCount(), roots) << "nothing half-built is left";
}

// Component types are checked at load, earlier than reference paths, so here the asset itself is
// null. The handle is kept because its Error holds the path of the faulty object.
TEST_F(AssetTest, AnUnknownComponentTypeFailsTheLoadNamingIt) {
    ExpectLog("unknown component type 'NoSuchComponent'");
    auto h = Assets::LoadAssetAsync<ObjectTemplate>("UnknownComponent");
    EXPECT_EQ(h.WaitForCompletion(), nullptr);
    EXPECT_NE(h.Error().find("object 'UnknownComponent/Child'"), std::string::npos) << h.Error();
}

TEST_F(AssetTest, TemplatesNestingInACycleFailToLoad) {
    // The message spells out the whole chain from the requested template back to itself, so both
    // members of the cycle can be found from one error.
    ExpectLog("templates nest in a cycle: CycleA > CycleB > CycleA");
    EXPECT_EQ(LoadTemplate("CycleA"), nullptr);
}

TEST(TemplateFormat, BadTemplatesAreRefusedWithTheirPlace) {
    // This test does not use the AssetTest fixture, so it registers the component types itself.
    // The "enabled" case needs TestController to be known, or the type would be refused before its
    // fields are looked at.
    TestSupport::RegisterTestComponents();
    // The error is a fragment to be found anywhere in the message, so the wording around it may
    // change.
    struct Case {
        const char* json;
        const char* error;
    };
    // Each entry breaks one rule, so the fragment shows which check refused it. Layer 40, for
    // example, is a number but lies above 31, and a sizeDelta with one value is an array but not a
    // vector2.
    const Case cases[] = {
        {R"({"name": "T", "colour": 1})", "object 'T': unknown member \"colour\""},
        {R"({"name": "T", "layer": "NoSuchLayer"})", "unknown layer name \"NoSuchLayer\""},
        {R"({"name": "T", "layer": 40})", "layer number 0..31"},
        {R"({"name": "T", "transform": {}, "rectTransform": {}})",
         "either \"transform\" or \"rectTransform\""},
        {R"({"name": "T", "transform": {"pivot": [0, 0]}})", "belongs in \"rectTransform\""},
        {R"({"name": "T", "rectTransform": {"sizeDelta": [1]}})", "\"sizeDelta\": expected a vector2"},
        {R"({"name": "T", "children": [{"active": true}]})", "a child object needs a \"name\""},
        {R"({"name": "T", "children": [{"name": "a/b"}]})", "a name cannot contain '/'"},
        {R"({"name": "T", "components": [{"title": "x"}]})", "a component needs a \"type\""},
        {R"({"name": "T", "components": [{"type": "RectTransform"}]})", "placement goes in the object's"},
        {R"({"name": "T", "components": [{"type": "TestController", "enabled": 1}]})",
         "\"enabled\" of 'TestController'"},
        {R"({"name": "T", "children": [{"template": "Other"}]})", "without a catalogue"},
        {R"([1, 2])", "must be a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            // Parse is given only a name and text, with no catalogue, which is why the entry
            // nesting "Other" must fail here while nested templates loaded through Assets work.
            ObjectTemplate::Parse("T", c.json);
            ADD_FAILURE() << "accepted";
        } catch (const AssetLoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            // Whatever the mistake, the message must also name the template it was found in.
            EXPECT_NE(std::string(e.what()).find("Template 'T'"), std::string::npos) << e.what();
        }
    }
}

TEST(TemplateFormat, ATemplateNestedTooDeepIsRefusedAndOneAtTheLimitIsRead) {
    // A chain of `depth` objects, each the only child of the one above.
    auto chain = [](int depth) {
        // The first loop opens the objects and the second closes all but the outermost, which the
        // return closes. Depth 2 gives {"name": "n0", "children": [{"name": "n1"}]}.
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += std::string(i ? ", \"children\": [" : "") + "{\"name\": \"n" + std::to_string(i) + "\"";
        for (int i = 0; i < depth; ++i)
            text += i ? "}]" : "";
        return text + "}";
    };
    EXPECT_NO_THROW(ObjectTemplate::Parse("T", chain(detail::kMaxTemplateDepth)));
    // One level too many checks the exact limit. The large depths check that the refusal comes
    // without descending the whole chain, since recursion that deep could exhaust the stack.
    for (int depth : {detail::kMaxTemplateDepth + 1, 4000, 50000}) {
        SCOPED_TRACE(depth);
        try {
            ObjectTemplate::Parse("T", chain(depth));
            ADD_FAILURE() << "accepted";
        } catch (const AssetLoadError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("Template 'T'"), std::string::npos) << what;
            // The limit is written out in this text, so a change to kMaxTemplateDepth that alters
            // the message needs this line changed too.
            EXPECT_NE(what.find("nest deeper than 64 levels"), std::string::npos) << what;
            // A path of 50000 names would run to hundreds of thousands of characters, so the
            // message cannot quote the full path.
            EXPECT_LT(what.size(), 400u) << "the message stays readable";
        }
    }
}

TEST(TemplateFormat, AFieldReaderThatThrowsFailsTheInstantiation) {
    struct Strict : Component {
        const char* TypeName() const override { return "Strict"; }
    };
    // The reader throws a plain runtime_error, not an AssetLoadError, so instantiation must cope
    // with other exception types and put the component and object path in front of the reader's
    // text.
    ComponentRegistry::Register<Strict>("Strict", [](Strict&, const nlohmann::json& j) {
        if (!j.contains("needed")) throw std::runtime_error("\"needed\" is missing");
    });
    // Parsing succeeds although "needed" is absent: a component's own fields reach its reader only
    // when the template is instantiated.
    auto tpl = ObjectTemplate::Parse(
        "S", R"({"name": "S", "children": [{"name": "c", "components": [{"type": "Strict"}]}]})");
    TestSupport::ExpectLog(
        "Cannot instantiate template 'S': component 'Strict' on 'S/c': \"needed\" is missing");
    EXPECT_EQ(tpl->Instantiate(), nullptr);
}

TEST_F(AssetTest, APrototypeGivesTheTemplatesComponentsWithoutWakingThem) {
    auto handle = Assets::LoadAssetAsync<ObjectTemplate>("TestPanel");
    ObjectTemplate* tpl = handle.WaitForCompletion();
    ASSERT_NE(tpl, nullptr);
    SceneObject* proto = tpl->Prototype();
    ASSERT_NE(proto, nullptr);
    // The same pointer comes back on a second call, so callers share one prototype and a change
    // made to it would be seen by them all.
    EXPECT_EQ(tpl->Prototype(), proto) << "built once";
    EXPECT_FALSE(proto->ActiveInHierarchy());
    auto* ctl = proto->GetComponent<TestController>();
    ASSERT_NE(ctl, nullptr);
    EXPECT_EQ(ctl->title, "Shop");
    // The fields are filled in as for an instance, but the prototype is inactive and so its
    // controller has not been woken.
    EXPECT_EQ(ctl->awakeCount, 0);
    EXPECT_EQ(SceneObject::Find("TestPanel"), nullptr) << "scene searches do not see it";

    // A Ref notices when its object is destroyed, which a raw pointer cannot, so it is the means
    // of checking the prototype after the release.
    Ref<SceneObject> ref = proto;
    // Releasing the handle unloads the template and destroys the prototype with it, so tpl, proto
    // and ctl must not be used from here on.
    handle.Release();
    EXPECT_TRUE(ref.IsNull()) << "the prototype goes with its template";
}

} // namespace
