#pragma once
// FIXME: stand-in for the wave process until its owner lands: it carries its mode's scene setting
// and the hooks' defaults, and builds no team and no enemy.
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

} // namespace Game::Battle
