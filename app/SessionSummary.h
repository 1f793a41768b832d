#pragma once
// What a session did, said in a few lines at its end: the chapters and elite chapters played and
// passed, the gains and spends of each currency, the paid purchases, the level-ups of the heroes
// and the rank, and the screens opened; then the books (SessionBooks): the archive read back from
// disk against the session's opening and its ledger, the bag's counts and the kept ones, and the
// orders.
#include <cstdint>

#include "engine/tasks/Task.h"

namespace App {

class SessionSummary {
public:
    // Counts from the first screen on (the bag and the roster are loaded by then) until the game
    // quits. Currencies are read once a frame, so a gain and a spend in one frame show as their sum.
    static Engine::Task<> Follow();
    // A chapter run that ended, as the scripted player saw it.
    static void ChapterRun(int32_t chapter, bool passed);
    // An elite chapter run that ended.
    static void EliteRun(int32_t chapter, bool passed);
    // The "summary:" lines (nothing when the session never reached its first screen), then the
    // books' verdict; false when they do not balance (each mismatch an error line).
    static bool Print();
    // The books' verdict alone: one "ledger: balanced" line, or an error line per mismatch.
    static bool CheckBooks();
};

} // namespace App
