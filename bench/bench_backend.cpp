// Load on the backend stand-in: 50 concurrent clients, each keeping its connection and logged in
// as its own account, against the server with its database in a file and in memory. Reads (the
// save's info) and uploads of a real save's size (21 KB of save text) are measured apart, then
// mixed as a session has them (seven reads, a profile update, an upload and another read in ten
// calls; the reads are timed apart in the mix too). Every answer is checked: none may be lost,
// refused or wrong. Each repetition runs the stand-in and, beside it, a bare server of the same
// HTTP library that answers the same clients' same calls with fixed records of the stand-in's
// answers' sizes (the most the library itself gives), the two in turns, so that a busy machine
// slows both alike; it reports both rates and their ratio (every repetition's in --benchmark_out).
#include <benchmark/benchmark.h>

#include <httplib.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "startup/backend/Base64.h"
#include "startup/backend/CloudService.h"
#include "startup/backend/GameRecords.h"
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
constexpr int kReadsPerClient = 400;     // 20,000 in all
constexpr int kUploadsPerClient = 100;   // 5,000 in all
constexpr int kMixedPerClient = 400;     // 20,000 in all, a tenth of them uploads
constexpr size_t kSaveBytes = 16 * 1024; // 21 KB as save text
constexpr int kBareThreads = 128;

enum class Load { Reads, Uploads, Mix };

// The call a mixed session makes at step `i`.
enum class Step { Read, Profile, Upload };
Step MixStep(int i) {
    switch (i % 10) {
    case 4:
        return Step::Profile;
    case 8:
        return Step::Upload;
    default:
        return Step::Read;
    }
}

struct Client {
    httplib::Client http;
    httplib::Headers headers;
    std::map<std::string, size_t> answerBytes; // the largest answer of each function
    explicit Client(const std::string& url, const std::string& appId)
        : http(url), headers{{"X-LC-Id", appId}, {"X-LC-Prod", "1"}} {
        http.set_keep_alive(true);
        http.set_tcp_nodelay(true);
        // The machine may be busy with other work; a slow answer is not a lost one.
        http.set_read_timeout(30, 0);
        http.set_write_timeout(30, 0);
    }
    void LogIn(int32_t userId, const std::string& authId) {
        headers.emplace(TapTapService::kCallerUserHeader, std::to_string(userId));
        headers.emplace(TapTapService::kCallerAuthHeader, authId);
    }
    // The answer record, or nothing when the call was lost.
    template <class Resp> std::optional<Resp> Post(const char* name, const std::string& body) {
        std::string path = "/1.1/functions/";
        path.append(name);
        auto res = http.Post(path.c_str(), headers, body, "application/json");
        if (!res || res->status != 200) {
            std::fprintf(stderr, "bench_backend: %s: %s\n", name,
                         res ? std::to_string(res->status).c_str() : httplib::to_string(res.error()).c_str());
            return std::nullopt;
        }
        size_t& most = answerBytes[name];
        most = std::max(most, res->body.size());
        try {
            return FromJson<Resp>(FromJson<FunctionAnswerBody>(res->body).result);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    template <class Resp, class Req> std::optional<Resp> Call(const char* name, const Req& req) {
        return Post<Resp>(name, TapTapService::FunctionBody(ToJson(req)));
    }
};

struct Tally {
    std::atomic<int> lost{0}, wrong{0}, done{0};
    std::atomic<int> reads{0};               // of them the reads
    std::atomic<int64_t> readNanoseconds{0}; // the clients' time waiting for their reads
    std::mutex sizesMutex;
    std::map<std::string, size_t> answerBytes; // the largest answer of each function

    void AddSizes(const std::map<std::string, size_t>& sizes) {
        std::lock_guard lock(sizesMutex);
        for (auto& [name, n] : sizes)
            answerBytes[name] = std::max(answerBytes[name], n);
    }
};

// A save's text of the real size, distinct per client and progress.
std::string SaveText(int client, int progress) {
    std::vector<uint8_t> bytes(kSaveBytes);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(
            (i * 131 + static_cast<size_t>(client) * 7 + static_cast<size_t>(progress)) & 0xff);
    return Base64::Encode(bytes);
}

// One client: its account, then its calls. The request bodies are made before the clock runs,
// as a game has them ready; `check` also compares each answer with what was stored.
void RunClient(const std::string& url, const std::string& appId, Load load, bool check, int c, Tally& tally,
               std::atomic<int>& ready) {
    Client client(url, appId);
    CreateUserReq2 create;
    create.source = "nature";
    create.authId = "bench-device-";
    create.authId.append(std::to_string(c));
    auto user = client.Call<CreateUserResp2>("CreateUser2", create);
    const int calls = load == Load::Reads     ? kReadsPerClient
                      : load == Load::Uploads ? kUploadsPerClient
                                              : kMixedPerClient;
    if (!user) {
        tally.lost += calls;
        ++ready;
        return;
    }
    client.LogIn(user->userId, create.authId);
    std::vector<std::string> bodies;
    std::vector<std::string> hashes;
    if (load == Load::Uploads) {
        for (int i = 1; i <= calls; ++i) {
            const std::string data = SaveText(c, i);
            hashes.push_back(CloudService::SaveHash(data));
            bodies.push_back(TapTapService::FunctionBody(
                ToJson(UploadGameSaveReq3{user->userId, create.authId, hashes.back(), data, i})));
        }
    } else {
        // One save to read back.
        const std::string data = SaveText(c, 1);
        hashes.push_back(CloudService::SaveHash(data));
        auto r = client.Call<ResponseBase>(
            "UploadGameSaveV3", UploadGameSaveReq3{user->userId, create.authId, hashes.back(), data, 1});
        if (check && (!r || !r->IsSuccess())) ++tally.wrong;
        bodies.push_back(TapTapService::FunctionBody(ToJson(GetGameSaveInfoReq{user->userId})));
    }
    // The mix's profile updates and uploads (progress 2, 3, ...), each body made once.
    std::vector<std::string> profiles, uploads;
    if (load == Load::Mix)
        for (int i = 0; i < calls; ++i) {
            if (MixStep(i) == Step::Profile)
                profiles.push_back(
                    TapTapService::FunctionBody(ToJson(Game::Service::Protocol::UpdatePlayerDataReq{
                        user->userId, "P" + std::to_string(c) + "s" + std::to_string(i), "90001", 60001,
                        true})));
            if (MixStep(i) == Step::Upload) {
                const int progress = static_cast<int>(uploads.size()) + 2;
                const std::string data = SaveText(c, progress);
                hashes.push_back(CloudService::SaveHash(data));
                uploads.push_back(TapTapService::FunctionBody(
                    ToJson(UploadGameSaveReq3{user->userId, create.authId, hashes.back(), data, progress})));
            }
        }
    ++ready;
    while (ready.load() < kClients)
        std::this_thread::yield();
    auto read = [&](int progress) {
        const auto start = std::chrono::steady_clock::now();
        auto r = client.Post<GetGameSaveInfoResp>("GetGameSaveInfoV2", bodies[0]);
        tally.readNanoseconds +=
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
                .count();
        ++tally.reads;
        if (!r)
            ++tally.lost;
        else if (check && (!r->IsSuccess() || r->progress != progress ||
                           r->hash != hashes[static_cast<size_t>(progress - 1)]))
            ++tally.wrong;
    };
    size_t profile = 0, upload = 0;
    for (int i = 0; i < calls; ++i) {
        if (load == Load::Mix) {
            switch (MixStep(i)) {
            case Step::Read:
                read(static_cast<int>(upload) + 1);
                break;
            case Step::Profile: {
                auto r = client.Post<ResponseBase>("UpdatePlayerInfo", profiles[profile++]);
                if (!r)
                    ++tally.lost;
                else if (check && !r->IsSuccess())
                    ++tally.wrong;
                break;
            }
            case Step::Upload: {
                auto r = client.Post<ResponseBase>("UploadGameSaveV3", uploads[upload++]);
                if (!r)
                    ++tally.lost;
                else if (check && !r->IsSuccess())
                    ++tally.wrong;
                break;
            }
            }
        } else if (load == Load::Uploads) {
            auto r = client.Post<ResponseBase>("UploadGameSaveV3", bodies[static_cast<size_t>(i)]);
            if (!r)
                ++tally.lost;
            else if (check && !r->IsSuccess())
                ++tally.wrong;
        } else {
            read(1);
        }
        ++tally.done;
    }
    tally.AddSizes(client.answerBytes);
}

// The 50 clients' calls against `url`, timed from the moment all have their accounts and bodies.
double RunClients(const std::string& url, const std::string& appId, Load load, bool check, Tally& tally) {
    std::atomic<int> ready{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c)
        clients.emplace_back([&, c] { RunClient(url, appId, load, check, c, tally, ready); });
    while (ready.load() < kClients)
        std::this_thread::yield();
    const auto start = std::chrono::steady_clock::now();
    for (auto& t : clients)
        t.join();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A run's rates: all its calls, and its reads alone (as many as the clients made, over the time
// they spent waiting for them, per client).
struct Rates {
    double calls = 0, reads = 0;
};
Rates RatesOf(const Tally& tally, double seconds) {
    Rates r;
    r.calls = static_cast<double>(tally.done.load()) / seconds;
    if (tally.reads && tally.readNanoseconds)
        r.reads = static_cast<double>(tally.reads.load()) * kClients /
                  (static_cast<double>(tally.readNanoseconds.load()) * 1e-9);
    return r;
}

enum class Database { File, Memory };

// The stand-in on a fresh database; the clients' run's time.
double RunStandin(const Backend::StandinSettings& settings, Database kind,
                  const std::filesystem::path& folder, Load load, Tally& tally) {
    std::string path = ":memory:";
    if (kind == Database::File) {
        path = (folder / "standin.db").string();
        for (auto* ext : {"", "-wal", "-shm"})
            std::filesystem::remove(path + ext);
        std::filesystem::remove_all(path + ".saves");
    }
    Backend::Store store(path);
    Backend::CloudFunctions functions(store, settings);
    functions.CreateSchema();
    Backend::StandinServer server(functions, settings);
    server.Bind(0);
    std::thread serving([&] { server.Listen(); });
    while (!server.IsRunning())
        std::this_thread::yield();
    const double seconds = RunClients(server.BaseUrl(), settings.app.AppId, load, true, tally);
    server.Stop();
    serving.join();
    return seconds;
}

// The library's own server, answering each call with a fixed record of the size the stand-in's
// answer to it had (blanks make up the difference): no store, no checks. Its pool keeps a thread
// on each kept connection, so it has more than there are clients.
double RunBare(const std::map<std::string, size_t>& answerBytes, Load load, Tally& tally) {
    auto padded = [&](std::string record, const std::string& function) {
        auto it = answerBytes.find(function);
        if (it != answerBytes.end() && it->second > record.size())
            record.insert(record.size() - 1, it->second - record.size(), ' ');
        return record;
    };
    std::map<std::string, std::string> answers;
    for (const char* f : {"CreateUser2", "UploadGameSaveV3", "GetGameSaveInfoV2", "UpdatePlayerInfo"})
        answers[f] =
            padded(std::strcmp(f, "CreateUser2") == 0 ? ToJson(FunctionAnswerBody{R"({"userId":1000000000})"})
                                                      : std::string(R"({"result":"{}"})"),
                   f);
    httplib::Server server;
    server.new_task_queue = [] { return new httplib::ThreadPool(kBareThreads); };
    server.set_tcp_nodelay(true);
    server.set_keep_alive_max_count(100000);
    server.set_payload_max_length(Backend::ServerLimits{}.maxSaveBody);
    server.Post(R"(/1\.1/functions/([A-Za-z0-9_]{1,64}))",
                [&](const httplib::Request& req, httplib::Response& res) {
                    auto it = answers.find(req.matches[1]);
                    res.set_content(it != answers.end() ? it->second : std::string(R"({"result":"{}"})"),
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
    const double seconds = RunClients("http://127.0.0.1:" + std::to_string(port), "bare", load, false, tally);
    server.stop();
    serving.join();
    return seconds;
}

// One repetition: the stand-in and the bare server in turn (which goes first alternates between
// repetitions; the bare server answers with the sizes of the stand-in's last run).
void RunLoad(benchmark::State& state, Load load, Database kind) {
    std::string error;
    auto settings = Backend::StandinSettings::Read(GAME_SOURCE_DIR "/content/settings", &error);
    if (!settings) {
        state.SkipWithError(error.c_str());
        return;
    }
    TestSupport::TempDir dir("bench-standin");
    static std::map<std::string, size_t> answerBytes;
    static int repetition = 0;
    for (auto _ : state) {
        Tally standin, bare;
        double standinSeconds = 0, bareSeconds = 0;
        const bool standinFirst = answerBytes.empty() || repetition++ % 2 == 0;
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn == 0) == standinFirst) {
                standinSeconds = RunStandin(*settings, kind, dir.Path(), load, standin);
                answerBytes = standin.answerBytes;
            } else {
                bareSeconds = RunBare(answerBytes, load, bare);
            }
        }
        state.SetIterationTime(standinSeconds);
        const Rates s = RatesOf(standin, standinSeconds), b = RatesOf(bare, bareSeconds);
        state.counters["calls"] = standin.done.load();
        state.counters["lost"] = standin.lost.load() + bare.lost.load();
        state.counters["wrong"] = standin.wrong.load();
        state.counters["calls_per_second"] = s.calls;
        state.counters["bare_calls_per_second"] = b.calls;
        state.counters["ratio"] = s.calls / b.calls;
        if (load == Load::Mix) {
            state.counters["reads_per_second"] = s.reads;
            state.counters["bare_reads_per_second"] = b.reads;
            state.counters["reads_ratio"] = s.reads / b.reads;
        }
        if (standin.lost || standin.wrong || bare.lost) {
            std::fprintf(
                stderr,
                "bench_backend: %d calls lost (%d of the bare server's), %d answered wrongly or refused\n",
                standin.lost.load() + bare.lost.load(), bare.lost.load(), standin.wrong.load());
            state.SkipWithError("calls were lost, refused or answered wrongly");
        }
    }
}
void BM_ReadsFile(benchmark::State& state) {
    RunLoad(state, Load::Reads, Database::File);
}
void BM_ReadsMemory(benchmark::State& state) {
    RunLoad(state, Load::Reads, Database::Memory);
}
void BM_UploadsFile(benchmark::State& state) {
    RunLoad(state, Load::Uploads, Database::File);
}
void BM_UploadsMemory(benchmark::State& state) {
    RunLoad(state, Load::Uploads, Database::Memory);
}
void BM_MixFile(benchmark::State& state) {
    RunLoad(state, Load::Mix, Database::File);
}
void BM_MixMemory(benchmark::State& state) {
    RunLoad(state, Load::Mix, Database::Memory);
}

#define BACKEND_LOAD(fn)                                                                                     \
    BENCHMARK(fn)                                                                                            \
        ->Iterations(1)                                                                                      \
        ->Repetitions(5)                                                                                     \
        ->DisplayAggregatesOnly(true)                                                                        \
        ->Unit(benchmark::kMillisecond)                                                                      \
        ->UseManualTime()
BACKEND_LOAD(BM_ReadsFile);
BACKEND_LOAD(BM_ReadsMemory);
BACKEND_LOAD(BM_UploadsFile);
BACKEND_LOAD(BM_UploadsMemory);
BACKEND_LOAD(BM_MixFile);
BACKEND_LOAD(BM_MixMemory);

} // namespace

BENCHMARK_MAIN();
