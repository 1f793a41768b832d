#pragma once
// Rewarded-video ads. Like a real ad SDK, the events arrive on the SDK's own thread: whoever
// listens must move them to the main thread before touching game state.
#include <atomic>
#include <cstdint>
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

// Showing plays start, then click (when `clicked`), then reward (unless `rewarded` is false), then
// close, on a thread of its own; `rewardAfterClose` raises the reward after the close, `fail` a
// play failure in place of them all.
class FakeAdSdk : public AdSdk {
public:
    std::atomic<bool> ready{true};
    bool rewarded = true;
    bool rewardAfterClose = false;
    bool clicked = false;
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
    int32_t shows = 0;

private:
    std::mutex mutex_;
    AdListener listener_;
    std::vector<std::thread> threads_;
};

// The desktop's ads: every video is ready and watched to its reward, its events raised on a
// thread of their own as a device's SDK raises them.
class DesktopAdSdk final : public FakeAdSdk {
public:
    DesktopAdSdk() { info = {"8", "desktop", 0}; }
};

} // namespace Engine
