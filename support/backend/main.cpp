// backend-standin: the backend's REST forms and cloud functions on loopback, for running and
// testing the game here. State lives in SQLite; the demo content is seeded on first start.
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "startup/backend/WireDateTime.h"
#include "support/backend/CloudFunctions.h"
#include "support/backend/StandinServer.h"
#include "support/backend/Store.h"

#ifndef BACKEND_SEED_FILE
// A relative path, looked up from the directory the program is started in, unless the build
// defines the macro itself.
#define BACKEND_SEED_FILE "support/backend/seed.json"
#endif

namespace {

const char* kUsage =
    "usage: backend-standin [--port N] [--db FILE] [--settings DIR] [--seed FILE] [--catalogue DIR]\n"
    "                       [--start-time INSTANT]\n"
    "  --port N        loopback port, 0 for a free one (default 0)\n"
    "  --db FILE       SQLite database, :memory: for none (default :memory:)\n"
    "  --settings DIR  where TapTapServiceSetting.json, CloudServiceSetting.json and\n"
    "                  BackendMasterSetting.json are (default content/settings)\n"
    "  --seed FILE     demo content stored on first start (default\n"
    "                  support/backend/seed.json of the checkout it was built from)\n"
    "  --catalogue DIR where the game's mall_product.json and mall_mallitem.json are\n"
    "                  (default: the config folder beside the settings folder)\n"
    "  --start-time T  the server's clock starts at this instant, Unix seconds or ISO 8601\n"
    "                  with its zone (2025-01-01T08:05:00Z), and runs on at real speed\n"
    "                  (default: the machine's clock); its days and the settlement hour\n"
    "                  follow the process's time zone (TZ)\n"
    "Prints \"listening on http://127.0.0.1:PORT\" first; stops on SIGINT or SIGTERM.\n";

// Gives back 2 so that a caller can write `return Usage(...)`: a bad command line exits with 2, a
// failed start with 1.
int Usage(const std::string& why) {
    std::fprintf(stderr, "backend-standin: %s\n%s", why.c_str(), kUsage);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    int port = 0;
    std::string db = ":memory:", settingsDir = "content/settings", seed = BACKEND_SEED_FILE, catalogue;
    std::optional<int64_t> startTime;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // Checked before the name is looked at, as every option from here on takes a value: a lone
        // `--foo` is told it needs a value, while `--foo x` is told it is unknown.
        if (i + 1 >= argc) return Usage(std::string(a) + " needs a value");
        std::string v = argv[++i];
        if (a == "--port") {
            char* end = nullptr;
            long p = std::strtol(v.c_str(), &end, 10);
            // An empty value would otherwise pass as 0, the free port. `80x` stops the parse at
            // `x` and is refused, and a number too long for a long is clamped by strtol to its
            // limit, which the range check refuses.
            if (v.empty() || *end || p < 0 || p > 65535)
                return Usage("--port needs a number from 0 to 65535");
            port = static_cast<int>(p);
        } else if (a == "--db") {
            db = v;
        } else if (a == "--settings") {
            settingsDir = v;
        } else if (a == "--seed") {
            seed = v;
        } else if (a == "--catalogue") {
            catalogue = v;
        } else if (a == "--start-time") {
            startTime = Lumo::Service::Protocol::ParseInstant(v);
            if (!startTime)
                return Usage(
                    "--start-time needs an instant: Unix seconds or a date and time with its zone, as "
                    "2025-01-01T08:05:00Z; got \"" +
                    v + "\"");
        } else {
            return Usage("unknown argument " + std::string(a));
        }
    }

    std::string error;
    // Read before the store is opened, so bad settings end the run without creating a database
    // file.
    auto settings = Backend::StandinSettings::Read(settingsDir, &error);
    if (!settings) {
        std::fprintf(stderr, "backend-standin: settings: %s\n", error.c_str());
        return 1;
    }
    // SQLite creates a missing file but not its folders. A failure here is not reported on its
    // own: opening the store then throws, and the handler below prints that.
    if (db != ":memory:") {
        std::error_code ec;
        auto parent = std::filesystem::path(db).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    }

    // The signals go to one waiting thread, not to whichever thread the server happens to run.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Must come before the store is made: its constructor starts threads, and a thread inherits
    // the signal mask of the one that starts it. A thread started earlier could take SIGTERM and
    // end the process without the orderly stop.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed then fails with EPIPE instead of killing the
    // process.
    signal(SIGPIPE, SIG_IGN);

    try {
        // Declared first so that it is destroyed last, after the functions and the server built on
        // it. The early return below closes it through its destructor.
        Backend::Store store(db);
        Backend::CloudFunctions functions(store, *settings);
        // Set ahead of the schema and the seed, so that no step below runs before the clock has
        // its start.
        if (startTime) functions.Clock().StartAt(*startTime);
        functions.CreateSchema();
        functions.Seed(seed);
        // With the default settings folder this is `content/settings/../config`, that is
        // `content/config`.
        functions.LoadCatalogue(catalogue.empty() ? settingsDir + "/../config" : catalogue);
        functions.LoadCompetitionTables(catalogue.empty() ? settingsDir + "/../config" : catalogue);
        Backend::StandinServer server(functions, *settings);
        int bound = server.Bind(port);
        if (bound <= 0) {
            std::fprintf(stderr, "backend-standin: cannot listen on 127.0.0.1:%d\n", port);
            return 1;
        }
        std::printf("listening on %s\n", server.BaseUrl().c_str());
        // Output to a pipe is buffered in full: without the flush, a program waiting for this line
        // to learn the port would not get it while the server runs.
        std::fflush(stdout);
        std::atomic<bool> stopping{false};
        std::thread waiter([&] {
            int sig = 0;
            sigwait(&stopSignals, &sig);
            // Set before Stop, so that when Listen returns because of it, the main thread sees the
            // flag and sends no second signal.
            stopping = true;
            server.Stop();
        });
        server.Listen();
        // Listen also ends when the socket fails: wake the waiter so it can be joined.
        if (!stopping) pthread_kill(waiter.native_handle(), SIGTERM);
        waiter.join();
        // Queued writes finish and the log is copied back here, after the server has stopped. The
        // destructor calls Close again, which then returns at once.
        store.Close();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "backend-standin: %s\n", e.what());
        return 1;
    }
    return 0;
}
