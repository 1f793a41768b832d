/*
 * Fills two name tables with the enemy component types: the engine's component registry and
 * BattleHelper's class table. Animation support is registered first, then the types one by one.
 */
#include "game/battle/enemies/RegisterEnemies.h"

#include "engine/anim/Register.h"
#include "engine/core/ComponentFields.h"
#include "engine/core/ComponentRegistry.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/enemies/AICtrl.h"
#include "game/battle/enemies/BattleEnemy.h"
#include "game/battle/enemies/BattleEnemyPhyX.h"
#include "game/battle/enemies/BossBars.h"

namespace Game::Battle {

void RegisterEnemies() {
    // The spawn warning plays a skeletal animation.
    Engine::RegisterAnim();
    // BattleEnemy, BattleBoss and BattleFlyEnemy go into the engine registry alone. The other five
    // types are entered in both tables.
    Engine::ComponentRegistry::Register<BattleEnemy>("BattleEnemy");
    Engine::ComponentRegistry::Register<BattleBoss>("BattleBoss");
    Engine::ComponentRegistry::Register<BattleFlyEnemy>("BattleFlyEnemy");
    Engine::ComponentRegistry::Register<BattleEnemyPhyX>("BattleEnemyPhyX");
    Engine::ComponentRegistry::Register<EnemyDieDeploySkillCtrl>("EnemyDieDeploySkillCtrl");
    Engine::ComponentRegistry::Register<AICtrl>("AICtrl");
    // Both tables use the same string for a type, so a renamed component must be changed in both
    // calls, along with the data that names it.
    BattleHelper::RegisterComponentClass<BattleEnemyPhyX>("BattleEnemyPhyX");
    BattleHelper::RegisterComponentClass<AICtrl>("AICtrl");
    BattleHelper::RegisterComponentClass<EnemyDieDeploySkillCtrl>("EnemyDieDeploySkillCtrl");
    Engine::ComponentRegistry::Register<BattleBOSSHP>("BattleBOSSHP");
    BattleHelper::RegisterComponentClass<BattleBOSSHP>("BattleBOSSHP");
    Engine::ComponentRegistry::Register<DefenseComp>("DefenseComp");
    BattleHelper::RegisterComponentClass<DefenseComp>("DefenseComp");
}

} // namespace Game::Battle
