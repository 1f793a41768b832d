#pragma once
// A scene-level singleton where the first component wins: a later one destroys its own object.
// The winner survives scene loads. No OnSingletonInit is called.
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "framework/singleton/detail/SceneQuery.h"

namespace Lumo::Singleton {

template <class T> class PersistentMonoSingleton : public Engine::Behaviour {
public:
    static T* Instance() {
        if (instance_.IsNull()) instance_ = detail::FindOrAddComponent<T>();
        return instance_.Get();
    }

    // Set when this component became the instance.
    bool isEnabled = false;

protected:
    PersistentMonoSingleton() = default;

    // Runs when the component is created, after the base has settled who is the instance.
    virtual void OnCreated() {}

private:
    void Awake() final {
        if (Engine::Application::IsPlaying()) {
            if (instance_.IsNull()) {
                instance_ = static_cast<T*>(this);
                Engine::SceneManager::DontDestroyOnLoad(GetSceneObject());
                isEnabled = true;
            } else if (instance_.Get() != static_cast<T*>(this)) {
                Engine::Object::Destroy(GetSceneObject());
            }
        }
        OnCreated();
    }

    static inline Engine::Ref<T> instance_;
};

} // namespace Lumo::Singleton
