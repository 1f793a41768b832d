#pragma once
// Rijndael in CBC mode with PKCS7 padding, with a block of 128, 192 or 256 bits and a key of 128,
// 192 or 256 bits. The 128-bit block is AES; the larger blocks are the original Rijndael, which
// the save archive uses and no common library offers.
#include <cstdint>
#include <span>
#include <vector>

namespace Lumo::Utils::Security {

class Rijndael {
public:
    // A 128-bit block and a 256-bit key; no key or vector until they are set or generated.
    Rijndael() = default;

    int32_t BlockSize() const { return blockSize_; }
    // Bits. Drops the vector, which must match the block. Raises CryptographicError for sizes
    // other than 128, 192 and 256.
    void SetBlockSize(int32_t bits);
    int32_t KeySize() const { return keySize_; }
    // Bits. Drops the key. Raises CryptographicError for sizes other than 128, 192 and 256.
    void SetKeySize(int32_t bits);

    const std::vector<uint8_t>& Key() const { return key_; }
    // 16, 24 or 32 bytes; the key size follows. Other lengths raise CryptographicError.
    void SetKey(std::span<const uint8_t> key);
    const std::vector<uint8_t>& IV() const { return iv_; }
    // One block. Other lengths raise CryptographicError.
    void SetIV(std::span<const uint8_t> iv);
    // Fresh values from the secure random source, of the current sizes.
    void GenerateKey();
    void GenerateIV();

    // Whole-message transforms. Encrypt pads to the block (1 to one block of padding); Decrypt
    // removes it. A cipher text that is not a whole number of blocks, or whose padding is wrong
    // (as a wrong key gives), raises CryptographicError, as does a missing key or vector.
    std::vector<uint8_t> Encrypt(std::span<const uint8_t> plain) const;
    // The same cipher text appended to `out`, after what it holds (a header): no second copy.
    void EncryptAppend(std::span<const uint8_t> plain, std::vector<uint8_t>& out) const;
    // The same cipher text in the place of the plain text that `buffer` holds from `from` on
    // (what comes before it, a header, stays): no second buffer.
    void EncryptInPlace(std::vector<uint8_t>& buffer, size_t from) const;
    std::vector<uint8_t> Decrypt(std::span<const uint8_t> cipher) const;

private:
    void CheckReady() const;

    int32_t blockSize_ = 128;
    int32_t keySize_ = 256;
    std::vector<uint8_t> key_;
    std::vector<uint8_t> iv_;
};

} // namespace Lumo::Utils::Security
