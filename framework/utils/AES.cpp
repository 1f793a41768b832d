/*
 * Two separate paths lead to a Rijndael cipher. The password forms take the shared sizes, derive
 * the key from a salt and put salt and vector before the cipher text; the key and vector forms use
 * the given bytes directly and do not read the shared sizes. Text overloads only convert around
 * the byte work. The sizes are copied out under a mutex and are not written to the output, so data
 * must be decrypted under the sizes it was encrypted with.
 */
#include "framework/utils/AES.h"

#include <algorithm>
#include <mutex>

#include "engine/core/ProcessReset.h"
#include "framework/base/Exceptions.h"
#include "framework/utils/CryptographicError.h"
#include "framework/utils/detail/Base64.h"
#include "framework/utils/detail/Digest.h"
#include "framework/utils/detail/Text.h"

namespace Lumo::Utils::Security {
namespace {

// Not stored with the data, so both directions must use the same count; a change makes existing
// password-encrypted data unreadable.
constexpr int kIterations = 1000;

// bufferKeySize counts bytes, the other two bits: 32 * 8 = 256 matches the default block.
struct Sizes {
    int32_t bufferKeySize = 32;
    int32_t blockSize = 256;
    int32_t keySize = 256;
};

std::mutex g_mutex;
Sizes g_sizes;

Sizes CurrentSizes() {
    std::lock_guard lock(g_mutex);
    return g_sizes;
}

std::span<const uint8_t> Utf8(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

std::string ToText(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

Rijndael MakeCipher(const Sizes& sizes) {
    Rijndael cipher;
    cipher.SetBlockSize(sizes.blockSize);
    cipher.SetKeySize(sizes.keySize);
    return cipher;
}

Rijndael KeyedAes(std::string_view key, std::string_view iv) {
    Rijndael cipher;
    cipher.SetKey(Utf8(key));
    cipher.SetIV(Utf8(iv));
    return cipher;
}

} // namespace

void AES::UpdateEncryptionKeySize(int32_t bufferKeySize, int32_t blockSize, int32_t keySize) {
    auto valid = [](int32_t bits) { return bits == 128 || bits == 192 || bits == 256; };
    // A vector is one block long, and Decrypt cuts it out with the salt's length, so the two must
    // agree: 16/128/256 passes, 32/128/256 throws. The test comes before any write, so a refused
    // set leaves the current sizes in force.
    if (!valid(blockSize) || !valid(keySize) || !valid(bufferKeySize * 8) || bufferKeySize * 8 != blockSize)
        throw ArgumentError("AES sizes " + std::to_string(bufferKeySize) + "/" + std::to_string(blockSize) +
                            "/" + std::to_string(keySize) +
                            " cannot round-trip: the salt and vector length must be 16, 24 or 32 bytes and "
                            "equal to the block size");
    std::lock_guard lock(g_mutex);
    g_sizes = Sizes{bufferKeySize, blockSize, keySize};
}

Rijndael AES::SetupRijndaelManaged() {
    return MakeCipher(CurrentSizes());
}

std::vector<uint8_t> AES::Encrypt(std::span<const uint8_t> input, std::string_view password) {
    const Sizes sizes = CurrentSizes();
    std::vector<uint8_t> out;
    // Room for the whole file at once: the cipher text is made in place after the header.
    const size_t header = 2 * static_cast<size_t>(sizes.bufferKeySize);
    // PKCS7 padding adds at most one block. With the default sizes, 100 input bytes reserve 64 +
    // 100 + 32 = 196, and the result needs 64 + 128 = 192, so the buffer need not grow.
    out.reserve(header + input.size() + static_cast<size_t>(sizes.blockSize / 8));
    out.resize(header);
    out.insert(out.end(), input.begin(), input.end());
    EncryptInPlace(out, password);
    return out;
}

size_t AES::HeaderSize() {
    return 2 * static_cast<size_t>(CurrentSizes().bufferKeySize);
}

void AES::EncryptInPlace(std::vector<uint8_t>& bytes, std::string_view password) {
    const Sizes sizes = CurrentSizes();
    Rijndael cipher = MakeCipher(sizes);
    const auto length = static_cast<size_t>(sizes.bufferKeySize);
    if (bytes.size() < 2 * length)
        throw ArgumentError("no room for the salt and the initialization vector before the input");
    const std::vector<uint8_t> salt = detail::SecureRandom(length);
    cipher.SetKey(detail::Pbkdf2Sha1(Utf8(password), salt, kIterations, length));
    cipher.GenerateIV();
    // Salt and vector stay readable in the header because Decrypt needs both before it can
    // decipher anything; encryption therefore starts behind them, at 2 * length.
    std::copy(salt.begin(), salt.end(), bytes.begin());
    std::copy(cipher.IV().begin(), cipher.IV().end(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
    cipher.EncryptInPlace(bytes, 2 * length);
}

std::vector<uint8_t> AES::Decrypt(std::span<const uint8_t> input, std::string_view password) {
    const Sizes sizes = CurrentSizes();
    Rijndael cipher = MakeCipher(sizes);
    const auto length = static_cast<size_t>(sizes.bufferKeySize);
    if (input.size() < 2 * length)
        throw CryptographicError("the cipher text is shorter than its salt and initialization vector (" +
                                 std::to_string(input.size()) + " bytes)");
    // By default bytes 0 to 31 are the salt, 32 to 63 the vector and the rest cipher text. The
    // length check must come first, since a subspan beyond the end is undefined behaviour.
    auto salt = input.subspan(0, length);
    cipher.SetKey(detail::Pbkdf2Sha1(Utf8(password), salt, kIterations, length));
    cipher.SetIV(input.subspan(length, length));
    return cipher.Decrypt(input.subspan(2 * length));
}

std::string AES::Encrypt(std::string_view input, std::string_view password) {
    return detail::ToBase64(Encrypt(Utf8(input), password));
}

std::string AES::Decrypt(std::string_view input, std::string_view password) {
    return ToText(Decrypt(detail::FromBase64(input), password));
}

std::string AES::Encrypt(std::string_view input, std::string_view key, std::string_view iv) {
    if (detail::IsBlank(input)) return std::string(input);
    return detail::ToBase64(KeyedAes(key, iv).Encrypt(Utf8(input)));
}

std::string AES::Decrypt(std::string_view input, std::string_view key, std::string_view iv) {
    if (detail::IsBlank(input)) return std::string(input);
    std::vector<uint8_t> plain = KeyedAes(key, iv).Decrypt(detail::FromBase64(input));
    // Drops a leading UTF-8 byte-order mark, which would otherwise become part of the returned
    // text. The password form keeps its bytes as they are.
    size_t skip = plain.size() >= 3 && plain[0] == 0xEF && plain[1] == 0xBB && plain[2] == 0xBF ? 3 : 0;
    return std::string(plain.begin() + static_cast<std::ptrdiff_t>(skip), plain.end());
}

namespace {
const Engine::ProcessReset kReset([] {
    std::lock_guard lock(g_mutex);
    g_sizes = Sizes{};
});
} // namespace

} // namespace Lumo::Utils::Security
