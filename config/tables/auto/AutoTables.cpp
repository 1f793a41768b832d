/*
 * Instantiates the tester tables' registration template for TableRegistry.
 */
#include "config/tables/auto/AutoTables.h"

#include "config/TableRegistration.h"

namespace cfg {

template void RegisterAutoTables(TableRegistry&);

} // namespace cfg
