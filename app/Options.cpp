/*
 * Turns the command line into an Options value or an error, and builds the usage and help texts.
 * ParseOptions walks the arguments once from left to right, hands numbers and addresses to small
 * parsers that answer nullopt for text they do not accept, and returns at the first error. A
 * repeated option keeps its last value, and options are not compared with one another.
 * LanguageNames feeds both the help text and the error for a bad language, so the two lists agree.
 * The texts take the build kind as a parameter, while the parser reads Tools::kDeveloperBuild
 * itself.
 */
#include "app/Options.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "startup/backend/WireDateTime.h"
#include "tools/DeveloperTools.h"

namespace App {

namespace {

// Every language name the device knows, comma-separated.
std::string LanguageNames() {
    std::string out;
    // The loop takes Unknown as the end of the enumeration, so a language is listed only if its
    // value lies from 0 to just below Unknown.
    for (int i = 0; i < static_cast<int>(Engine::SystemLanguage::Unknown); ++i) {
        if (!out.empty()) out += ", ";
        out += Engine::ToString(static_cast<Engine::SystemLanguage>(i));
    }
    return out;
}

// The whole text has to be the number: "1.5" and "1e3" pass, while "20s", "+5" and an empty text
// do not. Zero passes because --seconds uses it for no limit; --autotest refuses it on its own.
std::optional<double> ParseSeconds(std::string_view v) {
    double s = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
    // from_chars reads "inf" and "nan" without an error, so the isfinite test is what keeps them
    // out.
    if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(s) || s < 0) return std::nullopt;
    return s;
}

// Reads decimal digits up to the end of the text. For the unsigned types used here a minus sign is
// an error, and a number too large for T is reported instead of wrapping, so 18446744073709551616
// is refused for uint64_t.
template <class T> std::optional<T> ParseWhole(std::string_view v, T min) {
    T n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n, 10);
    if (v.empty() || ec != std::errc() || end != v.data() + v.size() || n < min) return std::nullopt;
    return n;
}

// http:// or https://, a host (a name, an IPv4 address or a bracketed IPv6 one), an optional port
// from 1 to 65535 and an optional path; no credentials, no spaces. Trailing slashes go.
std::optional<std::string> ParseBackendUrl(std::string_view url) {
    std::string_view rest;
    if (url.starts_with("http://"))
        rest = url.substr(7);
    else if (url.starts_with("https://"))
        rest = url.substr(8);
    else
        return std::nullopt;
    for (char c : url)
        if (std::iscntrl(static_cast<unsigned char>(c)) || c == ' ') return std::nullopt;
    // With no path, query or fragment this is npos, and substr then takes all the rest as the
    // authority.
    const size_t authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view host = authority, port;
    // An IPv6 address has colons of its own, so the port is looked for only after the closing
    // bracket: "[::1]:8080" gives the host "[::1]" and the port "8080". A close at 1 is the empty
    // "[]".
    if (authority.starts_with('[')) {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos || close == 1) return std::nullopt;
        host = authority.substr(0, close + 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty() && !after.starts_with(':')) return std::nullopt;
        if (!after.empty()) port = after.substr(1);
        if (!after.empty() && port.empty()) return std::nullopt;
    } else {
        // The first colon splits host and port. With a user name and password in front, the port
        // text holds more than digits and ParseWhole refuses it; a user name alone fails the
        // character check on the host.
        if (const size_t colon = authority.find(':'); colon != std::string_view::npos) {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
            if (port.empty()) return std::nullopt;
        }
        if (host.empty()) return std::nullopt;
        for (char c : host)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_')
                return std::nullopt;
    }
    // An empty port here means that none was given. ParseWhole refuses 0, and uint32_t has room
    // for 65536 and more, so the upper bound can be tested.
    if (!port.empty()) {
        auto n = ParseWhole<uint32_t>(port, 1);
        if (!n || *n > 65535) return std::nullopt;
    }
    // The host is not empty by now, so the stripping stops there at the latest and cannot reach
    // the slashes of the scheme. An address ending in "/api//" comes back ending in "/api".
    while (url.ends_with('/'))
        url.remove_suffix(1);
    return std::string(url);
}

} // namespace

std::string UsageLine(bool developerBuild) {
    std::string line = "usage: game [--data-dir DIR] [--content-dir DIR] [--seconds N] [--backend URL]\n"
                       "            [--system-language NAME] [--virtual-clock] [--start-time INSTANT]\n"
                       "            [--demo-save] [--level ID] [--seed N] [--buy PACKAGE] [--competition]\n"
                       "            [--competition-team N]";
    // A release build refuses the developer options, so it does not offer them.
    return line.append(developerBuild ? " [--autotest SECONDS] [--gm]\n" : "\n");
}

// Apart from kVirtualStartTime and the language names, the defaults in this text are written out
// by hand, so a changed default in Options needs its line here changed too.
std::string HelpText(bool developerBuild) {
    std::string text = UsageLine(developerBuild);
    // Neighbouring literals are joined before any + is applied, so the first + has the std::string
    // of LanguageNames() on its right. kVirtualStartTime is a plain pointer and can be added only
    // because a std::string already stands on its left.
    text.append("  --data-dir DIR   the folder of the player's files (preferences, saves); made when\n"
                "                   missing (default build/data)\n"
                "  --content-dir DIR  the content folder: catalogue, templates, config (default content)\n"
                "  --seconds N      stop after N seconds, 0 for no limit (default 20)\n"
                "  --backend URL    the backend's http:// or https:// address (default: the backend\n"
                "                   settings' own address)\n"
                "  --system-language NAME  the device language the game sees (default ChineseSimplified;\n"
                "                   the demo texts are Chinese only); one of " +
                LanguageNames() +
                "\n"
                "  --virtual-clock  run the frames back to back, each 1/60 s of game time, and count\n"
                "                   --seconds on that clock (default: the wall clock)\n"
                "  --start-time INSTANT  where the virtual clock starts: Unix seconds or a date and\n"
                "                   time with its zone, as " +
                kVirtualStartTime +
                " (a date alone or a\n"
                "                   time without its zone is refused; default: where this folder's last\n"
                "                   session left the clock, else " +
                kVirtualStartTime +
                ")\n"
                "  --demo-save      first move the save past chapter 7 (tutorial done, at least 40\n"
                "                   stamina; a save further on keeps its progress): the scripted player\n"
                "                   skips chapter 1, plays a boss dungeon, visits the competition and\n"
                "                   plays a sweep run (default: off)\n"
                "  --level ID       play the demo level ID headless to its result (a demo team and a\n"
                "                   scripted stick), print the result and the battle hash, and exit\n"
                "                   (default: no level, the whole game)\n"
                "  --buy PACKAGE    buy the mall package PACKAGE (a MallItem id such as 1001) through the\n"
                "                   backend, paid by the desktop's pay stand-in, log each order state, the\n"
                "                   grant and the cumulative charge, and exit; 2 for a package the table\n"
                "                   does not have, 1 when the buy does not complete (default: no purchase)\n"
                "  --competition    on the demo save, enter the competition against the backend, challenge\n"
                "                   the first player among the challengers (else the first robot), play\n"
                "                   the battle to its result, tap OK and print the new rank, score and\n"
                "                   battle hash; then challenge another opponent, take revenge on the\n"
                "                   first battle record that offers it, and exit, non-zero when the entry\n"
                "                   fails or a result does not count; the n-th battle replays from seed\n"
                "                   + n, so one seed on a fresh backend gives one hash (default: off)\n"
                "  --competition-team N  the defence team --competition saves when it has none: the\n"
                "                   first N owned heroes (default: as many as the team has places)\n"
                "  --seed N         the seed of every random draw of the session, 0 to\n"
                "                   18446744073709551615 (default 1)\n"
                "  --help, -h       print this and exit\n"
                "Without --level the game starts headless and a scripted player plays the chapter the\n"
                "home screen offers: it buys the first affordable offer of each recruit phase,\n"
                "challenges, and steers the battles; then it visits the home screen's routes and the\n"
                "game quits, ending on a summary of the session. A start-up step that fails is retried\n"
                "on a growing delay; when the retries are used up the game exits with 1.\n"
                "SIGINT, SIGTERM and SIGHUP quit as the game does: the final save is written first.\n");
    if (developerBuild)
        text.append("This is a developer build; it also takes:\n"
                    "  --autotest SECONDS  the automated UI tester plays the screens by its demo tables\n"
                    "                   instead of the scripted player, logs each state it enters, and the\n"
                    "                   game stops after SECONDS (default: off)\n"
                    "  --gm             open the GM panel (GMView) once the home screen is up (default:\n"
                    "                   off)\n");
    return text;
}

std::variant<Options, OptionsError> ParseOptions(std::span<const std::string_view> args) {
    Options opt;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        // Help wins over what follows it but not over what came before: "--help --bogus" gives the
        // help, "--bogus --help" the error for --bogus.
        if (a == "--help" || a == "-h") {
            opt.help = true;
            return opt;
        }
        if (a == "--virtual-clock") {
            opt.virtualClock = true;
            continue;
        }
        if (a == "--demo-save") {
            opt.demoSave = true;
            continue;
        }
        if (a == "--gm") {
            if (!Tools::kDeveloperBuild)
                return OptionsError{"--gm opens the GM panel, which only developer builds have; this is a "
                                    "release build"};
            opt.gm = true;
            continue;
        }
        if (a == "--competition") {
            opt.competition = true;
            continue;
        }
        auto need = [&](const std::string& what) { return OptionsError{std::string(a) + " needs " + what}; };
        // Checked before a value is taken, so a mistyped name is reported as itself. A new option
        // with a value has to go both into this list and into the chain below; in the list alone
        // it would be accepted and its value dropped.
        const bool known = a == "--data-dir" || a == "--content-dir" || a == "--seconds" ||
                           a == "--backend" || a == "--system-language" || a == "--level" || a == "--seed" ||
                           a == "--start-time" || a == "--buy" || a == "--autotest" ||
                           a == "--competition-team";
        if (!known) return OptionsError{"unknown argument " + std::string(a)};
        // A value that looks like the next option means the value was left out.
        std::optional<std::string_view> value;
        // The ++i steps over the value so that the loop does not read it as an option. "--seconds
        // --seed 5" gives the error for --seconds, while the "-5" of "--seconds -5" is taken as a
        // value and then refused by ParseSeconds.
        if (i + 1 < args.size() && !args[i + 1].starts_with("--")) value = args[++i];
        if (a == "--data-dir" || a == "--content-dir") {
            if (!value || value->empty()) return need("a folder");
            (a == "--data-dir" ? opt.dataDir : opt.contentDir) = std::string(*value);
        } else if (a == "--seconds") {
            auto s = value ? ParseSeconds(*value) : std::nullopt;
            if (!s) return need("a number of seconds, 0 for no limit");
            opt.seconds = *s;
        } else if (a == "--backend") {
            auto url = value ? ParseBackendUrl(*value) : std::nullopt;
            if (!url)
                return need("an http:// or https:// address with a host, such as http://127.0.0.1:8080");
            opt.backendUrl = *url;
        } else if (a == "--system-language") {
            auto language = value ? Engine::SystemLanguageFromName(*value) : std::nullopt;
            // Unknown is a value of the enumeration but not a choice on the command line, and the
            // list in the error leaves it out.
            if (!language || *language == Engine::SystemLanguage::Unknown)
                return need("a language name: one of " + LanguageNames());
            opt.systemLanguage = *language;
        } else if (a == "--level") {
            // Which ids are levels is the content's to say (RunLevel names them).
            if (!value || value->empty()) return need("a level id of the demo chapter");
            opt.level = std::string(*value);
        } else if (a == "--seed") {
            auto n = value ? ParseWhole<uint64_t>(*value, 0) : std::nullopt;
            if (!n) return need("a whole number from 0 to 18446744073709551615");
            opt.seed = *n;
        } else if (a == "--competition-team") {
            auto n = value ? ParseWhole<uint64_t>(*value, uint64_t{1}) : std::nullopt;
            // The bound is tested before the cast, so the uint64_t fits the int.
            if (!n || *n > 100) return need("a number of heroes from 1 to 100");
            opt.competitionTeam = static_cast<int>(*n);
        } else if (a == "--buy") {
            if (!value || value->empty()) return need("a mall package id");
            opt.buyPackage = std::string(*value);
        } else if (a == "--autotest") {
            // The build is tested first, so a release build gives that reason even when the value
            // is missing or bad.
            if (!Tools::kDeveloperBuild) return OptionsError{"--autotest is part of developer builds only"};
            auto s = value ? ParseSeconds(*value) : std::nullopt;
            if (!s || *s <= 0) return need("a number of seconds above 0");
            opt.autotestSeconds = *s;
        } else if (a == "--start-time") {
            // The instant is parsed only to check it; Options keeps the text as typed.
            if (!value || !Lumo::Service::Protocol::ParseInstant(*value))
                return need(std::string("an instant: Unix seconds or a date and time with its zone, as ") +
                            kVirtualStartTime);
            opt.startTime = std::string(*value);
        }
    }
    return opt;
}

} // namespace App
