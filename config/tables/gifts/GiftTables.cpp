/*
 * Computes the granted count of an everyday pack's item and indexes a gift's child packs.
 */
#include "config/tables/gifts/GiftTables.h"

#include "config/TableRegistration.h"
#include "framework/base/Exceptions.h"

namespace cfg {

template void RegisterGiftTables(TableRegistry&);

int64_t ChildGiftItem::GrantedCount(int64_t silverPerMinute) const {
    if (SellType != ShopResType::NeedChangeReward) return GiftContent.Num;
    if (!GiftContent.Id_Ref || GiftContent.Id_Ref->Flag != "Silver") return 0;
    // At 50 silver a minute, a Time of 120 grants 6000.
    return silverPerMinute * Time;
}

void EverydayGiftCfg::IndexChildren() {
    // Entries of an earlier read would point at replaced elements.
    ChildGiftContent_Index.clear();
    // By reference, since the index stores the addresses of the elements themselves.
    for (const EverydayGiftContent& child : ChildGiftContent)
        if (!ChildGiftContent_Index.emplace(child.ChildId, &child).second)
            throw Lumo::ArgumentError(std::string(EverydayGift::RegistryName) + ": row " +
                                      std::to_string(Id) + " has two child packs with the ChildId " +
                                      std::to_string(child.ChildId));
}

} // namespace cfg
