/*
 * Keeps an on/off value and settles each change with the group before showing and reporting it.
 * Set asks the group first, then updates the graphic, then runs the listeners. Membership follows
 * activity: a toggle joins its group when enabled and leaves it when disabled, keeping its value.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace Engine {

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = g;
    ApplyGraphic();
}

bool Toggle::InActiveGroup() const {
    ToggleGroup* g = group_.Get();
    return g && g->IsActiveAndEnabled() && IsActive();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_.Get() == group) return;
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(*this);
    group_ = group;
    // An inactive toggle only remembers the group; OnEnable registers it later.
    if (group && IsActive()) {
        group->RegisterToggle(*this);
        if (isOn_ && group->IsActiveAndEnabled()) group->NotifyToggleOn(*this);
    }
}

void Toggle::Set(bool value, bool sendCallback) {
    if (isOn_ == value) return;
    if (InActiveGroup()) {
        ToggleGroup& g = *group_.Get();
        if (value) {
            // Must come before the notification: the others may go off only while another member
            // is on, and without switch-off the last one would otherwise refuse.
            isOn_ = true;
            // The others go off (and are told) before this one is.
            g.NotifyToggleOn(*this, sendCallback);
        } else {
            // A refused switch-off returns before the graphic and the listeners are touched.
            bool othersOn = false;
            for (Toggle* t : g.ActiveToggles())
                if (t != this) othersOn = true;
            // The last toggle on stays on unless the group allows none.
            if (!othersOn && !g.AllowSwitchOff()) return;
            isOn_ = false;
        }
    } else {
        isOn_ = value;
    }
    ApplyGraphic();
    // Sends the current value, as listeners run by the group may have changed it meanwhile.
    if (sendCallback) onValueChanged.Invoke(isOn_);
}

void Toggle::ApplyGraphic() {
    if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (!AcceptsPointer(eventData)) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.Get()) {
        // Registered before notifying, because a toggle being switched off looks for another one
        // on among the registered members.
        g->RegisterToggle(*this);
        if (isOn_ && g->IsActiveAndEnabled()) g->NotifyToggleOn(*this);
    }
    ApplyGraphic();
}

void Toggle::OnDisable() {
    // No other toggle is turned on in its place, so the group may be left with none on.
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(*this);
    Selectable::OnDisable();
}

} // namespace Engine
