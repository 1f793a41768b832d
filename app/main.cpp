// The game executable: starts the engine headless on the content folder and runs the frame loop.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/GameArchitectureOrder.h"
#include "app/LevelRun.h"
#include "app/Registration.h"
#include "app/ScriptedPlayer.h"
#include "config/ConfigManager.h"
#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/MainThread.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "framework/resources/SpriteAtlasBindingManager.h"
#include "framework/update/PersistentManager.h"
#include "game/common/ProfanityFilter.h"
#include "game/common/StaticHelper.h"
#include "startup/backend/TapTapServiceSetting.h"
#include "startup/loader/CloudAdapters.h"
#include "startup/loader/GameArchitecture.h"
#include "startup/loader/GameStart.h"
#include "startup/loader/Loader.h"
#include "startup/loader/LoaderView.h"
#include "startup/storage/StorageManager.h"

namespace {

struct Options {
    std::filesystem::path dataDir = "build/data";
    std::filesystem::path contentDir = "content";
    double seconds = 20;
    std::string backendUrl;       // empty: the backend settings' own address
    std::optional<int32_t> level; // play this demo level headless and exit
    uint64_t seed = 1;
    bool virtualClock = false; // frames back to back, each 1/60 s of game time
    bool demoSave = false;     // the scripted player starts past chapter 7 and plays the hub's modes
};

int Usage(const char* why) {
    std::fprintf(stderr,
                 "game: %s\nusage: game [--data-dir DIR] [--content-dir DIR] [--seconds N] [--backend URL] "
                 "[--system-language NAME] [--virtual-clock]\n",
                 why);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    Options opt;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--help" || a == "-h") {
            std::printf(
                "usage: game [--data-dir DIR] [--content-dir DIR] [--seconds N] [--backend URL]\n"
                "            [--virtual-clock] [--level ID [--seed N]]\n"
                "  --seconds N    stop after N seconds (0: run until the game quits)\n"
                "  --backend URL  the backend's address, in place of the backend settings' own\n"
                "  --virtual-clock  run the frames back to back, each 1/60 s of game time, and\n"
                "                 count --seconds on that clock\n"
                "  --level ID     play the demo level ID headless to its result (a demo team and a\n"
                "                 scripted stick), print the result and the battle hash, and exit\n"
                "  --seed N       the random seed of the scripted stick (default 1)\n"
                "  --demo-save    start past chapter 7: the scripted player plays a boss dungeon,\n"
                "                 back to the challenge hub, then a sweep run, in place of chapter 1\n"
                "Without --level the game starts headless and a scripted player plays chapter 1:\n"
                "it buys the first affordable offer of each recruit phase, challenges, and steers\n"
                "the battles; the game quits when that run is over.\n");
            return 0;
        }
        if (a == "--data-dir") {
            const char* v = value();
            if (!v) return Usage("--data-dir needs a folder");
            opt.dataDir = v;
        } else if (a == "--content-dir") {
            const char* v = value();
            if (!v) return Usage("--content-dir needs a folder");
            opt.contentDir = v;
        } else if (a == "--system-language") {
            const char* v = value();
            auto language = v ? Engine::SystemLanguageFromName(v) : std::nullopt;
            if (!language) return Usage("--system-language needs a language name such as English");
            Engine::Device::SetDesktopLanguage(*language);
        } else if (a == "--virtual-clock") {
            opt.virtualClock = true;
        } else if (a == "--demo-save") {
            opt.demoSave = true;
        } else if (a == "--seconds") {
            const char* v = value();
            char* end = nullptr;
            double s = v ? std::strtod(v, &end) : -1;
            if (!v || *end || s < 0) return Usage("--seconds needs a number of seconds, 0 for no limit");
            opt.seconds = s;
        } else if (a == "--level" || a == "--seed") {
            const char* v = value();
            char* end = nullptr;
            unsigned long long n = v ? std::strtoull(v, &end, 10) : 0;
            if (!v || !*v || *end || *v == '-' || (a == "--level" && n > 2147483647ull))
                return Usage((std::string(a) + " needs a whole number").c_str());
            if (a == "--level")
                opt.level = static_cast<int32_t>(n);
            else
                opt.seed = n;
        } else if (a == "--backend") {
            const char* v = value();
            std::string_view url = v ? v : "";
            if (!url.starts_with("http://") && !url.starts_with("https://"))
                return Usage("--backend needs an http:// or https:// address");
            while (url.ends_with('/'))
                url.remove_suffix(1);
            opt.backendUrl = url;
        } else {
            return Usage(("unknown argument " + std::string(a)).c_str());
        }
    }
    if (!std::filesystem::is_directory(opt.contentDir)) return Usage("the content folder does not exist");
    if (opt.level) return App::RunLevel(*opt.level, opt.seed, opt.contentDir);
    std::error_code ec;
    std::filesystem::create_directories(opt.dataDir, ec);
    if (ec) return Usage("the data folder cannot be created");

    Engine::MainThread::BindToCurrentThread();
    if (opt.virtualClock)
        Engine::World::Reset();
    else
        Engine::World::Reset(std::make_unique<Engine::WallClock>());
    Engine::Application::SetPersistentDataPath(std::filesystem::absolute(opt.dataDir));
    if (std::string why; !Engine::Application::LockPersistentDataPath(&why)) {
        std::fprintf(stderr, "game: %s\n", why.c_str());
        return 1;
    }
    Engine::Application::SetContentPath(std::filesystem::absolute(opt.contentDir));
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
        std::fprintf(stderr, "game: the content catalogue in %s cannot be read\n", opt.contentDir.c_str());
        return 1;
    }
    // The loader scene runs the start-up chain; its last step loads the game scene. Nobody taps in
    // a headless run: the loader accepts the agreement and logs in as a visitor by itself.
    Lumo::Game::Loader::SetServices({Lumo::Game::MakeCloudLoaderBackend(),
                                     std::make_shared<Lumo::Game::LoaderView>(true),
                                     "",
                                     true,
                                     {},
                                     {},
                                     {}});
    Lumo::Game::Storage::StorageManager::SetServices(Lumo::Game::MakeStorageServices());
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
    App::ScriptedPlayer player(opt.seed, opt.demoSave);
    [](App::ScriptedPlayer& p) -> Engine::Task<> {
        auto play = p.Play();
        co_await play;
        if (p.Finished() && !Engine::Application::IsQuitting()) Engine::Application::Quit();
    }(player)
                                      .Forget();
    size_t entries = 0;
    for (auto* c : Engine::Assets::Catalogs())
        entries += c->Entries().size();

    long frames = Engine::Loop::Run(opt.seconds);
    // Quitting tells the storage manager, which writes the final save.
    if (!Engine::Application::IsQuitting()) Engine::Application::Quit();
    loaderScene.Release();
    std::printf("game: ran %ld frames in %.1f s; content catalogue %s with %zu entries; %zu config tables\n",
                frames, Engine::Time::UnscaledTime(), Engine::Assets::Catalogs().front()->Version().c_str(),
                entries, Game::Runtime::ConfigManager::AllConfigData().size());
    Engine::World::Reset();
    return 0;
}
