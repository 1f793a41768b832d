#pragma once
// The state of the three stores, saved as "Game.Runtime.Model.StoreModelData": the current treasure
// offer with its bought flags (in display order), the time of the last timed refresh, and the two
// daily counters (JiangHuLing ads and manual refreshes), refilled on a new local day.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tsl/ordered_map.h>

#include "framework/architecture/Architecture.h"
#include "framework/utils/DateTime.h"
#include "game/features/shop/ShopModel.h"

namespace Game::Runtime {

// Offer row id -> bought; the key order is the order the offer is shown in.
using StoreItemBuyMap = tsl::ordered_map<int32_t, bool>;

struct StoreModelData {
    static constexpr std::string_view StorageType = "Game.Runtime.Model.StoreModelData";

    StoreItemBuyMap ItemBuy;
    // Local date-times in ISO 8601; the default date-time marks one never set.
    std::string DataTimeRefresh{kDefaultDateTimeText};
    std::string EnterDateTime{kDefaultDateTimeText};
    int32_t WatchAdNumJiangHuLing = 0;
    int32_t ShouDongRefreshRemainNum = 0;

    template <class V> void Fields(V& v) {
        v("ItemBuy", ItemBuy);
        v("DataTimeRefresh", DataTimeRefresh);
        v("EnterDateTime", EnterDateTime);
        v("WatchAdNumJiangHuLing", WatchAdNumJiangHuLing);
        v("ShouDongRefreshRemainNum", ShouDongRefreshRemainNum);
    }
};

class StoreModel : public Lumo::Architecture::AbstractModel {
public:
    int32_t WatchAdNumJiangHuLing = 0;
    int32_t ShouDongRefreshRemainNum = 0;

    void UseData();
    // Copies the state back and saves with an immediate upload.
    void SaveData();

    StoreItemBuyMap& GetItemsBuy() { return *_itemsBuy; }
    void SetItemsBuy(int32_t id, bool bought) { (*_itemsBuy)[id] = bought; }
    void ClearItemBuy() { _itemsBuy->clear(); }
    void WatchJiangHuLingAd() {
        if (WatchAdNumJiangHuLing > 0) --WatchAdNumJiangHuLing;
    }
    void SetShouDongRefreshRemainNum() {
        if (ShouDongRefreshRemainNum > 0) --ShouDongRefreshRemainNum;
    }

    Lumo::Utils::DateTime DataTimeRefresh() const { return _dataTimeRefresh; }
    void SetDataTimeRefresh(Lumo::Utils::DateTime t) { _dataTimeRefresh = t; }
    Lumo::Utils::DateTime EnterDateTime() const { return _enterDateTime; }

    // Refills both counters and saves when the last reset was on another local day; true when it
    // ran. Run at load, and by the store screen when it opens and on its timer, so a session that
    // goes on past midnight gets the new day's counters.
    bool ResetDailyIfNewDay();

protected:
    void OnInit() override;

private:
    std::shared_ptr<StoreModelData> _ownData = std::make_shared<StoreModelData>();
    StoreModelData* storeModelData = _ownData.get();
    StoreItemBuyMap* _itemsBuy = &_ownData->ItemBuy; // the very map of the record
    Lumo::Utils::DateTime _dataTimeRefresh;
    Lumo::Utils::DateTime _enterDateTime;
};

} // namespace Game::Runtime
