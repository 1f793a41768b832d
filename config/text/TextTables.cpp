/*
 * Instantiates the registration of the text tables for the TableRegistry type.
 */
#include "config/text/TextTables.h"

#include "config/TableRegistration.h"

namespace cfg {

template void RegisterTextTables(TableRegistry&);

} // namespace cfg
