#pragma once
// Date-times a model keeps in the save as ISO 8601 text. Text that does not read is neither "never
// set" nor a date: the model keeps the rest of its saved state and takes the day as a new one at
// most, and the log says so.
#include <string>
#include <string_view>

#include "framework/utils/DateTime.h"

namespace Game::Runtime {

// The zero date-time as the archive writes it: never set.
inline constexpr std::string_view kNeverSetDateText = "0001-01-01T00:00:00.0000000";

enum class SavedDate {
    Never,      // the zero date-time
    Read,       // a date-time
    Unreadable, // warned about
};

// Reads `text` into `out`, which stays the zero date-time unless it reads. An unreadable text (an
// empty one too: every field that holds one starts as the zero date-time) logs
// `<owner>: the saved <field> "<text>" is no date; <kept>`.
SavedDate ReadSavedDate(std::string_view text, Lumo::Utils::DateTime& out, std::string_view owner,
                        std::string_view field, std::string_view kept);

} // namespace Game::Runtime
