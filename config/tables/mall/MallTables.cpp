/*
 * Explicitly instantiates the mall tables' registration template for TableRegistry, in this source
 * file.
 */
#include "config/tables/mall/MallTables.h"

#include "config/TableRegistration.h"

namespace cfg {

template void RegisterMallTables(TableRegistry&);

} // namespace cfg
