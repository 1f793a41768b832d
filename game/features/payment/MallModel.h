#pragma once
// The cumulative real-money charge, saved as "Game.Runtime.Model.MallModelData": whole yuan (what
// the features count) and, beside it, the exact total in cents; and the orders whose reward was
// delivered, so that a paid order is granted once, also across restarts.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/architecture/Architecture.h"
#include "game/common/CommerceStandIns.h"
#include "game/features/payment/MallEvents.h"

namespace Game::Runtime {

struct MallModelData {
    static constexpr std::string_view StorageType = "Game.Runtime.Model.MallModelData";
    int32_t CumulativeCharge = 0; // whole yuan
    // The exact total; absent in older saves, which start from CumulativeCharge × 100.
    std::optional<int64_t> CumulativeChargeCents;
    std::vector<std::string> DeliveredTransactionIds; // empty in older saves

    template <class V> void Fields(V& v) {
        v("CumulativeCharge", CumulativeCharge);
        v("CumulativeChargeCents", CumulativeChargeCents);
        v("DeliveredTransactionIds", DeliveredTransactionIds);
    }
};

class MallModel : public Lumo::Architecture::AbstractModel {
public:
    int32_t CumulativeCharge() const { return _cumulativeCharge; }
    int64_t CumulativeChargeCents() const { return _data->CumulativeChargeCents.value_or(0); }
    // Adds a price in yuan (announced, saved with an upload at once).
    void AfterBuyUseRMB(int32_t price);
    // Adds a paid price: its whole yuan to the yuan total, its cents to the exact one.
    void AfterBuyCents(int32_t cents);
    bool IsDelivered(const std::string& transactionId) const;
    void MarkDelivered(const std::string& transactionId);

protected:
    void OnInit() override;

private:
    void Save();

    std::shared_ptr<MallModelData> _ownData = std::make_shared<MallModelData>();
    MallModelData* _data = _ownData.get();
    CumulativeChargeEvent _cumulativeChargeEvent;
    int32_t _cumulativeCharge = 0;
};

} // namespace Game::Runtime
