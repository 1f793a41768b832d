#pragma once
// The run's lists on the battle's pause panel: the team's fetters (the recruit view's fetter list)
// and the owned gens (the gen view's grid), each made once under its root of the panel from its own
// template and filled again every time the panel opens.
namespace Engine {
class Transform;
}

namespace Game::Runtime {

class CombatPrepareModle;

void ShowBattlePauseLists(const CombatPrepareModle& run, Engine::Transform* careerRoot,
                          Engine::Transform* genRoot);

} // namespace Game::Runtime
