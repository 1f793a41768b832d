// A chapter run as a player plays it: entered from the home screen's start button, a hero bought in
// each recruit phase, the gen offers and the result popups tapped, the battle steered with the
// scripted stick, a free revive taken once and a battle that nobody can win given up.
#include <algorithm>
#include <cstdio>
#include <string>

#include "app/CompetitionRun.h"
#include "app/PlayerRoutes.h"
#include "app/PlayerState.h"
#include "app/SessionSummary.h"
#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/custom/CustomTables.h"
#include "config/tables/enemies/EnemyTables.h"
#include "config/tables/gens/GenTables.h"
#include "config/tables/heros/HeroTables.h"
#include "engine/core/Time.h"
#include "framework/events/TypeEventSystem.h"
#include "framework/ui/views/UIAlertView.h"
#include "game/battle/ArenaCtrl.h"
#include "game/battle/BattleDefines.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/RoleData.h"
#include "game/battle/enemies/AllEnemyCtrl.h"
#include "game/battle/enemies/BattleEnemy.h"
#include "game/battle/enemies/EnemyBattleProcessCtrl.h"
#include "game/battle/enemies/EnemyEvents.h"
#include "game/battle/hud/BattleUIView.h"
#include "game/battle/hud/RockerController.h"
#include "game/common/CommonRewardViews.h"
#include "game/common/ItemHelper.h"
#include "game/features/growth/advice/StrengthenAssistantView.h"
#include "game/features/home/views/MainView.h"
#include "game/features/prepare/CombatPrepareModle.h"
#include "game/features/prepare/CombatPrepareSystem.h"
#include "game/features/prepare/PrepareSkills.h"
#include "game/features/prepare/views/CareerTipsView.h"
#include "game/features/prepare/views/GenRefreshView.h"
#include "game/features/prepare/views/HeroRecruitView.h"
#include "game/features/prepare/views/NewGenShowView.h"
#include "game/features/prepare/views/UIAlertDeathView.h"
#include "game/features/shop/views/RewardItemView.h"
#include "game/features/stages/ChapterModle.h"
#include "game/features/stages/ChapterSystem.h"
#include "game/features/stages/chapters/EliteChapterModel.h"
#include "game/features/stages/chapters/EliteChapterSystem.h"
#include "game/features/stages/custom/CustomLevelSystem.h"
#include "game/features/stages/views/CustomLevelView.h"
#include "game/features/stages/views/EliteSelectEffectView.h"
#include "game/features/stages/views/dungeons/DungeonBattleFinalView.h"

namespace App::Play {

using namespace Game::Runtime;
using namespace Game::Battle;
using Lumo::UI::UIManager;

namespace {

// Battles run this many times faster than the wall clock.
constexpr float kBattleTimeScale = 4.0f;
// A battle in which no enemy is hurt for this long (game time) is given up.
constexpr double kStallSeconds = 60;

// What the enemies on the field have left to lose: their HP and the bosses' shields. A boss takes
// longer than the stall to kill, but a player does not give up while it is being worn down.
int64_t EnemyHealth(const EnemyBattleProcessCtrl& wave) {
    int64_t sum = 0;
    if (const AllEnemyCtrl* reg = wave.GetAllEnemyCtrl())
        for (const BattleEnemy* e : reg->EnemyList()) {
            const RoleData* data = e->GetRoleData();
            if (!data) continue;
            sum += std::max<int64_t>(data->CurHP, 0);
            if (const auto* boss = dynamic_cast<const BOSSData*>(data)) sum += boss->Defense();
        }
    return sum;
}

// The first confirm dialog on screen, or null (the dialog is not a single view).
Lumo::Game::UI::UIAlertView* OpenAlert() {
    UIManager* ui = UIManager::Instance();
    auto views = ui ? ui->GetViews(typeid(Lumo::Game::UI::UIAlertView)) : std::nullopt;
    auto* v = views && !views->empty() ? static_cast<Lumo::Game::UI::UIAlertView*>(views->front()) : nullptr;
    return v && v->IsInitialized ? v : nullptr;
}

} // namespace

// What a level is called in the log: the scripted first battles have a number of their own.
std::string LevelName(const PlayerState& s) {
    switch (s.battleType) {
    case LevelType::Custom:
        return "tutorial battle " + std::to_string(s.tutorialBattles);
    case LevelType::BossChallenge:
        return std::string("the boss dungeon's battle");
    case LevelType::SweepEnemy:
        return "sweep level " + std::to_string(s.run->CurLevel);
    case LevelType::HeroBattle:
        return std::string("the competition battle");
    default:
        return "level " + std::to_string(s.run->CurLevel);
    }
}

void WatchBattles(PlayerState& state) {
    PlayerState* s = &state;
    CustomLevelSystem* customFlow = s->customFlow;
    BattleSystem* battle = s->battle;
    s->registrations.push_back(s->arch->RegisterEvent<EnterBattleEvent>(
        Lumo::Action<const EnterBattleEvent&>([s, customFlow](const EnterBattleEvent& e) {
            s->inBattle = true;
            s->gaveUp = false;
            s->kills = 0;
            s->bossKills = 0;
            s->health = 0;
            s->battleType = e.LevelType;
            s->battleStart = Engine::Time::GameTime();
            if (e.LevelType == LevelType::Custom) ++s->tutorialBattles;
            if (e.LevelType == LevelType::BossChallenge) s->dungeonBattleSeen = true;
            // The chapter really played, however the run was entered (a tutorial's press included).
            if (e.LevelType == LevelType::Normal && s->run->CurChapter > 0)
                s->runChapter = s->run->CurChapter;
            s->battleName = LevelName(*s);
            if (e.LevelType == LevelType::Normal && s->fastChallenge && !s->fastPlayed) {
                s->fastPlayed = true;
                Say("the fast challenge booked levels 1 to " + std::to_string(s->run->CurLevel - 1) +
                    " without battles; the fast challenge played");
            }
            if (e.LevelType == LevelType::Custom) {
                const cfg::CustomLevelCfg* row =
                    customFlow ? customFlow->CurrSelectCustomLevelCfg() : nullptr;
                Say(LevelName(*s) + ": the battle starts (stage " +
                    std::to_string(customFlow ? customFlow->Stage : 0) +
                    (row ? ", row " + std::to_string(row->Id) : std::string()) + ")");
                return;
            }
            const cfg::EnemyLevelCfg* level = e.EnemyLevelCfg;
            Say(LevelName(*s) + ": the battle starts" +
                (level ? " (" + std::to_string(level->WaveCount) +
                             (level->WaveCount == 1 ? " wave" : " waves") +
                             (level->IsBossLvl ? ", boss level)" : ")")
                       : std::string()));
        })));
    s->registrations.push_back(Lumo::Event::TypeEventSystem::Global().Register<BossDieEvent>(
        Lumo::Action<const BossDieEvent&>([s](const BossDieEvent&) {
            if (s->inBattle) ++s->bossKills;
        })));
    // The waves as they come, as the level run shows them.
    s->registrations.push_back(Lumo::Event::TypeEventSystem::Global().Register<WaveChange>(
        Lumo::Action<const WaveChange&>([s](const WaveChange& e) {
            if (s->inBattle && s->battleType != LevelType::Custom && e.CurWave > 0)
                Say(s->battleName + ": wave " + std::to_string(e.CurWave) + " of " +
                    std::to_string(e.MaxWave));
        })));
    s->registrations.push_back(s->arch->RegisterEvent<LevelResultEvent>(
        Lumo::Action<const LevelResultEvent&>([s, battle](const LevelResultEvent& e) {
            s->inBattle = false;
            s->challenged = false;
            char took[32];
            std::snprintf(took, sizeof took, "%.1f", Engine::Time::GameTime() - s->battleStart);
            EnemyBattleProcessCtrl* wave =
                battle && battle->ArenaCtrl() ? battle->ArenaCtrl()->GetEnemyBattleProcessCtrl() : nullptr;
            // The kill count is of the enemies; a boss level's bosses are said beside it. A
            // competition battle has no waves: its count is the teams', not the last level's.
            const std::string bosses = s->bossKills == 0 ? std::string()
                                                         : " and " + std::to_string(s->bossKills) +
                                                               (s->bossKills == 1 ? " boss" : " bosses");
            const std::string tally =
                s->battleType == LevelType::HeroBattle
                    ? CompetitionStanding(battle)
                    : std::to_string(wave ? wave->KillEnemyCount() : 0) + " kills" + bosses;
            Say(s->battleName + ": " + (e.LevelResult == LevelResult::Win ? "won" : "lost") + " after " +
                took + " s of game time, " + tally);
        })));
    // A battle given up ends without a result.
    s->registrations.push_back(s->arch->RegisterEvent<LeaveBattleEvent>(
        Lumo::Action<const LeaveBattleEvent&>([s](const LeaveBattleEvent&) { s->inBattle = false; })));
}

// The chapter the home screen offers is entered from home once nothing else goes on (the tutorial
// done, no battle, no popup): its chapter panel names it and its start button enters it, as a
// player's finger would; nothing else chooses the chapter.
void EnterChapter(PlayerState& s) {
    auto* home = ControllerOf<MainViewController>(Open<MainView>());
    // The home panel's switch to the mode this session plays.
    const bool elite = WantsElite(s);
    if (s.run->IsElite() != elite) {
        const bool pressed =
            home && Press(elite ? home->EliteChapterBtn.Get() : home->NormalChapterBtn.Get());
        Say(std::string("the home panel shows the ") + (elite ? "normal" : "elite") + " chapters; " +
            (pressed ? std::string("presses MainView's ") + (elite ? "elite" : "normal") + " chapter switch"
                     : "its chapter switch cannot be pressed"));
        if (pressed) return;
    }
    const std::string shown =
        home && home->CurrentChapter ? home->CurrentChapter->GetText() : std::string("?");
    const Item* stamina = ItemHelper::GetItemByFlag(ItemFlag::TiLi);
    Say("home offers " + std::string(elite ? "the elite " : "") + shown + " (chapter " +
        std::to_string(elite ? s.arch->GetModel<EliteChapterModel>()->GetCurChapter()
                             : s.chapters->GetCurChapter()) +
        ", stamina " + std::to_string(stamina ? stamina->LeftNum : 0) + ")");
    s.started = true;
    if (!PressHomeStart()) {
        Say("MainView's start button cannot be pressed; no chapter is played");
        s.finished = true;
        return;
    }
    // The elite chapter starts from its effect choice (StepRunPopups).
    if (elite) {
        s.eliteRun = true;
        return;
    }
    // The fast challenge's dialog asks before the run starts (StepRunPopups).
    if (!s.run->IsBattling && s.flow->IsCanFastChallenge()) {
        Say("chapter " + std::to_string(s.chapters->GetCurChapter()) + " offers the fast challenge");
        return;
    }
    if (!s.run->IsBattling) {
        Say("chapter " + std::to_string(s.chapters->GetCurChapter()) +
            " could not be entered (its stamina cost is not met)");
        s.finished = true;
        return;
    }
    s.runChapter = s.run->CurChapter > 0 ? s.run->CurChapter : s.chapters->GetCurChapter();
    Say("enters chapter " + std::to_string(s.runChapter));
}

bool WantsElite(const PlayerState& s) {
    auto* flow = s.arch->GetSystem<EliteChapterSystem>();
    auto* elite = s.arch->GetModel<EliteChapterModel>();
    // A player stuck on the main line (its frontier chapter lost part-way) tries the elite chapter
    // once: the effects chosen are kept from the first elite entry on.
    const ChapterModle* main = s.chapters;
    const bool stuck = main->HighestChapter() == main->GetCurChapter() && main->HighestLevel() > 1;
    return stuck && flow && elite && flow->IsUnlock() && !elite->IsOverMaxChapter() &&
           elite->SelectEffectList().empty();
}

void ReportRunEnd(PlayerState& s) {
    const ChapterModle* ch = s.chapters;
    if (s.eliteRun) {
        const EliteChapterModel* elite = s.arch->GetModel<EliteChapterModel>();
        const bool passed = elite && elite->GetPassHighestChapter() >= s.runChapter;
        Say("elite chapter " + std::to_string(s.runChapter) + " run ends: " + (passed ? "passed" : "lost") +
            "; the elite battles played");
        SessionSummary::EliteRun(s.runChapter, passed);
        return;
    }
    // A run given up is lost too, though its chapter flow saw no lost level.
    const bool lost = s.flow->IsFail() || s.runGivenUp;
    Say("chapter " + std::to_string(s.runChapter) + " run ends: " + (lost ? "lost" : "passed") +
        "; highest chapter " + std::to_string(ch->HighestChapter()) + " level " +
        std::to_string(ch->HighestLevel()));
    SessionSummary::ChapterRun(s.runChapter, !lost);
}

bool StepRunPopups(PlayerState& state) {
    PlayerState* s = &state;
    CombatPrepareModle* run = s->run;
    // The elite chapter's effects: the first one ticked, then its challenge.
    if (auto* choice = Open<EliteSelectEffectView>()) {
        auto* c = ControllerOf<EliteSelectEffectViewController>(choice);
        if (!c || ++s->settle < 10) return true;
        s->settle = 0;
        Engine::Transform* lines = c->EliteSelectItemList.Get();
        EliteSelectItem* first = nullptr;
        for (int i = 0; lines && !first && i < lines->ChildCount(); ++i)
            first = lines->GetChild(i)->GetSceneObject()->GetComponent<EliteSelectItem>();
        if (first && first->ObjCheck && !first->ObjCheck->ActiveSelf()) {
            Say("EliteSelectEffectView: ticks the effect \"" +
                (first->TxtTitle ? PlainText(first->TxtTitle->GetText()) : std::string()) + "\"");
            Press(first->BtnCheck.Get());
            return true;
        }
        Say("EliteSelectEffectView: taps challenge");
        s->runChapter = s->arch->GetModel<EliteChapterModel>()->GetCurChapter();
        if (!Press(c->ChallengeBtn.Get()) || !first) {
            Say("EliteSelectEffectView: the challenge cannot be tapped; no elite chapter is played");
            s->finished = true;
        }
        return true;
    }
    // A lost run ends on the strengthen assistant's advice: read, then closed.
    if (auto* advice = Open<StrengthenAssistantView>(); advice && s->phase == Phase::ChapterRun) {
        auto* c = ControllerOf<StrengthenAssistantViewController>(advice);
        if (!c || ++s->settle < 30) return true;
        s->settle = 0;
        Say("StrengthenAssistantView opens after the lost run: taps back");
        Press(c->BackBtn.Get());
        return true;
    }
    // The fast challenge's offer on the frontier chapter: taken.
    if (auto* ask = OpenAlert();
        ask && s->started && s->phase == Phase::ChapterRun && !s->run->IsBattling && !s->fastChallenge) {
        auto* c = ControllerOf<Lumo::Game::UI::UIAlertViewController>(ask);
        if (!c || ++s->settle < 10) return true;
        s->settle = 0;
        Say("UIAlertView: \"" + (c->txtContent ? PlainText(c->txtContent->GetText()) : std::string()) +
            "\"; taps confirm");
        s->fastChallenge = true;
        Press(c->btnConfirm.Get());
        return true;
    }
    if (auto* dialog = Open<UIAlertDeathView>()) {
        if (++s->settle < 10) return true;
        s->settle = 0;
        auto* c = ControllerOf<UIAlertDeathViewController>(dialog);
        const bool free = c && c->BtnFreeFuhuo && c->BtnFreeFuhuo->GetSceneObject()->ActiveSelf();
        if (!s->revived && free) {
            s->revived = true;
            Say("level " + std::to_string(run->CurLevel) + ": takes the free revive; the revive played");
            Press(c->BtnFreeFuhuo.Get());
        } else {
            Say("level " + std::to_string(run->CurLevel) + ": gives up");
            // The flow forgets the declined revive once home is back: the run is counted lost here.
            if (s->battleType != LevelType::Custom) s->runGivenUp = true;
            Press(c ? c->BtnGiveUp.Get() : nullptr);
        }
        return true;
    }
    if (auto* popup = Open<CommonBattleOverAchiveRewardView>()) {
        if (++s->settle < 10) return true;
        s->settle = 0;
        Press(ControllerOf<CommonBattleOverAchiveRewardViewController>(popup)->OKBtn.Get());
        return true;
    }
    if (auto* popup = Open<CommonFinalAchiveRewardView>()) {
        if (++s->settle < 10) return true;
        s->settle = 0;
        Press(ControllerOf<CommonFinalAchiveRewardViewController>(popup)->OKBtn.Get());
        return true;
    }
    if (auto* popup = Open<RewardItemView>()) {
        if (++s->settle < 10) return true;
        s->settle = 0;
        Say("taps the rewards popup (RewardItemView) away");
        popup->OnClickMaskArea();
        return true;
    }
    if (auto* result = Open<DungeonBattleFinalView>()) {
        if (++s->settle < 30) return true;
        s->settle = 0;
        auto* c = ControllerOf<DungeonBattleFinalViewController>(result);
        const bool won = c && c->Win && c->Win->ActiveSelf();
        Say(std::string("the boss dungeon: ") + (won ? "won" : "lost") + "; taps OK");
        s->dungeonDone = true;
        Press(c ? c->OKBtn.Get() : nullptr);
        if (s->phase == Phase::DungeonBattle) {
            s->phase = Phase::Difficulties;
            s->phaseFrames = 0;
        }
        return true;
    }
    if (auto* popup = Open<NewGenShowView>()) {
        if (++s->settle < 10) return true;
        s->settle = 0;
        Press(ControllerOf<NewGenShowViewController>(popup)->BtnSure.Get());
        return true;
    }
    if (UIManager* ui = UIManager::Instance()) {
        if (Open<CareerTipsView>()) ui->CloseView<CareerTipsView>();
        if (Open<GuideFetterView>()) ui->CloseView<GuideFetterView>();
    }
    if (Open<GenRefreshView>()) {
        if (++s->settle < 10) return true;
        s->settle = 0;
        if (!run->TempGenList.empty() && run->TempGenList[0]) {
            Say("level " + std::to_string(run->CurLevel) + ": picks the gen " + run->TempGenList[0]->Name);
            s->arch->SendEvent(GetGenEvent{run->TempGenList[0]});
        } else {
            s->arch->SendEvent(GetGenEvent{nullptr});
        }
        return true;
    }
    // The story of the scripted first battles: on through its steps, then the first career.
    if (auto* story = Open<CustomLevelView>()) {
        Engine::Button* next = story->NextTapTarget();
        if (!next || ++s->settle < 10) return true;
        s->settle = 0;
        Say(std::string("tutorial story: taps ") +
            (IsContinueButton(story, next) ? "continue" : "the first career"));
        Press(next);
        return true;
    }
    // The first scripted battle waits for its tip to be tapped.
    if (auto* refs = ControllerOf<BattleUIViewController>(Open<BattleUIView>());
        refs && refs->ObjNewComeTips && refs->ObjNewComeTips->GetSceneObject()->ActiveInHierarchy()) {
        if (++s->settle < 30) return true;
        s->settle = 0;
        Say(LevelName(*s) + ": taps the first battle's tip");
        Press(refs->ObjNewComeTips.Get());
        return true;
    }
    return false;
}

std::string TeamBonds(const CombatPrepareModle& run) {
    std::string bonds;
    for (const auto& [id, bond] : run.teamFetters) {
        if (bond.FetterLevel <= 0) continue;
        auto it = run.FettersMap.find(id);
        bonds += std::string(bonds.empty() ? "" : ", ") +
                 (it != run.FettersMap.end() && it->second ? it->second->CareerName : std::to_string(id)) +
                 " level " + std::to_string(bond.FetterLevel) + " (" + std::to_string(bond.StayNum()) +
                 " heroes" + (bond.IsLock ? ", locked by the elite limit)" : ")");
    }
    return bonds;
}

void StepRecruit(PlayerState& s) {
    CombatPrepareModle* run = s.run;
    auto* recruit = Open<HeroRecruitView>();
    auto* c = ControllerOf<HeroRecruitViewController>(recruit);
    if (!c || recruit->IsDisplayingOffers() || (c->Mask && c->Mask->ActiveSelf())) return;
    if (++s.settle < 10) return;
    s.settle = 0;
    s.started = true;
    if (s.recruitLevel != run->CurLevel) {
        s.recruitLevel = run->CurLevel;
        IBattleFlowCtrl* current = s.prepare->BattleFlowCtrl();
        Say((current && current->GetLevelType() == LevelType::SweepEnemy ? "sweep level " : "level ") +
            std::to_string(run->CurLevel) + " of " +
            std::to_string(current ? current->GetCurChapterMaxLevel() : 0) + ": recruit phase with " +
            std::to_string(Coppers()) + " Coppers");
    }
    // The team's bonds as the run counts them, once per level.
    if (s.bondLevel != run->CurLevel) {
        s.bondLevel = run->CurLevel;
        const std::string bonds = TeamBonds(*run);
        if (!bonds.empty()) Say("bonds: level " + std::to_string(run->CurLevel) + "'s team: " + bonds);
    }
    // The copper interest the out-of-battle skill added to this level's reward, as the run shows it.
    if (s.prepare->GetActivityCombatPreSkill<WeiXiaoBaoSkillOne>() && s.interestLevel != run->CurLevel) {
        s.interestLevel = run->CurLevel;
        const std::vector<int64_t>& reward = s.prepare->GetLevelCopperRewardToShow();
        if (reward.size() >= 3)
            Say("out-of-battle skill: level " + std::to_string(run->CurLevel) + "'s Coppers reward " +
                std::to_string(reward[0]) + " + dropped " + std::to_string(reward[1]) + " + interest " +
                std::to_string(reward[2]) + " (the skill's share included)");
    }
    // A hero with an out-of-battle skill is taken first when offered and affordable.
    const cfg::Tables* tables = Game::Runtime::ConfigManager::Tables();
    const cfg::VerticalDefine* v = tables && tables->Vertical ? &tables->Vertical->Data() : nullptr;
    std::vector<ItemHeroShow*> offers;
    for (ItemHeroShow* card : c->Cards()) {
        if (!card->heroCfg || !card->GetSceneObject()->ActiveSelf() || card->Price() > Coppers()) continue;
        const bool skilled = v && v->OutSideSkillHeros.count(card->heroCfg->ID) != 0;
        offers.insert(skilled ? offers.begin() : offers.end(), card);
    }
    // Every offer the Coppers still pay for, until one is refused (a full team).
    for (ItemHeroShow* card : offers) {
        const cfg::Heros::HeroCfg* hero = card->heroCfg;
        if (card->Price() > Coppers() || !card->GetSceneObject()->ActiveSelf()) continue;
        if (v && v->OutSideSkillHeros.count(hero->ID) != 0)
            Say("level " + std::to_string(run->CurLevel) + ": " + HeroName(hero) +
                " carries out-of-battle skills; taken first");
        const int32_t before = run->GetTeamListNumNow();
        const int64_t coppers = Coppers();
        Press(card->Buy.Get());
        if (Coppers() < coppers)
            Say("level " + std::to_string(run->CurLevel) + ": buys " + HeroName(hero) + " for " +
                std::to_string(coppers - Coppers()) + " Coppers (team " + std::to_string(before) + " -> " +
                std::to_string(run->GetTeamListNumNow()) + ")");
        if (Coppers() >= coppers) break;
    }
    if (run->GetTeamListNumNow() == 0) {
        Say("level " + std::to_string(run->CurLevel) + ": no hero affordable; gives the run up");
        s.prepare->ChapterOver(true);
        s.challenged = true;
        return;
    }
    s.challenged = true;
    Press(c->Chanllenge.Get());
}

void SteerBattle(PlayerState& s) {
    BattleSystem* battle = s.battle;
    // In battle: a faster clock (nobody watches), and the stick.
    // A paused battle stays paused.
    if (s.inBattle && Engine::Time::TimeScale() > 0) {
        Engine::Time::SetTimeScale(kBattleTimeScale);
        s.sped = true;
    } else if (!s.inBattle && s.sped) {
        Engine::Time::SetTimeScale(1);
        s.sped = false;
    }
    if (s.finger.IsDown() && !(s.inBattle && battle && battle->IsBattle())) s.finger.Lift();
    if (!s.inBattle || !battle || !s.battleModel || !battle->ArenaCtrl()) return;
    EnemyBattleProcessCtrl* wave = battle->ArenaCtrl()->GetEnemyBattleProcessCtrl();
    if (!wave) return;
    // The finger on the HUD's joystick, as a player's thumb.
    IHeroSide* side = wave->HeroSide();
    auto* refs = ControllerOf<BattleUIViewController>(Open<BattleUIView>());
    RockerController* rocker = refs ? refs->Rocker.Get() : nullptr;
    if (side && battle->IsBattle()) {
        const Engine::Vector2 dir = ScriptedStick(*side, s.stickRng);
        if (!rocker || !s.finger.Steer(*rocker, dir)) s.battleModel->JoystickDir = dir;
    }
    // A team that cannot hurt the enemies would fight for ever: a player gives such a battle up.
    // New enemies raise the health on the field, hits lower it.
    const double now = Engine::Time::GameTime();
    const int64_t health = EnemyHealth(*wave);
    const bool hurt = health < s.health;
    s.health = health;
    if (!battle->IsBattle() || wave->KillEnemyCount() != s.kills || hurt) {
        s.kills = wave->KillEnemyCount();
        s.lastHurtTime = now;
    } else if (now - s.lastHurtTime > kStallSeconds && !s.gaveUp) {
        s.gaveUp = true;
        if (s.battleType != LevelType::Custom) s.runGivenUp = true;
        Say(s.battleName + ": no enemy has been hurt for " + std::to_string(int(kStallSeconds)) +
            " s of game time (" + std::to_string(s.kills) + " kills); gives the battle up");
        s.prepare->BattleGiveUp();
    }
}

} // namespace App::Play
