// Saving and loading a save archive of 1 MiB of models: serialise, encrypt, write the new copy,
// flush it, read it back and check it, rotate the files; and back: read, decrypt, parse, map. The
// load is measured at 0.25, 1 and 4 MiB beside the plain JSON parse of the same text; the save's
// own CPU work (text, cipher, file steps, each its own figure) apart from the disk's flush.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/utils/detail/Digest.h"
#include "startup/storage/ArchiveFiles.h"
#include "startup/storage/StorageManager.h"
#include "startup/storage/StorageModelJson.h"
#include "tests/support/TempDir.h"

using namespace Lumo::Game::Storage;
namespace fs = std::filesystem;

namespace {

struct Equip {
    int32_t Id = 0;
    int32_t Level = 0;
    int64_t Exp = 0;
    std::string Name;
    std::vector<int32_t> Gems;
    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("Level", Level);
        v("Exp", Exp);
        v("Name", Name);
        v("Gems", Gems);
    }
};

struct BagSave {
    std::vector<Equip> Equips;
    std::map<int32_t, int64_t> Items;
    template <class V> void Fields(V& v) {
        v("Equips", Equips);
        v("Items", Items);
    }
};

constexpr const char* kPassword = "Bench0Save1Password2abcdefghijkl";

// About `kib` KiB of archive text in two models (1 MiB: 5,000 equipment records and a map of
// 7,000 items in each).
ArchiveContainer BigArchive(int64_t kib = 1024) {
    static const StorageModelType& equips =
        RegisterStorageModel<BagSave>("Game.Runtime.Model.EquipModelData");
    ArchiveContainer c;
    c.progress = 41;
    c.userId = 1001;
    const int64_t equipCount = 5000 * kib / 1024, itemCount = 7000 * kib / 1024;
    for (int m = 0; m < 2; ++m) {
        auto bag = std::make_shared<BagSave>();
        for (int i = 0; i < equipCount; ++i)
            bag->Equips.push_back(
                {i, i % 90, int64_t(i) * 123457, "装备-" + std::to_string(i), {i, i + 1, i + 2}});
        for (int i = 0; i < itemCount; ++i)
            bag->Items[100000 + i] = int64_t(i) * 7919;
        c.archiveObjects.push_back({bag, equips.assembly, equips.type, &equips});
    }
    return c;
}

// Thread CPU time: what the save itself costs, whatever else the machine runs meanwhile.
double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// The save's two steps before any file work, as StorageManager::EncodeData runs them: the text,
// then its cipher (key derivation included).
std::vector<uint8_t> SaveText(const ArchiveContainer& archive) {
    return StorageManager::ToJsonBytes(archive, SaveCipher::kHeaderSize);
}
std::vector<uint8_t> SaveCipherText(std::vector<uint8_t>&& text, const SaveCipher& cipher) {
    cipher.EncryptInPlace(text);
    return std::move(text);
}

void BM_SaveArchive(benchmark::State& state) {
    const ArchiveContainer archive = BigArchive();
    const SaveCipher cipher(kPassword);
    const TestSupport::TempDir folder("bench-storage");
    const auto main = folder / "1001";
    size_t size = 0;
    // Each stretch between two steps, timed apart by the clock and by the thread's CPU: the two
    // flushes (the new copy's and the folder's, with what follows it) are the disk's; the text, the
    // cipher and the file steps between the flushes are the save's own work.
    using Clock = std::chrono::steady_clock;
    enum Part { Text, Cipher, Write, Flush, Verify, Rename, FolderFlush, kParts };
    Clock::duration parts[kParts]{};
    double cpuParts[kParts]{};
    double cpuMark = 0;
    Clock::time_point mark;
    int part = Text;
    auto next = [&](int to) {
        const auto now = Clock::now();
        const double c = ThreadCpuMs();
        parts[part] += now - mark;
        cpuParts[part] += c - cpuMark;
        mark = now;
        cpuMark = c;
        part = to;
    };
    auto hook = [&](CommitStep step) {
        switch (step) {
        case CommitStep::WriteNew:
            next(Write);
            break;
        case CommitStep::SyncNew:
            next(Flush);
            break;
        case CommitStep::VerifyNew:
            next(Verify);
            break;
        case CommitStep::KeepBackup:
            next(Rename);
            break;
        case CommitStep::ReplaceMain:
            break;
        case CommitStep::SyncFolder:
            next(FolderFlush);
            break;
        }
        return true;
    };
    int writes = 0;
    for (auto _ : state) {
        mark = Clock::now();
        cpuMark = ThreadCpuMs();
        part = Text;
        auto text = SaveText(archive);
        next(Cipher);
        const auto bytes = SaveCipherText(std::move(text), cipher);
        std::string error;
        if (!ArchiveFiles::Commit(main, bytes, &error, [&](CommitStep step) {
                writes += step == CommitStep::WriteNew;
                return hook(step);
            }))
            state.SkipWithError(error.c_str());
        next(Text);
        size = bytes.size();
    }
    const double n = static_cast<double>(state.iterations());
    if (writes != state.iterations()) state.SkipWithError("the archive was not written once a save");
    auto ms = [n](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count() / n; };
    state.counters["archive_bytes"] = static_cast<double>(size);
    state.counters["flush_ms"] = ms(parts[Flush] + parts[FolderFlush]);
    // The save's own work by the clock (everything but the two flushes)...
    state.counters["own_ms"] = ms(parts[Text] + parts[Cipher] + parts[Write] + parts[Verify] + parts[Rename]);
    // ...and by the thread's CPU, whole and in its three parts: the text, its cipher, the file
    // steps between the flushes (write, read-back check, renames).
    const double files = cpuParts[Write] + cpuParts[Verify] + cpuParts[Rename];
    state.counters["own_cpu_ms"] = (cpuParts[Text] + cpuParts[Cipher] + files) / n;
    state.counters["text_cpu_ms"] = cpuParts[Text] / n;
    state.counters["cipher_cpu_ms"] = cpuParts[Cipher] / n;
    state.counters["files_cpu_ms"] = files / n;
    state.counters["write_cpu_ms"] = cpuParts[Write] / n;
    state.counters["verify_cpu_ms"] = cpuParts[Verify] / n;
    state.counters["rename_cpu_ms"] = cpuParts[Rename] / n;
}

void BM_LoadArchive(benchmark::State& state) {
    const SaveCipher cipher(kPassword);
    const TestSupport::TempDir folder("bench-storage");
    const auto main = folder / "1001";
    std::string error;
    ArchiveFiles::Commit(main, StorageManager::EncodeData(BigArchive(state.range(0)), &cipher), &error);
    for (auto _ : state) {
        auto bytes = ArchiveFiles::Read(main);
        auto archive = StorageManager::DecodeData(*bytes, &cipher);
        if (!archive || archive->archiveObjects.size() != 2) state.SkipWithError("the archive did not load");
        benchmark::DoNotOptimize(archive);
    }
    state.counters["archive_bytes"] = static_cast<double>(fs::file_size(main));
}

// The peer: nlohmann::json::parse (sorted objects, no order kept) of the same text.
void BM_PlainJsonParse(benchmark::State& state) {
    const std::string text = StorageManager::ToJsonText(BigArchive(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.counters["text_bytes"] = static_cast<double>(text.size());
}

// Both in turn in every iteration, so a busy machine slows both alike: the whole load (read,
// decipher, parse, map) over the plain parse of its text.
void BM_LoadVersusPlainParse(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const SaveCipher cipher(kPassword);
    const TestSupport::TempDir folder("bench-storage");
    const auto main = folder / "1001";
    const ArchiveContainer archive = BigArchive(state.range(0));
    const std::string text = StorageManager::ToJsonText(archive);
    std::string error;
    ArchiveFiles::Commit(main, StorageManager::EncodeData(archive, &cipher), &error);
    Clock::duration load{}, parse{};
    for (auto _ : state) {
        // Each side's result is freed inside its own time.
        const auto t0 = Clock::now();
        {
            auto bytes = ArchiveFiles::Read(main);
            auto loaded = StorageManager::DecodeData(*bytes, &cipher);
            if (!loaded || loaded->archiveObjects.size() != 2)
                state.SkipWithError("the archive did not load");
            benchmark::DoNotOptimize(loaded);
        }
        const auto t1 = Clock::now();
        {
            auto parsed = nlohmann::json::parse(text);
            benchmark::DoNotOptimize(parsed);
        }
        const auto t2 = Clock::now();
        load += t1 - t0;
        parse += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["load_ms"] = std::chrono::duration<double, std::milli>(load).count() / n;
    state.counters["parse_ms"] = std::chrono::duration<double, std::milli>(parse).count() / n;
    state.counters["ratio"] = std::chrono::duration<double>(load) / std::chrono::duration<double>(parse);
    state.counters["text_bytes"] = static_cast<double>(text.size());
}

// Where the time of a save goes: the text alone.
void BM_SerialiseArchive(benchmark::State& state) {
    const ArchiveContainer archive = BigArchive();
    for (auto _ : state)
        benchmark::DoNotOptimize(StorageManager::ToJsonText(archive));
}

// ...and the text with its encryption (key derivation included), before any file work.
void BM_EncodeArchive(benchmark::State& state) {
    const ArchiveContainer archive = BigArchive();
    const SaveCipher cipher(kPassword);
    for (auto _ : state)
        benchmark::DoNotOptimize(StorageManager::EncodeData(archive, &cipher));
}

// The cipher's key derivation alone (PBKDF2-HMAC-SHA1, 1000 rounds, a fresh salt every save).
void BM_SaveKeyDerivation(benchmark::State& state) {
    const std::string password = kPassword;
    std::vector<uint8_t> salt(32, 0x5A);
    for (auto _ : state) {
        ++salt[0];
        benchmark::DoNotOptimize(Lumo::Utils::detail::Pbkdf2Sha1(
            {reinterpret_cast<const uint8_t*>(password.data()), password.size()}, salt, 1000, 32));
    }
}

} // namespace

// Sizes in KiB of archive text: a load linear in the size keeps its ratio to the plain parse.
void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(256)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_SaveArchive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadVersusPlainParse)->Apply(Sizes);
BENCHMARK(BM_LoadArchive)->Apply(Sizes);
BENCHMARK(BM_PlainJsonParse)->Apply(Sizes);
BENCHMARK(BM_SerialiseArchive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeArchive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveKeyDerivation)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
