#pragma once
// The game's command line, read without side effects: main applies what it gives.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/device/Device.h"
#include "tools/DeveloperTools.h"

namespace App {

// Where the virtual clock's calendar starts unless --start-time says otherwise.
inline constexpr const char* kVirtualStartTime = "2025-01-01T00:00:00Z";

struct Options {
    std::filesystem::path dataDir = "build/data";
    std::filesystem::path contentDir = "content";
    double seconds = 20;    // 0: no limit
    std::string backendUrl; // empty: the backend settings' own address
    std::optional<Engine::SystemLanguage> systemLanguage;
    std::optional<std::string> level; // play this demo level headless and exit (checked against the content)
    uint64_t seed = 1;
    bool virtualClock = false;            // frames back to back, each 1/60 s of game time
    std::optional<std::string> startTime; // the virtual clock's start (checked: ParseInstant reads it)
    bool demoSave = false; // the scripted player starts past chapter 7 and plays the hub's modes
    std::optional<std::string> buyPackage; // buy this mall package through the backend and exit
    bool competition = false;              // challenge in the competition on the demo save and exit
    std::optional<int> competitionTeam;    // the competition run's defence team: this many owned heroes
    // Developer builds: the automated UI tester plays instead of the scripted player, for this long.
    std::optional<double> autotestSeconds;
    bool gm = false;   // open the GM panel once the home screen is up (developer builds only)
    bool help = false; // print HelpText() and exit 0; nothing else is read
};

struct OptionsError {
    std::string message; // one line, without the program's name
};

// `args` without the program's name. An argument that is unknown, an option without its value (a
// value that starts with "--" is the next option, not a value) or a value out of range gives an
// error naming the option and what it takes.
std::variant<Options, OptionsError> ParseOptions(std::span<const std::string_view> args);

// The usage line (every option the build takes) and the full help (each with its default). The
// developer options are offered only by a build that takes them.
std::string UsageLine(bool developerBuild = Tools::kDeveloperBuild);
std::string HelpText(bool developerBuild = Tools::kDeveloperBuild);

} // namespace App
