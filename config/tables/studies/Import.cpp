// The JSON import of this domain's tables, for the pack writer.
#include "config/detail/JsonDomainImport.h"
#include "config/tables/studies/StudyTables.h"

namespace cfg::detail {

void ImportStudyTables(JsonEncoders& e) {
    JsonDomainImporter importer{e};
    RegisterStudyTables(importer);
}

} // namespace cfg::detail
