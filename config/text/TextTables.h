#pragma once
// The text tables: the UI texts and the English texts by key.
#include "config/Tables.h"
#include "config/text/CodeI18N.h"
#include "config/text/TextMapper.h"

namespace cfg {

template <class R> void RegisterTextTables(R& r) {
    r.Add(&Tables::CodeI18N);
    r.Add(&Tables::TextMapper);
}

} // namespace cfg
