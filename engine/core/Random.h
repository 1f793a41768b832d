#pragma once
// The one random source of the program. Seed it to make a run repeatable.
#include <cstdint>

namespace Engine {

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
};

} // namespace Engine
