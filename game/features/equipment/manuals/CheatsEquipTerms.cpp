#include "game/features/equipment/manuals/CheatsEquipTerms.h"

#include <utility>

namespace Game::Runtime::CheatsEquipTerms {
namespace {

Overrides& O() {
    static Overrides o;
    return o;
}

} // namespace

bool AttrIsChange(Lumo::Architecture::IArchitecture* /*architecture*/) {
    if (O().AttrIsChange) return O().AttrIsChange();
    // FIXME: EquipSystem.AttrIsChange once the equipment lands.
    return false;
}

void ShowChangeAttr(Lumo::Architecture::IArchitecture* /*architecture*/) {
    if (O().ShowChangeAttr) return O().ShowChangeAttr();
    // FIXME: EquipSystem.ShowChangeAttr() once the equipment lands.
}

int32_t CalWearEquipmentByQuality(Lumo::Architecture::IArchitecture* /*architecture*/, int32_t type) {
    if (O().WearByQuality) return O().WearByQuality(type);
    // FIXME: the worn pieces of EquipModel.GetCurrEquipSlots() once the equipment lands.
    return 0;
}

int32_t CalWearEquipmentByStartLevel(Lumo::Architecture::IArchitecture* /*architecture*/,
                                     int32_t startLevel) {
    if (O().WearByStartLevel) return O().WearByStartLevel(startLevel);
    // FIXME: the worn pieces of EquipModel.GetCurrEquipSlots() once the equipment lands.
    return 0;
}

int32_t CalEquipmentLevelUp(Lumo::Architecture::IArchitecture* /*architecture*/, int32_t requireLevel) {
    if (O().EquipmentLevelUp) return O().EquipmentLevelUp(requireLevel);
    // FIXME: the worn pieces and EquipModel's bag list once the equipment lands.
    return 0;
}

void SetForTests(Overrides overrides) {
    O() = std::move(overrides);
}

} // namespace Game::Runtime::CheatsEquipTerms
