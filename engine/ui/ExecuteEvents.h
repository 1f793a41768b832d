#pragma once
// Delivery of one event to the handlers of an object, or of the first object up the parents that
// has a handler of that kind.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventInterfaces.h"

namespace Engine {

class ExecuteEvents {
public:
    // Handler components of kind T on `object` that are active and enabled, in component order.
    template <class T> static std::vector<T*> GetHandlers(const SceneObject* object) {
        std::vector<T*> out;
        if (!object || !object->IsAlive() || !object->ActiveInHierarchy()) return out;
        for (auto& c : object->Components()) {
            if (!c->IsAlive()) continue;
            T* h = dynamic_cast<T*>(c.get());
            if (!h) continue;
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->IsActiveAndEnabled()) continue;
            out.push_back(h);
        }
        return out;
    }
    template <class T> static bool CanHandle(const SceneObject* object) {
        return !GetHandlers<T>(object).empty();
    }
    // The first object from `object` up the parents with a handler of kind T; null if none.
    template <class T> static SceneObject* GetEventHandler(SceneObject* object) {
        for (SceneObject* o = object; o;) {
            if (CanHandle<T>(o)) return o;
            Transform* p = o->GetTransform()->Parent();
            o = p ? p->GetSceneObject() : nullptr;
        }
        return nullptr;
    }

    // Calls `method` on every handler of kind T on `object`. True when there was one.
    template <class T, class D> static bool Execute(SceneObject* object, D& data, void (T::*method)(D&)) {
        auto handlers = GetHandlers<T>(object);
        // Weak: a handler may destroy the ones after it.
        std::vector<Ref<Component>> keep;
        keep.reserve(handlers.size());
        for (T* h : handlers)
            keep.emplace_back(dynamic_cast<Component*>(h));
        for (size_t i = 0; i < handlers.size(); ++i)
            if (!keep[i].IsNull()) (handlers[i]->*method)(data);
        return !handlers.empty();
    }
    // Delivers to the first object up the parents with a handler; returns that object or null.
    template <class T, class D>
    static SceneObject* ExecuteHierarchy(SceneObject* object, D& data, void (T::*method)(D&)) {
        SceneObject* target = GetEventHandler<T>(object);
        if (target) Execute<T>(target, data, method);
        return target;
    }
};

} // namespace Engine
