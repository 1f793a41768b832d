#pragma once
// A scene-level singleton: a component the engine drives (frames, routines, destruction),
// reached through `Instance`. T derives from MonoSingleton<T>, names itself (ClassName.h) and may
// declare a MonoSingletonPath. The first read adopts an active T already in the loaded scenes,
// else creates one; `OnSingletonInit` runs before the instance is handed out.
//
// Subclasses use the hooks OnAppQuit, OnObjectDestroyed and OnSingletonInit. The base's own
// bookkeeping runs after the hook, so the hook still sees itself as the instance and an override
// need not call the base.
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "framework/base/Exceptions.h"
#include "framework/singleton/ISingleton.h"
#include "framework/singleton/SingletonCreator.h"

namespace Lumo::Singleton {

template <class T> class MonoSingleton : public Engine::Behaviour, public ISingleton {
public:
    // Null after the application-quit notice. A destroyed instance counts as none: the next read
    // creates a fresh one.
    static T* Instance() {
        if (instance_.IsNull() && !quit_) {
            if (creating_)
                throw InvalidOperationError(std::string(FullClassName<T>()) +
                                            ": Instance was read while the instance was being created");
            creating_ = true;
            T* made = nullptr;
            try {
                made = SingletonCreator::CreateMonoSingleton<T>();
            } catch (...) {
                creating_ = false;
                throw;
            }
            creating_ = false;
            instance_ = made;
        }
        return instance_.Get();
    }

    static bool IsApplicationQuit() { return quit_; }
    // A live instance exists; unlike Instance, asking creates none.
    static bool HasInstance() { return !instance_.IsNull(); }

    void OnSingletonInit() override {}

    // Destroys this object at the end of the frame; until then Instance still returns it. In
    // unit-test mode the object and each of its ancestors go at once.
    virtual void Dispose() {
        if (!SingletonCreator::IsUnitTestMode) {
            Engine::Object::Destroy(GetSceneObject());
            return;
        }
        instance_.Reset();
        std::vector<Engine::Ref<Engine::SceneObject>> chain;
        for (Engine::Transform* t = GetTransform(); t; t = t->Parent())
            chain.emplace_back(t->GetSceneObject());
        // `this` is gone after the first destruction.
        for (auto& o : chain)
            if (!o.IsNull()) Engine::Object::DestroyImmediate(o.Get());
    }

protected:
    MonoSingleton() = default;

    static void SetApplicationQuit(bool value) {
        quit_ = value;
        detail::ResetWithWorld(&quit_, [] { quit_ = false; });
    }

    virtual void OnAppQuit() {}
    virtual void OnObjectDestroyed() {}

private:
    void OnApplicationQuit() final {
        OnAppQuit();
        SetApplicationQuit(true);
        if (T* inst = instance_.Get()) Engine::Object::Destroy(inst->GetSceneObject());
        instance_.Reset();
    }

    void OnDestroy() final {
        struct ClearAfterHook {
            const MonoSingleton* self;
            // Only the instance clears the slot: a stray duplicate going away must not make the
            // next read adopt the live instance and run its set-up a second time.
            ~ClearAfterHook() {
                if (instance_.Address() == static_cast<const T*>(self)) instance_.Reset();
            }
        } clear{this};
        OnObjectDestroyed();
    }

    static inline Engine::Ref<T> instance_;
    static inline bool quit_ = false;
    static inline bool creating_ = false;
};

} // namespace Lumo::Singleton
