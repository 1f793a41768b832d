#pragma once
// Small shared pieces: a value that runs to a target along a curve after a delay, component
// lookups on scene objects, objects made from a type chosen by a configuration text, and the
// model that queues deferred view openings.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/AnimationCurve.h"
#include "framework/architecture/Architecture.h"
#include "framework/events/IUnregister.h"

namespace Game::Runtime {

template <class T> class TweenEffect {
public:
    Engine::AnimationCurve Curve;
    float Duration = 0;
    float Delay = 0;
    T Target{};

    void Init(T initValue, std::function<T(const T&, const T&, float)> lerp) {
        _totalTime = Delay + Duration;
        _initValue = std::move(initValue);
        _lerpAction = std::move(lerp);
    }
    float TotalTime() const { return _totalTime; }
    const T& InitValue() const { return _initValue; }

    // The initial value before the delay, the curve's value during the run, the target after it.
    T GetValue(float curTime) const {
        if (curTime < Delay) return _initValue;
        if (curTime > Delay && curTime < _totalTime && _lerpAction && Duration > 0)
            return _lerpAction(_initValue, Target, Curve.Evaluate((curTime - Delay) / Duration));
        return Target;
    }

private:
    float _totalTime = 0;
    T _initValue{};
    std::function<T(const T&, const T&, float)> _lerpAction;
};

struct ComponentEx {
    template <class T> static T* GetOrAddComponent(Engine::SceneObject& object) {
        return object.GetOrAddComponent<T>();
    }
    template <class T> static T* GetOrAddComponent(Engine::Transform& transform) {
        return transform.GetSceneObject()->GetOrAddComponent<T>();
    }
    // By a component type's registered name: the first component of exactly that type, else a
    // new one. Null (and an error log) for a name no component type is registered under.
    static Engine::Component* GetOrAddComponent(Engine::SceneObject& object, std::string_view typeName);
    // Among T on the transform and all its descendants, inactive ones included, the first whose
    // object is called `name`.
    template <class T> static T* SeachTrs(Engine::Transform& transform, std::string_view name) {
        for (T* c : transform.GetSceneObject()->GetComponentsInChildren<T>(true))
            if (c->GetSceneObject()->name == name) return c;
        return nullptr;
    }
};

// Makes objects from type names the configuration gives; the caller owns the map of names.
struct TypeHelper {
    template <class T> using Factory = std::function<std::unique_ptr<T>()>;
    template <class T> using TypeMap = std::map<std::string, Factory<T>, std::less<>>;

    template <class T> static const Factory<T>* GetTypeByName(const TypeMap<T>* map, std::string_view name) {
        if (!map || name.find_first_not_of(" \t\r\n") == std::string_view::npos) return nullptr;
        auto it = map->find(name);
        return it == map->end() ? nullptr : &it->second;
    }
    // Null for an unknown name.
    template <class T> static std::unique_ptr<T> MakeType(const TypeMap<T>* map, std::string_view name) {
        const Factory<T>* f = GetTypeByName(map, name);
        return f && *f ? (*f)() : nullptr;
    }
};

// The base of models without saved data.
class TemporaryDataModel : public Lumo::Architecture::AbstractModel {};

// Asks for the next queued view opening (architecture bus).
struct OpenNextViewEvent {};

class TemporaryViewDataModel : public TemporaryDataModel {
public:
    std::deque<std::function<void()>> ViewQueue;
    void EnViewQueue(std::function<void()> callback) { ViewQueue.push_back(std::move(callback)); }
    void OpenNextViewParam();

protected:
    void OnInit() override;

private:
    Lumo::Event::UnregisterPtr registration_;
};

} // namespace Game::Runtime
