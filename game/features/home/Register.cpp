#include "game/features/home/Register.h"

#include <string>

#include "framework/ui/UIViewRegistry.h"
#include "game/features/home/TaskFingerCueModelData.h"
#include "game/features/home/TaskModelData.h"
#include "game/features/home/views/MainView.h"
#include "game/features/home/views/UITaskFingerCueView.h"
#include "startup/storage/StorageModelJson.h"

namespace Game::Runtime {

void RegisterHome() {
    Lumo::Game::Storage::RegisterStorageModel<TaskModelData>(std::string(TaskModelData::StorageType));
    Lumo::Game::Storage::RegisterStorageModel<TaskFingerCueModelData>(
        std::string(TaskFingerCueModelData::StorageType));
    Lumo::UI::RegisterView<MainView, MainViewController>();
    Lumo::UI::RegisterView<UITaskFingerCueView, UITaskFingerCueViewController>();
}

} // namespace Game::Runtime
