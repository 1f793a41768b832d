#pragma once
// What the scripted player keeps between frames: where it is in the session, the battle under way,
// and the game's models and systems it reads.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/ScriptedStick.h"
#include "engine/core/Random.h"
#include "framework/architecture/IArchitecture.h"
#include "framework/events/IUnregister.h"
#include "game/battle/BattleEvents.h"

namespace Game::Battle {
class BattleSystem;
class BattleModel;
} // namespace Game::Battle
namespace Game::Runtime {
class CombatPrepareModle;
class CombatPrepareSystem;
class ChapterModle;
class ChapterSystem;
class CustomLevelModel;
class CustomLevelSystem;
class SweepChallengeModel;
} // namespace Game::Runtime

namespace App::Play {

// What the player is about after the tutorial: the chapter run, then the challenge tab; with the
// demo save the hub's modes: a boss dungeon and back to the hub, then a sweep run.
enum class Phase {
    ChapterRun,
    ChallengeTab, // tap the tab bar's challenge tab
    Hub,          // the hub is open: tap the next entry
    HubToast,     // a locked entry was tapped: its toast
    DungeonList,  // tap the first dungeon's card
    Difficulties, // tap the first open difficulty, or (after the battle) back
    DungeonRecruit,
    DungeonBattle, // until its result view is tapped away
    BackToHub,     // back from the dungeon list
    SweepView,     // tap the sweep's challenge
    SweepRun,      // until the sweep view is back
};

struct PlayerState {
    PlayerState(uint64_t seed, bool demo) : stickRng(seed ^ 0x9e3779b97f4a7c15ull), demoSave(demo) {}
    Engine::RandomGenerator stickRng;
    Lumo::Architecture::IArchitecture* arch = nullptr;
    std::vector<Lumo::Event::UnregisterPtr> registrations;
    bool started = false;       // a run was entered or resumed
    bool inBattle = false;      // between a level's entry and its result
    bool runEnded = false;      // the run's end popup was shown
    bool finished = false;      // the home screen is back after the run
    bool challenged = false;    // this recruit phase's challenge was tapped
    bool revived = false;       // one free revive per run
    bool eliteRun = false;      // this session's run is the elite chapter's
    bool fastChallenge = false; // the fast challenge's offer was taken
    bool fastPlayed = false;    // its first battle after the booked levels started
    int32_t recruitLevel = 0;
    int32_t interestLevel = 0; // the level whose copper interest was logged
    int32_t bondLevel = 0;     // the level whose bonds were logged
    int32_t runChapter = 1;    // the chapter of the run under way (as entered or resumed)
    double battleStart = 0;
    std::string battleName; // the level as named when its battle started; the flow moves on before the result
    // Frames since the current popup or view was first seen, so the player taps only once it shows.
    int settle = 0;
    int idle = 0;       // frames with no run screen after the run
    bool sped = false;  // the clock was sped up for a battle
    int homeFrames = 0; // frames at home with nothing going on, before the chapter is entered
    Game::Battle::LevelType battleType = Game::Battle::LevelType::Normal;
    int32_t tutorialBattles = 0;
    int32_t kills = 0;       // the battle's kills when last seen
    int32_t bossKills = 0;   // bosses the battle has killed (not among its kills)
    int64_t health = 0;      // what the enemies on the field had left when last seen
    double lastHurtTime = 0; // game time of the last kill or hit on an enemy (or of the fight's start)
    bool gaveUp = false;     // this battle was given up
    bool runGivenUp = false; // the chapter run ended by a give-up
    ScriptedStickFinger finger;
    bool demoSave = false; // the game started on the demo save, past chapter 7
    Phase phase = Phase::ChapterRun;
    int phaseFrames = 0;                    // frames in the current phase
    bool dungeonDone = false;               // the dungeon battle's result was tapped away
    bool dungeonBattleSeen = false;         // the dungeon battle started
    std::shared_ptr<bool> passDone;         // the dungeon pass step, once started
    std::shared_ptr<bool> dungeonStoreDone; // the dungeon store step, once started
    bool competitionPressed = false;        // the hub's competition entry was tapped
    bool competitionDone = false;           // the competition was entered (or refused) and left
    std::shared_ptr<bool> competitionViews; // the competition's screens step, once started
    bool toastsSeen = false;                // the toasts up to now were logged
    bool hubSeen = false;                   // the hub's locks were logged
    size_t toastCount = 0;

    // The game's parts the player reads, set once the first screen is up.
    Game::Runtime::CombatPrepareModle* run = nullptr;
    Game::Runtime::CombatPrepareSystem* prepare = nullptr;
    Game::Runtime::ChapterModle* chapters = nullptr;
    Game::Runtime::ChapterSystem* flow = nullptr;
    Game::Battle::BattleSystem* battle = nullptr;
    Game::Battle::BattleModel* battleModel = nullptr;
    Game::Runtime::CustomLevelModel* custom = nullptr;
    Game::Runtime::CustomLevelSystem* customFlow = nullptr;
    Game::Runtime::SweepChallengeModel* sweep = nullptr;

    void SetPhase(Phase next) {
        phase = next;
        phaseFrames = 0;
        settle = 0;
    }
};

} // namespace App::Play
