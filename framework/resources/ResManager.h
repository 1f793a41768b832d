#pragma once
// The one front end to the asset system. Everything is loaded, instantiated and released by key:
// - one shared load per key: a request for a key that is loading or loaded reuses that load;
// - every load request (asset, component, atlas) is one user of its key and each Unload(key) ends
//   one; the key is unloaded when its last user lets go, so one caller never frees what another
//   still uses. Instances and sprites taken from a cached atlas are no users: instances hold the
//   key while they live, and a key nothing loaded goes with its first Unload;
// - a failed load gives null, never an error, and is not kept, so the next request tries again;
// - every instance carries a MonoTracker with its key; destroying the last instance of a key
//   unloads it (AutoReleaseInstantiatedAssets), and Unload(key) destroys the key's instances and
//   the sprites cached from it, except sprites an image or sprite renderer still shows: those (and
//   their atlas) stay until nothing shows them;
// - a callback waiting for a key whose last user unloads it mid-load is called once, with null;
// - callers never hold the asset system's handles: they call Unload(key) when done.
// Content update and download, sprites and atlases, and label loads are further operations here.
// The records belong to the running world. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Action.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/tasks/Task.h"

namespace Lumo::Utils::Tracker {
class MonoTracker;
}

namespace Lumo::Manager {

class ResManager {
public:
    using Handle = Engine::AsyncOperationHandle<Engine::Object>;
    using ProgressFunc = std::function<void(float fraction, const std::string& text)>;
    using CompletionFunc = std::function<void(bool succeeded)>;

    // One sprite taken out of an atlas; it belongs to the cache and dies when its atlas is unloaded.
    struct SpriteInfo {
        std::string name;
        Engine::Ref<Engine::Sprite> sprite;
    };

    // What CheckUpdate found: whether a download is needed, its size as megabyte text, the keys.
    struct CheckUpdateResult {
        bool downloadNeeded = false;
        std::string sizeText;
        std::optional<std::vector<std::string>> keys;
    };

    ResManager() = delete;

    // ---- public fields (one of each per world) ---------------------------------------------
    // Download progress: called once per frame with the fraction done and a display text.
    static ProgressFunc& ProgressEvent();
    // Called once when a download has ended.
    static CompletionFunc& CompletionEvent();
    // Raised when a key's load has finished (label loads too), with the key's handle.
    static Engine::ActionList<const std::string&, const Handle&>& OnAssetLoaded();
    // Raised at the end of Unload.
    static Engine::ActionList<const std::string&>& OnAssetUnloaded();
    // Unload a key when its last instance is destroyed (true unless set otherwise).
    static bool AutoReleaseInstantiatedAssets();
    static void SetAutoReleaseInstantiatedAssets(bool value);

    // ---- loads by key ----------------------------------------------------------------------
    // The asset, or null when the load failed or the asset is no T.
    template <class T> static Engine::Task<T*> LoadAssetAsync(std::string key) {
        return LoadAs<T>(std::move(key), true);
    }
    // The callback gets the asset (null on failure): at once, before this returns, when the key
    // is loaded, otherwise when its load finishes.
    template <class T> static void LoadAssetAsync(const std::string& key, std::function<void(T*)> callback) {
        LoadAs<T>(key, std::move(callback), true);
    }
    // As above, for a widget that only shows the asset while someone else holds its key (the view
    // that loaded it for its list): no user of its own, so the holder's Unload still frees it.
    template <class T> static void ShowAssetAsync(const std::string& key, std::function<void(T*)> callback) {
        LoadAs<T>(key, std::move(callback), false);
    }

    // The component T on the root of the template loaded under `key`. A template without one,
    // or a key that is no template, is an error.
    template <class T> static Engine::Task<T*> LoadComponentAsync(std::string key) {
        auto core = LoadComponentCore(std::move(key), &FindComponent<T>, typeid(T));
        Engine::Component* c = co_await core;
        co_return dynamic_cast<T*>(c);
    }
    template <class T>
    static void LoadComponentAsync(const std::string& key, std::function<void(T*)> callback) {
        LoadComponentCore(key, &FindComponent<T>, typeid(T), [callback](Engine::Component* c) {
            if (callback) callback(dynamic_cast<T*>(c));
        });
    }

    // An instance of the template under `parent` (null: a root of the active scene), at the world
    // origin with no rotation, or at the given world position and rotation. Null when the template
    // could not be loaded.
    static Engine::Task<Engine::SceneObject*> InstantiateAsync(std::string key, Engine::Transform* parent);
    static Engine::Task<Engine::SceneObject*> InstantiateAsync(std::string key, Engine::Vector3 position,
                                                               Engine::Quaternion rotation,
                                                               Engine::Transform* parent);
    static void InstantiateAsync(const std::string& key, Engine::Transform* parent,
                                 std::function<void(Engine::SceneObject*)> callback);
    static void InstantiateAsync(const std::string& key, Engine::Vector3 position,
                                 Engine::Quaternion rotation, Engine::Transform* parent,
                                 std::function<void(Engine::SceneObject*)> callback);
    // An instance of the template whose root carries T, giving the instance's T.
    template <class T>
    static Engine::Task<T*> InstantiateAsync(std::string key, Engine::Vector3 position,
                                             Engine::Quaternion rotation, Engine::Transform* parent) {
        auto core = InstantiateCore(std::move(key), position, rotation, parent, &FindComponent<T>, typeid(T));
        Engine::SceneObject* clone = co_await core;
        co_return clone ? clone->GetComponent<T>() : nullptr;
    }
    template <class T>
    static void InstantiateAsync(const std::string& key, Engine::Vector3 position,
                                 Engine::Quaternion rotation, Engine::Transform* parent,
                                 std::function<void(T*)> callback) {
        InstantiateCore(key, position, rotation, parent, &FindComponent<T>, typeid(T),
                        [callback](Engine::SceneObject* clone) {
                            if (callback) callback(clone ? clone->GetComponent<T>() : nullptr);
                        });
    }

    // Ends one user of the key. The last one (or a key no load asked for) ends the key's record:
    // its instances and cached sprites are destroyed, its load released. A key that is neither
    // loading nor loaded only gets a warning.
    static void Unload(const std::string& key);

    // Scenes pass straight to the asset system; nothing is recorded.
    static Engine::AsyncOperationHandle<Engine::SceneInstance>
    LoadSceneAsync(const std::string& key, Engine::LoadSceneMode loadMode = Engine::LoadSceneMode::Single,
                   bool activateOnLoad = true, int32_t priority = 100);
    static Engine::AsyncOperationHandle<Engine::SceneInstance>
    UnloadSceneAsync(Engine::AsyncOperationHandle<Engine::SceneInstance> handle,
                     bool autoReleaseHandle = true);

    static bool IsLoaded(const std::string& key);
    static bool IsLoading(const std::string& key);
    // Whether the key has an instance list (which may be empty).
    static bool IsInstantiated(const std::string& key);
    static int32_t InstantiatedCount(const std::string& key);
    static bool IsSpriteAtlas(const std::string& key);
    // The results of the finished loads, in the order they finished.
    static std::vector<Engine::Object*> LoadedAssets();
    static int32_t LoadedAssetsCount();
    static int32_t LoadingAssetsCount();
    static int32_t InstantiatedObjectsCount();

    // ---- content update and download -------------------------------------------------------
    // Starts from a clean catalogue cache, looks for newer catalogues and sizes what their keys
    // still need. No newer catalogue, a failed check or update, or nothing to fetch: (false, "", none).
    static Engine::Task<CheckUpdateResult> CheckUpdate();
    // Bytes still to download for the keys.
    static Engine::Task<int64_t> GetDownloadSize(std::vector<std::string> keys);
    // Fetches what the keys need, reporting through ProgressEvent each frame and, on success, a
    // last time at 1; then CompletionEvent. Gives whether the download succeeded.
    static Engine::Task<bool> DownloadAssets(std::vector<std::string> keys, bool showPercent);
    // Megabytes with two decimals, no unit: 1572864 -> "1.50".
    static std::string ByteToM(int64_t bytes);
    // Deletes the cached catalogues (errors are ignored).
    static void DeleteCatalogCache();

    // ---- sprites and atlases ---------------------------------------------------------------
    static Engine::Task<Engine::SpriteAtlas*> LoadSpriteAtlasAsync(std::string atlasName);
    static void LoadSpriteAtlasAsync(const std::string& atlasName,
                                     std::function<void(Engine::SpriteAtlas*)> callback);
    // Null when the atlas cannot be loaded or has no sprite of that name.
    static Engine::Task<Engine::Sprite*> LoadSpriteAsync(std::string atlasName, std::string spriteName);
    static void LoadSpriteAsync(const std::string& atlasName, const std::string& spriteName,
                                std::function<void(Engine::Sprite*)> callback);

    // ---- labels ----------------------------------------------------------------------------
    // Loads every asset carrying the label and records each under its identifier (GUID) keys.
    // Gives one handle per location of the label, in order; they are the records' handles.
    static Engine::Task<std::vector<Handle>> LoadAssetsByLabelAsync(std::string label);
    // Unloads every recorded identifier key of the label's assets.
    static void UnloadByLabel(const std::string& label);

private:
    using StartLoadFunc = Handle (*)(const std::string& key);
    using ComponentFinder = Engine::Component* (*)(const Engine::SceneObject& object);

    template <class T> static Handle StartLoad(const std::string& key) {
        static_assert(std::is_base_of_v<Engine::Object, T>, "assets are engine objects");
        return Handle(Engine::Assets::LoadAssetAsync<T>(key));
    }
    template <class T> static Engine::Component* FindComponent(const Engine::SceneObject& object) {
        return object.GetComponent<T>();
    }

    // `user`: the request is one more user of the key (see Unload).
    template <class T> static Engine::Task<T*> LoadAs(std::string key, bool user) {
        bool done = false;
        Handle h = TryLoadAssetAsync(key, &StartLoad<T>, done, user);
        Engine::Object* o = co_await AwaitLoad(h);
        co_return dynamic_cast<T*>(o);
    }
    template <class T>
    static void LoadAs(const std::string& key, std::function<void(T*)> callback, bool user) {
        bool done = false;
        Handle h = TryLoadAssetAsync(key, &StartLoad<T>, done, user);
        if (done) {
            if (callback) callback(dynamic_cast<T*>(h.Result()));
            return;
        }
        WhenLoaded(key, h, [callback](Engine::Object* result, bool) {
            if (callback) callback(dynamic_cast<T*>(result));
        });
    }

    // The key's record handle: the loaded one, the loading one, or a new load. `done` is true
    // when the handle is finished already.
    static Handle TryLoadAssetAsync(const std::string& key, StartLoadFunc start, bool& done, bool user);
    // Calls `fn` once when the key's load ends: with the result (null on failure), or with null and
    // `unloaded` set when the key is unloaded before its load finished.
    static void WhenLoaded(const std::string& key, Handle& handle,
                           std::function<void(Engine::Object* result, bool unloaded)> fn);
    // The result of a record's handle; null when it failed or was unloaded before it finished
    // (then `*unloaded` is set). `unloaded` points into the awaiting coroutine's frame.
    static Engine::Task<Engine::Object*> AwaitLoad(Handle handle, bool* unloaded = nullptr);

    static Engine::Task<Engine::Component*> LoadComponentCore(std::string key, ComponentFinder find,
                                                              std::type_index type);
    static void LoadComponentCore(const std::string& key, ComponentFinder find, std::type_index type,
                                  std::function<void(Engine::Component*)> callback);
    // The component of the loaded template; throws when there is none or the result is no template.
    static Engine::Component* ConvertToComponent(const std::string& key, Engine::Object* result,
                                                 ComponentFinder find, std::type_index type);

    // `find` null: the scene-object form.
    static Engine::Task<Engine::SceneObject*> InstantiateCore(std::string key, Engine::Vector3 position,
                                                              Engine::Quaternion rotation,
                                                              Engine::Transform* parent, ComponentFinder find,
                                                              std::type_index type);
    static void InstantiateCore(const std::string& key, Engine::Vector3 position, Engine::Quaternion rotation,
                                Engine::Transform* parent, ComponentFinder find, std::type_index type,
                                std::function<void(Engine::SceneObject*)> callback);
    struct Placement;
    static Engine::SceneObject* InstantiateFrom(const std::string& key, Engine::Object* templateResult,
                                                const Placement& at, ComponentFinder find,
                                                std::type_index type);
    static Engine::SceneObject* InstantiateInternal(const std::string& key,
                                                    const Engine::ObjectTemplate& tmpl, const Placement& at,
                                                    const std::string& typeName);
    static void OnTrackerDestroyed(Utils::Tracker::MonoTracker* tracker);
    static void DestroyAllInstances(const std::string& key);

    static Engine::Sprite* GetSprite(const std::string& atlasName, const std::string& spriteName);
    static void CacheSprite(const std::string& atlasName, const std::string& spriteName,
                            Engine::Sprite* sprite);
    // Destroys the key's cached sprites but those something still shows, which it gives back.
    static std::vector<Engine::Ref<Engine::Sprite>> DestroyAllSprite(const std::string& key);

    static std::vector<std::string>
    GetKeysFromLocations(const std::vector<Engine::ResourceLocation>& locations);
};

} // namespace Lumo::Manager
