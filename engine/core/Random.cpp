/*
 * Turns 32-bit draws into floats, doubles and ranges. The conversions all go through
 * RandomGenerator::NextUInt, which asks the backend if one is set and otherwise steps the
 * generator's own four-word state. The static Random calls forward to a single shared generator,
 * so its callers all advance one sequence.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

// k must lie in 1 to 31, because a shift by 32 is undefined; the callers pass 7 and 11.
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

// ---- scripted rolls ---------------------------------------------------------------------------

ScriptedRandom::ScriptedRandom(std::initializer_list<double> rolls) {
    for (double r : rolls)
        Push(r);
}

void ScriptedRandom::Push(double roll) {
    // Written as a negated test so that NaN, which fails both comparisons, is rejected too.
    if (!(roll >= 0 && roll < 1))
        throw std::invalid_argument("ScriptedRandom: a roll is a fraction in [0, 1), not " +
                                    std::to_string(roll));
    rolls_.push_back(roll);
}

uint32_t ScriptedRandom::NextUInt() {
    if (rolls_.empty()) throw std::logic_error("ScriptedRandom: no scripted roll is left");
    double v = rolls_.front();
    rolls_.pop_front();
    // Rounded up, so an int range lands on floor(v * span) and not one below it.
    double bits = std::ceil(v * 4294967296.0);
    // A roll just below 1 can round up to 4294967296, which does not fit in 32 bits, hence the
    // cap. Rounding up matters for a roll of 0.7 over a span of 10: 3006477108 * 10 >> 32 is 7,
    // while 3006477107 would give 6.
    return bits >= 4294967295.0 ? 4294967295u : static_cast<uint32_t>(bits);
}

// ---- generator --------------------------------------------------------------------------------

RandomGenerator::RandomGenerator(uint64_t seed) {
    InitState(seed);
}

RandomGenerator::RandomGenerator(Unseeded) : s_{0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x85A308D3u} {}

// The delegated constructor runs InitState, which clears backend_, so the pointer can be stored
// only afterwards.
RandomGenerator::RandomGenerator(std::shared_ptr<RandomBackend> backend) : RandomGenerator(0) {
    backend_ = std::move(backend);
}

void RandomGenerator::InitState(uint64_t seed) {
    backend_ = nullptr;
    // SplitMix advances seed through its reference, so the second call yields a different word.
    uint64_t a = SplitMix(seed), b = SplitMix(seed);
    s_[0] = static_cast<uint32_t>(a);
    s_[1] = static_cast<uint32_t>(a >> 32);
    s_[2] = static_cast<uint32_t>(b);
    s_[3] = static_cast<uint32_t>(b >> 32);
    // An all-zero state would map to itself and produce zeros for ever.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t RandomGenerator::NextUInt() {
    if (backend_) return backend_->NextUInt();
    // xoshiro128**: small, fast and the same on every platform.
    uint32_t* s = s_;
    uint32_t result = Rotl(s[1] * 5, 7) * 9;
    // Taken before s[1] is changed below; the order of the xors is part of the sequence.
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

double RandomGenerator::NextDouble() {
    return NextUInt() * (1.0 / 4294967296.0);
}
// Dividing by 4294967295 lets the largest draw reach exactly 1, unlike NextDouble.
float RandomGenerator::Value() {
    return static_cast<float>(NextUInt() * (1.0 / 4294967295.0));
}
float RandomGenerator::Range(float min, float max) {
    return min + (max - min) * Value();
}
int RandomGenerator::Range(int min, int max) {
    // Returns without a draw, so an empty range does not advance the stream.
    if (max <= min) return min;
    // Widened first, as max - min can overflow an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Scales the draw by its high bits: 2147483648 with Range(10, 20) gives 10 + (2147483648 * 10
    // >> 32) = 15.
    return static_cast<int>(min + static_cast<int64_t>((static_cast<uint64_t>(NextUInt()) * span) >> 32));
}

// ---- default source ---------------------------------------------------------------------------

RandomGenerator& Random::Default() {
    // Unseeded, it starts from the state it always started from.
    static RandomGenerator g(RandomGenerator::Unseeded{});
    return g;
}
void Random::InitState(uint64_t seed) {
    Default().InitState(seed);
}
void Random::SetBackend(std::shared_ptr<RandomBackend> backend) {
    Default().SetBackend(std::move(backend));
}
uint32_t Random::NextUInt() {
    return Default().NextUInt();
}
double Random::NextDouble() {
    return Default().NextDouble();
}
float Random::Value() {
    return Default().Value();
}
float Random::Range(float min, float max) {
    return Default().Range(min, max);
}
int Random::Range(int min, int max) {
    return Default().Range(min, max);
}

} // namespace Engine
