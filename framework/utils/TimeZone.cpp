#include "framework/utils/TimeZone.h"
#include "engine/core/ProcessReset.h"

#include <ctime>
#include <mutex>

namespace Lumo::Utils {
namespace {

std::mutex g_mutex;
std::shared_ptr<const TimeZone>& Current() {
    static std::shared_ptr<const TimeZone> zone = std::make_shared<SystemTimeZone>();
    return zone;
}

constexpr int64_t kDay = 86400;

} // namespace

int32_t TimeZone::OffsetForLocal(int64_t localSeconds) const {
    // Offsets a day either side bracket any single transition near this time.
    const int32_t candidates[2] = {OffsetAt(localSeconds - kDay).seconds,
                                   OffsetAt(localSeconds + kDay).seconds};
    bool found = false;
    ZoneOffset best;
    for (int i = 0; i < 2; ++i) {
        if (i == 1 && candidates[1] == candidates[0]) break;
        const ZoneOffset at = OffsetAt(localSeconds - candidates[i]);
        if (at.seconds != candidates[i]) continue;
        if (!found || (best.isDst && !at.isDst)) best = at;
        found = true;
    }
    return found ? best.seconds : StandardOffset();
}

std::shared_ptr<const TimeZone> TimeZone::Local() {
    std::lock_guard lock(g_mutex);
    return Current();
}

std::shared_ptr<const TimeZone> TimeZone::SetLocal(std::shared_ptr<const TimeZone> zone) {
    if (!zone) zone = std::make_shared<SystemTimeZone>();
    std::lock_guard lock(g_mutex);
    std::swap(Current(), zone);
    return zone;
}

ZoneOffset SystemTimeZone::OffsetAt(int64_t unixSeconds) const {
    const auto t = static_cast<time_t>(unixSeconds);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return {};
    return {static_cast<int32_t>(tm.tm_gmtoff), tm.tm_isdst > 0};
}

int32_t SystemTimeZone::StandardOffset() const {
    // The rules in force now: whichever of now and half a year either side is not summer time.
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    for (int64_t probe : {now, now - 182 * kDay, now + 182 * kDay}) {
        ZoneOffset o = OffsetAt(probe);
        if (!o.isDst) return o.seconds;
    }
    return OffsetAt(now).seconds - 3600;
}

namespace {
const Engine::ProcessReset kReset([] {
    std::lock_guard lock(g_mutex);
    Current() = std::make_shared<SystemTimeZone>();
});
} // namespace

} // namespace Lumo::Utils
