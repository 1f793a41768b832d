#pragma once
// An on/off control. Tapping flips it; in a group the group keeps one on (see ToggleGroup). The
// value-changed listeners run only on an actual change, and never for SetIsOnWithoutNotify.
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    template <class V> void Fields(V& v) {
        Selectable::Fields(v);
        v.Ref("graphic", graphic_, &Toggle::SetGraphic);
        v.Ref("group", group_, &Toggle::SetGroup);
        v("isOn", isOn_, &Toggle::SetIsOnWithoutNotify);
    }
    Toggle() = default;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    // Shown while on (its enabled flag follows the value).
    Graphic* GetGraphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* g);

    ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    UIEvent<bool> onValueChanged;

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool sendCallback);
    void ApplyGraphic();
    bool InActiveGroup() const;

    bool isOn_ = false;
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
};

} // namespace Engine
