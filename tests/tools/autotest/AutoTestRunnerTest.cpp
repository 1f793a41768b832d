// The automated tester on hand-made screens: which state takes over and when, a wait splitting a
// list, the random stop's edges, rows of one action type each parsed before use, and a looping
// list without a wait handing the frame back.
#include <gtest/gtest.h>

#include "config/tables/auto/AutoTables.h"
#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Register.h"
#include "tests/config/PackFixture.h"
#include "tests/support/LogCapture.h"
#include "tools/autotest/AutoTestUtil.h"

namespace {

using Game::Runtime::AutoTest::AutoTestUtil;

// Each test puts its own action and state tables into the pack, builds screens whose names match
// the states' BindUIName, runs the tester and moves the test loop's time forward. What the tester
// did is read from the click counts and the current state.
class AutoTestRunner : public ConfigTest::ConfigFixture {
protected:
    // The base fixture comes first because it provides the pack, and the UI types are registered
    // before Screen adds a canvas or button. The fixed seed makes the random actions repeat from
    // run to run.
    void SetUp() override {
        ConfigFixture::SetUp();
        Engine::RegisterUI();
        Engine::Random::InitState(7);
    }
    // Both managers are single shared instances, so what they hold would carry over into the next
    // test. They are disposed before the base fixture goes, the reverse of the setup order.
    void TearDown() override {
        Game::Runtime::AutoTest::GameRunStateManager::Instance().Dispose();
        Game::Runtime::AutoTest::ExpressionManager::Instance().Dispose();
        ConfigFixture::TearDown();
    }
    // Replaces the two automation tables and loads the pack again. Call it before Run, which works
    // from the loaded tables.
    void Tables(const std::string& actions, const std::string& states) {
        pack.sources["auto_expression"] = actions;
        pack.sources["auto_gamerunstate"] = states;
        pack.Load();
    }
    // A screen root with a canvas and buttons "A" and "B", each counting its clicks.
    Engine::SceneObject* Screen(const std::string& name) {
        Engine::SceneObject* root = Engine::SceneObject::Create(name);
        root->AddComponent<Engine::Canvas>();
        for (const char* child : {"A", "B"}) {
            Engine::SceneObject* o = Engine::SceneObject::Create(child, root->GetTransform());
            auto* button = o->AddComponent<Engine::Button>();
            // Joins screen and button, as in "High/A", so equal button names on different screens
            // are counted apart. The listener keeps its own copy of the key, since this local is
            // gone by the time of a click.
            const std::string key = name + "/" + child;
            button->onClick.AddListener([this, key] { ++clicks[key]; });
        }
        return root;
    }
    // Gives "none" before a state has been entered, so a failed comparison prints a name instead
    // of reading through a null pointer.
    std::string Current() const { return runner.Current() ? runner.Current()->Cfg()->BindUIName : "none"; }

    AutoTestUtil runner;
    // Reading a key that was never clicked gives 0, so the tests can compare counts without asking
    // first whether the key exists.
    std::map<std::string, int> clicks;
    std::vector<std::string> entered;
};

// Rows 1 and 2 share a type and differ only in the button they name, which the test on parameters
// needs. Row 3 waits 500 milliseconds, and the times in the tests are set around that.
constexpr const char* kClicks = R"([
    {"ID": 1, "TypeName": "ClickUIItemExpression", "StrPara": ["A"]},
    {"ID": 2, "TypeName": "ClickUIItemExpression", "StrPara": ["B"]},
    {"ID": 3, "TypeName": "DelayExpression", "IntPara": [500]}])";

// Low and High both have a screen, so priority decides between them. Odd has the highest priority
// but an unknown type: it must be dropped with a log line and not block the others.
TEST_F(AutoTestRunner, TheHigherPriorityRunsAndALowerOneWaitsUntilItIsOver) {
    Tables(kClicks, R"([
        {"ID": 1, "BindUIName": "Low", "TypeName": "NormalGameRunState", "Priority": 1, "ExpressionIDs": [1]},
        {"ID": 2, "BindUIName": "High", "TypeName": "NormalGameRunState", "Priority": 5,
         "ExpressionIDs": [1, 3, 2]},
        {"ID": 3, "BindUIName": "Odd", "TypeName": "NoSuchState", "Priority": 9, "ExpressionIDs": [1]}])");
    TestSupport::LogCapture::Expect("no run state is named NoSuchState");
    Screen("Low");
    Engine::SceneObject* high = Screen("High");
    runner.debugOutput = [this](const std::string& line) { entered.push_back(line); };
    runner.Run();
    EXPECT_EQ(runner.States().size(), 2u) << "an unknown state class is left out";
    // The extra 0.05 seconds keep the checks off the exact moment a step is due. High has been
    // entered by 1.05 and is inside its half-second wait; by 1.55 the wait has ended and its list
    // is done; by 2.55 Low has taken over.
    Engine::TestLoop::Seconds(1.05);
    EXPECT_EQ(Current(), "High");
    EXPECT_EQ(entered, std::vector<std::string>{"Auto Test Enter: High"});
    EXPECT_EQ(clicks["High/A"], 1);
    EXPECT_EQ(clicks["High/B"], 0) << "the wait holds the rest of the list";

    // Its screen closes: it goes on (its click finds nothing) while the lower one waits.
    high->SetActive(false);
    Engine::TestLoop::Seconds(0.5);
    EXPECT_EQ(clicks["High/B"], 0);
    EXPECT_EQ(Current(), "High");
    EXPECT_TRUE(runner.Current()->IsOver());
    Engine::TestLoop::Seconds(1.0);
    EXPECT_EQ(Current(), "Low") << "an over state gives way to any eligible one";
    EXPECT_EQ(clicks["Low/A"], 1);
}

// The list 1, 2, 3, 1 clicks A and B together, waits, then clicks A again. If the two click rows
// shared one set of parameters, the counts at 1.05 would be 2 and 0 or 0 and 2, not 1 and 1.
TEST_F(AutoTestRunner, AWaitSplitsTheListAndRowsOfOneTypeKeepTheirOwnParameters) {
    Tables(kClicks, R"([{"ID": 1, "BindUIName": "S", "TypeName": "NormalGameRunState", "Priority": 1,
                        "ExpressionIDs": [1, 2, 3, 1]}])");
    Screen("S");
    runner.Run();
    Engine::TestLoop::Seconds(1.05);
    EXPECT_EQ(clicks["S/A"], 1);
    EXPECT_EQ(clicks["S/B"], 1) << "the second click row is parsed just before it runs";
    Engine::TestLoop::Seconds(0.55);
    EXPECT_EQ(clicks["S/A"], 2);
    EXPECT_TRUE(runner.Current()->IsOver());
}

// The two edges leave nothing to chance, so the outcome must be the same in all 20 rounds whatever
// numbers are drawn: one click per round at 99, none at -1.
TEST_F(AutoTestRunner, TheRandomStopAlwaysGoesOnAt99AndAlwaysStopsBelow0) {
    for (const auto& [chance, clicksAfter] : std::vector<std::pair<int, int>>{{99, 1}, {-1, 0}}) {
        SCOPED_TRACE(chance);
        // Action 4 has another IntPara on the second pass, so nothing kept from the first pass's
        // tables may be used again.
        Game::Runtime::AutoTest::GameRunStateManager::Instance().Dispose();
        Game::Runtime::AutoTest::ExpressionManager::Instance().Dispose();
        clicks.clear();
        const std::string actions = R"([{"ID": 1, "TypeName": "ClickUIItemExpression", "StrPara": ["A"]},
            {"ID": 4, "TypeName": "RandomDoNextExpression", "IntPara": [)" +
                                    std::to_string(chance) + "]}]";
        // The random stop stands before the click, so the click count alone tells whether the list
        // went on.
        Tables(actions, R"([{"ID": 1, "BindUIName": "R", "TypeName": "NormalGameRunState", "Priority": 1,
                            "ExpressionIDs": [4, 1]}])");
        Engine::SceneObject* screen = Screen("R");
        AutoTestUtil fresh;
        for (int i = 0; i < 20; ++i) {
            clicks.clear();
            fresh.Run();
            Engine::TestLoop::Seconds(1.05);
            EXPECT_EQ(clicks["R/A"], clicksAfter);
            // Pending timers are cancelled before the tester is replaced, so that a step left from
            // this round cannot add a click to the next.
            Engine::Timers::CancelAll(nullptr);
            // Re-entered on the next run: another state must replace an over one, so start afresh.
            fresh = AutoTestUtil();
        }
        // The second pass builds a screen of the same name, "R"; the old one has to be gone by
        // then, or there would be two with a button "A".
        Engine::Object::DestroyImmediate(screen);
    }
}

TEST_F(AutoTestRunner, ALoopingListWithoutAWaitRestartsOncePerFrame) {
    Tables(kClicks, R"([{"ID": 1, "BindUIName": "L", "TypeName": "NormalGameRunState", "Priority": 1,
                        "IsLoop": true, "ExpressionIDs": [1]}])");
    Screen("L");
    runner.Run();
    Engine::TestLoop::Seconds(1.0);
    // How many passes fit into the first second depends on when the state was entered, so the
    // count is measured and not assumed. Only the growth over the next ten frames is compared
    // exactly.
    const int first = clicks["L/A"];
    ASSERT_GE(first, 1);
    Engine::TestLoop::Frames(10);
    EXPECT_EQ(clicks["L/A"], first + 10) << "one pass per frame, and the frame loop goes on";
    // A looping list starts again instead of ending, so its state does not become over.
    EXPECT_FALSE(runner.Current()->IsOver());
}

} // namespace
