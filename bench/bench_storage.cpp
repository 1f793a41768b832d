// Saving and loading a save archive of 1 MiB of models: serialise, encrypt, write the new copy,
// flush it, read it back and check it, rotate the files; and back: read, decrypt, parse, map. The
// load is measured at 0.25, 1 and 4 MiB beside the plain JSON parse of the same text, the save's
// own work beside the disk's flush.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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

void BM_SaveArchive(benchmark::State& state) {
    const ArchiveContainer archive = BigArchive();
    const SaveCipher cipher(kPassword);
    const TestSupport::TempDir folder("bench-storage");
    const auto main = folder / "1001";
    size_t size = 0;
    // The time the disk takes to flush the new copy and the folder, apart (it is the machine's).
    using Clock = std::chrono::steady_clock;
    Clock::time_point mark;
    Clock::duration flushing{};
    auto hook = [&](CommitStep step) {
        const auto now = Clock::now();
        if (step == CommitStep::SyncNew || step == CommitStep::SyncFolder) mark = now;
        if (step == CommitStep::VerifyNew) flushing += now - mark;
        return true;
    };
    Clock::duration total{};
    for (auto _ : state) {
        const auto start = Clock::now();
        const auto bytes = StorageManager::EncodeData(archive, &cipher);
        std::string error;
        if (!ArchiveFiles::Commit(main, bytes, &error, hook)) state.SkipWithError(error.c_str());
        const auto end = Clock::now();
        flushing += end - mark; // from the folder flush to the end
        total += end - start;
        size = bytes.size();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["archive_bytes"] = static_cast<double>(size);
    state.counters["flush_ms"] = std::chrono::duration<double, std::milli>(flushing).count() / n;
    // The save's own work: everything but the two flushes.
    state.counters["cpu_ms"] = std::chrono::duration<double, std::milli>(total - flushing).count() / n;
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
        const auto t0 = Clock::now();
        auto bytes = ArchiveFiles::Read(main);
        auto loaded = StorageManager::DecodeData(*bytes, &cipher);
        if (!loaded || loaded->archiveObjects.size() != 2) state.SkipWithError("the archive did not load");
        benchmark::DoNotOptimize(loaded);
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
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

BENCHMARK_MAIN();
