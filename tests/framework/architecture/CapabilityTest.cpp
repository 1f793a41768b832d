/*
 * Checks which operations a role may call and that the calls reach its architecture. Concepts and
 * static_asserts settle what is allowed at compile time; the tests then run the calls through
 * GameArch. The main path goes from KillCommand to HeroSystem to HeroModel, which counts the
 * death, sends HeroDied on the architecture's bus and raises a counter in Ads, while HeroView
 * listens. GameArch is one instance for the whole process, so its counters and listeners carry
 * over from test to test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "framework/architecture/Architecture.h"
#include "framework/events/UnregisterOnDestroyTrigger.h"

// Not together with `using namespace Lumo`: the namespace and the class template share a name.
using namespace Lumo::Architecture;
using Lumo::Bind;

namespace {

struct HeroDied {
    int id = 0;
};
// Counts default constructions only; copies do not raise the number.
struct Counted {
    static inline int made = 0;
    Counted() { ++made; }
};

struct Ads : IUtility {
    int shown = 0;
};
struct HeroModel : AbstractModel {
    int deaths = 0;
    void OnInit() override {}
    void Die(int id) {
        ++deaths;
        // Listeners run inside SendEvent, so they see `deaths` already raised but `shown` not yet.
        SendEvent(HeroDied{id});
        GetUtility<Ads>()->shown++;
    }
};
struct HeroSystem : AbstractSystem {
    void OnInit() override {}
    void Kill(int id) { GetModel<HeroModel>()->Die(id); }
};
struct KillCommand : AbstractCommand {
    int id = 0;
    void OnExecute() override { GetSystem<HeroSystem>()->Kill(id); }
};

struct GameArch : Architecture<GameArch> {
    void Init() override {
        RegisterUtility(std::make_shared<Ads>());
        RegisterModel(std::make_shared<HeroModel>());
        RegisterSystem(std::make_shared<HeroSystem>());
    }
};

// A view: a controller that may also send events.
struct HeroView : IController, Rule::ICanSendEvent {
    std::string log;
    // The view's calls find their architecture through this function, so the first of them builds
    // GameArch if nothing has yet.
    IArchitecture* GetArchitecture() const override { return GameArch::Interface(); }
    void OnHeroDied(const HeroDied& e) { log += "died" + std::to_string(e.id) + ";"; }
};

// What a role may call is decided at compile time.
template <class T>
concept CanSend = requires(const T& t) {
    // A requires-expression is checked, not run, so an abstract role can be tested without an
    // object. The const reference demands that the operation be const.
    t.template SendEvent<HeroDied>();
};
template <class T>
concept CanGetModel = requires(const T& t) {
    t.template GetModel<HeroModel>();
};
template <class T>
concept CanGetUtility = requires(const T& t) {
    t.template GetUtility<Ads>();
};
template <class T>
concept CanRegister = requires(const T& t) {
    t.template RegisterEvent<HeroDied>([](const HeroDied&) {});
};
static_assert(!CanSend<IController> && !CanGetUtility<IController> && CanGetModel<IController>);
static_assert(CanSend<HeroView>, "a view may add a capability beside its role");
static_assert(!CanGetModel<IModel> && !CanRegister<IModel> && CanSend<IModel> && CanGetUtility<IModel>);
static_assert(!CanRegister<ICommand> && CanSend<ICommand>);
static_assert(!CanSend<IQuery<int>> && CanGetModel<IQuery<int>>);

TEST(Capabilities, AViewReachesModelsAndRunsCommandsThroughTheArchitecture) {
    HeroView view;
    auto handle = view.RegisterEvent<HeroDied>(Bind(&view, &HeroView::OnHeroDied));
    KillCommand kill;
    kill.id = 3;
    view.SendCommand(kill);
    view.SendEvent(HeroDied{9});
    EXPECT_EQ(view.log, "died3;died9;");
    // Both counters are exactly 1 because no other test kills a hero. The event with id 9 goes
    // straight to the bus and bypasses the model.
    EXPECT_EQ(view.GetModel<HeroModel>()->deaths, 1);
    EXPECT_EQ(GameArch::Interface()->GetUtility<Ads>()->shown, 1);
    // Bind makes a new delegate here; it removes the earlier one because the two match by object
    // and method.
    view.UnregisterEvent<HeroDied>(Bind(&view, &HeroView::OnHeroDied));
    view.SendEvent(HeroDied{1});
    EXPECT_EQ(view.log, "died3;died9;");
    // The listener is already gone, so the handle finds nothing left to remove.
    handle->Unregister();
}

TEST(Capabilities, ExtensionClassesAreTheSameOperations) {
    HeroView view;
    int seen = 0;
    auto handle = Rule::CanRegisterEventExtension::RegisterEvent<HeroDied>(
        view, [&](const HeroDied& e) { seen = e.id; });
    Rule::CanSendEventExtension::SendEvent(view, HeroDied{4});
    EXPECT_EQ(seen, 4);
    EXPECT_NE(Rule::CanGetModelExtension::GetModel<HeroModel>(view), nullptr);
    // The lambda refers to a local variable and the bus outlives this test, so the listener must
    // end here.
    handle->Unregister();
}

TEST(Capabilities, TheArchitectureBusAndTheGlobalBusNeverCross) {
    auto* arch = GameArch::Interface();
    int onArch = 0, onGlobal = 0;
    auto a = arch->RegisterEvent<HeroDied>([&](const HeroDied&) { ++onArch; });
    auto g = Lumo::Event::TypeEventSystem::Global().Register<HeroDied>([&](const HeroDied&) { ++onGlobal; });
    arch->SendEvent(HeroDied{});
    EXPECT_EQ(onArch, 1);
    EXPECT_EQ(onGlobal, 0);
    Lumo::Event::TypeEventSystem::Global().Send(HeroDied{});
    EXPECT_EQ(onArch, 1);
    EXPECT_EQ(onGlobal, 1);
    a->Unregister();
    g->Unregister();
}

// The form without an argument creates the event itself, and only if someone listens. No test
// listens for Counted.
TEST(Capabilities, SendEventWithoutAnyListenerMakesNoEvent) {
    auto* arch = GameArch::Interface();
    Counted::made = 0;
    arch->SendEvent<Counted>();
    EXPECT_EQ(Counted::made, 0);
}

struct Orphan : IController {
    IArchitecture* GetArchitecture() const override { return nullptr; }
};

// The null from GetArchitecture must surface as an exception, not as a read through a null
// pointer.
TEST(Capabilities, AnObjectWithoutArchitectureRaisesNullReference) {
    Orphan orphan;
    EXPECT_THROW(orphan.GetModel<HeroModel>(), Lumo::NullReferenceError);
    EXPECT_THROW(orphan.SendCommand<KillCommand>(), Lumo::NullReferenceError);
}

TEST(Capabilities, AViewListenerEndsWithItsSceneObject) {
    HeroView view;
    auto* object = Engine::SceneObject::Create("HeroView");
    // The handle is not kept: the destruction of the scene object alone ends the listener.
    Lumo::Event::UnregisterExtension::UnregisterWhenObjectDestroyed(
        view.RegisterEvent<HeroDied>(Bind(&view, &HeroView::OnHeroDied)), object);
    Engine::Object::Destroy(object);
    // One frame passes before the check, so that a destruction put off to the frame's end has
    // taken place.
    Engine::TestLoop::Frames(1);
    view.SendEvent(HeroDied{2});
    EXPECT_EQ(view.log, "");
}

} // namespace
