#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"

using namespace Engine;

TEST(Random, SameSeedSameSequence) {
    auto draw = [] {
        std::vector<int> v;
        for (int i = 0; i < 20; ++i)
            v.push_back(Random::Range(0, 1000));
        return v;
    };
    Random::InitState(42);
    auto a = draw();
    Random::InitState(42);
    EXPECT_EQ(draw(), a);
    Random::InitState(43);
    EXPECT_NE(draw(), a);
}

TEST(Random, RangesStayInBounds) {
    Random::InitState(7);
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 10000; ++i) {
        int n = Random::Range(-3, 3);
        ASSERT_GE(n, -3);
        ASSERT_LT(n, 3) << "the upper bound of an int range is exclusive";
        sawMin |= n == -3;
        sawMax |= n == 2;
        float f = Random::Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
    }
    EXPECT_TRUE(sawMin && sawMax);
    EXPECT_EQ(Random::Range(5, 5), 5);
}
