/*
 * Judges one purchase by a chain of early returns: the first check that fails names the problem,
 * and an empty string means every check passed.
 */
#include "app/BuyOrder.h"

namespace App {

std::string OpenOrder(const std::vector<Lumo::Game::IAP::TransactionPtr>& orders, int grants,
                      const std::string& saveError) {
    using Lumo::Service::TransactionStatus;
    if (orders.empty()) return "no order was made";
    if (orders.size() > 1) return std::to_string(orders.size()) + " orders were made for one purchase";
    const auto& t = *orders.front();
    // A transaction without its info counts as Create, so it ends in the left-open branch below.
    const TransactionStatus status =
        t.transactionInfo ? t.transactionInfo->status : TransactionStatus::Create;
    const std::string order = "order " + t.transactionId;
    const std::string unsaved =
        saveError.empty() ? std::string() : " (the save is not written: " + saveError + ")";
    if (status == TransactionStatus::Cancel) return order + " was cancelled";
    if (status != TransactionStatus::Complete)
        return order + " is left open at " + Lumo::Service::TransactionStatusName(status) + unsaved +
               "; the next start takes it up again";
    // Zero grants stop here as well as two: "is complete but was granted 0 times". A save error
    // goes unmentioned in this case.
    if (grants != 1) return order + " is complete but was granted " + std::to_string(grants) + " times";
    if (!saveError.empty()) return order + " is complete" + unsaved;
    return {};
}

} // namespace App
