// The JSON import of this domain's tables, for the pack writer.
#include "config/detail/JsonDomainImport.h"
#include "config/tables/guide/GuideTables.h"

namespace cfg::detail {

void ImportGuideTables(JsonEncoders& e) {
    JsonDomainImporter importer{e};
    RegisterGuideTables(importer);
}

} // namespace cfg::detail
