/*
 * Stateless hashing calls that return a text's digest as hexadecimal, with toLower choosing the
 * letter case.
 */
#pragma once
// SHA digests of UTF-8 texts as hexadecimal text.
#include <string>
#include <string_view>

namespace Lumo::Utils::Security {

enum class HashAlgorithm { MD5, SHA1, SHA256, SHA512 };

class SHA {
public:
    SHA() = delete;
    static std::string GetSHA1Hash(std::string_view input, bool toLower);
    static std::string GetSHA256Hash(std::string_view input, bool toLower);
    // 64 digest bytes, so the text has 128 characters; SHA-256 gives 64 and SHA-1 40.
    static std::string GetSHA512Hash(std::string_view input, bool toLower);
    static std::string GetSHAHash(HashAlgorithm algorithm, std::string_view input, bool toLower);
};

} // namespace Lumo::Utils::Security
