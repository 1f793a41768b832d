#pragma once
// What the battle asks of the views around it; the battle HUD implements it, and a battle without
// views (tests, benchmarks) keeps the defaults, which do nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigRecord.h"
#include "engine/tasks/Task.h"
#include "game/battle/BattleEvents.h"
#include "game/battle/IBattleCtrl.h"
#include "game/battle/skills/SkillData.h"
#include "game/battle/visuals/HitEffectCtrl.h"
#include "game/battle/visuals/SkeletonHelper.h"
#include "game/battle/visuals/TextEffectCtrl.h"

namespace cfg {
struct ImpactCfg;
}

namespace Game::Battle {

class BattleRole;

// What the battle asks of the view manager: close everything but the developer panel at entry,
// open and close the mode's HUD.
class IBattleViews {
public:
    virtual ~IBattleViews() = default;
    virtual void CloseAllViewButDeveloperPanel() {}
    // The HUD of the mode: the competition's for HeroBattle, else the wave battle's.
    virtual Engine::Task<> OpenHud(LevelType /*levelType*/) { return Engine::Task<>::Completed(); }
    virtual void CloseHud(LevelType /*levelType*/) {}
};

} // namespace Game::Battle
