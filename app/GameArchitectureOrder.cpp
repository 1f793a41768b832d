// The registration order of the game's architecture, which is also the order of the OnInit calls.
// The row of ItemSaveData also hands the registered object to ItemHelper before any model
// initialises.
#include "app/GameArchitectureOrder.h"

#include <memory>

#include "game/battle/BattleDefines.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/hud/BattleUIView.h"
#include "game/battle/hud/RegisterHud.h"
#include "game/battle/skills/SkillSystem.h"
#include "game/common/CommonServices.h"
#include "game/common/RandomSystem.h"
#include "game/common/Register.h"
#include "game/common/Widgets.h"
#include "game/features/activities/Register.h"
#include "game/features/activities/sevenday/Register.h"
#include "game/features/competition/KungFuCompetitionModel.h"
#include "game/features/competition/KungFuCompetitionSystem.h"
#include "game/features/competition/OrderSystem.h"
#include "game/features/equipment/gear/EquipModel.h"
#include "game/features/equipment/gear/EquipSystem.h"
#include "game/features/equipment/manuals/CheatsModel.h"
#include "game/features/equipment/manuals/CheatsSystem.h"
#include "game/features/growth/advice/GenreRecommendModel.h"
#include "game/features/growth/advice/GenreRecommendSystem.h"
#include "game/features/growth/advice/StrengthenAssistantSystem.h"
#include "game/features/growth/artifacts/ArtifactModel.h"
#include "game/features/growth/artifacts/ArtifactSystem.h"
#include "game/features/growth/heroes/HeroModel.h"
#include "game/features/growth/heroes/HeroSystem.h"
#include "game/features/growth/heroes/UpGradeModel.h"
#include "game/features/growth/heroes/UpGradeSystem.h"
#include "game/features/growth/martial/ExcellentLearnModel.h"
#include "game/features/growth/martial/ExcellentLearnSystem.h"
#include "game/features/growth/meridians/VeinModel.h"
#include "game/features/growth/meridians/VeinSystem.h"
#include "game/features/home/TaskFingerCueModel.h"
#include "game/features/home/TaskFingerCueSystem.h"
#include "game/features/home/TaskModel.h"
#include "game/features/home/TaskSystem.h"
#include "game/features/home/newcomer/NewComerHeroModel.h"
#include "game/features/home/newcomer/NewComerHeroSystem.h"
#include "game/features/home/profile/PlayerModel.h"
#include "game/features/home/profile/PlayerSystem.h"
#include "game/features/home/reddot/RedDotSystem.h"
#include "game/features/payment/FirstRechargeModel.h"
#include "game/features/payment/FirstRechargeSystem.h"
#include "game/features/payment/GiftTriggerModel.h"
#include "game/features/payment/GiftTriggerSystem.h"
#include "game/features/payment/GrowthUpModel.h"
#include "game/features/payment/GrowthUpSystem.h"
#include "game/features/payment/PushCardSystem.h"
#include "game/features/payment/Register.h"
#include "game/features/prepare/BattleHudSourceImpl.h"
#include "game/features/prepare/CombatPrepareSystem.h"
#include "game/features/prepare/Register.h"
#include "game/features/prepare/views/BattlePauseLists.h"
#include "game/features/shop/Register.h"
#include "game/features/shop/StoreRegister.h"
#include "game/features/stages/ChapterModle.h"
#include "game/features/stages/ChapterSystem.h"
#include "game/features/stages/Register.h"
#include "game/features/stages/chapters/EliteChapterModel.h"
#include "game/features/stages/chapters/EliteChapterSystem.h"
#include "game/features/stages/custom/CustomLevelModel.h"
#include "game/features/stages/custom/CustomLevelSystem.h"
#include "game/features/stages/dungeons/DungeonModel.h"
#include "game/features/stages/dungeons/DungeonStoreModel.h"
#include "game/features/stages/dungeons/DungeonStoreSystem.h"
#include "game/features/stages/dungeons/DungeonSystem.h"
#include "game/features/stages/sweep/SweepChallengeModel.h"
#include "game/features/stages/sweep/SweepChallengeSystem.h"
#include "services/telemetry/IAd.h"

namespace App {

// Builds the list and registers nothing itself: the two rows written out below hold lambdas that
// act only when they are given an architecture. A row's place decides when its object is
// registered, so moving one changes what is already there when its neighbours start. The names are
// plain literals next to the types, so renaming a class leaves its name here as it was;
// ChapterModle keeps its spelling in both places.
Game::Runtime::ArchitectureOrder GameArchitectureOrder() {
    using Game::Runtime::ModelEntry;
    using Game::Runtime::SystemEntry;
    using Kind = Game::Runtime::ArchitectureEntry::Kind;
    // Only the ad and battle rows use these short names, because they are spelled out as kind,
    // name and lambda. The other rows come from helper functions that return a finished entry.
    constexpr Kind Utility = Kind::Utility, System = Kind::System;
    // A new model goes into the block of models and a new system into the block of systems, so
    // that the systems keep starting with the whole set of models registered.
    return {
        // The ad service first: its provider (and the SDK) exists before any model or view.
        {Utility, "IAd",
         [](Lumo::Architecture::IArchitecture& a) {
             // Asked for when the row runs, not when the list is built, so the service that counts
             // is the one that is current at registration. It has to be chosen before the
             // architecture is set up.
             std::shared_ptr<Lumo::Game::Ads::IAd> ad = Lumo::Game::Ads::IAd::Current();
             // Passed without a move, because the same pointer is needed once more on the next
             // line.
             a.RegisterUtility(ad);
             // Code that goes through the common services and code that asks the architecture thus
             // share one ad object. Whoever swaps the service has to change both places, or the
             // two groups would talk to different objects.
             Game::Runtime::CommonServices::SetAd(ad);
         }},
        // Models.
        Game::Runtime::ItemSaveDataEntry(),
        Game::Runtime::MallModelEntry(),
        Game::Runtime::ShopModelEntry(),
        Game::Runtime::MainViewModelEntry(),
        ModelEntry<Game::Runtime::ChapterModle>("ChapterModle"),
        Game::Runtime::CombatPrepareModleEntry(),
        ModelEntry<Game::Runtime::CheatsModel>("CheatsModel"),
        ModelEntry<Game::Runtime::EquipModel>("EquipModel"),
        ModelEntry<Game::Runtime::TaskModel>("TaskModel"),
        ModelEntry<Game::Runtime::RandomModel>("RandomModel"),
        ModelEntry<Game::Runtime::UpGradeModel>("UpGradeModel"),
        ModelEntry<Game::Runtime::HeroModel>("HeroModel"),
        Game::Runtime::SevenLoginModelEntry(),
        ModelEntry<Game::Battle::BattleModel>("BattleModel"),
        Game::Runtime::StoreModelEntry(),
        ModelEntry<Game::Runtime::FirstRechargeModel>("FirstRechargeModel"),
        ModelEntry<Game::Runtime::GiftTriggerModel>("GiftTriggerModel"),
        Game::Runtime::ActivityModelEntry(),
        ModelEntry<Game::Runtime::TemporaryViewDataModel>("TemporaryViewDataModel"),
        ModelEntry<Game::Runtime::NewComerHeroModel>("NewComerHeroModel"),
        ModelEntry<Game::Runtime::DungeonStoreModel>("DungeonStoreModel"),
        ModelEntry<Game::Runtime::ArtifactModel>("ArtifactModel"),
        Game::Runtime::DungeonModelEntry(),
        ModelEntry<Game::Runtime::GameLogic::Player::PlayerModel>("PlayerModel"),
        ModelEntry<Game::Runtime::KungFuCompetitionModel>("KungFuCompetitionModel"),
        Game::Runtime::SevenDayCelebrationModelEntry(),
        ModelEntry<Game::Runtime::SweepChallengeModel>("SweepChallengeModel"),
        ModelEntry<Game::Runtime::ExcellentLearnModel>("ExcellentLearnModel"),
        Game::Runtime::EverydayGiftModelEntry(),
        ModelEntry<Game::Runtime::EliteChapterModel>("EliteChapterModel"),
        ModelEntry<Game::Runtime::GrowthUpModel>("GrowthUpModel"),
        ModelEntry<Game::Runtime::CustomLevelModel>("CustomLevelModel"),
        ModelEntry<Game::Runtime::TaskFingerCueModel>("TaskFingerCueModel"),
        ModelEntry<Game::Runtime::GenreRecommendModel>("GenreRecommendModel"),
        ModelEntry<Game::Runtime::VeinModel>("VeinModel"),
        // Systems.
        SystemEntry<Game::Runtime::RedDotSystem>("RedDotSystem"),
        Game::Runtime::MallSystemEntry(),
        Game::Runtime::MainViewSystemEntry(),
        SystemEntry<Game::Runtime::CombatPrepareSystem>("CombatPrepareSystem"),
        SystemEntry<Game::Runtime::ChapterSystem>("ChapterSystem"),
        // The battle opens its HUD through the view manager; the HUD starts the fight and reads
        // the run through its source.
        {System, "BattleSystem",
         [](Lumo::Architecture::IArchitecture& a) {
             // The battle system is given only the address of this object, so it has to outlive
             // the lambda. Being static, it is created the first time the row runs and is shared
             // by later runs in the same process.
             static Game::Battle::BattleHudViews hudViews;
             // The source is built from one particular architecture, so it cannot be made once for
             // good like the views. Only the owning pointer is static: it starts out null and
             // receives a new object each time the row runs.
             static std::unique_ptr<Game::Runtime::BattleHudSourceImpl> hudSource;
             // On a second run the new source is built first, and then the assignment deletes the
             // one from the first run. The HUD view still has the old address until SetSource
             // below, so nothing may use the view's source between these lines.
             hudSource = std::make_unique<Game::Runtime::BattleHudSourceImpl>(a);
             // Set before the source is handed to the view, so the view never gets a source that
             // lacks its pause lists. It is the address of a plain function, with no captured
             // state whose lifetime would need care.
             hudSource->ShowPauseListsAction = &Game::Runtime::ShowBattlePauseLists;
             // The call is made on the class, not on an open view, so the source is in place
             // before a battle opens its HUD. The raw pointer passes no ownership; the static
             // pointer above stays the owner.
             Game::Battle::BattleUIView::SetSource(hudSource.get());
             // Built by hand where most systems use SystemEntry, because this one has to be given
             // its views between construction and registration.
             auto battle = std::make_shared<Game::Battle::BattleSystem>();
             // Has to come before the registration, so that whatever the architecture does with
             // the system from then on already finds the views set.
             battle->SetViews(&hudViews);
             // The last step on purpose: by now the HUD has its source and the battle has its
             // views. The architecture takes a shared pointer, so the system lives on after the
             // local variable is gone.
             a.RegisterSystem(battle);
         }},
        SystemEntry<Game::Battle::SkillSystem>("SkillSystem"),
        SystemEntry<Game::Runtime::CheatsSystem>("CheatsSystem"),
        SystemEntry<Game::Runtime::EquipSystem>("EquipSystem"),
        SystemEntry<Game::Runtime::TaskSystem>("TaskSystem"),
        Game::Runtime::ShopSystemEntry(),
        SystemEntry<Game::Runtime::RandomSystem>("RandomSystem"),
        SystemEntry<Game::Runtime::UpGradeSystem>("UpGradeSystem"),
        SystemEntry<Game::Runtime::HeroSystem>("HeroSystem"),
        Game::Runtime::SevenLoginSystemEntry(),
        Game::Runtime::StoreSystemEntry(),
        Game::Runtime::CommonResouceAchivedSystemEntry(),
        SystemEntry<Game::Runtime::FirstRechargeSystem>("FirstRechargeSystem"),
        SystemEntry<Game::Runtime::GiftTriggerSystem>("GiftTriggerSystem"),
        Game::Runtime::ActivitySystemEntry(),
        SystemEntry<Game::Runtime::GrowthUpSystem>("GrowthUpSystem"),
        SystemEntry<Game::Runtime::NewComerHeroSystem>("NewComerHeroSystem"),
        SystemEntry<Game::Runtime::ArtifactSystem>("ArtifactSystem"),
        SystemEntry<Game::Runtime::StrengthenAssistantSystem>("StrengthenAssistantSystem"),
        SystemEntry<Game::Runtime::DungeonStoreSystem>("DungeonStoreSystem"),
        SystemEntry<Game::Runtime::DungeonSystem>("DungeonSystem"),
        SystemEntry<Game::Runtime::GameLogic::Player::PlayerSystem>("PlayerSystem"),
        SystemEntry<Game::Runtime::OrderSystem>("OrderSystem"),
        SystemEntry<Game::Runtime::KungFuCompetitionSystem>("KungFuCompetitionSystem"),
        Game::Runtime::SevenDayCelebrationSystemEntry(),
        SystemEntry<Game::Runtime::SweepChallengeSystem>("SweepChallengeSystem"),
        SystemEntry<Game::Runtime::ExcellentLearnSystem>("ExcellentLearnSystem"),
        Game::Runtime::EverydayGiftSystemEntry(),
        SystemEntry<Game::Runtime::EliteChapterSystem>("EliteChapterSystem"),
        SystemEntry<Game::Runtime::CustomLevelSystem>("CustomLevelSystem"),
        SystemEntry<Game::Runtime::TaskFingerCueSystem>("TaskFingerCueSystem"),
        SystemEntry<Game::Runtime::GenreRecommendSystem>("GenreRecommendSystem"),
        SystemEntry<Game::Runtime::VeinSystem>("VeinSystem"),
        SystemEntry<Game::Runtime::PushCardSystem>("PushCardSystem"),
    };
}

} // namespace App
