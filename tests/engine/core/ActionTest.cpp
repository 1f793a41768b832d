/*
 * Checks how bound members and lambdas behave as Action values and as entries of an ActionList:
 * equality, calling, removal, and calls after the target is gone. Listener writes its name and
 * argument into a string that the test owns, so call order can be read from the text. Target
 * derives from Object and can be deleted under a live action, while Listener and Reader are plain
 * structs bound by address.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Action.h"
#include "engine/core/Object.h"

using namespace Engine;

namespace {

struct Listener {
    std::string* log;
    std::string name;
    void OnHit(int n) { *log += name + std::to_string(n); }
    void OnOther(int) { *log += "other"; }
};

TEST(Action, SameObjectAndMethodCompareEqual) {
    std::string log;
    Listener a{&log, "a"}, b{&log, "b"};
    EXPECT_EQ(Bind(&a, &Listener::OnHit), Bind(&a, &Listener::OnHit));
    EXPECT_FALSE(Bind(&a, &Listener::OnHit) == Bind(&b, &Listener::OnHit));
    EXPECT_FALSE(Bind(&a, &Listener::OnHit) == Bind(&a, &Listener::OnOther));
    // A lambda expression has a type of its own, so equal text does not make lambda and other
    // equal; a copy still equals its source.
    Action<int> lambda = [&](int) {};
    Action<int> copy = lambda;
    Action<int> other = [&](int) {};
    EXPECT_EQ(lambda, copy);
    EXPECT_FALSE(lambda == other);
}

TEST(ActionList, DuplicatesAreCalledTwiceAndRemovalTakesTheLatest) {
    std::string log;
    Listener a{&log, "a"}, b{&log, "b"};
    ActionList<int> list;
    list.Add(Bind(&a, &Listener::OnHit));
    list.Add(Bind(&b, &Listener::OnHit));
    list.Add(Bind(&a, &Listener::OnHit));
    list.Invoke(1);
    EXPECT_EQ(log, "a1b1a1");
    log.clear();
    // A fresh Bind equals the stored entries, so the added Action need not be kept. Removing the
    // first match instead would leave b, a and log "b2a2".
    EXPECT_TRUE(list.Remove(Bind(&a, &Listener::OnHit)));
    list.Invoke(2);
    EXPECT_EQ(log, "a2b2") << "the most recently added equal entry goes";
    EXPECT_FALSE(list.Remove(Bind(&a, &Listener::OnOther))) << "absent listener: nothing happens";
}

TEST(ActionList, ListenersMayRemoveThemselvesWhileCalled) {
    ActionList<> list;
    int calls = 0;
    // Declared before it is assigned, since the lambda captures it by reference to remove itself.
    Action<> self;
    self = Action<>([&] {
        ++calls;
        list.Remove(self);
    });
    list.Add(self);
    list.Add([&] { ++calls; });
    list.Invoke();
    // The first call ran both listeners, the second only the one left: 2 + 1 = 3.
    list.Invoke();
    EXPECT_EQ(calls, 3);
}

struct Target : Object {
    int calls = 0;
    void Hit(int n) { calls += n; }
};

TEST(Action, AMemberOfADestroyedObjectIsSkipped) {
    auto* t = new Target();
    Action<int> a(t, &Target::Hit);
    a(2);
    EXPECT_EQ(t->calls, 2);
    // Bound while t is alive, so the comparison after the delete needs no dangling pointer.
    Action<int> same(t, &Target::Hit);
    delete t; // its lifetime token now says dead
    a(3);     // nothing is called: the object is gone
    EXPECT_EQ(a, same) << "equality stays (target, method)";
    EXPECT_TRUE(static_cast<bool>(a));
}

struct Reader {
    int value = 7;
    void Read(const std::string& text, int& out) const { out = value + static_cast<int>(text.size()); }
};

// A member action is called through its copies, on a const target too, and reference arguments
// reach the member as the same objects.
TEST(Action, CopiesOfAMemberActionCallTheMemberWithTheArguments) {
    const Reader r;
    Action<const std::string&, int&> read(&r, &Reader::Read);
    Action<const std::string&, int&> copy = read;
    Action<const std::string&, int&> empty;
    int out = 0;
    // 7 plus the three characters of "abc" gives 10, written straight into out.
    copy("abc", out);
    EXPECT_EQ(out, 10);
    EXPECT_EQ(copy, read);
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_FALSE(read.IsEmpty());
    empty("abc", out); // an empty action does nothing
    EXPECT_EQ(out, 10);
}

} // namespace
