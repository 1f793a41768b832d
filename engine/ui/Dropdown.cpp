/*
 * Keeps the options, the chosen index and the open state, and mirrors the choice in the caption. A
 * new index goes through Set, which limits it to the options. A tap only toggles the list;
 * ChooseOption does the choosing.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/ui/Text.h"

namespace Engine {

void Dropdown::SetOptions(std::vector<OptionData> options) {
    options_ = std::move(options);
    Set(value_, false);
    // Set returns early when the index stays the same, yet the text at that index may be new.
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts)
        options_.push_back({t});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::SetCaptionText(Text* t) {
    captionText_ = t;
    RefreshShownValue();
}

void Dropdown::Set(int v, bool sendCallback) {
    int n = static_cast<int>(options_.size());
    // With 3 options, 7 becomes 2. The empty case is split off because std::clamp needs a low
    // bound not above the high one.
    v = n == 0 ? 0 : std::clamp(v, 0, n - 1);
    if (v == value_) return;
    value_ = v;
    RefreshShownValue();
    if (sendCallback) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
    Text* caption = captionText_.Get();
    if (!caption) return;
    caption->SetText(value_ < static_cast<int>(options_.size()) ? options_[static_cast<size_t>(value_)].text
                                                                : "");
}

void Dropdown::Show() {
    if (IsActive() && IsInteractable()) expanded_ = true;
}

void Dropdown::Hide() {
    expanded_ = false;
}

void Dropdown::ChooseOption(int index) {
    if (!expanded_ || index < 0 || index >= static_cast<int>(options_.size())) return;
    // Closed first, so listeners find the list closed; choosing the current option closes it
    // without telling them.
    Hide();
    SetValue(index);
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    if (!AcceptsPointer(eventData)) return;
    if (expanded_)
        Hide();
    else
        Show();
}

void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

} // namespace Engine
