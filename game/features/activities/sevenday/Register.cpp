/*
 * Ties the home-screen offers to the program's registries. RegisterHomeOffers enters the saved
 * records, the screens with their controllers and the list components, while the entry functions
 * below it each return one model or system row for the architecture. No state is kept here; the
 * names are plain strings matched to their types only by these lines.
 */
#include "game/features/activities/sevenday/Register.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/UIViewRegistry.h"

#include "game/features/activities/everydaygift/EverydayGiftSystem.h"
#include "game/features/activities/everydaygift/views/EverydayGiftView.h"
#include "game/features/activities/sevenday/SevenDayCelebrationSystem.h"
#include "game/features/activities/sevenday/SevenLoginSystem.h"
#include "game/features/activities/sevenday/views/SevenDayCelebrationView.h"
#include "game/features/activities/sevenday/views/SevenLoginView.h"
#include "startup/storage/StorageModelJson.h"

namespace Game::Runtime {

void RegisterHomeOffers() {
    using Lumo::Game::Storage::RegisterStorageModel;
    RegisterStorageModel<SevenLoginModelData>(std::string(SevenLoginModelData::StorageType));
    // The key is the StorageType text, the name this record is saved under, so changing it would
    // cut the link to records already stored. SevenDayCelebrationModel::OnInit later asks the
    // storage for this type.
    RegisterStorageModel<SevenDayCelModelData>(std::string(SevenDayCelModelData::StorageType));
    RegisterStorageModel<EverydyGiftModelData>(std::string(EverydyGiftModelData::StorageType));
    Lumo::UI::RegisterView<SevenLoginView, SevenLoginController>();
    Engine::ComponentRegistry::Register<CelTaskItem>("CelTaskItem");
    Engine::ComponentRegistry::Register<CelGiftItem>("CelGiftItem");
    Engine::ComponentRegistry::Register<CelTaskListAdapter>("CelTaskListAdapter");
    Engine::ComponentRegistry::Register<CelGiftListAdapter>("CelGiftListAdapter");
    Lumo::UI::RegisterView<SevenDayCelebrationView, SevenDayCelebrationViewController>();
    Lumo::UI::RegisterView<EverydayGiftView, EverydayGiftViewController>();
}

ArchitectureEntry SevenLoginModelEntry() {
    return ModelEntry<SevenLoginModel>("SevenLoginModel");
}
ArchitectureEntry SevenLoginSystemEntry() {
    return SystemEntry<SevenLoginSystem>("SevenLoginSystem");
}
// The celebration's system fetches this model in its OnInit; without it the system logs an error
// and registers none of its handlers, so the two rows belong together.
ArchitectureEntry SevenDayCelebrationModelEntry() {
    return ModelEntry<SevenDayCelebrationModel>("SevenDayCelebrationModel");
}
ArchitectureEntry SevenDayCelebrationSystemEntry() {
    return SystemEntry<SevenDayCelebrationSystem>("SevenDayCelebrationSystem");
}
ArchitectureEntry EverydayGiftModelEntry() {
    return ModelEntry<EverydayGiftModel>("EverydayGiftModel");
}
ArchitectureEntry EverydayGiftSystemEntry() {
    return SystemEntry<EverydayGiftSystem>("EverydayGiftSystem");
}

} // namespace Game::Runtime
