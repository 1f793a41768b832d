/*
 * Supplies the start-up pieces of the stores. RegisterStores ties the save record and the store
 * screen to their registries, while the three entry functions only describe a model or system:
 * each carries a lambda that builds and registers it when run with an architecture.
 */
#include "game/features/shop/StoreRegister.h"

#include <memory>
#include <string>

#include "framework/architecture/IArchitecture.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/common/CommonServices.h"
#include "game/features/shop/CommonResouceAchivedSystem.h"
#include "game/features/shop/StoreModel.h"
#include "game/features/shop/StoreSystem.h"
#include "game/features/shop/views/StoreView.h"
#include "startup/storage/StorageModelJson.h"

namespace Game::Runtime {

void RegisterStores() {
    Lumo::Game::Storage::RegisterStorageModel<StoreModelData>(std::string(StoreModelData::StorageType));
    Lumo::UI::RegisterView<StoreView, StoreViewController>();
    RegisterStoreViewComponents();
}

ArchitectureEntry StoreModelEntry() {
    return {ArchitectureEntry::Kind::Model, "StoreModel",
            [](Lumo::Architecture::IArchitecture& a) { a.RegisterModel(std::make_shared<StoreModel>()); }};
}

ArchitectureEntry StoreSystemEntry() {
    return {ArchitectureEntry::Kind::System, "StoreSystem",
            [](Lumo::Architecture::IArchitecture& a) { a.RegisterSystem(std::make_shared<StoreSystem>()); }};
}

ArchitectureEntry CommonResouceAchivedSystemEntry() {
    return {ArchitectureEntry::Kind::System, "CommonResouceAchivedSystem",
            [](Lumo::Architecture::IArchitecture& a) {
                auto system = std::make_shared<CommonResouceAchivedSystem>();
                // The architecture and the dialog reach one instance: the pointer made below
                // shares this one's ownership count but points at the IResourceAds part of the
                // system.
                a.RegisterSystem(system);
                // Shared with the dialog; the architecture keeps the system alive.
                CommonServices::SetResourceAds(std::shared_ptr<IResourceAds>(system, system.get()));
            }};
}

} // namespace Game::Runtime
