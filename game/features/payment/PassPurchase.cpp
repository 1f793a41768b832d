/*
 * Gives the pass features their price label, item tips, confirmation dialog and purchase call,
 * keeping no state of its own.
 */
#include "game/features/payment/PassPurchase.h"

#include <utility>

#include "engine/core/Log.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/common/CommonServices.h"
#include "game/common/ItemHelper.h"
#include "game/features/payment/views/PayViewTerms.h"

namespace Game::Runtime::PassPurchase {

int32_t GetActivePayValue(const std::string& packageId) {
    // Integer division: 1250 cents gives 12, and anything under 100 gives 0.
    return PayViewTerms::PackageCents(packageId) / 100;
}

void ShowTips(int32_t itemId) {
    // An id without a config row shows nothing.
    if (const ItemCfg* item = ItemHelper::GetItemCfg(itemId)) ItemHelper::ShowItem(itemId, item->Type, 1);
}

void BuyProductComfirm(const std::string& packageId) {
    CommonServices::Mall().PayBuyProduct(packageId);
}

void OpenOrderBuyView(std::shared_ptr<OrderBuyViewParam> param) {
    auto* ui = Lumo::UI::UIManager::Instance();
    const auto* entry = Lumo::UI::UIViewRegistry::FindByName(kOrderBuyViewName);
    if (!ui || !entry || !param) {
        std::string line(kOrderBuyViewName);
        // A null param also lands here, so the package id is read only after a check.
        line.append(" is not part of this build; the purchase of ")
            .append(param ? param->PackageId : std::string("nothing"))
            .append(" is not offered");
        Engine::Log::Info(line);
        return;
    }
    // The param is moved away here and must not be read afterwards.
    ui->OpenView(entry->type, std::move(param)).Forget();
}

} // namespace Game::Runtime::PassPurchase
