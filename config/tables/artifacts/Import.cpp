// The JSON import of this domain's tables, for the pack writer.
#include "config/detail/JsonDomainImport.h"
#include "config/tables/artifacts/ArtifactTables.h"

namespace cfg::detail {

void ImportArtifactTables(JsonEncoders& e) {
    JsonDomainImporter importer{e};
    RegisterArtifactTables(importer);
}

} // namespace cfg::detail
