/*
 * Keeps one process-wide set of books: the opening counts, the entries since, and the order ids
 * granted and completed. Open starts a session; the Record calls all end in Add, which takes the
 * cause from the stack that Cause objects push and pop, logs the entry and stores it. Check then
 * replays the entries over the opening counts and returns the differences from the closing counts
 * as text, without changing the books.
 */
#include "game/common/Ledger.h"

#include <set>
#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"

namespace Game::Runtime {

namespace {

struct Books {
    bool open = false;
    Ledger::Counts opening;
    Ledger::Counts keptOpening;
    std::function<Ledger::Counts()> keptCounter;
    std::vector<LedgerEntry> entries;
    std::vector<std::pair<LedgerCause, std::string>> causes; // innermost last
    std::vector<std::string> granted;                        // order ids, in grant order
    std::vector<std::string> completed;
};

// Built on first use, so a call made during another file's static initialisation already finds the
// books.
Books& B() {
    static Books books;
    return books;
}

// Gives the innermost cause, or the fallback with no detail when none is held. The pair is a copy,
// so Add can move the text out without emptying the one on the stack.
std::pair<LedgerCause, std::string> Current(LedgerCause fallback) {
    const auto& causes = B().causes;
    if (causes.empty()) return {fallback, {}};
    return causes.back();
}

// A negative delta brings its own minus sign, so only the plus is added: -5 of unnamed item 10001
// as a cost reads "ledger: -5 item 10001 (cost)".
void Log(const LedgerEntry& e, std::string_view name) {
    std::string line = "ledger: ";
    line += e.Delta >= 0 ? "+" : "";
    line += std::to_string(e.Delta);
    line += ' ';
    line += name.empty() ? "item " + std::to_string(e.Id) : std::string(name);
    line += " (";
    line += LedgerCauseName(e.Cause);
    if (!e.Detail.empty()) line += ": " + e.Detail;
    line += ')';
    Engine::Log::Info(line);
}

// inBag and kept choose the balance an entry counts in: Record sets the first, RecordKept the
// second, and RecordGranted neither, so its entries are logged and listed but not balanced.
void Add(int32_t id, std::string_view name, int64_t delta, LedgerCause fallback, bool inBag,
         bool kept = false) {
    if (delta == 0) return;
    auto [cause, detail] = Current(fallback);
    LedgerEntry e{id, delta, cause, std::move(detail), inBag, kept};
    // Logged first, since the entry is moved away on the next line.
    Log(e, name);
    B().entries.push_back(std::move(e));
}

} // namespace

std::string_view LedgerCauseName(LedgerCause cause) {
    switch (cause) {
    case LedgerCause::Reward:
        return "reward";
    case LedgerCause::Cost:
        return "cost";
    case LedgerCause::Purchase:
        return "purchase";
    case LedgerCause::Draw:
        return "draw";
    case LedgerCause::Decomposition:
        return "decomposition";
    case LedgerCause::Refund:
        return "refund";
    case LedgerCause::Exchange:
        return "exchange";
    case LedgerCause::Scripted:
        return "scripted";
    }
    return "?";
}

Ledger::Cause::Cause(LedgerCause cause, std::string detail) {
    B().causes.emplace_back(cause, std::move(detail));
}

Ledger::Cause::~Cause() {
    auto& causes = B().causes;
    // The stack can be empty here when Reset ran while this cause was held.
    if (!causes.empty()) causes.pop_back();
}

// Causes being held and the kept counter survive this call; Reset drops both.
void Ledger::Open(const Counts& counts) {
    Books& b = B();
    b.open = true;
    b.opening = counts;
    b.keptOpening = b.keptCounter ? b.keptCounter() : Counts{};
    b.entries.clear();
    b.granted.clear();
    b.completed.clear();
}

void Ledger::SetKeptCounter(std::function<Counts()> counter) {
    B().keptCounter = std::move(counter);
}

void Ledger::Record(int32_t id, std::string_view name, int64_t delta, LedgerCause fallback) {
    Add(id, name, delta, fallback, true);
}

void Ledger::RecordGranted(int32_t id, std::string_view name, int64_t num, LedgerCause fallback) {
    Add(id, name, num, fallback, false);
}

void Ledger::RecordKept(int32_t id, std::string_view name, int64_t delta, LedgerCause fallback) {
    Add(id, name, delta, fallback, false, true);
}

void Ledger::OrderGranted(const std::string& orderId) {
    if (!orderId.empty()) B().granted.push_back(orderId);
}

void Ledger::OrderCompleted(const std::string& orderId) {
    if (!orderId.empty()) B().completed.push_back(orderId);
}

namespace {

// Counts against an opening plus the entries of one kind: `verb` says how the close holds them.
void Balance(const Ledger::Counts& opening, const std::vector<LedgerEntry>& entries, bool kept,
             const Ledger::Counts& close, std::string_view verb, std::vector<std::string>& faults) {
    auto ofKind = [kept](const LedgerEntry& e) { return kept ? e.Kept : e.InBag; };
    // Opening plus entries, in the order ids first appear (opening, then entries).
    Ledger::Counts expected = opening;
    for (const LedgerEntry& e : entries)
        if (ofKind(e)) expected[e.Id] += e.Delta;
    auto countIn = [](const Ledger::Counts& counts, int32_t id) {
        auto it = counts.find(id);
        return it == counts.end() ? int64_t{0} : it->second;
    };
    const std::string held = " is " + std::string(verb) + " as ";
    // Opening 100 with entries +50 and -30 gives 120, so a close of 110 is a fault. An id missing
    // from the close counts as 0, so an item spent down to nothing still balances.
    for (const auto& [id, want] : expected) {
        const int64_t have = countIn(close, id);
        if (have != want)
            faults.push_back("item " + std::to_string(id) + held + std::to_string(have) +
                             ", the books give " + std::to_string(want) + " (opening " +
                             std::to_string(countIn(opening, id)) + ")");
    }
    // Finds what the first loop cannot: a count held with neither an opening nor an entry. A 0
    // there is no fault.
    for (const auto& [id, have] : close) {
        if (!expected.count(id) && have != 0)
            faults.push_back("item " + std::to_string(id) + held + std::to_string(have) +
                             ", the books give 0 (no entry)");
        if (have < 0)
            faults.push_back("item " + std::to_string(id) + " is below zero: " + std::to_string(have));
    }
    // A running balance below zero: a spend of more than was there, even if a later grant hid it.
    Ledger::Counts running = opening;
    std::set<int32_t> belowZero;
    for (const LedgerEntry& e : entries) {
        if (!ofKind(e)) continue;
        // Opening 10, then -15 and +20, closes at a correct 15 but passes through -5, which is
        // reported. The set limits this to one line per item, at its first dip.
        if ((running[e.Id] += e.Delta) < 0 && belowZero.insert(e.Id).second)
            faults.push_back("item " + std::to_string(e.Id) + " went below zero (" +
                             std::to_string(running[e.Id]) + ")");
    }
}

} // namespace

std::vector<std::string> Ledger::Check(const Counts& saved, const std::vector<std::string>& delivered) {
    const Books& b = B();
    std::vector<std::string> faults;
    Balance(b.opening, b.entries, false, saved, "saved", faults);
    CheckOrders(delivered, faults);
    return faults;
}

std::vector<std::string> Ledger::Check(const Counts& saved, const Counts& kept,
                                       const std::vector<std::string>& delivered) {
    const Books& b = B();
    std::vector<std::string> faults;
    Balance(b.opening, b.entries, false, saved, "saved", faults);
    Balance(b.keptOpening, b.entries, true, kept, "kept", faults);
    CheckOrders(delivered, faults);
    return faults;
}

void Ledger::CheckOrders(const std::vector<std::string>& delivered, std::vector<std::string>& faults) {
    const Books& b = B();
    std::unordered_map<std::string, int> grants;
    // Testing for exactly 2 gives one line per order, however many repeats follow.
    for (const std::string& id : b.granted)
        if (++grants[id] == 2) faults.push_back("order " + id + " was granted twice in this session");
    std::unordered_map<std::string, int> listed;
    for (const std::string& id : delivered)
        if (++listed[id] == 2) faults.push_back("order " + id + " is in the delivered list twice");
    std::set<std::string> said;
    // A completed order passes with a grant in these books or a place in the delivered list, which
    // covers orders granted before Open cleared the books.
    for (const std::string& id : b.completed)
        if (!grants.count(id) && !listed.count(id) && said.insert(id).second)
            faults.push_back("order " + id + " was completed but never granted");
}

bool Ledger::IsOpen() {
    return B().open;
}

const std::vector<LedgerEntry>& Ledger::Entries() {
    return B().entries;
}

const Ledger::Counts& Ledger::Opening() {
    return B().opening;
}

const Ledger::Counts& Ledger::KeptOpening() {
    return B().keptOpening;
}

void Ledger::Reset() {
    // The kept counter goes too, so it must be set again before the next Open or the kept opening
    // is empty.
    B() = Books{};
}

namespace {
const Engine::ProcessReset kReset(&Ledger::Reset);
} // namespace

} // namespace Game::Runtime
