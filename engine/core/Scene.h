#pragma once
// Scenes hold root objects. Several can be loaded at once; objects marked persistent live in a
// scene of their own that single loads leave alone.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Action.h"

namespace Engine {

class SceneObject;
namespace detail {
struct TreeAccess;
}

enum class LoadSceneMode { Single, Additive };

class Scene {
public:
    const std::string& Name() const { return name_; }
    int Handle() const { return handle_; }
    bool IsLoaded() const { return loaded_; }
    const std::vector<SceneObject*>& GetRootObjects() const { return roots_; }
    int RootCount() const { return static_cast<int>(roots_.size()); }

private:
    friend class SceneManager;
    friend class SceneObject;
    friend class Transform;
    friend class World;
    friend struct detail::TreeAccess;
    void AddRoot(SceneObject* o);
    void RemoveRoot(SceneObject* o);

    std::string name_;
    int handle_ = 0;
    bool loaded_ = true;
    std::vector<SceneObject*> roots_;
};

class SceneManager {
public:
    // A new empty scene; the first one made becomes the active scene.
    static Scene* CreateScene(std::string name);
    // Destroys the scene's objects at once. Unloading the persistent scene is refused.
    static bool UnloadScene(Scene* scene);
    // Unloads every scene but the persistent one (the first step of a single load).
    static void UnloadAllButPersistent();
    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(std::string_view name);
    static int SceneCount(); // loaded scenes, the persistent one excluded
    static Scene* GetSceneAt(int index);
    // Moves a root object (or the root of the given object) to the persistent scene.
    static void DontDestroyOnLoad(SceneObject* obj);
    static Scene* PersistentScene();

    static ActionList<Scene*, LoadSceneMode>& SceneLoaded();
    static ActionList<Scene*>& SceneUnloaded();
    // Called by whoever fills a scene (the asset system) once its objects are in place.
    static void NotifyLoaded(Scene* scene, LoadSceneMode mode);
};

} // namespace Engine
