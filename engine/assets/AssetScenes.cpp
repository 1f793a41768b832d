// Scene loads by key: additive loads, activation and unloads.
#include "engine/assets/Assets.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteAtlasManager.h"
#include "engine/assets/detail/AssetService.h"
#include "engine/assets/detail/TemplateTree.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Engine {

using detail::AssetService;
using detail::OperationState;
using nlohmann::json;

using detail::Install;
using detail::LocationOf;
using detail::ReadFile;

// ---- scenes ---------------------------------------------------------------------------------

Scene* SceneInstance::GetScene() const {
    // The instance keeps the scene's number rather than its address, so once the scene is unloaded
    // this gives null instead of a dangling pointer. Callers must be ready for null.
    for (auto& s : World::Get().scenes)
        if (s->Handle() == sceneHandle_ && s->IsLoaded()) return s.get();
    return nullptr;
}

// The flag is set before any object wakes, so a call that comes back in from a waking object
// returns at once and the scene is announced a single time. Each root gets its own stored flag:
// with flags true and false, the first wakes and the second stays inactive. A root whose reference
// gives null is skipped.
void SceneInstance::Activate() {
    if (activated_) return;
    activated_ = true;
    for (auto& [root, active] : roots_)
        if (SceneObject* o = root.Get()) o->SetActive(active);
    // Announced after the roots have their flags, so listeners find the objects in their final
    // state. A scene that was unloaded before its activation is not announced.
    if (Scene* s = GetScene()) SceneManager::NotifyLoaded(s, mode_);
}

AsyncOperationHandle<void> SceneInstance::ActivateAsync() {
    AssetService& svc = AssetService::Get();
    auto s = svc.NewState(typeid(void), false, "scene activation");
    auto self = shared_from_this(); // the activation outlives a released load
    s->ownedValue = self;
    // A repeated activation still succeeds: Activate returns early and the operation completes as
    // usual.
    svc.Schedule(s, [self](OperationState& st) {
        self->Activate();
        st.SucceedWith(nullptr);
    });
    return detail::HandleAccess::Make<void>(s);
}

namespace {

struct SceneFile {
    std::string name;
    std::vector<detail::TemplateTree> roots;
};

// Reads and parses the whole file but makes no scene, so LoadSceneAsync can reject a bad file
// before it unloads anything. Without "name" the key serves as the name. A missing "roots" is an
// error, while an empty array gives a scene without objects.
SceneFile ReadSceneFile(const std::string& key, const std::filesystem::path& file) {
    bool ok = false;
    std::string text = ReadFile(file, &ok);
    if (!ok) throw AssetLoadError("cannot read " + file.string());
    json j;
    try {
        j = json::parse(text);
    } catch (const std::exception& e) {
        throw AssetLoadError(file.string() + " is not valid JSON: " + e.what());
    }
    if (!j.is_object()) throw AssetLoadError(file.string() + ": a scene file is a JSON object");
    SceneFile out;
    out.name = key;
    if (auto n = j.find("name"); n != j.end()) {
        if (!n->is_string() || n->get_ref<const std::string&>().empty())
            throw AssetLoadError(file.string() + ": \"name\" must be a non-empty string");
        out.name = n->get<std::string>();
    }
    auto roots = j.find("roots");
    if (roots == j.end() || !roots->is_array())
        throw AssetLoadError(file.string() + ": \"roots\" must be an array");
    for (const json& r : *roots) {
        detail::TemplateTree t;
        detail::ParseTemplate(t, r, key, [](std::string_view k) { return AssetService::Get().PathOfKey(k); });
        out.roots.push_back(std::move(t));
    }
    return out;
}

} // namespace

AsyncOperationHandle<SceneInstance> Assets::LoadSceneAsync(std::string_view key, LoadSceneMode mode,
                                                           bool activateOnLoad, int /*priority*/) {
    AssetService& svc = AssetService::Get();
    svc.EnsureInitialized();
    // The work runs later, when the caller's view may no longer point at live text, so the key is
    // copied.
    std::string k(key);
    auto s = svc.NewState(typeid(SceneInstance), false, k);
    svc.Schedule(s, [k, mode, activateOnLoad](OperationState& st) {
        AssetService& svc = AssetService::Get();
        World& w = World::Get();
        Scene* scene = nullptr;
        Scene* previous = nullptr;
        try {
            AssetService::Located loc = svc.Find(k);
            if (!loc.entry) throw AssetLoadError("no catalogue has the key '" + k + "'");
            if (loc.entry->type != "Scene")
                throw AssetLoadError("'" + k + "' is a " + loc.entry->type + ", not a Scene");
            // This must come before the unload below: an unknown key or a malformed file then
            // leaves the current scenes in place. A failure in BuildTemplate comes after that
            // point, when Single has already unloaded them.
            SceneFile file = ReadSceneFile(k, loc.file);
            if (mode == LoadSceneMode::Single) SceneManager::UnloadAllButPersistent();
            // Read after the unload, so for Single it is whatever scene is active once the others
            // are gone.
            previous = w.activeScene;
            scene = SceneManager::CreateScene(file.name);
            w.activeScene = scene; // roots are made in the active scene
            auto inst = std::make_shared<SceneInstance>();
            inst->sceneHandle_ = scene->Handle();
            inst->mode_ = mode;
            for (auto& tree : file.roots) {
                detail::BuiltTree b = detail::BuildTemplate(tree, nullptr);
                // The flag is only stored here and applied by Activate, which is how a load
                // without activateOnLoad keeps its objects asleep.
                inst->roots_.emplace_back(b.root, b.active);
            }
            // An additive load borrows the active slot just while its roots are built. With no
            // previous scene the new one stays active.
            if (mode == LoadSceneMode::Additive && previous) w.activeScene = previous;
            // SucceedWith takes a bare pointer, so the operation must own the instance; otherwise
            // the result would die with this block.
            st.ownedValue = inst;
            if (activateOnLoad) inst->Activate();
            st.SucceedWith(inst.get());
        } catch (const std::exception& e) {
            // A half-built scene is removed and the active slot goes back to the previous scene,
            // if that is still loaded. When the failure came before CreateScene, there is nothing
            // to undo.
            if (scene) {
                SceneManager::UnloadScene(scene);
                if (previous && previous->IsLoaded()) w.activeScene = previous;
            }
            std::string msg = "Cannot load the scene '" + k + "': " + e.what();
            Log::Error(msg);
            st.Fail(msg);
        }
    });
    return detail::HandleAccess::Make<SceneInstance>(s);
}

AsyncOperationHandle<SceneInstance> Assets::UnloadSceneAsync(AsyncOperationHandle<SceneInstance> load,
                                                             bool autoReleaseHandle) {
    AssetService& svc = AssetService::Get();
    auto s = svc.NewState(typeid(SceneInstance), false, "unload of '" + load.DebugName() + "'");
    auto loadState = detail::HandleAccess::State(load);
    std::shared_ptr<SceneInstance> inst;
    // The load is judged now, not when the scheduled work runs: an unload asked for while the load
    // is still pending gets no instance and fails, even if the load finishes first.
    if (loadState && loadState->IsValid() && loadState->status == AsyncOperationStatus::Succeeded)
        inst = std::static_pointer_cast<SceneInstance>(loadState->ownedValue);
    // The unload shares ownership of the instance, so its own result stays valid after the load's
    // handle is given back below.
    s->ownedValue = inst;
    svc.Schedule(s, [inst, loadState, autoReleaseHandle](OperationState& st) {
        Scene* scene = inst ? inst->GetScene() : nullptr;
        if (!scene) {
            std::string msg = "Cannot unload the scene of '" +
                              (loadState ? loadState->name : std::string("?")) +
                              "': it is not loaded (the load failed, is not done, or the scene is gone)";
            Log::Error(msg);
            st.Fail(msg);
            return;
        }
        SceneManager::UnloadScene(scene);
        st.SucceedWith(inst.get());
        // Only a successful unload gives the load's reference back; after the early return above
        // the caller still holds it. The validity check covers a caller who released it in the
        // meantime.
        if (autoReleaseHandle && loadState && loadState->IsValid()) loadState->Release();
    });
    return detail::HandleAccess::Make<SceneInstance>(s);
}

AsyncOperationHandle<void> Assets::UnloadSceneAsync(std::string_view sceneName) {
    AssetService& svc = AssetService::Get();
    std::string name(sceneName);
    auto s = svc.NewState(typeid(void), false, "unload of the scene '" + name + "'");
    svc.Schedule(s, [name](OperationState& st) {
        // The name is looked up when the work runs, so a scene that went away after the request
        // counts as success.
        if (Scene* scene = SceneManager::GetSceneByName(name)) SceneManager::UnloadScene(scene);
        st.SucceedWith(nullptr);
    });
    return detail::HandleAccess::Make<void>(s);
}

} // namespace Engine
