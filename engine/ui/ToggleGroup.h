#pragma once
// Keeps at most one of its toggles on, and exactly one unless switching off is allowed. Turning a
// toggle on turns the others off first (their listeners get false), so the one switched on is told
// last.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class Toggle;

class ToggleGroup : public UIBehaviour {
public:
    template <class V> void Fields(V& v) {
        v("allowSwitchOff", allowSwitchOff_, &ToggleGroup::SetAllowSwitchOff);
    }
    ToggleGroup() = default;
    // Membership is made by the toggles as they are enabled.

    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool v);

    // Members are the toggles that are active and enabled, in the order they joined.
    std::vector<Toggle*> Toggles() const;
    // The members that are on, and the first of them (null when none is).
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    bool AnyTogglesOn() const;

    // Turns every other toggle off (telling their listeners when sendCallback).
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    // Turns every member off, even where switching off is not allowed.
    void SetAllTogglesOff(bool sendCallback = true);
    // Without switch-off, turns the first toggle on when none is; with several on, keeps the first.
    void EnsureValidState();

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);

protected:
    void Start() override;
    void OnEnable() override;

private:
    std::vector<Ref<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

} // namespace Engine
