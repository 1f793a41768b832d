/*
 * Both overloads share one path: the text form views its characters as bytes without copying them,
 * and the byte form turns their digest into hexadecimal.
 */
#include "framework/utils/MD5.h"

#include "framework/utils/detail/Digest.h"
#include "framework/utils/detail/Text.h"

namespace Lumo::Utils::Security {

std::string MD5::GetHash(std::string_view input, bool toLower) {
    return GetHash(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(input.data()), input.size()),
                   toLower);
}

std::string MD5::GetHash(std::span<const uint8_t> input, bool toLower) {
    return detail::ToHex(detail::Md5(input), toLower);
}

} // namespace Lumo::Utils::Security
