/*
 * Exercises a tree of integer badges addressed by slash-separated paths, where a value set on a
 * leaf reaches that leaf's listeners and the value hook inside the call. Each ancestor is then
 * recomputed as the sum of its children, one level per engine frame, so the tests step frames by
 * hand between expectations. The fixture hands every test the same singleton, and the tests that
 * count nodes expect to start from an empty tree. Looking up a path creates its missing nodes,
 * which is why the node count under the root serves as evidence of what a call touched. The last
 * test covers the string view used for path segments on its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Loop.h"
#include "framework/reddot/RedDotMananger.h"

using namespace Lumo;
using namespace Lumo::RedDot;

namespace {

// Keeps the values in arrival order, so a test can check how often a listener ran as well as what
// it received.
struct Badge {
    std::vector<int> seen;
    void OnValue(int v) { seen.push_back(v); }
};

class RedDotTest : public testing::Test {
protected:
    RedDotMananger* dots = RedDotMananger::Instance();
};

TEST_F(RedDotTest, ALeafChangeClimbsOneLevelPerFrame) {
    Badge a, ab, abc;
    dots->AddListener("A", Bind(&a, &Badge::OnValue));
    dots->AddListener("A/B", Bind(&ab, &Badge::OnValue));
    dots->AddListener("A/B/C", Bind(&abc, &Badge::OnValue));
    // The new value needs two frames to reach the top: C is set now, B is recomputed in the first
    // frame and A in the second. B's own change is what queues A.
    dots->ChangeValue("A/B/C", 1);
    EXPECT_EQ(abc.seen, std::vector<int>{1}) << "a leaf's listeners run at once";
    EXPECT_EQ(dots->GetValue("A/B"), 0);
    Engine::TestLoop::Frames(1);
    EXPECT_EQ(dots->GetValue("A/B"), 1);
    EXPECT_EQ(dots->GetValue("A"), 0);
    Engine::TestLoop::Frames(1);
    EXPECT_EQ(dots->GetValue("A"), 1);
    EXPECT_EQ(ab.seen, std::vector<int>{1});
    EXPECT_EQ(a.seen, std::vector<int>{1});
    EXPECT_EQ(dots->Root()->Value(), 0) << "the root is never recomputed";
}

// A new leaf already holds 0, so setting 0 is no change. Two frames would be enough for a wrongly
// queued recomputation of Mail to run and show up in its listener.
TEST_F(RedDotTest, AnUnchangedValueNotifiesAndQueuesNothing) {
    Badge leaf, parent;
    dots->AddListener("Mail/New", Bind(&leaf, &Badge::OnValue));
    dots->AddListener("Mail", Bind(&parent, &Badge::OnValue));
    dots->ChangeValue("Mail/New", 0);
    Engine::TestLoop::Frames(2);
    EXPECT_TRUE(leaf.seen.empty());
    EXPECT_TRUE(parent.seen.empty());
}

// Both leaves change before a frame runs, so Task goes from 0 straight to 2 + 3 = 5 and its
// listener does not see the intermediate 2.
TEST_F(RedDotTest, ChangesUnderOneParentCoalesceIntoOneRecomputation) {
    Badge parent;
    dots->AddListener("Task", Bind(&parent, &Badge::OnValue));
    dots->ChangeValue("Task/Daily", 2);
    dots->ChangeValue("Task/Weekly", 3);
    Engine::TestLoop::Frames(3);
    EXPECT_EQ(parent.seen, std::vector<int>{5});
}

TEST_F(RedDotTest, ListenerIdentityAndRemoval) {
    Badge badge;
    dots->AddListener("Shop", Bind(&badge, &Badge::OnValue));
    dots->AddListener("Shop", Bind(&badge, &Badge::OnValue));
    dots->ChangeValue("Shop", 1);
    EXPECT_EQ(badge.seen.size(), 2u) << "added twice, called twice";
    // A freshly bound callback equals an earlier one with the same object and method, so the
    // caller need not keep the original. One of the two entries goes: the next change adds a
    // single call, taking the count from 2 to 3.
    dots->RemoveListener("Shop", Bind(&badge, &Badge::OnValue));
    dots->ChangeValue("Shop", 2);
    EXPECT_EQ(badge.seen.size(), 3u);
    dots->RemoveAllListener("Shop");
    dots->ChangeValue("Shop", 3);
    EXPECT_EQ(badge.seen.size(), 3u);
}

TEST_F(RedDotTest, AnEmptyCallbackTouchesNothing) {
    // The empty callback is turned down before the path is walked, so neither Hero nor Star comes
    // into being.
    EXPECT_EQ(dots->AddListener("Hero/Star", Action<int32_t>()), nullptr);
    EXPECT_EQ(dots->Root()->ChildCount(), 0);
    dots->RemoveListener("Hero", Bind(static_cast<Badge*>(nullptr), &Badge::OnValue)); // never added
    EXPECT_EQ(dots->GetValue("Hero/Star"), 0) << "a path never set reads 0";
    // ChildCount on the root covers all levels below it, not just direct children. Reading
    // Hero/Star leaves Hero and Star in the tree, hence 2.
    EXPECT_EQ(dots->Root()->ChildCount(), 2);
}

// One malformed path with the exact error text it must raise.
struct PathCase {
    const char* path;
    const char* message;
    int nodesBefore; // nodes the walk created before it found the fault
};

class RedDotPathErrors : public RedDotTest, public testing::WithParamInterface<PathCase> {};

// The walk creates nodes as it goes and does not roll back. For "A/B//C" it has made A and B when
// it meets the empty segment, so 2 nodes remain. The empty path and a trailing separator are
// checked before the walk, which is why "A/" leaves 0 nodes, and why "/" gets the
// trailing-separator text rather than the leading one.
TEST_P(RedDotPathErrors, RaiseTheirTextAfterCreatingTheSegmentsBefore) {
    try {
        dots->GetTreeNode(GetParam().path);
        FAIL() << "no error for " << GetParam().path;
    } catch (const ArgumentError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
    EXPECT_EQ(dots->Root()->ChildCount(), GetParam().nodesBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RedDotPathErrors,
    testing::Values(PathCase{"", "路径不合法，不能为空", 0},
                    PathCase{"/A", "路径不合法，不能存在连续的路径分隔符或以路径分隔符开头：/A", 0},
                    PathCase{"A//B", "路径不合法，不能存在连续的路径分隔符或以路径分隔符开头：A//B", 1},
                    PathCase{"A/", "路径不合法，不能以路径分隔符结尾：A/", 0},
                    PathCase{"/", "路径不合法，不能以路径分隔符结尾：/", 0},
                    PathCase{"A/B//C", "路径不合法，不能存在连续的路径分隔符或以路径分隔符开头：A/B//C", 2}));

TEST_F(RedDotTest, OnlyLeavesTakeAValue) {
    // Setting B to 0 changes no value, but it creates the path and so makes A a node with a child,
    // which may no longer be set directly.
    dots->ChangeValue("A/B", 0);
    try {
        dots->ChangeValue("A", 1);
        FAIL();
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(std::string(e.what()), "不允许直接改变非叶子节点的值：A");
    }
    EXPECT_EQ(dots->GetValue("A"), 0);
    auto a = dots->GetTreeNode("A");
    try {
        // Both bounds of the range are inclusive, so 0 to 0 is the single character B, a name A
        // already has among its children.
        a->AddChild(RangeString("B", 0, 0));
        FAIL();
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(std::string(e.what()), "子节点添加失败，不允许重复添加：A");
    }
}

TEST_F(RedDotTest, ALeafThatGetsAChildKeepsItsValueUntilTheChildChangesOrGoes) {
    dots->ChangeValue("Bag", 4);
    // Runs the work queued by the change first, so that the later frames show the effect of adding
    // the child alone.
    Engine::TestLoop::Frames(1);
    dots->GetTreeNode("Bag/Item");
    // Adding a child queues no recomputation. Otherwise Bag would drop to the new child's 0 here.
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(dots->GetValue("Bag"), 4);
    EXPECT_TRUE(dots->RemoveTreeNode("Bag/Item"));
    EXPECT_EQ(dots->GetValue("Bag"), 4);
    Engine::TestLoop::Frames(1);
    EXPECT_EQ(dots->GetValue("Bag"), 0) << "removing the last child recomputes to 0";
}

// Nodes can be removed by a path text that was itself looked up. Walking to A/B creates A but
// caches just "A/B", and a successful removal takes that entry out, so a second attempt returns
// false.
TEST_F(RedDotTest, RemoveTreeNodeKnowsOnlyTheExactCachedText) {
    dots->GetTreeNode("A/B");
    EXPECT_FALSE(dots->RemoveTreeNode("A")) << "A exists but was never looked up by that text";
    EXPECT_TRUE(dots->RemoveTreeNode("A/B"));
    EXPECT_FALSE(dots->RemoveTreeNode("A/B"));
}

TEST_F(RedDotTest, RemovingANodeForgetsItsDescendantPaths) {
    Badge top;
    dots->ChangeValue("Act/Gift", 0);
    // This lookup puts the text "Act" in the cache, which the removal below depends on.
    dots->GetTreeNode("Act");
    EXPECT_TRUE(dots->RemoveTreeNode("Act"));
    // Looked up again, the path must lead to a node of the live tree, not the detached one.
    dots->AddListener("Act", Bind(&top, &Badge::OnValue));
    // If the cached entry for Act/Gift had survived the removal, this would set the detached leaf,
    // and the new Act with its listener would stay at 0.
    dots->ChangeValue("Act/Gift", 3);
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(dots->GetValue("Act"), 3);
    EXPECT_EQ(top.seen, std::vector<int>{3});
}

// The hook runs once for each node created, X and then Y, but once in total when the whole tree is
// cleared: 2 + 1 = 3.
TEST_F(RedDotTest, RemoveAllTreeNodeEmptiesTheTree) {
    int changes = 0;
    dots->onNodeNumChangedCallback = [&] { ++changes; };
    dots->GetTreeNode("X/Y");
    EXPECT_EQ(changes, 2);
    dots->RemoveAllTreeNode();
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(dots->Root()->ChildCount(), 0);
    EXPECT_EQ(dots->GetValue("X/Y"), 0);
}

TEST_F(RedDotTest, FullPathsLeaveTheRootOut) {
    auto c = dots->GetTreeNode("Main/Hero/Equip");
    EXPECT_EQ(c->FullPath(), "Main/Hero/Equip");
    EXPECT_EQ(c->Parent()->Parent()->FullPath(), "Main");
    EXPECT_EQ(c->ToString(), "Main/Hero/Equip");
}

TEST_F(RedDotTest, ValueHookSeesEveryChange) {
    std::vector<std::string> log;
    dots->onNodeValueChangedCallback = [&](RedDotTreeNode* node, int32_t v) {
        log.push_back(node->FullPath() + "=" + std::to_string(v));
    };
    dots->ChangeValue("P/Q", 7);
    Engine::TestLoop::Frames(1);
    // The leaf is logged inside ChangeValue and its parent in the following frame, so the order of
    // entries is fixed.
    EXPECT_EQ(log, (std::vector<std::string>{"P/Q=7", "P=7"}));
}

TEST(RangeString, ComparesAndHashesTheViewedCharacters) {
    std::string path = "Main/Hero";
    // Positions 5 to 8, both included, cover the four characters of Hero. An empty range is
    // therefore written with an end of -1.
    RangeString hero(path, 5, 8);
    std::string name = "Hero";
    RangeString same(name, 0, 3);
    EXPECT_TRUE(hero == same);
    EXPECT_EQ(hero.GetHashCode(), same.GetHashCode());
    EXPECT_EQ(hero.ToString(), "Hero");
    EXPECT_FALSE(hero == RangeString(path, 0, 3));
    EXPECT_FALSE(hero == RangeString("", 0, -1));
    EXPECT_TRUE(RangeString("", 0, -1) == RangeString("", 0, -1));
    // The hash starts from 0, which is also the result for an empty range. For "ab" the steps give
    // 97, then 97 * 31 + 98 = 3105.
    EXPECT_EQ(RangeString("", 0, -1).GetHashCode(), 0);
    // h = h * 31 + c
    EXPECT_EQ(RangeString("ab", 0, 1).GetHashCode(), 'a' * 31 + 'b');
}

} // namespace
