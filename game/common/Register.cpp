/*
 * Makes the common module known to the engine and the frameworks, and starts its saved state.
 * RegisterCommon binds components, views and save models to their names and installs the hook that
 * opens item tips. ItemSaveDataEntry returns an architecture row whose callback registers the bag,
 * hands it to ItemHelper and then resumes pending redeem codes. OpenCommonView depends on the view
 * registrations and gives up quietly without them.
 */
#include "game/common/Register.h"

#include <memory>
#include <string>

#include "engine/core/ComponentFields.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/ScrollRect.h"
#include "framework/architecture/IArchitecture.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/common/ButtonEffect.h"
#include "game/common/CanLockBtn.h"
#include "game/common/CommenTopBars.h"
#include "game/common/CommonItemGrid.h"
#include "game/common/CommonResouceAchivedView.h"
#include "game/common/CommonRewardViews.h"
#include "game/common/CommonServices.h"
#include "game/common/CommonView.h"
#include "game/common/CustomerFocusedView.h"
#include "game/common/ItemHelper.h"
#include "game/common/ItemTest.h"
#include "game/common/ItemTipsView.h"
#include "game/common/RandomSystem.h"
#include "game/common/RedDotWidgets.h"
#include "game/common/RedeemLedger.h"
#include "game/common/SmallItemWidgets.h"
#include "startup/storage/StorageModelJson.h"

namespace Game::Runtime {

void RegisterCommon() {
    using Engine::ComponentRegistry;
    // Each string is the name its component type is looked up by, so renaming a class must leave
    // the string alone as long as existing data uses it.
    ComponentRegistry::Register<CanHideBtn>("CanHideBtn");
    ComponentRegistry::Register<CanShadowed>("CanShadowed");
    ComponentRegistry::Register<CommenButtomView>("CommenButtomView");
    ComponentRegistry::Register<CommonItemGridAdapter>("CommonItemGridAdapter");
    ComponentRegistry::Register<CommenTopBaseData>("CommenTopBaseData");
    ComponentRegistry::Register<CommenTopAwakeBaseData>("CommenTopAwakeBaseData");
    ComponentRegistry::Register<CommenTopDungeonBaseData>("CommenTopDungeonBaseData");
    ComponentRegistry::Register<CommenTopBattleBaseData>("CommenTopBattleBaseData");
    ComponentRegistry::Register<CommenTopELearnBaseData>("CommenTopELearnBaseData");
    ComponentRegistry::Register<ArtifactTopBaseData>("ArtifactTopBaseData");
    ComponentRegistry::Register<ArtifactURTopBaseData>("ArtifactURTopBaseData");
    ComponentRegistry::Register<EquipOrCheatsTopBaseData>("EquipOrCheatsTopBaseData");
    ComponentRegistry::Register<CommonTopKungFuBaseData>("CommonTopKungFuBaseData");
    ComponentRegistry::Register<BattaleProcessSliderShow>("BattaleProcessSliderShow");
    ComponentRegistry::Register<IconStarController>("IconStarController");
    ComponentRegistry::Register<CommonItemReward>("CommonItemReward");
    ComponentRegistry::Register<ButtonAudioEffect>("ButtonAudioEffect");
    ComponentRegistry::Register<ButtonEffect>("ButtonEffect");
    ComponentRegistry::Register<ItemTest>("ItemTest");
    // These two take the name from the class itself, so the registration and TypeName() cannot
    // drift apart.
    ComponentRegistry::Register<RedDotTipUI>(RedDotTipUI::ClassName);
    ComponentRegistry::Register<RedDotNumUI>(RedDotNumUI::ClassName);

    Lumo::UI::RegisterView<CommonView, CommonViewController>();
    Lumo::UI::RegisterView<CommonFinalAchiveRewardView, CommonFinalAchiveRewardViewController>();
    // Registered directly with the view registry and without a controller type, unlike its
    // neighbours, which pair a view with one.
    Lumo::UI::UIViewRegistry::Register<CommonAchiveRewardView>();
    Lumo::UI::RegisterView<CommonBattleOverAchiveRewardView, CommonBattleOverAchiveRewardViewController>();
    Lumo::UI::RegisterView<ItemTipsView, ItemTipsViewController>();
    Lumo::UI::RegisterView<CustomerFocusedView, CustomerFocusedViewController>();
    Lumo::UI::RegisterView<CommonResouceAchivedView, CommonResouceAchivedViewController>();

    // The key comes from the model's StorageType, copied into a string because that constant is a
    // string_view.
    Lumo::Game::Storage::RegisterStorageModel<ItemSaveData>(std::string(ItemSaveData::StorageType));
    Lumo::Game::Storage::RegisterStorageModel<RedeemLedgerData>(std::string(RedeemLedgerData::StorageType));

    // Replaces whatever hook was set before. The lambda captures nothing and asks for the UI
    // manager at each call, so it can be installed before the manager exists; without a manager or
    // a row the call does nothing.
    ItemHelper::OpenItemTips = [](const ItemCfg* cfg) {
        auto* ui = Lumo::UI::UIManager::Instance();
        if (!ui || !cfg) return;
        // Shared ownership lets the parameter outlive this call, since Forget returns without
        // waiting for the view to open.
        auto param = std::make_shared<ItemTipsViewParam>();
        param->itemCfg = cfg;
        ui->OpenView<ItemTipsView>(param).Forget();
    };
}

ArchitectureEntry ItemSaveDataEntry() {
    return {ArchitectureEntry::Kind::Model, "ItemSaveData",
            [](Lumo::Architecture::IArchitecture& architecture) {
                // The order matters: the model must be registered before GetModel can find it, and
                // ItemHelper must hold the bag before the resumed codes grant anything into it.
                architecture.RegisterModel(std::make_shared<ItemSaveData>());
                ItemHelper::Init(architecture.GetModel<ItemSaveData>());
                // Stores a plain pointer, so the architecture must stay alive for as long as
                // CommonServices is used.
                CommonServices::Architecture() = &architecture;
                // A redeemed gift the last run did not keep is granted once the bag is there.
                Engine::DetachedScope detached;
                // Not awaited: the row's callback returns while the codes may still be waiting for
                // the backend.
                ResumeRedeemCodes().Forget();
            }};
}

Engine::Task<void> OpenCommonView() {
    auto* ui = Lumo::UI::UIManager::Instance();
    // A world without the common views (a flow's own test) has no tab bar to open.
    if (!ui || !Lumo::UI::UIViewRegistry::Find(typeid(CommonView))) co_return;
    auto open = ui->OpenView<CommonView>();
    CommonView* view = co_await open;
    if (!view) {
        Engine::Log::Error("CommonView could not be opened");
        co_return;
    }
    // The bars fill their texts when they start, on the next frame.
    auto frame = Engine::NextFrame();
    co_await frame;
    // The view's object may have been destroyed during the frame just waited for, so it is tested
    // again before its children are read.
    if (view->ViewObject.IsNull()) co_return;
    for (auto* bar : view->ViewObject->GetComponentsInChildren<CommenTopBar>())
        Engine::Log::Info(std::string("CommonView: ") + bar->TypeName() + " [" + bar->Describe() + "]");
}

} // namespace Game::Runtime
