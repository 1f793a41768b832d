// The JSON import of this domain's tables, for the pack writer.
#include "config/detail/JsonDomainImport.h"
#include "config/tables/mall/MallTables.h"

namespace cfg::detail {

void ImportMallTables(JsonEncoders& e) {
    JsonDomainImporter importer{e};
    RegisterMallTables(importer);
}

} // namespace cfg::detail
