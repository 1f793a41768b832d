#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/events/EasyEvent.h"

using namespace Lumo;
using namespace Lumo::Event;

namespace {

struct Recorder {
    std::string* log;
    char name;
    void OnHit(int n) { *log += name + std::to_string(n); }
    void OnOther(int) { *log += '?'; }
};

// Listener identity and order, scripted: "+a" registers a's OnHit, "-a" unregisters an equal one.
struct ListCase {
    const char* name;
    std::vector<std::string> script;
    const char* expected; // after one Trigger(1)
};

class EasyEventScript : public testing::TestWithParam<ListCase> {};

TEST_P(EasyEventScript, CallsWhatTheScriptLeaves) {
    std::string log;
    Recorder a{&log, 'a'}, b{&log, 'b'}, c{&log, 'c'};
    auto pick = [&](char n) { return n == 'a' ? &a : n == 'b' ? &b : &c; };
    EasyEvent<int> event;
    for (const auto& step : GetParam().script) {
        // A freshly built listener from the same object and method is the same listener.
        auto listener = Bind(pick(step[1]), &Recorder::OnHit);
        if (step[0] == '+')
            event.Register(listener);
        else
            event.Unregister(listener);
    }
    event.Trigger(1);
    EXPECT_EQ(log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    ListenerRules, EasyEventScript,
    testing::Values(ListCase{"RegistrationOrder", {"+a", "+b", "+c"}, "a1b1c1"},
                    ListCase{"DuplicateIsCalledTwice", {"+a", "+a"}, "a1a1"},
                    ListCase{"OneUnregisterLeavesOneOfTwo", {"+a", "+a", "-a"}, "a1"},
                    ListCase{"RemovesTheMostRecentEqualEntry", {"+a", "+b", "+a", "-a"}, "a1b1"},
                    ListCase{"AbsentListenerChangesNothing", {"+a", "-b"}, "a1"},
                    ListCase{"UnregisterOnEmptyList", {"-a"}, ""},
                    ListCase{"ReRegisteredGoesLast", {"+a", "+b", "-a", "+a"}, "b1a1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EasyEvent, SameObjectOtherMethodIsAnotherListener) {
    std::string log;
    Recorder a{&log, 'a'};
    EasyEvent<int> event;
    event.Register(Bind(&a, &Recorder::OnHit));
    event.Unregister(Bind(&a, &Recorder::OnOther));
    event.Trigger(2);
    EXPECT_EQ(log, "a2");
}

TEST(EasyEvent, HandleActsOnce) {
    std::string log;
    Recorder a{&log, 'a'};
    EasyEvent<int> event;
    auto first = event.Register(Bind(&a, &Recorder::OnHit));
    event.Register(Bind(&a, &Recorder::OnHit));
    first->Unregister();
    first->Unregister(); // spent: must not take the second registration
    event.Trigger(3);
    EXPECT_EQ(log, "a3");
}

TEST(EasyEvent, LambdaListenerIsRemovedThroughItsCopyOnly) {
    int calls = 0;
    EasyEvent<> event;
    Action<> listener = [&] { ++calls; };
    event.Register(listener);
    event.Unregister(Action<>([&] { ++calls; })); // another lambda: another listener
    event.Trigger();
    event.Unregister(listener);
    event.Trigger();
    EXPECT_EQ(calls, 1);
}

TEST(EasyEvent, ChangesDuringATriggerApplyToTheNextOne) {
    std::string log;
    EasyEvent<> event;
    Action<> later = [&] { log += 'L'; };
    Action<> added = [&] { log += 'N'; };
    Action<> self;
    self = [&] {
        log += 'S';
        event.Unregister(self);
        event.Unregister(later);
        event.Register(added);
    };
    event.Register(self);
    event.Register(later);
    event.Trigger();
    EXPECT_EQ(log, "SL") << "a listener removed during the send is still called by it; one added is not";
    log.clear();
    event.Trigger();
    EXPECT_EQ(log, "N");
}

TEST(EasyEvent, AnErrorStopsTheLaterListenersAndReachesTheSender) {
    std::string log;
    EasyEvent<int, const std::string&> event;
    event.Register([&](int, const std::string& s) { log += s; });
    event.Register([](int, const std::string&) { throw std::runtime_error("boom"); });
    event.Register([&](int, const std::string&) { log += "after"; });
    EXPECT_THROW(event.Trigger(1, "x"), std::runtime_error);
    EXPECT_EQ(log, "x");
}

TEST(EasyEvent, HandleOutlivingItsListIsHarmless) {
    UnregisterPtr handle;
    {
        EasyEvent<int> event;
        handle = event.Register([](int) {});
    }
    handle->Unregister();
}

TEST(EasyEvent, ThreeArgumentsArriveInOrder) {
    std::string got;
    EasyEvent<int, char, std::string> event;
    event.Register([&](int a, char b, std::string c) { got = std::to_string(a) + b + c; });
    event.Trigger(7, '-', "x");
    EXPECT_EQ(got, "7-x");
}

TEST(EasyEventExtension, AsGivesNullForAnotherKind) {
    EasyEvent<int> event;
    IEasyEvent* any = &event;
    EXPECT_EQ(EasyEventExtension::As<EasyEvent<int>>(any), &event);
    EXPECT_EQ(EasyEventExtension::As<EasyEvent<float>>(any), nullptr);
}

} // namespace
