// Load on the backend stand-in: 20,000 cloud calls from 50 concurrent clients, each keeping its
// connection, against the server with its database in a file. Every answer is checked: none may
// be lost or wrong. Reports calls per second, next to a bare server of the same HTTP library that
// answers the same clients' same calls with fixed records (the most the library itself gives).
#include <benchmark/benchmark.h>

#include <httplib.h>
#include <sys/socket.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include "startup/backend/CloudService.h"
#include "startup/backend/TapTapService.h"
#include "startup/backend/WireFormat.h"
#include "support/backend/CloudFunctions.h"
#include "support/backend/StandinServer.h"
#include "support/backend/Store.h"
#include "tests/support/TempDir.h"

namespace {

using namespace Lumo::Service;
using namespace Lumo::Service::Protocol;

constexpr int kClients = 50;
constexpr int kCallsPerClient = 400; // 20,000 in all

struct Client {
    httplib::Client http;
    httplib::Headers headers;
    explicit Client(const std::string& url, const std::string& appId)
        : http(url), headers{{"X-LC-Id", appId}, {"X-LC-Prod", "1"}} {
        http.set_keep_alive(true);
        http.set_tcp_nodelay(true);
        // The machine may be busy with other work; a slow answer is not a lost one.
        http.set_read_timeout(30, 0);
        http.set_write_timeout(30, 0);
    }
    // The answer record, or nothing when the call was lost.
    template <class Resp, class Req> std::optional<Resp> Call(const char* name, const Req& req) {
        auto res = http.Post((std::string("/1.1/functions/") + name).c_str(), headers,
                             TapTapService::FunctionBody(ToJson(req)), "application/json");
        if (!res || res->status != 200) {
            std::fprintf(stderr, "bench_backend: %s: %s\n", name,
                         res ? std::to_string(res->status).c_str() : httplib::to_string(res.error()).c_str());
            return std::nullopt;
        }
        try {
            return FromJson<Resp>(FromJson<FunctionAnswerBody>(res->body).result);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
};

struct Tally {
    std::atomic<int> lost{0}, wrong{0}, done{0};
};

// The 50 clients' calls against `url`; `check` also compares each answer with what was stored.
void RunClients(const std::string& url, const std::string& appId, bool check, Tally& tally) {
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([&, c] {
            Client client(url, appId);
            CreateUserReq2 create;
            create.source = "nature";
            auto user = client.Call<CreateUserResp2>("CreateUser2", create);
            if (!user) return void(tally.lost += kCallsPerClient);
            tally.done++;
            std::string data, hash;
            // Uploads with a growing progress, each read back: the cloud must hold the last one.
            for (int i = 1; i < kCallsPerClient; ++i) {
                if (i % 2 == 1) {
                    data = std::string("c") + std::to_string(c) + "p" + std::to_string(i) + "AA";
                    data.resize((data.size() + 3) / 4 * 4, 'A');
                    hash = CloudService::SaveHash(data);
                    auto r = client.Call<ResponseBase>("UploadGameSaveV3",
                                                       UploadGameSaveReq3{user->userId, "", hash, data, i});
                    if (!r)
                        tally.lost++;
                    else if (check && !r->IsSuccess())
                        tally.wrong++;
                } else {
                    auto r = client.Call<GetGameSaveInfoResp>("GetGameSaveInfoV2",
                                                              GetGameSaveInfoReq{user->userId});
                    if (!r)
                        tally.lost++;
                    else if (check && (!r->IsSuccess() || r->progress != i - 1 || r->hash != hash))
                        tally.wrong++;
                }
                tally.done++;
            }
        });
    }
    for (auto& t : clients)
        t.join();
}

void Report(benchmark::State& state, const Tally& tally) {
    state.counters["calls"] = tally.done.load();
    state.counters["lost"] = tally.lost.load();
    state.counters["wrong"] = tally.wrong.load();
    state.counters["calls_per_second"] =
        benchmark::Counter(static_cast<double>(tally.done.load()), benchmark::Counter::kIsRate);
    if (tally.lost || tally.wrong) {
        std::fprintf(stderr, "bench_backend: %d calls lost, %d answered wrongly\n", tally.lost.load(),
                     tally.wrong.load());
        state.SkipWithError("calls were lost or answered wrongly");
    }
}

void BM_StandinLoad(benchmark::State& state) {
    std::string error;
    auto settings = Backend::StandinSettings::Read(GAME_SOURCE_DIR "/content/settings", &error);
    if (!settings) {
        state.SkipWithError(error.c_str());
        return;
    }
    TestSupport::TempDir dir("bench-standin");
    auto db = dir / "standin.db";
    for (auto _ : state) {
        state.PauseTiming();
        for (auto* ext : {"", "-wal", "-shm"})
            std::filesystem::remove(db.string() + ext);
        Backend::Store store(db.string());
        Backend::CloudFunctions functions(store, *settings);
        functions.CreateSchema();
        Backend::StandinServer server(functions, *settings);
        server.Bind(0);
        std::thread serving([&] { server.Listen(); });
        while (!server.IsRunning())
            std::this_thread::yield();
        Tally tally;
        state.ResumeTiming();
        RunClients(server.BaseUrl(), settings->app.AppId, true, tally);
        state.PauseTiming();
        server.Stop();
        serving.join();
        Report(state, tally);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StandinLoad)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same clients against the library's own server with as many workers, answering each call
// with a fixed record: no store, no checks.
void BM_BareHttplibLoad(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        httplib::Server server;
        server.new_task_queue = [] { return new httplib::ThreadPool(Backend::ServerLimits{}.workers); };
        server.set_tcp_nodelay(true);
        server.set_keep_alive_max_count(100000);
        const std::string created = ToJson(FunctionAnswerBody{R"({"userId":1000000000})"});
        server.Post(R"(/1\.1/functions/([A-Za-z0-9_]{1,64}))", [&](const httplib::Request& req,
                                                                   httplib::Response& res) {
            res.set_content(req.matches[1] == "CreateUser2" ? created : std::string(R"({"result":"{}"})"),
                            "application/json");
        });
        // As the stand-in does: a listen queue long enough for fifty clients that connect at once.
        socket_t listening = INVALID_SOCKET;
        server.set_socket_options([&](socket_t sock) {
            httplib::default_socket_options(sock);
            listening = sock;
        });
        int port = server.bind_to_any_port("127.0.0.1");
        ::listen(listening, 512);
        std::thread serving([&] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::yield();
        Tally tally;
        state.ResumeTiming();
        RunClients("http://127.0.0.1:" + std::to_string(port), "bare", false, tally);
        state.PauseTiming();
        server.stop();
        serving.join();
        Report(state, tally);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareHttplibLoad)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
