/*
 * Follows a session from its first screen until the game quits and prints totals of what happened.
 * Follow takes a baseline of currencies, hero levels and rank, then samples currencies and visible
 * screens once a frame, while an event handler collects purchases. ChapterRun and EliteRun add run
 * results from outside. All of this lands in one shared record, which Print sets against the state
 * of the game at that moment. The ledger check comes last and decides the result, even when no
 * baseline was ever taken.
 */
#include "app/SessionSummary.h"

#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/PlayerKit.h"
#include "app/SessionBooks.h"
#include "config/ConfigManager.h"
#include "config/items/ItemTables.h"
#include "config/tables/heros/HeroTables.h"
#include "config/tables/ranks/RankTables.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "framework/events/TypeEventSystem.h"
#include "framework/ui/UIManager.h"
#include "game/battle/hud/BattleUIView.h"
#include "game/common/CommonEvents.h"
#include "game/common/ItemHelper.h"
#include "game/common/Ledger.h"
#include "game/features/growth/heroes/HeroModel.h"
#include "game/features/growth/heroes/UpGradeSystem.h"
#include "game/features/prepare/views/HeroRecruitView.h"
#include "game/features/shop/ShopModel.h"
#include "game/features/stages/views/CustomLevelView.h"
#include "startup/loader/GameArchitecture.h"

namespace App {

using namespace Game::Runtime;

namespace {

// The currencies are the items the code names by a flag; the run's Coppers are not kept from
// session to session.
std::vector<std::string> Currencies() {
    // Without loaded tables the list is empty, and the summary then reports no currency change.
    std::vector<std::string> flags;
    const cfg::Tables* t = ConfigManager::Tables();
    if (t && t->Item)
        for (const ItemCfg* row : t->Item->DataList())
            if (!row->Flag.empty() && row->Flag != ItemFlag::Coppers) flags.push_back(row->Flag);
    return flags;
}

// Gains and losses are kept apart, so earning 100 and later spending 100 shows as both rather than
// as no change.
struct Flow {
    int64_t last = 0, gained = 0, spent = 0;
};

// The object pointers in `shown` serve only as keys to compare and are never dereferenced, so a
// view destroyed since the last frame does no harm there.
struct Books {
    bool started = false;
    std::vector<std::pair<int32_t, bool>> runs;      // chapter, passed
    std::vector<std::pair<int32_t, bool>> eliteRuns; // elite chapter, passed
    std::vector<std::string> flags;                  // the currencies, in item table order
    std::map<std::string, Flow> currencies;
    std::map<std::string, int32_t> screens;                  // view -> times opened
    std::map<const Engine::SceneObject*, std::string> shown; // the views on screen last frame
    std::vector<std::string> purchases;                      // package ids of delivered orders
    std::map<int32_t, int32_t> heroLevels;                   // hero id -> level at the start (0: not owned)
    int32_t rank = 0;
    Lumo::Event::UnregisterPtr orders;
};

// Created on first use, so runs can be recorded before Follow has taken its baseline.
Books& B() {
    static Books books;
    return books;
}

// When the architecture or the shop model isn't there, the VIP flag falls through to the bag
// lookup like the others. An item not held counts as 0.
int64_t Count(std::string_view flag) {
    // A VIP experience grant goes to the shop's privilege experience, not into the bag.
    if (flag == ItemFlag::VipExp)
        if (auto* arch = GameArchitecture::Interface())
            if (auto* shop = arch->GetModel<ShopModel>()) return shop->VipExp;
    const Item* item = ItemHelper::GetItemByFlag(flag);
    return item ? item->LeftNum : 0;
}

// A view counts as opened each time its object under the safe area turns up active.
void CountScreens(Books& b) {
    std::map<const Engine::SceneObject*, std::string> now;
    Lumo::UI::UIManager* ui = Lumo::UI::UIManager::Instance();
    Engine::Transform* root = ui && ui->SafeAreaRT ? ui->SafeAreaRT : nullptr;
    for (int i = 0; root && i < root->ChildCount(); ++i) {
        const Engine::SceneObject* o = root->GetChild(i)->GetSceneObject();
        if (!o->ActiveSelf() || o->name == "UIToast") continue;
        std::string name = o->name;
        // Cuts the name at the suffix, so "ShopView(Clone)" is tallied as "ShopView" and instances
        // of one view share a count.
        if (const size_t clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone);
        // `shown` still holds the previous sample here. A view that stays open is counted once;
        // one that is missing from a sample and then comes back is counted again.
        if (!b.shown.contains(o)) ++b.screens[name];
        now.emplace(o, std::move(name));
    }
    // Replaced only after the loop, since the loop compares against the previous sample.
    b.shown = std::move(now);
}

// Gives 0 when there is no architecture, system or current rank, so a first rank gained during the
// session still shows as a change.
int32_t Rank(Lumo::Architecture::IArchitecture* arch) {
    auto* rank = arch ? arch->GetSystem<Game::Runtime::UpGradeSystem>() : nullptr;
    const cfg::UpGrade::UpGradeCfg* cur = rank ? rank->CurRank() : nullptr;
    return cur ? cur->Level : 0;
}

std::string HeroLabel(const Game::Runtime::Hero& hero) {
    return Play::HeroName(hero.Cfg);
}

} // namespace

// Has to start before the bag loads, or the ledger would open without the kept counter set here.
// It then runs until the game quits.
Engine::Task<> SessionSummary::Follow() {
    using namespace Game::Runtime;
    // The books open when the bag loads, on the kept counts of the archive as it came from disk.
    Ledger::SetKeptCounter(&SessionBooks::LiveKeptCounts);
    auto ready = Engine::WaitUntil([] {
        return Engine::Application::IsQuitting() || Play::CommonViewOpen() || Play::Open<HeroRecruitView>() ||
               Play::Open<CustomLevelView>() || Play::Open<Game::Battle::BattleUIView>();
    });
    co_await ready;
    if (Engine::Application::IsQuitting()) co_return;
    Books& b = B();
    Lumo::Architecture::IArchitecture* arch = GameArchitecture::Interface();
    // Marks that a baseline exists; without it Print skips the summary lines, having nothing to
    // compare with.
    b.started = true;
    b.flags = Currencies();
    // Starting from the current holdings keeps what the save already contained from showing up as
    // a gain.
    for (const std::string& flag : b.flags)
        b.currencies[flag].last = Count(flag);
    // Views already on screen at this point are counted as opened once.
    CountScreens(b);
    // Only owned heroes are entered. One that is missing here but owned at the end is reported as
    // new.
    if (auto* roster = arch ? arch->GetModel<HeroModel>() : nullptr)
        for (const Hero* hero : roster->GetAllAlreadyHaveHeros())
            if (hero->Cfg) b.heroLevels[hero->Cfg->ID] = hero->Level;
    b.rank = Rank(arch);
    b.orders = Lumo::Event::TypeEventSystem::Global().Register<GetRewardEvent>(
        Lumo::Action<const GetRewardEvent&>([](const GetRewardEvent& e) {
            // Rewards without an order id are not purchases and are passed over. The handler
            // reaches the record through B(), so it captures nothing that could go out of scope.
            if (!e.OrderId.empty()) B().purchases.push_back(e.PackageId);
        }));
    while (!Engine::Application::IsQuitting()) {
        auto next = Engine::NextFrame();
        co_await next;
        // Changes are seen once a frame and netted within it: gaining 100 and spending 30 between
        // two samples adds 70 to gained and nothing to spent.
        for (auto& [flag, flow] : b.currencies) {
            const int64_t now = Count(flag);
            if (now > flow.last) flow.gained += now - flow.last;
            if (now < flow.last) flow.spent += flow.last - now;
            flow.last = now;
        }
        CountScreens(b);
    }
}

void SessionSummary::ChapterRun(int32_t chapter, bool passed) {
    B().runs.emplace_back(chapter, passed);
}

void SessionSummary::EliteRun(int32_t chapter, bool passed) {
    B().eliteRuns.emplace_back(chapter, passed);
}

bool SessionSummary::CheckBooks() {
    return SessionBooks::Check();
}

// Returns the verdict of the ledger check; the summary lines never affect it.
bool SessionSummary::Print() {
    Books& b = B();
    if (!b.started) return CheckBooks();
    // Unregistering comes before the handle is dropped, so no further reward event adds to the
    // purchases being printed.
    if (b.orders) b.orders->Unregister();
    b.orders.reset();
    std::string runs;
    int passed = 0;
    for (const auto& [chapter, won] : b.runs) {
        // The opening bracket comes with the first entry and the closing one at the printf, giving
        // " (chapter 3 passed, chapter 4 lost)", or nothing at all without runs.
        runs += (runs.empty() ? " (" : ", ") + std::string("chapter ") + std::to_string(chapter) +
                (won ? " passed" : " lost");
        passed += won ? 1 : 0;
    }
    // The temporary string behind c_str() lives until the printf call has ended, so the pointer
    // stays valid for it.
    std::printf("summary: %zu chapter run(s) played, %d passed%s\n", b.runs.size(), passed,
                runs.empty() ? "" : (runs + ")").c_str());
    std::string elite;
    int elitePassed = 0;
    for (const auto& [chapter, won] : b.eliteRuns) {
        elite += (elite.empty() ? " (" : ", ") + std::string("elite ") + std::to_string(chapter) +
                 (won ? " passed" : " lost");
        elitePassed += won ? 1 : 0;
    }
    std::printf("summary: %zu elite run(s) played, %d passed%s\n", b.eliteRuns.size(), elitePassed,
                elite.empty() ? "" : (elite + ")").c_str());
    std::string flows;
    // Walks the flag list rather than the map, which would give alphabetical order instead of the
    // item table's.
    for (const std::string& flag : b.flags) {
        const Flow& f = b.currencies[flag];
        if (f.gained == 0 && f.spent == 0) continue;
        const ItemCfg* item = ItemHelper::GetItemCfgByFlag(flag);
        // A currency that gained 500, spent 120 and was last sampled at 380 reads "+500 -120 (now
        // 380)" after its name. The flag stands in when the item has no table row.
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
            // Level 0 stands for a hero not owned at the start: one going from 3 to 5 prints "Lv.3
            // -> Lv.5", a recruited one "new -> Lv.1".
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
    int opened = 0;
    std::string screens;
    for (const auto& [name, times] : b.screens) {
        // The total counts openings, not distinct views: one view opened twice and another once
        // give 3.
        opened += times;
        screens += (screens.empty() ? " (" : ", ") + name + (times > 1 ? " x" + std::to_string(times) : "");
    }
    std::printf("summary: %d screen(s) opened%s\n", opened, screens.empty() ? "" : (screens + ")").c_str());
    std::fflush(stdout);
    // Run after the flush, so the ledger's own lines follow the summary.
    return CheckBooks();
}

} // namespace App
