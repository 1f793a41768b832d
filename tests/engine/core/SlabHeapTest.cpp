/*
 * Checks the block heap by the addresses it hands out: whether a freed block is reused, whether
 * blocks overlap, and how many slabs were taken. Sizes are rounded up to a multiple of 16, and a
 * freed block serves later requests that round to the same size. Free takes the size along with
 * the pointer, so callers pass the size they allocated with. Sizes beyond kLargest, and size zero,
 * leave the slab count untouched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/ObjectHeap.h"

using Engine::SlabHeap;

namespace {

// Addresses as integers, so they can be divided, sorted and subtracted even when the blocks lie in
// different slabs.
uintptr_t At(const void* p) {
    return reinterpret_cast<uintptr_t>(p);
}

} // namespace

TEST(SlabHeapTest, AFreedBlockComesBackForItsOwnSizeOnly) {
    struct Case {
        size_t freed, asked;
        bool same;
    };
    // 33 and 48 both round to 48 and share blocks, while 49 rounds to 64. At the ends, 1 rounds to
    // 16 and 1009 to 1024.
    const Case cases[] = {
        {40, 40, true}, {40, 48, true},     {33, 48, true},   {48, 49, false},
        {16, 1, true},  {1024, 1009, true}, {64, 128, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.freed << " then " << c.asked);
        // A new heap for each case, so the only block waiting for reuse is the one just freed.
        SlabHeap heap;
        void* first = heap.Allocate(c.freed);
        heap.Free(first, c.freed);
        void* second = heap.Allocate(c.asked);
        EXPECT_EQ(second == first, c.same);
        heap.Free(second, c.asked);
    }
}

TEST(SlabHeapTest, BlocksAreAlignedAndApartAcrossSlabs) {
    SlabHeap heap;
    constexpr size_t kSize = 200; // rounds to 208
    // Three slabs' worth counted at 200 bytes; as each block really takes 208, they can't fit in
    // fewer than three.
    const size_t count = 3 * SlabHeap::kSlabBytes / kSize;
    std::vector<char*> blocks;
    for (size_t i = 0; i < count; ++i) {
        auto* p = static_cast<char*>(heap.Allocate(kSize));
        ASSERT_EQ(At(p) % SlabHeap::kGrain, 0u);
        // Fills each block with the low byte of its index, so an overlap with a neighbour would
        // change the byte checked below.
        std::memset(p, static_cast<int>(i & 0xFF), kSize);
        blocks.push_back(p);
    }
    EXPECT_GE(heap.Slabs(), 3u);
    for (size_t i = 0; i < count; ++i)
        ASSERT_EQ(blocks[i][kSize - 1], static_cast<char>(i & 0xFF)) << "block " << i << " was written over";
    std::sort(blocks.begin(), blocks.end());
    // After sorting, neighbours in the list are neighbours in memory, so a gap under kSize would
    // mean overlapping blocks.
    for (size_t i = 1; i < blocks.size(); ++i)
        ASSERT_GE(At(blocks[i]) - At(blocks[i - 1]), kSize);
    for (char* p : blocks)
        heap.Free(p, kSize);
    // What was freed is used again before any new slab.
    const size_t slabs = heap.Slabs();
    for (size_t i = 0; i < count; ++i)
        blocks[i] = static_cast<char*>(heap.Allocate(kSize));
    EXPECT_EQ(heap.Slabs(), slabs);
    for (char* p : blocks)
        heap.Free(p, kSize);
}

TEST(SlabHeapTest, EmptyAndLargeSizesTakeNoSlab) {
    SlabHeap heap;
    // Zero, one byte over the limit, and 1 MiB. Even size zero must yield a pointer that is not
    // null and can be freed.
    for (size_t size : {size_t{0}, SlabHeap::kLargest + 1, size_t{1} << 20}) {
        void* p = heap.Allocate(size);
        ASSERT_NE(p, nullptr);
        if (size) std::memset(p, 1, size);
        heap.Free(p, size);
    }
    EXPECT_EQ(heap.Slabs(), 0u);
    heap.Free(nullptr, 64); // like delete of a null pointer
}

TEST(SlabHeapTest, ThreadsNeverShareABlock) {
    SlabHeap heap;
    constexpr int kThreads = 4, kRounds = 2000;
    std::vector<std::vector<uintptr_t>> held(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&heap, &held, t] {
            std::vector<void*> mine;
            for (int i = 0; i < kRounds; ++i) {
                mine.push_back(heap.Allocate(48));
                // Every third block goes back at once, so reuse happens while other threads
                // allocate. The rest stay held to the end.
                if (i % 3 == 2) { // some go back and come out again elsewhere
                    heap.Free(mine.back(), 48);
                    mine.pop_back();
                }
            }
            for (void* p : mine)
                held[static_cast<size_t>(t)].push_back(At(p));
        });
    for (std::thread& th : threads)
        th.join();
    std::vector<uintptr_t> all;
    for (const auto& h : held)
        all.insert(all.end(), h.begin(), h.end());
    std::sort(all.begin(), all.end());
    // A block handed to two holders would show up as two equal neighbours in the sorted list.
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    for (uintptr_t p : all)
        heap.Free(reinterpret_cast<void*>(p), 48);
}
