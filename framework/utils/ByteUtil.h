#pragma once
// Byte counts as short text for download and storage sizes.
#include <cstdint>
#include <string>

namespace Lumo::Utils {

class ByteUtil {
public:
    ByteUtil() = delete;
    // One decimal place with group separators and the unit right after ("1.5KB"). A count moves
    // to the next unit once it is more than half of 1024 of the current one, so 513 bytes give
    // "0.5KB"; the last unit is "PB".
    static std::string ToHumanReadable(int64_t bytes);
};

} // namespace Lumo::Utils
