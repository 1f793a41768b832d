#pragma once
// Raw digests over OpenSSL, kept out of the public headers.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Lumo::Utils::detail {

enum class DigestKind { MD5, SHA1, SHA256, SHA512 };

std::vector<uint8_t> Digest(DigestKind kind, std::span<const uint8_t> data);
std::array<uint8_t, 16> Md5(std::span<const uint8_t> data);
// MD5 of a whole file, read in chunks. Throws std::system_error when the file cannot be read.
std::array<uint8_t, 16> Md5OfFile(const std::string& path);

// PBKDF2 with HMAC-SHA1.
std::vector<uint8_t> Pbkdf2Sha1(std::span<const uint8_t> password, std::span<const uint8_t> salt,
                                int iterations, size_t length);
// Bytes from the operating system's secure random source.
std::vector<uint8_t> SecureRandom(size_t length);

} // namespace Lumo::Utils::detail
