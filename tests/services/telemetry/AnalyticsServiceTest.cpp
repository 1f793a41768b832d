// The analytics fan-out: registration order, isolated and bounded starts, and the day report with
// its stored time.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "services/telemetry/AnalyticsService.h"
#include "services/telemetry/AnalyticsSetting.h"
#include "tests/support/Await.h"
#include "tests/support/LogCapture.h"

namespace TelemetryTest {
namespace {

using namespace Lumo::Game::Analytics;

// Writes "<name>.<event>" into a shared journal; its start can fail, hang or pass.
class Recorder final : public IAnalytics {
public:
    // Pass completes at once, Throw fails inside the call before there is a task, and Hang hands
    // out a task that nothing completes.
    enum class Start { Pass, Throw, Hang };
    Recorder(std::string name, std::vector<std::string>& journal, Start start = Start::Pass)
        : name_(std::move(name)), journal_(journal), start_(start) {}
    // Applies to events only: Note lets "Startup" through, so a back-end with this flag still gets
    // registered.
    bool throwOnEvents = false;

    std::string Name() const override { return name_; }
    Engine::Task<void> Startup() override {
        // Noted before the outcome is chosen, so the journal shows the call even when the start
        // fails or hangs.
        Note("Startup");
        if (start_ == Start::Throw) throw std::runtime_error("no host class");
        if (start_ == Start::Hang) return never_.GetTask();
        return Engine::Task<void>::Completed();
    }
    void Track(const std::string& e, const Properties*) override { Note("Track " + e); }
    void TrackPay(const PayEventData& d) override { Note("TrackPay " + d.orderId); }
    void TrackAdShow(const AdShowEventData& d) override { Note("TrackAdShow " + std::to_string(d.state)); }
    void TrackRegister() override { Note("TrackRegister"); }
    void TrackLogin() override { Note("TrackLogin"); }
    void TrackLogout() override { Note("TrackLogout"); }
    void TrackTwice() override { Note("TrackTwice"); }
    void TrackThrice() override { Note("TrackThrice"); }
    void TrackSevenTimes() override { Note("TrackSevenTimes"); }

private:
    void Note(const std::string& what) {
        // The entry goes in before the throw, so a case can tell an event that arrived and failed
        // from one that was never delivered.
        journal_.push_back(name_ + "." + what);
        if (throwOnEvents && what != "Startup") throw std::runtime_error("sdk call failed");
    }
    std::string name_;
    // Refers to the fixture's journal, which has to outlive the recorder. The service owns the
    // recorders and is disposed in TearDown, while the journal still exists.
    std::vector<std::string>& journal_;
    Start start_;
    Engine::TaskCompletionSource<void> never_;
};

class AnalyticsTest : public testing::Test {
protected:
    // The service is a single shared instance, so without this the back-ends of one case would
    // still be there in the next.
    void TearDown() override { AnalyticsService::Instance().Dispose(); }
    AnalyticsService& Service() { return AnalyticsService::Instance(); }
    std::unique_ptr<Recorder> Make(std::string name, Recorder::Start start = Recorder::Start::Pass) {
        return std::make_unique<Recorder>(std::move(name), journal, start);
    }
    // Hands the recorders over to the service and runs the loop until the start is done. Cases
    // then read the journal instead of the recorders. A case that has to look at a start halfway
    // calls Startup itself.
    void Start(std::vector<std::unique_ptr<IAnalytics>> list) {
        auto start = Service().Startup(std::move(list));
        TestSupport::Await(start);
    }
    std::vector<std::unique_ptr<IAnalytics>> List(std::unique_ptr<Recorder> a, std::unique_ptr<Recorder> b,
                                                  std::unique_ptr<Recorder> c) {
        // Filled one by one because an initializer list copies its elements, and a unique_ptr
        // can't be copied.
        std::vector<std::unique_ptr<IAnalytics>> list;
        list.push_back(std::move(a));
        list.push_back(std::move(b));
        list.push_back(std::move(c));
        return list;
    }
    static bool Warned(const std::string& fragment) {
        return TestSupport::LogCapture::Contains(Engine::LogLevel::Warning, fragment);
    }
    std::vector<std::string> journal;
};

TEST_F(AnalyticsTest, EventsBeforeTheStartReachNobody) {
    PayEventData pay;
    Service().TrackPay(pay);
    Service().TrackLogin();
    // Zero here also shows that nothing is left over from an earlier case.
    EXPECT_EQ(Service().BackEndCount(), 0u);
    EXPECT_TRUE(journal.empty());
}

TEST_F(AnalyticsTest, BackEndsStartAndHearEventsInRegistrationOrder) {
    Start(List(Make("Gravity"), Make("Umeng"), Make("Dalmet")));
    PayEventData pay;
    pay.orderId = "o-1";
    pay.payAmount = 600;
    Service().TrackPay(pay);
    Service().TrackSevenTimes();
    // Starts and events both follow the order of the list, and an event reaches all three
    // back-ends before the next one goes out.
    EXPECT_EQ(journal, (std::vector<std::string>{"Gravity.Startup", "Umeng.Startup", "Dalmet.Startup",
                                                 "Gravity.TrackPay o-1", "Umeng.TrackPay o-1",
                                                 "Dalmet.TrackPay o-1", "Gravity.TrackSevenTimes",
                                                 "Umeng.TrackSevenTimes", "Dalmet.TrackSevenTimes"}));
}

TEST_F(AnalyticsTest, AFailingStartDropsThatBackEndOnly) {
    Start(List(Make("Gravity"), Make("Umeng", Recorder::Start::Throw), Make("Dalmet")));
    EXPECT_EQ(Service().BackEndCount(), 2u);
    // The warning names the back-end and quotes the text of its exception.
    EXPECT_TRUE(Warned("Umeng did not start (no host class)"));
    // Umeng's failed start was noted too, so the journal is emptied before the check of who still
    // hears events.
    journal.clear();
    Service().TrackLogin();
    EXPECT_EQ(journal, (std::vector<std::string>{"Gravity.TrackLogin", "Dalmet.TrackLogin"}));
}

TEST_F(AnalyticsTest, AStartThatNeverEndsHoldsTheGameForFiveSecondsAtMost) {
    auto start =
        Service().Startup(List(Make("Gravity", Recorder::Start::Hang), Make("Umeng"), Make("Dalmet")));
    // Just short of the 5 second limit. Only Gravity's start is in the journal: the starts run one
    // after another, so a hanging one holds up those behind it.
    Engine::TestLoop::Seconds(4.5);
    EXPECT_FALSE(start.IsCompleted());
    EXPECT_EQ(journal, (std::vector<std::string>{"Gravity.Startup"}));
    // 5.5 seconds in all, past the limit. The other two start at once, so the whole start is over
    // within this second.
    Engine::TestLoop::Seconds(1.0);
    ASSERT_TRUE(start.IsCompleted());
    EXPECT_TRUE(Warned("Gravity has not started after 5 s"));
    // Still registered: it may finish its start later.
    journal.clear();
    Service().TrackLogin();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Gravity.TrackLogin", "Umeng.TrackLogin", "Dalmet.TrackLogin"}));
}

TEST_F(AnalyticsTest, ABackEndThrowingOnAnEventDoesNotKeepItFromTheOthers) {
    auto umeng = Make("Umeng");
    // Set before the recorder moves into the list, as the service owns it from then on.
    umeng->throwOnEvents = true;
    Start(List(Make("Gravity"), std::move(umeng), Make("Dalmet")));
    journal.clear();
    PayEventData pay;
    pay.orderId = "o-2";
    Service().TrackPay(pay);
    EXPECT_TRUE(Warned("Umeng failed on TrackPay: sdk call failed"));
    // Umeng's entry is there because it is noted before the throw, and Dalmet's shows that the
    // exception did not end the round.
    EXPECT_EQ(journal, (std::vector<std::string>{"Gravity.TrackPay o-2", "Umeng.TrackPay o-2",
                                                 "Dalmet.TrackPay o-2"}));
}

TEST_F(AnalyticsTest, TheProgramRegistersItsBackEndsInOrder) {
    std::vector<std::string> names;
    // Only the names are read; none of these back-ends is started here.
    for (const auto& b : Lumo::Game::Analytics::AnalyticsService::ProgramBackEnds())
        names.push_back(b->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"GravityAnalytics", "UmengAnalytics", "DalmetAnalytics",
                                               "LoggingAnalytics"}));
}

TEST_F(AnalyticsTest, OnTheDesktopTheHostHelperAndTheUnaddressedServiceAreDropped) {
    // The desktop's settings: no service addresses.
    Lumo::Game::Analytics::AnalyticsSetting::Replace({});
    // Called without a list, so the program's own four back-ends are started instead of recorders.
    auto start = Service().Startup();
    TestSupport::Await(start);
    // The settings are shared by the whole process. They are dropped only after the start has
    // finished, so that the start runs with them and later cases don't inherit them.
    Lumo::Game::Analytics::AnalyticsSetting::Unload();
    EXPECT_TRUE(Warned("GravityAnalytics did not start"));
    EXPECT_TRUE(Warned("DalmetAnalytics did not start (no service address is set)"));
    EXPECT_EQ(Service().BackEndCount(), 2u); // Umeng through the engine's SDK, and the log
}

// ---- the day report ----------------------------------------------------------------------------

// Unix seconds of a local date and time.
double Local(int day, int hour, int minute = 0, int second = 0) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0.
    t.tm_year = 2026 - 1900;
    t.tm_mon = 2; // March: no clock change in most zones on these days
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // A negative value lets mktime work out whether summer time applies.
    t.tm_isdst = -1;
    return static_cast<double>(std::mktime(&t));
}

class ReportTest : public AnalyticsTest {
protected:
    void SetUp() override { Start(List(Make("A"), Make("B"), Make("C"))); }
    // The events of one start of the game, on A.
    std::vector<std::string> StartAt(double now) {
        // The journal is emptied, but the stored report time is not. Within a case each call
        // therefore builds on the one before, and the calls have to be made in order of time.
        journal.clear();
        Service().ReportEvent(kCreated, now);
        std::vector<std::string> mine;
        // The prefix test keeps A's entries and substr(2) cuts off "A.". B and C are left out, as
        // they would only repeat the same events.
        for (const auto& e : journal)
            if (e.rfind("A.", 0) == 0) mine.push_back(e.substr(2));
        return mine;
    }
    // Created at 15:00 on the 2nd, so day 2 begins after only nine hours. This tells calendar days
    // from spans of 24 hours: a start at 00:00:01 on the 3rd already counts as day 2.
    const int64_t kCreated = static_cast<int64_t>(Local(2, 15));
};

TEST_F(ReportTest, EachRetentionEventComesWithTheFirstStartOfItsDay) {
    using V = std::vector<std::string>;
    struct Case {
        double now;
        V events;
    };
    // The order of the rows matters: the second start on the 3rd raises no TrackTwice because the
    // row before it has stored a report for that day.
    const Case cases[] = {
        {Local(2, 15, 5), {"TrackLogin"}},                 // the creation day
        {Local(3, 0, 0, 1), {"TrackLogin", "TrackTwice"}}, // just after midnight of day 2
        {Local(3, 23, 59, 59), {"TrackLogin"}},            // day 2 again
        {Local(4, 9), {"TrackLogin", "TrackThrice"}},      // day 3
        {Local(5, 9), {"TrackLogin"}},                     // days 4 to 6 raise none
        {Local(7, 9), {"TrackLogin"}},
        {Local(8, 9), {"TrackLogin", "TrackSevenTimes"}}, // day 7
        {Local(9, 9), {"TrackLogin"}},                    // day 8
    };
    for (const Case& c : cases)
        EXPECT_EQ(StartAt(c.now), c.events) << static_cast<int64_t>(c.now);
}

TEST_F(ReportTest, SkippingTheSecondDayNeverRaisesTwice) {
    EXPECT_EQ(StartAt(Local(2, 16)), (std::vector<std::string>{"TrackLogin"}));
    // The 4th is day 3, so only TrackThrice is raised; the missed day 2 is not made up for.
    EXPECT_EQ(StartAt(Local(4, 16)), (std::vector<std::string>{"TrackLogin", "TrackThrice"}));
}

TEST_F(ReportTest, TheReportTimeKeepsWholeSecondsExactly) {
    // A float would hold this time in 128 s steps and could put it after midnight.
    const double beforeMidnight = Local(3, 23, 59, 30);
    // Called only to store the time; its events don't matter here.
    StartAt(beforeMidnight);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(AnalyticsService::kReportTimeKey),
              std::to_string(static_cast<int64_t>(beforeMidnight)));
    // Just 40 seconds later, but on the next day. Had the stored time been rounded up past
    // midnight, this start would look like the second of its day and lose TrackThrice.
    EXPECT_EQ(StartAt(Local(4, 0, 0, 10)), (std::vector<std::string>{"TrackLogin", "TrackThrice"}));
}

TEST_F(ReportTest, AnOlderClientsFloatIsReadOnceAndKeptAsText) {
    // Rounding to a float moves the time by up to 64 seconds, which from noon can't reach another
    // day.
    const float legacy = static_cast<float>(Local(3, 12));
    Engine::PlayerPrefs::SetFloat(AnalyticsService::kReportTimeKey, legacy);
    // Same day as the stored float: no retention event again.
    EXPECT_EQ(StartAt(Local(3, 18)), (std::vector<std::string>{"TrackLogin"}));
    // The expected text is the rounded float, not 18:00: a second start on the same day leaves the
    // stored time as it was and only its form changes.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(AnalyticsService::kReportTimeKey),
              std::to_string(static_cast<int64_t>(static_cast<double>(legacy))));
    EXPECT_EQ(StartAt(Local(4, 18)), (std::vector<std::string>{"TrackLogin", "TrackThrice"}));
}

} // namespace
} // namespace TelemetryTest
