// The equipment answers what the manuals and the rank ask of it; the manuals declare the questions,
// so they never include the equipment.
#include "game/features/equipment/manuals/CheatsEquipTerms.h"

#include <utility>

#include "engine/core/ProcessReset.h"
#include "framework/architecture/IArchitecture.h"
#include "game/features/equipment/gear/EquipModel.h"
#include "game/features/equipment/gear/EquipSystem.h"

namespace Game::Runtime::CheatsEquipTerms {
namespace {

// A function-local static is built on first use, so code that runs during static initialisation
// can reach it in whatever order the files start.
Overrides& O() {
    static Overrides o;
    return o;
}

EquipModel* Model(Lumo::Architecture::IArchitecture* architecture) {
    return architecture ? architecture->GetModel<EquipModel>() : nullptr;
}

EquipSystem* System(Lumo::Architecture::IArchitecture* architecture) {
    return architecture ? architecture->GetSystem<EquipSystem>() : nullptr;
}

// Looks at the selected scheme only and skips slots holding a null piece; without an architecture
// or a model the count is 0.
template <class Pred> int32_t CountWorn(Lumo::Architecture::IArchitecture* architecture, Pred pred) {
    EquipModel* model = Model(architecture);
    if (!model) return 0;
    int32_t n = 0;
    for (const auto& [slot, equip] : model->GetCurrEquipSlots())
        if (equip && pred(*equip)) ++n;
    return n;
}

} // namespace

bool AttrIsChange(Lumo::Architecture::IArchitecture* architecture) {
    // The override answers before the architecture is touched, so a test that sets it may pass a
    // null architecture.
    if (O().AttrIsChange) return O().AttrIsChange();
    const EquipSystem* system = System(architecture);
    return system && system->AttrIsChange;
}

void ShowChangeAttr(Lumo::Architecture::IArchitecture* architecture) {
    if (O().ShowChangeAttr) return O().ShowChangeAttr();
    if (EquipSystem* system = System(architecture)) system->ShowChangeAttr();
}

// The quality is a floor, not an exact match: with type 3, worn pieces of quality 2, 3 and 5 count
// as 2.
int32_t CalWearEquipmentByQuality(Lumo::Architecture::IArchitecture* architecture, int32_t type) {
    if (O().WearByQuality) return O().WearByQuality(type);
    return CountWorn(architecture, [type](const Equip& e) { return e.Quality >= type; });
}

int32_t CalWearEquipmentByStartLevel(Lumo::Architecture::IArchitecture* architecture, int32_t startLevel) {
    if (O().WearByStartLevel) return O().WearByStartLevel(startLevel);
    // Stars count from UR (quality 4) up only.
    return CountWorn(architecture,
                     [startLevel](const Equip& e) { return e.Quality >= 4 && e.Star >= startLevel; });
}

// Adds the bag to the selected scheme; pieces worn in the other two schemes are not counted.
// Dressing takes a piece out of the bag, so it is not counted in both places.
int32_t CalEquipmentLevelUp(Lumo::Architecture::IArchitecture* architecture, int32_t requireLevel) {
    if (O().EquipmentLevelUp) return O().EquipmentLevelUp(requireLevel);
    int32_t n = CountWorn(architecture, [requireLevel](const Equip& e) { return e.Level >= requireLevel; });
    if (EquipModel* model = Model(architecture))
        for (const EquipPtr& e : model->GetPackage())
            if (e && e->Level >= requireLevel) ++n;
    return n;
}

void SetForTests(Overrides overrides) {
    // Replaces the whole set, so a term set by an earlier call and left empty in this one falls
    // back to the equipment.
    O() = std::move(overrides);
}

namespace {
const Engine::ProcessReset kReset([] { O() = Overrides{}; });
} // namespace

} // namespace Game::Runtime::CheatsEquipTerms
