/*
 * Fills the popup from its parameter on show, wires the close button on creation, and leaves both
 * animations to the shared dialog helpers. The controller's references may be null, and a missing
 * part only skips its own step.
 */
#include "framework/ui/views/UIMessageView.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "framework/extensions/StringExtension.h"
#include "framework/ui/views/UIAlertView.h"

namespace Lumo::Game::UI {

void UIMessageView::OnCreate() {
    UIViewOf::OnCreate();
    if (Engine::Button* close = _controller->btnClose.Get()) {
        // The button's listener holds the view weakly, so it does not keep the view alive, and a
        // click after the view is gone does nothing.
        std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
        close->onClick.AddListener([weak] {
            if (auto v = weak.lock()) v->Close();
        });
    }
}

void UIMessageView::OnShow() {
    UIViewOf::OnShow();
    UIMessageViewController& c = *_controller;
    if (Engine::Text* title = c.txtTitle.Get()) {
        if (Engine::Transform* container = title->GetTransform()->Parent())
            container->GetSceneObject()->SetActive(
                !Extension::StringExtension::IsNullOrEmptyOrWhiteSpace(_param->title));
        title->SetText(_param->title);
    }
    if (Engine::Text* content = c.txtContent.Get()) content->SetText(_param->content);
    if (Engine::ScrollRect* scroll = c.scrollRect.Get()) {
        if (Engine::RectTransform* rt = scroll->Content()) rt->SetAnchoredPosition(Engine::Vector2{0, 0});
        // Leftover scroll inertia would otherwise carry the text away from the top again.
        scroll->StopMovement();
    }
}

float UIMessageView::OnShowAnimation() {
    return DialogShowAnimation(*this);
}

float UIMessageView::OnCloseAnimation() {
    return DialogCloseAnimation(*this);
}

} // namespace Lumo::Game::UI
