/*
 * Registers the controls, layouts, masks and recycling views under their template names, and
 * converts three of their value types to and from JSON. The two four-sided types share ReadFour,
 * which checks the whole value before it changes the output.
 */
#include "engine/ui/UIControlsRegister.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/ComponentFields.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MaskHole.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/RecyclingGridView.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Engine {

using nlohmann::json;
using TemplateFields::WrongForm;

namespace {

// Four numbers as a list in the keys' order or an object of some of the keys.
template <class T>
void ReadFour(const json& j, const char* const (&keys)[4], T* const (&parts)[4], const char* expected) {
    // A list needs exactly four entries, while an object may hold fewer, even none.
    bool ok = j.is_array() ? j.size() == 4 : j.is_object();
    // Starting from the current values lets an object change some sides only: with 1, 2, 3, 4
    // stored for left, right, top, bottom, {"top": 9} gives 1, 2, 9, 4.
    T values[4] = {*parts[0], *parts[1], *parts[2], *parts[3]};
    for (int i = 0; ok && i < 4; ++i) {
        const json* p =
            j.is_array() ? &j[static_cast<size_t>(i)] : (j.contains(keys[i]) ? &j[keys[i]] : nullptr);
        if (!p) continue;
        // Integer targets refuse 2.5 instead of truncating it; float targets take both 2 and 2.5.
        if (std::is_integral_v<T> ? !p->is_number_integer() : !p->is_number())
            ok = false;
        else
            values[i] = p->get<T>();
    }
    // Thrown before the write-back below, so a bad entry never leaves the output half changed.
    if (!ok) throw WrongForm{expected};
    for (int i = 0; i < 4; ++i)
        *parts[i] = values[i];
}

} // namespace

void ReadTemplateValue(const json& j, RectOffset& out) {
    static const char* const kKeys[] = {"left", "right", "top", "bottom"};
    // Must follow the order of kKeys, since ReadFour pairs the two by index. The writer below uses
    // the same order, so a written list reads back unchanged.
    int* const parts[] = {&out.left, &out.right, &out.top, &out.bottom};
    ReadFour(j, kKeys, parts, "[left, right, top, bottom] or an object of them");
}
void WriteTemplateValue(json& j, const RectOffset& v) {
    j = json::array({v.left, v.right, v.top, v.bottom});
}

void ReadTemplateValue(const json& j, RectMask2D::Padding& out) {
    // The order differs from RectOffset's: [1, 2, 3, 4] means bottom 2 and right 3 here, but right
    // 2 and top 3 there.
    static const char* const kKeys[] = {"left", "bottom", "right", "top"};
    float* const parts[] = {&out.left, &out.bottom, &out.right, &out.top};
    ReadFour(j, kKeys, parts, "[left, bottom, right, top] or an object of them");
}
void WriteTemplateValue(json& j, const RectMask2D::Padding& v) {
    j = json::array({v.left, v.bottom, v.right, v.top});
}

void ReadTemplateValue(const json& j, Dropdown::OptionData& out) {
    // An option is written as a bare string in templates, so only its text is read and written.
    if (!j.is_string()) throw WrongForm{"a string"};
    out.text = j.get<std::string>();
}
void WriteTemplateValue(json& j, const Dropdown::OptionData& v) {
    j = v.text;
}

// No reader functions are passed here, unlike for the base components. Each string is the name
// templates use, so changing one breaks the templates that contain it.
void RegisterUIControls() {
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<Toggle>("Toggle");
    ComponentRegistry::Register<ToggleGroup>("ToggleGroup");
    ComponentRegistry::Register<Slider>("Slider");
    ComponentRegistry::Register<Dropdown>("Dropdown");
    ComponentRegistry::Register<InputField>("InputField");
    ComponentRegistry::Register<ScrollRect>("ScrollRect");
    ComponentRegistry::Register<Mask>("Mask");
    ComponentRegistry::Register<RectMask2D>("RectMask2D");
    ComponentRegistry::Register<MaskHole>("MaskHole");
    ComponentRegistry::Register<LayoutElement>("LayoutElement");
    ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
    ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter");
    ComponentRegistry::Register<RecyclingListView>("RecyclingListView");
    ComponentRegistry::Register<RecyclingGridView>("RecyclingGridView");
}

} // namespace Engine
