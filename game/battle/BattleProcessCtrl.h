#pragma once
// The rules of one level mode: wave battles against enemies, and the competition's battle of two
// hero teams. ArenaCtrl owns one of each and forwards the battle's hooks to the current one.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"

namespace Game::Battle {

class BattleSystem;
class BattleRole;

// How a mode scales the base field: the visible scene and the physics walls.
struct SceneSetting {
    float SceneXScale = 1;
    float SceneYScale = 1;
    float PhyXXScale = 1;
    float PhyXYScale = 1;
};

class BattleProcessCtrl {
public:
    virtual ~BattleProcessCtrl() = default;

    virtual void AddLoadRes() {}
    virtual void Init(BattleSystem& /*battleSystem*/) {}
    virtual void OnEnd() {}
    virtual void BeforeEnter() {}
    virtual void OnEnter() {}
    virtual void OnLeave() {}
    virtual void OnStart() {}
    virtual bool IsBossLvl() const { return false; }
    virtual int32_t GetBossId() const { return 0; }
    virtual std::string GetBGMapName() const { return {}; }
    // Builds the hero teams; the base completes after one frame.
    virtual Engine::Task<> MakeHeroTeam();
    // Null: none.
    virtual const SceneSetting* GetSceneSetting() const { return nullptr; }
    virtual void PreCreate() {}
    // Null: none.
    virtual const std::vector<BattleRole*>* GetEnemyList() const { return nullptr; }
};

} // namespace Game::Battle
