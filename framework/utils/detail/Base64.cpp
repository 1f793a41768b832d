#include "framework/utils/detail/Base64.h"

#include <openssl/evp.h>

#include "framework/base/Exceptions.h"

namespace Lumo::Utils::detail {
namespace {

bool InAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

[[noreturn]] void Invalid() {
    throw FormatError(
        "The input is not a valid Base-64 string: it has a character outside the Base-64 alphabet, "
        "a length that is not a multiple of 4, or misplaced padding.");
}

} // namespace

std::string ToBase64(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return {};
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                            static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::vector<uint8_t> FromBase64(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        clean += c;
    }
    if (clean.size() % 4 != 0) Invalid();
    size_t padding = 0;
    for (size_t i = 0; i < clean.size(); ++i) {
        char c = clean[i];
        if (c == '=') {
            // Padding only in the last two places, and nothing but padding after it.
            if (i + 2 < clean.size()) Invalid();
            ++padding;
        } else if (!InAlphabet(c) || padding > 0) {
            Invalid();
        }
    }
    if (clean.empty()) return {};
    std::vector<uint8_t> out(clean.size() / 4 * 3);
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()),
                            static_cast<int>(clean.size()));
    if (n < 0) Invalid();
    out.resize(static_cast<size_t>(n) - padding);
    return out;
}

} // namespace Lumo::Utils::detail
