#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "framework/base/Exceptions.h"
#include "framework/cron/CronObject.h"

using namespace Lumo;
using namespace Lumo::Core::Cron;
using namespace std::chrono_literals;

namespace {

// Something the worker thread signals and the test waits for.
class Latch {
public:
    void Open() {
        std::lock_guard lock(_m);
        _open = true;
        _cv.notify_all();
    }
    bool WaitOpen(std::chrono::milliseconds timeout = 10s) {
        std::unique_lock lock(_m);
        return _cv.wait_for(lock, timeout, [&] { return _open; });
    }

private:
    std::mutex _m;
    std::condition_variable _cv;
    bool _open = false;
};

std::shared_ptr<CronObjectDataContext> YearlyContext() {
    auto context = std::make_shared<CronObjectDataContext>();
    context->Object = std::string("payload");
    context->CronSchedules.push_back(CronSchedule::Parse("0 0 0 1 1 *"));
    return context;
}

TEST(CronObject, AFreshContextFiresSoonAfterStartAndStops) {
    auto context = YearlyContext();
    CronObject cron(context);
    Latch fired;
    std::string log;
    std::mutex logMutex;
    auto note = [&](const char* what) {
        std::lock_guard lock(logMutex);
        log += what;
    };
    cron.OnStarted.Add([&](CronObject&) { note("start;"); });
    cron.OnCronTrigger.Add([&](CronObject& sender) {
        note(&sender == &cron ? "trigger;" : "other;");
        fired.Open();
    });
    cron.OnStopped.Add([&](CronObject&) { note("stop;"); });
    cron.OnThreadAbort.Add([&](CronObject&) { note("abort;"); });

    EXPECT_FALSE(cron.Stop()) << "not running";
    EXPECT_TRUE(cron.Start());
    EXPECT_FALSE(cron.Start()) << "already running";
    ASSERT_TRUE(fired.WaitOpen()) << "missed moments are caught up as one trigger";
    // The next yearly moment is far away: the worker waits until it is told to stop.
    EXPECT_TRUE(cron.Stop());
    EXPECT_FALSE(cron.Stop());
    EXPECT_EQ(log, "start;trigger;stop;");
    EXPECT_GT(cron.LastTrigger(), DateTime()) << "the search starts from the last trigger";
    EXPECT_EQ(std::any_cast<std::string>(cron.Object()), "payload");
}

TEST(CronObject, CanStartAgainAfterAStop) {
    CronObject cron(YearlyContext());
    Latch fired;
    cron.OnCronTrigger.Add([&](CronObject&) { fired.Open(); });
    ASSERT_TRUE(cron.Start());
    ASSERT_TRUE(cron.Stop());
    cron.OnCronTrigger.Remove([](CronObject&) {}); // another listener: nothing removed
    ASSERT_TRUE(cron.Start());
    EXPECT_TRUE(fired.WaitOpen());
    EXPECT_TRUE(cron.Stop());
}

TEST(CronObject, AWorkerStuckInAHandlerIsAbandonedAndReported) {
    auto context = YearlyContext();
    std::weak_ptr<CronObjectDataContext> alive = context;
    Latch entered, release;
    std::string order;
    {
        CronObject cron(std::move(context), 100ms);
        cron.OnCronTrigger.Add([&](CronObject&) {
            entered.Open();
            release.WaitOpen();
        });
        cron.OnCronTrigger.Add([&](CronObject&) { order += "second-handler;"; });
        cron.OnThreadAbort.Add([&](CronObject&) { order += "abort;"; });
        cron.OnStopped.Add([&](CronObject&) { order += "stop;"; });
        ASSERT_TRUE(cron.Start());
        ASSERT_TRUE(entered.WaitOpen());
        EXPECT_TRUE(cron.Stop());
    }
    EXPECT_EQ(order, "abort;stop;");
    release.Open();
    // The abandoned worker ends on its own once its handler returns, calling nothing more.
    for (int i = 0; i < 500 && !alive.expired(); ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(alive.expired());
    EXPECT_EQ(order, "abort;stop;");
}

TEST(CronObject, ContextMustHaveAnObjectAndASchedule) {
    EXPECT_THROW(CronObject(nullptr), ArgumentNullError);
    auto refused = [](std::shared_ptr<CronObjectDataContext> context) -> std::string {
        try {
            CronObject cron(std::move(context));
        } catch (const ArgumentError& e) {
            return e.what();
        }
        return "accepted";
    };
    auto noObject = YearlyContext();
    noObject->Object.reset();
    EXPECT_EQ(refused(noObject), "cronObjectDataContext.Object");
    auto noSchedule = YearlyContext();
    noSchedule->CronSchedules.clear();
    EXPECT_EQ(refused(noSchedule), "cronObjectDataContext.CronSchedules");
}

TEST(CronObject, IdIsARandomVersionFourIdentifier) {
    CronObject a(YearlyContext()), b(YearlyContext());
    EXPECT_NE(a.Id(), b.Id());
    ASSERT_EQ(a.Id().size(), 36u);
    EXPECT_EQ(a.Id()[14], '4');
    EXPECT_NE(std::string("89ab").find(a.Id()[19]), std::string::npos);
}

} // namespace
