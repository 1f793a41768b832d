#pragma once
// Every table of the config pack with its load position, mode and key fields. The list is the
// pack's contract: a table is built, resolved and translated in this order, and its table file
// name follows from its registry name ("Items.Item" -> "items_item"), apart from the two competition
// pass tables, whose files keep an older name.
#include <span>
#include <string>
#include <string_view>

#include "config/ConfigTable.h"

namespace cfg {

struct TableInfo {
    int order;                     // load position, 1 to 120
    std::string_view registryName; // "Items.Item"
    TableMode mode;
    std::string_view keys; // key or index fields with their types, as documentation
    std::string fileName;  // "items_item"
};

// The 120 tables in load order.
std::span<const TableInfo> AllTables();
const TableInfo* FindTableInfo(std::string_view registryName);
const TableInfo* FindTableInfoByFile(std::string_view fileName);
// Lower case, every dot an underscore.
std::string TableFileName(std::string_view registryName);

} // namespace cfg
