// The JSON import of this domain's tables, for the pack writer.
#include "config/detail/JsonDomainImport.h"
#include "config/tables/auto/AutoTables.h"

namespace cfg::detail {

void ImportAutoTables(JsonEncoders& e) {
    JsonDomainImporter importer{e};
    RegisterAutoTables(importer);
}

} // namespace cfg::detail
