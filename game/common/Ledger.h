#pragma once
// The books of the bag: every change of a count the player owns is one entry with its cause, said
// in one "ledger:" line. The bag opens the books when it loads; at the end of a session Check
// compares the saved counts with the opening counts plus the entries, and the order books with the
// grants. Items a feature keeps as objects of its own (equipment pieces, books, hero and artifact
// copies) are kept counts: what a grant made and what a spend took are entries too, and they
// balance against the kept counts of the archive, opened and closed like the bag's.
//
// A caller that knows why it grants or spends holds a Ledger::Cause around the synchronous calls;
// otherwise the bag's own operation names the cause (a grant is a reward, a spend a cost).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <tsl/ordered_map.h>

namespace Game::Runtime {

// Scripted: what a scripted player granted itself to go on (never the game's own).
enum class LedgerCause : uint8_t { Reward, Cost, Purchase, Draw, Decomposition, Refund, Exchange, Scripted };

std::string_view LedgerCauseName(LedgerCause cause);

struct LedgerEntry {
    int32_t Id = 0;
    int64_t Delta = 0;
    LedgerCause Cause = LedgerCause::Reward;
    std::string Detail;
    bool InBag = true; // false: an item its own feature keeps (no bag count)
    bool Kept = false; // a change of a kept count (pieces, books, copies)
};

class Ledger {
public:
    using Counts = tsl::ordered_map<int32_t, int64_t>;

    // Names the cause of the changes made while it lives; the innermost one wins. Hold it only
    // around synchronous calls: a coroutine that suspends inside it would lend it to others.
    class Cause {
    public:
        Cause(LedgerCause cause, std::string detail = {});
        ~Cause();
        Cause(const Cause&) = delete;
        Cause& operator=(const Cause&) = delete;
    };

    // Starts the books on the loaded counts, and on the kept counts the counter reads (none without
    // one); what was recorded before is forgotten.
    static void Open(const Counts& counts);
    // Reads the kept counts, by item id, from the archive as loaded.
    static void SetKeptCounter(std::function<Counts()> counter);
    // One change of a bag count (after minus before); nothing for 0.
    static void Record(int32_t id, std::string_view name, int64_t delta, LedgerCause fallback);
    // A grant handed to a feature that does not count what it made (booked as asked, unbalanced).
    static void RecordGranted(int32_t id, std::string_view name, int64_t num, LedgerCause fallback);
    // One change of a kept count: what a grant made, what a spend took.
    static void RecordKept(int32_t id, std::string_view name, int64_t delta, LedgerCause fallback);
    // The order books: a paid order's grant, and an order the backend was told is complete.
    static void OrderGranted(const std::string& orderId);
    static void OrderCompleted(const std::string& orderId);

    // Every mismatch as one line: a saved count other than opening plus entries, a count below
    // zero, an order granted twice (in this session, or twice in the delivered list), a completed
    // order that was never granted. Empty when the books balance.
    static std::vector<std::string> Check(const Counts& saved, const std::vector<std::string>& delivered);
    // The same, and the kept counts against the kept opening plus the kept entries.
    static std::vector<std::string> Check(const Counts& saved, const Counts& kept,
                                          const std::vector<std::string>& delivered);

    static bool IsOpen();
    static const std::vector<LedgerEntry>& Entries();
    static const Counts& Opening();
    static const Counts& KeptOpening();
    // Forgets everything (a new game, tests).
    static void Reset();

private:
    static void CheckOrders(const std::vector<std::string>& delivered, std::vector<std::string>& faults);
};

} // namespace Game::Runtime
