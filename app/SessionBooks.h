#pragma once
// The books of a session against its archive. The opening is what was loaded: the bag's counts and
// the kept counts (equipment pieces, martial-study books, hero and artifact copies by item id) of
// the storage models as they came from disk. The close is the archive read back from disk after
// the final save. Each is said as one digest line, so the next session's opening can be compared
// with this one's close.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/Ledger.h"

namespace App::SessionBooks {

using Counts = Game::Runtime::Ledger::Counts;

// A storage model's data by its archive type, or null when there is none.
using FindModel = std::function<const void*(std::string_view type)>;

// The kept counts of the storage models `find` gives; zero counts are left out.
Counts KeptCounts(const FindModel& find);
// The same of the live storage models (the opening, read when the bag loads).
Counts LiveKeptCounts();

struct Close {
    int32_t progress = 0;
    Counts bag, kept;
    std::vector<std::string> delivered; // order ids of the delivered list
};
// The archive file read back; none, with the reason in `why`, when it cannot be.
std::optional<Close> ReadBack(std::string* why);

// One digest of a bag and its kept counts (zero counts left out, ids in order).
std::string Digest(const Counts& bag, const Counts& kept);

// The opening and close lines, the books against the archive read back, and the verdict: one
// "ledger: balanced" line, or an error line per mismatch (false). True when no books were opened.
bool Check();

} // namespace App::SessionBooks
