#pragma once
// Randomness. `Random` is the one default source of the game: seed it to make a run repeatable.
// `RandomGenerator` is a seeded stream a feature can own, so its rolls do not depend on who else
// draws from the default source. Both draw from a backend: their own xoshiro128** state, or a
// `RandomBackend` put in its place (tests use `ScriptedRandom` to choose the rolls).
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>

namespace Engine {

// Where the bits come from. NextUInt gives 32 uniform bits.
class RandomBackend {
public:
    virtual ~RandomBackend() = default;
    virtual uint32_t NextUInt() = 0;
};

// Plays back chosen rolls given as fractions in [0, 1): a roll v makes Value() give v,
// Range(min, max) for ints give min + floor(v * (max - min)) and for floats min + v * (max - min).
// Running out of rolls is a test's mistake and throws std::logic_error.
class ScriptedRandom final : public RandomBackend {
public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<double> rolls);
    void Push(double roll);
    size_t Remaining() const { return rolls_.size(); }
    uint32_t NextUInt() override;

private:
    std::deque<double> rolls_;
};

class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed = 0);
    // Draws from `backend` instead of its own state (null: back to its own state).
    explicit RandomGenerator(std::shared_ptr<RandomBackend> backend);

    void InitState(uint64_t seed); // also drops a backend
    void SetBackend(std::shared_ptr<RandomBackend> backend) { backend_ = std::move(backend); }
    // [0, 1]
    float Value();
    // [min, max] for floats, [min, max) for ints (max <= min gives min).
    float Range(float min, float max);
    int Range(int min, int max);
    uint32_t NextUInt();
    double NextDouble(); // [0, 1)

private:
    friend class Random;
    struct Unseeded {};
    explicit RandomGenerator(Unseeded);

    uint32_t s_[4];
    std::shared_ptr<RandomBackend> backend_;
};

class Random {
public:
    static void InitState(uint64_t seed);
    // [0, 1]
    static float Value();
    // [min, max] for floats, [min, max) for ints (max <= min gives min).
    static float Range(float min, float max);
    static int Range(int min, int max);
    static uint32_t NextUInt();
    static double NextDouble(); // [0, 1)

    // The default source's stream itself, e.g. to hand it to code that takes a generator.
    static RandomGenerator& Default();
    // Replaces where the default source draws from (null: its own seeded state again, which the
    // replacement left where it was).
    static void SetBackend(std::shared_ptr<RandomBackend> backend);
};

} // namespace Engine
