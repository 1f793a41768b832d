#pragma once
// A scrollable text popup (rules, help and notices) with a title and a close button. Not a
// singleton. Every show starts at the top of the text.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIView.h"

namespace Lumo::Game::UI {

struct UIMessageViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "UIMessageViewParam";
    std::string title;
    std::string content;
};

class UIMessageViewController : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "UIMessageViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Button> btnClose;
    Engine::Ref<Engine::Text> txtTitle, txtContent;
    Engine::Ref<Engine::ScrollRect> scrollRect;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("btnClose", btnClose);
        v.Ref("txtTitle", txtTitle);
        v.Ref("txtContent", txtContent);
        v.Ref("scrollRect", scrollRect);
    }
};

class UIMessageView : public Lumo::UI::UIViewOf<UIMessageViewController, UIMessageViewParam> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"UIMessageView"};
    bool IsSingleton() const override { return _isSingleton; }
    void SetIsSingleton(bool value) override { _isSingleton = value; }

protected:
    void OnCreate() override;
    void OnShow() override;
    float OnShowAnimation() override;
    float OnCloseAnimation() override;

private:
    bool _isSingleton = false;
};

} // namespace Lumo::Game::UI
