#pragma once
// A scene-level singleton for a component that does not derive from MonoSingleton<T>. T is a
// component that implements ISingleton and names itself (ClassName.h). There is no quit flag.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/singleton/SingletonCreator.h"

namespace Lumo::Singleton {

template <class T> class MonoSingletonProperty {
public:
    static T* Instance() {
        if (instance_.IsNull()) instance_ = SingletonCreator::CreateMonoSingleton<T>();
        return instance_.Get();
    }

    // At once in unit-test mode, else at the end of the frame.
    static void Dispose() {
        if (T* inst = instance_.Get()) {
            instance_.Reset();
            if (SingletonCreator::IsUnitTestMode)
                Engine::Object::DestroyImmediate(inst->GetSceneObject());
            else
                Engine::Object::Destroy(inst->GetSceneObject());
        }
        instance_.Reset();
    }

    MonoSingletonProperty() = delete;

private:
    static inline Engine::Ref<T> instance_;
};

} // namespace Lumo::Singleton
