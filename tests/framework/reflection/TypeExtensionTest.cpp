/*
 * Checks run-time type lookups against a small class family registered in two modules of the
 * global registry. Registration happens once, on the first call to Types(), and each test of the
 * lookups calls it first because the queries see nothing until then. The expected lists follow
 * module order and, inside a module, registration order, so moving a registration changes them.
 * The final test builds a registry of its own, so its deliberately bad registrations do not leak
 * into the shared one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/reflection/TypeExtension.h"

using namespace Lumo;
using namespace Lumo::Reflection;
using Lumo::Extension::TypeExtension;

namespace {

// Declares nothing about inheritance, so it gets the default: a class counts as having it when an
// ancestor carries it.
struct Storable : Attribute {};
// Opts out of inheritance, so a lookup on a subclass is not meant to find it through its base. The
// name lets a test check that the stored attribute's data comes back.
struct ViewInfo : Attribute {
    static constexpr bool Inherited = false;
    explicit ViewInfo(std::string n) : name(std::move(n)) {}
    std::string name;
};
// Attached to no class, to show that a search without matches gives an empty list.
struct Unused : Attribute {};

// The virtual members make the family polymorphic, which finding an object's run-time class
// through a base reference and casting a created instance both need.
struct Base {
    virtual ~Base() = default;
    virtual std::string Who() const { return "Base"; }
};
struct Derived1 : Base {
    std::string Who() const override { return "Derived1"; }
};
struct Hidden : Base {};
// The pure virtual method is all that marks it abstract. Its registration says nothing about that,
// yet IsAbstract() is expected to be true.
struct AbstractOne : Base {
    virtual void Run() = 0;
};
struct OldOne : Base {};
// Each instantiation derives from Base directly. The registry holds the open template and its int
// construction as two separate entries.
template <class T> struct Holder : Base { T held{}; };
struct Derived2 : Derived1 {
    std::string Who() const override { return "Derived2"; }
};
struct IntHolderUser : Holder<int> {};
// Polymorphic but outside the family, so it can stand for a wrong type in attribute and instance
// checks.
struct Unrelated {
    virtual ~Unrelated() = default;
};

// Holds one pointer per registered class. The parameterised cases name these fields through member
// pointers, so they can be built before any registration has run.
struct Registered {
    const TypeInfo *base, *derived1, *hidden, *abstractOne, *oldOne, *holderDef, *holderInt, *derived2,
        *intUser, *unrelated;
};

// Filled once, in definition order, the way a module's Register function would.
const Registered& Types() {
    // The local static runs the registration a single time however many tests call this. A second
    // run would fail, since adding a module under a name already taken throws.
    static const Registered r = [] {
        Registered out{};
        auto& core = TypeRegistry::Global().AddModule("Test.Core");
        out.base = &core.Register<Base>("Test.Core.Base").Attr(Storable{}).Info();
        out.derived1 = &core.Register<Derived1>("Test.Core.Derived1").Base<Base>().Info();
        out.hidden = &core.Register<Hidden>("Test.Core.Outer+Hidden").Base<Base>().NonPublic().Info();
        out.abstractOne = &core.Register<AbstractOne>("Test.Core.AbstractOne").Base<Base>().Info();
        out.oldOne =
            &core.Register<OldOne>("Test.Core.OldOne").Base<Base>().Attr(ObsoleteAttribute("gone")).Info();
        // An open template has no C++ type to pass, so it is registered by name alone. It must
        // come before the int construction, which takes it as an argument.
        out.holderDef = &core.RegisterGenericDefinition("Test.Core.Holder`1").Base<Base>().Info();
        out.holderInt =
            &core.RegisterConstructed<Holder<int>>("Test.Core.Holder`1[[System.Int32]]", *out.holderDef)
                 .Base<Base>()
                 .Info();
        // The second module added, which the test of TypeInfo relies on when it compares with
        // Modules()[1].
        auto& game = TypeRegistry::Global().AddModule("Test.Game");
        // A subclass may come before its base in definition order.
        out.derived2 =
            &game.Register<Derived2>("Test.Game.Derived2").Base<Derived1>().Attr(ViewInfo("Main")).Info();
        out.intUser = &game.Register<IntHolderUser>("Test.Game.IntHolderUser").Base<Holder<int>>().Info();
        out.unrelated = &game.Register<Unrelated>("Test.Game.Unrelated").Info();
        return out;
    }();
    return r;
}

// Comparing names instead of pointers keeps the order in the check and makes a failure readable.
std::vector<std::string> Names(const std::vector<const TypeInfo*>& types) {
    std::vector<std::string> out;
    for (auto* t : types)
        out.push_back(t->FullName());
    return out;
}

// Storable sits on Base alone and the rest of the list inherits it. The constructed Holder of int
// also derives from Base but is absent: the search lists the open definition, not its
// constructions.
TEST(TypeExtension, ClassesWithAnAttributeComeModuleByModuleInDefinitionOrder) {
    Types();
    EXPECT_EQ(Names(TypeExtension::GetTypesWithClassAttributeInAssemblies<Storable>()),
              (std::vector<std::string>{"Test.Core.Base", "Test.Core.Derived1", "Test.Core.Outer+Hidden",
                                        "Test.Core.AbstractOne", "Test.Core.OldOne", "Test.Core.Holder`1",
                                        "Test.Game.Derived2", "Test.Game.IntHolderUser"}))
        << "an inherited kind is found on subclasses, non-public ones included";
    EXPECT_TRUE(TypeExtension::GetTypesWithClassAttributeInAssemblies<Unused>().empty());
    EXPECT_EQ(Names(TypeExtension::GetTypesWithClassAttributeInAssemblies<ViewInfo>()),
              std::vector<std::string>{"Test.Game.Derived2"});
}

TEST(TypeExtension, AttributesOfAClassAndOfAnObject) {
    const auto& t = Types();
    ASSERT_NE(TypeExtension::GetAttribute<ViewInfo>(t.derived2), nullptr);
    EXPECT_EQ(TypeExtension::GetAttribute<ViewInfo>(t.derived2)->name, "Main");
    EXPECT_NE(TypeExtension::GetAttribute<Storable>(t.derived2), nullptr);
    EXPECT_EQ(TypeExtension::GetAttribute<Storable>(t.unrelated), nullptr);
    EXPECT_NE(TypeExtension::GetAttribute<Attribute>(t.derived2), nullptr) << "a kind matches its subkinds";
    Derived2 object;
    // The static type here is Base, which carries no ViewInfo, so a match can come only from the
    // object being a Derived2.
    const Base& asBase = object;
    EXPECT_NE(TypeExtension::GetAttribute<ViewInfo>(asBase), nullptr) << "the object's run-time class counts";
    // Attributes pass down to subclasses, not up. Derived2 carries ViewInfo, its base Derived1
    // does not.
    EXPECT_EQ(TypeExtension::GetAttribute<ViewInfo>(Derived1{}), nullptr);
    EXPECT_THROW(TypeExtension::GetAttribute<ViewInfo>(static_cast<const TypeInfo*>(nullptr)),
                 ArgumentNullError);
}

// Derived2 is found under Derived1 although it lives in another module, so the search covers all
// modules and not just the one that holds the base.
TEST(TypeExtension, SubTypesLeaveOutTheClassItself) {
    const auto& t = Types();
    EXPECT_EQ(Names(TypeExtension::GetSubTypesInAssemblies(t.derived1)),
              std::vector<std::string>{"Test.Game.Derived2"});
    auto subs = Names(TypeExtension::GetSubTypesInAssemblies(t.base));
    EXPECT_EQ(subs.front(), "Test.Core.Derived1");
    EXPECT_EQ(std::count(subs.begin(), subs.end(), "Test.Core.Base"), 0);
    EXPECT_EQ(Names(TypeExtension::GetSubTypesWithClassAttributeInAssemblies<ViewInfo>(t.base)),
              std::vector<std::string>{"Test.Game.Derived2"});
}

TEST(TypeExtension, AllChildClassesFilterAbstractObsoleteAndNonPublic) {
    const auto& t = Types();
    // The open definition derives from Base too, as the platform's does.
    EXPECT_EQ(Names(TypeExtension::GetAllChildClasses(t.base)),
              (std::vector<std::string>{"Test.Core.Derived1", "Test.Core.Holder`1", "Test.Game.Derived2",
                                        "Test.Game.IntHolderUser"}));
    // With these arguments AbstractOne and OldOne join the result, while the non-public Hidden
    // still stays out.
    EXPECT_EQ(
        Names(TypeExtension::GetAllChildClasses(t.base, true, false)),
        (std::vector<std::string>{"Test.Core.Derived1", "Test.Core.AbstractOne", "Test.Core.OldOne",
                                  "Test.Core.Holder`1", "Test.Game.Derived2", "Test.Game.IntHolderUser"}));
    // IntHolderUser derives from the int construction, not from the open template itself, so the
    // match goes through the construction's definition.
    EXPECT_EQ(Names(TypeExtension::GetAllChildClasses(t.holderDef)),
              (std::vector<std::string>{"Test.Core.Holder`1", "Test.Game.IntHolderUser"}))
        << "a generic definition is part of its own result";
}

// The two member pointers are resolved against Types() when the test runs. The name becomes part
// of the test's name, so it is limited to characters GoogleTest accepts there.
struct GenericCase {
    const char* name;
    const TypeInfo* Registered::*self;
    const TypeInfo* Registered::*generic;
    bool expected;
};

class IsSubclassOfGeneric : public testing::TestWithParam<GenericCase> {};

// Each class on the base chain is replaced by its generic definition, if it has one, before the
// comparison. IntHolderUser leads to Holder of int, which is compared as the open Holder and
// matches. For the same reason a construction does not match even itself: the left side has become
// the definition, the right side has not.
TEST_P(IsSubclassOfGeneric, WalksFromTheClassItself) {
    const auto& t = Types();
    EXPECT_EQ(TypeExtension::IsSubclassOfGeneric(t.*GetParam().self, t.*GetParam().generic),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IsSubclassOfGeneric,
    testing::Values(
        GenericCase{"PlainClassCountsForItself", &Registered::derived1, &Registered::derived1, true},
        GenericCase{"BaseOnTheChain", &Registered::derived2, &Registered::base, true},
        GenericCase{"NotTheOtherWay", &Registered::base, &Registered::derived1, false},
        GenericCase{"OpenDefinitionCountsForItself", &Registered::holderDef, &Registered::holderDef, true},
        GenericCase{"ConstructionIsComparedAsItsDefinition", &Registered::holderInt, &Registered::holderInt,
                    false},
        GenericCase{"DerivedFromAConstruction", &Registered::intUser, &Registered::holderDef, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A class missing from a known module gives null, while an unknown module name throws. Case
// matters for both names.
TEST(TypeExtension, GetTypeComparesNamesExactly) {
    const auto& t = Types();
    EXPECT_EQ(TypeExtension::GetType("Test.Game", "Test.Game.Derived2"), t.derived2);
    EXPECT_EQ(TypeExtension::GetType("Test.Game", "Test.Game.derived2"), nullptr);
    EXPECT_EQ(TypeExtension::GetType("Test.Game", "Test.Core.Base"), nullptr) << "another module's class";
    EXPECT_THROW(TypeExtension::GetType("test.game", "Test.Game.Derived2"), InvalidOperationError);
}

TEST(TypeInfo, NamesFlagsAndInstances) {
    const auto& t = Types();
    // The short name starts after the last dot or, for a nested class, after the plus sign:
    // Test.Core.Outer+Hidden gives Hidden.
    EXPECT_EQ(t.hidden->Name(), "Hidden");
    EXPECT_EQ(t.derived2->Name(), "Derived2");
    EXPECT_EQ(&t.derived2->Module(), TypeRegistry::Global().Modules()[1].get());
    EXPECT_TRUE(t.abstractOne->IsAbstract());
    EXPECT_FALSE(t.abstractOne->CanCreateInstance());
    EXPECT_TRUE(t.holderInt->IsGenericType());
    EXPECT_FALSE(t.holderInt->IsGenericTypeDefinition());
    EXPECT_EQ(t.holderInt->GetGenericTypeDefinition(), t.holderDef);
    EXPECT_EQ(TypeRegistry::Global().Find<Derived2>(), t.derived2);

    // The caller asks for a base type and receives an owning pointer to the registered class. A
    // type the class does not derive from is refused with an error, not a null result, and so is
    // creating an abstract class.
    auto made = t.derived2->CreateInstance<Base>();
    EXPECT_EQ(made->Who(), "Derived2");
    auto user = t.intUser->CreateInstance<Base>();
    EXPECT_NE(dynamic_cast<IntHolderUser*>(user.get()), nullptr);
    EXPECT_THROW(t.derived2->CreateInstance<Unrelated>(), InvalidOperationError);
    EXPECT_THROW(t.abstractOne->CreateInstance<Base>(), InvalidOperationError);
}

// Kept out of Types(), because these two are for the local registry.
struct Orphan : Base {};
struct Twice {};

TEST(TypeRegistry, RegistrationMistakesAreRefused) {
    TypeRegistry registry;
    auto& m = registry.AddModule("M");
    EXPECT_THROW(registry.AddModule("M"), ArgumentError);
    m.Register<Twice>("M.Twice");
    // Both keys must be unique in a module: here one C++ type is given a second name, and next a
    // second type asks for a name already taken.
    EXPECT_THROW(m.Register<Twice>("M.Again"), ArgumentError);
    EXPECT_THROW(m.Register<Orphan>("M.Twice"), ArgumentError);
    // The refused attempt above left no trace, so Orphan can still be registered. The base is not
    // looked up yet either. That happens in BaseType(), which throws because this registry does
    // not know Base, even if the global one does.
    auto& orphan = m.Register<Orphan>("M.Orphan").Base<Base>().Info();
    EXPECT_THROW(orphan.BaseType(), InvalidOperationError) << "its base was never registered here";
    // The second argument has to be an open generic definition, and Orphan is an ordinary class.
    EXPECT_THROW(m.RegisterConstructed<Holder<char>>("M.Holder", orphan), ArgumentError);
}

} // namespace
