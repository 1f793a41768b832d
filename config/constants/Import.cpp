// The JSON import of this domain's tables, for the pack writer.
#include "config/constants/Vertical.h"
#include "config/detail/JsonDomainImport.h"

namespace cfg::detail {

void ImportConstantTables(JsonEncoders& e) {
    JsonDomainImporter importer{e};
    RegisterConstantTables(importer);
}

} // namespace cfg::detail
