/*
 * Wraps the framework's password cipher for save files and checks the password's form before a
 * cipher can exist. Encrypting and full deciphering are handed to the AES helper, with Decrypt
 * turning its exceptions into a reason text. PasswordFits instead derives the key itself and
 * deciphers only the first block, so its constants have to agree with the helper's.
 */
#include "startup/storage/SaveCipher.h"

#include <openssl/evp.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/assets/SettingsAsset.h"
#include "framework/base/Exceptions.h"
#include "framework/utils/AES.h"
#include "framework/utils/Rijndael.h"

namespace Lumo::Game::Storage {
namespace {

constexpr size_t kPasswordLength = 32;
constexpr size_t kHeader = SaveCipher::kHeaderSize;
// Also the length in bytes of the salt, the vector and the key, which is why PasswordFits uses it
// for all of them; 32 + 32 gives the header's 64.
constexpr size_t kBlock = 32;
constexpr int kRounds = 1000;

bool ValidPassword(const std::string& p) {
    if (p.size() != kPasswordLength) return false;
    for (char c : p)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

} // namespace

SaveCipher::SaveCipher(std::string password) : password_(std::move(password)) {
    if (!ValidPassword(password_))
        throw ArgumentError("the save password must be 32 ASCII letters and digits");
}

SaveCipher SaveCipher::FromSettings() {
    auto* asset = Engine::Resources::Load<Engine::SettingsAsset>("StorageSetting");
    if (!asset) throw InvalidOperationError("the settings asset \"StorageSetting\" is missing");
    auto it = asset->Data().find("savePassword");
    // The string test must come before get, which throws on other JSON types. Checking the
    // password here makes the error name the settings asset instead of the constructor's argument.
    if (it == asset->Data().end() || !it->is_string() || !ValidPassword(it->get<std::string>()))
        throw InvalidOperationError(
            "the settings asset \"StorageSetting\" has no \"savePassword\" of 32 ASCII letters and digits");
    return SaveCipher(it->get<std::string>());
}

std::vector<uint8_t> SaveCipher::Encrypt(std::span<const uint8_t> plain) const {
    // Padding adds 1 to 32 bytes: a 10-byte text gives 64 + 32 = 96 bytes, a 32-byte text 64 + 64
    // = 128.
    return Utils::Security::AES::Encrypt(plain, password_);
}

void SaveCipher::EncryptInPlace(std::vector<uint8_t>& bytes) const {
    Utils::Security::AES::EncryptInPlace(bytes, password_);
}

std::optional<std::vector<uint8_t>> SaveCipher::Decrypt(std::span<const uint8_t> bytes,
                                                        std::string* why) const {
    auto fail = [&](std::string reason) -> std::optional<std::vector<uint8_t>> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    // This test comes first because the subtraction below is unsigned and would wrap for short
    // input. 64 bytes fail here; 100 bytes fail next, as 36 is not a multiple of 32.
    if (bytes.size() <= kHeader)
        return fail(std::to_string(bytes.size()) + " bytes, fewer than a salt, a vector and one block");
    if ((bytes.size() - kHeader) % 32 != 0)
        return fail("the cipher text is not a whole number of blocks (" + std::to_string(bytes.size()) +
                    " bytes)");
    try {
        return Utils::Security::AES::Decrypt(bytes, password_);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}

} // namespace Lumo::Game::Storage

namespace Lumo::Game::Storage {

bool SaveCipher::PasswordFits(std::span<const uint8_t> bytes) const {
    if (bytes.size() < kHeader + kBlock) return false;
    std::vector<uint8_t> key(kBlock);
    // The salt is the file's first 32 bytes. Salt, round count and hash must be those used when
    // encrypting, or even the right password yields a different key.
    if (PKCS5_PBKDF2_HMAC_SHA1(password_.data(), static_cast<int>(password_.size()), bytes.data(),
                               static_cast<int>(kBlock), kRounds, static_cast<int>(key.size()),
                               key.data()) != 1)
        return false;
    Utils::Security::Rijndael cipher;
    cipher.SetBlockSize(static_cast<int32_t>(kBlock * 8));
    cipher.SetKey(key);
    // The cipher only deciphers whole padded messages. The first block alone is one once its last
    // byte reads 1: changing the vector's last byte changes just that byte of the block, and one
    // of the 256 values gives 1. The other 31 bytes are then the block's own.
    const auto block = bytes.subspan(kHeader, kBlock);
    std::vector<uint8_t> iv(bytes.begin() + kBlock, bytes.begin() + kHeader);
    // In CBC the vector is XORed onto the deciphered block. If its last byte is 0x5A before that,
    // `last` = 0x5B gives 0x5A ^ 0x5B = 1, a valid one-byte padding.
    for (int last = 0; last < 256; ++last) {
        iv[kBlock - 1] = static_cast<uint8_t>(last);
        cipher.SetIV(iv);
        std::vector<uint8_t> plain;
        try {
            plain = cipher.Decrypt(block);
        } catch (const std::exception&) {
            continue;
        }
        // If the byte before the last happens to be 2, a last byte of 2 also passes as padding and
        // leaves 30 bytes; the search goes on to the value that leaves 31.
        if (plain.size() != kBlock - 1) continue; // a longer padding by chance: not this value
        // An archive text opens with "{" and a member name in plain ASCII.
        return plain[0] == '{' && std::all_of(plain.begin(), plain.end(), [](uint8_t c) {
                   return (c >= 0x20 && c < 0x7F) || c == '\t' || c == '\n' || c == '\r';
               });
    }
    return false;
}

} // namespace Lumo::Game::Storage
