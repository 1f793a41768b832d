#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "framework/debug/CollectionCompat.h"

using Lumo::Utils::CollectionCompat;

TEST(CollectionCompatTest, ConvertsEachElementOnceInOrder) {
    std::list<int> in{3, 1, 2};
    std::vector<int> seen;
    auto out = CollectionCompat::ConvertAll(in, [&](int v) {
        seen.push_back(v);
        return std::to_string(v * 10);
    });
    EXPECT_EQ(out, (std::vector<std::string>{"30", "10", "20"}));
    EXPECT_EQ(seen, (std::vector<int>{3, 1, 2}));

    auto arr = CollectionCompat::ConvertAllToArray(std::vector<int>{1, 2}, [](int v) { return v + 0.5; });
    EXPECT_EQ(arr, (std::vector<double>{1.5, 2.5}));
}

TEST(CollectionCompatTest, EmptySequenceGivesANewEmptyList) {
    int calls = 0;
    auto out = CollectionCompat::ConvertAll(std::vector<int>{}, [&](int v) {
        ++calls;
        return v;
    });
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(calls, 0);
}

TEST(CollectionCompatTest, AConverterErrorPassesOn) {
    EXPECT_THROW(CollectionCompat::ConvertAll(std::vector<int>{1, 2},
                                              [](int v) -> int {
                                                  if (v == 2) throw std::runtime_error("bad");
                                                  return v;
                                              }),
                 std::runtime_error);
}
