// The JSON import of this domain's tables, for the pack writer.
#include "config/detail/JsonDomainImport.h"
#include "config/tables/veins/VeinTables.h"

namespace cfg::detail {

void ImportVeinTables(JsonEncoders& e) {
    JsonDomainImporter importer{e};
    RegisterVeinTables(importer);
}

} // namespace cfg::detail
