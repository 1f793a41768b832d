// Ciphers and digests whose bytes the save archive and the backend depend on: golden vectors made
// outside this code (Python's PBKDF2, the openssl command, libmcrypt) and libmcrypt as a live peer.
#include <gtest/gtest.h>

#include <mcrypt.h>
#include <openssl/evp.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "framework/base/Exceptions.h"
#include "framework/utils/AES.h"
#include "framework/utils/CryptographicError.h"
#include "framework/utils/MD5.h"
#include "framework/utils/Rijndael.h"
#include "framework/utils/SHA.h"
#include "framework/utils/detail/Digest.h"
#include "framework/utils/detail/RijndaelPath.h"

using namespace Lumo::Utils::Security;
using Bytes = std::vector<uint8_t>;

namespace {

// Reads two digits per byte. The bound i + 1 < size drops an odd last digit, so "0a1" gives the
// single byte 0x0a.
Bytes FromHex(const std::string& hex) {
    Bytes out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

Bytes ToBytes(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

// Each byte is the low eight bits of one draw. The caller's generator advances, so a fixed seed
// repeats the same data only while the order of calls stays the same; adding a case changes the
// bytes of those after it.
Bytes RandomBytes(std::mt19937& rng, size_t n) {
    Bytes out(n);
    for (auto& b : out)
        b = static_cast<uint8_t>(rng());
    return out;
}

// libmcrypt's Rijndael in CBC without padding, as the independent implementation.
Bytes McryptCbc(const char* algorithm, const Bytes& key, const Bytes& iv, Bytes data, bool encrypt) {
    // The library's C interface takes non-const char pointers, hence the casts on the names.
    MCRYPT td = mcrypt_module_open(const_cast<char*>(algorithm), nullptr, const_cast<char*>("cbc"), nullptr);
    // An unknown algorithm fails the test and returns no bytes, so the caller's comparison fails
    // as well instead of using an invalid handle.
    if (td == MCRYPT_FAILED) {
        ADD_FAILURE() << "libmcrypt has no " << algorithm;
        return {};
    }
    // The library takes writable pointers for key and vector, so it gets copies and the caller's
    // stay const. Key length is passed in bytes, not bits.
    Bytes ivCopy = iv, keyCopy = key;
    EXPECT_EQ(mcrypt_generic_init(td, keyCopy.data(), static_cast<int>(keyCopy.size()), ivCopy.data()), 0);
    // Both calls overwrite the buffer, which is this function's own copy because data is passed by
    // value. The length has to be whole blocks, so callers pad with Pkcs7 first.
    if (encrypt)
        mcrypt_generic(td, data.data(), static_cast<int>(data.size()));
    else
        mdecrypt_generic(td, data.data(), static_cast<int>(data.size()));
    // The cipher state is released before its module is closed, as the handle is no longer valid
    // after the close.
    mcrypt_generic_deinit(td);
    mcrypt_module_close(td);
    return data;
}

Bytes Pkcs7(Bytes data, size_t block) {
    // The pad runs from 1 to block and is never 0: with a block of 32, 33 bytes get 31 more, and
    // 32 bytes get a whole extra block of 32. That lets the last byte always tell how much to
    // remove.
    const size_t pad = block - data.size() % block;
    data.insert(data.end(), pad, static_cast<uint8_t>(pad));
    return data;
}

// An archive made outside this code: salt 00..1f, vector a0..bf, key from Python's
// hashlib.pbkdf2_hmac("sha1", password, salt, 1000, 32), cipher text from libmcrypt "rijndael-256".
constexpr const char* kArchivePassword = "hunter2-save-password";
// This is 28 bytes, as the two Chinese characters take three each in UTF-8. Padding adds four
// bytes of value 4, which fills a single 32-byte block.
constexpr const char* kArchivePlain = "{\"Level\":12,\"Name\":\"\xe4\xbe\xa0\xe5\xae\xa2\"}";
// One row per section, 32 bytes each: salt, vector, cipher text. AES::Decrypt expects them in this
// order.
const char* const kArchiveHex = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f"
                                "a0a1a2a3a4a5a6a7a8a9aaabacadaeafb0b1b2b3b4b5b6b7b8b9babbbcbdbebf"
                                "03f08704a4913b153b2e3a167af8bc93d202661c7e58c0f35885492b65ac271a";

} // namespace

// The portable rounds and, where the CPU has them, the AES instructions, each against libmcrypt.
class RijndaelPathTest : public testing::TestWithParam<bool> {
protected:
    // The skip comes before the switch, so a CPU without the instructions is never asked to use
    // them. The assertion then proves that the switch took effect; without it both parameters
    // could run the same path unnoticed.
    void SetUp() override {
        if (GetParam() && !Lumo::Utils::detail::CpuHasAesInstructions())
            GTEST_SKIP() << "this CPU has no AES instructions";
        Lumo::Utils::detail::AllowAesInstructions(GetParam());
        ASSERT_EQ(Lumo::Utils::detail::UsesAesInstructions(), GetParam());
    }
    // The switch lives outside the fixture and outlasts the test, so it is turned back on here.
    // Otherwise the tests that follow a Portable run would stay on the portable rounds. GoogleTest
    // calls this after a skipped SetUp too.
    void TearDown() override { Lumo::Utils::detail::AllowAesInstructions(true); }
};

INSTANTIATE_TEST_SUITE_P(Paths, RijndaelPathTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& p) {
                             // GoogleTest appends this to the test's name, so it must be unique
                             // per parameter and free of spaces and dashes.
                             return p.param ? "AesInstructions" : "Portable";
                         });

// Our cipher text must equal libmcrypt's, and libmcrypt must decipher ours. Checking against a
// peer catches an error that encryption and decryption share, which a round trip alone would hide.
TEST_P(RijndaelPathTest, LargeBlocksMatchLibmcryptForEveryKeySize) {
    std::mt19937 rng(1234);
    struct Case {
        int blockBits;
        const char* mcryptName;
    };
    for (Case c : {Case{256, "rijndael-256"}, Case{192, "rijndael-192"}}) {
        for (int keyBits : {128, 192, 256}) {
            // Lengths around the block and around the four blocks deciphered side by side.
            for (size_t length : {0u, 1u, 31u, 32u, 33u, 100u, 127u, 128u, 129u, 160u, 255u, 1000u}) {
                // Names the combination in every failure inside the loops, since the random data
                // alone would not tell which sizes broke.
                SCOPED_TRACE(std::to_string(c.blockBits) + "/" + std::to_string(keyBits) + " len " +
                             std::to_string(length));
                const size_t block = static_cast<size_t>(c.blockBits / 8);
                Bytes key = RandomBytes(rng, static_cast<size_t>(keyBits / 8));
                Bytes iv = RandomBytes(rng, block);
                Bytes plain = RandomBytes(rng, length);
                // The block size is set before the vector, because SetIV checks the vector's
                // length against the current block: 32 bytes for 256 bits, 24 for 192.
                Rijndael cipher;
                cipher.SetBlockSize(c.blockBits);
                cipher.SetKey(key);
                cipher.SetIV(iv);
                EXPECT_EQ(cipher.KeySize(), keyBits);
                Bytes ours = cipher.Encrypt(plain);
                // The peer runs without padding, so its input is padded here, while Encrypt adds
                // its own. Length 0 therefore still compares one full block.
                EXPECT_EQ(ours, McryptCbc(c.mcryptName, key, iv, Pkcs7(plain, block), true));
                EXPECT_EQ(McryptCbc(c.mcryptName, key, iv, ours, false), Pkcs7(plain, block));
                EXPECT_EQ(cipher.Decrypt(ours), plain);
            }
        }
    }
}

// The save's text is enciphered where it lies, or appended from elsewhere, behind its header: the
// same cipher text as libmcrypt's either way, and the header untouched.
TEST_P(RijndaelPathTest, EnciphersInPlaceOrAppendedBehindAHeader) {
    std::mt19937 rng(99);
    struct Case {
        int blockBits;
        const char* mcryptName;
    };
    for (Case c : {Case{256, "rijndael-256"}, Case{192, "rijndael-192"}, Case{128, "rijndael-128"}}) {
        for (size_t header : {0u, 7u, 64u}) {
            for (size_t length : {0u, 1u, 31u, 32u, 33u, 129u, 1000u}) {
                SCOPED_TRACE(std::to_string(c.blockBits) + " header " + std::to_string(header) + " len " +
                             std::to_string(length));
                const size_t block = static_cast<size_t>(c.blockBits / 8);
                const Bytes key = RandomBytes(rng, 32), iv = RandomBytes(rng, block);
                const Bytes head = RandomBytes(rng, header), plain = RandomBytes(rng, length);
                Rijndael cipher;
                cipher.SetBlockSize(c.blockBits);
                cipher.SetKey(key);
                cipher.SetIV(iv);
                Bytes buffer = head;
                buffer.insert(buffer.end(), plain.begin(), plain.end());
                // Padding is counted from the start of the text, not of the buffer. With a 7-byte
                // header, 33 bytes of text and a 32-byte block, the text grows to 64 and the
                // buffer to 71.
                cipher.EncryptInPlace(buffer, header);
                // Stops the test if the buffer shrank, as the iterators below would then run past
                // its end.
                ASSERT_GE(buffer.size(), header);
                EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(header)), head);
                const Bytes body(buffer.begin() + static_cast<std::ptrdiff_t>(header), buffer.end());
                EXPECT_EQ(body, McryptCbc(c.mcryptName, key, iv, Pkcs7(plain, block), true));
                EXPECT_EQ(cipher.Decrypt(body), plain);
                // The source stays separate here, and the result must equal the in-place buffer
                // byte for byte, header included.
                Bytes appended = head;
                cipher.EncryptAppend(plain, appended);
                EXPECT_EQ(appended, buffer);
            }
        }
    }
    Rijndael cipher;
    cipher.GenerateKey();
    cipher.GenerateIV();
    // Offset 4 lies beyond a 3-byte buffer. An offset equal to the size is valid and means empty
    // text, which the length 0 cases above cover.
    Bytes shortBuffer(3);
    EXPECT_THROW(cipher.EncryptInPlace(shortBuffer, 4), CryptographicError)
        << "the text cannot start past the end";
}

TEST_P(RijndaelPathTest, RejectsBadSizesAndDamagedCipherText) {
    Rijndael cipher;
    // Only 128, 192 and 256 bits are used as sizes here; 160 is refused as a block, and 20 bytes,
    // also 160 bits, as a key.
    EXPECT_THROW(cipher.SetBlockSize(160), CryptographicError);
    EXPECT_THROW(cipher.SetKey(Bytes(20)), CryptographicError);
    cipher.SetBlockSize(256);
    // A 256-bit block needs a 32-byte vector, so 16 bytes are refused, and the cipher still has
    // neither key nor vector for the next check.
    EXPECT_THROW(cipher.SetIV(Bytes(16)), CryptographicError);
    EXPECT_THROW(cipher.Encrypt(Bytes{1}), CryptographicError) << "no key or vector yet";
    cipher.GenerateKey();
    cipher.GenerateIV();
    // Without a SetKey the generated key has 256 bits, and the generated vector follows the block
    // size set above.
    EXPECT_EQ(cipher.Key().size(), 32u);
    EXPECT_EQ(cipher.IV().size(), 32u);
    Bytes sealed = cipher.Encrypt(ToBytes("some save data"));
    // The 14 bytes of text seal to one 32-byte block, so removing one byte leaves 31, not a whole
    // block. Empty input is refused as well, because even empty text seals to a block of padding.
    EXPECT_THROW(cipher.Decrypt(Bytes(sealed.begin(), sealed.end() - 1)), CryptographicError);
    EXPECT_THROW(cipher.Decrypt(Bytes{}), CryptographicError);
    // The last byte is padding: a block whose padding reads 0 cannot be valid.
    Bytes zeroPad = McryptCbc("rijndael-256", cipher.Key(), cipher.IV(), Bytes(32, 0), true);
    EXPECT_THROW(cipher.Decrypt(zeroPad), CryptographicError);
}

TEST_P(RijndaelPathTest, DecryptsAnArchiveMadeElsewhere) {
    // Goes through the password interface, so the key derivation, the order of the sections and
    // the deciphering all have to agree with the outside tools, on both cipher paths.
    const Bytes plain = AES::Decrypt(FromHex(kArchiveHex), kArchivePassword);
    EXPECT_EQ(std::string(plain.begin(), plain.end()), kArchivePlain);
}

TEST_P(RijndaelPathTest, LayoutIsSaltVectorAndCipherTextAgreeingWithLibmcrypt) {
    const Bytes plain = ToBytes(kArchivePlain);
    const Bytes sealed = AES::Encrypt(plain, kArchivePassword);
    // 32 bytes of salt, 32 of vector and one block for the 28 bytes of text. The later checks
    // depend on this layout.
    ASSERT_EQ(sealed.size(), 96u);
    // Re-derive the key the way the archive above was made and let libmcrypt decrypt the body.
    const Bytes golden = FromHex(kArchiveHex);
    // The key is a constant and this check does not call AES, so it confirms that the fixed
    // archive and the padding helper agree with libmcrypt on their own.
    const Bytes goldenKey = FromHex("1d3a578f3cda6ed29ee0bc6f22a604d5f94e7f1c1025eb5f11e4f0396cf08aaa");
    EXPECT_EQ(McryptCbc("rijndael-256", goldenKey, Bytes(golden.begin() + 32, golden.begin() + 64),
                        Bytes(golden.begin() + 64, golden.end()), false),
              Pkcs7(plain, 32));
    // The salt and vector of this archive are new on each run, so its bytes cannot be compared
    // with the fixed one, only read back.
    EXPECT_EQ(AES::Decrypt(sealed, kArchivePassword), plain);
}

TEST(AesPasswordTest, RoundTripsBytesAndTextWithFreshSaltAndVector) {
    for (size_t length : {0u, 1u, 32u, 64u, 1000u}) {
        std::mt19937 rng(static_cast<unsigned>(length));
        const Bytes plain = RandomBytes(rng, length);
        const Bytes a = AES::Encrypt(plain, "pw");
        const Bytes b = AES::Encrypt(plain, "pw");
        // The header is 64 bytes and the text fills whole blocks with at least one byte of
        // padding: 32 bytes give 64 + 64 = 128, and 1000 give 64 + 32 * 32 = 1088.
        EXPECT_EQ(a.size(), 64 + (length / 32 + 1) * 32);
        EXPECT_EQ(AES::Decrypt(a, "pw"), plain);
        // Salt, vector and cipher text are compared separately, so that a section repeated between
        // the two calls is noticed even when the others differ. The last one runs to the end of
        // the buffer.
        for (size_t part : {0u, 32u, 64u}) {
            auto end = part == 64 ? a.size() : part + 32;
            EXPECT_FALSE(std::equal(a.begin() + part, a.begin() + end, b.begin() + part))
                << "section at " << part;
        }
    }
    EXPECT_EQ(AES::Encrypt(Bytes{}, "pw").size(), 96u) << "salt, vector and one block of padding";

    const std::string text =
        "[{\"filename\":\"PlayerSaveData\",\"data\":{\"Name\":\"\xe5\xb0\x91\xe4\xbe\xa0\"}}]";
    // The text form returns Base64 without line breaks, as the next check allows only its alphabet
    // and the padding sign.
    const std::string sealed = AES::Encrypt(text, std::string_view("pw"));
    EXPECT_EQ(sealed.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    EXPECT_EQ(AES::Decrypt(sealed, std::string_view("pw")), text);
    EXPECT_EQ(
        AES::Decrypt(AES::Encrypt(std::string_view(""), std::string_view("pw")), std::string_view("pw")), "");
}

// The password cipher made in place: the layout of Encrypt in the caller's buffer.
TEST(AesPasswordTest, EncryptsInPlaceAfterRoomForSaltAndVector) {
    EXPECT_EQ(AES::HeaderSize(), 64u);
    for (size_t length : {0u, 1u, 32u, 1000u}) {
        std::mt19937 rng(static_cast<unsigned>(length) + 5);
        const Bytes plain = RandomBytes(rng, length);
        // The caller leaves 64 bytes of room in front of the text. The call fills them with salt
        // and vector, enciphers what follows and grows the buffer for the padding.
        Bytes bytes(AES::HeaderSize());
        bytes.insert(bytes.end(), plain.begin(), plain.end());
        AES::EncryptInPlace(bytes, "pw");
        EXPECT_EQ(bytes.size(), 64 + (length / 32 + 1) * 32);
        EXPECT_EQ(AES::Decrypt(bytes, "pw"), plain);
    }
    // One byte less than the header. This is an ArgumentError and not a CryptographicError,
    // because the caller's buffer is wrong, not the data.
    Bytes tooShort(63);
    EXPECT_THROW(AES::EncryptInPlace(tooShort, "pw"), Lumo::ArgumentError);
}

// The key derivation against the standard's vectors and OpenSSL's own PBKDF2: passwords around
// the hash's block (a longer one is hashed first), salts from none up, keys over several blocks.
TEST(Pbkdf2Test, MatchesTheStandardVectorsAndOpenssl) {
    using Lumo::Utils::detail::Pbkdf2Sha1;
    // A 20-byte key is exactly one SHA-1 output, so the first three vectors vary only the rounds.
    // The fourth asks for 25 bytes and needs a second block cut to five.
    EXPECT_EQ(Pbkdf2Sha1(ToBytes("password"), ToBytes("salt"), 1, 20),
              FromHex("0c60c80f961f0e71f3a9b524af6012062fe037a6"));
    EXPECT_EQ(Pbkdf2Sha1(ToBytes("password"), ToBytes("salt"), 2, 20),
              FromHex("ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"));
    EXPECT_EQ(Pbkdf2Sha1(ToBytes("password"), ToBytes("salt"), 4096, 20),
              FromHex("4b007901b765489abead49d926f721d065a429c1"));
    EXPECT_EQ(Pbkdf2Sha1(ToBytes("passwordPASSWORDpassword"), ToBytes("saltSALTsaltSALTsaltSALTsaltSALTsalt"),
                         4096, 25),
              FromHex("3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"));
    std::mt19937 rng(2898);
    for (size_t passwordLength : {0u, 1u, 32u, 63u, 64u, 65u, 200u}) {
        for (size_t saltLength : {0u, 1u, 32u, 60u}) {
            for (int rounds : {1, 2, 1000}) {
                // SHA-1 yields 20 bytes at a time: 20 is one block, 21 takes one byte of a second,
                // and 64 takes four with the last cut to four bytes.
                for (size_t length : {1u, 20u, 21u, 32u, 64u}) {
                    SCOPED_TRACE(std::to_string(passwordLength) + "/" + std::to_string(saltLength) + "/" +
                                 std::to_string(rounds) + "/" + std::to_string(length));
                    const Bytes password = RandomBytes(rng, passwordLength),
                                salt = RandomBytes(rng, saltLength);
                    Bytes theirs(length);
                    // An empty vector's data() may be null, so an empty password is passed as a
                    // real address with length zero.
                    static const char kEmpty = 0;
                    // The function returns 1 on success. Anything else ends the test, since theirs
                    // would then hold no key to compare with.
                    ASSERT_EQ(PKCS5_PBKDF2_HMAC(
                                  password.empty() ? &kEmpty : reinterpret_cast<const char*>(password.data()),
                                  static_cast<int>(password.size()), salt.data(),
                                  static_cast<int>(salt.size()), rounds, EVP_sha1(), static_cast<int>(length),
                                  theirs.data()),
                              1);
                    EXPECT_EQ(Pbkdf2Sha1(password, salt, rounds, length), theirs);
                }
            }
        }
    }
}

TEST(AesPasswordTest, BadInputRaisesClearErrors) {
    // Wrong passwords on the fixed archive: each fails the padding check.
    const Bytes archive = FromHex(kArchiveHex);
    // The fixed archive makes the result repeatable. With a random salt, a wrong key would about
    // once in 256 decipher to a last byte of 1, which counts as padding.
    for (std::string wrong : {"", "hunter2", "Hunter2-save-password", "hunter2-save-password ", "x"})
        EXPECT_THROW(AES::Decrypt(archive, wrong), CryptographicError) << wrong;
    const Bytes sealed = AES::Encrypt(ToBytes("coins=100"), "right");
    // The three cuts hit different checks: 63 bytes end inside the header, 64 leave an empty body,
    // and five bytes off the end leave a body of 27, not a whole block.
    EXPECT_THROW(AES::Decrypt(Bytes(sealed.begin(), sealed.begin() + 63), "right"), CryptographicError);
    EXPECT_THROW(AES::Decrypt(Bytes(sealed.begin(), sealed.begin() + 64), "right"), CryptographicError)
        << "salt and vector but no cipher text";
    EXPECT_THROW(AES::Decrypt(Bytes(sealed.begin(), sealed.end() - 5), "right"), CryptographicError);
    // Bad Base64 is reported as a FormatError before any deciphering. The star is outside the
    // alphabet, and "QUJD=" has a padding sign after an already complete group of four.
    EXPECT_THROW(AES::Decrypt(std::string_view("not*base64"), std::string_view("pw")), Lumo::FormatError);
    EXPECT_THROW(AES::Decrypt(std::string_view("QUJD="), std::string_view("pw")), Lumo::FormatError);
}

TEST(AesPasswordTest, KeySizesThatCouldNotDecryptAreRefused) {
    // 16 bytes are 128 bits and do not match 256. The next call does match, 20 bytes being 160
    // bits, but 160 is no valid block size. A refused call leaves the settings alone, so the block
    // size still reads 256.
    EXPECT_THROW(AES::UpdateEncryptionKeySize(16, 256, 256), Lumo::ArgumentError);
    EXPECT_THROW(AES::UpdateEncryptionKeySize(20, 160, 256), Lumo::ArgumentError);
    EXPECT_EQ(AES::SetupRijndaelManaged().BlockSize(), 256);

    // These sizes are static and shared by every password call. Salt and vector shrink to 16 bytes
    // each and the block with them, so three bytes of text seal to 48.
    AES::UpdateEncryptionKeySize(16, 128, 128);
    const Bytes sealed = AES::Encrypt(ToBytes("abc"), "pw");
    EXPECT_EQ(sealed.size(), 16u + 16u + 16u);
    EXPECT_EQ(AES::Decrypt(sealed, "pw"), ToBytes("abc"));
    EXPECT_EQ(AES::SetupRijndaelManaged().BlockSize(), 128);
    // Restores the sizes that the other tests and the fixed archive rely on. The checks above use
    // EXPECT, not ASSERT, so that a failed one still reaches this line.
    AES::UpdateEncryptionKeySize(32, 256, 256);
    EXPECT_EQ(AES::Encrypt(ToBytes("abc"), "pw").size(), 96u);
}

// Here key and vector are the bytes of the given text, with no derivation and no salt. The output
// is therefore fixed and can be compared exactly. 16 characters of key select AES-128 and 32
// select AES-256.
TEST(AesKeyIvTest, MatchesGoldenVectorsFromOpenssl) {
    struct Case {
        std::string plain, key, iv, base64;
    };
    // printf '<plain>' | openssl enc -aes-<bits>-cbc -K <hex key> -iv <hex iv> -base64 -A
    const Case cases[] = {
        {"hello world", "0123456789abcdef", "fedcba9876543210", "EjCqBOVHpEbXXDjOe20Q1g=="},
        {"{\"id\":7,\"name\":\"\xe4\xbd\xa0\xe5\xa5\xbd\"}", "0123456789abcdef", "0123456789abcdef",
         "+ExgYQ17H1Uj1ODmtiLbp8+ympyNIyOgo4qGkMcm0tU="},
        {"sixteen byte key|0123456789abcdef", "0123456789abcdef0123456789abcdef", "0123456789abcdef",
         "VJ4O6pM90IMqzgwiSZrMLn7yjrgLOFMe8Kvu1EtKDg1lFgdILsn16fVzinJNz0d6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(AES::Encrypt(c.plain, c.key, c.iv), c.base64);
        EXPECT_EQ(AES::Decrypt(c.base64, c.key, c.iv), c.plain);
    }
    // Line breaks inside Base64 are skipped, as the platform's decoder does.
    EXPECT_EQ(AES::Decrypt(std::string_view("EjCqBOVHpEbX\r\nXDjOe20Q1g=="), "0123456789abcdef",
                           "fedcba9876543210"),
              "hello world");
}

TEST(AesKeyIvTest, BlankInputComesBackUnchanged) {
    // Whitespace counts as blank, including the Unicode space of three UTF-8 bytes. Such text
    // bypasses both directions, so Decrypt returns it instead of treating it as bad Base64.
    for (std::string blank : {"", " ", "\t\r\n", "\xe3\x80\x80" /* ideographic space */}) {
        EXPECT_EQ(AES::Encrypt(blank, "0123456789abcdef", "0123456789abcdef"), blank);
        EXPECT_EQ(AES::Decrypt(blank, "0123456789abcdef", "0123456789abcdef"), blank);
    }
}

TEST(AesKeyIvTest, BadKeysAndCipherTextsRaise) {
    EXPECT_THROW(AES::Encrypt("x", "short", "0123456789abcdef"), CryptographicError);
    EXPECT_THROW(AES::Encrypt("x", "0123456789abcdef", "short"), CryptographicError);
    // Only the last character of the key differs. The length is valid, so the error comes from the
    // padding after deciphering.
    EXPECT_THROW(AES::Decrypt("EjCqBOVHpEbXXDjOe20Q1g==", "0123456789abcdeX", "fedcba9876543210"),
                 CryptographicError);
    // 20 Base64 characters without padding decode to 15 bytes, one short of a block. The encoding
    // itself is valid, hence the CryptographicError.
    EXPECT_THROW(AES::Decrypt("QiiOkdLqGM51ENKO2/Lw", "0123456789abcdef", "fedcba9876543210"),
                 CryptographicError)
        << "a cipher text that is not whole blocks";
    // A padding sign in the middle is an encoding error, so the type differs from the checks
    // above.
    EXPECT_THROW(AES::Decrypt("Qii=OkdL", "0123456789abcdef", "fedcba9876543210"), Lumo::FormatError);
}

TEST(DigestTest, StandardVectorsInBothCases) {
    struct Case {
        std::string input, md5, sha1;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "8215ef0796a20bcaaae116d3876c664a",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
    };
    for (const auto& c : cases) {
        // The upper-case forms are derived from the lower-case ones, so both letter cases of the
        // output are held to a single vector.
        std::string upperMd5 = c.md5, upperSha1 = c.sha1;
        for (auto& ch : upperMd5)
            ch = static_cast<char>(std::toupper(ch));
        for (auto& ch : upperSha1)
            ch = static_cast<char>(std::toupper(ch));
        EXPECT_EQ(MD5::GetHash(c.input, true), c.md5);
        EXPECT_EQ(MD5::GetHash(c.input, false), upperMd5);
        EXPECT_EQ(MD5::GetHash(ToBytes(c.input), true), c.md5) << "text and bytes agree";
        EXPECT_EQ(SHA::GetSHA1Hash(c.input, true), c.sha1);
        EXPECT_EQ(SHA::GetSHA1Hash(c.input, false), upperSha1);
    }
    EXPECT_EQ(SHA::GetSHA256Hash("abc", true),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Compares the first 32 digits only; the next line checks the full length, 64 bytes written as
    // 128 digits.
    EXPECT_EQ(SHA::GetSHA512Hash("abc", false).substr(0, 32), "DDAF35A193617ABACC417349AE204131");
    EXPECT_EQ(SHA::GetSHA512Hash("abc", true).size(), 128u);
    // Non-ASCII text is hashed as its UTF-8 bytes.
    EXPECT_EQ(MD5::GetHash("\xe4\xbd\xa0\xe5\xa5\xbd", true), "7eca689f0d3389d9dea66ae112e5cfd7");
}
