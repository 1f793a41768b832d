/*
 * Sets up a complete battle system for one case and offers short calls that send it the enter,
 * start and leave events. SetUp first registers the engine and battle types and sets the paths,
 * then connects the system to the recorders, so everything is in place before a case sends its
 * first event. Controller hooks and HUD calls append to the same log, which lets a case compare
 * their order as well as their number. Level results arrive through an event listener, and
 * TearDown puts back the process-wide state that would otherwise reach the next case.
 */
#pragma once
// A battle system in an architecture of its own (made fresh per case), on the repository's content
// with the real "BattleScene", with a recorder controller and a stand-in HUD that log what the
// battle asked of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Loop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics2d/Register.h"
#include "engine/render/Register.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Register.h"
#include "framework/architecture/Architecture.h"
#include "framework/architecture/LocalArchitecture.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleObjectPool.h"
#include "game/battle/BattleScene.h"
#include "game/battle/BattleSystem.h"
#include "tests/support/TempDir.h"

namespace BattleTest {

using TestArchitecture = Lumo::Architecture::LocalArchitecture;

// Logs every hook; AddLoadRes adds the keys it is given.
class RecorderCtrl final : public Game::Battle::IBattleCtrl {
public:
    explicit RecorderCtrl(std::vector<std::string>& log) : log_(log) {}
    std::string_view CtrlName() const override { return "RecorderCtrl"; }
    // Keeps a plain pointer without owning the system. AddLoadRes goes through it for each load
    // key, so Init has to run before it.
    void Init(Game::Battle::BattleSystem& system) override { system_ = &system; }
    void AddLoadRes() override {
        log_.push_back("AddLoadRes");
        for (auto& [name, kind] : loadKeys)
            system_->AddPreLoadResKey(name, kind);
    }
    void OnStart() override { log_.push_back("OnStart"); }
    void OnEnd() override { log_.push_back("OnEnd"); }
    void OnEnter() override { log_.push_back("OnEnter"); }
    void OnLeave() override { log_.push_back("OnLeave"); }

    // Filled by a case before it enters a battle; left empty, AddLoadRes only logs.
    std::vector<std::pair<std::string, std::string>> loadKeys;

private:
    std::vector<std::string>& log_;
    Game::Battle::BattleSystem* system_ = nullptr;
};

class RecorderViews final : public Game::Battle::IBattleViews {
public:
    explicit RecorderViews(std::vector<std::string>& log) : log_(log) {}
    void CloseAllViewButDeveloperPanel() override { log_.push_back("CloseAllView"); }
    Engine::Task<> OpenHud(Game::Battle::LevelType type) override {
        // HeroBattle gets an entry of its own, so the log shows which level type was passed; other
        // types share "OpenHud".
        log_.push_back(type == Game::Battle::LevelType::HeroBattle ? "OpenKungFuHud" : "OpenHud");
        return Engine::Task<>::Completed();
    }
    void CloseHud(Game::Battle::LevelType) override { log_.push_back("CloseHud"); }

private:
    std::vector<std::string>& log_;
};

class BattleFixture : public testing::Test {
protected:
    void SetUp() override {
        Engine::RegisterPhysics2D();
        Engine::RegisterRender();
        Engine::RegisterUI();
        Game::Battle::RegisterBattle();
        // Content is read from the source tree, while persistent data goes to this case's
        // temporary directory.
        Engine::Application::SetContentPath(std::filesystem::path(GAME_SOURCE_DIR) / "content");
        Engine::Application::SetPersistentDataPath(data.Path());
        architecture = std::make_unique<TestArchitecture>();
        // The local share ends with SetUp, so the raw pointer in `system` relies on the share
        // given to the architecture.
        auto made = std::make_shared<Game::Battle::BattleSystem>();
        system = made.get();
        system->SetViews(&views);
        architecture->RegisterSystem(made);
        // Ownership moves into the system; the returned pointer is kept so that cases can still
        // reach loadKeys.
        recorder = system->RegisterBattleCtrl(std::make_unique<RecorderCtrl>(log));
        architecture->RegisterEvent<Game::Battle::LevelResultEvent>(
            Lumo::Action<const Game::Battle::LevelResultEvent&>(
                [this](const Game::Battle::LevelResultEvent& e) {
                    results.push_back(e);
                    // Pushed together with the result, so the same index in both vectors belongs
                    // to one event.
                    resultTimes.push_back(Engine::Time::GameTime());
                }));
    }
    void TearDown() override {
        // Cleared before the reset, which lets go of the system it points to.
        system = nullptr;
        architecture.reset();
        // Class registrations are static and would still be found by the next case.
        Game::Battle::BattleHelper::ResetComponentClasses();
        Engine::Time::SetTimeScale(1);
    }

    void Enter(Game::Battle::LevelType type = Game::Battle::LevelType::Normal) {
        Game::Battle::EnterBattleEvent e;
        e.LevelType = type;
        architecture->SendEvent(e);
    }
    // Frames until the entry has run its OnEnter hooks.
    bool EnterAndWait(Game::Battle::LevelType type = Game::Battle::LevelType::Normal) {
        // Counting first makes a second entry in the same case wait for its own hook: with one
        // "OnEnter" already logged, the wait ends at two. The 600 frames bound the wait if the
        // entry never gets that far.
        size_t before = Count("OnEnter");
        Enter(type);
        return Engine::TestLoop::FramesUntil([&] { return Count("OnEnter") > before; }, 600);
    }
    void Start() { architecture->SendEvent(Game::Battle::StartBattleEvent{}); }
    void Leave(bool returnMain, std::function<Engine::Task<>()> action = nullptr) {
        Game::Battle::LeaveBattleEvent e;
        e.IsReturnMain = returnMain;
        e.AwaitableAction = std::move(action);
        architecture->SendEvent(e);
    }
    size_t Count(const std::string& entry) const {
        return static_cast<size_t>(std::count(log.begin(), log.end(), entry));
    }
    static bool SceneLoaded() { return Engine::SceneManager::GetSceneByName("BattleScene") != nullptr; }

    TestSupport::TempDir data;
    // Declared ahead of `views` and `architecture`: members are destroyed in reverse order, so the
    // log outlives the recorders that hold a reference to it.
    std::vector<std::string> log;
    RecorderViews views{log};
    std::unique_ptr<TestArchitecture> architecture;
    Game::Battle::BattleSystem* system = nullptr;
    RecorderCtrl* recorder = nullptr;
    std::vector<Game::Battle::LevelResultEvent> results;
    std::vector<double> resultTimes;
};

} // namespace BattleTest
