/*
 * Instantiates the task tables' registration for TableRegistry and finds a newcomer prompt's
 * picture by walking the rows.
 */
#include "config/tables/tasks/TaskTables.h"

#include "config/TableRegistration.h"

namespace cfg {

template void RegisterTaskTables(TableRegistry&);

const NewComerIconPathCfg* NewComerIconPath::ForPrompt(ComerType type) const {
    for (const NewComerIconPathCfg* row : DataList())
        if (row->ComerType == type) return row;
    return nullptr;
}

} // namespace cfg
