#pragma once
// The manuals' events. The two on the global bus reach the equipment, which keeps its own totals
// with the manual bonus in them, without the manuals knowing the equipment.
namespace Game::Runtime {

// Global bus: a manual is about to be levelled or put in use (none for the one-key level-up).
struct GoingToChangeCheatsEvent {};
// Global bus: a manual was put in use or levelled; the equipment recounts.
struct CheckCheatsChangeEvent {};

// Architecture bus.
struct RefreshCheatsViewEvent {};
struct RefreshCheatsAttrEvent {};
struct CheatsLevelChangeEvent {};
struct CheatsChangeCanSetUseEvent {};

} // namespace Game::Runtime
