/*
 * Keeps the list of scenes held by World and the root objects listed in each. SceneManager
 * creates, finds and unloads scenes, chooses the active one and moves roots to the persistent
 * scene, which is made on first need. Subscribers hear of loads and unloads through two lists
 * shared by the whole process.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace Engine {

void Scene::AddRoot(SceneObject* o) {
    roots_.push_back(o);
    o->scene_ = this;
}
void Scene::RemoveRoot(SceneObject* o) {
    std::erase(roots_, o);
    // Cleared only if it still names this scene, so an object already added elsewhere keeps its
    // new scene.
    if (o->scene_ == this) o->scene_ = nullptr;
}

namespace {
ActionList<Scene*, LoadSceneMode>& LoadedList() {
    static ActionList<Scene*, LoadSceneMode> l;
    return l;
}
ActionList<Scene*>& UnloadedList() {
    static ActionList<Scene*> l;
    return l;
}
} // namespace

Scene* SceneManager::CreateScene(std::string name) {
    auto& w = World::Get();
    auto s = std::make_unique<Scene>();
    s->name_ = std::move(name);
    s->handle_ = w.nextSceneHandle++;
    Scene* raw = s.get();
    w.scenes.push_back(std::move(s));
    if (!w.activeScene) w.activeScene = raw;
    return raw;
}

Scene* SceneManager::PersistentScene() {
    auto& w = World::Get();
    if (!w.persistentScene) {
        // CreateScene activates the new scene when none is active. Putting the old value back,
        // even null, keeps the persistent scene from becoming the active one.
        Scene* active = w.activeScene;
        w.persistentScene = CreateScene("DontDestroyOnLoad");
        w.activeScene = active;
    }
    return w.persistentScene;
}

bool SceneManager::UnloadScene(Scene* scene) {
    auto& w = World::Get();
    if (!scene || scene == w.persistentScene) return false;
    auto it = std::find_if(w.scenes.begin(), w.scenes.end(), [&](auto& s) { return s.get() == scene; });
    if (it == w.scenes.end()) return false;
    // A copy, so that changes to roots_ during destruction do not disturb the loop.
    auto roots = scene->roots_;
    for (auto* r : roots)
        if (r->IsAlive()) Object::DestroyImmediate(r);
    scene->loaded_ = false;
    // Handlers still get a valid Scene, with its objects destroyed and IsLoaded() already false.
    UnloadedList().Invoke(scene);
    std::unique_ptr<Scene> keep = std::move(*it);
    w.scenes.erase(it);
    // The first remaining ordinary scene in list order takes over. If there is none, the active
    // scene stays null until GetActiveScene makes "Main".
    if (w.activeScene == scene) {
        w.activeScene = nullptr;
        for (auto& s : w.scenes)
            if (s.get() != w.persistentScene) {
                w.activeScene = s.get();
                break;
            }
    }
    return true;
}

void SceneManager::UnloadAllButPersistent() {
    auto& w = World::Get();
    // Collected beforehand because UnloadScene erases from w.scenes.
    std::vector<Scene*> list;
    for (auto& s : w.scenes)
        if (s.get() != w.persistentScene) list.push_back(s.get());
    for (auto* s : list)
        UnloadScene(s);
}

Scene* SceneManager::GetActiveScene() {
    auto& w = World::Get();
    if (!w.activeScene) CreateScene("Main");
    return w.activeScene;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    auto& w = World::Get();
    if (!scene || !scene->loaded_ || scene == w.persistentScene) return false;
    w.activeScene = scene;
    return true;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    // Unlike SceneCount and GetSceneAt, this search includes the persistent scene; with equal
    // names the earliest in the list wins.
    for (auto& s : World::Get().scenes)
        if (s->name_ == name) return s.get();
    return nullptr;
}

int SceneManager::SceneCount() {
    auto& w = World::Get();
    int n = 0;
    for (auto& s : w.scenes)
        if (s.get() != w.persistentScene) ++n;
    return n;
}

Scene* SceneManager::GetSceneAt(int index) {
    auto& w = World::Get();
    int n = 0;
    for (auto& s : w.scenes) {
        // The persistent scene takes up no index: in the order A, persistent, B, index 1 is B.
        // Indices outside 0 to SceneCount() - 1 give null.
        if (s.get() == w.persistentScene) continue;
        if (n++ == index) return s.get();
    }
    return nullptr;
}

void SceneManager::DontDestroyOnLoad(SceneObject* obj) {
    if (!obj || !obj->IsAlive()) return;
    SceneObject* root = obj->GetTransform()->Root()->GetSceneObject();
    if (root != obj) Log::Warning("DontDestroyOnLoad only works for root objects; its root is kept instead");
    Scene* p = PersistentScene();
    // Adding the root again would list it twice.
    if (root->scene_ == p) return;
    if (root->scene_) root->scene_->RemoveRoot(root);
    p->AddRoot(root);
}

ActionList<Scene*, LoadSceneMode>& SceneManager::SceneLoaded() {
    return LoadedList();
}
ActionList<Scene*>& SceneManager::SceneUnloaded() {
    return UnloadedList();
}
void SceneManager::NotifyLoaded(Scene* scene, LoadSceneMode mode) {
    LoadedList().Invoke(scene, mode);
}

namespace {
// The callback drops the subscribers of both lists but leaves the lists themselves in place.
const Engine::ProcessReset kReset([] {
    LoadedList().Clear();
    UnloadedList().Clear();
});
} // namespace

} // namespace Engine
