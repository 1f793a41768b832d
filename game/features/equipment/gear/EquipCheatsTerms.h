#pragma once
// What the equipment reads of the manuals: the lift of a slot's main attribute by the manual in
// use, and the manuals' attribute totals for the equipment screen's figures. Tests replace them
// through SetForTests.
#include <functional>
#include <map>
#include <vector>

#include "config/records/Role.h"
#include "engine/core/Action.h"
#include "engine/core/Unregister.h"

namespace Game::Runtime {
class CheatsSystem;
}

namespace Game::Runtime::EquipCheatsTerms {

// The in-use manual's lift of the main attribute of that slot (an EquipType value); 0 without one
// (also without the manuals).
float GetEquipAttr(const CheatsSystem* cheats, int32_t equipType);
// Every manual attribute total, by type.
std::map<cfg::Role::AttrType, float> GetAllAttrsValue(const CheatsSystem* cheats);
// One manual attribute total.
float GetAttrValueByType(const CheatsSystem* cheats, cfg::Role::AttrType type);

// Listens to the manuals' two global events: before a manual change and after it. The handles
// end the listening.
std::vector<Engine::UnregisterPtr> ListenToCheatsChanges(Engine::Action<> goingToChange,
                                                         Engine::Action<> changed);

struct Overrides {
    std::function<float(int32_t)> EquipAttr;
    std::function<std::map<cfg::Role::AttrType, float>()> AllAttrs;
    std::function<float(cfg::Role::AttrType)> AttrByType;
};
// Terms left empty keep their real source; Overrides{} restores them all.
void SetForTests(Overrides overrides);

} // namespace Game::Runtime::EquipCheatsTerms
