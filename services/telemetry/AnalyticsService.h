#pragma once
// The one entry point of analytics: every event raised here goes, unchanged and in registration
// order, to each registered back-end. The back-ends register at the start after login; before it
// an event reaches nobody.
//
// A back-end never holds the game up: each start runs on its own, a start that fails is logged and
// that back-end dropped, and a start still running after kStartupSeconds (real time) is left to
// finish by itself while the game goes on. A back-end that throws during an event is logged and
// the others still get it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tasks/Task.h"
#include "framework/singleton/Singleton.h"
#include "services/telemetry/IAnalytics.h"

namespace Lumo::Game::Analytics {

class AnalyticsService final : public Lumo::Singleton::Singleton<AnalyticsService>, public IAnalytics {
    friend class Lumo::Singleton::SingletonCreator;
    AnalyticsService() = default;

public:
    static constexpr std::string_view ClassName = "AnalyticsService";
    static constexpr double kStartupSeconds = 5;
    // The preference of the last day report: whole Unix seconds as decimal text (an older
    // client kept them as a float, which is read once and replaced).
    static constexpr std::string_view kReportTimeKey = "Lumo.ReportTime";

    // The back-ends this program is built with, in their order: Gravity Engine, Umeng, Dalmet,
    // then the log.
    static std::vector<std::unique_ptr<IAnalytics>> ProgramBackEnds();

    std::string Name() const override { return std::string(ClassName); }
    // Registers the program's back-ends and starts them one after the other.
    Engine::Task<void> Startup() override;
    // The same with the given back-ends (tests, tools).
    Engine::Task<void> Startup(std::vector<std::unique_ptr<IAnalytics>> backEnds);

    void Track(const std::string& eventName, const Properties* properties) override;
    void TrackPay(const PayEventData& data) override;
    void TrackAdShow(const AdShowEventData& data) override;
    void TrackRegister() override;
    void TrackLogin() override;
    void TrackLogout() override;
    void TrackTwice() override;
    void TrackThrice() override;
    void TrackSevenTimes() override;

    // The loader's report after the minor-protection gate: the login, then at most once per
    // local calendar day the retention event of the account's day (2, 3 or 7), counted from
    // local midnight of its creation (Unix seconds) to `now` (Unix seconds, game clock).
    void ReportEvent(int64_t createAtUnixTime, double now);

    // The registered back-ends, in order.
    size_t BackEndCount() const { return analytics_.size(); }

private:
    void FanOut(std::string_view what, const std::function<void(IAnalytics&)>& call);

    std::vector<std::unique_ptr<IAnalytics>> analytics_;
};

} // namespace Lumo::Game::Analytics
