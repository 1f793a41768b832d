/*
 * Compiles the constant table's registration once for the TableRegistry registrar.
 */
#include "config/constants/Vertical.h"

#include "config/TableRegistration.h"

namespace cfg {

template void RegisterConstantTables(TableRegistry&);

} // namespace cfg
