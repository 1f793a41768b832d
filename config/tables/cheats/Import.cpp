// The JSON import of this domain's tables, for the pack writer.
#include "config/detail/JsonDomainImport.h"
#include "config/tables/cheats/CheatsTables.h"

namespace cfg::detail {

void ImportCheatsTables(JsonEncoders& e) {
    JsonDomainImporter importer{e};
    RegisterCheatsTables(importer);
}

} // namespace cfg::detail
