/*
 * Wires the payments into the game: it registers the saved records, hands the start-up its payment
 * hooks and describes the mall's architecture rows. RegisterPayments stores the headless flag,
 * which the product-list coroutine reads when the start-up runs it later. The hooks look up the
 * payment manager or the architecture when they are called, so registering does not need either to
 * exist yet.
 */
#include "game/features/payment/Register.h"

#include <memory>
#include <string>

#include "config/ConfigManager.h"
#include "config/tables/mall/MallTables.h"
#include "config/text/CodeI18N.h"
#include "engine/core/Log.h"
#include "engine/tasks/Waits.h"
#include "framework/architecture/IArchitecture.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/views/UIManagerExtension.h"
#include "game/common/StaticHelper.h"
#include "game/features/payment/FirstRechargeModel.h"
#include "game/features/payment/GiftTriggerModel.h"
#include "game/features/payment/GrowthUpModel.h"
#include "game/features/payment/MallModel.h"
#include "game/features/payment/MallSystem.h"
#include "game/features/payment/PaymentManager.h"
#include "game/features/payment/PushCardSystem.h"
#include "game/features/payment/WeChatLogin.h"
#include "startup/loader/GameArchitecture.h"
#include "startup/loader/GameStart.h"
#include "startup/loader/Loader.h"
#include "startup/storage/StorageModelJson.h"

namespace Game::Runtime {

using Engine::Log;
using Lumo::Game::IAP::PaymentManager;

namespace {

// One flag for the whole file, false until RegisterPayments sets it.
bool& Headless() {
    static bool headless = false;
    return headless;
}

} // namespace

Engine::Task<void> UpdateProductsUntilLoaded() {
    auto* payments = PaymentManager::Instance();
    // Without a payment manager the step ends at once, and the start goes on with no product list.
    if (!payments) co_return;
    size_t retries = 0;
    for (;;) {
        auto update = payments->UpdateProducts();
        if (co_await update) break;
        // Each round gets a flag of its own, shared with the alert's button. The callback may
        // outlive the round, and a late tap on an old alert cannot end a later round's wait.
        auto tapped = std::make_shared<bool>(false);
        auto* ui = Lumo::UI::UIManager::Instance();
        if (ui) {
            auto param = std::make_shared<Lumo::Game::UI::UIAlertViewParam>();
            param->title = StaticHelper::Text(cfg::CodeI18NCfg::TipDesc_Index);
            param->content = StaticHelper::Text(cfg::CodeI18NCfg::NetworkExceptionDesc_Index);
            param->btnConfirmText = StaticHelper::Text(cfg::CodeI18NCfg::SureDesc_Index);
            param->onlyOneButton = true;
            param->btnConfirmCallback = [tapped] { *tapped = true; };
            // Not awaited: the loop waits for the tap or the delay below, not for the alert's own
            // task.
            Lumo::Game::UI::UIManagerExtension::ShowAlert(ui, param).Forget();
        }
        // Without a UI manager there is no button either, so that case takes the timed retry too;
        // waiting for a tap would never end.
        if (Headless() || !ui) {
            // The loader's retries, then its give-up: nobody taps a headless run's alert.
            const auto* policy = Lumo::Game::Loader::HeadlessRetry();
            const std::vector<double> delays =
                policy ? policy->delays : Lumo::Game::Loader::Services::AutoRetry().delays;
            // With three delays, the first three failures wait delays[0], delays[1] and delays[2],
            // and the fourth gives up. An empty list gives up at the first failure.
            if (retries >= delays.size()) {
                Lumo::Game::Loader::GiveUpHeadless("the product list still cannot be loaded after " +
                                                   std::to_string(retries) + " retries");
                auto never = Engine::WaitUntil([] { return false; }); // the game ends: nothing follows
                // Holds the coroutine here should the give-up call return; going on would read
                // past the end of `delays`.
                co_await never;
            }
            auto wait = Engine::Delay(delays[retries++], Engine::DelayType::Realtime);
            co_await wait;
            // Nobody tapped this alert, so it is closed before the next request, which may show
            // another.
            if (ui) Lumo::Game::UI::UIManagerExtension::CloseAlert(ui);
            Log::Info("[GameStart] headless run: the product list is asked again");
            continue;
        }
        auto tap = Engine::WaitUntil([tapped] { return *tapped; });
        co_await tap;
    }
    Log::Info("[GameStart] products on sale: " + std::to_string(payments->Payouts.size()));
}

void RegisterPayments(bool headless) {
    using Lumo::Game::Storage::RegisterStorageModel;
    RegisterStorageModel<MallModelData>(std::string(MallModelData::StorageType));
    RegisterStorageModel<FirstRechargeModelData>(std::string(FirstRechargeModelData::StorageType));
    RegisterStorageModel<GiftTriggerModelData>(std::string(GiftTriggerModelData::StorageType));
    RegisterStorageModel<GrowthUpModelData>(std::string(GrowthUpModelData::StorageType));
    // Kept in the file's flag because the product-list hook takes no arguments.
    Headless() = headless;
    GameStart::SetPaymentHooks({[](const std::string& userId, const std::string& authId) {
                                    if (auto* p = PaymentManager::Instance()) p->Initialize(userId, authId);
                                },
                                &UpdateProductsUntilLoaded,
                                [](int32_t userId) {
                                    if (auto* p = PaymentManager::Instance())
                                        p->RecoverUnfinishTransaction(userId);
                                }});
    GameStart::SetPushCardAction([] {
        auto* architecture = GameArchitecture::Interface();
        auto* pushCards = architecture ? architecture->GetSystem<PushCardSystem>() : nullptr;
        return pushCards && pushCards->DoAction();
    });
    Lumo::Game::Loader::SetWeChatLogin(&Lumo::Pay::StartWeChatLogin);
}

ArchitectureEntry MallModelEntry() {
    return ModelEntry<MallModel>("MallModel");
}

// The lambda runs when the architecture processes the row, not here. The architecture and
// CommonServices then share the same mall instance.
ArchitectureEntry MallSystemEntry() {
    return {ArchitectureEntry::Kind::System, "MallSystem", [](Lumo::Architecture::IArchitecture& a) {
                auto mall = std::make_shared<MallSystem>();
                a.RegisterSystem(mall);
                CommonServices::SetMall(mall);
                // The ids are collected anew at each call, so they follow the tables loaded at
                // that moment; before the tables are there the list is empty.
                CommonServices::MallPackageIds() = [] {
                    std::vector<std::string> ids;
                    const cfg::Tables* t = ConfigManager::Tables();
                    if (t && t->MallItem)
                        for (const cfg::MallItemCfg* row : t->MallItem->DataList())
                            ids.push_back(row->PackageId);
                    return ids;
                };
            }};
}

} // namespace Game::Runtime
