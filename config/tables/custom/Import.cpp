// The JSON import of this domain's tables, for the pack writer.
#include "config/detail/JsonDomainImport.h"
#include "config/tables/custom/CustomTables.h"

namespace cfg::detail {

void ImportCustomTables(JsonEncoders& e) {
    JsonDomainImporter importer{e};
    RegisterCustomTables(importer);
}

} // namespace cfg::detail
