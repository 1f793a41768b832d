#include "config/items/ItemTables.h"

#include "config/TableRegistration.h"

namespace cfg {

void RegisterItemTables(TableRegistry& r) {
    r.Add(&Tables::Item);
    r.Add(&Tables::RandomItemPool);
    r.Add(&Tables::ItemDropPool);
}

} // namespace cfg
