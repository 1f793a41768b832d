#pragma once
// The save archive's cipher: the framework's password cipher (Rijndael with a 256-bit block and
// key, CBC, PKCS7, key from PBKDF2-HMAC-SHA1 over the password and a fresh 32-byte salt) under the
// save password, which is a value of the settings asset "StorageSetting", never a constant here.
// File bytes: salt (32), initialisation vector (32), cipher text (32 x k).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Lumo::Game::Storage {

class SaveCipher {
public:
    // 32 ASCII letters and digits; anything else raises ArgumentError.
    explicit SaveCipher(std::string password);
    // The cipher of the build's save password. Raises InvalidOperationError when the settings asset
    // or its "savePassword" is missing or not a valid password.
    static SaveCipher FromSettings();

    // Salt and vector: the room EncryptInPlace takes before the text.
    static constexpr size_t kHeaderSize = 64;
    // Fresh salt and vector every time, so two encryptions of one text differ.
    std::vector<uint8_t> Encrypt(std::span<const uint8_t> plain) const;
    // The same file bytes made where the text lies: `bytes` holds kHeaderSize bytes of room, then
    // the text.
    void EncryptInPlace(std::vector<uint8_t>& bytes) const;
    // None for bytes that cannot be deciphered (shorter than salt and vector, not whole blocks,
    // wrong padding); `why` then says which. Never raises.
    std::optional<std::vector<uint8_t>> Decrypt(std::span<const uint8_t> bytes,
                                                std::string* why = nullptr) const;
    // Whether these file bytes were enciphered under this password, told from their first block
    // alone: under it that block reads as the start of an archive's JSON text, under another it
    // is noise. So a file damaged further on still counts as this password's, and one of another
    // build's password does not.
    bool PasswordFits(std::span<const uint8_t> bytes) const;

private:
    std::string password_;
};

} // namespace Lumo::Game::Storage
