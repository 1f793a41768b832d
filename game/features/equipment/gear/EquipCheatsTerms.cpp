#include "game/features/equipment/gear/EquipCheatsTerms.h"

#include <utility>

#include "framework/events/TypeEventSystem.h"
#include "game/features/equipment/manuals/CheatsEvents.h"

namespace Game::Runtime::EquipCheatsTerms {
namespace {

Overrides& O() {
    static Overrides o;
    return o;
}

} // namespace

float GetEquipAttr(int32_t equipType) {
    if (O().EquipAttr) return O().EquipAttr(equipType);
    // FIXME: CheatsSystem.GetEquipAttr(EquipType) once the manuals land.
    return 0;
}

std::map<cfg::Role::AttrType, float> GetAllAttrsValue() {
    if (O().AllAttrs) return O().AllAttrs();
    // FIXME: CheatsSystem.GetAllAttrsValue() once the manuals land.
    return {};
}

float GetAttrValueByType(cfg::Role::AttrType type) {
    if (O().AttrByType) return O().AttrByType(type);
    // FIXME: CheatsSystem.GetAttrValueByType(AttrType) once the manuals land.
    return 0;
}

std::vector<Engine::UnregisterPtr> ListenToCheatsChanges(Engine::Action<> goingToChange,
                                                         Engine::Action<> changed) {
    auto& bus = Lumo::Event::TypeEventSystem::Global();
    std::vector<Engine::UnregisterPtr> handles;
    handles.push_back(bus.Register<GoingToChangeCheatsEvent>(Lumo::Action<const GoingToChangeCheatsEvent&>(
        [goingToChange](const GoingToChangeCheatsEvent&) { goingToChange(); })));
    handles.push_back(bus.Register<CheckCheatsChangeEvent>(Lumo::Action<const CheckCheatsChangeEvent&>(
        [changed](const CheckCheatsChangeEvent&) { changed(); })));
    return handles;
}

void SetForTests(Overrides overrides) {
    O() = std::move(overrides);
}

} // namespace Game::Runtime::EquipCheatsTerms
