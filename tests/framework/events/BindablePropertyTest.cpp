#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/events/BindableProperty.h"

using namespace Lumo;
using namespace Lumo::DataBind;

namespace {

struct Watcher {
    std::vector<int> seen;
    void OnChanged(int v) { seen.push_back(v); }
};

TEST(BindableProperty, OnlyARealChangeNotifies) {
    BindableProperty<int> hp(3);
    Watcher w;
    hp.Register(Bind(&w, &Watcher::OnChanged));
    hp.Value(3);
    EXPECT_TRUE(w.seen.empty());
    hp.Value(4);
    EXPECT_EQ(w.seen, std::vector<int>{4});
    EXPECT_EQ(static_cast<int>(hp), 4);
    EXPECT_EQ(hp.ToString(), "4");
}

TEST(BindableProperty, NestedWriteNotifiesInnerValueFirstAndOuterListenersKeepTheOuterValue) {
    BindableProperty<int> value(0);
    std::vector<std::string> log;
    value.Register([&](int v) {
        log.push_back("first" + std::to_string(v));
        if (v == 1) value.Value(2);
    });
    value.Register([&](int v) { log.push_back("second" + std::to_string(v)); });
    value.Value(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first1", "first2", "second2", "second1"}));
    EXPECT_EQ(value.Value(), 2);
}

TEST(BindableProperty, RegisterWithInitValueCallsAtOnceThenOnChanges) {
    BindableProperty<int> level(7);
    Watcher w;
    level.RegisterWithInitValue(Bind(&w, &Watcher::OnChanged));
    level.Value(8);
    EXPECT_EQ(w.seen, (std::vector<int>{7, 8}));
}

TEST(BindableProperty, ValueSetWithoutEventCountsAsStored) {
    BindableProperty<int> value;
    Watcher w;
    value.Register(Bind(&w, &Watcher::OnChanged));
    value.SetValueWithoutEvent(5);
    value.Value(5);
    EXPECT_TRUE(w.seen.empty());
    EXPECT_EQ(value.Value(), 5);
}

TEST(BindableProperty, MissingTextDiffersFromEmptyText) {
    BindableProperty<std::optional<std::string>> name(std::nullopt);
    int calls = 0;
    name.Register([&](const std::optional<std::string>&) { ++calls; });
    name.Value(std::nullopt);
    EXPECT_EQ(calls, 0);
    name.Value(std::string());
    EXPECT_EQ(calls, 1);
    name.Value(std::nullopt);
    EXPECT_EQ(calls, 2) << "writing null over a value is a change";
    EXPECT_EQ(name.ToString(), "");
}

TEST(BindableProperty, HandleRemovesOnceAndUnregisterTakesTheLatestEqual) {
    BindableProperty<int> value;
    Watcher w;
    auto handle = value.Register(Bind(&w, &Watcher::OnChanged));
    value.Register(Bind(&w, &Watcher::OnChanged));
    handle->Unregister();
    handle->Unregister();
    value.Value(1);
    EXPECT_EQ(w.seen, std::vector<int>{1});
    value.Unregister(Bind(&w, &Watcher::OnChanged));
    value.Value(2);
    EXPECT_EQ(w.seen, std::vector<int>{1});
}

TEST(BindableProperty, HandleOutlivingThePropertyIsHarmless) {
    Event::UnregisterPtr handle;
    {
        BindableProperty<int> value;
        handle = value.Register([](int) {});
    }
    handle->Unregister();
}

// A subclass may redirect storage; notification still follows the written value.
class Doubled : public BindableProperty<int> {
protected:
    int GetValue() const override { return BindableProperty<int>::GetValue() * 2; }
};

TEST(BindableProperty, ReadGoesThroughGetValue) {
    Doubled d;
    d.Value(3);
    EXPECT_EQ(d.Value(), 6);
}

} // namespace
