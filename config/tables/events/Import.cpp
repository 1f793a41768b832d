// The JSON import of this domain's tables, for the pack writer.
#include "config/detail/JsonDomainImport.h"
#include "config/tables/events/EventTables.h"

namespace cfg::detail {

void ImportEventTables(JsonEncoders& e) {
    JsonDomainImporter importer{e};
    RegisterEventTables(importer);
}

} // namespace cfg::detail
