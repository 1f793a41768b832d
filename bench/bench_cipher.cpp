// The save archive's password cipher (Rijndael-256, PBKDF2-HMAC-SHA1 x1000) on a 1 MiB archive, and
// the raw 256-bit-block cipher in CBC against libmcrypt's "rijndael-256" on the same 16 MiB, on the
// CPU's AES instructions and on the portable rounds.
#include <benchmark/benchmark.h>

#include <mcrypt.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "framework/utils/AES.h"
#include "framework/utils/Rijndael.h"
#include "framework/utils/detail/RijndaelPath.h"

using Lumo::Utils::Security::AES;

namespace {

constexpr const char* kPassword = "a-32-character-save-password-abc";

std::vector<uint8_t> Archive(size_t size) {
    std::vector<uint8_t> bytes(size);
    uint32_t x = 2463534242u;
    for (auto& b : bytes) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        b = static_cast<uint8_t>(x);
    }
    return bytes;
}

void BM_EncryptArchive(benchmark::State& state) {
    const auto plain = Archive(static_cast<size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(AES::Encrypt(plain, kPassword));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_DecryptArchive(benchmark::State& state) {
    const auto sealed = AES::Encrypt(Archive(static_cast<size_t>(state.range(0))), kPassword);
    for (auto _ : state)
        benchmark::DoNotOptimize(AES::Decrypt(sealed, kPassword));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

constexpr size_t kRawSize = 16u << 20;

std::vector<uint8_t> Key32(uint8_t first) {
    std::vector<uint8_t> k(32);
    for (size_t i = 0; i < k.size(); ++i)
        k[i] = static_cast<uint8_t>(first + i);
    return k;
}

Lumo::Utils::Security::Rijndael Cipher256() {
    Lumo::Utils::Security::Rijndael c;
    c.SetBlockSize(256);
    c.SetKey(Key32(0));
    c.SetIV(Key32(0xA0));
    return c;
}

void BM_Rijndael256Encrypt(benchmark::State& state) {
    const auto plain = Archive(kRawSize);
    const auto cipher = Cipher256();
    for (auto _ : state)
        benchmark::DoNotOptimize(cipher.Encrypt(plain));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kRawSize));
}

void BM_Rijndael256Decrypt(benchmark::State& state) {
    const auto cipher = Cipher256();
    const auto sealed = cipher.Encrypt(Archive(kRawSize));
    for (auto _ : state)
        benchmark::DoNotOptimize(cipher.Decrypt(sealed));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kRawSize));
}

// libmcrypt in CBC on the same bytes (no padding: the size is whole blocks), key set up each time
// as ours is.
void Mcrypt(benchmark::State& state, bool encrypt) {
    auto data = Archive(kRawSize);
    auto key = Key32(0), iv = Key32(0xA0);
    for (auto _ : state) {
        MCRYPT td =
            mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr, const_cast<char*>("cbc"), nullptr);
        if (td == MCRYPT_FAILED) {
            state.SkipWithError("libmcrypt has no rijndael-256");
            return;
        }
        mcrypt_generic_init(td, key.data(), static_cast<int>(key.size()), iv.data());
        if (encrypt)
            mcrypt_generic(td, data.data(), static_cast<int>(data.size()));
        else
            mdecrypt_generic(td, data.data(), static_cast<int>(data.size()));
        benchmark::DoNotOptimize(data.data());
        mcrypt_generic_deinit(td);
        mcrypt_module_close(td);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kRawSize));
}

void BM_Mcrypt256Encrypt(benchmark::State& state) {
    Mcrypt(state, true);
}
void BM_Mcrypt256Decrypt(benchmark::State& state) {
    Mcrypt(state, false);
}

// Both ciphers in turn on the same bytes in every iteration, so a busy machine slows both alike:
// the counters give each one's speed and ours over libmcrypt's.
// `aes`: the AES-instruction path where the CPU has it, else the portable rounds.
void BM_Rijndael256VersusMcrypt(benchmark::State& state, bool encrypt, bool aes) {
    Lumo::Utils::detail::AllowAesInstructions(aes);
    state.counters["aes_instructions"] = Lumo::Utils::detail::UsesAesInstructions() ? 1 : 0;
    using Clock = std::chrono::steady_clock;
    const auto cipher = Cipher256();
    const auto plain = Archive(kRawSize);
    const auto sealed = cipher.Encrypt(plain);
    auto key = Key32(0), iv = Key32(0xA0);
    Clock::duration ours{}, theirs{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(encrypt ? cipher.Encrypt(plain) : cipher.Decrypt(sealed));
        auto t1 = Clock::now();
        auto data = encrypt ? plain : std::vector<uint8_t>(sealed.begin(), sealed.begin() + kRawSize);
        auto t2 = Clock::now();
        MCRYPT td =
            mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr, const_cast<char*>("cbc"), nullptr);
        if (td == MCRYPT_FAILED) {
            Lumo::Utils::detail::AllowAesInstructions(true);
            state.SkipWithError("libmcrypt has no rijndael-256");
            return;
        }
        mcrypt_generic_init(td, key.data(), static_cast<int>(key.size()), iv.data());
        if (encrypt)
            mcrypt_generic(td, data.data(), static_cast<int>(data.size()));
        else
            mdecrypt_generic(td, data.data(), static_cast<int>(data.size()));
        mcrypt_generic_deinit(td);
        mcrypt_module_close(td);
        benchmark::DoNotOptimize(data.data());
        auto t3 = Clock::now();
        ours += t1 - t0;
        theirs += t3 - t2;
    }
    const double mb = double(kRawSize) * double(state.iterations()) / 1e6;
    const double oursS = std::chrono::duration<double>(ours).count();
    const double theirsS = std::chrono::duration<double>(theirs).count();
    state.counters["ours_MBps"] = mb / oursS;
    state.counters["mcrypt_MBps"] = mb / theirsS;
    state.counters["ratio"] = theirsS / oursS;
    Lumo::Utils::detail::AllowAesInstructions(true);
}

} // namespace

BENCHMARK_CAPTURE(BM_Rijndael256VersusMcrypt, Encrypt, true, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Rijndael256VersusMcrypt, Decrypt, false, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Rijndael256VersusMcrypt, EncryptPortable, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Rijndael256VersusMcrypt, DecryptPortable, false, false)->Unit(benchmark::kMillisecond);

// Ours against libmcrypt, same 16 MiB, same run: compare the bytes_per_second figures.
BENCHMARK(BM_Rijndael256Encrypt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mcrypt256Encrypt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rijndael256Decrypt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mcrypt256Decrypt)->Unit(benchmark::kMillisecond);

// 1 MiB is the archive; the empty one shows the fixed cost of the key derivation.
BENCHMARK(BM_EncryptArchive)->Arg(1 << 20)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecryptArchive)->Arg(1 << 20)->Arg(0)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
