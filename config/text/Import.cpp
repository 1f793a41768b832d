// The JSON import of this domain's tables, for the pack writer.
#include "config/detail/JsonDomainImport.h"
#include "config/text/TextTables.h"

namespace cfg::detail {

void ImportTextTables(JsonEncoders& e) {
    JsonDomainImporter importer{e};
    RegisterTextTables(importer);
}

} // namespace cfg::detail
