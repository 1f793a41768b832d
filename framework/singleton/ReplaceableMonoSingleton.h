#pragma once
// A scene-level singleton where the newest component wins: each new one destroys the objects of
// the older ones (equal creation times both stay). Until an older instance is actually destroyed,
// Instance may still return it.
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "framework/singleton/detail/SceneQuery.h"

namespace Lumo::Singleton {

template <class T> class ReplaceableMonoSingleton : public Engine::Behaviour {
public:
    ReplaceableMonoSingleton() = default;

    static T* Instance() {
        // The engine's hidden/unsaved flags have no meaning here (no editor, no asset release).
        if (instance_.IsNull()) instance_ = detail::FindOrAddComponent<T>();
        return instance_.Get();
    }

    // Game time (seconds) when this component was created.
    float InitializationTime() const { return initializationTime_; }

protected:
    // Runs when the component is created, after the older instances were sent away.
    virtual void OnCreated() {}

private:
    void Awake() final {
        if (Engine::Application::IsPlaying()) {
            initializationTime_ = static_cast<float>(Engine::Time::GameTime());
            Engine::SceneManager::DontDestroyOnLoad(GetSceneObject());
            for (T* other : detail::FindAllActive<T>()) {
                if (other == static_cast<T*>(this)) continue;
                if (other->InitializationTime() < initializationTime_)
                    Engine::Object::Destroy(other->GetSceneObject());
            }
            if (instance_.IsNull()) instance_ = static_cast<T*>(this);
        }
        OnCreated();
    }

    float initializationTime_ = 0;
    static inline Engine::Ref<T> instance_;
};

} // namespace Lumo::Singleton
