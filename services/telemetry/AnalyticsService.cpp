/*
 * Passes each analytics event on to a list of back-ends and decides when a day's retention event
 * is due. Startup fills the list and then starts its entries one by one, each raced against a time
 * limit; a back-end that fails within the limit leaves the list. The Track methods go through
 * FanOut, which keeps one back-end's exception from reaching the others or the caller. ReportEvent
 * adds a stored time, so that retention is looked at once per local day across restarts.
 */
#include "services/telemetry/AnalyticsService.h"

#include <charconv>
#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tasks/Waits.h"
#include "engine/tasks/WhenAll.h"
#include "framework/utils/TimeUtil.h"
#include "services/telemetry/DalmetAnalytics.h"
#include "services/telemetry/GravityAnalytics.h"
#include "services/telemetry/LoggingAnalytics.h"
#include "services/telemetry/UmengAnalytics.h"

namespace Lumo::Game::Analytics {
namespace {

// Ends with the back-end's start, a failure kept in `failed` rather than thrown.
Engine::Task<void> GuardedStart(IAnalytics& backEnd, std::shared_ptr<bool> failed) {
    // The call and the wait are both inside the try, since a back-end may throw before it returns
    // its task as well as while the task runs. The flag is shared because this task can outlive
    // the loop round in Startup that made it.
    try {
        auto start = backEnd.Startup();
        co_await start;
    } catch (const std::exception& e) {
        *failed = true;
        Engine::Log::Warning("analytics: " + backEnd.Name() + " did not start (" + e.what() +
                             "); it gets no events");
    } catch (...) {
        *failed = true;
        Engine::Log::Warning("analytics: " + backEnd.Name() + " did not start; it gets no events");
    }
}

// Wraps the delay as a task of the same type as GuardedStart, so both can go into one WhenAny.
// Real time keeps the limit at its length whatever the game's time scale is.
Engine::Task<void> RealSeconds(double seconds) {
    auto wait = Engine::Delay(seconds, Engine::DelayType::Realtime);
    co_await wait;
}

void StoreReport(double unixSeconds) {
    using Engine::PlayerPrefs;
    // The key may still hold an older client's float, so it is removed before the text is written.
    PlayerPrefs::DeleteKey(AnalyticsService::kReportTimeKey);
    // The fraction is cut off: 1700000000.9 is kept as "1700000000".
    PlayerPrefs::SetString(AnalyticsService::kReportTimeKey,
                           std::to_string(static_cast<int64_t>(unixSeconds)));
    PlayerPrefs::Save();
}

// The last report's Unix seconds; 0 when none was made. An older client's float is read this
// once and kept as text from now on.
double LastReport() {
    using Engine::PlayerPrefs;
    const std::string stored = PlayerPrefs::GetString(AnalyticsService::kReportTimeKey);
    // Empty text means either no key at all or a value that is not text; HasKey tells the two
    // apart.
    if (stored.empty()) {
        if (!PlayerPrefs::HasKey(AnalyticsService::kReportTimeKey)) return 0;
        const double legacy = PlayerPrefs::GetFloat(AnalyticsService::kReportTimeKey, 0);
        StoreReport(legacy);
        return legacy;
    }
    int64_t seconds = 0;
    auto [end, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), seconds);
    // The whole text must be a number in range. Something like "12x" gives 0, which ReportEvent
    // treats as no report made yet.
    return ec == std::errc() && end == stored.data() + stored.size() ? static_cast<double>(seconds) : 0;
}

} // namespace

std::vector<std::unique_ptr<IAnalytics>> AnalyticsService::ProgramBackEnds() {
    std::vector<std::unique_ptr<IAnalytics>> list;
    list.push_back(std::make_unique<GravityAnalytics>());
    list.push_back(std::make_unique<UmengAnalytics>());
    list.push_back(std::make_unique<DalmetAnalytics>());
    // The desktop's own view of the events.
    list.push_back(std::make_unique<LoggingAnalytics>());
    return list;
}

Engine::Task<void> AnalyticsService::Startup() {
    return Startup(ProgramBackEnds());
}

Engine::Task<void> AnalyticsService::Startup(std::vector<std::unique_ptr<IAnalytics>> backEnds) {
    // Plain pointers are kept for the start loop because analytics_ loses entries while it runs.
    // Moving a unique_ptr does not move its object, so they stay valid.
    std::vector<IAnalytics*> starting;
    for (auto& b : backEnds) {
        if (!b) continue;
        starting.push_back(b.get());
        // Back-ends are added to the list before the first start is awaited, so an event raised
        // meanwhile also reaches those still waiting for their turn. A null entry is skipped.
        analytics_.push_back(std::move(b));
    }
    // One after the other, so the waits add up: four back-ends that all hang cost 4 x 5 = 20
    // seconds.
    for (IAnalytics* backEnd : starting) {
        auto failed = std::make_shared<bool>(false);
        auto start = GuardedStart(*backEnd, failed);
        auto limit = RealSeconds(kStartupSeconds);
        auto first = Engine::WhenAny(std::move(start), std::move(limit));
        // The result is the position of the task that ended first: 0 for the start, 1 for the
        // limit.
        const size_t ended = co_await first;
        if (*failed) {
            // Found by pointer, since earlier removals shift the positions. The guard sets the
            // flag only in its last steps, after the back-end's own start has ended.
            std::erase_if(analytics_, [backEnd](const auto& b) { return b.get() == backEnd; });
        } else if (ended != 0) {
            // A slow back-end stays in the list and gets events although its start is still
            // running.
            Engine::Log::Warning("analytics: " + backEnd->Name() + " has not started after " +
                                 std::to_string(static_cast<int>(kStartupSeconds)) +
                                 " s; the game goes on without waiting for it");
        }
    }
}

void AnalyticsService::FanOut(std::string_view what, const std::function<void(IAnalytics&)>& call) {
    // Position and size are read afresh each round, so a list that grows during a call leaves no
    // stale iterator.
    for (size_t i = 0; i < analytics_.size(); ++i) {
        IAnalytics& backEnd = *analytics_[i];
        try {
            call(backEnd);
        } catch (const std::exception& e) {
            Engine::Log::Warning("analytics: " + backEnd.Name() + " failed on " + std::string(what) + ": " +
                                 e.what());
        } catch (...) {
            Engine::Log::Warning("analytics: " + backEnd.Name() + " failed on " + std::string(what));
        }
    }
}

void AnalyticsService::Track(const std::string& eventName, const Properties* properties) {
    // The lambda may capture by reference because FanOut runs it before returning; a null
    // properties pointer is passed on as it is.
    FanOut("Track", [&](IAnalytics& a) { a.Track(eventName, properties); });
}
void AnalyticsService::TrackPay(const PayEventData& data) {
    FanOut("TrackPay", [&](IAnalytics& a) { a.TrackPay(data); });
}
void AnalyticsService::TrackAdShow(const AdShowEventData& data) {
    FanOut("TrackAdShow", [&](IAnalytics& a) { a.TrackAdShow(data); });
}
void AnalyticsService::TrackRegister() {
    FanOut("TrackRegister", [](IAnalytics& a) { a.TrackRegister(); });
}
void AnalyticsService::TrackLogin() {
    FanOut("TrackLogin", [](IAnalytics& a) { a.TrackLogin(); });
}
void AnalyticsService::TrackLogout() {
    FanOut("TrackLogout", [](IAnalytics& a) { a.TrackLogout(); });
}
void AnalyticsService::TrackTwice() {
    FanOut("TrackTwice", [](IAnalytics& a) { a.TrackTwice(); });
}
void AnalyticsService::TrackThrice() {
    FanOut("TrackThrice", [](IAnalytics& a) { a.TrackThrice(); });
}
void AnalyticsService::TrackSevenTimes() {
    FanOut("TrackSevenTimes", [](IAnalytics& a) { a.TrackSevenTimes(); });
}

// The time is kept as whole seconds in text: a 32-bit float holds today's Unix times only in
// 128 s steps, which can put a report near midnight on the wrong day.
void AnalyticsService::ReportEvent(int64_t createAtUnixTime, double now) {
    // Comes before the day check, so the login is sent on every call and only the retention part
    // is limited to once a day.
    TrackLogin();
    const double last = LastReport();
    if (last > 0 && Utils::TimeUtil::IsLocalSameDay(last, now)) return;
    // Stored before the span is looked at, so a day without a retention event, such as a span of
    // 4, is also marked as done.
    StoreReport(now);
    switch (Utils::TimeUtil::GetCrossDaysSpan(static_cast<double>(createAtUnixTime), now)) {
    case 2:
        TrackTwice();
        break;
    case 3:
        TrackThrice();
        break;
    case 7:
        TrackSevenTimes();
        break;
    default:
        break;
    }
}

} // namespace Lumo::Game::Analytics
