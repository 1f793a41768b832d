#include "app/ScriptedPlayer.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/PlayerRoutes.h"
#include "app/PlayerState.h"
#include "config/ConfigManager.h"
#include "config/tables/guide/GuideTables.h"
#include "engine/core/Application.h"
#include "engine/tasks/Waits.h"
#include "game/battle/BattleDefines.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/hud/BattleUIView.h"
#include "game/common/ItemHelper.h"
#include "game/features/home/guide/GuideModel.h"
#include "game/features/prepare/CombatPrepareModle.h"
#include "game/features/prepare/CombatPrepareSystem.h"
#include "game/features/prepare/views/HeroRecruitView.h"
#include "game/features/stages/ChapterModle.h"
#include "game/features/stages/ChapterSystem.h"
#include "game/features/stages/FirstScreen.h"
#include "game/features/stages/custom/CustomLevelModel.h"
#include "game/features/stages/custom/CustomLevelSystem.h"
#include "game/features/stages/sweep/SweepChallengeModel.h"
#include "game/features/stages/views/CustomLevelView.h"
#include "startup/loader/GameArchitecture.h"
#include "startup/storage/StorageManager.h"

namespace App {

using namespace Game::Runtime;
using namespace App::Play;

namespace {

// The demo save: the highest chapter reached (7 passed) and the stamina it holds at least.
constexpr int32_t kDemoChapter = 8;
constexpr int64_t kDemoStamina = 40;

} // namespace

ScriptedPlayer::ScriptedPlayer(uint64_t seed, bool demoSave)
    : s_(std::make_shared<PlayerState>(seed, demoSave)) {
    if (demoSave) Game::Runtime::SetBeforeFirstScreen(&ApplyDemoSave);
}

// Past chapter 7 with the tutorial done and stamina for a dungeon and a sweep: every mode of the
// hub is open. A save further on keeps its progress.
void ScriptedPlayer::ApplyDemoSave() {
    Lumo::Architecture::IArchitecture* arch = GameArchitecture::Interface();
    auto* chapters = arch ? arch->GetModel<ChapterModle>() : nullptr;
    auto* custom = arch ? arch->GetModel<CustomLevelModel>() : nullptr;
    if (!chapters || !custom) return;
    if (chapters->HighestChapter() < kDemoChapter) {
        chapters->SetHighestChapter(kDemoChapter);
        chapters->SetHighestLevel(1);
        chapters->SetCurrentChapter(kDemoChapter - 1);
        chapters->Save();
    }
    if (!custom->IsCompleteCustomLevel) {
        custom->SetCompleteCustomLevel(true);
        custom->SaveData();
    }
    // A player this far on has played the tutorial's guide groups long ago; left open, the first
    // would press the home screen's start button before the player looks around.
    using Lumo::Game::Storage::StorageManager;
    const cfg::Tables* tables = ConfigManager::Tables();
    auto* guide =
        StorageManager::IsStarted() ? StorageManager::GetStorageModel<Lumo::Game::UI::GuideModel>() : nullptr;
    if (guide && tables && tables->TbGuide) {
        if (!guide->completedGroupIds) guide->completedGroupIds.emplace();
        std::vector<int32_t>& done = *guide->completedGroupIds;
        for (const cfg::GuideGroup* group : tables->TbGuide->DataList())
            if (group->Id > 0 && std::find(done.begin(), done.end(), group->Id) == done.end())
                done.push_back(group->Id);
    }
    const Item* stamina = ItemHelper::GetItemByFlag(ItemFlag::TiLi);
    if (!stamina || stamina->LeftNum < kDemoStamina)
        ItemHelper::AddItemByFlag(ItemFlag::TiLi, kDemoStamina - (stamina ? stamina->LeftNum : 0));
    Say("the demo save: past chapter " + std::to_string(chapters->HighestChapter() - 1) + ", stamina " +
        std::to_string(ItemHelper::GetItemByFlag(ItemFlag::TiLi)
                           ? ItemHelper::GetItemByFlag(ItemFlag::TiLi)->LeftNum
                           : 0));
}

// The registrations end with the game architecture, which outlives the player's run.
ScriptedPlayer::~ScriptedPlayer() = default;

bool ScriptedPlayer::Finished() const {
    return s_->finished;
}

// A session: the tutorial for a new player, a chapter run (or on the demo save the hub's modes),
// the home screen's routes after it, then the activity hall, the offers, the growth screens, the
// store, the shop, martial studies and the growth fund.
Engine::Task<> ScriptedPlayer::Play() {
    std::shared_ptr<PlayerState> s = s_;
    // The start-up is done once the first screen is up (or a resumed run's recruit view).
    // A new player's first screen is the tutorial's story or battle.
    auto ready = Engine::WaitUntil([] {
        return Engine::Application::IsQuitting() || CommonViewOpen() || Open<HeroRecruitView>() ||
               Open<CustomLevelView>() || Open<Game::Battle::BattleUIView>();
    });
    co_await ready;
    if (Engine::Application::IsQuitting()) co_return;
    s->arch = GameArchitecture::Interface();
    CloseGiftPopupsAsTheyShow().Forget();
    CloseTaskFingerCuesAsTheyShow().Forget();
    s->run = s->arch->GetModel<CombatPrepareModle>();
    s->prepare = s->arch->GetSystem<CombatPrepareSystem>();
    s->chapters = s->arch->GetModel<ChapterModle>();
    s->flow = s->arch->GetSystem<ChapterSystem>();
    s->battle = s->arch->GetSystem<Game::Battle::BattleSystem>();
    s->battleModel = s->arch->GetModel<Game::Battle::BattleModel>();
    if (!s->run || !s->prepare || !s->chapters || !s->flow) {
        Say("the game has no chapter runs; nothing to play");
        co_return;
    }
    FollowHeroGrowth(s->arch, s->registrations);
    UseWonManual(s->arch, s->registrations);
    s->custom = s->arch->GetModel<CustomLevelModel>();
    s->customFlow = s->arch->GetSystem<CustomLevelSystem>();
    WatchBattles(*s);
    CombatPrepareModle* run = s->run;
    CustomLevelModel* custom = s->custom;
    Game::Battle::BattleSystem* battle = s->battle;

    if (Open<HeroRecruitView>()) {
        s->started = true;
        s->runChapter = run->CurChapter;
        Say("resuming the saved run at chapter " + std::to_string(run->CurChapter) + " level " +
            std::to_string(run->CurLevel));
    } else if (custom && !custom->IsCompleteCustomLevel) {
        Say("a new player: plays the tutorial's battles first");
    }
    s->sweep = s->arch->GetModel<SweepChallengeModel>();

    const int kFrameLimit = 60 * 60 * 30;
    for (int frame = 0; frame < kFrameLimit && !Engine::Application::IsQuitting(); ++frame) {
        auto next = Engine::NextFrame();
        co_await next;
        if (FollowGuide()) continue;
        if (ConfirmNewComerPrompt()) continue;
        // Dialogs and popups first: they sit above the recruit view.
        if (StepRunPopups(*s)) continue;
        if (StepChallenges(*s)) {
            if (s->finished) break;
            continue;
        }
        auto* recruit = Open<HeroRecruitView>();
        // The tutorial's press on the home screen's start button enters chapter 1 itself.
        if (!s->started && run->IsBattling && s->phase == Phase::ChapterRun && !s->demoSave) {
            s->started = true;
            s->runChapter = run->CurChapter > 0 ? run->CurChapter : s->chapters->GetCurChapter();
            Say("chapter " + std::to_string(s->runChapter) +
                " was entered through the tutorial's press on MainView's start button");
        }
        if (!s->started && !recruit) {
            const bool tutorialDone = !custom || custom->IsCompleteCustomLevel;
            const bool quiet =
                !s->inBattle && !run->IsBattling && !(battle && battle->IsSceneLoaded()) && CommonViewOpen();
            s->homeFrames = quiet && tutorialDone ? s->homeFrames + 1 : 0;
            if (s->homeFrames >= 60) {
                s->homeFrames = 0;
                if (s->demoSave) {
                    auto tour = TourHome();
                    co_await tour;
                    s->started = true;
                    s->SetPhase(Phase::ChallengeTab);
                    continue;
                }
                EnterChapter(*s);
                if (s->finished) break;
                continue;
            }
        }
        if (recruit && run->IsBattling && !s->inBattle && !s->challenged) {
            StepRecruit(*s);
            continue;
        }
        SteerBattle(*s);
        // The run is over once it has stopped battling for a second (the recruit view of its last
        // phase may stay open below the home screen's stand-in).
        if (s->phase != Phase::ChapterRun || !s->started || run->IsBattling || s->inBattle) {
            if (s->phase == Phase::ChapterRun) s->idle = 0;
            continue;
        }
        if (++s->idle >= 60) {
            ReportRunEnd(*s);
            auto idleBox = IdleBoxAtHome(s->arch);
            co_await idleBox;
            auto mopUp = MopUpAtHome();
            co_await mopUp;
            auto passRewards = PlayPassRewards();
            co_await passRewards;
            auto tasks = ClaimTasksAtHome();
            co_await tasks;
            auto profile = VisitProfileAndSettings(s->arch);
            co_await profile;
            // One screen at a time: the artifact screens, then the equipment tab.
            auto artifacts = UseArtifactScreens(s->arch);
            co_await artifacts;
            auto equipment = EquipmentTab(*s->arch, s->registrations);
            co_await equipment;
            s->idle = 0;
            s->SetPhase(Phase::ChallengeTab);
            continue;
        }
    }
    if (!s->finished) {
        // A quit (a signal, a failed save, the time limit) ends the session where it stands.
        Say(Engine::Application::IsQuitting() ? "stops: the game quits before the session's routes are played"
                                              : "stops: the run did not end within 30 minutes of game time");
        co_return;
    }
    auto hall = VisitActivityHall(s->arch);
    co_await hall;
    auto offers = VisitHomeOffers(s->arch);
    co_await offers;
    auto growth = VisitAssistantAndMeridians(s->arch);
    co_await growth;
    auto store = BuyTianXiaGoodAtStore(s->arch);
    co_await store;
    auto shop = VisitShop(s->arch);
    co_await shop;
    auto martial = UseMartialStudies(s->arch);
    co_await martial;
    auto oneKey = OneKeyBooks(s->arch);
    co_await oneKey;
    auto growthFund = VisitGrowthFund(s->arch);
    co_await growthFund;
    auto entries = VisitShopEntries(s->arch);
    co_await entries;
    auto paid = BuyPaidOffers(s->arch);
    co_await paid;
    // The last tap's screens finish opening before the game is told to quit.
    for (int frame = 0; frame < 60 && !Engine::Application::IsQuitting(); ++frame) {
        auto next = Engine::NextFrame();
        co_await next;
    }
}

} // namespace App
