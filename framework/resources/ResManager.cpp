/*
 * Loads assets by key, clones object templates and keeps the records of one world: which keys are
 * loading, loaded, instantiated or still wanted. Requests for a single asset pass through
 * TryLoadAssetAsync, which shares one load per key; its completion callback moves the record from
 * loading to loaded before callers hear of the result. Load requests are counted in users and
 * clones are followed by a MonoTracker. Unload lowers the count or, at the last user, ends the
 * clones, the cached sprites and the handle, in that order. Label loads start their own loads and
 * enter them in the same records.
 */
#include "framework/resources/ResManager.h"

#include <algorithm>
#include <any>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <unordered_map>

#include <tsl/ordered_map.h>

#include "engine/assets/AssetKinds.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Image.h"
#include "framework/base/Exceptions.h"
#include "framework/debug/MonoTracker.h"
#include "framework/extensions/SceneObjectExtension.h"

namespace Lumo::Manager {

using Engine::AsyncOperationStatus;
using Engine::Object;
using Engine::SceneObject;
using Utils::Tracker::MonoTracker;

namespace {

// The records of one world. Loaded keys keep the order their loads finished in.
class ResState final : public Engine::WorldService {
public:
    static ResState& Get() { return Engine::World::Get().Service<ResState>(); }
    // Null while the world is going away: destruction notices then change nothing.
    static ResState* Live() {
        Engine::World& w = Engine::World::Get();
        if (w.IsShuttingDown()) return nullptr;
        return w.FindService<ResState>();
    }
    ResState() {
        sweepHook =
            Engine::World::Get().AddHook(Engine::FramePhase::EndOfFrame, 0, [this] { SweepRetained(); });
    }
    void OnShutdown() override {
        // The hook's function holds this object's address, so it has to go before the object does.
        Engine::World::Get().RemoveHook(sweepHook);
        // The asset system frees what it loaded; the handles are only dropped.
        loading.clear();
        loaded.clear();
        instances.clear();
        atlasSprites.clear();
        users.clear();
        retained.clear();
        pending.clear();
    }
    // Sprites of unloaded atlases that something still showed: each goes once nothing shows it.
    void SweepRetained();

    ResManager::ProgressFunc progressEvent;
    ResManager::CompletionFunc completionEvent;
    Engine::ActionList<const std::string&, const ResManager::Handle&> onAssetLoaded;
    Engine::ActionList<const std::string&> onAssetUnloaded;
    // When true, the end of a key's last instance also unloads the key, provided no load request
    // still counts on it (see OnTrackerDestroyed).
    bool autoRelease = true;

    std::unordered_map<std::string, ResManager::Handle> loading;
    tsl::ordered_map<std::string, ResManager::Handle> loaded;
    std::unordered_map<std::string, std::vector<Engine::Ref<SceneObject>>> instances;
    std::unordered_map<std::string, std::vector<ResManager::SpriteInfo>> atlasSprites;
    // Load requests of each key not yet ended by an Unload.
    std::unordered_map<std::string, int32_t> users;
    // An unloaded atlas whose sprites something still showed: its load is kept (the atlas owns
    // the sprites) until nothing shows them.
    struct Retained {
        ResManager::Handle handle;
        std::vector<Engine::Ref<Engine::Sprite>> sprites;
    };
    std::vector<Retained> retained;
    // Callbacks waiting for a key that is loading; an unload mid-load calls them with null.
    using Pending = std::shared_ptr<std::function<void(Object*, bool)>>;
    // Each entry is shared with the completion callback that WhenLoaded puts on the handle;
    // whichever side runs first empties the function.
    std::unordered_map<std::string, std::vector<Pending>> pending;
    int sweepHook = -1;
};

// The sprites an image or a sprite renderer of a loaded scene shows now.
std::vector<const Engine::Sprite*> SpritesInUse() {
    // Only images and sprite renderers count as showing a sprite. One that is held in some other
    // field alone reads as unused and may be destroyed. The same sprite can be listed several
    // times, which does not matter to Contains.
    std::vector<const Engine::Sprite*> used;
    auto visit = [&](Engine::Scene* scene) {
        if (!scene) return;
        for (Engine::SceneObject* root : scene->GetRootObjects()) {
            for (Engine::Image* image : root->GetComponentsInChildren<Engine::Image>(true))
                if (Engine::Sprite* s = image->GetSprite()) used.push_back(s);
            for (Engine::SpriteRenderer* r : root->GetComponentsInChildren<Engine::SpriteRenderer>(true))
                if (Engine::Sprite* s = r->GetSprite()) used.push_back(s);
        }
    };
    for (int i = 0; i < Engine::SceneManager::SceneCount(); ++i)
        visit(Engine::SceneManager::GetSceneAt(i));
    visit(Engine::SceneManager::PersistentScene());
    return used;
}

bool Contains(const std::vector<const Engine::Sprite*>& used, const Engine::Sprite* s) {
    return std::find(used.begin(), used.end(), s) != used.end();
}

void ResState::SweepRetained() {
    // The scan below walks every loaded scene, so a frame with nothing retained must end here.
    if (retained.empty()) return;
    std::vector<const Engine::Sprite*> used = SpritesInUse();
    // The list is emptied first and the survivors are put back. With sprites A and B retained and
    // only A still on an image, B is destroyed and the record returns with A alone; once A is gone
    // too, the record is dropped and its handle released.
    auto list = std::move(retained);
    retained.clear();
    for (Retained& r : list) {
        std::vector<Engine::Ref<Engine::Sprite>> still;
        for (auto& ref : r.sprites)
            if (Engine::Sprite* s = ref.Get()) {
                if (Contains(used, s))
                    still.push_back(ref);
                else
                    Object::DestroyImmediate(s);
            }
        // The handle goes only after the last of its sprites, because releasing it earlier would
        // take the atlas away from something still on screen.
        if (still.empty()) {
            if (r.handle.IsValid()) r.handle.Release();
            continue;
        }
        r.sprites = std::move(still);
        retained.push_back(std::move(r));
    }
}

// Gives the name used in exception texts: SceneObject has a fixed one, components are looked up in
// their registry, and what is left is taken for an asset kind.
std::string TypeNameOf(std::type_index type) {
    if (type == typeid(SceneObject)) return "SceneObject";
    if (const auto* e = Engine::ComponentRegistry::Find(type)) return e->name;
    return Engine::AssetKinds::NameOf(type);
}

// Raised for failed loads as well, so a listener has to read the handle's status before its
// result.
void RaiseLoaded(ResState& st, const std::string& key, const ResManager::Handle& h) {
    if (!st.onAssetLoaded.Empty()) st.onAssetLoaded.Invoke(key, h);
}

} // namespace

// Where a clone goes, kept while its template loads. The parent may be destroyed in that time, and
// its reference then reads null just as it does when no parent was asked for; hasParent tells the
// two apart.
struct ResManager::Placement {
    Engine::Vector3 position;
    Engine::Quaternion rotation;
    Engine::Ref<Engine::Transform> parent;
    bool hasParent = false;
};

// ---- public fields ------------------------------------------------------------------------

ResManager::ProgressFunc& ResManager::ProgressEvent() {
    // A single function, not a list: assigning through this reference replaces whoever listened
    // before.
    return ResState::Get().progressEvent;
}
ResManager::CompletionFunc& ResManager::CompletionEvent() {
    return ResState::Get().completionEvent;
}
Engine::ActionList<const std::string&, const ResManager::Handle&>& ResManager::OnAssetLoaded() {
    return ResState::Get().onAssetLoaded;
}
Engine::ActionList<const std::string&>& ResManager::OnAssetUnloaded() {
    return ResState::Get().onAssetUnloaded;
}
bool ResManager::AutoReleaseInstantiatedAssets() {
    return ResState::Get().autoRelease;
}
void ResManager::SetAutoReleaseInstantiatedAssets(bool value) {
    ResState::Get().autoRelease = value;
}

// ---- loads --------------------------------------------------------------------------------

ResManager::Handle ResManager::TryLoadAssetAsync(const std::string& key, StartLoadFunc start, bool& done,
                                                 bool user) {
    // Gives back the finished handle with done set to true, or the running or newly started one
    // with done set to false. With user true the request is counted, and one Unload is needed to
    // end it; this holds also when the asset was loaded already.
    ResState& st = ResState::Get();
    if (user) ++st.users[key];
    if (auto it = st.loaded.find(key); it != st.loaded.end()) {
        if (it->second.IsValid()) {
            done = true;
            return it->second;
        }
        st.loaded.erase(it); // released behind our back
    }
    done = false;
    // A second request for a key joins the load that is running instead of starting another.
    if (auto it = st.loading.find(key); it != st.loading.end()) return it->second;

    Handle h = start(key);
    // The completion callback looks for its key in this map, so the record must be in place before
    // the callback can run.
    st.loading[key] = h;
    // First in line, so the record is moved before any caller hears of the result.
    h.Completed([key](const Handle& finished) {
        ResState* s = ResState::Live();
        if (!s) return;
        auto it = s->loading.find(key);
        // If the key was unloaded and requested again meanwhile, the record belongs to a newer
        // load. This older completion must then change nothing, which is why the handles are
        // compared and not just the key.
        if (it == s->loading.end() || !(it->second == finished)) return;
        s->loading.erase(it);
        // The waiting callbacks hold their own entries and run after this.
        s->pending.erase(key);
        if (finished.Status() == AsyncOperationStatus::Succeeded) {
            // Recorded before the event is raised, so a listener that asks IsLoaded gets true.
            s->loaded[key] = finished;
            RaiseLoaded(*s, key, finished);
            return;
        }
        // A failed load is not kept: a transient failure must not make the key fail for ever.
        s->users.erase(key);
        // Listeners hear of the failure while the handle is still valid; it is released only
        // afterwards.
        RaiseLoaded(*s, key, finished);
        Handle dropped = finished;
        dropped.Release();
    });
    return h;
}

// Calls fn at most once, by one of two routes: the handle's completion or the pending list that
// Unload empties. Use it right after TryLoadAssetAsync gave done as false, because the callback
// registered there has to run first and clear the pending entry.
void ResManager::WhenLoaded(const std::string& key, Handle& handle,
                            std::function<void(Object* result, bool unloaded)> fn) {
    auto once = std::make_shared<std::function<void(Object*, bool)>>(std::move(fn));
    ResState::Get().pending[key].push_back(once);
    handle.Completed([once](const Handle& r) {
        if (!*once) return;
        // Taken out and emptied before the call, so that nothing fn does, such as unloading the
        // key, can bring it here a second time.
        auto call = std::move(*once);
        *once = nullptr;
        // A failed load gives null with unloaded false, which lets the receiver tell it from a
        // load that was ended early.
        call(r.Status() == AsyncOperationStatus::Succeeded ? r.Result() : nullptr, false);
    });
}

// The optional flag separates a load that was released during the wait from one whose result is
// simply null. A caller that passes no flag sees null in both cases.
Engine::Task<Object*> ResManager::AwaitLoad(Handle handle, bool* unloaded) {
    bool released = false;
    Object* result = nullptr;
    try {
        result = co_await handle;
    } catch (const Engine::OperationCanceledException&) {
        // Our own owner stopping, or the world going away, ends this task; a load that was
        // unloaded before it finished only gives null.
        if (Engine::AmbientCancellation().IsCancellationRequested() || Engine::World::Get().IsShuttingDown())
            throw;
        released = true;
    }
    if (unloaded) *unloaded = released;
    co_return released ? nullptr : result;
}

Engine::Component* ResManager::ConvertToComponent(const std::string& key, Object* result,
                                                  ComponentFinder find, std::type_index type) {
    // A null result fails this cast too, so a failed or unloaded load ends in the exception below
    // and not in a null component.
    auto* tmpl = dynamic_cast<Engine::ObjectTemplate*>(result);
    if (!tmpl)
        throw InvalidOperationError("The result of '" + key + "' cannot be converted to a SceneObject.");
    SceneObject* proto = tmpl->Prototype();
    Engine::Component* c = proto ? find(*proto) : nullptr;
    if (!c) throw InvalidOperationError("Cannot GetComponent of Type " + TypeNameOf(type) + ".");
    // This component sits on the template's prototype, which later clones are made from. It
    // belongs to the loaded asset: a change to it is not a change to one instance, and it must not
    // be used after the key is unloaded.
    return c;
}

// The key is taken by value because the coroutine can outlive the caller's string.
Engine::Task<Engine::Component*> ResManager::LoadComponentCore(std::string key, ComponentFinder find,
                                                               std::type_index type) {
    bool done = false;
    Handle h = TryLoadAssetAsync(key, &StartLoad<Engine::ObjectTemplate>, done, true);
    Object* result = co_await AwaitLoad(h);
    co_return ConvertToComponent(key, result, find, type);
}

void ResManager::LoadComponentCore(const std::string& key, ComponentFinder find, std::type_index type,
                                   std::function<void(Engine::Component*)> callback) {
    bool done = false;
    Handle h = TryLoadAssetAsync(key, &StartLoad<Engine::ObjectTemplate>, done, true);
    // With the asset already loaded, the callback runs before this method returns and a conversion
    // error is thrown to the caller.
    if (done) {
        Engine::Component* c = ConvertToComponent(key, h.Result(), find, type);
        if (callback) callback(c);
        return;
    }
    // Here the caller has long returned, so a conversion error is logged instead and the callback
    // gets null. It is called in either case, so whoever waits is not left hanging.
    WhenLoaded(key, h, [key, find, type, callback](Object* result, bool unloaded) {
        Engine::Component* c = nullptr;
        if (!unloaded) try {
                c = ConvertToComponent(key, result, find, type);
            } catch (const std::exception& e) {
                Engine::Log::Exception(e);
            }
        if (callback) callback(c);
    });
}

// ---- instances ----------------------------------------------------------------------------

SceneObject* ResManager::InstantiateInternal(const std::string& key, const Engine::ObjectTemplate& tmpl,
                                             const Placement& at, const std::string& typeName) {
    // Makes the clone and ties it to its key: the tracker carries the key, its destruction notice
    // leads to OnTrackerDestroyed, and the instance list is what that method shortens.
    SceneObject* clone = tmpl.Instantiate(at.position, at.rotation, at.parent.Get());
    if (Engine::IsNull(clone))
        throw NullReferenceError("Instantiated Object of type '" + typeName + "' is null.");
    // A template may carry a tracker of its own, which is then reused. The Contains test below
    // keeps the notice from being added twice, since a second one would look for an entry already
    // removed.
    auto* tracker = Extension::SceneObjectExtension::GetOrAddComponent<MonoTracker>(clone);
    tracker->Key = key;
    Engine::Action<MonoTracker*> notice(&ResManager::OnTrackerDestroyed);
    if (!tracker->OnDestroyed.Contains(notice)) tracker->OnDestroyed.Add(notice);
    auto& list = ResState::Get().instances[key];
    if (list.capacity() == 0) list.reserve(8);
    list.emplace_back(clone);
    return clone;
}

SceneObject* ResManager::InstantiateFrom(const std::string& key, Object* templateResult, const Placement& at,
                                         ComponentFinder find, std::type_index type) {
    // Checked on the template before anything is cloned, so a missing component throws without
    // leaving a stray object in the scene. The returned component is ignored because it is the
    // prototype's.
    if (find) ConvertToComponent(key, templateResult, find, type);
    auto* tmpl = dynamic_cast<Engine::ObjectTemplate*>(templateResult);
    // Nothing to clone when the template's load failed.
    if (!tmpl) return nullptr;
    if (at.hasParent && at.parent.IsNull()) {
        Engine::Log::Warning("Not instantiating '" + key + "': its parent was destroyed while it loaded");
        return nullptr;
    }
    return InstantiateInternal(key, *tmpl, at,
                               TypeNameOf(find ? type : std::type_index(typeid(SceneObject))));
}

Engine::Task<SceneObject*> ResManager::InstantiateCore(std::string key, Engine::Vector3 position,
                                                       Engine::Quaternion rotation, Engine::Transform* parent,
                                                       ComponentFinder find, std::type_index type) {
    // The parent is put in a reference before the wait. After it the raw pointer could dangle,
    // while the reference can still say that the object is gone.
    Placement at{position, rotation, parent, parent != nullptr};
    bool done = false;
    // Instances hold the key while they live; the request itself is no user.
    Handle h = TryLoadAssetAsync(key, &StartLoad<Engine::ObjectTemplate>, done, false);
    bool unloaded = false;
    Object* result = co_await AwaitLoad(h, &unloaded);
    // A load ended by Unload is logged and gives null; it does not throw, unlike a template that
    // lacks the requested component.
    if (unloaded) {
        Engine::Log::Error("Load Operation was invalid: " + key + ".");
        co_return nullptr;
    }
    co_return InstantiateFrom(key, result, at, find, type);
}

void ResManager::InstantiateCore(const std::string& key, Engine::Vector3 position,
                                 Engine::Quaternion rotation, Engine::Transform* parent, ComponentFinder find,
                                 std::type_index type, std::function<void(SceneObject*)> callback) {
    Placement at{position, rotation, parent, parent != nullptr};
    bool done = false;
    Handle h = TryLoadAssetAsync(key, &StartLoad<Engine::ObjectTemplate>, done, false);
    // As with component loads, a loaded template means the callback runs before the return and
    // errors reach the caller; otherwise both come later, and errors only in the log.
    if (done) {
        SceneObject* clone = InstantiateFrom(key, h.Result(), at, find, type);
        if (callback) callback(clone);
        return;
    }
    WhenLoaded(key, h, [key, at, find, type, callback](Object* result, bool unloaded) {
        SceneObject* clone = nullptr;
        if (unloaded) {
            Engine::Log::Error("Load Operation was invalid: " + key + ".");
        } else {
            try {
                clone = InstantiateFrom(key, result, at, find, type);
            } catch (const std::exception& e) {
                Engine::Log::Exception(e);
            }
        }
        if (callback) callback(clone);
    });
}

// Returns the task of InstantiateCore as it is, without a coroutine around it. The null finder
// skips the component check.
Engine::Task<SceneObject*> ResManager::InstantiateAsync(std::string key, Engine::Transform* parent) {
    return InstantiateCore(std::move(key), Engine::Vector3{}, Engine::Quaternion::Identity(), parent, nullptr,
                           typeid(SceneObject));
}

Engine::Task<SceneObject*> ResManager::InstantiateAsync(std::string key, Engine::Vector3 position,
                                                        Engine::Quaternion rotation,
                                                        Engine::Transform* parent) {
    return InstantiateCore(std::move(key), position, rotation, parent, nullptr, typeid(SceneObject));
}

void ResManager::InstantiateAsync(const std::string& key, Engine::Transform* parent,
                                  std::function<void(SceneObject*)> callback) {
    InstantiateCore(key, Engine::Vector3{}, Engine::Quaternion::Identity(), parent, nullptr,
                    typeid(SceneObject), std::move(callback));
}

void ResManager::InstantiateAsync(const std::string& key, Engine::Vector3 position,
                                  Engine::Quaternion rotation, Engine::Transform* parent,
                                  std::function<void(SceneObject*)> callback) {
    InstantiateCore(key, position, rotation, parent, nullptr, typeid(SceneObject), std::move(callback));
}

// Takes a destroyed clone off its key's list. With three clones of a key, the first two notices
// leave two entries and then one; the third empties the list and, with autoRelease on and no load
// request counted, unloads the key. Unload gets a copy of the key, because the original lives in
// the tracker that is going away.
void ResManager::OnTrackerDestroyed(MonoTracker* tracker) {
    ResState* st = ResState::Live();
    if (!st || !tracker) return;
    // The pointer form of any_cast gives null for a tracker without a string key, where the
    // reference form would throw.
    const std::string* key = std::any_cast<std::string>(&tracker->Key);
    if (!key) return;
    auto it = st->instances.find(*key);
    // This is also where notices end after DestroyAllInstances, which removes the list first;
    // without that order each of them could ask for another Unload.
    if (it == st->instances.end()) return;
    // The object is already being destroyed, so its entry is matched by address and not through
    // Get.
    const SceneObject* gone = tracker->GetSceneObject();
    auto& list = it->second;
    for (auto i = list.begin(); i != list.end(); ++i)
        if (i->Address() == gone) {
            list.erase(i);
            break;
        }
    // A key some load still uses stays (with its empty list) until that user unloads it.
    if (st->autoRelease && list.empty() && !st->users.count(*key)) Unload(std::string(*key));
}

void ResManager::DestroyAllInstances(const std::string& key) {
    ResState& st = ResState::Get();
    auto it = st.instances.find(key);
    if (it == st.instances.end()) return;
    // Taken out whole before any object is touched. The key therefore counts as not instantiated
    // at once, although its objects live on until the end of the frame. They are destroyed newest
    // first.
    auto list = std::move(it->second);
    st.instances.erase(it);
    // Destruction happens at the end of the frame; the notices then find no list.
    for (auto i = list.rbegin(); i != list.rend(); ++i)
        if (SceneObject* o = i->Get()) Object::Destroy(o);
}

// Ends one user of the key and frees the asset with the last. After three counted loads users is
// 3: the first two calls leave 2 and 1 and return, the third goes on to release. The key is read
// until the last line, so it must not refer to the key stored in a map entry erased here.
void ResManager::Unload(const std::string& key) {
    ResState& st = ResState::Get();
    if (st.loading.count(key) || st.loaded.count(key)) {
        if (auto u = st.users.find(key); u != st.users.end() && u->second > 1) {
            --u->second; // another user still has it
            return;
        }
    }
    // Reached with a count of one or with none, as when only instances held the key.
    st.users.erase(key);
    Handle h;
    if (auto it = st.loading.find(key); it != st.loading.end()) {
        // The handle is copied before its record goes, because the steps below still need it. With
        // the records gone first, a late completion finds no entry and changes nothing.
        h = it->second;
        st.loading.erase(it);
    } else if (auto jt = st.loaded.find(key); jt != st.loaded.end()) {
        h = jt->second;
        st.loaded.erase(jt);
    } else {
        Engine::Log::Warning("Cannot Unload '" + key + "': It is not loading or loaded.");
        return;
    }
    // Living instances do not stop an explicit Unload: once no other load request is counted, they
    // are destroyed along with the asset.
    if (st.instances.count(key)) DestroyAllInstances(key);
    // Sprites are dealt with before the handle, since the atlas owns them. Those still on screen
    // come back here, and the handle then moves to the retained list for SweepRetained to release
    // later.
    std::vector<Engine::Ref<Engine::Sprite>> shown;
    if (st.atlasSprites.count(key)) shown = DestroyAllSprite(key);
    // Whoever waits by callback for a load that ends here hears of it, once, with null.
    std::vector<ResState::Pending> waiting;
    if (auto p = st.pending.find(key); p != st.pending.end()) {
        waiting = std::move(p->second);
        st.pending.erase(p);
    }
    if (!shown.empty())
        st.retained.push_back(ResState::Retained{h, std::move(shown)});
    else if (h.IsValid())
        h.Release();
    // Called only after the records are cleared, so a callback may request the same key again and
    // gets a fresh load, not the one ending here.
    for (auto& once : waiting)
        if (*once) {
            auto call = std::move(*once);
            *once = nullptr;
            call(nullptr, true);
        }
    if (!st.onAssetUnloaded.Empty()) st.onAssetUnloaded.Invoke(key);
}

// ---- scenes and queries -------------------------------------------------------------------

Engine::AsyncOperationHandle<Engine::SceneInstance> ResManager::LoadSceneAsync(const std::string& key,
                                                                               Engine::LoadSceneMode loadMode,
                                                                               bool activateOnLoad,
                                                                               int32_t priority) {
    // Scene loads are not entered in the records: the queries below do not see them, and the
    // caller has to keep the handle to unload the scene.
    return Engine::Assets::LoadSceneAsync(key, loadMode, activateOnLoad, priority);
}

Engine::AsyncOperationHandle<Engine::SceneInstance>
ResManager::UnloadSceneAsync(Engine::AsyncOperationHandle<Engine::SceneInstance> handle,
                             bool autoReleaseHandle) {
    return Engine::Assets::UnloadSceneAsync(std::move(handle), autoReleaseHandle);
}

bool ResManager::IsLoaded(const std::string& key) {
    return ResState::Get().loaded.count(key) > 0;
}
bool ResManager::IsLoading(const std::string& key) {
    return ResState::Get().loading.count(key) > 0;
}
bool ResManager::IsInstantiated(const std::string& key) {
    // True while the key has a list, even an empty one. The list stays behind when the last clone
    // dies but a load request still counts on the key; InstantiatedCount then gives 0.
    return ResState::Get().instances.count(key) > 0;
}
int32_t ResManager::InstantiatedCount(const std::string& key) {
    auto& m = ResState::Get().instances;
    auto it = m.find(key);
    return it == m.end() ? 0 : static_cast<int32_t>(it->second.size());
}
bool ResManager::IsSpriteAtlas(const std::string& key) {
    // True only once a sprite of the atlas has been cached; an atlas that is loaded but had no
    // sprite taken from it reads false.
    return ResState::Get().atlasSprites.count(key) > 0;
}

std::vector<Object*> ResManager::LoadedAssets() {
    // The pointers are borrowed: asking for them counts no user, and a later Unload ends them.
    std::vector<Object*> out;
    for (auto& [key, h] : ResState::Get().loaded)
        out.push_back(h.Result());
    return out;
}
int32_t ResManager::LoadedAssetsCount() {
    return static_cast<int32_t>(ResState::Get().loaded.size());
}
int32_t ResManager::LoadingAssetsCount() {
    return static_cast<int32_t>(ResState::Get().loading.size());
}
int32_t ResManager::InstantiatedObjectsCount() {
    size_t n = 0;
    for (auto& [key, list] : ResState::Get().instances)
        n += list.size();
    return static_cast<int32_t>(n);
}

// ---- content update and download ----------------------------------------------------------

std::string ResManager::ByteToM(int64_t bytes) {
    // Bytes to units of 1024 * 1024, without a unit in the text: 1572864 gives "1.50", and a size
    // under about 5000 bytes gives "0.00". The float keeps some seven digits, enough for display
    // but not for arithmetic.
    float mb = static_cast<float>(bytes) / 1024.0f / 1024.0f;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(mb));
    return buf;
}

void ResManager::DeleteCatalogCache() {
    // With the error code overloads a cache that cannot be removed is passed over in silence and
    // does not throw.
    std::error_code ec;
    std::filesystem::path cache = Engine::Assets::CatalogCachePath();
    if (std::filesystem::exists(cache, ec)) std::filesystem::remove_all(cache, ec);
}

Engine::Task<int64_t> ResManager::GetDownloadSize(std::vector<std::string> keys) {
    co_return Engine::Assets::GetDownloadSize(keys);
}

Engine::Task<ResManager::CheckUpdateResult> ResManager::CheckUpdate() {
    // Deleted before the asset system is initialized and asked for updates, so that, unless the
    // deletion failed, neither step can work from a catalogue left by an earlier run.
    DeleteCatalogCache();
    Engine::Assets::Initialize();
    Engine::CatalogCheckResult check = Engine::Assets::CheckForCatalogUpdates();
    if (check.succeeded && !check.catalogIds.empty()) {
        std::string error;
        std::vector<const Engine::ContentCatalog*> locators =
            Engine::Assets::UpdateCatalogs(check.catalogIds, &error);
        if (!locators.empty()) {
            std::vector<std::string> keys;
            for (const Engine::ContentCatalog* c : locators)
                for (std::string& k : c->Keys())
                    keys.push_back(std::move(k));
            // The keys are copied into this call because they are still needed for the result
            // below.
            auto sizing = GetDownloadSize(keys);
            int64_t size = co_await sizing;
            // An update is reported only when there is something to fetch; a new catalogue whose
            // content is already here gives the empty result.
            if (size >= 1) co_return CheckUpdateResult{true, ByteToM(size), std::move(keys)};
        }
    }
    // A failed check, no newer catalogue and nothing to download all end here, and the caller
    // cannot tell them apart.
    co_return CheckUpdateResult{};
}

namespace {

std::string PercentText(float fraction) {
    // Rounds to the nearest whole number: 0.456 gives "46%", and 0.997 already gives "100%", so
    // the text may look finished before the download is.
    return std::to_string(std::lround(fraction * 100.0f)) + "%";
}

std::string ProgressText(const Engine::DownloadStatus& s, bool showPercent, const std::string& totalText) {
    if (showPercent) return PercentText(s.Percent());
    // With 1572864 bytes fetched of 3145728 the text is "1.50MB/3.00MB".
    return ResManager::ByteToM(s.downloadedBytes) + "MB/" + totalText + "MB";
}

void ReportProgress(float fraction, const std::string& text) {
    // A copy: the function may replace itself.
    if (ResManager::ProgressFunc fn = ResManager::ProgressEvent()) fn(fraction, text);
}

// Gives the download back however the task ends.
struct ReleaseOnExit {
    Engine::AsyncOperationHandle<void>& op;
    ~ReleaseOnExit() {
        if (op.IsValid()) op.Release();
    }
};

} // namespace

Engine::Task<bool> ResManager::DownloadAssets(std::vector<std::string> keys, bool showPercent) {
    Engine::AsyncOperationHandle<void> op = Engine::Assets::DownloadDependenciesAsync(keys);
    // Declared after op and holding a reference to it, so it is destroyed first and releases a
    // handle that still exists, also when the task is stopped during the wait for a frame.
    ReleaseOnExit release{op};
    // The total is read once at the start, so the right-hand side of the text stays the same
    // throughout.
    const std::string totalText = ByteToM(op.GetDownloadStatus().totalBytes);
    while (op.Status() == AsyncOperationStatus::InProgress) {
        Engine::DownloadStatus s = op.GetDownloadStatus();
        ReportProgress(s.Percent(), ProgressText(s, showPercent, totalText));
        co_await Engine::NextFrame();
    }
    bool succeeded = op.Status() == AsyncOperationStatus::Succeeded;
    // Whoever waits for the bar to fill hears of the end also when there was nothing to fetch.
    if (succeeded) {
        Engine::DownloadStatus s = op.GetDownloadStatus();
        // Set by hand, so that the last text shows the total on both sides whatever the final
        // status reports.
        s.downloadedBytes = s.totalBytes;
        s.isDone = true;
        ReportProgress(1.0f, showPercent ? PercentText(1.0f) : ProgressText(s, false, totalText));
    }
    // Called on success and on failure, after the last progress report and while the download is
    // still held. On failure no final progress is reported, so this is the only sign of the end
    // besides the task's result.
    if (CompletionFunc fn = CompletionEvent()) fn(succeeded);
    co_return succeeded;
}

// ---- sprites and atlases ------------------------------------------------------------------

Engine::Sprite* ResManager::GetSprite(const std::string& atlasName, const std::string& spriteName) {
    // Searches only sprites cached earlier. Null can therefore mean that the atlas is loaded but
    // this sprite was not asked for yet.
    auto& m = ResState::Get().atlasSprites;
    auto it = m.find(atlasName);
    if (it == m.end()) return nullptr;
    for (const SpriteInfo& info : it->second)
        if (info.name == spriteName) return info.sprite.Get();
    return nullptr;
}

// Appends without looking for an earlier entry, so two overlapping requests for the same sprite
// leave two.
void ResManager::CacheSprite(const std::string& atlasName, const std::string& spriteName,
                             Engine::Sprite* sprite) {
    ResState::Get().atlasSprites[atlasName].push_back(SpriteInfo{spriteName, sprite});
}

// Destroys the cached sprites of an atlas that nothing shows and returns the others. The caller
// must keep the atlas's handle for as long as it keeps those.
std::vector<Engine::Ref<Engine::Sprite>> ResManager::DestroyAllSprite(const std::string& key) {
    ResState& st = ResState::Get();
    std::vector<Engine::Ref<Engine::Sprite>> shown;
    auto it = st.atlasSprites.find(key);
    if (it == st.atlasSprites.end()) return shown;
    auto list = std::move(it->second);
    // From here on GetSprite no longer finds the atlas's sprites, the ones left on screen
    // included.
    st.atlasSprites.erase(it);
    // A sprite another view still shows stays until nothing shows it (checked after each frame).
    std::vector<const Engine::Sprite*> used = SpritesInUse();
    for (auto i = list.rbegin(); i != list.rend(); ++i) {
        Engine::Sprite* s = i->sprite.Get();
        // Already gone, for instance through a duplicate entry handled earlier in this loop.
        if (!s) continue;
        if (Contains(used, s))
            shown.emplace_back(s);
        else
            Object::DestroyImmediate(s);
    }
    return shown;
}

Engine::Task<Engine::SpriteAtlas*> ResManager::LoadSpriteAtlasAsync(std::string atlasName) {
    return LoadAssetAsync<Engine::SpriteAtlas>(std::move(atlasName));
}

void ResManager::LoadSpriteAtlasAsync(const std::string& atlasName,
                                      std::function<void(Engine::SpriteAtlas*)> callback) {
    LoadAssetAsync<Engine::SpriteAtlas>(atlasName, std::move(callback));
}

Engine::Task<Engine::Sprite*> ResManager::LoadSpriteAsync(std::string atlasName, std::string spriteName) {
    // A cached sprite is returned without a load or a wait.
    if (Engine::Sprite* cached = GetSprite(atlasName, spriteName)) co_return cached;
    // A sprite is no user of its atlas: the atlas's own users decide when it goes.
    auto load = LoadAs<Engine::SpriteAtlas>(atlasName, false);
    Engine::SpriteAtlas* atlas = co_await load;
    if (Engine::IsNull(atlas)) co_return nullptr;
    Engine::Sprite* sprite = atlas->GetSprite(spriteName);
    if (Engine::IsNull(sprite)) co_return nullptr;
    // Caching does more than save a lookup: Unload destroys or retains only the sprites recorded
    // here, so one left out would be overlooked when the atlas goes.
    CacheSprite(atlasName, spriteName, sprite);
    co_return sprite;
}

void ResManager::LoadSpriteAsync(const std::string& atlasName, const std::string& spriteName,
                                 std::function<void(Engine::Sprite*)> callback) {
    // For a cached sprite the callback runs before this method returns, so the caller must be
    // ready for it by then.
    if (Engine::Sprite* cached = GetSprite(atlasName, spriteName)) {
        if (callback) callback(cached);
        return;
    }
    LoadAs<Engine::SpriteAtlas>(atlasName,
                                std::function<void(Engine::SpriteAtlas*)>(
                                    [atlasName, spriteName, callback](Engine::SpriteAtlas* atlas) {
                                        Engine::Sprite* sprite = nullptr;
                                        if (!Engine::IsNull(atlas)) {
                                            sprite = atlas->GetSprite(spriteName);
                                            // IsNull can hold for a pointer that is not nullptr,
                                            // so the other branch sets a plain null and the
                                            // callback needs no special test.
                                            if (!Engine::IsNull(sprite))
                                                CacheSprite(atlasName, spriteName, sprite);
                                            else
                                                sprite = nullptr;
                                        }
                                        if (callback) callback(sprite);
                                    }),
                                false);
}

// ---- labels -------------------------------------------------------------------------------

namespace {

bool IsHex(char c) {
    // The cast matters: isxdigit is undefined for negative values, which a plain char may have for
    // non-ASCII bytes.
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// `count` hex digits at `at`.
bool HexRun(std::string_view s, size_t at, size_t count) {
    if (at + count > s.size()) return false;
    for (size_t i = 0; i < count; ++i)
        if (!IsHex(s[at + i])) return false;
    return true;
}

// 8-4-4-4-12 digits with hyphens.
bool Hyphenated(std::string_view s) {
    // The length is tested first, so the fixed positions below are in range. Hyphens stand at 8,
    // 13, 18 and 23, each group starts one past them, and the last covers 24 to 35.
    if (s.size() != 36) return false;
    for (size_t i : {8u, 13u, 18u, 23u})
        if (s[i] != '-') return false;
    return HexRun(s, 0, 8) && HexRun(s, 9, 4) && HexRun(s, 14, 4) && HexRun(s, 19, 4) && HexRun(s, 24, 12);
}

// "{0xXXXXXXXX,0xXXXX,0xXXXX,{0xXX,0xXX,0xXX,0xXX,0xXX,0xXX,0xXX,0xXX}}"
bool HexList(std::string_view s) {
    // Reads from left to right with one cursor. It moves only over characters that matched, so it
    // cannot pass the end and substr does not throw.
    size_t at = 0;
    auto lit = [&](std::string_view t) {
        if (s.substr(at, t.size()) != t) return false;
        at += t.size();
        return true;
    };
    auto number = [&](size_t maxDigits) {
        if (!(lit("0x") || lit("0X"))) return false;
        size_t n = 0;
        while (at < s.size() && IsHex(s[at]) && n < maxDigits)
            ++at, ++n;
        // Refuses an empty number and one with too many digits. With a limit of 4, "0x1F," stops
        // at the comma and passes, while "0x12345" stops before the 5, which is still a hex digit,
        // and fails.
        return n > 0 && (at >= s.size() || !IsHex(s[at]));
    };
    // The short-circuit order is the grammar: each part runs only if the one before it matched and
    // moved the cursor. Spaces are not accepted anywhere.
    if (!lit("{") || !number(8) || !lit(",") || !number(4) || !lit(",") || !number(4) || !lit(",{"))
        return false;
    // Eight one-byte numbers: a comma follows the first seven and the closing braces the last.
    for (int i = 0; i < 8; ++i)
        if (!number(2) || !lit(i < 7 ? "," : "}}")) return false;
    return at == s.size();
}

// The standard text forms of a GUID: 32 digits, hyphenated, in braces or parentheses, or the
// hexadecimal list.
bool IsGuid(std::string_view s) {
    // The length picks the form. The shortest possible list, with one digit in each number, has 47
    // characters, so no list is lost to the tests for 32, 36 and 38.
    if (s.size() == 32) return HexRun(s, 0, 32);
    if (s.size() == 36) return Hyphenated(s);
    if (s.size() == 38 && ((s.front() == '{' && s.back() == '}') || (s.front() == '(' && s.back() == ')')))
        return Hyphenated(s.substr(1, 36));
    return HexList(s);
}

// The one place a key is read from, when it resolves to exactly one.
bool TryGetKeyLocationID(const std::string& key, std::string& internalId) {
    // Cleared first, so a false return also leaves no id from an earlier call.
    internalId.clear();
    std::optional<Engine::ResourceLocation> loc = Engine::Assets::Locate(key);
    if (!loc) return false;
    internalId = loc->internalId;
    return true;
}

// Every identifier key of every catalogue with its internal id, in catalogue then key order.
std::vector<std::pair<std::string, std::string>> IdentifierKeys() {
    // Other keys, such as readable names and labels, are left out by the GUID test. A key found in
    // two catalogues is listed twice.
    std::vector<std::pair<std::string, std::string>> out;
    for (const Engine::ContentCatalog* c : Engine::Assets::Catalogs())
        for (const std::string& k : c->Keys()) {
            std::string id;
            if (IsGuid(k) && TryGetKeyLocationID(k, id)) out.emplace_back(k, id);
        }
    return out;
}

} // namespace

Engine::Task<std::vector<ResManager::Handle>> ResManager::LoadAssetsByLabelAsync(std::string label) {
    // Starts a load for every location of the label, shows them as loading under their identifier
    // keys, waits for them and then records them as loaded with one user each.
    std::vector<Engine::ResourceLocation> locations = Engine::Assets::LocationsOfLabel(label);
    std::unordered_map<std::string, Handle> requested;
    auto finished = std::make_shared<std::unordered_map<std::string, Handle>>();
    std::vector<Handle> result;
    for (const Engine::ResourceLocation& loc : locations) {
        // Goes straight to the asset system and not through TryLoadAssetAsync, so this method has
        // to keep the records itself.
        Handle h = Engine::Assets::LoadAssetAsync<Object>(loc.primaryKey);
        result.push_back(h);
        // For locations that share an internal id, emplace keeps the first handle.
        requested.emplace(loc.internalId, h);
        std::string id = loc.internalId;
        // The map is shared because a completion can still arrive after this task has been
        // stopped.
        h.Completed([finished, id](const Handle& done) { finished->emplace(id, done); });
    }

    // Worked out once, before the waits, so the same pairs are used to mark keys as loading and to
    // record them afterwards.
    std::vector<std::pair<std::string, std::string>> ids = IdentifierKeys();
    {
        ResState& st = ResState::Get();
        for (auto& [key, id] : ids)
            if (auto it = requested.find(id); it != requested.end() && !st.loading.count(key))
                st.loading[key] = it->second;
    }
    // The loads are already running, so waiting for them in turn takes about as long as the
    // slowest. One that is released meanwhile ends its wait without stopping the rest.
    for (Handle& h : result) {
        Handle waiting = h;
        auto wait = AwaitLoad(waiting);
        (void)co_await wait;
    }
    ResState& st = ResState::Get();
    for (auto& [key, id] : ids) {
        auto it = finished->find(id);
        // No completion arrived for this id: it is not part of the label, or its load was released
        // early.
        if (it == finished->end()) continue;
        // Only a record with this very handle is removed; a load of the same key started by
        // someone else keeps its own.
        if (auto l = st.loading.find(key); l != st.loading.end() && l->second == it->second)
            st.loading.erase(l);
        // The label is one user of each key, which UnloadByLabel ends.
        ++st.users[key];
        // A key that was loaded before keeps its first handle and raises no second event, but the
        // label has been counted as its user all the same.
        if (st.loaded.count(key)) continue;
        st.loaded[key] = it->second;
        RaiseLoaded(st, key, it->second);
    }
    // One handle per location, in the order of the locations, duplicates included.
    co_return result;
}

std::vector<std::string>
ResManager::GetKeysFromLocations(const std::vector<Engine::ResourceLocation>& locations) {
    // Matches by internal id, since a location's primary key need not be an identifier. The result
    // follows the order of the catalogues, not that of the locations.
    std::vector<std::string> keys;
    keys.reserve(locations.size());
    for (auto& [key, id] : IdentifierKeys())
        for (const Engine::ResourceLocation& loc : locations)
            if (loc.internalId == id) {
                keys.push_back(key);
                // Without this a key would be added once for each location with its id, and
                // UnloadByLabel could then end more users than the label added.
                break;
            }
    return keys;
}

void ResManager::UnloadByLabel(const std::string& label) {
    // Stays true for an empty label, where the loop does not run, and for one made of white space
    // alone.
    bool blank = true;
    for (char c : label)
        if (!std::isspace(static_cast<unsigned char>(c))) blank = false;
    if (blank) {
        Engine::Log::Error("Label cannot be empty.");
        return;
    }
    // Keys without a record are skipped, which avoids a warning from Unload for each. A key that
    // also has a load request of its own has a count of 2, drops to 1 here and stays loaded.
    for (const std::string& key : GetKeysFromLocations(Engine::Assets::LocationsOfLabel(label)))
        if (IsLoaded(key) || IsLoading(key)) Unload(key);
}

} // namespace Lumo::Manager
