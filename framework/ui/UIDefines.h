#pragma once
// The enumerations the view framework and the view templates share. Templates write them by name.
#include <cstdint>
#include <span>

namespace Lumo::UI {

// A view's canvas sorting layer; the number is the engine's sorting-layer id.
enum class UILayer : int32_t {
    UIBackground = 100,
    UIDefault = 101,
    UISystem = 102,
    UIFloating = 103,
    UIPopupBelowLoading = 104,
    UILoading = 105,
    UIPopupAboveLoading = 106,
    UITips = 107,
    UIGuide = 108,
    UITop = 109,
};

// The mask put behind a view when it is created.
enum class UIMask : int32_t {
    None = 0,
    Transparency = 1,             // invisible, blocks clicks to what lies below
    TransparencyInteractable = 2, // invisible; a click calls the view's OnClickMaskArea
    Custom = 3,                   // tinted with the mask colour, blocks clicks
    CustomInteractable = 4,       // tinted; a click calls OnClickMaskArea
};

// Entries of a view's currency bar (carried for the views; the framework does not act on it).
enum class CurrencyType : int32_t { Silver = 0, Gold = 1, Strength = 2, Gem = 3 };

// Name and value of an enumeration member, for reading templates by name.
template <class E> struct EnumName {
    const char* name;
    E value;
};

std::span<const EnumName<UILayer>> EnumTable(UILayer);
std::span<const EnumName<UIMask>> EnumTable(UIMask);
std::span<const EnumName<CurrencyType>> EnumTable(CurrencyType);

} // namespace Lumo::UI
