/*
 * Declares to the framework what the home feature brings: saved records by storage name, views
 * paired with their controllers, components by class name, and the action that starts the
 * tutorial. RegisterHome only fills registries and stores a callback; it opens no view and starts
 * no guide itself. It should run before anything looks up one of these names or view types.
 */
#include "game/features/home/Register.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/features/home/TaskFingerCueModelData.h"
#include "game/features/home/TaskModelData.h"
#include "game/features/home/guide/GuideModel.h"
#include "game/features/home/guide/GuideSystem.h"
#include "game/features/home/guide/UIGuideView.h"
#include "game/features/home/newcomer/NewComerHeroModelData.h"
#include "game/features/home/newcomer/NewComerHeroView.h"
#include "game/features/home/profile/AddDeskRewardView.h"
#include "game/features/home/profile/IndividuationViews.h"
#include "game/features/home/profile/PlayerModelData.h"
#include "game/features/home/profile/SkinViews.h"
#include "game/features/home/settings/SettingViews.h"
#include "game/features/home/views/MainView.h"
#include "game/features/home/views/TaskView.h"
#include "game/features/home/views/UITaskFingerCueView.h"
#include "startup/loader/GameStart.h"
#include "startup/storage/StorageModelJson.h"

namespace Game::Runtime {

void RegisterHome() {
    using Lumo::Game::Storage::RegisterStorageModel;
    // The storage name is passed as text because it need not match the C++ type: the hints' record
    // is named under Game.Runtime.Model, though its struct sits directly in Game::Runtime.
    // StorageType can be a string_view, so an owning std::string is built from it.
    RegisterStorageModel<TaskModelData>(std::string(TaskModelData::StorageType));
    RegisterStorageModel<TaskFingerCueModelData>(std::string(TaskFingerCueModelData::StorageType));
    Lumo::UI::RegisterView<MainView, MainViewController>();
    Lumo::UI::RegisterView<UITaskFingerCueView, UITaskFingerCueViewController>();
    // List rows and adapters are not views, so they go to the component registry under the name
    // given here.
    Engine::ComponentRegistry::Register<TaskItem>("TaskItem");
    Engine::ComponentRegistry::Register<TaskListAdapter>("TaskListAdapter");
    Lumo::UI::RegisterView<TaskView, TaskViewController>();
    RegisterStorageModel<Lumo::Game::UI::GuideModel>(std::string(Lumo::Game::UI::GuideModel::StorageType));
    RegisterStorageModel<NewComerHeroModelData>(std::string(NewComerHeroModelData::StorageType));
    RegisterStorageModel<GameLogic::Player::PlayerModelData>(
        std::string(GameLogic::Player::PlayerModelData::StorageType));
    Lumo::UI::RegisterView<Lumo::Game::UI::UIGuideView, Lumo::Game::UI::UIGuideViewController>();
    Engine::ComponentRegistry::Register<Lumo::Game::UI::UIGuideTipsPositionFit>(
        Lumo::Game::UI::UIGuideTipsPositionFit::ClassName);
    Engine::ComponentRegistry::Register<NewComerTimeHelper>(NewComerTimeHelper::ClassName);
    Lumo::UI::RegisterView<NewComerHeroView, NewComerHeroViewController>();
    Lumo::UI::RegisterView<Lumo::Game::UI::UISettingView, Lumo::Game::UI::UISettingViewController>();
    Lumo::UI::RegisterView<View::UITempSettingView, View::UITempSettingViewController>();
    Lumo::UI::RegisterView<AddDeskRewardView, AddDeskRewardViewController>();
    Lumo::UI::RegisterView<GameLogic::Player::IndividuationView,
                           GameLogic::Player::IndividuationViewController>();
    Lumo::UI::RegisterView<GameLogic::Player::RenameView, GameLogic::Player::RenameViewController>();
    GameLogic::Player::RegisterSkinViews();
    // The guide is looked up when the entry runs, not now, so registering does not create the
    // singleton and no pointer to it is kept that could outlive it.
    GameStart::SetGuideEntry([] {
        if (auto* guide = Lumo::Game::UI::GuideSystem::Instance()) guide->Startup();
    });
}

} // namespace Game::Runtime
