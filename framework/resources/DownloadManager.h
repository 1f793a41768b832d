#pragma once
// Image downloads through two queues that limit how many run at once: one first in, first out,
// the other last in, first out. No retries, time-outs or cancellation.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/web/WebRequest.h"
#include "framework/resources/Texture2D.h"
#include "framework/singleton/MonoSingleton.h"

namespace Lumo::Manager {

class FIFODownloader;
class LIFODownloader;

class DownloadManager : public Singleton::MonoSingleton<DownloadManager> {
public:
    static constexpr std::string_view ClassName = "DownloadManager";
    static constexpr std::string_view FullClassName = "Lumo.Manager.DownloadManager";

    // A finished download. Meant for the onDone call only: take the texture there.
    class Result {
    public:
        explicit Result(Engine::WebRequest::Handle usedRequest) : _usedRequest(std::move(usedRequest)) {}
        const Engine::WebRequest::Handle& GetUsedRequest() const { return _usedRequest; }
        // Null when the received bytes are no image.
        std::unique_ptr<Texture2D> CreateTextureFromReceivedData() const;

    private:
        Engine::WebRequest::Handle _usedRequest;
    };

    struct Request {
        std::string url;
        std::function<void(const Result&)> onDone; // the download succeeded
        std::function<void()> onError;             // it failed (no details)
    };

    // The queues, made on the manager's object on first use.
    class FIFODownloader* FIFODownloader();
    class LIFODownloader* LIFODownloader();

    const char* TypeName() const override { return "DownloadManager"; }

private:
    Engine::Ref<class FIFODownloader> _fifoDownloader;
    Engine::Ref<class LIFODownloader> _lifoDownloader;
};

} // namespace Lumo::Manager
