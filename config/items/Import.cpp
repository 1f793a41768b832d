// The JSON import of this domain's tables, for the pack writer.
#include "config/detail/JsonDomainImport.h"
#include "config/items/ItemTables.h"

namespace cfg::detail {

void ImportItemTables(JsonEncoders& e) {
    JsonDomainImporter importer{e};
    RegisterItemTables(importer);
}

} // namespace cfg::detail
