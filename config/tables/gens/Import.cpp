// The JSON import of this domain's tables, for the pack writer.
#include "config/detail/JsonDomainImport.h"
#include "config/tables/gens/GenTables.h"

namespace cfg::detail {

void ImportGenTables(JsonEncoders& e) {
    JsonDomainImporter importer{e};
    RegisterGenTables(importer);
}

} // namespace cfg::detail
