#pragma once
// The live content of the competition's pass (the ZodEzu order): the reward cells of every level,
// the bought flags of its two paid tracks and the season's start; and its saved form inside the
// competition's record. The order's rules are KungFuZodEzuOrder's; this only keeps and answers.
#include <cstdint>
#include <memory>
#include <tsl/ordered_map.h>
#include <vector>

#include "framework/utils/DateTime.h"
#include "game/common/ContentIds.h"
#include "game/features/competition/OrderRecords.h"
#include "game/features/stages/FlagList.h"

namespace Game::Runtime {

// Saved inside KungFuCompetitionModelData, by these field names. A new one has its maps empty.
struct OrderContentSaveData {
    // The single paid track of saves from before there were two: read once, never written.
    bool IsActive = false;
    double DataTimeRefresh = 0; // season start, Unix seconds
    bool IsHaveEnterCustoms = false;
    tsl::ordered_map<int32_t, GrowthUpSaveItem> GrowththUpItemDic; // kept empty by this order
    // Level row id to the claimed flags of its cells; only levels with a claim.
    tsl::ordered_map<int32_t, FlagList> OrderItemDic;
    // Buy row id to the track's bought flag; the live content holds this very map.
    std::shared_ptr<tsl::ordered_map<int32_t, bool>> ChallengeOrderUnLockDic =
        std::make_shared<tsl::ordered_map<int32_t, bool>>();

    template <class V> void Fields(V& v) {
        v("IsActive", IsActive);
        v("DataTimeRefresh", DataTimeRefresh);
        v("IsHaveEnterCustoms", IsHaveEnterCustoms);
        v("GrowththUpItemDic", GrowththUpItemDic);
        v("OrderItemDic", OrderItemDic);
        v("ChallengeOrderUnLockDic", ChallengeOrderUnLockDic);
    }
};

class OrderContentData {
public:
    using CellMap = tsl::ordered_map<int32_t, std::vector<OrderItem>>;
    using UnLockMap = tsl::ordered_map<int32_t, bool>;

    static constexpr int32_t kLowtActiveBuyId = ContentIds::kZodEzuLowTrack;
    static constexpr int32_t kHightActiveBuyId = ContentIds::kZodEzuHighTrack;

    Lumo::Utils::DateTime DataTimeRefresh; // local time of the season start

    bool IsHaveEnterCustoms() const { return _isHaveEnterCustoms; }
    void SetIsHaveEnterCustoms(bool value) { _isHaveEnterCustoms = value; }

    // Loading, in this order: the unlock map (the saved map itself), then one call per level row
    // in table order with the current experience.
    void InitOrderUnLockDic(bool isNewFirstEnter, std::shared_ptr<UnLockMap> unlockDic, bool isActive);
    void InitGrowththUpItem(int32_t challengeOrder, int32_t requiredExp, int32_t id, bool isNewFirstEnter,
                            bool isActive, const std::vector<bool>* list);

    // The buy ids, ascending; a new list each call.
    std::vector<int32_t> GetUnLockDicKeyList() const;
    CellMap& GetOrderItemDic() { return _orderItemDic; }
    const CellMap& GetOrderItemDic() const { return _orderItemDic; }
    UnLockMap& GetUnLockDic() { return *_challengeOrderUnLockDic; }
    const std::shared_ptr<UnLockMap>& UnLockDicShared() const { return _challengeOrderUnLockDic; }

    // One field of one cell; nothing for an absent level or an index past its cells.
    void SetOrderItemDic(int32_t id, int32_t index, bool isGet);
    void SetOrderItemDic(int32_t id, int32_t index, GuItemType type);
    // False and None for an absent cell.
    bool GetOrderItemDicIsGet(int32_t id, int32_t index) const;
    GuItemType GetOrderItemDicType(int32_t id, int32_t index) const;
    bool GetUnLockDicValue(int32_t id) const;
    // Only for a buy id already in the map.
    void SetUnLockDicValue(int32_t id, bool value);

private:
    OrderItem* Cell(int32_t id, int32_t index);
    const OrderItem* Cell(int32_t id, int32_t index) const;

    bool _isHaveEnterCustoms = false;
    CellMap _orderItemDic;
    std::shared_ptr<UnLockMap> _challengeOrderUnLockDic = std::make_shared<UnLockMap>();
};

} // namespace Game::Runtime
