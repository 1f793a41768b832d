#pragma once
// The redeem codes whose gift is not yet known to be on disk, saved as
// "Game.Runtime.Model.RedeemLedgerData". The backend counts a use before the game holds its gift:
// a code is recorded as pending (and written) before it is sent, and leaves the record in the
// same write as its gift; a code whose record cannot be written is not sent. A start that finds
// a pending code asks the backend whether it was counted and grants the gift then, and so does
// a refusal of a code sent again while pending (the earlier send may be the use it is refused for).
#include <string>
#include <string_view>
#include <vector>

#include "engine/tasks/Task.h"

namespace Game::Runtime {

struct RedeemLedgerData {
    static constexpr std::string_view StorageType = "Game.Runtime.Model.RedeemLedgerData";
    std::vector<std::string> PendingCodes;
    // Codes whose gift was granted: a pending code the backend lists is granted only when absent.
    std::vector<std::string> GrantedCodes;

    template <class V> void Fields(V& v) {
        v("PendingCodes", PendingCodes);
        v("GrantedCodes", GrantedCodes);
    }
};

// At start: the pending codes the backend counted are granted from their gift packs (once), the
// others leave the record.
Engine::Task<> ResumeRedeemCodes();

} // namespace Game::Runtime
