/*
 * Checks the random source through its static default and through separate generators: seeding
 * repeats a sequence, ranges keep their bounds, and streams don't disturb each other. The later
 * tests replace the numbers with a scripted list of fractions, each draw using up one, so the
 * mapping from fraction to result can be checked exactly. The default source is shared by the
 * whole process, so a test that relies on it seeds it first or installs a script and takes it out
 * again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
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
        // 2 is the largest int the range can give, as 3 is excluded.
        sawMax |= n == 2;
        float f = Random::Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
    }
    EXPECT_TRUE(sawMin && sawMax);
    // An empty range gives its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(Random, TwoStreamsWithTheSameSeedRollTheSameWhateverElseDraws) {
    RandomGenerator a(1234), b(1234);
    std::vector<int> fromA, fromB;
    for (int i = 0; i < 50; ++i) {
        fromA.push_back(a.Range(0, 100));
        Random::NextUInt(); // the default source drawing in between changes nothing
        fromB.push_back(b.Range(0, 100));
    }
    EXPECT_EQ(fromA, fromB);
    RandomGenerator copy = a; // a value: the copy goes on from the same point
    EXPECT_EQ(copy.NextUInt(), a.NextUInt());
    EXPECT_NE(RandomGenerator(1).NextUInt(), RandomGenerator(2).NextUInt());
}

TEST(Random, TheDefaultSourceIsAStreamLikeAnyOther) {
    Random::InitState(99);
    RandomGenerator same(99);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Random::Range(-50, 50), same.Range(-50, 50));
}

TEST(Random, AScriptedBackendGivesTheChosenRolls) {
    // One fraction per draw, in order: 0.37 of 100 is 37, 0.0 gives the lower bound 5, 0.999 * 3 =
    // 2.997 is cut to 2, 0.5 comes out as it is, and 10 + 0.25 * 10 = 12.5.
    auto script =
        std::make_shared<ScriptedRandom>(std::initializer_list<double>{0.37, 0.0, 0.999, 0.5, 0.25});
    Random::SetBackend(script);
    EXPECT_EQ(Random::Range(0, 100), 37);
    EXPECT_EQ(Random::Range(5, 10), 5);
    EXPECT_EQ(Random::Range(0, 3), 2);
    EXPECT_NEAR(Random::Value(), 0.5f, 1e-6);
    EXPECT_NEAR(Random::Range(10.0f, 20.0f), 12.5f, 1e-5);
    EXPECT_EQ(script->Remaining(), 0u);
    EXPECT_THROW(Random::NextUInt(), std::logic_error) << "running out of rolls is the test's mistake";
    // Takes the used-up script out of the default source, where a further draw would throw.
    Random::SetBackend(nullptr);

    // A feature's own stream can be scripted the same way.
    RandomGenerator stream(std::make_shared<ScriptedRandom>(std::initializer_list<double>{0.9}));
    EXPECT_EQ(stream.Range(0, 10), 9);
    // A fraction must stay below 1: at 1.0 a roll would land on the excluded upper bound.
    EXPECT_THROW(ScriptedRandom{1.0}, std::invalid_argument);
}

TEST(Random, ScriptedIntRollsLandOnTheirIntervalForEverySpan) {
    // floor(v * span) for every step of every small span: no roll falls one below its interval.
    for (int span = 1; span <= 40; ++span)
        for (int k = 0; k < span; ++k) {
            // k / span is rounded to a double, so multiplying it by span again can end just under
            // k, and a bare floor would then give k - 1.
            RandomGenerator g(std::make_shared<ScriptedRandom>(
                std::initializer_list<double>{static_cast<double>(k) / span}));
            ASSERT_EQ(g.Range(0, span), k) << k << "/" << span;
        }
}
