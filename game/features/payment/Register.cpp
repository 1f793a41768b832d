#include "game/features/payment/Register.h"

#include <string>

#include "game/features/payment/FirstRechargeModel.h"
#include "game/features/payment/views/PayViews.h"
#include "startup/storage/StorageModelJson.h"

namespace Game::Runtime {

void RegisterPayment() {
    using Lumo::Game::Storage::RegisterStorageModel;
    RegisterStorageModel<FirstRechargeModelData>(std::string(FirstRechargeModelData::StorageType));
    RegisterPaymentViews();
}

} // namespace Game::Runtime
