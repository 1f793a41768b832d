// The game executable: starts the engine headless on the content folder and runs the frame loop.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <spdlog/spdlog.h>

#include "app/BuyRun.h"
#include "app/CompetitionRun.h"
#include "app/ContentCheck.h"
#include "app/GameArchitectureOrder.h"
#include "app/LevelRun.h"
#include "app/LogText.h"
#include "app/Options.h"
#include "app/Registration.h"
#include "app/ScriptedPlayer.h"
#include "app/SessionSummary.h"
#include "app/Telemetry.h"
#include "config/ConfigManager.h"
#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/MainThread.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/tasks/Waits.h"
#include "engine/web/WebRequest.h"
#include "framework/resources/SpriteAtlasBindingManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/views/UIAlertView.h"
#include "framework/ui/views/UIManagerExtension.h"
#include "framework/update/PersistentManager.h"
#include "framework/utils/PosixTimeZone.h"
#include "framework/utils/SHA.h"
#include "framework/utils/TimeUtil.h"
#include "framework/utils/TimeZone.h"
#include "game/common/ProfanityFilter.h"
#include "game/common/StaticHelper.h"
#include "startup/backend/TapTapService.h"
#include "startup/backend/TapTapServiceSetting.h"
#include "startup/backend/WireDateTime.h"
#include "startup/loader/CloudAdapters.h"
#ifndef NDEBUG
#include "tools/autotest/AutoTestUtil.h"
#endif
#include "startup/loader/GameArchitecture.h"
#include "startup/loader/GameStart.h"
#include "startup/loader/Loader.h"
#include "startup/loader/LoaderView.h"
#include "startup/storage/StorageManager.h"
#include "tools/gm/RegisterDeveloperTools.h"

namespace {

// The signal that asked the game to quit (0: none). A handler only sets it and ends the requests
// in flight (a frame on the virtual clock waits for its answers); the frame loop quits through the
// normal path, final save included. A second signal ends the game at once.
volatile std::sig_atomic_t g_signal = 0;

extern "C" void OnQuitSignal(int sig) {
    if (g_signal != 0) {
        std::signal(sig, SIG_DFL);
        std::raise(sig);
        return;
    }
    g_signal = sig;
    Engine::WebRequest::AbortAll();
}

void InstallQuitSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // A closed terminal hangs up: the player is gone, the game quits as it does.
    sigaction(SIGHUP, &action, nullptr);
}

const char* SignalName(int sig) {
    switch (sig) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "a signal";
    }
}

// A digest of the game state the final save holds: every storage model's text, not the cipher
// bytes, so two sessions that played alike give the same digest.
std::string SessionHash() {
    using namespace Lumo::Game::Storage;
    ArchiveContainer container;
    container.progress = StorageManager::Progress();
    for (const auto& [key, object] : StorageManager::StorageModels())
        container.archiveObjects.push_back(object);
    return Lumo::Utils::Security::SHA::GetSHA256Hash(StorageManager::ToJsonText(container), true);
}

// A save that cannot be written is a failure the player must act on (room, rights): the first one
// is said in an alert, and a headless run stops there instead of playing on with nothing kept.
Engine::Task<> StopAtFirstFailedSave(std::filesystem::path dataDir) {
    using Lumo::Game::Storage::StorageManager;
    auto failed = Engine::WaitUntil(
        [] { return Engine::Application::IsQuitting() || !StorageManager::LastWriteError().empty(); });
    co_await failed;
    if (Engine::Application::IsQuitting()) co_return;
    const std::string why = StorageManager::LastWriteError();
    std::fprintf(stderr, "game: the save cannot be written in %s: %s; the game stops\n",
                 (dataDir / "UserData").c_str(), why.c_str());
    if (auto* ui = Lumo::UI::UIManager::Instance()) {
        auto alert = std::make_shared<Lumo::Game::UI::UIAlertViewParam>();
        alert->title = "存档失败";
        alert->content = "存档无法写入，游戏将停止：" + why;
        alert->onlyOneButton = true;
        Lumo::Game::UI::UIManagerExtension::ShowAlert(ui, alert).Forget();
        std::printf("game: alert (UIAlertView): %s\n", alert->content.c_str());
    }
    auto shown = Engine::DelayFrame(30);
    co_await shown;
    if (!Engine::Application::IsQuitting()) Engine::Application::Quit();
}

// The calendar time a session ended at, kept in the data folder for the next one.
constexpr const char* kClockFile = "LastClock";

std::string IsoText(double unixTime) {
    const std::time_t seconds = static_cast<std::time_t>(unixTime);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// Where the virtual calendar starts, and why: --start-time; else where the last session on this
// folder left the calendar; else, for a save older than that record, now (the save was made on the
// wall clock); else (a new folder) the fixed start, so a seed replays alike. A calendar that starts
// before the save's last time would give the save's spans backwards.
std::pair<double, const char*> VirtualStart(const std::optional<std::string>& startTime,
                                            const std::filesystem::path& dataDir) {
    // Checked by the option parser.
    if (startTime)
        return {static_cast<double>(Lumo::Service::Protocol::ParseInstant(*startTime).value_or(0)),
                "--start-time"};
    std::ifstream in(dataDir / kClockFile);
    std::string last;
    if (in >> last)
        if (auto t = Lumo::Service::Protocol::ParseIsoUnixTime(last))
            return {*t, "where this save's last session ended"};
    std::error_code ec;
    if (!std::filesystem::is_empty(dataDir / "UserData", ec) && !ec)
        return {static_cast<double>(std::time(nullptr)), "now: this save was made on the wall clock"};
    return {Lumo::Service::Protocol::ParseIsoUnixTime(App::kVirtualStartTime).value_or(0),
            "a new player's start"};
}

void KeepClock(const std::filesystem::path& dataDir) {
    std::ofstream out(dataDir / kClockFile, std::ios::trunc);
    out << IsoText(Lumo::Utils::TimeUtil::CurrentUnixTime()) << "\n";
}

// The log as a player reads it: the rich-text tags of screen texts taken out, a state line that
// repeats the last one of its kind unchanged left out, and the loader's progress only at its end.
void InstallPlainLog() {
    Engine::Log::SetConsoleEnabled(false);
    Engine::Log::SetHandler([last = std::make_shared<std::map<std::string, std::string>>(),
                             mutex = std::make_shared<std::mutex>()](const Engine::LogEntry& e) {
        const std::string text = App::PlainText(e.message);
        if (e.level == Engine::LogLevel::Info) {
            if (text.starts_with("[Loader] ") && text.ends_with("%") && !text.ends_with("100%")) return;
            // Its kind: the words before its list ("MainView: entries", "CommonView: CommenTopBaseData").
            const size_t open = text.find(" [");
            if (open != std::string::npos && text.find(": ") < open) {
                std::lock_guard lock(*mutex);
                std::string& seen = (*last)[text.substr(0, open)];
                if (seen == text) return;
                seen = text;
            }
        }
        switch (e.level) {
        case Engine::LogLevel::Info:
            spdlog::info("{}", text);
            break;
        case Engine::LogLevel::Warning:
            spdlog::warn("{}", text);
            break;
        case Engine::LogLevel::Error:
        case Engine::LogLevel::Exception:
            spdlog::error("{}", text);
            break;
        }
    });
}

int Usage(const std::string& why) {
    std::fprintf(stderr, "game: %s\n%s", why.c_str(), App::UsageLine().c_str());
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    InstallQuitSignals();
    std::vector<std::string_view> args(argv + 1, argv + argc);
    auto parsed = App::ParseOptions(args);
    if (auto* error = std::get_if<App::OptionsError>(&parsed)) return Usage(error->message);
    const App::Options& opt = std::get<App::Options>(parsed);
    if (opt.help) {
        std::printf("%s", App::HelpText().c_str());
        return 0;
    }
    if (opt.systemLanguage) {
        Engine::Device::SetDesktopLanguage(*opt.systemLanguage);
        const auto language = *opt.systemLanguage;
        // The game starts in Chinese whatever the device says; its texts follow the language
        // setting, not the device.
        if (language != Engine::SystemLanguage::Chinese &&
            language != Engine::SystemLanguage::ChineseSimplified &&
            language != Engine::SystemLanguage::ChineseTraditional)
            std::printf(
                "game: the device reports %s; the game's texts stay Chinese (the demo texts are Chinese "
                "only)\n",
                std::string(Engine::ToString(language)).c_str());
    }
    const std::filesystem::path contentDir = std::filesystem::absolute(opt.contentDir);
    if (!std::filesystem::is_directory(contentDir))
        return Usage("the content folder " + contentDir.string() + " does not exist");
    if (opt.level) return App::RunLevel(*opt.level, opt.seed, opt.contentDir);
    // A package that is not on sale is refused before anything starts.
    if (opt.buyPackage)
        if (const int code = App::CheckMallPackage(*opt.buyPackage, contentDir); code != 0) return code;
    const std::filesystem::path dataDir = std::filesystem::absolute(opt.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) return Usage("the data folder " + dataDir.string() + " cannot be created: " + ec.message());

    Engine::MainThread::BindToCurrentThread();
    InstallPlainLog();
    if (opt.virtualClock)
        Engine::World::Reset();
    else
        Engine::World::Reset(std::make_unique<Engine::WallClock>());
    // One seed drives every draw of the session.
    Engine::Random::InitState(opt.seed);
    if (opt.virtualClock) {
        // The calendar is UTC's.
        Lumo::Utils::TimeZone::SetLocal(std::make_shared<Lumo::Utils::PosixTimeZone>("UTC0"));
        const auto [startTime, from] = VirtualStart(opt.startTime, dataDir);
        Lumo::Utils::TimeUtil::PinClock(startTime);
        std::printf("game: virtual clock from %s (UTC, %s); the server's date is not taken\n",
                    IsoText(startTime).c_str(), from);
    }
    Engine::Application::SetPersistentDataPath(dataDir);
    if (std::string why; !Engine::Application::LockPersistentDataPath(&why)) {
        std::fprintf(stderr, "game: %s\n", why.c_str());
        return 1;
    }
    Engine::Application::SetContentPath(contentDir);
    try {
        Engine::ProjectSettings::Load();
    } catch (const Engine::ProjectSettingsError& e) {
        std::fprintf(stderr, "game: %s\n", e.what());
        return 1;
    }
    Engine::Time::SetTargetFrameRate(60);
    if (!opt.backendUrl.empty()) Lumo::TapTapServiceSetting::OverrideURL(opt.backendUrl);
    App::RegisterModules();
    // Start-up hooks that run before the first scene.
    Lumo::Manager::PersistentManager::OnInitialized();
    Lumo::Manager::SpriteAtlasBindingManager::OnInitialized();
    if (!Engine::Assets::Initialize()) {
        std::fprintf(stderr, "game: the content catalogue in %s cannot be read\n", contentDir.c_str());
        return 1;
    }
    // The loader scene runs the start-up chain; its last step loads the game scene. Nobody taps in
    // a headless run: the loader accepts the agreement, logs in as a visitor and taps retry by
    // itself, and gives up (the game exits with 1) once its retries are used up.
    std::string gaveUp;
    {
        Lumo::Game::Loader::Services loader;
        loader.backend = Lumo::Game::MakeCloudLoaderBackend();
        loader.view = std::make_shared<Lumo::Game::LoaderView>(true);
        loader.autoRetry.emplace();
        loader.giveUp = [&gaveUp](const std::string& why) {
            gaveUp = why;
            if (!Engine::Application::IsQuitting()) Engine::Application::Quit();
        };
        App::ConnectAnalytics(loader);
        Lumo::Game::Loader::SetServices(std::move(loader));
    }
    auto storage = Lumo::Game::MakeStorageServices();
    storage.playerAnswers = false; // nobody answers the save's dialogs in a headless run
    storage.autoRetryDelays = Lumo::Game::Loader::Services::AutoRetry().delays;
    Lumo::Game::Storage::StorageManager::SetServices(std::move(storage));
    Game::Runtime::GameArchitecture::SetOrder(App::GameArchitectureOrder());
    Game::Runtime::GameStart::SetHooks(
        {[](std::string_view words) { Game::Runtime::ProfanityFilter::Init(words); },
         [](bool isCanPay, bool isIOSCheck) {
             Game::Runtime::StaticHelper::IsCanPay = isCanPay;
             Game::Runtime::StaticHelper::IsIOSCheck = isIOSCheck;
         }});
    auto loaderScene = Engine::Assets::LoadSceneAsync("Scenes/Loader");
    // Nobody plays a headless run either: the scripted player plays chapter 1, and the game quits
    // once that run is over.
    App::InstallDesktopPay();
    // A buy whose order is not Complete and saved fails the run.
    bool bought = false;
    if (opt.buyPackage)
        [](std::string package, bool& done) -> Engine::Task<> {
            auto buy = App::BuyPackage(std::move(package));
            done = co_await buy;
        }(*opt.buyPackage, bought)
                                                   .Forget();
    if (opt.gm) Tools::OpenPanelAfterHome().Forget();
    if (opt.competition) App::PlayCompetition(opt.seed, opt.competitionTeam).Forget();
    App::ScriptedPlayer player(opt.seed, opt.demoSave || opt.competition);
    App::SessionSummary::Follow().Forget();
    StopAtFirstFailedSave(dataDir).Forget();
    double seconds = opt.seconds;
#ifndef NDEBUG
    // The automated tester plays in place of the scripted player, once the tables are loaded.
    Game::Runtime::AutoTest::AutoTestUtil tester;
    if (opt.autotestSeconds) {
        seconds = *opt.autotestSeconds;
        [](Game::Runtime::AutoTest::AutoTestUtil& t) -> Engine::Task<> {
            auto loaded = Engine::WaitUntil([] { return Game::Runtime::ConfigManager::Tables() != nullptr; });
            co_await loaded;
            std::printf("game: the automated tester starts\n");
            t.Run();
        }(tester)
                                                            .Forget();
    }
#endif
    if (!opt.buyPackage && !opt.autotestSeconds && !opt.competition)
        [](App::ScriptedPlayer& p) -> Engine::Task<> {
            auto play = p.Play();
            co_await play;
            if (p.Finished() && !Engine::Application::IsQuitting()) Engine::Application::Quit();
        }(player)
                                          .Forget();
    // A quit signal quits on the next frame, as the game's own quit does.
    []() -> Engine::Task<> {
        auto wait = Engine::WaitUntil([] { return g_signal != 0; });
        co_await wait;
        if (!Engine::Application::IsQuitting()) Engine::Application::Quit();
    }()
                .Forget();
    size_t entries = 0;
    for (auto* c : Engine::Assets::Catalogs())
        entries += c->Entries().size();

    long frames = Engine::Loop::Run(seconds);
    if (Engine::Loop::TimeLimitReached()) std::printf("game: time limit of %g s reached\n", seconds);
    // A run cut before the game start finished has played nothing: it does not end well.
    const bool cutBeforeStart = Engine::Loop::TimeLimitReached() && !Lumo::Game::GameEntry::StartFinished();
    // The loop has quit the game however it ended (limit, signal, the player done): the final save
    // is on disk before the books read it back.
    loaderScene.Release();
    std::printf("game: ran %ld frames in %.1f s; content catalogue %s with %zu entries; %zu config tables\n",
                frames, Engine::Time::UnscaledTime(), Engine::Assets::Catalogs().front()->Version().c_str(),
                entries, Game::Runtime::ConfigManager::AllConfigData().size());
    const bool balanced = App::SessionSummary::Print();
    // The final save ran in Quit: a session whose progress is not on disk does not end well.
    const std::string saveError = Lumo::Game::Storage::StorageManager::LastWriteError();
    const std::string startFailure = Lumo::Game::Storage::StorageManager::StartFailure();
    const bool competitionFailed = opt.competition && !App::CompetitionCounted();
    std::string hash;
    if (opt.virtualClock && Lumo::Game::Storage::StorageManager::IsStarted()) hash = SessionHash();
    if (Lumo::Game::Storage::StorageManager::IsStarted()) KeepClock(dataDir);
    std::fflush(stdout); // the summary is out whatever the teardown does
    Engine::World::Reset();
    if (!saveError.empty()) std::fprintf(stderr, "game: the last save failed: %s\n", saveError.c_str());
    if (!gaveUp.empty())
        std::fprintf(stderr, "game: the start-up gave up: %s (backend %s; --backend URL sets another)\n",
                     gaveUp.c_str(), Lumo::Service::TapTapService::GetUrl().c_str());
    if (!startFailure.empty())
        std::fprintf(stderr, "game: the save cannot be loaded: %s\n", startFailure.c_str());
    if (competitionFailed)
        std::fprintf(stderr, "game: the competition entry failed or its result did not count\n");
    if (cutBeforeStart)
        std::fprintf(stderr, "game: the time limit of %g s came before the game start had finished\n",
                     seconds);
    if (g_signal != 0) std::printf("game: stopped by %s\n", SignalName(g_signal));
    if (!hash.empty()) std::printf("session hash: %s\n", hash.c_str());
    if (g_signal != 0) return 128 + g_signal;
    return balanced && saveError.empty() && gaveUp.empty() && startFailure.empty() && !competitionFailed &&
                   !cutBeforeStart && (!opt.buyPackage || bought)
               ? 0
               : 1;
}
