#pragma once
// `game --level ID --seed N`: one demo level played headless to its result on the virtual clock.
#include <cstdint>
#include <filesystem>
#include <string>

namespace App {

// Returns the exit code: 0 when the level was played to a result, 1 when it could not be entered
// or did not end, 2 for a level id the demo chapter does not have (reported on stderr, with the ids
// it has).
int RunLevel(const std::string& levelArg, uint64_t seed, const std::filesystem::path& contentDir);

} // namespace App
