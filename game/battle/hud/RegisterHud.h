#pragma once
#include "engine/tasks/Task.h"
#include "game/battle/standin/BattleCollaborators.h"

namespace Game::Battle {

// The HUD views, their widgets and the joystick.
void RegisterHud();

// Opens the battle HUD through the view manager when a battle is entered and closes it when the
// battle is left. A competition battle (HeroBattle) gets the competition's own HUD, registered by
// name above the battle; a build without it falls back to the ordinary HUD.
class BattleHudViews final : public IBattleViews {
public:
    // Every open view but the developer panel closes, and the cached closed ones go.
    void CloseAllViewButDeveloperPanel() override;
    Engine::Task<> OpenHud(LevelType levelType) override;
    void CloseHud(LevelType levelType) override;
};

} // namespace Game::Battle
