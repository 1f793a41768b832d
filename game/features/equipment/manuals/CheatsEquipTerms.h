#pragma once
// What the manuals and the cultivation rank read of the equipment: whether the equipment totals
// changed since its snapshot (and showing that change), and counts of worn and bag pieces. Tests
// replace them through SetForTests.
#include <cstdint>
#include <functional>

namespace Lumo::Architecture {
class IArchitecture;
}

namespace Game::Runtime::CheatsEquipTerms {

// EquipSystem.AttrIsChange.
bool AttrIsChange(Lumo::Architecture::IArchitecture* architecture);
// EquipSystem.ShowChangeAttr().
void ShowChangeAttr(Lumo::Architecture::IArchitecture* architecture);
// Pieces worn in the selected scheme with at least that quality.
int32_t CalWearEquipmentByQuality(Lumo::Architecture::IArchitecture* architecture, int32_t type);
// Pieces worn in the selected scheme of quality UR or above with at least that many stars.
int32_t CalWearEquipmentByStartLevel(Lumo::Architecture::IArchitecture* architecture, int32_t startLevel);
// Worn and bag pieces with at least that level.
int32_t CalEquipmentLevelUp(Lumo::Architecture::IArchitecture* architecture, int32_t requireLevel);

struct Overrides {
    std::function<bool()> AttrIsChange;
    std::function<void()> ShowChangeAttr;
    std::function<int32_t(int32_t)> WearByQuality;
    std::function<int32_t(int32_t)> WearByStartLevel;
    std::function<int32_t(int32_t)> EquipmentLevelUp;
};
// Terms left empty keep their real source; Overrides{} restores them all.
void SetForTests(Overrides overrides);

} // namespace Game::Runtime::CheatsEquipTerms
