#pragma once
// `game --level ID --seed N`: one demo level played headless to its result on the virtual clock.
#include <cstdint>
#include <filesystem>

namespace App {

// Returns the exit code: 0 when the level was played to a result, 1 when it could not be entered
// or did not end, 2 for an unknown level id (reported on stderr).
int RunLevel(int32_t levelId, uint64_t seed, const std::filesystem::path& contentDir);

} // namespace App
