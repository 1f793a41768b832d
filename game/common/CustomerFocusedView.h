#pragma once
// The follow-us popup: a title, a text and a contact number from the global constants, with a
// button that copies the number.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"

namespace Game::Runtime {

class CustomerFocusedViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "CustomerFocusedViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Text> TitleDes, ContenDes, NumText;
    Engine::Ref<Engine::Button> CopyNumBtn;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("TitleDes", TitleDes);
        v.Ref("ContenDes", ContenDes);
        v.Ref("NumText", NumText);
        v.Ref("CopyNumBtn", CopyNumBtn);
    }
};

class CustomerFocusedView final : public Lumo::UI::UIViewOf<CustomerFocusedViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"CustomerFocusedView"};
    void OnClickCopyNumBtn();

protected:
    void OnCreate() override;
    void OnShow() override;
};

} // namespace Game::Runtime
