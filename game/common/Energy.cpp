/*
 * Reads the stamina count from the bag and tops it up to the privilege cap.
 */
#include "game/common/Energy.h"

#include "game/common/CommonServices.h"
#include "game/common/ItemHelper.h"

namespace Game::Runtime {

int64_t Energy::Num() const {
    Item* item = ItemHelper::GetItemByFlag(ItemFlag::TiLi);
    return item ? item->LeftNum : 0;
}

int32_t Energy::MAX() const {
    return CommonServices::Shop().TL();
}

void Energy::AddNum(int32_t num) {
    const int64_t current = Num();
    const int64_t cap = MAX();
    if (current >= cap) return;
    int64_t amount = num;
    // With 95 held, a cap of 100 and num 10, only 5 is added.
    if (current + num >= cap) amount = cap - current;
    ItemHelper::AddItemByFlag(ItemFlag::TiLi, amount);
}

} // namespace Game::Runtime
