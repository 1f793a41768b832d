// The JSON import of this domain's tables, for the pack writer.
#include "config/detail/JsonDomainImport.h"
#include "config/tables/gifts/GiftTables.h"

namespace cfg::detail {

void ImportGiftTables(JsonEncoders& e) {
    JsonDomainImporter importer{e};
    RegisterGiftTables(importer);
}

} // namespace cfg::detail
