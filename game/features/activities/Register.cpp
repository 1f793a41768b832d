/*
 * Ties the activity hall into the program's registries and supplies its two architecture rows. One
 * function registers the saved record, the grid adapters under their name constants, and each view
 * paired with its controller. The model's row carries a callback that builds the model and
 * connects it to the mall, while the system's row comes from the shared SystemEntry helper.
 */
#include "game/features/activities/Register.h"

#include <memory>
#include <string>

#include "engine/core/ComponentFields.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/features/activities/ActivityModel.h"
#include "game/features/activities/ActivitySystem.h"
#include "game/features/activities/views/ActivityView.h"
#include "game/features/activities/views/ReplaceWishingItemView.h"
#include "game/features/activities/views/TreasureExchangeView.h"
#include "game/features/payment/MallModel.h"
#include "startup/storage/StorageModelJson.h"

namespace Game::Runtime {

void RegisterActivities() {
    Lumo::Game::Storage::RegisterStorageModel<ActivityModelData>(std::string(ActivityModelData::StorageType));
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<TreasureExchangeGridAdapter>(kTreasureExchangeGridAdapter);
    ComponentRegistry::Register<RechargeGridAdapter>(kRechargeGridAdapter);
    ComponentRegistry::Register<SustainRechargeGridAdapter>(kSustainRechargeGridAdapter);
    ComponentRegistry::Register<ExchangeItemGridAdapter>(kExchangeItemGridAdapter);
    ComponentRegistry::Register<WishingHeroGridAdapter>(kWishingHeroGridAdapter);
    ComponentRegistry::Register<WishingCheatsGridAdapter>(kWishingCheatsGridAdapter);
    Lumo::UI::RegisterView<ActivityView, ActivityViewController>();
    Lumo::UI::RegisterView<ReplaceWishingItemView, ReplaceWishingItemViewController>();
    Lumo::UI::RegisterView<TreasureExchangeView, TreasureExchangeViewController>();
}

ArchitectureEntry ActivityModelEntry() {
    // The model is created when the callback runs, not when the entry is made, so asking for the
    // entry has no effect on the architecture.
    return {ArchitectureEntry::Kind::Model, "ActivityModel", [](Lumo::Architecture::IArchitecture& a) {
                auto model = std::make_shared<ActivityModel>();
                // The mall is looked up in the same architecture, so its own row has to run before
                // this one. It is handed over ahead of RegisterModel, so the model already has it
                // when the architecture receives it.
                model->SetMallModel(a.GetModel<MallModel>());
                a.RegisterModel(model);
            }};
}

ArchitectureEntry ActivitySystemEntry() {
    return SystemEntry<ActivitySystem>("ActivitySystem");
}

} // namespace Game::Runtime
