#include "app/SessionSummary.h"

#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/PlayerKit.h"
#include "config/items/ItemTables.h"
#include "config/tables/heros/HeroTables.h"
#include "config/tables/ranks/RankTables.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "framework/events/TypeEventSystem.h"
#include "game/battle/hud/BattleUIView.h"
#include "game/common/CommonEvents.h"
#include "game/common/ItemHelper.h"
#include "game/common/Ledger.h"
#include "game/features/growth/heroes/HeroModel.h"
#include "game/features/growth/heroes/UpGradeSystem.h"
#include "game/features/payment/MallModel.h"
#include "game/features/prepare/views/HeroRecruitView.h"
#include "game/features/stages/views/CustomLevelView.h"
#include "startup/loader/GameArchitecture.h"
#include "startup/storage/StorageManager.h"

namespace App {

using namespace Game::Runtime;

namespace {

// The currencies a player keeps from session to session (the run's Coppers are not among them).
constexpr std::string_view kCurrencies[] = {ItemFlag::Silver,
                                            ItemFlag::YuanBao,
                                            ItemFlag::TiLi,
                                            ItemFlag::JiangHuLing,
                                            ItemFlag::Iron,
                                            ItemFlag::WishingHeroToken,
                                            ItemFlag::WishingCheatsToken,
                                            ItemFlag::ArtifactDebris,
                                            ItemFlag::VipExp,
                                            ItemFlag::ChallengeToken,
                                            ItemFlag::JXExp,
                                            ItemFlag::SkinFragment};

struct Flow {
    int64_t last = 0, gained = 0, spent = 0;
};

struct Books {
    bool started = false;
    std::vector<std::pair<int32_t, bool>> runs; // chapter, passed
    std::map<std::string_view, Flow> currencies;
    std::vector<std::string> purchases;    // package ids of delivered orders
    std::map<int32_t, int32_t> heroLevels; // hero id -> level at the start (0: not owned)
    int32_t rank = 0;
    Lumo::Event::UnregisterPtr orders;
};

Books& B() {
    static Books books;
    return books;
}

int64_t Count(std::string_view flag) {
    const Item* item = ItemHelper::GetItemByFlag(flag);
    return item ? item->LeftNum : 0;
}

int32_t Rank(Lumo::Architecture::IArchitecture* arch) {
    auto* rank = arch ? arch->GetSystem<Game::Runtime::UpGradeSystem>() : nullptr;
    const cfg::UpGrade::UpGradeCfg* cur = rank ? rank->CurRank() : nullptr;
    return cur ? cur->Level : 0;
}

std::string HeroLabel(const Game::Runtime::Hero& hero) {
    return Play::HeroName(hero.Cfg);
}

} // namespace

Engine::Task<> SessionSummary::Follow() {
    using namespace Game::Runtime;
    auto ready = Engine::WaitUntil([] {
        return Engine::Application::IsQuitting() || Play::CommonViewOpen() || Play::Open<HeroRecruitView>() ||
               Play::Open<CustomLevelView>() || Play::Open<Game::Battle::BattleUIView>();
    });
    co_await ready;
    if (Engine::Application::IsQuitting()) co_return;
    Books& b = B();
    Lumo::Architecture::IArchitecture* arch = GameArchitecture::Interface();
    b.started = true;
    for (std::string_view flag : kCurrencies)
        b.currencies[flag].last = Count(flag);
    if (auto* roster = arch ? arch->GetModel<HeroModel>() : nullptr)
        for (const Hero* hero : roster->GetAllAlreadyHaveHeros())
            if (hero->Cfg) b.heroLevels[hero->Cfg->ID] = hero->Level;
    b.rank = Rank(arch);
    b.orders = Lumo::Event::TypeEventSystem::Global().Register<GetRewardEvent>(
        Lumo::Action<const GetRewardEvent&>([](const GetRewardEvent& e) {
            if (!e.OrderId.empty()) B().purchases.push_back(e.PackageId);
        }));
    while (!Engine::Application::IsQuitting()) {
        auto next = Engine::NextFrame();
        co_await next;
        for (auto& [flag, flow] : b.currencies) {
            const int64_t now = Count(flag);
            if (now > flow.last) flow.gained += now - flow.last;
            if (now < flow.last) flow.spent += flow.last - now;
            flow.last = now;
        }
    }
}

void SessionSummary::ChapterRun(int32_t chapter, bool passed) {
    B().runs.emplace_back(chapter, passed);
}

bool SessionSummary::CheckBooks() {
    if (!Ledger::IsOpen()) return true;
    std::vector<std::string> delivered;
    using Lumo::Game::Storage::StorageManager;
    if (StorageManager::IsStarted())
        if (const auto* mall = StorageManager::GetStorageModel<MallModelData>())
            delivered = mall->DeliveredTransactionIds;
    const std::vector<std::string> faults = Ledger::Check(ItemHelper::SaveData().Counts(), delivered);
    for (const std::string& fault : faults)
        Engine::Log::Error("ledger: " + fault);
    if (faults.empty()) std::printf("ledger: balanced (%zu changes)\n", Ledger::Entries().size());
    std::fflush(stdout);
    return faults.empty();
}

bool SessionSummary::Print() {
    Books& b = B();
    if (!b.started) return CheckBooks();
    if (b.orders) b.orders->Unregister();
    b.orders.reset();
    std::string runs;
    int passed = 0;
    for (const auto& [chapter, won] : b.runs) {
        runs += (runs.empty() ? " (" : ", ") + std::string("chapter ") + std::to_string(chapter) +
                (won ? " passed" : " lost");
        passed += won ? 1 : 0;
    }
    std::printf("summary: %zu chapter run(s) played, %d passed%s\n", b.runs.size(), passed,
                runs.empty() ? "" : (runs + ")").c_str());
    std::string flows;
    for (std::string_view flag : kCurrencies) {
        const Flow& f = b.currencies[flag];
        if (f.gained == 0 && f.spent == 0) continue;
        const ItemCfg* item = ItemHelper::GetItemCfgByFlag(flag);
        flows += (flows.empty() ? " " : "; ") + (item ? item->Name : std::string(flag)) + " +" +
                 std::to_string(f.gained) + " -" + std::to_string(f.spent) + " (now " +
                 std::to_string(f.last) + ")";
    }
    std::printf("summary: currencies:%s\n", flows.empty() ? " no change" : flows.c_str());
    std::string bought;
    for (const std::string& id : b.purchases)
        bought += (bought.empty() ? " (package " : ", package ") + id;
    std::printf("summary: %zu purchase(s)%s\n", b.purchases.size(),
                bought.empty() ? "" : (bought + ")").c_str());
    Lumo::Architecture::IArchitecture* arch = Game::Runtime::GameArchitecture::Interface();
    std::string ups;
    if (auto* roster = arch ? arch->GetModel<Game::Runtime::HeroModel>() : nullptr)
        for (const Game::Runtime::Hero* hero : roster->GetAllAlreadyHaveHeros()) {
            if (!hero->Cfg) continue;
            const auto was = b.heroLevels.find(hero->Cfg->ID);
            const int32_t from = was == b.heroLevels.end() ? 0 : was->second;
            if (hero->Level == from) continue;
            ups += (ups.empty() ? " " : ", ") + HeroLabel(*hero) +
                   (from ? " Lv." + std::to_string(from) : std::string(" new")) + " -> Lv." +
                   std::to_string(hero->Level);
        }
    const int32_t rank = Rank(arch);
    if (rank != b.rank)
        ups += (ups.empty() ? " " : ", ") + std::string("rank ") + std::to_string(b.rank) + " -> " +
               std::to_string(rank);
    std::printf("summary: level-ups:%s\n", ups.empty() ? " none" : ups.c_str());
    std::fflush(stdout);
    return CheckBooks();
}

} // namespace App
