#include "engine/physics2d/detail/PairIndex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <utility>
#include <vector>

using Engine::detail::PairIndex;

namespace {

// Fixture addresses as a crowd's come: 16 bytes apart, so many keys share low bits.
PairIndex::Key KeyOf(uintptr_t a, uintptr_t b) {
    return PairIndex::KeyOf(reinterpret_cast<const void*>(0x10000 + 16 * a),
                            reinterpret_cast<const void*>(0x10000 + 16 * b));
}

TEST(PairIndexTest, EitherOrderNamesOnePair) {
    PairIndex index;
    index.Insert(KeyOf(3, 7), 5);
    ASSERT_NE(index.Find(KeyOf(7, 3)), nullptr);
    EXPECT_EQ(*index.Find(KeyOf(7, 3)), 5u);
    EXPECT_EQ(index.Find(KeyOf(3, 8)), nullptr);
    EXPECT_FALSE(index.Erase(KeyOf(3, 8)));
    EXPECT_TRUE(index.Erase(KeyOf(7, 3)));
    EXPECT_EQ(index.Find(KeyOf(3, 7)), nullptr);
    EXPECT_EQ(index.Size(), 0u);
}

// Pairs begin and end in any order, across growths: whatever was not erased is found with its
// place, and nothing erased is found (the entries closing a gap must stay reachable).
TEST(PairIndexTest, WhatIsLeftIsFoundAfterManyInsertsAndErases) {
    PairIndex index;
    std::map<PairIndex::Key, uint32_t> held;
    std::mt19937 random(7);
    std::uniform_int_distribution<uintptr_t> object(1, 60);
    for (uint32_t round = 0; round < 20000; ++round) {
        const PairIndex::Key k = KeyOf(object(random), object(random));
        if (k.first == k.second) continue;
        if (auto it = held.find(k); it != held.end()) {
            ASSERT_TRUE(index.Erase(k));
            held.erase(it);
        } else {
            index.Insert(k, round);
            held.emplace(k, round);
        }
        if (round % 1000 == 0)
            for (const auto& [key, at] : held) {
                const uint32_t* found = index.Find(key);
                ASSERT_NE(found, nullptr);
                ASSERT_EQ(*found, at);
            }
    }
    EXPECT_EQ(index.Size(), held.size());
    for (const auto& [key, at] : held) {
        ASSERT_NE(index.Find(key), nullptr);
        EXPECT_EQ(*index.Find(key), at);
    }
    for (const auto& [key, at] : held)
        ASSERT_TRUE(index.Erase(key));
    EXPECT_EQ(index.Size(), 0u);
    EXPECT_EQ(index.Find(KeyOf(1, 2)), nullptr);
}

} // namespace
