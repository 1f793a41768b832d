/*
 * Scales a byte count to the largest fitting unit and prints it with one decimal, in integer
 * arithmetic throughout, so no floating-point error reaches the rounding.
 */
#include "framework/utils/ByteUtil.h"

#include <array>
#include <string_view>

namespace Lumo::Utils {
namespace {

constexpr std::array<std::string_view, 6> Units = {"Bytes", "KB", "MB", "GB", "TB", "PB"};

std::string Grouped(unsigned __int128 whole) {
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(whole % 10)));
        whole /= 10;
    } while (whole > 0);
    // Going from the right keeps the remaining positions valid, since an insertion shifts only
    // what follows it.
    for (int pos = static_cast<int>(digits.size()) - 3; pos > 0; pos -= 3)
        digits.insert(digits.begin() + pos, ',');
    return digits;
}

} // namespace

std::string ByteUtil::ToHumanReadable(int64_t bytes) {
    // Exact arithmetic: the value shown is bytes / 1024^i, rounded to tenths half away from zero.
    const __int128 n = bytes;
    size_t i = 0;
    __int128 divisor = 1;
    while (i + 1 < Units.size() && n > 512 * divisor) {
        divisor *= 1024;
        ++i;
    }
    const unsigned __int128 magnitude = static_cast<unsigned __int128>(n < 0 ? -n : n);
    const auto d = static_cast<unsigned __int128>(divisor);
    // Adding half the divisor rounds to the nearest tenth: 1536 bytes with divisor 1024 give
    // (30720 + 1024) / 2048 = 15, shown as "1.5KB".
    const unsigned __int128 tenths = (magnitude * 20 + d) / (2 * d);
    std::string out = (n < 0 && tenths > 0) ? "-" : "";
    out += Grouped(tenths / 10);
    out += '.';
    out += static_cast<char>('0' + static_cast<int>(tenths % 10));
    out += Units[i];
    return out;
}

} // namespace Lumo::Utils
