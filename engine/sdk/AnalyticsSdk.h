/*
 * Defines where analytics events and crash reports go, with versions that write to the log and a
 * sink that keeps its events in memory. Track carries a free set of string properties, TrackPay
 * fixed payment figures; the recording sink turns both into the same entry form, so they can be
 * checked in one ordered list. That sink takes no lock, so its callers must not use it from
 * several threads at once.
 */
#pragma once
// Analytics back-ends and crash reporting. The desktop writes them to the log.
#include <map>
#include <string>
#include <vector>

namespace Engine {

using AnalyticsProperties = std::map<std::string, std::string>;

// SetLogEnabled has an empty body, so a sink without log output of its own need not override it.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual std::string Name() const = 0;
    // The SDK's own log output.
    virtual void SetLogEnabled(bool) {}
    virtual void Init(const std::string& appKey, const std::string& channel) = 0;
    virtual void Track(const std::string& event, const AnalyticsProperties& properties) = 0;
    virtual void TrackPay(double cash, int source, const std::string& item, int amount, double price) = 0;
};

// The name prefixes each line, which tells several sinks apart in one log. SetLogEnabled is not
// overridden, so it does not silence these lines.
class LogAnalyticsSink : public AnalyticsSink {
public:
    explicit LogAnalyticsSink(std::string name) : name_(std::move(name)) {}
    std::string Name() const override { return name_; }
    void Init(const std::string& appKey, const std::string& channel) override;
    void Track(const std::string& event, const AnalyticsProperties& properties) override;
    void TrackPay(double cash, int source, const std::string& item, int amount, double price) override;

private:
    std::string name_;
};

// Entries pile up in call order until the owner clears them; a second Init overwrites the key and
// channel but leaves the entries.
class RecordingAnalyticsSink : public AnalyticsSink {
public:
    struct Entry {
        std::string event;
        AnalyticsProperties properties;
    };
    explicit RecordingAnalyticsSink(std::string name = "recording") : name_(std::move(name)) {}
    std::string Name() const override { return name_; }
    void SetLogEnabled(bool on) override { logEnabled = on; }
    void Init(const std::string& appKey, const std::string& channel) override {
        initKey = appKey;
        initChannel = channel;
    }
    void Track(const std::string& event, const AnalyticsProperties& p) override {
        events.push_back({event, p});
    }
    void TrackPay(double cash, int source, const std::string& item, int amount, double price) override {
        // std::to_string writes a double with six decimals, so a price of 6 is recorded as
        // "6.000000" and must be compared in that form.
        events.push_back({"pay",
                          {{"cash", std::to_string(cash)},
                           {"source", std::to_string(source)},
                           {"item", item},
                           {"amount", std::to_string(amount)},
                           {"price", std::to_string(price)}}});
    }
    std::string initKey, initChannel;
    bool logEnabled = true;
    std::vector<Entry> events;

private:
    std::string name_;
};

class CrashReporter {
public:
    virtual ~CrashReporter() = default;
    virtual void Init(const std::string& appId, const std::string& channel, const std::string& version) = 0;
    virtual void EnableExceptionHandler() = 0;
    virtual void ReportException(const std::string& message) = 0;
};

class LogCrashReporter : public CrashReporter {
public:
    void Init(const std::string& appId, const std::string& channel, const std::string& version) override;
    // Raises the flag and nothing more; messages reach the log through ReportException.
    void EnableExceptionHandler() override { handlerEnabled = true; }
    void ReportException(const std::string& message) override;
    bool handlerEnabled = false;
};

} // namespace Engine
