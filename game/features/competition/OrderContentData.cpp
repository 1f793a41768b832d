/*
 * Holds the pass's reward cells and the bought flags of its tracks, and answers for ids it does
 * not know instead of failing. Loading sets up the unlock map first, because InitGrowththUpItem
 * derives each level's paid cells from those flags. After that, reads and writes of single cells
 * go through Cell, which checks level and index.
 */
#include "game/features/competition/OrderContentData.h"

#include <algorithm>

#include "config/ConfigManager.h"
#include "config/tables/passes/PassTables.h"

namespace Game::Runtime {

void OrderContentData::InitOrderUnLockDic(bool isNewFirstEnter, std::shared_ptr<UnLockMap> unlockDic,
                                          bool isActive) {
    // The saved map is shared, not copied, so a later SetUnLockDicValue also changes what gets
    // saved. The new map for a null pointer matters because the other methods dereference it
    // untested.
    _challengeOrderUnLockDic = unlockDic ? std::move(unlockDic) : std::make_shared<UnLockMap>();
    if (isNewFirstEnter) return;
    // A save from before the two tracks (or a new one): its single track was the second.
    _challengeOrderUnLockDic->emplace(kHightActiveBuyId, isActive);
    // emplace leaves an existing key alone. The loop therefore adds just the absent tracks as not
    // bought and cannot undo the flag given to the high track above.
    const cfg::Tables* t = ConfigManager::Tables();
    if (t && t->ZodEzuOrderBuy)
        for (const cfg::KungFuCompetition::ZodEzuOrderBuyCfg* row : t->ZodEzuOrderBuy->DataList())
            _challengeOrderUnLockDic->emplace(row->Id, false);
}

void OrderContentData::InitGrowththUpItem(int32_t challengeOrder, int32_t requiredExp, int32_t id,
                                          bool isNewFirstEnter, bool isActive,
                                          const std::vector<bool>* list) {
    const auto open = [](bool bought) { return bought ? GuItemType::CanGetReward : GuItemType::CanShowTip; };
    std::vector<OrderItem> cells;
    // Below the threshold all three cells are locked, whatever has been bought.
    if (challengeOrder < requiredExp) {
        cells.assign(3, OrderItem(false, GuItemType::CanShowTip));
    } else if (!isNewFirstEnter) {
        // Earlier claims of the old order are not carried over.
        cells = {OrderItem(false, GuItemType::CanGetReward), OrderItem(false, GuItemType::CanShowTip),
                 OrderItem(false, open(isActive))};
    } else if (!list) {
        // No list means that no claim was saved for this level, so the free cell is open and each
        // paid one follows its track.
        cells = {OrderItem(false, GuItemType::CanGetReward),
                 OrderItem(false, open(GetUnLockDicValue(kLowtActiveBuyId))),
                 OrderItem(false, open(GetUnLockDicValue(kHightActiveBuyId)))};
    } else {
        // The list has one claimed flag per cell. With {true, false, false} and only the first
        // track bought, the cells become claimed, claimable and locked.
        const std::vector<int32_t> tracks = GetUnLockDicKeyList();
        for (size_t i = 0; i < list->size(); ++i) {
            if ((*list)[i]) {
                cells.emplace_back(true, GuItemType::CanShowTip);
            } else if (i == 0) {
                cells.emplace_back(false, GuItemType::CanGetReward);
            } else {
                cells.emplace_back(false, open(i - 1 < tracks.size() && GetUnLockDicValue(tracks[i - 1])));
            }
        }
    }
    _orderItemDic[id] = std::move(cells);
}

std::vector<int32_t> OrderContentData::GetUnLockDicKeyList() const {
    std::vector<int32_t> keys;
    for (const auto& [id, bought] : *_challengeOrderUnLockDic)
        keys.push_back(id);
    // The map keeps the order of insertion, which depends on the save. Callers match position 0
    // with cell 1 and position 1 with cell 2, so the ids need a fixed order.
    std::sort(keys.begin(), keys.end());
    return keys;
}

OrderItem* OrderContentData::Cell(int32_t id, int32_t index) {
    auto it = _orderItemDic.find(id);
    // A negative index is refused before the cast to size_t would make it a huge number.
    if (it == _orderItemDic.end() || index < 0 || static_cast<size_t>(index) >= it->second.size())
        return nullptr;
    return &it.value()[static_cast<size_t>(index)];
}

const OrderItem* OrderContentData::Cell(int32_t id, int32_t index) const {
    // Shares the lookup above, which changes nothing, and hands the cell back as const.
    return const_cast<OrderContentData*>(this)->Cell(id, index);
}

void OrderContentData::SetOrderItemDic(int32_t id, int32_t index, bool isGet) {
    if (OrderItem* c = Cell(id, index)) c->isGet = isGet;
}

void OrderContentData::SetOrderItemDic(int32_t id, int32_t index, GuItemType type) {
    if (OrderItem* c = Cell(id, index)) c->Type = type;
}

bool OrderContentData::GetOrderItemDicIsGet(int32_t id, int32_t index) const {
    const OrderItem* c = Cell(id, index);
    return c && c->isGet;
}

GuItemType OrderContentData::GetOrderItemDicType(int32_t id, int32_t index) const {
    const OrderItem* c = Cell(id, index);
    return c ? c->Type : GuItemType::None;
}

// An id that is not in the map counts as not bought.
bool OrderContentData::GetUnLockDicValue(int32_t id) const {
    auto it = _challengeOrderUnLockDic->find(id);
    return it != _challengeOrderUnLockDic->end() && it->second;
}

void OrderContentData::SetUnLockDicValue(int32_t id, bool value) {
    auto it = _challengeOrderUnLockDic->find(id);
    if (it != _challengeOrderUnLockDic->end()) it.value() = value;
}

} // namespace Game::Runtime
