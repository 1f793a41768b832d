#pragma once
// A short relative-time text and the start of a week, on local date-times.
#include <string>

#include "framework/utils/DateTime.h"

namespace Lumo::Extension::DateTimeExtension {

// How long ago `self` was, in Chinese ("刚刚", "3分钟前", "昨天", "上周", "去年", ...), measured
// against the game clock's local time.
std::string ToFriendlyDateTime(Utils::DateTime self);
// The same against a given local "now".
std::string ToFriendlyDateTime(Utils::DateTime self, Utils::DateTime now);
// Midnight at the start of the Monday of the week of `self`; a Sunday ends its week.
Utils::DateTime StartOfWeek(Utils::DateTime self);

} // namespace Lumo::Extension::DateTimeExtension
