#pragma once
// A choice among text options, shown by a caption text. Headless: tapping opens or closes the
// option list, which exists as state only; ChooseOption is what tapping an entry of it does.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class Text;

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    template <class V> void Fields(V& v) {
        Selectable::Fields(v);
        v.Ref("captionText", captionText_, &Dropdown::SetCaptionText);
        v("options", options_, &Dropdown::SetOptions);
        v("value", value_, &Dropdown::SetValueWithoutNotify);
    }
    struct OptionData {
        std::string text;
        bool operator==(const OptionData&) const = default;
    };

    Dropdown() = default;

    const std::vector<OptionData>& Options() const { return options_; }
    // Each of these keeps the value inside the options and refreshes the caption.
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& options);
    void ClearOptions();

    // Index of the chosen option; 0 while there are none.
    int Value() const { return value_; }
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }

    Text* CaptionText() const { return captionText_.Get(); }
    void SetCaptionText(Text* t);
    // Writes the chosen option's text to the caption.
    void RefreshShownValue();

    UIEvent<int> onValueChanged;

    bool IsExpanded() const { return expanded_; }
    void Show();
    void Hide();
    // A tap on an entry of the open list: chooses the option (telling the listeners on a change)
    // and closes the list. Ignored while the list is closed or for an index out of the options.
    void ChooseOption(int index);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnDisable() override;

private:
    void Set(int v, bool sendCallback);

    std::vector<OptionData> options_;
    int value_ = 0;
    Ref<Text> captionText_;
    bool expanded_ = false;
};

// Template form of an option: its text.
void ReadTemplateValue(const nlohmann::json& j, Dropdown::OptionData& out);
void WriteTemplateValue(nlohmann::json& j, const Dropdown::OptionData& v);

} // namespace Engine
