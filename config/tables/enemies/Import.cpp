// The JSON import of this domain's tables, for the pack writer.
#include "config/detail/JsonDomainImport.h"
#include "config/tables/enemies/EnemyTables.h"

namespace cfg::detail {

void ImportEnemyTables(JsonEncoders& e) {
    JsonDomainImporter importer{e};
    RegisterEnemyTables(importer);
}

} // namespace cfg::detail
