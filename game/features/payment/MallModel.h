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

// A paid order whose delivery stopped at a throw (of the bag or of a hook): kept until it is
// delivered, so the next start goes on where it stopped and grants nothing twice.
struct PartialDelivery {
    struct Reward {
        int32_t Id = 0;
        int64_t Num = 0;
        template <class V> void Fields(V& v) {
            v("Id", Id);
            v("Num", Num);
        }
    };
    // One item as the bag reported it: an item id, or a piece's instance id with its item id.
    struct Granted {
        int32_t ID = 0;
        int32_t ItemId = 0;
        int64_t Num = 0;
        bool IsInstance = false;
        bool IsFirstReward = false;
        template <class V> void Fields(V& v) {
            v("ID", ID);
            v("ItemId", ItemId);
            v("Num", Num);
            v("IsInstance", IsInstance);
            v("IsFirstReward", IsFirstReward);
        }
    };
    std::string OrderId;
    std::vector<Reward> Rewards;       // the order's rewards as the before hooks left them
    int32_t GrantsDone = 0;            // entries of the grant list in the bag
    std::vector<Granted> GrantedItems; // what those entries granted
    int32_t AfterHooksDone = 0;        // after hooks that finished, in registration order

    template <class V> void Fields(V& v) {
        v("OrderId", OrderId);
        v("Rewards", Rewards);
        v("GrantsDone", GrantsDone);
        v("GrantedItems", GrantedItems);
        v("AfterHooksDone", AfterHooksDone);
    }
};

struct MallModelData {
    static constexpr std::string_view StorageType = "Game.Runtime.Model.MallModelData";
    int32_t CumulativeCharge = 0; // whole yuan
    // The exact total; absent in older saves, which start from CumulativeCharge × 100.
    std::optional<int64_t> CumulativeChargeCents;
    std::vector<std::string> DeliveredTransactionIds; // empty in older saves
    std::vector<PartialDelivery> PartialDeliveries;

    template <class V> void Fields(V& v) {
        v("CumulativeCharge", CumulativeCharge);
        v("CumulativeChargeCents", CumulativeChargeCents);
        v("DeliveredTransactionIds", DeliveredTransactionIds);
        v("PartialDeliveries", PartialDeliveries);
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
    const std::vector<std::string>& Delivered() const { return _data->DeliveredTransactionIds; }
    // The order's stopped delivery, or null.
    PartialDelivery* PartialOf(const std::string& transactionId);
    // A new record for the order (none may exist); valid until the next Begin or End.
    PartialDelivery& BeginPartial(const std::string& transactionId);
    // Asks for a save of what the record says now (with what the bag holds).
    void SavePartial() { Save(); }
    void EndPartial(const std::string& transactionId);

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
