/*
 * Keeps the list of member toggles and switches them so that the group's rule holds. It works hand
 * in hand with Toggle::Set, which calls NotifyToggleOn and is called back for each toggle to turn
 * off. Members are held as Refs that can become null, and loops that run listeners go over copies
 * of the list.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace Engine {

void ToggleGroup::SetAllowSwitchOff(bool v) {
    // Only stores the flag; a group with none on stays so until EnsureValidState runs.
    allowSwitchOff_ = v;
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (auto& t : toggles_)
        if (Toggle* p = t.Get()) out.push_back(p);
    return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles())
        if (t->IsOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : Toggles())
        if (t->IsOn()) return t;
    return nullptr;
}

bool ToggleGroup::AnyTogglesOn() const {
    return GetFirstActiveToggle() != nullptr;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    Ref<Toggle> on(&toggle);
    // Weak: a listener may destroy toggles of the group.
    std::vector<Ref<Toggle>> others = toggles_;
    // Runs over a copy, since a listener that enables or disables a toggle changes toggles_ during
    // the loop.
    for (auto& r : others) {
        Toggle* t = r.Get();
        // Checked at each step, as an earlier listener may have destroyed this toggle or switched
        // it off.
        if (!t || t == on.Get() || !t->IsOn()) continue;
        t->Set(false, sendCallback);
    }
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool old = allowSwitchOff_;
    // Toggle::Set would refuse to turn off the last one, so the flag is raised for the loop and
    // put back afterwards. Listeners see it raised.
    allowSwitchOff_ = true;
    std::vector<Ref<Toggle>> all = toggles_;
    for (auto& r : all)
        if (Toggle* t = r.Get()) t->Set(false, sendCallback);
    allowSwitchOff_ = old;
}

void ToggleGroup::EnsureValidState() {
    auto members = Toggles();
    if (!allowSwitchOff_ && !members.empty() && !AnyTogglesOn()) members.front()->SetIsOn(true);
    // Read after the step above, so a toggle just turned on counts.
    auto on = ActiveToggles();
    if (on.size() > 1) {
        Ref<Toggle> first(on.front());
        // If A, B and C joined in that order and B and C are on, B stays on and C goes off, even
        // where switching off is allowed.
        std::vector<Ref<Toggle>> rest(on.begin() + 1, on.end());
        for (auto& r : rest)
            if (Toggle* t = r.Get(); t && t != first.Get()) t->SetIsOn(false);
    }
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    // Clears out dead entries, then ignores a toggle already listed, which keeps its place.
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return r.IsNull(); });
    for (auto& r : toggles_)
        if (r.Get() == &toggle) return;
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    // A toggle that leaves and joins again goes to the end, which matters because EnsureValidState
    // favours the earliest member.
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return r.IsNull() || r.Get() == &toggle; });
}

void ToggleGroup::Start() {
    EnsureValidState();
}

void ToggleGroup::OnEnable() {
    // Toggles join as they are enabled, so the list may still be empty here, and then nothing
    // happens.
    EnsureValidState();
}

} // namespace Engine
