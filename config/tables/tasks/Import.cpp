// The JSON import of this domain's tables, for the pack writer.
#include "config/detail/JsonDomainImport.h"
#include "config/tables/tasks/TaskTables.h"

namespace cfg::detail {

void ImportTaskTables(JsonEncoders& e) {
    JsonDomainImporter importer{e};
    RegisterTaskTables(importer);
}

} // namespace cfg::detail
