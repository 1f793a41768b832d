#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/extensions/ICollectionExtension.h"
#include "framework/extensions/IEnumerableExtension.h"
#include "framework/extensions/ListExtension.h"

using namespace Lumo::Extension;

namespace {

// Answers with a fixed script and records every request, so the draw protocol can be checked.
struct ScriptedSource {
    std::vector<int> answers;
    std::vector<std::pair<int, int>> requests;
    int Next(int min, int max) {
        requests.emplace_back(min, max);
        return answers.at(requests.size() - 1);
    }
};

template <class R> std::vector<std::string> Walk(const R& seq) {
    std::vector<std::string> out;
    for (const auto& s : seq)
        out.push_back(s);
    return out;
}

TEST(ICollectionExtension, AddUniqueAndTryRemoveOnListsAndSets) {
    std::vector<int> list;
    EXPECT_TRUE(ICollectionExtension::AddUnique(list, 7));
    EXPECT_FALSE(ICollectionExtension::AddUnique(list, 7));
    EXPECT_EQ(list, std::vector<int>{7});
    EXPECT_FALSE(ICollectionExtension::TryRemove(list, 8));
    EXPECT_EQ(list, std::vector<int>{7});
    EXPECT_TRUE(ICollectionExtension::TryRemove(list, 7));
    EXPECT_TRUE(list.empty());

    std::vector<int> twice{1, 2, 1};
    EXPECT_TRUE(ICollectionExtension::TryRemove(twice, 1));
    EXPECT_EQ(twice, (std::vector<int>{2, 1})) << "only the first equal item goes";

    std::set<std::string> set;
    EXPECT_TRUE(ICollectionExtension::AddUnique(set, std::string("a")));
    EXPECT_FALSE(ICollectionExtension::AddUnique(set, std::string("a")));
    EXPECT_FALSE(ICollectionExtension::TryRemove(set, std::string("b")));
    EXPECT_TRUE(ICollectionExtension::TryRemove(set, std::string("a")));
    EXPECT_TRUE(set.empty());
}

TEST(ICollectionExtension, IsNullOrIncomplete) {
    int a = 1, b = 2;
    const std::vector<int*>* missing = nullptr;
    EXPECT_TRUE(ICollectionExtension::IsNullOrIncomplete(missing));
    EXPECT_TRUE(ICollectionExtension::IsNullOrIncomplete(std::vector<int*>{}));
    EXPECT_TRUE(ICollectionExtension::IsNullOrIncomplete(std::vector<int*>{&a, nullptr}));
    EXPECT_FALSE(ICollectionExtension::IsNullOrIncomplete(std::vector<int*>{&a, &b}));
    std::vector<int> ints{0, 0};
    EXPECT_FALSE(ICollectionExtension::IsNullOrIncomplete(&ints)) << "value elements are never null";

    std::vector<std::shared_ptr<int>> shared{std::make_shared<int>(1), nullptr};
    EXPECT_TRUE(ICollectionExtension::IsNullOrIncomplete(shared));
    auto* obj = Engine::SceneObject::Create("x");
    EXPECT_TRUE(
        ICollectionExtension::IsNullOrIncomplete(std::vector<Engine::Ref<Engine::SceneObject>>{obj, {}}));
    EXPECT_FALSE(
        ICollectionExtension::IsNullOrIncomplete(std::vector<Engine::Ref<Engine::SceneObject>>{obj}));
}

TEST(ListExtension, PopTakesTheLastItemAndGivesTheDefaultWhenEmpty) {
    std::vector<int> list{1, 2, 3};
    EXPECT_EQ(ListExtension::Pop(list), 3);
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
    std::vector<int> empty;
    EXPECT_EQ(ListExtension::Pop(empty), 0);
    EXPECT_TRUE(empty.empty());
    std::vector<std::string*> pointers;
    EXPECT_EQ(ListExtension::Pop(pointers), nullptr);
}

TEST(IEnumerableExtension, RemoveDuplicatesKeepsFirstOccurrences) {
    std::vector<int> in{3, 1, 3, 2, 1};
    EXPECT_EQ(IEnumerableExtension::RemoveDuplicates(in), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(in, (std::vector<int>{3, 1, 3, 2, 1})) << "the source is left alone";
}

TEST(IEnumerableExtension, ShuffleDrawsOneNumberPerYieldedItem) {
    std::vector<std::string> items{"a", "b", "c"};
    ScriptedSource rng{{2, 1, 2}, {}};
    auto seq = IEnumerableExtension::Shuffle(items, rng);
    EXPECT_TRUE(rng.requests.empty()) << "calling it does no work";
    EXPECT_EQ(Walk(seq), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(rng.requests, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}}));

    // Stopping after the first item costs one draw.
    ScriptedSource one{{1}, {}};
    auto it = IEnumerableExtension::Shuffle(items, one).begin();
    EXPECT_EQ(*it, "b");
    EXPECT_EQ(one.requests.size(), 1u);

    std::vector<std::string> none;
    ScriptedSource unused{{}, {}};
    EXPECT_TRUE(Walk(IEnumerableExtension::Shuffle(none, unused)).empty());
    EXPECT_TRUE(unused.requests.empty());
}

TEST(IEnumerableExtension, EachWalkCopiesTheSourceAsItIsThen) {
    std::vector<std::string> items{"a", "b"};
    ScriptedSource rng{{0, 1, 0, 1, 2}, {}};
    auto seq = IEnumerableExtension::Shuffle(items, rng);
    EXPECT_EQ(Walk(seq), (std::vector<std::string>{"a", "b"}));
    items.push_back("c");
    EXPECT_EQ(Walk(seq), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(IEnumerableExtension, SeededShuffleIsRepeatableAndAPermutation) {
    std::vector<std::string> items;
    for (int i = 0; i < 20; ++i)
        items.push_back(std::to_string(i));
    Engine::Random::InitState(2024);
    auto first = Walk(IEnumerableExtension::Shuffle(items));
    Engine::Random::InitState(2024);
    EXPECT_EQ(Walk(IEnumerableExtension::Shuffle(items)), first);
    EXPECT_NE(first, items);
    auto sorted = first;
    std::sort(sorted.begin(), sorted.end());
    auto expected = items;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted, expected) << "every item comes out exactly once";

    // A temporary source is kept by the sequence.
    Engine::Random::InitState(2024);
    EXPECT_EQ(Walk(IEnumerableExtension::Shuffle(std::vector<std::string>(items))), first);
}

} // namespace
