#pragma once
#include <cstdint>
#include <vector>

namespace Lumo::Extension::RandomExtension {

// 0 to length - 1 in a uniformly random order, drawn from the engine's random source.
std::vector<int32_t> ShuffledArray(int32_t length);

} // namespace Lumo::Extension::RandomExtension
