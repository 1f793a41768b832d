// The JSON import of this domain's tables, for the pack writer.
#include "config/detail/JsonDomainImport.h"
#include "config/tables/heros/HeroTables.h"

namespace cfg::detail {

void ImportHeroTables(JsonEncoders& e) {
    JsonDomainImporter importer{e};
    RegisterHeroTables(importer);
}

} // namespace cfg::detail
