/*
 * Finds the privilege level for an experience total and the price row of the next stamina
 * purchase.
 */
#include "config/tables/shop/ShopTables.h"

#include <algorithm>

#include "config/TableRegistration.h"

namespace cfg {

template void RegisterShopTables(TableRegistry&);

namespace Shop {

int32_t TeQuanLevel::LevelForExp(int64_t vipExp, int32_t current) const {
    int32_t level = current;
    for (const TeQuanLevelCfg* row : DataList()) {
        // Stopping here relies on rows sorted by ascending Exp.
        if (row->Exp > vipExp) break;
        level = row->Level;
    }
    return level;
}

} // namespace Shop

const ShopTiLiCfg* ShopTiLi::NextPurchase(int32_t tiLiBuyCount, int32_t left) const {
    // With 5 purchases allowed and 2 left, this is the 4th; a table of 3 rows gives row 3.
    int64_t ordinal = static_cast<int64_t>(tiLiBuyCount) - left + 1;
    ordinal = std::min<int64_t>(ordinal, static_cast<int64_t>(DataList().size()));
    if (ordinal < 1) return nullptr;
    return GetOrDefault(static_cast<int32_t>(ordinal));
}

} // namespace cfg
