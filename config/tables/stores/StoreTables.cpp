/*
 * Builds the list of one dungeon's goods by scanning the whole table, since rows are keyed by Id;
 * no match gives an empty list.
 */
#include "config/tables/stores/StoreTables.h"

#include "config/TableRegistration.h"

namespace cfg {

template void RegisterStoreTables(TableRegistry&);

std::vector<const DungeonStoreCfg*> DungeonStore::OfDungeon(int32_t dungeonId) const {
    std::vector<const DungeonStoreCfg*> rows;
    for (const DungeonStoreCfg* row : DataList())
        if (row->DungeonId == dungeonId) rows.push_back(row);
    return rows;
}

} // namespace cfg
