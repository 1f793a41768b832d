#pragma once
// The messages that cross the battle's boundary: level entry, start, result and leave on the
// architecture's bus; the outcome events on the global bus; the events that feed the battle HUDs.
// Shared event objects are overwritten by the next send: listeners read them during the call.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tasks/Task.h"

namespace cfg {
struct EnemyChapterCfg;
struct EnemyLevelCfg;
} // namespace cfg

namespace Game::Battle {

enum class LevelType : int32_t {
    Normal = 0,
    BossChallenge = 1,
    HeroBattle = 2,
    SweepEnemy = 3,
    Elite = 4,
    Custom = 5
};
enum class LevelResult : int32_t { Fail = 0, Win = 1 };
// The style of a floating number.
enum class PopupTextType : int32_t {
    Common = 0,
    Recover = 1,
    Critic = 2,
    Defense = 3,
    Dodge = 4,
    HeroHit = 5
};

// ---- level boundary (architecture's bus) -------------------------------------------------------

struct EnterBattleEvent {
    const cfg::EnemyChapterCfg* EnemyChapterCfg = nullptr; // none in the competition
    const cfg::EnemyLevelCfg* EnemyLevelCfg = nullptr;     // none in the competition
    Game::Battle::LevelType LevelType = Game::Battle::LevelType::Normal;
    std::optional<std::vector<int32_t>> LevelSkillList;
};

struct StartBattleEvent {};

struct LevelResultEvent {
    Game::Battle::LevelResult LevelResult = Game::Battle::LevelResult::Fail;
    Game::Battle::LevelType LevelType = Game::Battle::LevelType::Normal;
};

struct LeaveBattleEvent {
    bool IsReturnMain = false;
    // The mode system's own return (opening the home screen...), awaited before the scene unloads.
    std::function<Engine::Task<>()> AwaitableAction;
};

// ---- level outcome (global bus) ----------------------------------------------------------------

struct PassLevel {};
struct AllHeroDieEvent {};
struct AllEnemyHeroDieEvent {};

// ---- HUD events --------------------------------------------------------------------------------

// Global bus.
struct HeroHPEvent {
    int32_t HeroId = 0;
    float CurPer = 0; // HP share 0..1
    bool IsEnemy = false;
    HeroHPEvent& Set(int32_t heroId, float curPer, bool isEnemy) {
        HeroId = heroId;
        CurPer = curPer;
        IsEnemy = isEnemy;
        return *this;
    }
};

// Global bus.
struct HeroSkillProgressEvent {
    int32_t HeroId = 0;
    float CurPer = 0; // cooldown progress 0..1
    bool IsEnemy = false;
    HeroSkillProgressEvent& Set(int32_t heroId, float curPer, bool isEnemy) {
        HeroId = heroId;
        CurPer = curPer;
        IsEnemy = isEnemy;
        return *this;
    }
};

// Global bus.
struct HeroDeploySkilEvent {
    int32_t HeroId = 0;
    bool IsEnemy = false;
    HeroDeploySkilEvent& Set(int32_t heroId, bool isEnemy) {
        HeroId = heroId;
        IsEnemy = isEnemy;
        return *this;
    }
};

// Architecture's bus.
struct KillEnemyCountChangeEvent {
    int32_t Count = 0;
    KillEnemyCountChangeEvent& Set(int32_t count) {
        Count = count;
        return *this;
    }
};

// Architecture's bus. Kills over kills needed; may exceed 1.
struct KillEnemyProcessEvent {
    float Per = 0;
    KillEnemyProcessEvent& Set(float per) {
        Per = per;
        return *this;
    }
};

// Architecture's bus.
struct BossTotalHPEvent {
    float Per = 0;
    BossTotalHPEvent& Set(float per) {
        Per = per;
        return *this;
    }
};

// Architecture's bus; one object per hero team.
struct TotalHPPerChangeEvent {
    double Per = 0;
    bool IsEnemy = false;
    TotalHPPerChangeEvent& Set(double per, bool isEnemy) {
        Per = per;
        IsEnemy = isEnemy;
        return *this;
    }
};

// Architecture's bus; one object per timed process controller.
struct BattleLeftTime {
    float Time = 0; // seconds left
    BattleLeftTime& Set(float time) {
        Time = time;
        return *this;
    }
};

// Architecture's bus. The speed asked for, not the one applied.
struct TimeScaleChangeEvent {
    float TimeScale = 1;
    TimeScaleChangeEvent& Set(float timeScale) {
        TimeScale = timeScale;
        return *this;
    }
};

// Global bus; taken from the plain-object pool by the sender and given back by its one listener.
struct ScoreEffectEvent {
    Game::Battle::PopupTextType PopupTextType = Game::Battle::PopupTextType::Common;
    Engine::Vector2 Pos;
    int64_t Damage = 0;
    ScoreEffectEvent& Set(Game::Battle::PopupTextType type, Engine::Vector2 pos, int64_t damage) {
        PopupTextType = type;
        Pos = pos;
        Damage = damage;
        return *this;
    }
};

// Global bus; a new object per wave change.
struct WaveChange {
    int32_t CurWave = 0;
    int32_t MaxWave = 0;
};

} // namespace Game::Battle
