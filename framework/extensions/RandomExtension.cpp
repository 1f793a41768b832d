#include "framework/extensions/RandomExtension.h"

#include <numeric>
#include <utility>

#include "engine/core/Random.h"
#include "framework/base/Exceptions.h"

namespace Lumo::Extension::RandomExtension {

std::vector<int32_t> ShuffledArray(int32_t length) {
    if (length < 0)
        throw ArgumentOutOfRangeError("Arithmetic operation resulted in an overflow. (Parameter 'length')");
    std::vector<int32_t> a(static_cast<size_t>(length));
    std::iota(a.begin(), a.end(), 0);
    // Every position takes part: exchanging only the first half leaves most orders unreachable.
    for (int32_t i = 0; i + 1 < length; ++i)
        std::swap(a[static_cast<size_t>(i)], a[static_cast<size_t>(Engine::Random::Range(i, length))]);
    return a;
}

} // namespace Lumo::Extension::RandomExtension
