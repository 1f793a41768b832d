#pragma once
// Bookkeeping of one pool: every object it made (handed out or idle) and a first-in-first-out
// queue of the idle ones. Scene-object pools (T = Engine::SceneObject) keep their idle objects
// under a root object and hear of any destruction through a tracker on each object; plain-object
// pools hand out shared pointers, so an object stays valid for its holder even after its pool is
// gone. Pooled objects are never reset: they come back as they were recycled.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "framework/base/Exceptions.h"
#include "framework/debug/MonoTracker.h"
#include "framework/pool/IObjectPool.h"
#include "framework/pool/ObjectPoolTracer.h"
#include "framework/pool/detail/TypeName.h"

namespace Lumo::Pool {

template <class T> inline constexpr bool IsScenePool = std::is_same_v<T, Engine::SceneObject>;

template <class T> struct ObjectContainer {
    using Handle = std::conditional_t<IsScenePool<T>, Engine::SceneObject*, std::shared_ptr<T>>;
    Handle Object{};
    // True while handed out.
    bool Used = false;
    // Scene objects: whether the object still exists, and its id, which outlives it.
    Engine::Ref<Engine::SceneObject> life;
    uint64_t id = 0;
};

template <class T> class ObjectPool final : public IObjectPool {
public:
    using Container = ObjectContainer<T>;
    using Handle = typename Container::Handle;
    using CreateFunc = std::function<Handle()>;

    // `parent` is where a scene-object pool's root goes (null: the top level of the active
    // scene); plain-object pools have no root. `typeName` labels the root. Warms to `capacity`.
    ObjectPool(CreateFunc createFunc, int capacity, Engine::Transform* parent, std::string typeName)
        : createFunc_(std::move(createFunc)), typeName_(std::move(typeName)),
          token_(std::make_shared<ObjectPool*>(this)) {
        if (!createFunc_) throw ArgumentNullError("createFunc");
        if (capacity > 0) dict_.reserve(static_cast<size_t>(capacity));
        if constexpr (IsScenePool<T>) {
            Engine::SceneObject* root = Engine::SceneObject::Create("[Pool] " + typeName_);
            root->GetTransform()->SetParent(parent, true);
            self_ = root->GetTransform();
            root->template GetOrAddComponent<ObjectPoolTracer>()->SetPool(this);
        }
        try {
            WarmPool(capacity);
        } catch (...) {
            if constexpr (IsScenePool<T>) Engine::Object::DestroyImmediate(self_.Get()->GetSceneObject());
            throw;
        }
    }

    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    ~ObjectPool() override {
        *token_ = nullptr;
        if constexpr (IsScenePool<T>)
            if (Engine::Transform* root = self_.Get())
                if (auto* tracer = root->GetSceneObject()->template GetComponent<ObjectPoolTracer>())
                    tracer->SetPool(nullptr);
    }

    // Creates idle objects until TotalCount reaches `capacity`; never removes any.
    void WarmPool(int capacity) {
        if constexpr (IsScenePool<T>) ForgetSilentlyDestroyed();
        for (int n = capacity - TotalCount(); n > 0; --n)
            queue_.push_back(&CreateContainer());
    }

    Handle Spawn() {
        Container* c = nullptr;
        while (!c && !queue_.empty()) {
            c = queue_.front();
            queue_.pop_front();
            if constexpr (IsScenePool<T>) {
                // Destroyed without a notice (an object that was never active gets none): forget it.
                if (c->life.IsNull()) {
                    dict_.erase(KeyOf(*c));
                    c = nullptr;
                }
            }
        }
        if (!c) c = &CreateContainer();
        c->Used = true;
        return c->Object;
    }

    void Recycle(const Handle& item) {
        if (!item) throw ArgumentNullError("item");
        auto it = dict_.find(KeyOf(item));
        if (it == dict_.end()) {
            Engine::Log::Warning("This object pool does not contain the item provided: " + TextOf(item));
            return;
        }
        Container& c = it->second;
        // Queued twice, one object would later be handed to two callers at once.
        if (!c.Used) {
            Engine::Log::Warning("This object pool already holds the item as idle: " + TextOf(item));
            return;
        }
        c.Used = false;
        queue_.push_back(&c);
        if constexpr (IsScenePool<T>)
            if (Engine::Transform* root = self_.Get()) item->GetTransform()->SetParent(root, true);
    }

    // Destroys the root with the idle objects under it and forgets every object. Handed-out
    // objects stay with their holders.
    void Clear() {
        if constexpr (IsScenePool<T>)
            if (Engine::Transform* root = self_.Get()) Engine::Object::Destroy(root->GetSceneObject());
        queue_.clear();
        dict_.clear();
    }

    int TotalCount() const override { return static_cast<int>(dict_.size()); }
    int UsedCount() const override { return static_cast<int>(dict_.size() - queue_.size()); }
    // The root of a scene-object pool; null for plain pools and once the root is destroyed.
    Engine::Transform* Self() const { return self_.Get(); }
    const std::string& TypeName() const { return typeName_; }

private:
    using Key = std::conditional_t<IsScenePool<T>, uint64_t, const T*>;
    struct TrackerKey {
        uint64_t objectId;
    };

    static Key KeyOf(const Handle& h) {
        if constexpr (IsScenePool<T>)
            return h->GetInstanceID();
        else
            return h.get();
    }
    static Key KeyOf(const Container& c) {
        if constexpr (IsScenePool<T>)
            return c.id;
        else
            return c.Object.get();
    }

    std::string TextOf(const Handle& h) const {
        if constexpr (IsScenePool<T>)
            return h->name;
        else
            return detail::TextForm(*h);
    }

    Container& CreateContainer() {
        Handle obj = createFunc_();
        if (!obj) throw NullReferenceError("The pool's create function gave no object");
        Container c;
        c.Object = obj;
        if constexpr (IsScenePool<T>) {
            c.life = obj;
            c.id = obj->GetInstanceID();
            if (obj->IsAlive()) {
                if (Engine::Transform* root = self_.Get()) obj->GetTransform()->SetParent(root, true);
                auto* tracker = obj->template AddComponent<Utils::Tracker::MonoTracker>();
                tracker->Key = TrackerKey{obj->GetInstanceID()};
                tracker->OnDestroyed.Add([token = token_](Utils::Tracker::MonoTracker* t) {
                    if (*token) (*token)->DestroyObject(t);
                });
            }
        }
        auto [it, added] = dict_.emplace(KeyOf(obj), std::move(c));
        if (!added) throw ArgumentError("The pool's create function gave an object the pool already holds");
        return it->second;
    }

    // An idle copy that was never active gets no destroy notice; drop any such copy that is gone.
    void ForgetSilentlyDestroyed() {
        std::erase_if(queue_, [this](Container* c) {
            if (!c->life.IsNull()) return false;
            dict_.erase(KeyOf(*c));
            return true;
        });
    }

    // The engine destroyed one of this pool's scene objects, whoever asked for it.
    void DestroyObject(Utils::Tracker::MonoTracker* tracker) requires IsScenePool<T> {
        auto* key = std::any_cast<TrackerKey>(&tracker->Key);
        if (!key) return;
        auto it = dict_.find(key->objectId);
        if (it == dict_.end()) return;
        Container* c = &it->second;
        std::erase(queue_, c);
        if (Engine::SceneObject* o = c->life.Get(); o && !o->IsDestroyRequested()) Engine::Object::Destroy(o);
        dict_.erase(it);
    }

    CreateFunc createFunc_;
    std::string typeName_;
    std::unordered_map<Key, Container> dict_;
    std::deque<Container*> queue_;
    Engine::Ref<Engine::Transform> self_;
    // Trackers outlive the pool; they reach it only while it exists.
    std::shared_ptr<ObjectPool*> token_;
};

} // namespace Lumo::Pool
