/*
 * Gets a component by its registered type name and runs queued view openings one at a time.
 * TemporaryViewDataModel subscribes in OnInit, and an OpenNextViewEvent then takes the oldest
 * callback off ViewQueue. An event that finds the queue empty does nothing.
 */
#include "game/common/Widgets.h"

#include <typeinfo>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace Game::Runtime {

Engine::Component* ComponentEx::GetOrAddComponent(Engine::SceneObject& object, std::string_view typeName) {
    const Engine::ComponentRegistry::Entry* entry = Engine::ComponentRegistry::Find(typeName);
    if (!entry) {
        Engine::Log::Error("GetOrAddComponent: no component type is called \"" + std::string(typeName) +
                           "\"");
        return nullptr;
    }
    // typeid gives the exact class, so a component derived from the wanted type does not match;
    // dead ones are passed over.
    for (const auto& c : object.Components())
        if (c->IsAlive() && std::type_index(typeid(*c)) == entry->type) return c.get();
    return object.AttachComponent(entry->create());
}

void TemporaryViewDataModel::OnInit() {
    ViewQueue.clear();
    const Lumo::Architecture::Rule::IBelongToArchitecture& self = *this;
    if (auto* arch = self.GetArchitecture())
        registration_ = arch->RegisterEvent<OpenNextViewEvent>(Lumo::Action<const OpenNextViewEvent&>(
            [this](const OpenNextViewEvent&) { OpenNextViewParam(); }));
}

void TemporaryViewDataModel::OpenNextViewParam() {
    if (ViewQueue.empty()) return;
    // Off the queue before it runs, so a callback that queues another opening or asks for the next
    // one finds the deque already updated.
    auto next = std::move(ViewQueue.front());
    ViewQueue.pop_front();
    if (next) next();
}

} // namespace Game::Runtime
