#pragma once
// Text nobody can guess, from the operating system's secure random source: for identities and
// tokens. Never for game randomness, which is seeded so runs replay.
#include <cstddef>
#include <string>

namespace Lumo::Utils::Security {

// `bytes` random bytes as lower-case hexadecimal text (twice as many characters). Raises
// CryptographicError when the source fails.
std::string SecureRandomHex(size_t bytes);

} // namespace Lumo::Utils::Security
