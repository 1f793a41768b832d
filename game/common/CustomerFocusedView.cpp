/*
 * Fills the contact popup from the global constants and copies the contact number to the
 * clipboard. OnCreate wires the button once, and OnShow writes the texts on each showing. The copy
 * handler reads the number again from the constants instead of the label, so it works without the
 * text field.
 */
#include "game/common/CustomerFocusedView.h"

#include <string>

#include "config/ConfigManager.h"
#include "config/Tables.h"
#include "config/constants/Vertical.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/device/Device.h"
#include "game/common/StaticHelper.h"

namespace Game::Runtime {

namespace {
// Null until the config tables and their Vertical table are loaded; callers then leave the view as
// it is.
const cfg::VerticalDefine* Constants() {
    cfg::Tables* tables = ConfigManager::Tables();
    return tables && tables->Vertical ? &tables->Vertical->Data() : nullptr;
}
} // namespace

void CustomerFocusedView::OnCreate() {
    UIViewOf::OnCreate();
    if (Engine::Button* copy = _controller->CopyNumBtn.Get()) {
        copy->onClick.RemoveAllListeners();
        // The button holds only a weak reference, so a click arriving after the view is gone does
        // nothing.
        std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
        copy->onClick.AddListener([weak] {
            if (auto v = std::dynamic_pointer_cast<CustomerFocusedView>(weak.lock())) v->OnClickCopyNumBtn();
        });
    }
}

void CustomerFocusedView::OnShow() {
    UIViewOf::OnShow();
    const cfg::VerticalDefine* c = Constants();
    if (!c) return;
    if (_controller->TitleDes) _controller->TitleDes->SetText(c->CustomerFocusedTitleDes);
    if (_controller->ContenDes) _controller->ContenDes->SetText(c->CustomerFocusedContenDes);
    if (_controller->NumText) _controller->NumText->SetText(std::to_string(c->CustomerFocusedServerPerson));
    LanguageManager::SafeSetText(Engine::Ref<const Engine::Component>(_controller), "Bg/CopyNumBtn/Text",
                                 StaticHelper::Text(cfg::CodeI18NCfg::CFCopyBtn_Index));
}

void CustomerFocusedView::OnClickCopyNumBtn() {
    if (const cfg::VerticalDefine* c = Constants())
        Engine::Device::SetClipboard(std::to_string(c->CustomerFocusedServerPerson));
}

} // namespace Game::Runtime
