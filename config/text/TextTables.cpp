#include "config/TableRegistration.h"
#include "config/text/CodeI18N.h"
#include "config/text/TextMapper.h"

namespace cfg {

void RegisterTextTables(TableRegistry& r) {
    r.Add(&Tables::CodeI18N);
    r.Add(&Tables::TextMapper);
}

} // namespace cfg
