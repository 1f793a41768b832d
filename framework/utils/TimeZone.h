#pragma once
// The device time zone behind the local calendar. The zone in use is injectable so that tests
// and tools can run the calendar under a fixed zone.
#include <cstdint>
#include <memory>

namespace Lumo::Utils {

struct ZoneOffset {
    int32_t seconds = 0; // local time minus UTC
    bool isDst = false;
};

class TimeZone {
public:
    virtual ~TimeZone() = default;
    // The offset in force at an instant (Unix seconds), daylight saving included.
    virtual ZoneOffset OffsetAt(int64_t unixSeconds) const = 0;
    // The standard offset in seconds, daylight saving left out.
    virtual int32_t StandardOffset() const = 0;

    // The offset that turns a local wall-clock time (seconds since 1970-01-01 local) into UTC. A
    // time that occurs twice when clocks go back counts as standard time; a time skipped when
    // they go forward takes the standard offset.
    int32_t OffsetForLocal(int64_t localSeconds) const;

    // The zone the local calendar follows: the device's unless replaced.
    static std::shared_ptr<const TimeZone> Local();
    // Replaces it (null restores the device's) and returns the one it replaced.
    static std::shared_ptr<const TimeZone> SetLocal(std::shared_ptr<const TimeZone> zone);
};

// The operating system's zone of this process (the TZ variable or the system setting).
class SystemTimeZone final : public TimeZone {
public:
    ZoneOffset OffsetAt(int64_t unixSeconds) const override;
    int32_t StandardOffset() const override;
};

} // namespace Lumo::Utils
