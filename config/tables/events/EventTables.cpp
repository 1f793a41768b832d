/*
 * Compiles the event tables' registration template for TableRegistry.
 */
#include "config/tables/events/EventTables.h"

#include "config/TableRegistration.h"

namespace cfg {

template void RegisterEventTables(TableRegistry&);

} // namespace cfg
