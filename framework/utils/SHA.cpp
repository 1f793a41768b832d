/*
 * Turns text into a hexadecimal digest. The three fixed-algorithm calls go through GetSHAHash,
 * which maps the public algorithm to the internal digest kind, hashes the bytes and formats the
 * result. No state is kept between calls.
 */
#include "framework/utils/SHA.h"

#include "framework/utils/detail/Digest.h"
#include "framework/utils/detail/Text.h"

namespace Lumo::Utils::Security {

std::string SHA::GetSHA1Hash(std::string_view input, bool toLower) {
    return GetSHAHash(HashAlgorithm::SHA1, input, toLower);
}
std::string SHA::GetSHA256Hash(std::string_view input, bool toLower) {
    return GetSHAHash(HashAlgorithm::SHA256, input, toLower);
}
std::string SHA::GetSHA512Hash(std::string_view input, bool toLower) {
    return GetSHAHash(HashAlgorithm::SHA512, input, toLower);
}

std::string SHA::GetSHAHash(HashAlgorithm algorithm, std::string_view input, bool toLower) {
    detail::DigestKind kind = detail::DigestKind::SHA1;
    switch (algorithm) {
    case HashAlgorithm::MD5:
        kind = detail::DigestKind::MD5;
        break;
    case HashAlgorithm::SHA1:
        kind = detail::DigestKind::SHA1;
        break;
    case HashAlgorithm::SHA256:
        kind = detail::DigestKind::SHA256;
        break;
    case HashAlgorithm::SHA512:
        kind = detail::DigestKind::SHA512;
        break;
    }
    // The view's bytes are hashed in place with their explicit length, so embedded zero bytes
    // count and no terminator is added. Empty input gives an empty span, which is still digested.
    auto bytes = std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    return detail::ToHex(detail::Digest(kind, bytes), toLower);
}

} // namespace Lumo::Utils::Security
