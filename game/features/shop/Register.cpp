/*
 * Ties the shop and idle-income classes into start-up. RegisterShop makes the saved record types
 * known to the storage, while the four entry functions only describe a step: a kind, a name and a
 * callback that builds and registers the object when it is run. The ShopModel entry has to run
 * before the MainViewModel entry, which fetches that model.
 */
#include "game/features/shop/Register.h"

#include <memory>
#include <string>

#include "framework/architecture/IArchitecture.h"
#include "game/common/CommerceStandIns.h"
#include "game/features/shop/MainViewModel.h"
#include "game/features/shop/MainViewSystem.h"
#include "game/features/shop/ShopModel.h"
#include "game/features/shop/ShopSystem.h"
#include "startup/storage/StorageModelJson.h"
#include "startup/storage/StorageModelRegistry.h"

namespace Game::Runtime {
namespace {

// Has to match the name under which the archives hold the entry, so it must not be respelled.
constexpr std::string_view kRetiredMallOrders = "Game.Runtime.Model.StandInMallOrders";

} // namespace

void RegisterShop() {
    using Lumo::Game::Storage::RegisterStorageModel;
    RegisterStorageModel<MainViewData>(std::string(MainViewData::StorageType));
    RegisterStorageModel<ShopModelData>(std::string(ShopModelData::StorageType));
    // Older builds kept the mall stand-in's orders in every archive; their entry is now skipped.
    Lumo::Game::Storage::StorageModelRegistry::Global().Retire(kRetiredMallOrders);
}

ArchitectureEntry ShopModelEntry() {
    return {ArchitectureEntry::Kind::Model, "ShopModel", [](Lumo::Architecture::IArchitecture& a) {
                auto model = std::make_shared<ShopModel>();
                a.RegisterModel(model);
                // The adapter is given a bare pointer and does not keep the model alive; the
                // architecture's registration does.
                CommonServices::SetShop(std::make_shared<ShopPrivilege>(model.get()));
            }};
}

ArchitectureEntry MainViewModelEntry() {
    return {ArchitectureEntry::Kind::Model, "MainViewModel", [](Lumo::Architecture::IArchitecture& a) {
                auto model = std::make_shared<MainViewModel>();
                // Set before registration, so the privilege level can already be read whenever the
                // model's initialization runs.
                model->SetShopModel(a.GetModel<ShopModel>());
                a.RegisterModel(model);
            }};
}

ArchitectureEntry MainViewSystemEntry() {
    return {ArchitectureEntry::Kind::System, "MainViewSystem", [](Lumo::Architecture::IArchitecture& a) {
                a.RegisterSystem(std::make_shared<MainViewSystem>());
            }};
}

ArchitectureEntry ShopSystemEntry() {
    return {ArchitectureEntry::Kind::System, "ShopSystem", [](Lumo::Architecture::IArchitecture& a) {
                auto system = std::make_shared<ShopSystem>();
                a.RegisterSystem(system);
                // Again a bare pointer, with ownership left to the registration above.
                CommonServices::SetResourceAds(std::make_shared<ShopResourceAds>(system.get()));
                // Paid packages raised on the global bus (a redeemed privilege) are delivered too.
                if (auto* mall = dynamic_cast<StandInMall*>(&CommonServices::Mall())) mall->Listen();
            }};
}

} // namespace Game::Runtime
