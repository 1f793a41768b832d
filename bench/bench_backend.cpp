// Load on the backend stand-in: 20,000 cloud calls from 50 concurrent clients, each keeping its
// connection, against the server with its database in a file. Every answer is checked: none may
// be lost or wrong. Reports calls per second.
#include <benchmark/benchmark.h>

#include <httplib.h>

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
        std::atomic<int> lost{0}, wrong{0}, done{0};
        state.ResumeTiming();

        std::vector<std::thread> clients;
        for (int c = 0; c < kClients; ++c) {
            clients.emplace_back([&, c] {
                Client client(server.BaseUrl(), settings->app.AppId);
                CreateUserReq2 create;
                create.source = "nature";
                auto user = client.Call<CreateUserResp2>("CreateUser2", create);
                if (!user) return void(lost += kCallsPerClient);
                done++;
                std::string data, hash;
                // Uploads with a growing progress, each read back: the cloud must hold the last one.
                for (int i = 1; i < kCallsPerClient; ++i) {
                    if (i % 2 == 1) {
                        data = std::string("c") + std::to_string(c) + "p" + std::to_string(i) + "AA";
                        data.resize((data.size() + 3) / 4 * 4, 'A');
                        hash = CloudService::SaveHash(data);
                        auto r = client.Call<ResponseBase>(
                            "UploadGameSaveV3", UploadGameSaveReq3{user->userId, "", hash, data, i});
                        if (!r)
                            lost++;
                        else if (!r->IsSuccess())
                            wrong++;
                    } else {
                        auto r = client.Call<GetGameSaveInfoResp>("GetGameSaveInfoV2",
                                                                  GetGameSaveInfoReq{user->userId});
                        if (!r)
                            lost++;
                        else if (!r->IsSuccess() || r->progress != i - 1 || r->hash != hash)
                            wrong++;
                    }
                    done++;
                }
            });
        }
        for (auto& t : clients)
            t.join();

        state.PauseTiming();
        server.Stop();
        serving.join();
        state.counters["calls"] = done.load();
        state.counters["lost"] = lost.load();
        state.counters["wrong"] = wrong.load();
        state.counters["calls_per_second"] =
            benchmark::Counter(static_cast<double>(done.load()), benchmark::Counter::kIsRate);
        state.ResumeTiming();
        if (lost || wrong) {
            std::fprintf(stderr, "bench_backend: %d calls lost, %d answered wrongly\n", lost.load(),
                         wrong.load());
            state.SkipWithError("calls were lost or answered wrongly");
        }
    }
}
BENCHMARK(BM_StandinLoad)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
