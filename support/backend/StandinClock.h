#pragma once
// The stand-in's one clock: every time it reads (day boundaries, the settlement window, order
// timeouts, the server date, signature stamps) comes from here. It runs at real speed from the
// machine's time, or from a start instant given when the stand-in was launched, and an
// administration move shifts it as a whole.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace Backend {

class StandinClock {
public:
    // Unix milliseconds now.
    int64_t NowMs() const;
    // Unix seconds now.
    int64_t Now() const { return FloorDiv(NowMs(), 1000); }

    // From now on the clock reads `unixSeconds` and runs on at real speed.
    void StartAt(int64_t unixSeconds);
    // Moves the clock by `seconds` (either way), keeping its pace.
    void Move(int64_t seconds) { offsetMs_ += seconds * 1000; }
    int64_t Moved() const { return offsetMs_ / 1000; }
    void SetMoved(int64_t seconds) { offsetMs_ = seconds * 1000; }

    // "YYYY-MM-DD HH:MM:SS" in local time as Unix seconds; none when it is no such instant.
    static std::optional<int64_t> ParseLocal(const std::string& text);

private:
    static int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

    std::atomic<bool> started_{false};
    std::atomic<int64_t> startMs_{0};
    std::atomic<int64_t> steadyStartMs_{0};
    std::atomic<int64_t> offsetMs_{0};
};

} // namespace Backend
