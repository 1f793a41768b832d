#include "game/features/shop/Register.h"

#include <string>

#include "game/features/shop/MainViewModel.h"
#include "startup/storage/StorageModelJson.h"

namespace Game::Runtime {

void RegisterShop() {
    Lumo::Game::Storage::RegisterStorageModel<MainViewData>(std::string(MainViewData::StorageType));
}

} // namespace Game::Runtime
