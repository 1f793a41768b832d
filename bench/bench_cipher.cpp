// The save archive's password cipher (Rijndael-256, PBKDF2-HMAC-SHA1 x1000) on a 1 MiB archive.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "framework/utils/AES.h"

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

} // namespace

// 1 MiB is the archive; the empty one shows the fixed cost of the key derivation.
BENCHMARK(BM_EncryptArchive)->Arg(1 << 20)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecryptArchive)->Arg(1 << 20)->Arg(0)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
