/*
 * Holds the name tables that turn the text of a template into an enumeration value.
 * TemplateFieldReader::Lookup calls EnumTable(E{}), so the argument's type picks the overload and
 * its value is ignored; the text must then match an entry exactly, case included.
 */
#include "framework/ui/UIDefines.h"

namespace Lumo::UI {

std::span<const EnumName<UILayer>> EnumTable(UILayer) {
    static constexpr EnumName<UILayer> kTable[] = {
        {"UIBackground", UILayer::UIBackground},
        {"UIDefault", UILayer::UIDefault},
        {"UISystem", UILayer::UISystem},
        {"UIFloating", UILayer::UIFloating},
        {"UIPopupBelowLoading", UILayer::UIPopupBelowLoading},
        {"UILoading", UILayer::UILoading},
        {"UIPopupAboveLoading", UILayer::UIPopupAboveLoading},
        {"UITips", UILayer::UITips},
        {"UIGuide", UILayer::UIGuide},
        {"UITop", UILayer::UITop},
    };
    // The span points into a static table, so it stays valid after the return; a local array would
    // leave it dangling.
    return kTable;
}

std::span<const EnumName<UIMask>> EnumTable(UIMask) {
    static constexpr EnumName<UIMask> kTable[] = {
        {"None", UIMask::None},
        {"Transparency", UIMask::Transparency},
        {"TransparencyInteractable", UIMask::TransparencyInteractable},
        {"Custom", UIMask::Custom},
        {"CustomInteractable", UIMask::CustomInteractable},
    };
    return kTable;
}

std::span<const EnumName<CurrencyType>> EnumTable(CurrencyType) {
    static constexpr EnumName<CurrencyType> kTable[] = {
        {"Silver", CurrencyType::Silver},
        {"Gold", CurrencyType::Gold},
        {"Strength", CurrencyType::Strength},
        {"Gem", CurrencyType::Gem},
    };
    return kTable;
}

} // namespace Lumo::UI
