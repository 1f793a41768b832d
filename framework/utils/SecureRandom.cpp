/*
 * Draws the requested number of bytes from the secure source and formats them as lower-case
 * hexadecimal.
 */
#include "framework/utils/SecureRandom.h"

#include "framework/utils/detail/Digest.h"
#include "framework/utils/detail/Text.h"

namespace Lumo::Utils::Security {

std::string SecureRandomHex(size_t bytes) {
    return detail::ToHex(detail::SecureRandom(bytes), true);
}

} // namespace Lumo::Utils::Security
