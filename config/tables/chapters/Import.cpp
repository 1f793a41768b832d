// The JSON import of this domain's tables, for the pack writer.
#include "config/detail/JsonDomainImport.h"
#include "config/tables/chapters/ChapterTables.h"

namespace cfg::detail {

void ImportChapterTables(JsonEncoders& e) {
    JsonDomainImporter importer{e};
    RegisterChapterTables(importer);
}

} // namespace cfg::detail
