#pragma once
// MD5 as hexadecimal text: lower case for the backend's signatures, upper case for the cloud
// save's hash. Texts are hashed as their UTF-8 bytes.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Lumo::Utils::Security {

class MD5 {
public:
    MD5() = delete;
    static std::string GetHash(std::string_view input, bool toLower);
    static std::string GetHash(std::span<const uint8_t> input, bool toLower);
};

} // namespace Lumo::Utils::Security
