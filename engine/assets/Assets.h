#pragma once
// The asset system: loads by catalogue key with one shared load per key, scenes from scene files,
// the catalogues themselves and their update from a second content folder (standing for remote
// content), with the download of what an update needs.
//
// Loads read their file when they complete: in the frame after the request, in the update phase
// after the behaviours' updates, or at once through WaitForCompletion(). A failed load gives
// a handle with status Failed, a null result and an error text (also logged); it never throws.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/AsyncOperation.h"
#include "engine/assets/ContentCatalog.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace Engine {

class SceneObject;
namespace detail {
class AssetService;
}

// A scene loaded from a scene file. With activation held back its objects exist but stay asleep
// until ActivateAsync().
class SceneInstance : public std::enable_shared_from_this<SceneInstance> {
public:
    Scene* GetScene() const;
    bool IsActivated() const { return activated_; }
    // Wakes the scene's objects (once) and announces the scene as loaded; completes on the next
    // frame like a load.
    AsyncOperationHandle<void> ActivateAsync();

private:
    friend class Assets;
    friend class detail::AssetService;
    int sceneHandle_ = 0;
    LoadSceneMode mode_ = LoadSceneMode::Single;
    bool activated_ = false;
    std::vector<std::pair<Ref<SceneObject>, bool>> roots_; // with their own active flags
    void Activate();
};

// The outcome of a check for newer catalogues.
struct CatalogCheckResult {
    bool succeeded = false;
    std::vector<std::string> catalogIds; // catalogues with a newer version in the remote folder
    std::string error;
};

class Assets {
public:
    // Reads the built-in catalogue (Application::ContentPath()/catalog.json) and any catalogue
    // updates kept in the catalogue cache. Runs by itself on first use; later calls do nothing.
    // False when the built-in catalogue is missing or malformed (the reason is logged).
    static bool Initialize();

    // ---- loads by key ----------------------------------------------------------------------
    // One shared load per key: a key that is loading or loaded gives the same operation with one
    // more reference. T must be the entry's kind (or Object / Asset for any kind); another type
    // gives a failed handle and an error log.
    template <class T = Object> static AsyncOperationHandle<T> LoadAssetAsync(std::string_view key) {
        static_assert(std::is_base_of_v<Object, T>, "assets are Engine objects");
        return detail::HandleAccess::Make<T>(LoadByKey(key, typeid(T)));
    }
    // Whether a load of the key is loading or loaded right now.
    static bool IsLoaded(std::string_view key);
    // Number of keys with a live load.
    static int LoadedCount();

    // An operation that is already finished: succeeded, or failed when `error` is not empty. It
    // does not own `result`.
    template <class T>
    static AsyncOperationHandle<T> CreateCompletedOperation(T* result, std::string error = {}) {
        return detail::HandleAccess::Make<T>(
            MakeCompleted(typeid(T), std::is_base_of_v<Object, T>, ObjectOf(result),
                          const_cast<void*>(static_cast<const void*>(result)), std::move(error)));
    }
    // Finishes after `dependency`: then `fn` gets it and gives the operation whose outcome the
    // chain takes over. The chain holds a reference on both and gives them back when it is
    // released. A throwing `fn` fails the chain with the exception's text.
    template <class T, class D, class F>
    static AsyncOperationHandle<T> CreateChainOperation(const AsyncOperationHandle<D>& dependency, F&& fn) {
        auto wrapped = [f = std::forward<F>(fn)](const std::shared_ptr<detail::OperationState>& dep)
            -> std::shared_ptr<detail::OperationState> {
            AsyncOperationHandle<T> inner = f(detail::HandleAccess::Make<D>(dep));
            return detail::HandleAccess::State(inner);
        };
        return detail::HandleAccess::Make<T>(MakeChain(typeid(T), std::is_base_of_v<Object, T>,
                                                       detail::HandleAccess::State(dependency),
                                                       std::move(wrapped)));
    }

    // ---- scenes ----------------------------------------------------------------------------
    // Loads the scene file of a "Scene" entry into a new scene. Single first unloads every scene
    // but the persistent one and makes the new scene active; Additive leaves the active scene.
    // Without activateOnLoad the objects stay asleep until SceneInstance::ActivateAsync().
    // Loads complete in the order they were asked for; `priority` is accepted and not used. Giving
    // back the handle leaves the scene loaded: UnloadSceneAsync unloads it.
    static AsyncOperationHandle<SceneInstance> LoadSceneAsync(std::string_view key,
                                                              LoadSceneMode mode = LoadSceneMode::Single,
                                                              bool activateOnLoad = true, int priority = 100);
    // Unloads the scene of a scene load on the next frame; with autoReleaseHandle the load's
    // handle is given back once the scene is gone.
    static AsyncOperationHandle<SceneInstance> UnloadSceneAsync(AsyncOperationHandle<SceneInstance> load,
                                                                bool autoReleaseHandle = true);
    // Unloads the loaded scene of that name on the next frame, however it was made. A name that is
    // not loaded (already unloaded, say) does nothing and succeeds: callers on give-up paths may not
    // know whether it still is. The persistent scene stays.
    static AsyncOperationHandle<void> UnloadSceneAsync(std::string_view sceneName);

    // ---- catalogues ------------------------------------------------------------------------
    // The installed catalogues in lookup order (the built-in first); a key resolves in the first
    // that has it.
    static std::vector<const ContentCatalog*> Catalogs();
    // Installs a catalogue: it replaces the installed one with the same id, or comes last.
    static const ContentCatalog* AddCatalog(std::unique_ptr<ContentCatalog> catalog);
    // Where the key's file is read from; empty when no catalogue has it.
    static std::optional<ResourceLocation> Locate(std::string_view key);
    // Every entry carrying the label, over all catalogues, in catalogue then entry order.
    static std::vector<ResourceLocation> LocationsOfLabel(std::string_view label);

    // ---- content update --------------------------------------------------------------------
    // The folder whose catalog.json and files stand for the remote content ("" : none).
    static void SetRemoteContentPath(std::filesystem::path folder);
    static const std::filesystem::path& RemoteContentPath();
    // Reads the remote catalogue and gives the ids of installed catalogues it is newer than.
    static CatalogCheckResult CheckForCatalogUpdates();
    // Installs the remote catalogues of those ids and keeps a copy in the catalogue cache; gives
    // the installed catalogues (empty with `error` set when one cannot be read).
    static std::vector<const ContentCatalog*> UpdateCatalogs(const std::vector<std::string>& catalogIds,
                                                             std::string* error = nullptr);
    // Bytes still to download for the keys' files (each file counted once).
    static int64_t GetDownloadSize(const std::vector<std::string>& keys);
    // Copies the files the keys need from the remote folder into the content cache, over several
    // frames; the handle's download status reports the bytes. A missing or unreadable remote file
    // fails the download with an error naming it.
    static AsyncOperationHandle<void> DownloadDependenciesAsync(const std::vector<std::string>& keys);
    // Bytes copied per frame by a download (a stand-in for bandwidth); 0: everything at once.
    static void SetDownloadBytesPerFrame(int64_t bytes);
    // Folders under Application::PersistentDataPath(): updated catalogues and downloaded files.
    static std::filesystem::path CatalogCachePath();
    static std::filesystem::path ContentCachePath();

private:
    static std::shared_ptr<detail::OperationState> LoadByKey(std::string_view key, std::type_index type);
    static std::shared_ptr<detail::OperationState>
    MakeCompleted(std::type_index type, bool isObject, Object* object, void* value, std::string error);
    using ChainFn = std::function<std::shared_ptr<detail::OperationState>(
        const std::shared_ptr<detail::OperationState>&)>;
    static std::shared_ptr<detail::OperationState>
    MakeChain(std::type_index type, bool isObject, const std::shared_ptr<detail::OperationState>& dependency,
              ChainFn fn);
    template <class T> static Object* ObjectOf(T* p) {
        if constexpr (std::is_base_of_v<Object, T>)
            return const_cast<std::remove_const_t<T>*>(p);
        else
            return nullptr;
    }
};

} // namespace Engine
