// The JSON import of this domain's tables, for the pack writer.
#include "config/detail/JsonDomainImport.h"
#include "config/tables/passes/PassTables.h"

namespace cfg::detail {

void ImportPassTables(JsonEncoders& e) {
    JsonDomainImporter importer{e};
    RegisterPassTables(importer);
}

} // namespace cfg::detail
