#pragma once
// Rewarded-video ads. Like a real ad SDK, the events arrive on the SDK's own thread: whoever
// listens must move them to the main thread before touching game state.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Engine {

struct AdInfo {
    std::string networkFirmId;
    std::string adSourceId;
    double ecpm = 0;
};

struct AdListener {
    std::function<void(const std::string& placement, const AdInfo&)> onStart;
    std::function<void(const std::string& placement, const AdInfo&)> onReward;
    std::function<void(const std::string& placement, const AdInfo&)> onClose;
    std::function<void(const std::string& placement, const AdInfo&)> onClick;
    std::function<void(const std::string& placement, int code, const std::string& message)> onError;
};

class AdSdk {
public:
    virtual ~AdSdk() = default;
    virtual void Init(const std::string& appId, const std::string& appKey, const std::string& channel) = 0;
    virtual void SetListener(AdListener listener) = 0;
    virtual void Load(const std::string& placement) = 0;
    virtual bool IsReady(const std::string& placement) = 0;
    virtual void Show(const std::string& placement) = 0;
};

// No ads on the desktop: nothing is ever ready.
class DesktopAdSdk : public AdSdk {
public:
    void Init(const std::string&, const std::string&, const std::string&) override {}
    void SetListener(AdListener) override {}
    void Load(const std::string&) override {}
    bool IsReady(const std::string&) override { return false; }
    void Show(const std::string&) override {}
};

// Showing plays start, then reward (unless `rewarded` is false), then close, on a thread of its own.
class FakeAdSdk : public AdSdk {
public:
    std::atomic<bool> ready{true};
    bool rewarded = true;
    bool fail = false;
    AdInfo info{"8", "fake-source", 12.5};

    ~FakeAdSdk() override { Join(); }
    void Init(const std::string&, const std::string&, const std::string&) override {}
    void SetListener(AdListener l) override {
        std::lock_guard lock(mutex_);
        listener_ = std::move(l);
    }
    void Load(const std::string& placement) override { loads.push_back(placement); }
    bool IsReady(const std::string&) override { return ready; }
    void Show(const std::string& placement) override;
    // Waits for the event threads (tests, and before destruction).
    void Join();

    std::vector<std::string> loads;

private:
    std::mutex mutex_;
    AdListener listener_;
    std::vector<std::thread> threads_;
};

} // namespace Engine
