/*
 * Explicitly instantiates the guide tables' registration template for TableRegistry, in this
 * source file.
 */
#include "config/tables/guide/GuideTables.h"

#include "config/TableRegistration.h"

namespace cfg {

template void RegisterGuideTables(TableRegistry&);

} // namespace cfg
