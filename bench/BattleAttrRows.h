#pragma once
// One attribute row per attribute type, for role sheets built without the configuration.
#include <vector>

#include "config/tables/attrs/AttrTables.h"

namespace BenchSupport {

inline std::vector<const cfg::Role::AttrCfg*> AttrRows() {
    static std::vector<cfg::Role::AttrCfg> rows;
    std::vector<const cfg::Role::AttrCfg*> view;
    if (rows.empty())
        for (int t = 1; t <= static_cast<int>(cfg::Role::AttrType::SecondaryAllAttrP); ++t) {
            cfg::Role::AttrCfg row;
            row.ID = t;
            row.Key = static_cast<cfg::Role::AttrType>(t);
            rows.push_back(row);
        }
    for (auto& r : rows)
        view.push_back(&r);
    return view;
}

} // namespace BenchSupport
