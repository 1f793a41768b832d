#pragma once
// One download queue: a routine starts at most one waiting request per frame while fewer than
// MaxConcurrentRequests run, and looks again once a second (real time) while the queue is full.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tasks/Waits.h"
#include "framework/resources/DownloadManager.h"

namespace Lumo::Manager {

class AbstractDownloader : public Engine::Behaviour {
public:
    static constexpr int32_t DEFAULT_MAX_CONCURRENT_REQUESTS = 20;

    // 0 when the queue starts means DEFAULT_MAX_CONCURRENT_REQUESTS.
    int32_t MaxConcurrentRequests = 0;

    // Not checked: the same request queued twice is downloaded twice.
    void Enqueue(DownloadManager::Request request);

    std::vector<std::shared_ptr<DownloadManager::Request>> queuedRequests;
    std::vector<std::shared_ptr<DownloadManager::Request>> executingRequests;

protected:
    // Starts the next waiting request, if any.
    virtual void DownloadLogic() = 0;
    void Start() override;
    // One routine per request; destroying the queue drops it without a callback.
    void StartDownload(std::shared_ptr<DownloadManager::Request> request);

private:
    Engine::FrameWait wait1Sec = Engine::Delay(1.0, Engine::DelayType::Realtime);
};

class FIFODownloader final : public AbstractDownloader {
public:
    const char* TypeName() const override { return "FIFODownloader"; }

protected:
    void DownloadLogic() override;
};

class LIFODownloader final : public AbstractDownloader {
public:
    const char* TypeName() const override { return "LIFODownloader"; }

protected:
    void DownloadLogic() override;
};

} // namespace Lumo::Manager
