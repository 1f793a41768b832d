#pragma once
// Where the frame loop takes real time from: the wall clock, or a virtual clock that tests advance.
#include <chrono>

namespace Engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the clock started.
    virtual double Now() const = 0;
    virtual bool IsVirtual() const = 0;
};

class WallClock final : public Clock {
public:
    WallClock() : start_(std::chrono::steady_clock::now()) {}
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }
    bool IsVirtual() const override { return false; }

private:
    std::chrono::steady_clock::time_point start_;
};

class VirtualClock final : public Clock {
public:
    double Now() const override { return now_; }
    bool IsVirtual() const override { return true; }
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0;
};

} // namespace Engine
