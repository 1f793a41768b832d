// The JSON import of this domain's tables, for the pack writer.
#include "config/detail/JsonDomainImport.h"
#include "config/tables/dungeons/DungeonTables.h"

namespace cfg::detail {

void ImportDungeonTables(JsonEncoders& e) {
    JsonDomainImporter importer{e};
    RegisterDungeonTables(importer);
}

} // namespace cfg::detail
