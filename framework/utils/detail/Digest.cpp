// The key derivation drives SHA-1 one block at a time (SHA1_Transform, deprecated since OpenSSL 3.0
// but kept, and on the CPU's SHA instructions where it has them): the EVP interface has no way to
// start a digest from a saved state.
#define OPENSSL_SUPPRESS_DEPRECATED
#include "framework/utils/detail/Digest.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <system_error>
#include <unistd.h>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include "framework/utils/CryptographicError.h"

namespace Lumo::Utils::detail {
namespace {

const EVP_MD* Algorithm(DigestKind kind) {
    switch (kind) {
    case DigestKind::MD5:
        return EVP_md5();
    case DigestKind::SHA1:
        return EVP_sha1();
    case DigestKind::SHA256:
        return EVP_sha256();
    case DigestKind::SHA512:
        return EVP_sha512();
    }
    return nullptr;
}

struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

} // namespace

std::vector<uint8_t> Digest(DigestKind kind, std::span<const uint8_t> data) {
    std::vector<uint8_t> out(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), out.data(), &length, Algorithm(kind), nullptr) != 1)
        throw Security::CryptographicError("digest failed");
    out.resize(length);
    return out;
}

std::array<uint8_t, 16> Md5(std::span<const uint8_t> data) {
    std::array<uint8_t, 16> out{};
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), out.data(), &length, EVP_md5(), nullptr) != 1 ||
        length != out.size())
        throw Security::CryptographicError("MD5 digest failed");
    return out;
}

std::array<uint8_t, 16> Md5OfFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::system_error(errno, std::generic_category(), "cannot open \"" + path + "\" for reading");
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1)
        throw Security::CryptographicError("MD5 digest failed");
    std::vector<uint8_t> buffer(64 * 1024);
    for (;;) {
        ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            throw std::system_error(errno, std::generic_category(), "cannot read \"" + path + "\"");
        }
        if (n == 0) break;
        if (EVP_DigestUpdate(ctx.get(), buffer.data(), static_cast<size_t>(n)) != 1)
            throw Security::CryptographicError("MD5 digest failed");
    }
    std::array<uint8_t, 16> out{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx.get(), out.data(), &length) != 1 || length != out.size())
        throw Security::CryptographicError("MD5 digest failed");
    return out;
}

namespace {

constexpr size_t kSha1Block = 64;
constexpr size_t kSha1Size = 20;

void PutBigEndian(uint8_t* out, uint32_t w) {
    out[0] = static_cast<uint8_t>(w >> 24);
    out[1] = static_cast<uint8_t>(w >> 16);
    out[2] = static_cast<uint8_t>(w >> 8);
    out[3] = static_cast<uint8_t>(w);
}

void StateBytes(const SHA_CTX& c, uint8_t* out) {
    PutBigEndian(out, c.h0);
    PutBigEndian(out + 4, c.h1);
    PutBigEndian(out + 8, c.h2);
    PutBigEndian(out + 12, c.h3);
    PutBigEndian(out + 16, c.h4);
}

// HMAC-SHA1 under one key, its two padded keys digested once: every later message costs only its
// own blocks. A message of one digest (the derivation's rounds) is one block for each half.
class HmacSha1 {
public:
    explicit HmacSha1(std::span<const uint8_t> key) {
        uint8_t k[kSha1Block] = {};
        if (key.size() > kSha1Block)
            ::SHA1(key.data(), key.size(), k);
        else
            std::copy(key.begin(), key.end(), k);
        uint8_t pad[kSha1Block];
        for (size_t i = 0; i < kSha1Block; ++i)
            pad[i] = static_cast<uint8_t>(k[i] ^ 0x36);
        SHA1_Init(&inner_);
        SHA1_Update(&inner_, pad, kSha1Block);
        for (size_t i = 0; i < kSha1Block; ++i)
            pad[i] = static_cast<uint8_t>(k[i] ^ 0x5C);
        SHA1_Init(&outer_);
        SHA1_Update(&outer_, pad, kSha1Block);
        OPENSSL_cleanse(k, sizeof k);
        OPENSSL_cleanse(pad, sizeof pad);
    }
    ~HmacSha1() {
        OPENSSL_cleanse(&inner_, sizeof inner_);
        OPENSSL_cleanse(&outer_, sizeof outer_);
    }
    HmacSha1(const HmacSha1&) = delete;
    HmacSha1& operator=(const HmacSha1&) = delete;

    // Any message, in two parts.
    void Mac(std::span<const uint8_t> a, std::span<const uint8_t> b, uint8_t* out) const {
        SHA_CTX c = inner_;
        SHA1_Update(&c, a.data(), a.size());
        SHA1_Update(&c, b.data(), b.size());
        uint8_t digest[kSha1Size];
        SHA1_Final(digest, &c);
        c = outer_;
        SHA1_Update(&c, digest, kSha1Size);
        SHA1_Final(out, &c);
        OPENSSL_cleanse(&c, sizeof c);
    }

    // A message of one digest, in place: `block` holds it in its first 20 bytes and the padding
    // of a 64 + 20 byte message after them (see PadDigestBlock); it then holds the MAC.
    void MacDigest(uint8_t* block) const {
        SHA_CTX c = inner_;
        SHA1_Transform(&c, block);
        StateBytes(c, block);
        c = outer_;
        SHA1_Transform(&c, block);
        StateBytes(c, block);
    }

private:
    SHA_CTX inner_{};
    SHA_CTX outer_{};
};

// The padding of a digest that follows one padded key: a 1 bit, zeros, and the length in bits.
void PadDigestBlock(uint8_t* block) {
    std::memset(block + kSha1Size, 0, kSha1Block - kSha1Size);
    block[kSha1Size] = 0x80;
    const uint64_t bits = (kSha1Block + kSha1Size) * 8;
    for (int i = 0; i < 8; ++i)
        block[kSha1Block - 1 - i] = static_cast<uint8_t>(bits >> (8 * i));
}

} // namespace

std::vector<uint8_t> Pbkdf2Sha1(std::span<const uint8_t> password, std::span<const uint8_t> salt,
                                int iterations, size_t length) {
    if (iterations < 1 || length > kSha1Size * 0xFFFFFFFFull)
        throw Security::CryptographicError("key derivation failed");
    std::vector<uint8_t> out(length);
    const HmacSha1 mac(password);
    uint8_t u[kSha1Block];
    uint8_t t[kSha1Size];
    PadDigestBlock(u);
    size_t done = 0;
    for (uint32_t index = 1; done < length; ++index) {
        uint8_t count[4];
        PutBigEndian(count, index);
        mac.Mac(salt, count, u);
        std::copy(u, u + kSha1Size, t);
        for (int i = 1; i < iterations; ++i) {
            mac.MacDigest(u);
            for (size_t j = 0; j < kSha1Size; ++j)
                t[j] ^= u[j];
        }
        const size_t take = std::min(kSha1Size, length - done);
        std::copy(t, t + take, out.begin() + static_cast<std::ptrdiff_t>(done));
        done += take;
    }
    OPENSSL_cleanse(u, sizeof u);
    OPENSSL_cleanse(t, sizeof t);
    return out;
}

std::vector<uint8_t> SecureRandom(size_t length) {
    std::vector<uint8_t> out(length);
    if (length > 0 && RAND_bytes(out.data(), static_cast<int>(length)) != 1)
        throw Security::CryptographicError("the secure random source failed");
    return out;
}

} // namespace Lumo::Utils::detail
