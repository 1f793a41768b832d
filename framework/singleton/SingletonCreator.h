#pragma once
// How every singleton kind gets its instance: plain objects through their non-public
// parameterless constructor, scene-level ones by adopting a component already in the loaded
// scenes, else at the class's declared hierarchy path, else on a new object named after the class.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "framework/base/Exceptions.h"
#include "framework/singleton/ClassName.h"
#include "framework/singleton/ISingleton.h"
#include "framework/singleton/MonoSingletonPathAttribute.h"
#include "framework/singleton/detail/SceneQuery.h"

namespace Lumo::Singleton {

class SingletonCreator {
public:
    // Singletons outside the running game: creation also while the game is not running, no
    // survival across scene loads, destruction at once. The game never sets it.
    static inline bool IsUnitTestMode = false;

    // A plain class reaches this through its private or protected parameterless constructor,
    // which it opens with `friend class Lumo::Singleton::SingletonCreator;`. A public one does not
    // count. Components are created as scene-level singletons instead.
    template <class T> static auto CreateSingleton() {
        if constexpr (std::is_base_of_v<Engine::Component, T>) {
            return CreateMonoSingleton<T>();
        } else {
            static_assert(std::is_base_of_v<ISingleton, T>, "a singleton class implements ISingleton");
            if constexpr (!std::is_default_constructible_v<T> && CanConstructHidden<T>()) {
                std::unique_ptr<T> made(new T());
                static_cast<ISingleton&>(*made).OnSingletonInit();
                return made;
            } else {
                throw InvalidOperationError(std::string(FullClassName<T>()) + "中不存在私有的无参构造函数");
                return std::unique_ptr<T>();
            }
        }
    }

    // Null while the game is not running (outside unit-test mode).
    template <class T> static T* CreateMonoSingleton() {
        static_assert(std::is_base_of_v<Engine::Component, T> && std::is_base_of_v<ISingleton, T>,
                      "a scene-level singleton is a component that implements ISingleton");
        if (!IsUnitTestMode && !Engine::Application::IsPlaying()) return nullptr;

        if (T* found = detail::FindFirstActive<T>()) return Initialised(found);

        if constexpr (HasMonoSingletonPath<T>) {
            if (T* c = CreateComponentOnSceneObject<T>(T::MonoSingletonPath.PathInHierarchy, true))
                return Initialised(c);
        }

        Engine::SceneObject* obj = Engine::SceneObject::Create(std::string(SimpleClassName<T>()));
        KeepAcrossLoads(obj);
        T* c = obj->AddComponent<T>();
        if (!c || !c->IsAlive()) return nullptr;
        return Initialised(c);
    }

private:
    template <class T> static constexpr bool CanConstructHidden() {
        return requires {
            new T();
        };
    }

    template <class T> static T* Initialised(T* c) {
        static_cast<ISingleton*>(c)->OnSingletonInit();
        return c;
    }

    template <class T> static T* CreateComponentOnSceneObject(std::string_view path, bool keep) {
        Engine::SceneObject* obj = FindSceneObject(path, true, keep);
        if (!obj) {
            obj = Engine::SceneObject::Create("Singleton of " + std::string(SimpleClassName<T>()));
            if (keep) KeepAcrossLoads(obj);
        }
        T* c = obj->AddComponent<T>();
        return c && c->IsAlive() ? c : nullptr;
    }

    // Walks "a/b/c": the first name by the global search, each later one among the children of
    // the one before; with `build`, missing objects are created. Only a created top object is
    // kept across scene loads, and only with `keep`.
    static Engine::SceneObject* FindSceneObject(std::string_view path, bool build, bool keep);
    static void KeepAcrossLoads(Engine::SceneObject* obj);
};

} // namespace Lumo::Singleton
