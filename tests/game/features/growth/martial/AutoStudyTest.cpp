// Automatic study on the virtual clock: at most one study per 0.75 s of engine time, and every
// way it ends.
#include <gtest/gtest.h>

#include <functional>

#include "tests/game/features/growth/martial/StudyFixture.h"
#include "tests/support/LogCapture.h"

namespace MartialTest {
namespace {

// Every study at tier 0 draws the SR book and falls back to tier 0.
const std::vector<double> kStayRolls = {0.9, 0.1, 0.1, 0, 0.9};

// Scripts the random rolls of eight studies, more than any test here uses, so that the number of
// studies run can be read from the rolls left over.
class AutoStudyTest : public StudyFixture {
protected:
    void SetUp() override {
        StudyFixture::SetUp();
        BuildStudy();
        for (int i = 0; i < 8; ++i)
            Rolls(kStayRolls);
    }
    // Each study draws five rolls and 40 are scripted, so 30 left means 8 - 30 / 5 = 2 studies.
    // The division rounds down, so a study that drew only some of its rolls counts as one. The
    // result holds only if all eight scripts were queued afresh.
    size_t Studied() const { return 8 - rolls->Remaining() / kStayRolls.size(); }
};

TEST_F(AutoStudyTest, OneStudyRunsAtOnceAndThenOnePerThreeQuartersOfASecond) {
    SetHave(kSilver, 10'000);
    // The first study runs inside this call, before the clock moves. The task is kept so the test
    // can ask later whether the loop has ended.
    Engine::Task<> run = System().AutoStudy();
    EXPECT_TRUE(Model().IsAutoStudyHaveOpen);
    EXPECT_EQ(Studied(), 1u);
    Engine::TestLoop::Seconds(0.7);
    EXPECT_EQ(Studied(), 1u);
    // 0.7 + 0.1 = 0.8 s is just past the first 0.75 s pause. The next step reaches 1.55 s, past
    // the second pause at 1.5 s.
    Engine::TestLoop::Seconds(0.1);
    EXPECT_EQ(Studied(), 2u);
    Engine::TestLoop::Seconds(0.75);
    EXPECT_EQ(Studied(), 3u);
    EXPECT_FALSE(run.IsCompleted());

    // The fourth pass finds the study list full (3 books).
    Engine::TestLoop::Seconds(0.75);
    // The pass at 2.25 s stops before drawing any roll, so the count stays at three.
    EXPECT_TRUE(run.IsCompleted());
    EXPECT_EQ(Studied(), 3u);
    EXPECT_FALSE(Model().IsAutoStudyHaveOpen);
    EXPECT_EQ(TakeToasts().back(), "JXToastDes2");
    EXPECT_EQ(events.study, 1) << "the stop redraws the study page";
}

TEST_F(AutoStudyTest, TheLoopEndsEachWayItCan) {
    struct Case {
        const char* name;
        int64_t silver;
        // Runs after the study made at the start and before the next pass. A case that expects one
        // study is thus stopped before its second.
        std::function<void()> afterFirst; // what happens during the first pause
        size_t studies;
        std::vector<std::string> lastToasts; // toasts other than the studies' grants
        bool redraws;
    };
    // 250 silver covers two studies but not a third. The gift pack also allows two: its flag is
    // set during the first pause, yet the loop still makes one more study before it stops. Running
    // out of silver is the one ending here that redraws the page.
    const Case cases[] = {
        {"the price runs out", 250, [] {}, 2, {"CommonToastDes1 银两"}, true},
        {"a second press", 10'000, [this] { System().OnClickAutoSyudyBtn(); }, 1, {}, false},
        {"the page closes", 10'000, [this] { System().SetAutoIsBreak(); }, 1, {}, false},
        {"the network goes",
         10'000,
         [this] {
             device->reachability = Engine::NetworkReachability::NotReachable;
             TestSupport::ExpectLog("UIViewInfoAttribute");
         },
         1,
         {},
         false},
        {"a gift pack is due", 10'000, [this] { giftShows = true; }, 2, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildStudy();
        // A fresh roll source per case puts Studied back to zero; otherwise the rolls used by the
        // case before would be counted again.
        rolls = std::make_shared<Engine::ScriptedRandom>();
        Engine::Random::SetBackend(rolls);
        for (int i = 0; i < 8; ++i)
            Rolls(kStayRolls);
        // These two live outside what BuildStudy is relied on to renew, and the cases change them.
        // Without the reset, the gift case would start with the network still down.
        giftShows = false;
        device->reachability = Engine::NetworkReachability::ReachableViaLocalAreaNetwork;
        SetHave(kSilver, c.silver);
        Engine::Task<> run = System().AutoStudy();
        c.afterFirst();
        // Three seconds leave room for further passes, so a loop that failed to stop would show up
        // as extra studies.
        Engine::TestLoop::Seconds(3);
        EXPECT_TRUE(run.IsCompleted());
        EXPECT_FALSE(Model().IsAutoStudyHaveOpen);
        EXPECT_EQ(Studied(), c.studies);
        std::vector<std::string> others;
        // Searching backwards from position 0 can only match at the start, so this drops toasts
        // that begin with the grant key and keeps the rest in order.
        for (const std::string& t : TakeToasts())
            if (t.rfind("JXToastDes3", 0) != 0) others.push_back(t);
        EXPECT_EQ(others, c.lastToasts);
        EXPECT_EQ(events.study, c.redraws ? 1 : 0);
    }
}

TEST_F(AutoStudyTest, AStartThatCannotRunStudiesNothing) {
    struct Case {
        const char* name;
        bool monthCard;
        int64_t silver;
        std::vector<std::string> toasts;
    };
    const Case cases[] = {
        {"no month card", false, 10'000, {"JXToastDes18"}},
        {"the first price not covered", true, 99, {"CommonToastDes1 银两"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        monthCard = c.monthCard;
        SetHave(kSilver, c.silver);
        Engine::Task<> run = System().AutoStudy();
        // A refused start is complete on return, so the clock is not moved. No rolls are drawn
        // either, which lets both cases share one build.
        EXPECT_TRUE(run.IsCompleted());
        EXPECT_FALSE(Model().IsAutoStudyHaveOpen) << "the page offers to start again";
        EXPECT_EQ(Studied(), 0u);
        EXPECT_EQ(TakeToasts(), c.toasts);
    }
}

// A tier whose gain row draws only qualities without books, or a tier without a gain row: a
// study there is refused, and the loop ends at its first pass instead of retrying for ever.
TEST_F(AutoStudyTest, ATierThatCannotStudyEndsTheLoopAtItsFirstPass) {
    struct Case {
        const char* name;
        const char* gains;
        std::vector<std::string> toasts;
    };
    const Case cases[] = {
        {"no book of the qualities drawn",
         R"([{"Type": "N", "ConsumRes": {"Id": 1001, "Num": 100}, "RankProbability": [1, 1, 0, 0, 0]}])",
         {"JXToastDes12"}},
        {"no gain row",
         R"([{"Type": "R", "ConsumRes": {"Id": 1001, "Num": 100}, "RankProbability": [0, 0, 1]}])",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The architecture goes first because its models keep pointers to table rows. The tables
        // are then reset so that BuildStudy loads the replaced text.
        architecture.reset();
        ItemHelper::Shutdown();
        ConfigManager::Reset();
        pack.sources["excellentlearngain"] = c.gains;
        BuildStudy();
        SetHave(kSilver, 10'000);
        // A manual study first records the refusal's own toasts. The loop must then give the same
        // list once, with nothing repeated or added.
        System().OnClickStudyHeroBtn(0);
        EXPECT_EQ(TakeToasts(), c.toasts) << "a manual study";
        Engine::Task<> run = System().AutoStudy();
        // Longer than one 0.75 s pause, so a loop that retried would leave a second toast.
        Engine::TestLoop::Seconds(1);
        EXPECT_TRUE(run.IsCompleted());
        EXPECT_FALSE(Model().IsAutoStudyHaveOpen) << "the page offers to start again";
        EXPECT_EQ(TakeToasts(), c.toasts);
        EXPECT_EQ(events.study, 1) << "the stop redraws the study page";
        EXPECT_EQ(Have(kSilver), 10'000) << "nothing is charged";
        EXPECT_TRUE(Model().GetGainBookList().empty());
    }
}

TEST_F(AutoStudyTest, AManualStudyIsRefusedWhileTheLoopRuns) {
    SetHave(kSilver, 10'000);
    System().OnClickAutoSyudyBtn();
    // Drops the toasts of the study made at the start, so the next check sees only the refusal.
    TakeToasts();
    System().OnClickStudyHeroBtn(0);
    EXPECT_EQ(TakeToasts(), (std::vector<std::string>{"JXToastDes1"}));
    EXPECT_EQ(Studied(), 1u);
    System().OnClickAutoSyudyBtn(); // stops it
    Engine::TestLoop::Seconds(1);
    EXPECT_EQ(Studied(), 1u);
}

} // namespace
} // namespace MartialTest
