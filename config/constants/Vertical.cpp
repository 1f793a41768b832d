#include "config/constants/Vertical.h"

#include "config/TableRegistration.h"
#include "config/items/ItemTables.h"

namespace cfg {

void RegisterConstantTables(TableRegistry& r) {
    r.Add(&Tables::Vertical);
}

} // namespace cfg
