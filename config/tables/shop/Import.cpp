// The JSON import of this domain's tables, for the pack writer.
#include "config/detail/JsonDomainImport.h"
#include "config/tables/shop/ShopTables.h"

namespace cfg::detail {

void ImportShopTables(JsonEncoders& e) {
    JsonDomainImporter importer{e};
    RegisterShopTables(importer);
}

} // namespace cfg::detail
