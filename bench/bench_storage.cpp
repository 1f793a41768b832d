// Saving and loading a save archive of 1 MiB of models: serialise, encrypt, write the new copy,
// flush it, read it back and check it, rotate the files; and back: read, decrypt, parse, map.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "startup/storage/ArchiveFiles.h"
#include "startup/storage/StorageManager.h"
#include "startup/storage/StorageModelJson.h"
#include "tests/support/TempDir.h"

using namespace Lumo::Game::Storage;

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

// About 1 MiB of archive text in two models.
ArchiveContainer BigArchive() {
    const StorageModelType& equips = RegisterStorageModel<BagSave>("Game.Runtime.Model.EquipModelData");
    ArchiveContainer c;
    c.progress = 41;
    c.userId = 1001;
    for (int m = 0; m < 2; ++m) {
        auto bag = std::make_shared<BagSave>();
        for (int i = 0; i < 5000; ++i)
            bag->Equips.push_back(
                {i, i % 90, int64_t(i) * 123457, "装备-" + std::to_string(i), {i, i + 1, i + 2}});
        for (int i = 0; i < 7000; ++i)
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
    for (auto _ : state) {
        const auto bytes = StorageManager::EncodeData(archive, &cipher);
        std::string error;
        if (!ArchiveFiles::Commit(main, bytes, &error, hook)) state.SkipWithError(error.c_str());
        flushing += Clock::now() - mark; // from the folder flush to the end
        size = bytes.size();
    }
    state.counters["archive_bytes"] = static_cast<double>(size);
    state.counters["flush_ms"] =
        std::chrono::duration<double, std::milli>(flushing).count() / static_cast<double>(state.iterations());
}

void BM_LoadArchive(benchmark::State& state) {
    const SaveCipher cipher(kPassword);
    const TestSupport::TempDir folder("bench-storage");
    const auto main = folder / "1001";
    std::string error;
    ArchiveFiles::Commit(main, StorageManager::EncodeData(BigArchive(), &cipher), &error);
    for (auto _ : state) {
        auto bytes = ArchiveFiles::Read(main);
        auto archive = StorageManager::DecodeData(*bytes, &cipher);
        if (!archive || archive->archiveObjects.size() != 2) state.SkipWithError("the archive did not load");
        benchmark::DoNotOptimize(archive);
    }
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

BENCHMARK(BM_SaveArchive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadArchive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SerialiseArchive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeArchive)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
