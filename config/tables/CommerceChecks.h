#pragma once
// Data rules of the commerce and event tables that the loader does not enforce but the features
// rely on: the privilege ladder, the fixed card rows, the stamina price ordinals, the pool buckets
// and the like. The pack writer refuses a data set that breaks one; the game logs them.
#include <string>
#include <vector>

#include "config/Tables.h"

namespace cfg {

// Every broken rule of the loaded tables, each naming its table and row; empty when all hold.
std::vector<std::string> CommerceDataProblems(const Tables& tables);

} // namespace cfg
