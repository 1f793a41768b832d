#pragma once
// What the martial studies tell their pages (architecture bus; none carries fields).
namespace Game::Runtime {

// A study drew a book: the study page plays its animation on LastStudyHeroIndex, then redraws.
struct RefreshELStudySpineUIEvent {};
// The study list or the tier changed: the study page redraws.
struct RefreshExcellenLearnUIEvent {};
// The package or the slots changed: the slot page redraws both.
struct RefreshExcellenLearnEquipUIEvent {};
// The career changed or a worn book levelled: the slot page redraws the slots.
struct RefreshExcellenLearnEquipSlotUIEvent {};
// A book not worn by the current career levelled: the slot page redraws the package.
struct RefreshExcellenLearnEquipPackageUIEvent {};
// A purchase went through: the store page redraws.
struct RefreshExcellenLearnStoreUIEvent {};
// A book levelled: the detail popup redraws.
struct RefreshTipsEvent {};

} // namespace Game::Runtime
