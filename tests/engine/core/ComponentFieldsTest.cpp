// Component fields declared once: the template reader and the copy both follow the Fields list,
// and names are registered under one rule.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ComponentFields.h"
#include "engine/core/NamedRegistry.h"
#include "engine/core/SceneObject.h"
#include "tests/engine/core/ComponentFieldsCheck.h"

namespace {

using namespace Engine;
using nlohmann::json;

// Listed out of the enum's order: content names members, positions do not count.
enum class Mood { Calm, Angry, Sleepy };
// The order here also shows in the error text for an unknown name, which
// ABadValueFailsNamingTheMember compares.
constexpr EnumMember<Mood> kMoodNames[] = {
    {Mood::Sleepy, "Sleepy"}, {Mood::Calm, "Calm"}, {Mood::Angry, "Angry"}};
// The unnamed argument only picks the overload by its type. The span points at a static array, so
// it stays valid after the return.
constexpr std::span<const EnumMember<Mood>> EnumMembers(Mood) {
    return kMoodNames;
}

// A plain record that has its own Fields list, which lets it be nested in Sampler both directly
// and inside an optional.
struct Limits {
    float low = 0, high = 1;
    template <class V> void Fields(V& v) {
        v("low", low);
        v("high", high);
    }
};

// Puts the different forms of declared field on one component: plain values, a setter, an enum,
// records, a list, references, a custom reader and a copy-only member.
class Sampler : public Behaviour {
public:
    // Reading, writing and copying all go through this list; the visitor decides what a call does
    // with the member. A member left out, such as setCalls, starts at its default in a copy.
    template <class V> void Fields(V& v) {
        // With a setter given, the template reader calls SetCount instead of assigning count_, so
        // its check applies.
        v("count", count_, &Sampler::SetCount);
        v("speed", speed);
        v("visible", visible);
        v("label", label);
        v("offset", offset);
        v("tint", tint);
        v("mood", mood);
        v("limits", limits);
        v("bounds", bounds);
        v("steps", steps);
        v.Ref("target", target);
        v.Ref("anchor", anchor);
        // The reader gets its value from ReadCode, but a copy takes the stored string as it is:
        // "c" is read as "#c" and copied as "#c", not "##c".
        v.Custom("code", &Sampler::ReadCode, code);
        // Given without a name, so no template member can set it; only copying carries it.
        v.Copied(fromCode);
    }

    int Count() const { return count_; }
    // Refuses negative counts, as a setter may.
    void SetCount(int n) {
        // Thrown before the assignment, so a refused count leaves count_ and setCalls as they
        // were. The reader puts the member's name in front of this message.
        if (n < 0) throw std::invalid_argument("a count is never negative");
        count_ = n;
        ++setCalls;
    }
    // Static, with the component passed in; it receives the whole fields object and picks its
    // member itself. at() throws when "code" is absent, so this relies on being called only when
    // the template gives one.
    static void ReadCode(Sampler& s, const json& fields, TemplateContext&) {
        s.code = "#" + fields.at("code").get<std::string>();
    }

    float speed = 1;
    bool visible = true;
    std::string label;
    Vector2 offset;
    Color tint = Color::White();
    Mood mood = Mood::Calm;
    Limits limits;
    std::optional<Limits> bounds; // none unless the template gives it
    std::vector<int> steps;
    Ref<SceneObject> target;
    Ref<Transform> anchor;
    std::string code;
    std::string fromCode; // set from code only
    int setCalls = 0;     // state: never copied

private:
    int count_ = 0;
};

// Gives a test an inactive tree, Root/Body/Arm, with a Sampler on the root to read into and copy.
class ComponentFields : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before each test of the fixture, which works because registering the same type
        // under the same name again does nothing.
        ComponentRegistry::Register<Sampler>("Sampler");
        root_ = SceneObject::Create("Root");
        // Switched off before the Sampler is added, so that it does not wake before its fields are
        // read.
        root_->SetActive(false);
        // The inner call runs first and makes Body, which then becomes the parent of Arm. Paths
        // such as "Body/Arm" rely on this nesting.
        SceneObject::Create("Arm", SceneObject::Create("Body", root_->GetTransform())->GetTransform());
        sampler_ = root_->AddComponent<Sampler>();
    }
    // Goes through the registry entry, as loading a template would, with paths resolved from
    // root_. Errors pass on to the caller, and a second call reads over what the first one set.
    void Read(const json& fields) {
        TestSupport::detail::CheckContext ctx(*root_);
        ComponentRegistry::Find("Sampler")->readFields(*sampler_, fields, ctx);
    }

    SceneObject* root_ = nullptr;
    Sampler* sampler_ = nullptr;
};

TEST_F(ComponentFields, ReadsWhatTheTemplateGivesAndKeepsTheRest) {
    // "type" is not in the Fields list and the reader passes over it; "speed", "visible" and
    // "bounds" are left out on purpose.
    Read(json::parse(R"({"type": "Sampler", "count": 3, "label": "hi", "offset": [1, 2], "tint": "#FF0000",
                         "mood": "Sleepy", "limits": {"high": 4}, "steps": [1, 2, 3], "target": "Body/Arm",
                         "anchor": ".", "code": "x"})"));
    EXPECT_EQ(sampler_->Count(), 3);
    EXPECT_EQ(sampler_->setCalls, 1) << "a field with a setter is read through it";
    EXPECT_EQ(sampler_->speed, 1) << "absent members keep their defaults";
    EXPECT_EQ(sampler_->label, "hi");
    EXPECT_EQ(sampler_->offset, (Vector2{1, 2}));
    // Six hex digits give no alpha, which then becomes 1.
    EXPECT_EQ(sampler_->tint, (Color{1, 0, 0, 1}));
    EXPECT_EQ(sampler_->mood, Mood::Sleepy) << "by name, not by the name's place in the list";
    EXPECT_EQ(sampler_->limits.low, 0);
    EXPECT_EQ(sampler_->limits.high, 4);
    EXPECT_FALSE(sampler_->bounds.has_value());
    EXPECT_EQ(sampler_->steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(sampler_->target.Get(), root_->GetTransform()->Find("Body/Arm")->GetSceneObject());
    EXPECT_EQ(sampler_->anchor.Get(), root_->GetTransform()) << "\".\" names the root";
    EXPECT_EQ(sampler_->code, "#x");
}

TEST_F(ComponentFields, AnOptionalRecordIsSetByAValueAndKeptByNull) {
    // bounds is still empty here, so the record starts from its defaults, low 0 and high 1, before
    // high becomes 2.
    Read(json::parse(R"({"bounds": {"high": 2}})"));
    ASSERT_TRUE(sampler_->bounds.has_value());
    EXPECT_EQ(sampler_->bounds->low, 0) << "members it leaves out take the record's defaults";
    EXPECT_EQ(sampler_->bounds->high, 2);
    Read(json::parse(R"({"bounds": {"low": -1}})"));
    EXPECT_EQ(sampler_->bounds->low, -1);
    EXPECT_EQ(sampler_->bounds->high, 2) << "read over what it held";
    Read(json::parse(R"({"bounds": null})"));
    EXPECT_TRUE(sampler_->bounds.has_value()) << "null keeps it";
}

TEST_F(ComponentFields, AnEmptyPathRefersToNothing) {
    // Set beforehand, so that a kept reference can be told from a cleared one; anchor starts null
    // and stays so.
    sampler_->target = root_;
    Read(json::parse(R"({"target": "", "anchor": null})"));
    EXPECT_EQ(sampler_->target.Get(), root_) << "\"\" and null leave the reference as it is";
    EXPECT_TRUE(sampler_->anchor.IsNull());
}

TEST_F(ComponentFields, ABadValueFailsNamingTheMember) {
    struct Case {
        const char* fields;
        const char* error;
    };
    // The error texts are fragments to be found in the message, so a case may give only its start.
    // For a nested record the member named is the inner one, "low".
    const Case cases[] = {
        {R"({"count": 1.5})", "\"count\" must be a whole number, got 1.5"},
        {R"({"count": -1})", "\"count\": a count is never negative"},
        {R"({"visible": "yes"})", "\"visible\" must be true or false"},
        {R"({"mood": "Happy"})", "\"mood\" must be one of \"Sleepy\", \"Calm\", \"Angry\", got \"Happy\""},
        {R"({"mood": 1})", "\"mood\" must be one of"},
        {R"({"offset": [1]})", "\"offset\": expected a vector2"},
        {R"({"limits": 3})", "\"limits\" must be an object"},
        {R"({"limits": {"low": "a"}})", "\"low\" must be a number"},
        {R"({"steps": [1, "a"]})", "\"steps\" must be a list whose items are a whole number"},
        {R"({"target": 3})", "\"target\" must be a path to an object of the template"},
        {R"({"bounds": [1]})", "\"bounds\" must be an object"},
        {R"({"target": "Nobody"})", "\"target\": no object at path 'Nobody'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // Stays empty if nothing is thrown, and then the search below fails, so a value wrongly
        // accepted is caught too.
        std::string error;
        try {
            Read(json::parse(c.fields));
        } catch (const std::exception& e) {
            error = e.what();
        }
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST_F(ComponentFields, ACopyHasTheDeclaredFieldsAndNothingElse) {
    Read(json::parse(
        R"({"count": 2, "label": "l", "mood": "Angry", "steps": [4], "target": "Body", "code": "c"})"));
    sampler_->fromCode = "kept";
    sampler_->SetEnabled(false);
    // Lies outside the copied tree, so the reference to it has no counterpart in the copy.
    auto* elsewhere = SceneObject::Create("Elsewhere");
    sampler_->anchor = elsewhere->GetTransform();

    SceneObject* copy = SceneObject::Instantiate(root_);
    auto* s = copy->GetComponent<Sampler>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Count(), 2);
    EXPECT_EQ(s->label, "l");
    EXPECT_EQ(s->mood, Mood::Angry);
    EXPECT_EQ(s->steps, (std::vector<int>{4}));
    EXPECT_EQ(s->code, "#c");
    EXPECT_EQ(s->fromCode, "kept");
    // count_ arrived without SetCount, which would have made this 1.
    EXPECT_EQ(s->setCalls, 0) << "state is not a setting";
    EXPECT_FALSE(s->Enabled()) << "a disabled behaviour is copied disabled";
    // Looked up from the copy's own root: the original's Body would be a wrong answer here.
    EXPECT_EQ(s->target.Get(), copy->GetTransform()->Find("Body")->GetSceneObject())
        << "a reference inside the tree follows to the copy";
    EXPECT_EQ(s->anchor.Get(), elsewhere->GetTransform()) << "one outside stays";
}

TEST_F(ComponentFields, TheGenericCheckCoversEveryForm) {
    // The check walks the whole registry and fails if no type declares fields; SetUp has
    // registered Sampler, so there is at least one.
    TestSupport::CheckEveryDeclaredField();
}

TEST(ComponentRegistry, TakesANameOnceForOneType) {
    struct First : Behaviour {};
    struct Second : Behaviour {};
    ComponentRegistry::Register<First>("RegistryFirst");
    ComponentRegistry::Register<First>("RegistryFirst"); // again: nothing happens
    EXPECT_EQ(ComponentRegistry::Find("RegistryFirst")->type, std::type_index(typeid(First)));

    struct Case {
        // Lambdas without captures convert to this pointer, which lets one table hold calls with
        // different template arguments.
        void (*add)();
        const char* error;
    };
    // The two clashes: a taken name for another type, then a registered type under another name.
    const Case cases[] = {
        {[] { ComponentRegistry::Register<Second>("RegistryFirst"); },
         "component type \"RegistryFirst\" is already registered for"},
        {[] { ComponentRegistry::Register<First>("RegistryOther"); },
         "is already registered as component type \"RegistryFirst\"; cannot register it as "
         "\"RegistryOther\""},
    };
    for (const Case& c : cases) {
        std::string error;
        try {
            c.add();
        } catch (const std::logic_error& e) {
            error = e.what();
        }
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_NE(error.find("First"), std::string::npos) << "names the registered type: " << error;
    }
    EXPECT_NE(std::string(ReadableTypeName(typeid(Second))).find("Second"), std::string::npos);
    // A refused registration leaves nothing behind, neither the new name nor the new type.
    EXPECT_EQ(ComponentRegistry::Find("RegistryOther"), nullptr);
    EXPECT_EQ(ComponentRegistry::Find(typeid(Second)), nullptr);
}

TEST(ComponentRegistry, ARegisteredTypeKnowsItsName) {
    struct Named : Behaviour {};
    ComponentRegistry::Register<Named>("NamedOnce");
    auto* o = SceneObject::Create("o");
    // Compares the characters; EXPECT_EQ on C strings would compare addresses.
    EXPECT_STREQ(o->AddComponent<Named>()->TypeName(), "NamedOnce");
}

} // namespace
