// Decoding speed of the config pack: the demo pack, its commerce and event tables against its
// gameplay tables (the same decoding, so their byte rates should match), and a synthetic pack of
// about 20 MiB.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "config/AllTables.h"
#include "config/ConfigPack.h"
#include "config/PackWriter.h"
#include "config/TableWriter.h"
#include "config/Tables.h"
#include "config/items/ItemTables.h"
#include "config/text/TextMapper.h"

namespace {

// Runs the whole decoding path: the pack is split into per-file bytes, then Tables::Load asks the
// callback for each file by name. A file absent from the pack makes data.at throw instead of
// yielding an empty table.
void LoadPack(const std::vector<uint8_t>& pack) {
    cfg::ConfigData data = cfg::ParsePack(pack);
    cfg::Tables tables;
    tables.Load([&data](const std::string& file) { return cfg::TableBuffer(data.at(file), file); });
    // Makes the result count as used, so the compiler can't discard the decoding.
    benchmark::DoNotOptimize(tables.Item);
}

void BM_DecodeDemoPack(benchmark::State& state) {
    auto dir = std::filesystem::path(GAME_SOURCE_DIR) / "content/config";
    // The pack is built before the timed loop, so reading and encoding the sources isn't measured.
    const std::vector<uint8_t> pack = cfg::BuildPack(dir);
    for (auto _ : state)
        LoadPack(pack);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * pack.size()));
}
BENCHMARK(BM_DecodeDemoPack)->Unit(benchmark::kMicrosecond);

// The registry names of the commerce and event domains.
struct NameSet {
    std::set<std::string_view> names;
    // Gives NameSet the Add call that the Register functions make for each table. Only the type T
    // matters, so the member pointer goes unnamed. The set keeps views, not copies, so the names
    // must outlive it.
    template <class T> void Add(const T* cfg::Tables::*) { names.insert(T::RegistryName); }
};

// The set is built once, on the first call, and the returned reference stays valid afterwards.
// Adding or removing a Register call here moves that domain's tables between the two sides that
// DecodeSide measures.
const std::set<std::string_view>& CommerceNames() {
    static const NameSet set = [] {
        NameSet s;
        cfg::RegisterShopTables(s);
        cfg::RegisterMallTables(s);
        cfg::RegisterStoreTables(s);
        cfg::RegisterGiftTables(s);
        cfg::RegisterPassTables(s);
        cfg::RegisterTaskTables(s);
        cfg::RegisterGuideTables(s);
        cfg::RegisterEventTables(s);
        return s;
    }();
    return set.names;
}

// Builds the tables of one side (commerce or not) of the demo pack, `rounds` times per iteration.
void DecodeSide(benchmark::State& state, bool commerce) {
    auto dir = std::filesystem::path(GAME_SOURCE_DIR) / "content/config";
    const std::vector<uint8_t> pack = cfg::BuildPack(dir);
    const cfg::ConfigData data = cfg::ParsePack(pack);
    std::vector<std::pair<const cfg::TableBinding*, std::span<const uint8_t>>> side;
    int64_t bytes = 0;
    for (auto& b : cfg::Tables::Registry().Bindings()) {
        // Keeps a table when its membership equals the side asked for. With commerce false, a name
        // outside the set gives false != false and stays, while a commerce name gives true !=
        // false and is skipped. The two sides therefore split the registry with no overlap.
        if ((CommerceNames().count(b.info->registryName) != 0) != commerce) continue;
        auto span = data.at(b.info->fileName);
        // Stores the binding's address, so the registry's list must stay in place while the timed
        // loop runs.
        side.emplace_back(&b, span);
        bytes += static_cast<int64_t>(span.size());
    }
    for (auto _ : state)
        for (auto& [b, span] : side) {
            // Every pass makes a new buffer over the same bytes, because a table is decoded from
            // it each time. The table is destroyed at the end of the pass, so freeing it is part
            // of the measured time.
            cfg::TableBuffer buf(span, b->info->fileName);
            auto table = b->create(buf);
            benchmark::DoNotOptimize(table.get());
        }
    state.counters["tables"] = static_cast<double>(side.size());
    state.counters["KiB"] = static_cast<double>(bytes) / 1024;
    // Only the chosen side's bytes are counted, which makes the two byte rates comparable although
    // the sides differ in size.
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_DecodeGameplayTables(benchmark::State& state) {
    DecodeSide(state, false);
}
BENCHMARK(BM_DecodeGameplayTables)->Unit(benchmark::kMicrosecond);

void BM_DecodeCommerceTables(benchmark::State& state) {
    DecodeSide(state, true);
}
BENCHMARK(BM_DecodeCommerceTables)->Unit(benchmark::kMicrosecond);

// Every registered table present, with the item and text tables grown to about 20 MiB.
std::vector<uint8_t> SyntheticPack() {
    auto dir = std::filesystem::path(GAME_SOURCE_DIR) / "content/config";
    cfg::ConfigData demo;
    const std::vector<uint8_t> base = cfg::BuildPack(dir);
    demo = cfg::ParsePack(base);
    // Copies every demo table except the two that are replaced below, so the loader still finds
    // each file and no name appears twice.
    std::vector<cfg::PackEntry> entries;
    for (auto& [name, bytes] : demo)
        if (name != "items_item" && name != "textmapper")
            entries.push_back({name, {bytes.begin(), bytes.end()}});

    constexpr int kItems = 66000, kTexts = 132000;
    cfg::TableWriter items;
    // The row count goes ahead of the rows and must equal the number of WriteFields calls that
    // follow. The text table is written the same way.
    items.WriteInt(kItems);
    for (int i = 0; i < kItems; ++i) {
        cfg::Items::ItemCfg row;
        // IDs start at 1 and don't repeat. The first row has ID 1 and a name ending in 0, and its
        // localisation keys use the ID, as in Items.Item.1.Name.
        row.ID = i + 1;
        row.Name = "道具名称" + std::to_string(i);
        row.Name_l10n_key = "Items.Item." + std::to_string(i + 1) + ".Name";
        row.Type = 99;
        row.BuyPrice = cfg::item::Simple(1002, 50 + i);
        // Cycles through IDs 1 to 500: i = 499 gives 500 and i = 500 gives 1 again.
        row.ExChange = cfg::item::Simple(i % 500 + 1, 1);
        row.AltasName = "IconItem";
        row.Icon = "icon_" + std::to_string(i);
        row.Desc = "这是一件用于测试解码速度的道具，描述文字略长一些。";
        row.Desc_l10n_key = "Items.Item." + std::to_string(i + 1) + ".Desc";
        cfg::WriteFields(row, items);
    }
    cfg::TableWriter texts;
    texts.WriteInt(kTexts);
    for (int i = 0; i < kTexts; ++i) {
        cfg::TextMapperCfg row;
        row.Key = "Synthetic.Text." + std::to_string(i);
        row.OriginText = "中文原文第" + std::to_string(i) + "条";
        row.Eng = "English text number " + std::to_string(i);
        cfg::WriteFields(row, texts);
    }
    entries.push_back({"items_item", items.Take()});
    entries.push_back({"textmapper", texts.Take()});
    return cfg::EncodePack(entries);
}

void BM_DecodeSyntheticPack(benchmark::State& state) {
    const std::vector<uint8_t> pack = SyntheticPack();
    // Reports the size actually built, since it follows from the row counts and string lengths and
    // isn't set anywhere.
    state.counters["MiB"] = static_cast<double>(pack.size()) / (1 << 20);
    for (auto _ : state)
        LoadPack(pack);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * pack.size()));
}
BENCHMARK(BM_DecodeSyntheticPack)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
