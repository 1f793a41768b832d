// The JSON import of this domain's tables, for the pack writer.
#include "config/detail/JsonDomainImport.h"
#include "config/tables/attrs/AttrTables.h"

namespace cfg::detail {

void ImportAttrTables(JsonEncoders& e) {
    JsonDomainImporter importer{e};
    RegisterAttrTables(importer);
}

} // namespace cfg::detail
