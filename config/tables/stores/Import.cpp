// The JSON import of this domain's tables, for the pack writer.
#include "config/detail/JsonDomainImport.h"
#include "config/tables/stores/StoreTables.h"

namespace cfg::detail {

void ImportStoreTables(JsonEncoders& e) {
    JsonDomainImporter importer{e};
    RegisterStoreTables(importer);
}

} // namespace cfg::detail
