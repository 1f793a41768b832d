/*
 * Instantiates RegisterItemTables for TableRegistry, in this one translation unit.
 */
#include "config/items/ItemTables.h"

#include "config/TableRegistration.h"

namespace cfg {

template void RegisterItemTables(TableRegistry&);

} // namespace cfg
