#pragma once
// packtool --source DIR --out FILE: encodes every JSON source table of DIR into the config pack FILE,
// after the content check (ContentCheck.h) found nothing.
#include <iosfwd>
#include <span>
#include <string_view>

namespace PackTool {

// Returns the process exit code; messages go to `err`.
int Run(std::span<const std::string_view> args, std::ostream& err);

} // namespace PackTool
