/*
 * Moves requests from a waiting list to a running list and then drops them. The routine made by
 * Start polls, the subclass's DownloadLogic picks which end of the waiting list goes next, and
 * StartDownload runs the picked request in a routine of its own, so polling does not wait for a
 * download.
 */
#include "framework/resources/AbstractDownloader.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tasks/Routines.h"

namespace Lumo::Manager {

void AbstractDownloader::Enqueue(DownloadManager::Request request) {
    queuedRequests.push_back(std::make_shared<DownloadManager::Request>(std::move(request)));
}

void AbstractDownloader::Start() {
    Engine::Routines::Start(this, [this]() -> Engine::Task<> {
        if (MaxConcurrentRequests == 0) MaxConcurrentRequests = DEFAULT_MAX_CONCURRENT_REQUESTS;
        for (;;) {
            if (static_cast<int32_t>(executingRequests.size()) < MaxConcurrentRequests) {
                DownloadLogic();
                co_await Engine::NextFrame();
            } else {
                co_await wait1Sec;
            }
        }
    });
}

void AbstractDownloader::StartDownload(std::shared_ptr<DownloadManager::Request> request) {
    Engine::Routines::Start(this, [this, request]() -> Engine::Task<> {
        // Start counts this list against MaxConcurrentRequests, so the request holds its place
        // from here until the erase at the end.
        executingRequests.push_back(request);
        Engine::WebRequest::Handle web = Engine::WebRequest::Get(request->url);
        const Engine::WebResponse& response = co_await *web;
        // A throwing callback must not keep its place in the queue for ever.
        try {
            if (response.error.empty()) {
                if (request->onDone) request->onDone(DownloadManager::Result(web));
            } else if (request->onError) {
                request->onError();
            }
        } catch (const std::exception& e) {
            Engine::Log::Exception(e);
        }
        // Compares pointers, not contents: of two equal requests only the one that finished gives
        // up its place.
        std::erase(executingRequests, request);
    });
}

void FIFODownloader::DownloadLogic() {
    if (queuedRequests.empty()) return;
    auto request = queuedRequests.front();
    queuedRequests.erase(queuedRequests.begin());
    StartDownload(std::move(request));
}

void LIFODownloader::DownloadLogic() {
    if (queuedRequests.empty()) return;
    auto request = queuedRequests.back();
    queuedRequests.pop_back();
    StartDownload(std::move(request));
}

} // namespace Lumo::Manager
