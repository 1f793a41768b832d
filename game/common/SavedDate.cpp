/*
 * Turns saved text into a date-time and sorts the outcome into three cases, logging the unreadable
 * one.
 */
#include "game/common/SavedDate.h"

#include "engine/core/Log.h"
#include "framework/utils/TimeUtil.h"

namespace Game::Runtime {

SavedDate ReadSavedDate(std::string_view text, Lumo::Utils::DateTime& out, std::string_view owner,
                        std::string_view field, std::string_view kept) {
    out = Lumo::Utils::DateTime();
    if (!Lumo::Utils::TimeUtil::TryParseISO8601String(text, out)) {
        // Reset again because a failed parse may already have written to out, and callers rely on
        // the zero date-time here.
        out = Lumo::Utils::DateTime();
        Engine::Log::Warning(std::string(owner) + ": the saved " + std::string(field) + " \"" +
                             std::string(text) + "\" is no date; " + std::string(kept));
        return SavedDate::Unreadable;
    }
    return out == Lumo::Utils::DateTime() ? SavedDate::Never : SavedDate::Read;
}

} // namespace Game::Runtime
