// The archive reader on any plain text, as a damaged or hostile file deciphers to: the reader
// gives an archive or none and never raises; an archive it gives writes back to a text that reads
// again to the same text. The models cover every kind of member the mapping knows.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <tsl/ordered_map.h>
#include <vector>

#include "engine/core/Log.h"
#include "startup/storage/StorageManager.h"
#include "startup/storage/StorageModelJson.h"

using namespace Lumo::Game::Storage;

namespace {

enum class Kind : int8_t { None = 0, Some = 3 };

struct Piece {
    int16_t Id = 0;
    std::optional<std::string> Note;
    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("Note", Note);
    }
};

struct BagModel {
    std::map<int32_t, int64_t> Items;
    tsl::ordered_map<int32_t, bool> Flags;
    uint8_t Small = 0;
    Kind Grade = Kind::None;
    template <class V> void Fields(V& v) {
        v("Items", Items);
        v("Flags", Flags);
        v("Small", Small);
        v("Grade", Grade);
    }
};

struct HeroModel {
    int32_t Level = 0;
    uint64_t Exp = 0;
    double Rate = 0;
    float Scale = 1;
    bool Locked = false;
    std::string Name;
    std::vector<Piece> Pieces;
    tsl::ordered_map<std::string, std::vector<int32_t>> Teams;
    template <class V> void Fields(V& v) {
        v("Level", Level);
        v("Exp", Exp);
        v("Rate", Rate);
        v("Scale", Scale);
        v("Locked", Locked);
        v("Name", Name);
        v("Pieces", Pieces);
        v("Teams", Teams);
    }
};

bool Setup() {
    // Every refused element warns: kept off the console, which would cost more than the reading.
    Engine::Log::SetConsoleEnabled(false);
    Engine::Log::SetHandler([](const Engine::LogEntry&) {});
    RegisterStorageModel<BagModel>("ItemSaveData");
    RegisterStorageModel<HeroModel>("Game.Runtime.Model.HeroModelData");
    return true;
}

std::span<const uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

[[noreturn]] void Broken(const char* what, const std::string& first, const std::string& second) {
    std::fprintf(stderr, "%s\n first:  %s\n second: %s\n", what, first.c_str(), second.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = Setup();
    (void)ready;
    std::optional<ArchiveContainer> archive;
    try {
        archive = StorageManager::ConvertToArchiveContainer({data, size});
    } catch (...) {
        std::fprintf(stderr, "the reader raised\n");
        std::abort();
    }
    if (!archive) return 0;
    // What was read is written and read again: the same text both times.
    const std::string text = StorageManager::ToJsonText(*archive);
    auto again = StorageManager::ConvertToArchiveContainer(Bytes(text));
    if (!again) Broken("a written archive does not read again", text, "");
    if (again->archiveObjects.size() != archive->archiveObjects.size())
        Broken("a written archive reads with other models", text, StorageManager::ToJsonText(*again));
    const std::string text2 = StorageManager::ToJsonText(*again);
    if (text2 != text) Broken("a written archive reads back to another text", text, text2);
    return 0;
}
