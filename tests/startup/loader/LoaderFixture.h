/*
 * Drives a real Loader component through its start-up chain while the backend, the device and the
 * services around it are objects the test controls. SetUp installs the fakes, adds a catalogue
 * with one scene and hands everything to Loader::SetServices; a test then prepares the stored
 * preferences and the backend's queues and calls StartLoader. The waiting helpers run frames until
 * a step or a dialog is there, and the tap helpers press its buttons and give the chain time to
 * move on. Test and loader share the backend, the view and the device through shared pointers, so
 * answers can still be changed while the chain runs.
 */
#pragma once
// The loader on the view framework's alerts, against a scripted backend and a fake device, with a
// small game scene of its own. Taps go where a finger would.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "engine/assets/Assets.h"
#include "engine/assets/ContentCatalog.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/device/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tasks/Tasks.h"
#include "engine/ui/UITestInput.h"
#include "framework/ui/UIViewRegistry.h"
#include "framework/ui/components/SafeAreaAdapter.h"
#include "framework/ui/views/UIAlertView.h"
#include "startup/loader/Loader.h"
#include "startup/loader/LoaderLoginView.h"
#include "startup/loader/LoaderView.h"
#include "tests/fixtures/ui/UIFixture.h"

namespace LoaderTest {

using namespace Lumo::Service;
using namespace Lumo::Service::Protocol;

class FakeLoaderBackend final : public Lumo::Game::ILoaderBackend {
public:
    Lumo::Game::VersionCheck version;
    // Scripted answers are taken from the front, one per call, and the default follows once the
    // queue is empty. With {{false, 0}, {false, 0}} the first two calls fail and the third
    // succeeds.
    std::deque<std::pair<bool, double>> times;          // then (true, serverTime)
    std::string timeFailure = "the date does not read"; // why a time that is not ok failed
    double serverTime = 1700000000;
    std::deque<CreateUserResp2> creates; // then user 7
    std::deque<QueryUserResp2> queries;  // then a good answer
    // Raised before the method's first co_await, so a test can see that a request was made before
    // its answer arrives.
    int timeCalls = 0, createCalls = 0, queryCalls = 0;
    QueryUserReq lastQuery;
    std::tuple<AuthSource, std::string, std::string> lastCreate;

    Engine::Task<Lumo::Game::VersionCheck> CheckVersionUpdate() override {
        // Each answer comes a frame later, so the loader really suspends at the call as it would
        // on a network.
        auto next = Engine::NextFrame();
        co_await next;
        co_return version;
    }
    Engine::Task<Lumo::Game::ServerTime> GetServerUnixTime() override {
        ++timeCalls;
        auto next = Engine::NextFrame();
        co_await next;
        // The queue is read after the frame has passed, so an answer queued during the wait still
        // counts. The failure text is filled in for a failed time and left empty for a good one.
        const auto [ok, seconds] = Pop(times, std::pair{true, serverTime});
        co_return Lumo::Game::ServerTime{ok, seconds, ok ? std::string() : timeFailure};
    }
    Engine::Task<CreateUserResp2> CreateUser2(AuthSource source, std::string authId,
                                              std::string unionId) override {
        ++createCalls;
        lastCreate = {source, authId, unionId};
        auto next = Engine::NextFrame();
        co_await next;
        CreateUserResp2 ok;
        // The default account has an id, a visitor flag and a source. Channel, creation time and
        // union id are left to the default query answer, so a test can tell which call a value in
        // the record came from.
        ok.userId = 7;
        ok.isVisitor = true;
        ok.source = "nature";
        co_return Pop(creates, ok);
    }
    Engine::Task<QueryUserResp2> QueryUser2(QueryUserReq req) override {
        ++queryCalls;
        lastQuery = req;
        auto next = Engine::NextFrame();
        co_await next;
        QueryUserResp2 ok;
        ok.authSource = AuthSource::Visitor;
        // Deliberately unlike any union id a test stores, so it shows whether the record kept its
        // own or took this one.
        ok.unionId = "backend-union";
        ok.channel = GameChannel::Channel_TapTap;
        ok.createAtUnixTime = 1699990000;
        ok.source = "nature";
        co_return Pop(queries, ok);
    }

private:
    // The fallback covers the empty queue, where front() would be undefined. The value is moved
    // out before pop_front, which destroys the element.
    template <class T> static T Pop(std::deque<T>& q, T fallback) {
        if (q.empty()) return fallback;
        T v = std::move(q.front());
        q.pop_front();
        return v;
    }
};

class LoaderFixture : public TestSupport::UITest {
protected:
    void SetUp() override {
        // Runs first, because the steps below use what the base fixture sets up, such as the
        // content directory AddGameScene writes into.
        UITest::SetUp();
        device = std::make_shared<Engine::FakeDevice>();
        Engine::Device::SetBackend(device);
        backend = std::make_shared<FakeLoaderBackend>();
        view = std::make_shared<Lumo::Game::LoaderView>();
        AddGameScene();
        Lumo::UI::RegisterView<Lumo::Game::LoaderLoginView, Lumo::Game::LoaderLoginViewController>();
        // Comes last: FixtureServices copies the backend and view pointers, so both must exist by
        // now. A derived fixture that replaces one of them has to call SetServices again.
        Lumo::Game::Loader::SetServices(FixtureServices());
    }
    // The fakes of this fixture as the loader's services.
    Lumo::Game::Loader::Services FixtureServices() {
        Lumo::Game::Loader::Services s;
        s.backend = backend;
        s.view = view;
        s.sceneKey = "TestGame";
        s.splash = false;
        // Captures the fixture and reads configFailures when the loader calls it, so a test may
        // set the count after SetUp.
        s.loadConfig = [this]() -> Engine::Task<void> { return Load(configFailures); };
        s.loadLanguage = []() -> Engine::Task<void> { co_return; };
        // Counts and returns, so the test process goes on and the loader keeps running after it
        // has asked to quit.
        s.exit = [this] { ++exits; };
        return s;
    }
    void TearDown() override {
        // The device backend is global state, so the fake is taken out before the next test
        // starts.
        Engine::Device::SetBackend(nullptr);
        UITest::TearDown();
    }

    // The reference is kept in the coroutine's frame, so the counter must outlive the task; the
    // caller passes a fixture member. With a count of 1 the first load raises and the second
    // completes.
    static Engine::Task<void> Load(int& failures) {
        if (failures > 0) {
            --failures;
            throw std::runtime_error("the pack is torn");
        }
        co_return;
    }

    // A catalogue with the scene the loader loads at its end.
    void AddGameScene() {
        Engine::Assets::Initialize();
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // on disk before the catalogue that names it is used. Its single root, GameRoot, is what a
        // test looks for to know that the scene is active.
        std::ofstream(content.Path() / "TestGame.json")
            << R"({"name": "TestGame", "roots": [{"name": "GameRoot"}]})";
        std::string error;
        auto catalog = Engine::ContentCatalog::Parse(
            R"({"id": "loadertest", "version": "1", "entries": [{"key": "TestGame", "type": "Scene", "file": "TestGame.json"}]})",
            content.Path(), &error);
        ASSERT_TRUE(catalog) << error;
        Engine::Assets::AddCatalog(std::move(catalog));
    }

    Lumo::Game::Loader* StartLoader() {
        auto* root = Engine::SceneObject::Create("Loader");
        // The safe area is built before the Loader component is added, so the hierarchy is
        // complete by the time the loader's own callbacks can run.
        auto* safe = Engine::SceneObject::Create("SafeArea", root->GetTransform());
        safe->EnsureRectTransform();
        safe->AddComponent<Lumo::Core::UI::Components::SafeAreaAdapter>();
        loader = root->AddComponent<Lumo::Game::Loader>();
        return loader;
    }

    // Runs frames until the condition holds (false after the limit).
    static bool Until(const std::function<bool()>& done, int frames = 2000) {
        return Engine::TestLoop::FramesUntil(done, frames);
    }
    // Needs StartLoader first, since it reads through the loader pointer. It looks at the step
    // between frames, so it suits steps where the chain waits for something; one that is passed
    // within a frame can be missed.
    bool AtStep(std::string_view step) {
        return Until([&] { return loader->CurrentStep() == step; });
    }

    // The alert on top, once one is open and shown.
    Lumo::Game::UI::UIAlertView* TopAlert() {
        // The cast gives null for any other view on top, such as the login panel, so the wait goes
        // on until an alert is there. After the limit the result is null, and callers check for
        // it.
        Lumo::Game::UI::UIAlertView* alert = nullptr;
        Until([&] {
            alert = dynamic_cast<Lumo::Game::UI::UIAlertView*>(Manager()->GetTopView());
            return alert != nullptr;
        });
        Seconds(0.5); // its open animation
        return alert;
    }
    static Lumo::Game::UI::UIAlertViewController& Ctrl(Lumo::Game::UI::UIAlertView* v) {
        // Neither the view nor its controller is checked here, so pass a view that TopAlert
        // returned and that was found not null.
        return *static_cast<Lumo::Game::UI::UIAlertViewController*>(v->Controller.Get());
    }
    std::string TopText() {
        auto* a = TopAlert();
        // Without an alert the text is empty, so a comparison fails with a readable message
        // instead of a crash.
        return a ? Ctrl(a).txtContent->GetText() : "";
    }
    // False means either that the button is hidden or that no alert is open. A test expecting
    // false therefore also needs TopText or Tap to show that there is a dialog.
    bool CancelShown() {
        auto* a = TopAlert();
        return a && Ctrl(a).btnCancel->GetSceneObject()->ActiveInHierarchy();
    }
    // Taps OK (or cancel) of the alert on top; the content must be `expected` when given.
    void Tap(bool ok = true) {
        auto* a = TopAlert();
        ASSERT_NE(a, nullptr) << "no alert is open";
        auto& c = Ctrl(a);
        ASSERT_TRUE(Engine::UITestInput::Tap(*(ok ? c.btnConfirm : c.btnCancel)->GetSceneObject()))
            << "the button of \"" << c.txtContent->GetText() << "\" cannot be tapped";
        // Lets the closing animation end and the chain reach its next dialog, so a TopText right
        // after a tap reads the new alert and not the one going away.
        Seconds(0.5);
    }
    bool NoAlert() {
        // Looks at this moment without running frames. A missing list and an empty one both mean
        // that no alert is open.
        auto views = Manager()->GetViews(typeid(Lumo::Game::UI::UIAlertView));
        return !views || views->empty();
    }
    // The login panel's buttons, once it is open and shown.
    Lumo::Game::LoaderLoginViewController* LoginPanel() {
        if (!Until([&] {
                auto views = Manager()->GetViews(typeid(Lumo::Game::LoaderLoginView));
                return views && !views->empty();
            }))
            return nullptr;
        Seconds(0.5);
        auto* panel = Manager()->GetViews(typeid(Lumo::Game::LoaderLoginView))->front();
        return static_cast<Lumo::Game::LoaderLoginViewController*>(panel->Controller.Get());
    }
    using LoginButton = Engine::Ref<Engine::Button> Lumo::Game::LoaderLoginViewController::*;
    // The button is given as a pointer to member, so a test can name it before a panel exists; it
    // is resolved on the panel found here.
    void TapLogin(LoginButton button) {
        auto* panel = LoginPanel();
        ASSERT_NE(panel, nullptr) << "no login panel is open";
        ASSERT_TRUE(Engine::UITestInput::Tap(*(panel->*button)->GetSceneObject()))
            << "the login button cannot be tapped";
        Seconds(0.5);
    }
    static constexpr LoginButton kVisitor = &Lumo::Game::LoaderLoginViewController::_btnLoginVisitor;
    static constexpr LoginButton kWeChat = &Lumo::Game::LoaderLoginViewController::_btnLoginWechat;
    static constexpr LoginButton kTapTap = &Lumo::Game::LoaderLoginViewController::_btnLoginTapTap;

    // Stored through the loader's own save function, so the record has the form the loader reads
    // back.
    static void StoreRecord(const Lumo::Game::LoaderInfo& info) { Lumo::Game::Loader::SaveLoaderInfo(&info); }
    static void AgreementAccepted() { Engine::PlayerPrefs::SetInt("Lumo.Agreement", 1); }
    // The sign-in source, auth id and union id keep their defaults, which is a visitor that has no
    // union id yet.
    static Lumo::Game::LoaderInfo Visitor(int32_t userId) {
        Lumo::Game::LoaderInfo info;
        info.userId = userId;
        info.source = "nature";
        return info;
    }

    std::shared_ptr<Engine::FakeDevice> device;
    std::shared_ptr<FakeLoaderBackend> backend;
    std::shared_ptr<Lumo::Game::LoaderView> view;
    // Owned by the scene object it was added to, and null until StartLoader has run.
    Lumo::Game::Loader* loader = nullptr;
    int configFailures = 0;
    int exits = 0;
};

} // namespace LoaderTest
