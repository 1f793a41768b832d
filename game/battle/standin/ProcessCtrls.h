#pragma once
// FIXME: stand-ins for the wave process and the competition process until their owners land: they
// carry their modes' scene settings and the hooks' defaults, and build no team and no enemy.
#include "game/battle/BattleProcessCtrl.h"

namespace Game::Battle {

class EnemyBattleProcessCtrl : public BattleProcessCtrl {
public:
    const SceneSetting* GetSceneSetting() const override { return &_sceneSetting; }
    // Resets the run-long modifiers when a run ends.
    void Clear() {}

private:
    SceneSetting _sceneSetting{1.47f, 1.24f, 1.3f, 1.0f};
};

class HeroBattleProcessCtrl : public BattleProcessCtrl {
public:
    const SceneSetting* GetSceneSetting() const override { return &_sceneSetting; }

private:
    SceneSetting _sceneSetting{1.0f, 1.0f, 0.96f, 0.72f};
};

} // namespace Game::Battle
