/*
 * Brings the engine, the framework, the game's features and the developer tools into the program
 * by calling their registration functions from one place. The calls run in a fixed sequence from
 * the lower layers up to the features. Nothing is kept or checked here: a call returns before the
 * next begins, and whatever it records stays with its own module. Including a module's header is
 * not enough to register it, it also needs its call in the list.
 */
#include "app/Registration.h"

#include "engine/anim/Register.h"
#include "engine/audio/Register.h"
#include "engine/physics2d/Register.h"
#include "engine/render/Register.h"
#include "engine/ui/Register.h"
#include "framework/components/Register.h"
#include "framework/debug/Register.h"
#include "framework/ui/Register.h"
#include "game/battle/BattleScene.h"
#include "game/common/Register.h"
#include "game/features/activities/Register.h"
#include "game/features/activities/sevenday/Register.h"
#include "game/features/competition/Register.h"
#include "game/features/competition/views/KungFuZodEzuOrderView.h"
#include "game/features/equipment/gear/Register.h"
#include "game/features/equipment/gear/refine/RegisterRefineViews.h"
#include "game/features/equipment/manuals/Register.h"
#include "game/features/growth/advice/Register.h"
#include "game/features/growth/artifacts/Register.h"
#include "game/features/growth/heroes/Register.h"
#include "game/features/growth/heroes/views/Register.h"
#include "game/features/growth/martial/Register.h"
#include "game/features/growth/martial/views/Register.h"
#include "game/features/growth/meridians/Register.h"
#include "game/features/home/Register.h"
#include "game/features/payment/Register.h"
#include "game/features/payment/views/PayViews.h"
#include "game/features/prepare/Register.h"
#include "game/features/prepare/views/Register.h"
#include "game/features/shop/Register.h"
#include "game/features/shop/StoreRegister.h"
#include "game/features/shop/views/Register.h"
#include "game/features/shop/views/RewardItemView.h"
#include "game/features/stages/Register.h"
#include "game/features/stages/views/Register.h"
#include "game/features/stages/views/dungeons/RegisterDungeonViews.h"
#include "services/telemetry/gamepush/GamePushView.h"
#include "startup/loader/Register.h"
#include "tools/DeveloperTools.h"
#include "tools/gm/RegisterDeveloperTools.h"

namespace App {

// These are plain calls, so their order is the order of the lines. It does not hang on the order
// in which static objects of different source files are initialised, which the language leaves
// open.
void RegisterModules() {
    Engine::RegisterPhysics2D();
    Engine::RegisterUI();
    Engine::RegisterRender();
    Engine::RegisterAudio();
    Engine::RegisterAnim();
    // The framework's parts follow once the engine's five are done, and the game's own modules
    // come after both.
    Lumo::Utils::RegisterDebug();
    Lumo::Components::RegisterComponents();
    Lumo::UI::RegisterUIFramework();
    Lumo::Game::RegisterLoader();
    Lumo::Game::GamePush::RegisterGamePush();
    Game::Runtime::RegisterCommon();
    Game::Battle::RegisterBattle();
    Game::Runtime::RegisterCombatPrepare();
    Game::Runtime::RegisterStages();
    // Several features register in two steps, with a separate call for their views. The view call
    // comes after the feature's own, though not always directly: the shop's views follow well
    // after the shop itself.
    Game::Runtime::RegisterMartial();
    Game::Runtime::RegisterMartialViews();
    Game::Runtime::RegisterPrepareViews();
    Game::Runtime::RegisterStageViews();
    Game::Runtime::RegisterDungeonViews();
    Game::Runtime::RegisterShop();
    Game::Runtime::RegisterStores();
    Game::Runtime::RegisterArtifacts();
    Game::Runtime::RegisterCompetition();
    Game::Runtime::RegisterCompetitionViews();
    Game::Runtime::RegisterHeroes();
    Game::Runtime::RegisterHeroViews();
    Game::Runtime::RegisterAdvice();
    Game::Runtime::RegisterMeridians();
    Game::Runtime::RegisterManuals();
    Game::Runtime::RegisterGear();
    Game::Runtime::RegisterRefineViews();
    Game::Runtime::RegisterHome();
    Game::Runtime::RegisterRewardViews();
    Game::Runtime::RegisterShopViews();
    // Nobody taps in the headless game: the product list's network alert retries by itself.
    Game::Runtime::RegisterPayments(true);
    Game::Runtime::RegisterPaymentViews();
    Game::Runtime::RegisterActivities();
    Game::Runtime::RegisterHomeOffers();
    // The call is made in either kind of build; the flag is handed over, so what it changes is
    // decided inside the tools and not here.
    Tools::RegisterDeveloperTools(Tools::kDeveloperBuild);
}

} // namespace App
