#include "engine/ui/UIControlsRegister.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MaskHole.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RecyclingGridView.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Engine {

namespace {

using nlohmann::json;

const char* const kAnchorNames[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                    "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};

// One component's field object: typed reads of optional members, each failing the template with
// the member's name when its value has the wrong form.
class Fields {
public:
    Fields(const json& j, TemplateContext& ctx) : j_(j), ctx_(ctx) {}

    const json* Find(const char* name) const {
        auto it = j_.find(name);
        return it == j_.end() ? nullptr : &*it;
    }
    bool Get(const char* name, bool& out) const { return TemplateFields::Read(j_, name, out); }
    bool Get(const char* name, int& out) const { return TemplateFields::Read(j_, name, out); }
    bool Get(const char* name, float& out) const { return TemplateFields::Read(j_, name, out); }
    bool Get(const char* name, std::string& out) const { return TemplateFields::Read(j_, name, out); }
    // The fields of a nested object (none when the member is absent).
    Fields Nested(const char* name) const {
        static const json kEmpty = json::object();
        const json* v = Find(name);
        if (!v) return Fields(kEmpty, ctx_);
        if (!v->is_object()) Fail(name, *v, "an object");
        return Fields(*v, ctx_);
    }
    bool Get(const char* name, Vector2& out) const {
        const json* v = Find(name);
        if (v) out = Wrap(name, [&] { return TemplateFields::ToVector2(*v); });
        return v;
    }
    bool Get(const char* name, Color& out) const {
        const json* v = Find(name);
        if (v) out = Wrap(name, [&] { return TemplateFields::ToColor(*v); });
        return v;
    }
    // [left, right, top, bottom] or {"left", "right", "top", "bottom"}.
    bool Get(const char* name, RectOffset& out) const {
        static const char* const kKeys[] = {"left", "right", "top", "bottom"};
        int* parts[] = {&out.left, &out.right, &out.top, &out.bottom};
        return Four(name, kKeys, [&](int i, const json& p) {
            if (!p.is_number_integer()) return false;
            *parts[i] = p.get<int>();
            return true;
        });
    }
    // [left, bottom, right, top] or {"left", "bottom", "right", "top"}.
    bool Get(const char* name, RectMask2D::Padding& out) const {
        static const char* const kKeys[] = {"left", "bottom", "right", "top"};
        float* parts[] = {&out.left, &out.bottom, &out.right, &out.top};
        return Four(name, kKeys, [&](int i, const json& p) {
            if (!p.is_number()) return false;
            *parts[i] = p.get<float>();
            return true;
        });
    }
    template <class E, size_t N> bool Enum(const char* name, const char* const (&names)[N], E& out) const {
        return TemplateFields::ReadEnum(j_, name, names, out);
    }
    // A component of type T on the object at the path the member names; null when the member is
    // absent or null.
    template <class T> T* Component(const char* name) const {
        const json* v = Find(name);
        if (!v || v->is_null()) return nullptr;
        if (!v->is_string()) Fail(name, *v, "a path to an object of the template");
        return &ctx_.FindComponent<T>(v->get_ref<const std::string&>());
    }
    SceneObject* Object(const char* name) const {
        const json* v = Find(name);
        if (!v || v->is_null()) return nullptr;
        if (!v->is_string()) Fail(name, *v, "a path to an object of the template");
        return &ctx_.FindObject(v->get_ref<const std::string&>());
    }

private:
    // Four numbers as a list in the keys' order or an object of some of the keys; `set(i, value)`
    // takes one and says whether its form is right.
    template <class F> bool Four(const char* name, const char* const (&keys)[4], F&& set) const {
        const json* v = Find(name);
        if (!v) return false;
        bool ok = v->is_array() ? v->size() == 4 : v->is_object();
        for (int i = 0; ok && i < 4; ++i) {
            const json* p = v->is_array() ? &(*v)[static_cast<size_t>(i)]
                                          : (v->contains(keys[i]) ? &(*v)[keys[i]] : nullptr);
            if (p && !set(i, *p)) ok = false;
        }
        if (!ok)
            Fail(name, *v,
                 std::string("[") + keys[0] + ", " + keys[1] + ", " + keys[2] + ", " + keys[3] +
                     "] or an object of them");
        return true;
    }
    template <class F> auto Wrap(const char* name, F&& read) const -> decltype(read()) {
        try {
            return read();
        } catch (const std::exception& e) {
            throw TemplateError(std::string("\"") + name + "\": " + e.what());
        }
    }
    [[noreturn]] void Fail(const char* name, const json& v, const std::string& expected) const {
        throw TemplateError(std::string("\"") + name + "\" must be " + expected + ", got " + v.dump());
    }

    const json& j_;
    TemplateContext& ctx_;
};

void ReadSelectable(Selectable& s, const Fields& f) {
    static const char* const kTransitions[] = {"None", "ColorTint"};
    bool b = false;
    if (f.Get("interactable", b)) s.SetInteractable(b);
    f.Enum("transition", kTransitions, s.transition);
    Fields colors = f.Nested("colors");
    colors.Get("normalColor", s.colors.normalColor);
    colors.Get("highlightedColor", s.colors.highlightedColor);
    colors.Get("pressedColor", s.colors.pressedColor);
    colors.Get("disabledColor", s.colors.disabledColor);
    colors.Get("colorMultiplier", s.colors.colorMultiplier);
    colors.Get("fadeDuration", s.colors.fadeDuration);
    if (Graphic* g = f.Component<Graphic>("targetGraphic")) s.SetTargetGraphic(g);
}

void ReadButton(Button& b, const json& j, TemplateContext& ctx) {
    ReadSelectable(b, Fields(j, ctx));
}

void ReadToggle(Toggle& t, const json& j, TemplateContext& ctx) {
    Fields f(j, ctx);
    ReadSelectable(t, f);
    if (Graphic* g = f.Component<Graphic>("graphic")) t.SetGraphic(g);
    if (ToggleGroup* g = f.Component<ToggleGroup>("group")) t.SetGroup(g);
    bool on = false;
    if (f.Get("isOn", on)) t.SetIsOnWithoutNotify(on);
}

void ReadToggleGroup(ToggleGroup& g, const json& j, TemplateContext& ctx) {
    bool b = false;
    if (Fields(j, ctx).Get("allowSwitchOff", b)) g.SetAllowSwitchOff(b);
}

void ReadSlider(Slider& s, const json& j, TemplateContext& ctx) {
    Fields f(j, ctx);
    ReadSelectable(s, f);
    static const char* const kDirections[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
    Slider::Direction d{};
    if (f.Enum("direction", kDirections, d)) s.SetDirection(d);
    float v = 0;
    bool b = false;
    if (f.Get("minValue", v)) s.SetMinValue(v);
    if (f.Get("maxValue", v)) s.SetMaxValue(v);
    if (f.Get("wholeNumbers", b)) s.SetWholeNumbers(b);
    if (RectTransform* r = f.Component<RectTransform>("fillRect")) s.SetFillRect(r);
    if (RectTransform* r = f.Component<RectTransform>("handleRect")) s.SetHandleRect(r);
    if (f.Get("value", v)) s.SetValueWithoutNotify(v);
}

void ReadDropdown(Dropdown& d, const json& j, TemplateContext& ctx) {
    Fields f(j, ctx);
    ReadSelectable(d, f);
    if (Text* t = f.Component<Text>("captionText")) d.SetCaptionText(t);
    if (const json* o = f.Find("options")) {
        std::vector<Dropdown::OptionData> options;
        bool ok = o->is_array();
        for (size_t i = 0; ok && i < o->size(); ++i) {
            if (!(*o)[i].is_string())
                ok = false;
            else
                options.push_back({(*o)[i].get<std::string>()});
        }
        if (!ok) ctx.Fail("\"options\" must be a list of texts, got " + o->dump());
        d.SetOptions(std::move(options));
    }
    int v = 0;
    if (f.Get("value", v)) d.SetValueWithoutNotify(v);
}

void ReadInputField(InputField& in, const json& j, TemplateContext& ctx) {
    Fields f(j, ctx);
    ReadSelectable(in, f);
    static const char* const kTypes[] = {"Standard",      "Autocorrected", "IntegerNumber",
                                         "DecimalNumber", "Alphanumeric",  "Name",
                                         "EmailAddress",  "Password",      "Pin"};
    InputField::ContentType type{};
    if (f.Enum("contentType", kTypes, type)) in.SetContentType(type);
    int i = 0;
    bool b = false;
    std::string s;
    if (f.Get("characterLimit", i)) in.SetCharacterLimit(i);
    if (f.Get("multiLine", b)) in.SetMultiLine(b);
    if (f.Get("readOnly", b)) in.SetReadOnly(b);
    if (Text* t = f.Component<Text>("textComponent")) in.SetTextComponent(t);
    if (Graphic* g = f.Component<Graphic>("placeholder")) in.SetPlaceholder(g);
    if (f.Get("text", s)) in.SetTextWithoutNotify(s);
}

void ReadScrollRect(ScrollRect& s, const json& j, TemplateContext& ctx) {
    Fields f(j, ctx);
    static const char* const kMovement[] = {"Unrestricted", "Elastic", "Clamped"};
    f.Enum("movementType", kMovement, s.movementType);
    f.Get("horizontal", s.horizontal);
    f.Get("vertical", s.vertical);
    f.Get("elasticity", s.elasticity);
    f.Get("inertia", s.inertia);
    f.Get("decelerationRate", s.decelerationRate);
    if (RectTransform* r = f.Component<RectTransform>("content")) s.SetContent(r);
    if (RectTransform* r = f.Component<RectTransform>("viewport")) s.SetViewport(r);
}

void ReadRectMask2D(RectMask2D& m, const json& j, TemplateContext& ctx) {
    Fields(j, ctx).Get("padding", m.padding);
}

void ReadMaskHole(MaskHole& h, const json& j, TemplateContext& ctx) {
    Fields f(j, ctx);
    Color c;
    bool b = false;
    if (f.Get("color", c)) h.SetColor(c);
    if (f.Get("raycastTarget", b)) h.SetRaycastTarget(b);
    if (RectTransform* target = f.Component<RectTransform>("fitTarget")) h.Fit(target);
}

void ReadLayoutElement(LayoutElement& e, const json& j, TemplateContext& ctx) {
    Fields f(j, ctx);
    bool b = false;
    float v = 0;
    int i = 0;
    if (f.Get("ignoreLayout", b)) e.SetIgnoreLayout(b);
    if (f.Get("minWidth", v)) e.SetMinWidth(v);
    if (f.Get("minHeight", v)) e.SetMinHeight(v);
    if (f.Get("preferredWidth", v)) e.SetPreferredWidth(v);
    if (f.Get("preferredHeight", v)) e.SetPreferredHeight(v);
    if (f.Get("flexibleWidth", v)) e.SetFlexibleWidth(v);
    if (f.Get("flexibleHeight", v)) e.SetFlexibleHeight(v);
    if (f.Get("layoutPriority", i)) e.SetLayoutPriority(i);
}

void ReadLayoutGroup(LayoutGroup& g, const Fields& f) {
    RectOffset p;
    if (f.Get("padding", p)) g.SetPadding(p);
    TextAnchor a{};
    if (f.Enum("childAlignment", kAnchorNames, a)) g.SetChildAlignment(a);
}

void ReadLine(HorizontalOrVerticalLayoutGroup& g, const json& j, TemplateContext& ctx) {
    Fields f(j, ctx);
    ReadLayoutGroup(g, f);
    float v = 0;
    bool b = false;
    if (f.Get("spacing", v)) g.SetSpacing(v);
    if (f.Get("childControlWidth", b)) g.SetChildControlWidth(b);
    if (f.Get("childControlHeight", b)) g.SetChildControlHeight(b);
    if (f.Get("childForceExpandWidth", b)) g.SetChildForceExpandWidth(b);
    if (f.Get("childForceExpandHeight", b)) g.SetChildForceExpandHeight(b);
}

void ReadGrid(GridLayoutGroup& g, const json& j, TemplateContext& ctx) {
    Fields f(j, ctx);
    ReadLayoutGroup(g, f);
    static const char* const kCorners[] = {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"};
    static const char* const kAxes[] = {"Horizontal", "Vertical"};
    static const char* const kConstraints[] = {"Flexible", "FixedColumnCount", "FixedRowCount"};
    Vector2 v;
    int i = 0;
    GridLayoutGroup::Corner corner{};
    GridLayoutGroup::Axis axis{};
    GridLayoutGroup::Constraint constraint{};
    if (f.Get("cellSize", v)) g.SetCellSize(v);
    if (f.Get("spacing", v)) g.SetSpacing(v);
    if (f.Enum("startCorner", kCorners, corner)) g.SetStartCorner(corner);
    if (f.Enum("startAxis", kAxes, axis)) g.SetStartAxis(axis);
    if (f.Enum("constraint", kConstraints, constraint)) g.SetConstraint(constraint);
    if (f.Get("constraintCount", i)) g.SetConstraintCount(i);
}

void ReadFitter(ContentSizeFitter& c, const json& j, TemplateContext& ctx) {
    Fields f(j, ctx);
    static const char* const kModes[] = {"Unconstrained", "MinSize", "PreferredSize"};
    ContentSizeFitter::FitMode m{};
    if (f.Enum("horizontalFit", kModes, m)) c.SetHorizontalFit(m);
    if (f.Enum("verticalFit", kModes, m)) c.SetVerticalFit(m);
}

} // namespace

void ReadRecyclingViewFields(RecyclingView& view, const json& j, TemplateContext& ctx) {
    Fields f(j, ctx);
    if (SceneObject* t = f.Object("itemTemplate")) view.SetItemTemplate(t);
    if (ScrollRect* s = f.Component<ScrollRect>("scrollRect")) view.SetScrollRect(s);
    f.Get("padding", view.padding);
    f.Get("spacing", view.spacing);
    f.Get("bufferLines", view.bufferLines);
    f.Get("keepVelocityOnCountChange", view.keepVelocityOnCountChange);
    f.Get("cellSize", view.cellSize);
    if (auto* list = dynamic_cast<RecyclingListView*>(&view)) {
        static const char* const kOrientations[] = {"Vertical", "Horizontal"};
        f.Enum("orientation", kOrientations, list->orientation);
    }
    if (auto* grid = dynamic_cast<RecyclingGridView*>(&view)) {
        f.Get("cellsPerLine", grid->cellsPerLine);
        f.Get("columnSpacing", grid->columnSpacing);
        f.Enum("childAlignment", kAnchorNames, grid->childAlignment);
    }
}

void RegisterUIControls() {
    ComponentRegistry::Register<Button>("Button", &ReadButton);
    ComponentRegistry::Register<Toggle>("Toggle", &ReadToggle);
    ComponentRegistry::Register<ToggleGroup>("ToggleGroup", &ReadToggleGroup);
    ComponentRegistry::Register<Slider>("Slider", &ReadSlider);
    ComponentRegistry::Register<Dropdown>("Dropdown", &ReadDropdown);
    ComponentRegistry::Register<InputField>("InputField", &ReadInputField);
    ComponentRegistry::Register<ScrollRect>("ScrollRect", &ReadScrollRect);
    ComponentRegistry::Register<Mask>("Mask", [](Mask& m, const json& j, TemplateContext& ctx) {
        Fields(j, ctx).Get("showMaskGraphic", m.showMaskGraphic);
    });
    ComponentRegistry::Register<RectMask2D>("RectMask2D", &ReadRectMask2D);
    ComponentRegistry::Register<MaskHole>("MaskHole", &ReadMaskHole);
    ComponentRegistry::Register<LayoutElement>("LayoutElement", &ReadLayoutElement);
    ComponentRegistry::Register<HorizontalLayoutGroup>(
        "HorizontalLayoutGroup",
        [](HorizontalLayoutGroup& g, const json& j, TemplateContext& ctx) { ReadLine(g, j, ctx); });
    ComponentRegistry::Register<VerticalLayoutGroup>(
        "VerticalLayoutGroup",
        [](VerticalLayoutGroup& g, const json& j, TemplateContext& ctx) { ReadLine(g, j, ctx); });
    ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup", &ReadGrid);
    ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter", &ReadFitter);
    ComponentRegistry::Register<RecyclingListView>("RecyclingListView", &ReadRecyclingViewFields);
    ComponentRegistry::Register<RecyclingGridView>("RecyclingGridView", &ReadRecyclingViewFields);
}

} // namespace Engine
