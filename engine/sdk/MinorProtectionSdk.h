#pragma once
// The minor-protection service: real-name check and play-time limits gate entry to the game.
#include <functional>
#include <string>
#include <vector>

namespace Engine {

struct MinorProtectionConfig {
    std::string gameId;
    bool showSwitchAccount = false;
    bool regionChina = true;
    bool useAccountLogin = true;
};

class MinorProtectionSdk {
public:
    // Result codes the service reports.
    static constexpr int kLoginSuccess = 500;
    static constexpr int kExited = 1000;
    static constexpr int kSwitchAccount = 1001;
    static constexpr int kPeriodRestrict = 1030;
    static constexpr int kDurationLimit = 1050;
    static constexpr int kRealNameStop = 9002;

    using Callback = std::function<void(int code, const std::string& message)>;
    virtual ~MinorProtectionSdk() = default;
    // The callback runs on the main thread, for every code the service reports.
    virtual void Init(const MinorProtectionConfig& config, Callback callback) = 0;
    virtual void Start(const std::string& userIdentifier) = 0;
    virtual void Enter() = 0;
    virtual void Leave() = 0;
    virtual void Exit() = 0;
    virtual int RemainingTimeSeconds() = 0;
};

// The desktop lets the player in at once.
class DesktopMinorProtectionSdk : public MinorProtectionSdk {
public:
    void Init(const MinorProtectionConfig&, Callback cb) override { callback_ = std::move(cb); }
    void Start(const std::string& user) override;
    void Enter() override {}
    void Leave() override {}
    void Exit() override {}
    int RemainingTimeSeconds() override { return 24 * 3600; }

private:
    Callback callback_;
};

// Each Start reports the next scripted code (500 once the script is used up).
class FakeMinorProtectionSdk : public MinorProtectionSdk {
public:
    std::vector<int> codes;
    MinorProtectionConfig config;
    std::vector<std::string> calls; // "start:<user>", "enter", "leave", "exit"
    int remaining = 3600;

    void Init(const MinorProtectionConfig& c, Callback cb) override {
        config = c;
        callback_ = std::move(cb);
    }
    void Start(const std::string& user) override;
    void Enter() override { calls.push_back("enter"); }
    void Leave() override { calls.push_back("leave"); }
    void Exit() override { calls.push_back("exit"); }
    int RemainingTimeSeconds() override { return remaining; }

private:
    Callback callback_;
    size_t next_ = 0;
};

} // namespace Engine
