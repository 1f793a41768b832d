// The JSON import of this domain's tables, for the pack writer.
#include "config/detail/JsonDomainImport.h"
#include "config/tables/ranks/RankTables.h"

namespace cfg::detail {

void ImportRankTables(JsonEncoders& e) {
    JsonDomainImporter importer{e};
    RegisterRankTables(importer);
}

} // namespace cfg::detail
