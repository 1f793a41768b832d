#pragma once
// Symmetric encryption of the save archive, its cloud copy and the backend's coded texts. The
// keys and passwords are the callers' settings: nothing here holds one.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/utils/Rijndael.h"

namespace Lumo::Utils::Security {

class AES {
public:
    AES() = delete;

    // Password forms: Rijndael (256-bit block and key by default) in CBC with PKCS7, the key from
    // PBKDF2-HMAC-SHA1 (1000 rounds) over the UTF-8 password and a fresh random salt. The bytes are
    // salt, then initialisation vector, then cipher text. Decrypt raises CryptographicError for a
    // wrong password, a damaged cipher text or one shorter than its salt and vector; the text forms
    // carry the bytes as Base64 and raise Lumo::FormatError for text that is not Base64.
    static std::vector<uint8_t> Encrypt(std::span<const uint8_t> input, std::string_view password);
    // The same layout made where the input lies: `bytes` is room for the salt and the vector (two
    // salt lengths), then the input; it becomes the whole encrypted form. Fewer bytes than that
    // room raise Lumo::ArgumentError.
    static void EncryptInPlace(std::vector<uint8_t>& bytes, std::string_view password);
    // The room EncryptInPlace takes before the input: salt and vector.
    static size_t HeaderSize();
    static std::vector<uint8_t> Decrypt(std::span<const uint8_t> input, std::string_view password);
    static std::string Encrypt(std::string_view input, std::string_view password);
    static std::string Decrypt(std::string_view input, std::string_view password);

    // Key and vector forms: AES in CBC with PKCS7, key (16, 24 or 32 bytes) and vector (16 bytes)
    // from the UTF-8 bytes of the texts, cipher text as Base64. A blank input comes back unchanged.
    static std::string Encrypt(std::string_view input, std::string_view key, std::string_view iv);
    static std::string Decrypt(std::string_view input, std::string_view key, std::string_view iv);

    // Salt and vector length in bytes, and the password cipher's block and key sizes in bits.
    // Raises Lumo::ArgumentError for a set that could encrypt but never decrypt: the salt length
    // must be a key length (16, 24 or 32) and equal to the block.
    static void UpdateEncryptionKeySize(int32_t bufferKeySize, int32_t blockSize, int32_t keySize);
    // A new cipher of the password forms' block and key sizes (CBC, PKCS7).
    static Rijndael SetupRijndaelManaged();
};

} // namespace Lumo::Utils::Security
