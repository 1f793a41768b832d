#include "framework/utils/SecureRandom.h"

#include "framework/utils/detail/Digest.h"

namespace Lumo::Utils::Security {

std::string SecureRandomHex(size_t bytes) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(2 * bytes);
    for (uint8_t b : detail::SecureRandom(bytes)) {
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

} // namespace Lumo::Utils::Security
