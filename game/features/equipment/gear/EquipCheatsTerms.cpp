/*
 * Each value read first asks a replacement function in one shared Overrides object and turns to
 * the given CheatsSystem only when that function is empty. Without a system the answer is 0 or an
 * empty map, so callers need no null check of their own. The listening part does not pass through
 * the overrides: it registers straight on the global event bus.
 */
#include "game/features/equipment/gear/EquipCheatsTerms.h"

#include <utility>

#include "engine/core/ProcessReset.h"
#include "framework/events/TypeEventSystem.h"
#include "game/features/equipment/manuals/CheatsEvents.h"
#include "game/features/equipment/manuals/CheatsSystem.h"

namespace Game::Runtime::EquipCheatsTerms {
namespace {

Overrides& O() {
    static Overrides o;
    return o;
}

} // namespace

float GetEquipAttr(const CheatsSystem* cheats, int32_t equipType) {
    if (O().EquipAttr) return O().EquipAttr(equipType);
    return cheats ? cheats->GetEquipAttr(static_cast<cfg::Items::EquipType>(equipType)) : 0;
}

std::map<cfg::Role::AttrType, float> GetAllAttrsValue(const CheatsSystem* cheats) {
    if (O().AllAttrs) return O().AllAttrs();
    return cheats ? cheats->GetAllAttrsValue() : std::map<cfg::Role::AttrType, float>{};
}

float GetAttrValueByType(const CheatsSystem* cheats, cfg::Role::AttrType type) {
    if (O().AttrByType) return O().AttrByType(type);
    return cheats ? cheats->GetAttrValueByType(type) : 0;
}

// The lambdas hold their own copies of the callbacks, because they run long after this call has
// returned. The handle for the event before a change comes first, the one for after it second.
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

namespace {
const Engine::ProcessReset kReset([] { O() = Overrides{}; });
} // namespace

} // namespace Game::Runtime::EquipCheatsTerms
