#include "framework/utils/detail/Digest.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <system_error>
#include <unistd.h>

#include <openssl/evp.h>
#include <openssl/rand.h>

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

std::vector<uint8_t> Pbkdf2Sha1(std::span<const uint8_t> password, std::span<const uint8_t> salt,
                                int iterations, size_t length) {
    std::vector<uint8_t> out(length);
    // OpenSSL takes a char pointer; an empty password is a valid input.
    static const char kEmpty = 0;
    const char* pass = password.empty() ? &kEmpty : reinterpret_cast<const char*>(password.data());
    if (PKCS5_PBKDF2_HMAC(pass, static_cast<int>(password.size()), salt.data(), static_cast<int>(salt.size()),
                          iterations, EVP_sha1(), static_cast<int>(length), out.data()) != 1)
        throw Security::CryptographicError("key derivation failed");
    return out;
}

std::vector<uint8_t> SecureRandom(size_t length) {
    std::vector<uint8_t> out(length);
    if (length > 0 && RAND_bytes(out.data(), static_cast<int>(length)) != 1)
        throw Security::CryptographicError("the secure random source failed");
    return out;
}

} // namespace Lumo::Utils::detail
