#pragma once
// The universal confirm dialog: title, content, a confirm button, an optional cancel and close
// button, each with its text and callback. Not a singleton: several alerts can be open at once.
#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIView.h"

namespace Lumo::Game::UI {

struct UIAlertViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "UIAlertViewParam";
    std::string title; // blank: the title's container is hidden
    std::string content;
    std::string btnConfirmText = "确定";
    std::string btnCancelText = "取消";
    std::function<void()> btnConfirmCallback; // runs once the dialog has started closing
    std::function<void()> btnCancelCallback;
    bool onlyOneButton = false;    // hides the cancel button
    bool showCloseButton = false;  // the close button closes without a callback
    bool maskInteractable = false; // a tap on the mask closes without a callback
};

class UIAlertViewController : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "UIAlertViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Button> btnConfirm, btnCancel, btnClose;
    Engine::Ref<Engine::Text> txtTitle, txtContent, txtBtnConfirm, txtBtnCancel;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("btnConfirm", btnConfirm);
        v.Ref("btnCancel", btnCancel);
        v.Ref("btnClose", btnClose);
        v.Ref("txtTitle", txtTitle);
        v.Ref("txtContent", txtContent);
        v.Ref("txtBtnConfirm", txtBtnConfirm);
        v.Ref("txtBtnCancel", txtBtnCancel);
    }
};

class UIAlertView : public Lumo::UI::UIViewOf<UIAlertViewController, UIAlertViewParam> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"UIAlertView"};
    bool IsSingleton() const override { return _isSingleton; }
    void SetIsSingleton(bool value) override { _isSingleton = value; }

protected:
    void OnShow() override;
    float OnShowAnimation() override;
    float OnCloseAnimation() override;

private:
    // Replaces the button's listeners by one that removes itself, closes, then runs `callback`.
    void BindOnce(Engine::Button* button, std::function<void()> callback);
    bool _isSingleton = false;
};

// The shared scale-and-fade animations of the alert and message dialogs.
float DialogShowAnimation(Lumo::UI::UIView& view);
float DialogCloseAnimation(Lumo::UI::UIView& view);

} // namespace Lumo::Game::UI
