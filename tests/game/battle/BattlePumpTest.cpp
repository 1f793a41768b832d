/*
 * Exercises the update pump, the timer, the observable property and the object pool on their own,
 * without a battle system. Pump cases either let whole engine frames drive the lists or call
 * RunUpdate for exactly one pass, and compare the names that the listeners log. Timer cases
 * advance the engine loop and compare game times, so the time scale matters to them and is put
 * back afterwards. The pool keeps its queues by key behind static calls, so its case empties the
 * key before relying on a count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "game/battle/BattleObjectPool.h"
#include "game/battle/BattleProperty.h"
#include "game/battle/BattleUpdateManager.h"
#include "game/battle/TimerCtrl.h"

using namespace Game::Battle;

namespace {

// A listener target that appends its name to a shared log. An action built again from the same
// object and method equals the earlier one, which is what lets the cases below remove a listener
// without keeping the action they added.
struct Counter {
    std::vector<std::string>* log = nullptr;
    std::string name;
    void Tick() { log->push_back(name); }
};

TEST(BattleUpdateManagerTest, APausedPumpRunsNoneOfItsLists) {
    BattleUpdateManager* pump = BattleUpdateManager::Get();
    std::vector<std::string> log;
    Counter u{&log, "update"}, l{&log, "late"}, f{&log, "fixed"};
    pump->AddUpdateListener(Lumo::Action<>(&u, &Counter::Tick));
    pump->AddLateUpdateListener(Lumo::Action<>(&l, &Counter::Tick));
    pump->AddFixedUpdateListener(Lumo::Action<>(&f, &Counter::Tick));
    pump->Pause();
    Engine::TestLoop::Frames(5);
    EXPECT_TRUE(log.empty());
    pump->Resume();
    // A single frame is enough for all three lists, the fixed one included. Only their presence is
    // checked, because neither the order nor the number of calls matters here.
    Engine::TestLoop::Frames(1);
    EXPECT_NE(std::find(log.begin(), log.end(), "update"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "late"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "fixed"), log.end());
}

TEST(BattleUpdateManagerTest, APassRunsTheListAsItStoodWhenThePassBegan) {
    BattleUpdateManager* pump = BattleUpdateManager::Get();
    std::vector<std::string> log;
    Counter late{&log, "added"};
    Lumo::Action<> added(&late, &Counter::Tick);
    // Declared before it is assigned, because the lambda captures it by reference and passes it to
    // its own removal.
    Lumo::Action<> self;
    self = Lumo::Action<>([&] {
        log.push_back("self");
        pump->RemoveUpdateListener(self);
        // The list starts as self, after. This call turns it into after, added while the pass is
        // still running, yet that pass goes on to log "after" and does not reach "added".
        pump->AddUpdateListener(added);
    });
    Counter after{&log, "after"};
    pump->AddUpdateListener(self);
    pump->AddUpdateListener(Lumo::Action<>(&after, &Counter::Tick));
    pump->RunUpdate();
    EXPECT_EQ(log, (std::vector<std::string>{"self", "after"})) << "the removal finishes the pass";
    log.clear();
    pump->RunUpdate();
    EXPECT_EQ(log, (std::vector<std::string>{"after", "added"})) << "the addition runs from the next pass";
}

TEST(BattleUpdateManagerTest, AddedTwiceRunsTwiceAndRemovingTakesTheMostRecent) {
    BattleUpdateManager* pump = BattleUpdateManager::Get();
    std::vector<std::string> log;
    Counter a{&log, "a"}, b{&log, "b"};
    pump->AddUpdateListener(Lumo::Action<>(&a, &Counter::Tick));
    pump->AddUpdateListener(Lumo::Action<>(&b, &Counter::Tick));
    pump->AddUpdateListener(Lumo::Action<>(&a, &Counter::Tick));
    pump->RunUpdate();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"}));
    log.clear();
    // The list a, b, a loses one a and then its b; the third removal finds no match and must leave
    // the remaining a alone.
    pump->RemoveUpdateListener(Lumo::Action<>(&a, &Counter::Tick));
    pump->RemoveUpdateListener(Lumo::Action<>(&b, &Counter::Tick));
    pump->RemoveUpdateListener(Lumo::Action<>(&b, &Counter::Tick)); // none left: nothing
    pump->RunUpdate();
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

// Frames at 1/60 s until `seconds` of game time; returns the game times of the ticks.
std::vector<double> TickTimes(int times, float interval, float timeScale, double seconds) {
    std::vector<double> at;
    // Set before the timer exists, so its whole run is at this scale.
    Engine::Time::SetTimeScale(timeScale);
    double start = Engine::Time::GameTime();
    // Construction alone starts the timer; no Run call is needed. The callback writes to locals by
    // reference, and the timer ends with this function.
    TimerCtrl<int> timer(
        7,
        [&](const int& data) {
            EXPECT_EQ(data, 7);
            at.push_back(Engine::Time::GameTime() - start);
        },
        times, interval);
    // This wait does not follow the time scale: at scale 0 it still returns, although game time
    // stands still and no tick comes.
    Engine::TestLoop::Seconds(seconds);
    // The scale is global, so it is put back before the next row or case runs.
    Engine::Time::SetTimeScale(1);
    return at;
}

TEST(TimerCtrlTest, TicksItsCountAtItsIntervalOfGameTime) {
    // A count of 0 ticks once, the same as a count of 1.
    struct Case {
        int times;
        float interval, timeScale;
        // How long the loop runs. In the fourth row 1.01 s at scale 1.5 gives 1.515 s of game
        // time, just past the third tick at 1.5.
        double realSeconds;
        std::vector<double> want;
    } cases[] = {
        {0, 0.5f, 1, 3, {0.5}},
        {1, 0.5f, 1, 3, {0.5}},
        {3, 0.5f, 1, 3, {0.5, 1.0, 1.5}},
        {3, 0.5f, 1.5f, 1.01, {0.5, 1.0, 1.5}}, // at speed 1.5 the three ticks take 1 s of real time
        {3, 0.5f, 0, 3, {}},
    };
    const double frame = Engine::TestLoop::FrameTime();
    for (const Case& c : cases) {
        std::vector<double> at = TickTimes(c.times, c.interval, c.timeScale, c.realSeconds);
        // Stops here on a wrong count, so the loop below cannot index past the expected times.
        ASSERT_EQ(at.size(), c.want.size()) << "times " << c.times << " scale " << c.timeScale;
        for (size_t i = 0; i < at.size(); ++i) {
            EXPECT_GE(at[i], c.want[i] - 1e-6);
            // A tick can only land on a frame, so it may be late by up to one scaled frame: at
            // 1/60 s and scale 1.5 that is 0.025 s. The 1e-6 absorbs rounding.
            EXPECT_LE(at[i], c.want[i] + frame * c.timeScale + 1e-6);
        }
    }
}

TEST(TimerCtrlTest, ClearStopsAndRunRestartsFromZero) {
    int calls = 0;
    TimerCtrl<int> timer(
        1, [&](const int&) { ++calls; }, 2, 0.1f);
    // Falls between the first tick at 0.1 s and the second at 0.2 s.
    Engine::TestLoop::Seconds(0.15);
    EXPECT_EQ(calls, 1);
    timer.Clear();
    Engine::TestLoop::Seconds(0.5);
    EXPECT_EQ(calls, 1);
    // Clear also resets the data, here from 1 to 0.
    EXPECT_EQ(timer.Data(), 0);
    // Callback, count and interval survive Clear, so Run gives the full two ticks again, not just
    // the one that was left: 1 + 2 = 3 calls. After the last of them the timer stops by itself.
    timer.Run();
    Engine::TestLoop::Seconds(0.5);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(timer.IsRunning());
}

struct Owner {};

TEST(BattlePropertyTest, AnEqualWriteCallsNothingAndTheFirstCallbackCanSeeTheValueAtOnce) {
    Owner owner;
    BattleProperty<int32_t, Owner> p(0, &owner);
    std::vector<std::pair<int32_t, Owner*>> calls;
    Lumo::Action<int32_t, Owner*> cb([&](int32_t v, Owner* o) { calls.emplace_back(v, o); });
    p.RegisterWithInitValue(cb);
    EXPECT_EQ(calls.size(), 1u) << "called once even though the value never changes";
    p.Value(0);
    EXPECT_EQ(calls.size(), 1u);
    p.Value(3);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], std::make_pair(3, &owner));
    // The silent write does change the value, as the 4 read after recycling shows.
    p.SetValueWithoutEvent(4);
    EXPECT_EQ(calls.size(), 2u);

    p.Recycle();
    EXPECT_EQ(p.Value(), 4) << "recycling keeps the value";
    EXPECT_EQ(p.Owner(), nullptr);
    // A recycled property still accepts writes, even with its owner gone.
    p.Value(5);
    EXPECT_EQ(calls.size(), 2u) << "recycling dropped the callbacks";
}

struct Pooled : IDispose {
    int id = 0;
    explicit Pooled(int i) : id(i) {}
    void Dispose() override {}
};

TEST(BattleObjectPoolTest, ObjectsComeBackOldestFirstAndOnlyOnce) {
    const std::string key = "SkillDeploy42";
    BattleObjectPool::ClearPool(key);
    EXPECT_EQ(BattleObjectPool::GetObject("NoSuchKey"), nullptr);
    auto a = std::make_shared<Pooled>(1);
    auto b = std::make_shared<Pooled>(2);
    BattleObjectPool::RecycleObject(key, a);
    BattleObjectPool::RecycleObject(key, b);
    // The queue holds a, b, and the repeated a is refused, so the count stays at 2.
    BattleObjectPool::RecycleObject(key, a); // already queued: two later users must not share it
    EXPECT_EQ(BattleObjectPool::Count(key), 2u);
    EXPECT_EQ(BattleObjectPool::GetObject(key), a);
    EXPECT_EQ(BattleObjectPool::GetObject(key), b);
    EXPECT_EQ(BattleObjectPool::GetObject(key), nullptr) << "an empty queue gives none";
    // Once taken out, an object may be queued again; clearing the key then drops it.
    BattleObjectPool::RecycleObject(key, a);
    BattleObjectPool::ClearPool(key);
    EXPECT_EQ(BattleObjectPool::GetObject(key), nullptr);
}

} // namespace
