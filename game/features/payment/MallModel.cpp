/*
 * Keeps the charge totals and delivery records in one stored structure. The yuan total lives in a
 * member and is copied into that structure by Save, which the charge and delivered-mark methods
 * call themselves; BeginPartial and EndPartial leave saving to the caller.
 */
#include "game/features/payment/MallModel.h"

#include <algorithm>

#include "startup/storage/StorageManager.h"

namespace Game::Runtime {

using Lumo::Game::Storage::StorageManager;

void MallModel::OnInit() {
    MallModelData* stored =
        StorageManager::IsStarted() ? StorageManager::GetStorageModel<MallModelData>() : nullptr;
    // Without started storage the model works on its own in-memory record.
    _data = stored ? stored : _ownData.get();
    _cumulativeCharge = _data->CumulativeCharge;
    // An older save with 12 yuan starts at 1200 cents.
    if (!_data->CumulativeChargeCents) _data->CumulativeChargeCents = int64_t{_data->CumulativeCharge} * 100;
}

void MallModel::AfterBuyUseRMB(int32_t price) {
    _cumulativeCharge += price;
    *_data->CumulativeChargeCents += int64_t{price} * 100;
    _cumulativeChargeEvent.CumulativeCharge = _cumulativeCharge;
    SendEvent(_cumulativeChargeEvent);
    Save();
}

void MallModel::AfterBuyCents(int32_t cents) {
    // Integer division drops the rest: 650 cents add 6 yuan here and 650 to the exact total.
    _cumulativeCharge += cents / 100;
    *_data->CumulativeChargeCents += cents;
    _cumulativeChargeEvent.CumulativeCharge = _cumulativeCharge;
    SendEvent(_cumulativeChargeEvent);
    Save();
}

bool MallModel::IsDelivered(const std::string& transactionId) const {
    const auto& ids = _data->DeliveredTransactionIds;
    return std::find(ids.begin(), ids.end(), transactionId) != ids.end();
}

void MallModel::MarkDelivered(const std::string& transactionId) {
    // Empty ids belong to grants without an order and are not recorded.
    if (transactionId.empty() || IsDelivered(transactionId)) return;
    _data->DeliveredTransactionIds.push_back(transactionId);
    Save();
}

PartialDelivery* MallModel::PartialOf(const std::string& transactionId) {
    for (PartialDelivery& p : _data->PartialDeliveries)
        if (p.OrderId == transactionId) return &p;
    return nullptr;
}

PartialDelivery& MallModel::BeginPartial(const std::string& transactionId) {
    PartialDelivery& p = _data->PartialDeliveries.emplace_back();
    p.OrderId = transactionId;
    return p;
}

void MallModel::EndPartial(const std::string& transactionId) {
    std::erase_if(_data->PartialDeliveries,
                  [&](const PartialDelivery& p) { return p.OrderId == transactionId; });
}

void MallModel::Save() {
    // Copied first, or the stored yuan total would lag behind.
    _data->CumulativeCharge = _cumulativeCharge;
    if (StorageManager::IsStarted()) StorageManager::SaveData(true);
}

} // namespace Game::Runtime
