/*
 * Adapts CloudService, TapTapService, Loader, UIManager and PluginBridgeService to the interfaces
 * that the loader and the storage manager work with. The classes hold no state of their own: a
 * call hands its arguments to the service, awaits the reply where there is one and puts it into
 * the type the interface asks for. Save replies go through AnswerOf, which gives their errors one
 * form. The classes are local to this file, so the Make functions at the end are the way to get
 * them.
 */
#include "startup/loader/CloudAdapters.h"

#include <exception>
#include <tuple>
#include <utility>

#include "engine/core/Log.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/views/UIManagerExtension.h"
#include "startup/backend/CloudService.h"
#include "startup/backend/TapTapService.h"
#include "startup/loader/Loader.h"
#include "startup/platform/PluginBridgeService.h"

namespace Lumo::Game {
namespace {

using namespace Service;
using namespace Service::Protocol;

// noAnswer is worked out from the message text, not from the error code, so the message has to
// arrive here unchanged.
Storage::SaveCloudAnswer AnswerOf(const ResponseBase& r) {
    Storage::SaveCloudAnswer a;
    a.errorCode = static_cast<int32_t>(r.errorCode);
    a.errorName = ErrorCodeName(r.errorCode);
    a.errorMessage = r.errorMessage;
    a.noAnswer = TapTapService::DidNotAnswer(r.errorMessage);
    return a;
}

class CloudSaveAdapter final : public Storage::ISaveCloud {
public:
    Engine::Task<Storage::SaveCloudInfo> GetGameSaveInfoV2(int32_t userId) override {
        auto call = CloudService::GetGameSaveInfoV2(userId);
        GetGameSaveInfoResp r = co_await call;
        Storage::SaveCloudInfo info;
        // Assigns only the base part of info; url, hash and progress have to be filled in
        // separately.
        static_cast<Storage::SaveCloudAnswer&>(info) = AnswerOf(r);
        info.url = std::move(r.url);
        info.hash = std::move(r.hash);
        info.progress = r.progress;
        co_return info;
    }
    Engine::Task<Storage::SaveCloudDownload> DownloadGameSaveV2(Storage::SaveCloudInfo info) override {
        // Rebuilds the reply that GetGameSaveInfoV2 took apart, because the service call takes
        // that type. Only the code, url, hash and progress go back; the error texts do not.
        GetGameSaveInfoResp r;
        r.errorCode = static_cast<ErrorCode>(info.errorCode);
        r.url = std::move(info.url);
        r.hash = std::move(info.hash);
        r.progress = info.progress;
        auto call = CloudService::DownloadGameSaveV2(std::move(r));
        auto [answer, bytes] = co_await call;
        // A failed hash check is recognised by its exact message alone, so rewording or wrapping
        // that text on the way would make damaged come out false.
        const bool damaged = answer.errorMessage == CloudService::kSaveHashMismatch;
        co_return Storage::SaveCloudDownload{AnswerOf(answer), std::move(bytes), damaged};
    }
    // The arguments come by value because a coroutine keeps its parameters in its frame;
    // references could dangle once it is suspended.
    Engine::Task<Storage::SaveCloudAnswer> UploadGameSaveV3(int32_t userId, std::string authId,
                                                            std::vector<uint8_t> bytes,
                                                            int32_t progress) override {
        auto call = CloudService::UploadGameSaveV3(userId, std::move(authId), std::move(bytes), progress);
        ResponseBase r = co_await call;
        co_return AnswerOf(r);
    }
};

class LoginRecord final : public Storage::ILoginRecord {
public:
    // Without login information the player counts as a visitor, and AuthId gives an empty text.
    // Both ask the Loader on each call, so nothing here goes stale when the login changes.
    bool IsVisitor() const override {
        auto info = Loader::TryInfo();
        return !info || info->authSource == AuthSource::Visitor;
    }
    std::string AuthId() const override {
        auto info = Loader::TryInfo();
        return info ? info->authId : std::string();
    }
};

class StorageDialogs final : public Storage::IStorageDialogs {
public:
    // Does not wait for the player: the opening task is let go, and the answer comes through
    // onPress from the single confirm button.
    void ShowAlert(std::string content, std::string buttonText, std::function<void()> onPress) override {
        auto p = std::make_shared<UI::UIAlertViewParam>();
        p->content = std::move(content);
        p->btnConfirmText = std::move(buttonText);
        p->btnConfirmCallback = std::move(onPress);
        p->onlyOneButton = true;
        auto open = UI::UIManagerExtension::ShowAlert(Lumo::UI::UIManager::Instance(), std::move(p));
        open.Forget();
    }
    void ExitGame() override { PluginBridgeService::ExitGame(); }
    void ShowToast(std::string content) override {
        // Without a UI manager the message is dropped silently.
        if (auto* ui = Lumo::UI::UIManager::Instance()) ui->ShowToast(std::move(content));
    }
};

class CloudLoaderBackend final : public ILoaderBackend {
public:
    Engine::Task<VersionCheck> CheckVersionUpdate() override {
        auto call = CloudService::CheckVersionUpdate();
        auto [update, forced, info] = co_await call;
        co_return VersionCheck{update, forced, std::move(info)};
    }
    // A failed reading becomes a result with ok false and the reason in failure, so the caller
    // needs no handler for it.
    Engine::Task<ServerTime> GetServerUnixTime() override {
        ServerTime time;
        try {
            // time lives in the coroutine frame, so the pointer to its failure field stays valid
            // while the call is suspended.
            auto call = TapTapService::GetServerUnixTime(&time.failure);
            std::tie(time.ok, time.seconds) = co_await call;
        } catch (const Engine::OperationCanceledException&) {
            // Stands before the general handler so that a cancellation reaches the caller as an
            // exception and not as a failed reading.
            throw;
        } catch (const std::exception& e) {
            Engine::Log::Warning(std::string("[Loader] the server time cannot be read: ") + e.what());
            time = {false, 0, e.what()};
        }
        co_return time;
    }
    // Neither this call nor QueryUser2 has a handler, so an exception from the service reaches the
    // caller.
    Engine::Task<CreateUserResp2> CreateUser2(AuthSource authSource, std::string authId,
                                              std::string unionId) override {
        auto call = CloudService::CreateUser2(authSource, std::move(authId), std::move(unionId));
        co_return co_await call;
    }
    Engine::Task<QueryUserResp2> QueryUser2(QueryUserReq req) override {
        auto call = CloudService::QueryUser2(std::move(req));
        co_return co_await call;
    }
};

} // namespace

std::shared_ptr<Storage::ISaveCloud> MakeCloudSaveAdapter() {
    return std::make_shared<CloudSaveAdapter>();
}

Storage::StorageServices MakeStorageServices() {
    // Filled by position: the save cloud, the login record, then the dialogs.
    return {MakeCloudSaveAdapter(), std::make_shared<LoginRecord>(), std::make_shared<StorageDialogs>()};
}

std::shared_ptr<ILoaderBackend> MakeCloudLoaderBackend() {
    return std::make_shared<CloudLoaderBackend>();
}

} // namespace Lumo::Game
