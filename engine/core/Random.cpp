#include "engine/core/Random.h"

namespace Engine {

namespace {
// xoshiro128** seeded through splitmix64: small, fast and the same on every platform.
struct State {
    uint32_t s[4];
} g_state = {{0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x85A308D3u}};

uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
} // namespace

void Random::InitState(uint64_t seed) {
    uint64_t a = SplitMix(seed), b = SplitMix(seed);
    g_state.s[0] = static_cast<uint32_t>(a);
    g_state.s[1] = static_cast<uint32_t>(a >> 32);
    g_state.s[2] = static_cast<uint32_t>(b);
    g_state.s[3] = static_cast<uint32_t>(b >> 32);
    if ((g_state.s[0] | g_state.s[1] | g_state.s[2] | g_state.s[3]) == 0) g_state.s[0] = 1;
}

uint32_t Random::NextUInt() {
    uint32_t* s = g_state.s;
    uint32_t result = Rotl(s[1] * 5, 7) * 9;
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

double Random::NextDouble() {
    return NextUInt() * (1.0 / 4294967296.0);
}
float Random::Value() {
    return static_cast<float>(NextUInt() * (1.0 / 4294967295.0));
}
float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}
int Random::Range(int min, int max) {
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>((static_cast<uint64_t>(NextUInt()) * span) >> 32));
}

} // namespace Engine
