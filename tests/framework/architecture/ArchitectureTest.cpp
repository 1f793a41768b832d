/*
 * Checks the life of an architecture singleton: the lazy build on the first Interface() call,
 * look-up by key type, late and repeated registration, an exception during the build, and commands
 * and queries. Models and systems push their names to the shared Log(), so a test clears it,
 * triggers a build or a registration and compares the order of the entries. An architecture type
 * is built once in a process, so a test that watches a build needs an architecture type no other
 * test has touched.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/architecture/Architecture.h"

// Not together with `using namespace Lumo`: the namespace and the class template share a name.
using namespace Lumo::Architecture;
using Lumo::Bind;

namespace {

// The function-local static is built on first use and outlives every test, which is why each test
// that reads the log clears it first.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// A log entry stands for one OnInit call, not for one registration; the tests on duplicates depend
// on that difference.
struct NamedModel : AbstractModel {
    std::string name;
    explicit NamedModel(std::string n) : name(std::move(n)) {}
    void OnInit() override { Log().push_back(name); }
};
struct ModelA : NamedModel {
    ModelA() : NamedModel("A") {}
};
struct ModelB : NamedModel {
    ModelB() : NamedModel("B") {}
};
struct ModelC : NamedModel {
    ModelC() : NamedModel("C") {}
};

struct SystemX : AbstractSystem {
    ModelA* seenA = nullptr;
    // `struct SystemY` declares the type in the enclosing namespace, as its definition comes
    // later. OnInit is defined below both classes so that its look-up sees the complete type.
    struct SystemY* seenY = nullptr;
    void OnInit() override;
};
struct SystemY : AbstractSystem {
    void OnInit() override { Log().push_back("Y"); }
};
void SystemX::OnInit() {
    Log().push_back("X");
    // Systems cache what they use; everything is in the container before the first OnInit.
    seenA = GetModel<ModelA>();
    // SystemY is registered after SystemX, so this pointer is taken before SystemY's own OnInit
    // has run: good to keep, but too early to rely on its state.
    seenY = GetSystem<SystemY>();
}

struct OrderArchitecture : Architecture<OrderArchitecture> {
    IArchitecture* seenInInit = nullptr;
    void Init() override {
        Log().push_back("Init");
        RegisterModel(std::make_shared<ModelA>());
        RegisterModel(std::make_shared<ModelB>());
        RegisterModel(std::make_shared<ModelC>());
        RegisterSystem(std::make_shared<SystemX>());
        RegisterSystem(std::make_shared<SystemY>());
        // Called while the build is still running. It has to hand back the instance being built;
        // starting another build here would call Init again without end.
        seenInInit = Interface();
        // A model just registered can be looked up at once.
        if (!Interface()->GetModel<ModelB>()) throw std::logic_error("model B missing in Init");
    }
};

TEST(Architecture, BuildRunsModelsThenSystemsInRegistrationOrder) {
    Log().clear();
    // The hook must be set before the first Interface() call, because that call runs the whole
    // build.
    OrderArchitecture::OnRegisterPatch = [](OrderArchitecture&) { Log().push_back("Patch"); };
    IArchitecture* arch = OrderArchitecture::Interface();
    // Init registers five objects without initialising them. Their OnInit calls come after the
    // patch, which gives 1 + 1 + 5 = 7 entries.
    EXPECT_EQ(Log(), (std::vector<std::string>{"Init", "Patch", "A", "B", "C", "X", "Y"}));
    EXPECT_EQ(static_cast<OrderArchitecture*>(arch)->seenInInit, arch) << "no second build during the first";
    auto* x = arch->GetSystem<SystemX>();
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->seenA, arch->GetModel<ModelA>());
    EXPECT_EQ(x->seenY, arch->GetSystem<SystemY>());
    EXPECT_EQ(OrderArchitecture::Interface(), arch);
    EXPECT_EQ(Log().size(), 7u) << "later reads build nothing";
}

// ---- look-ups, late registration, duplicates ---------------------------------------------

struct IScoreModel : virtual IModel {
    virtual int Score() const = 0;
};
// Counts the OnInit calls, so that a double initialisation shows as 2 where a flag would hide it.
struct ScoreModel : AbstractModel, IScoreModel {
    int inits = 0;
    int Score() const override { return 42; }
    void OnInit() override { ++inits; }
};
// Stands for an unknown key: looking it up must give null, not throw or create an object.
struct NeverRegistered : AbstractModel {
    void OnInit() override {}
};

struct LookupArchitecture : Architecture<LookupArchitecture> {
    // Kept as a member so that a test can reach the object by its concrete type, which the
    // container does not offer.
    std::shared_ptr<ScoreModel> score = std::make_shared<ScoreModel>();
    void Init() override {
        // The same object goes in twice under one key while the build is still queueing, to show
        // that the queue runs its OnInit once.
        RegisterModel<IScoreModel>(score);
        RegisterModel<IScoreModel>(score);
    }
};

// The key is the template argument of RegisterModel, not the dynamic type of the object, so a
// caller has to ask for the interface.
TEST(Architecture, LookUpIsByTheKeyTypeNamedAtRegistration) {
    auto* arch = LookupArchitecture::Interface();
    ASSERT_NE(arch->GetModel<IScoreModel>(), nullptr);
    EXPECT_EQ(arch->GetModel<IScoreModel>()->Score(), 42);
    EXPECT_EQ(arch->GetModel<ScoreModel>(), nullptr) << "not registered under its concrete class";
    EXPECT_EQ(arch->GetModel<NeverRegistered>(), nullptr);
}

// Holds whether this test or an earlier one triggered the build, since later Interface() calls do
// not initialise again.
TEST(Architecture, AnObjectQueuedTwiceIsInitialisedOnce) {
    auto* arch = static_cast<LookupArchitecture*>(LookupArchitecture::Interface());
    EXPECT_EQ(arch->score->inits, 1);
}

// Interface() comes first so that the build is over whichever test runs first. From then on
// RegisterModel calls OnInit before it returns, and the filter for duplicates in the queue no
// longer applies: the same object twice logs B twice.
TEST(Architecture, RegistrationAfterTheBuildInitialisesInsideTheCall) {
    auto* arch = LookupArchitecture::Interface();
    Log().clear();
    auto late = std::make_shared<ModelB>();
    arch->RegisterModel(late);
    EXPECT_EQ(Log(), std::vector<std::string>{"B"});
    arch->RegisterModel(late);
    EXPECT_EQ(Log().size(), 2u) << "after the build every registration runs Init";
    EXPECT_EQ(arch->GetModel<ModelB>(), late.get());
    // After the reset the architecture is the only owner of the old model. Raw pointers cached by
    // systems, as SystemX does, stay valid because it keeps replaced objects.
    std::weak_ptr<ModelB> first = late;
    late.reset();
    auto replacement = std::make_shared<ModelB>();
    arch->RegisterModel(replacement);
    EXPECT_EQ(arch->GetModel<ModelB>(), replacement.get()) << "a second registration replaces the first";
    EXPECT_FALSE(first.expired()) << "the replaced object lives on with the architecture";
}

struct ReplacedArchitecture : Architecture<ReplacedArchitecture> {
    std::shared_ptr<ModelA> first = std::make_shared<ModelA>();
    std::shared_ptr<ModelA> second = std::make_shared<ModelA>();
    void Init() override {
        RegisterModel(first);
        RegisterModel(second);
    }
};

// The container and the queue part ways here: the key ModelA ends up with the second object, while
// both objects stay queued, so A is logged twice.
TEST(Architecture, AReplacedQueuedObjectIsStillInitialised) {
    Log().clear();
    auto* arch = static_cast<ReplacedArchitecture*>(ReplacedArchitecture::Interface());
    EXPECT_EQ(Log(), (std::vector<std::string>{"A", "A"}));
    EXPECT_EQ(arch->GetModel<ModelA>(), arch->second.get());
}

// ---- registration during the walk -------------------------------------------------------

struct Registering : AbstractSystem {
    void OnInit() override {
        Log().push_back("R");
        Interface()->RegisterModel(std::make_shared<ModelC>());
        Log().push_back("R-end");
    }
    // Defined after WalkArchitecture, because the two types need each other: the architecture
    // creates this system, and the system asks for the architecture.
    static IArchitecture* Interface();
};
struct WalkArchitecture : Architecture<WalkArchitecture> {
    void Init() override {
        RegisterSystem(std::make_shared<Registering>());
        RegisterSystem(std::make_shared<SystemY>());
    }
};
IArchitecture* Registering::Interface() {
    return WalkArchitecture::Interface();
}

// C stands between R and R-end, so the model's OnInit ran inside RegisterModel and was not put off
// until the walk had ended.
TEST(Architecture, RegisteringFromAnOnInitInitialisesAtOnce) {
    Log().clear();
    auto* arch = WalkArchitecture::Interface();
    EXPECT_EQ(Log(), (std::vector<std::string>{"R", "C", "R-end", "Y"}));
    EXPECT_NE(arch->GetModel<ModelC>(), nullptr);
}

// ---- a failing build --------------------------------------------------------------------

struct Failing : AbstractModel {
    void OnInit() override { throw std::runtime_error("model failed"); }
};
struct FailingArchitecture : Architecture<FailingArchitecture> {
    void Init() override {
        RegisterModel(std::make_shared<Failing>());
        RegisterModel(std::make_shared<ModelA>());
    }
};

// The exception leaves the first Interface() call, but the instance is already stored, so the
// second call returns it without repeating the build.
TEST(Architecture, AnErrorInTheBuildReachesTheFirstReadAndTheInstanceStays) {
    Log().clear();
    EXPECT_THROW(FailingArchitecture::Interface(), std::runtime_error);
    EXPECT_TRUE(Log().empty()) << "queued objects after the failing one are not initialised";
    IArchitecture* arch = nullptr;
    EXPECT_NO_THROW(arch = FailingArchitecture::Interface());
    ASSERT_NE(arch, nullptr);
    // Not initialised: a later registration is queued, not run.
    arch->RegisterModel(std::make_shared<ModelB>());
    EXPECT_TRUE(Log().empty());
}

// ---- commands and queries ---------------------------------------------------------------

struct CountingSystem : AbstractSystem {
    int total = 0;
    void OnInit() override {}
    void Add(int n) { total += n; }
};
// With the defaults, a command created by type alone adds 1 and records nothing.
struct AddCommand : AbstractCommand {
    int amount = 1;
    std::vector<IArchitecture*>* seen = nullptr;
    void OnExecute() override {
        GetSystem<CountingSystem>()->Add(amount);
        if (seen) seen->push_back(static_cast<Rule::IBelongToArchitecture&>(*this).GetArchitecture());
    }
};
struct TotalQuery : AbstractQuery<int> {
    int OnExecute() override { return GetSystem<CountingSystem>()->total; }
};
struct CommandArchitecture : Architecture<CommandArchitecture> {
    void Init() override { RegisterSystem(std::make_shared<CountingSystem>()); }
};

TEST(Architecture, ACommandSentTwiceRunsTwiceWithTheArchitectureEachTime) {
    auto* arch = CommandArchitecture::Interface();
    std::vector<IArchitecture*> seen;
    AddCommand command;
    command.amount = 5;
    command.seen = &seen;
    arch->SendCommand(command);
    arch->SendCommand(command);
    arch->SendCommand<AddCommand>();
    // The two sends of `command` add 5 each and the one made by type adds 1, so the total is 5 + 5
    // + 1 = 11. That third command has no vector, hence two entries.
    EXPECT_EQ(seen, (std::vector<IArchitecture*>{arch, arch}));
    EXPECT_EQ(arch->SendQuery(TotalQuery{}), 11);
    // A named query works like a temporary one, and still holds its architecture after the call.
    TotalQuery query;
    EXPECT_EQ(arch->SendQuery(query), 11);
    EXPECT_EQ(query.GetArchitecture(), arch);
}

} // namespace
