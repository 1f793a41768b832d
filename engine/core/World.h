#pragma once
// The running engine: objects, scenes, behaviours, the frame loop and the module services that
// hook into it. One world at a time; tests reset it between cases.
#include <array>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"

namespace Engine {

class Object;
class SceneObject;
class Component;
class Behaviour;
class Scene;
namespace detail {
struct TreeAccess;
}

// Where in a frame a hook runs, in this order.
enum class FramePhase {
    Initialization, // clock read, main-thread callbacks drained
    FixedUpdate,    // once per fixed step: behaviours, then hooks (physics last)
    Update,         // behaviours, then hooks (tasks, timers, tweens)
    LateUpdate,     // behaviours, then hooks
    EndOfFrame,     // hooks (end-of-frame waits), then deferred destruction
};

// A module's state that lives as long as the world (task scheduler, tweens, physics world...).
class WorldService {
public:
    virtual ~WorldService() = default;
    // Called before the scene objects are torn down, so the service can cancel its work.
    virtual void OnShutdown() {}
    // Called when objects whose tokens were handed out are dead but not yet freed, so work they
    // own ends while they still exist.
    virtual void OnObjectsDestroyed() {}
};

class World {
public:
    static World& Get();
    // Tears the world down (objects destroyed, services dropped) and starts a fresh one.
    static void Reset(std::unique_ptr<Clock> clock = nullptr);

    using Hook = std::function<void()>;
    // Lower order runs first within a phase. Returns an id for RemoveHook.
    int AddHook(FramePhase phase, int order, Hook hook);
    void RemoveHook(int id);

    template <class T> T& Service() {
        auto it = services_.find(typeid(T));
        if (it == services_.end()) {
            auto s = std::make_unique<T>();
            T& ref = *s;
            services_.emplace(typeid(T), std::move(s));
            serviceOrder_.push_back(&ref);
            return ref;
        }
        return static_cast<T&>(*it->second);
    }
    template <class T> T* FindService() {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    Clock& GetClock() { return *clock_; }
    // Runs one frame: the clock decides how much time has passed.
    void Frame();
    // Called on application quit: behaviours get their notice once.
    void NotifyQuit();
    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    bool IsShuttingDown() const { return shuttingDown_; }

    // Time state, read through Engine::Time.
    struct TimeState {
        float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
        float fixedDeltaTime = 0.02f, maximumDeltaTime = 1.0f / 3.0f;
        double gameTime = 0, unscaledTime = 0, fixedTime = 0, realtime = 0, lastClock = 0;
        double fixedAccumulator = 0;
        int64_t frameCount = 0;
        int targetFrameRate = 60;
        bool inFixedStep = false;
    } time;

    // Scenes.
    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* activeScene = nullptr;
    Scene* persistentScene = nullptr;
    int nextSceneHandle = 1;

    ~World();

private:
    friend class Object;
    friend class SceneObject;
    friend class Behaviour;
    friend class Component;
    friend class Transform;
    friend struct detail::TreeAccess;
    World();
    void Shutdown();

    void Register(SceneObject* o);
    void RequestDestroy(Object* o, float delay);
    void DestroyNow(Object* o);
    void DestroyObjectTree(SceneObject* o);
    void DestroyComponent(Component* c);
    void FlushDestroys();
    void TellObjectsDestroyed();

    // A walk over a tree (activation, notices, destruction) holds plain pointers into it for as
    // long as it runs: what lies in it is not destroyed at once, and a tree being destroyed is not
    // relinked or added to. `subtree` false: the walk holds only `root` itself.
    class WalkScope {
    public:
        explicit WalkScope(const SceneObject* root, bool subtree = true, bool dying = false);
        ~WalkScope();
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;

    private:
        World& world_;
    };
    // Whether destroying `o` now would free what a walk under way holds.
    bool InWalk(const SceneObject* o) const;
    // Whether `o` lies in a tree whose destruction notices are running.
    bool IsDying(const SceneObject* o) const;

    void EnableBehaviour(Behaviour* b);
    void DisableBehaviour(Behaviour* b);
    void RunStarts();
    void RunBehaviours(FramePhase phase);
    void RunHooks(FramePhase phase);

    std::unique_ptr<Clock> clock_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Behaviour*> behaviours_; // enabled, in the order they were enabled
    bool behavioursHaveHoles_ = false;
    // For the physics, frame and after-frame phases: the enabled behaviours in the same order that
    // may still run that phase. One whose base form ran leaves the list, so a pass over a crowd of
    // objects touches only the behaviours that run the phase.
    struct PhaseBehaviours {
        std::vector<Behaviour*> list;
        bool holes = false;
    };
    std::array<PhaseBehaviours, 3> phaseBehaviours_;
    PhaseBehaviours* PhaseBehavioursOf(FramePhase phase);
    std::vector<Behaviour*> pendingStart_;
    struct PendingDestroy {
        std::shared_ptr<struct Lifetime> life;
        Object* obj;
        double at; // game time
    };
    std::vector<PendingDestroy> pendingDestroy_;
    struct HookEntry {
        int id, order;
        FramePhase phase;
        Hook fn;
    };
    std::vector<HookEntry> hooks_;
    struct Walk {
        const SceneObject* root;
        bool subtree, dying;
    };
    std::vector<Walk> walks_;
    int nextHookId_ = 1;
    std::unordered_map<std::type_index, std::unique_ptr<WorldService>> services_;
    std::vector<WorldService*> serviceOrder_;
    bool shuttingDown_ = false;
    bool quitNotified_ = false;
};

} // namespace Engine
