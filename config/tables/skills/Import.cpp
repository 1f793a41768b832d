// The JSON import of this domain's tables, for the pack writer.
#include "config/detail/JsonDomainImport.h"
#include "config/tables/skills/SkillTables.h"

namespace cfg::detail {

void ImportSkillTables(JsonEncoders& e) {
    JsonDomainImporter importer{e};
    RegisterSkillTables(importer);
}

} // namespace cfg::detail
