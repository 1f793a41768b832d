/*
 * Decodes downloaded bytes into a texture and hands out the two queue components, caching each in
 * a reference that is looked up again once it reads null, so a destroyed queue is replaced on the
 * next call.
 */
#include "framework/resources/DownloadManager.h"

#include "framework/resources/AbstractDownloader.h"

namespace Lumo::Manager {

std::unique_ptr<Texture2D> DownloadManager::Result::CreateTextureFromReceivedData() const {
    if (!_usedRequest) return nullptr;
    return Texture2D::Decode(_usedRequest->Response().body);
}

class FIFODownloader* DownloadManager::FIFODownloader() {
    if (_fifoDownloader.IsNull())
        _fifoDownloader = GetSceneObject()->GetOrAddComponent<class FIFODownloader>();
    return _fifoDownloader.Get();
}

class LIFODownloader* DownloadManager::LIFODownloader() {
    if (_lifoDownloader.IsNull())
        _lifoDownloader = GetSceneObject()->GetOrAddComponent<class LIFODownloader>();
    return _lifoDownloader.Get();
}

} // namespace Lumo::Manager
