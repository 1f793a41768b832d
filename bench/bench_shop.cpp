// The shop's two heavy operations: a 1000-draw at the equipment box (the rolls and their grant)
// and the payout of a full 24-hour idle span (1,440 minute-rolls merged, then granted).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/ConfigManager.h"
#include "config/ConfigPack.h"
#include "config/PackWriter.h"
#include "config/Tables.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "framework/architecture/LocalArchitecture.h"
#include "framework/utils/TimeUtil.h"
#include "game/common/ItemHelper.h"
#include "game/common/RandomSystem.h"
#include "game/features/shop/MainViewModel.h"
#include "game/features/shop/MainViewSystem.h"
#include "game/features/shop/ShopEvents.h"
#include "game/features/shop/ShopModel.h"
#include "game/features/shop/ShopSystem.h"
#include "game/features/stages/ChapterModle.h"

namespace {

using namespace Game::Runtime;

// Must stay equal to the Id in ThousandCost below and to an item row, since the draw is paid with
// this item.
constexpr int32_t kTicket = 5001;

// Builds the JSON for a small config. Every registered table first gets an empty source, an object
// for single-record tables and an array for the others, so the pack has an entry for each. The
// tables the shop needs are then overwritten.
std::map<std::string, std::string> Sources() {
    std::map<std::string, std::string> s;
    for (auto& b : cfg::Tables::Registry().Bindings())
        s[b.info->fileName] = b.info->mode == cfg::TableMode::One ? "{}" : "[]";
    s["items_item"] = R"([
 {"ID": 1001, "Name": "银两", "Flag": "Silver", "Type": 97, "Quality": "R"},
 {"ID": 1003, "Name": "体力", "Flag": "TiLi", "Type": 99, "Quality": "R"},
 {"ID": 5001, "Name": "抽奖券", "Type": 99, "BagType": 2, "Quality": "R"},
 {"ID": 20001, "Name": "玄铁", "Type": 99, "BagType": 2, "Quality": "R"},
 {"ID": 20002, "Name": "灵石", "Type": 99, "BagType": 2, "Quality": "SR"},
 {"ID": 10001, "Name": "铁剑", "Type": 1, "Quality": "R"},
 {"ID": 10002, "Name": "玄剑", "Type": 1, "Quality": "SR"},
 {"ID": 10003, "Name": "神剑", "Type": 1, "Quality": "SSR"}])";
    // Every ID in these pools has a row in the item table above. The pools mix equipment of Type 1
    // with bag items of Type 99, so the draws grant both kinds.
    s["items_randomitempool"] = R"([
 {"ID": 7001, "ItemPools": [{"ID": 10001, "Weight": 8}, {"ID": 20001, "Weight": 2}]},
 {"ID": 7002, "ItemPools": [{"ID": 10002, "Weight": 1}, {"ID": 20002, "Weight": 1}]},
 {"ID": 7003, "ItemPools": [{"ID": 10003, "Weight": 1.0}]}])";
    // Card pool 11 picks among the three item pools with weights 0.8, 0.15 and 0.05, which add up
    // to 1. The privilege row below names it for all three boxes.
    s["shop_cardpool"] = R"([{"ID": 11, "Type": "EquipPool", "ThousandCost": {"Id": 5001, "Num": 1000},
  "ItemPools": [{"Pools": {"ID": 7001, "Num": 1, "Weight": 0.8}}, {"Pools": {"ID": 7002, "Num": 1, "Weight": 0.15}},
                {"Pools": {"ID": 7003, "Num": 1, "Weight": 0.05}}]}])";
    s["shop_tequanlevel"] = R"([{"Level": 0, "Exp": 0, "TL": 120, "GuaJiLimit": 24, "GuaJiTimes": 1,
  "EquipBoxPool": 11, "HeroBoxPool": 11, "CheatBoxPool": 11}])";
    // The idle gains mix three entry types: plain items with a probability, a draw from pool 7001,
    // and a relay-activity entry.
    s["chapter_chapterreward"] = R"([{"ID": 1, "ChapterID": 1, "Level": 1, "GuaJiGain": [
   {"$type": "Chapter.GuaJiGain", "Item": {"Id": 1001, "Num": 1500}, "Probability": 1},
   {"$type": "Chapter.GuaJiGain", "Item": {"Id": 10001, "Num": 1}, "Probability": 0.1},
   {"$type": "item.RewardInPools", "Pools": {"ID": 7001, "Num": 2, "Weight": 0.5}},
   {"$type": "Chapter.GuaJiGainRelayActivity", "Num": 5, "Probability": 1}]}])";
    s["vertical"] = R"({"TiLiRecoverSpan": 5})";
    return s;
}

// The bag saves nowhere.
class NoSave : public ItemSaveData {
public:
    void SaveData(bool) override {}
};

// Fixture that sets up config, random state, models and systems, and takes them down again. Each
// benchmark function makes its own, outside the timed loop.
struct World {
    World() {
        Engine::MainThread::BindToCurrentThread();
        Engine::World::Reset();
        std::vector<cfg::PackEntry> entries;
        for (auto& [file, json] : Sources())
            entries.push_back({file, cfg::EncodeTableSource(file, json)});
        // Config is loaded before any model or system is created, so they can read tables from the
        // moment they are registered.
        ConfigManager::InitFromPack(cfg::EncodePack(entries));
        // The fixed seed makes the sequence of rolls repeatable between runs.
        Engine::Random::InitState(7);
        architecture = std::make_unique<Lumo::Architecture::LocalArchitecture>();
        architecture->RegisterModel(items);
        // ItemHelper gets a raw pointer to the bag. The items member keeps the bag alive until the
        // destructor body, including Shutdown, has finished.
        ItemHelper::Init(items.get());
        architecture->RegisterModel(std::make_shared<ChapterModle>());
        architecture->RegisterModel(std::make_shared<RandomModel>());
        auto shop = std::make_shared<ShopModel>();
        architecture->RegisterModel(shop);
        auto main = std::make_shared<MainViewModel>();
        // Another raw pointer: the main model reads the shop model but doesn't keep it alive.
        main->SetShopModel(shop.get());
        architecture->RegisterModel(main);
        architecture->RegisterSystem(std::make_shared<MainViewSystem>());
        architecture->RegisterSystem(std::make_shared<ShopSystem>());
        architecture->RegisterSystem(std::make_shared<RandomSystem>());
    }
    // Tears down in reverse: the architecture goes first, while the item helper and config its
    // models and systems use still exist, and config goes last.
    ~World() {
        architecture.reset();
        ItemHelper::Shutdown();
        ConfigManager::Reset();
    }
    // Default initialisers run before the constructor body, so the bag already exists when it is
    // registered.
    std::shared_ptr<NoSave> items = std::make_shared<NoSave>();
    std::unique_ptr<Lumo::Architecture::LocalArchitecture> architecture;
};

void BM_ThousandDraw(benchmark::State& state) {
    World world;
    auto* shop = world.architecture->GetSystem<ShopSystem>();
    // Set once before the loop, so every MultipleLottery call depends on this status staying in
    // force.
    shop->SetLotteryStatus(static_cast<int32_t>(LotteryType::ThousandLottery));
    int64_t pieces = 0;
    // Adds up item counts rather than reward entries, because one entry can stand for several
    // pieces. The handler captures a local by reference and so must be unregistered before the
    // function returns.
    auto counted = world.architecture->RegisterEvent<SuccessMultipleLotteryEvent>(
        Lumo::Action<const SuccessMultipleLotteryEvent&>([&](const SuccessMultipleLotteryEvent& e) {
            for (const ItemExtend& item : e.Rewards)
                pieces += item.Num;
        }));
    for (auto _ : state) {
        // Tops up exactly the 1,000 tickets that one thousand-draw costs. Without it the balance
        // would run out and later iterations would have nothing to pay with. The top-up is inside
        // the timed loop and counts towards the result.
        ItemHelper::AddItem(kTicket, 1000);
        shop->MultipleLottery(cfg::CardPoolType::EquipPool);
    }
    counted->Unregister();
    // Every draw granted its piece: 1,000 per iteration.
    state.counters["pieces"] =
        benchmark::Counter(static_cast<double>(pieces), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ThousandDraw)->Unit(benchmark::kMillisecond);

void BM_DayOfIdlePayout(benchmark::State& state) {
    World world;
    auto* idle = world.architecture->GetSystem<MainViewSystem>();
    auto* model = world.architecture->GetModel<MainViewModel>();
    for (auto _ : state) {
        // Thirty hours lies beyond the 24-hour GuaJiLimit in the config, so each payout covers the
        // full span of 24 * 60 = 1,440 minutes. It is set again on every pass so that each
        // iteration starts from the same idle time.
        model->StarTime = Lumo::Utils::TimeUtil::LocalNow().AddHours(-30);
        std::vector<ItemExtend> granted;
        // The timed work covers rolling the gains, granting them and the refresh that follows. The
        // list is new each pass, so it holds only that payout's items.
        ItemHelper::AddItems(idle->GetGuajiGain(), &granted);
        idle->RefreshAfterGetGuaJiItem();
        benchmark::DoNotOptimize(granted.data());
    }
}
BENCHMARK(BM_DayOfIdlePayout)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
