// The JSON import of this domain's tables, for the pack writer.
#include "config/detail/JsonDomainImport.h"
#include "config/tables/equips/EquipTables.h"

namespace cfg::detail {

void ImportEquipTables(JsonEncoders& e) {
    JsonDomainImporter importer{e};
    RegisterEquipTables(importer);
}

} // namespace cfg::detail
