#pragma once
// The enumerations the view framework and the view templates share. Templates write them by name.
#include <cstdint>
#include <span>

#include "engine/core/EnumMembers.h"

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

constexpr Engine::EnumMember<UILayer> kUILayerNames[] = {
    {UILayer::UIBackground, "UIBackground"},
    {UILayer::UIDefault, "UIDefault"},
    {UILayer::UISystem, "UISystem"},
    {UILayer::UIFloating, "UIFloating"},
    {UILayer::UIPopupBelowLoading, "UIPopupBelowLoading"},
    {UILayer::UILoading, "UILoading"},
    {UILayer::UIPopupAboveLoading, "UIPopupAboveLoading"},
    {UILayer::UITips, "UITips"},
    {UILayer::UIGuide, "UIGuide"},
    {UILayer::UITop, "UITop"},
};
constexpr std::span<const Engine::EnumMember<UILayer>> EnumMembers(UILayer) {
    return kUILayerNames;
}

constexpr Engine::EnumMember<UIMask> kUIMaskNames[] = {
    {UIMask::None, "None"},
    {UIMask::Transparency, "Transparency"},
    {UIMask::TransparencyInteractable, "TransparencyInteractable"},
    {UIMask::Custom, "Custom"},
    {UIMask::CustomInteractable, "CustomInteractable"},
};
constexpr std::span<const Engine::EnumMember<UIMask>> EnumMembers(UIMask) {
    return kUIMaskNames;
}

constexpr Engine::EnumMember<CurrencyType> kCurrencyTypeNames[] = {
    {CurrencyType::Silver, "Silver"},
    {CurrencyType::Gold, "Gold"},
    {CurrencyType::Strength, "Strength"},
    {CurrencyType::Gem, "Gem"},
};
constexpr std::span<const Engine::EnumMember<CurrencyType>> EnumMembers(CurrencyType) {
    return kCurrencyTypeNames;
}

} // namespace Lumo::UI
