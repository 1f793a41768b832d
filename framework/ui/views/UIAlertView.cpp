/*
 * Fills the confirm dialog from its param when it shows and binds its buttons to close it and run
 * their callbacks. The fade and scale animations here work on any view's controller, so other
 * dialogs can share them. They start their tweens and return at once with 0.2, the length given to
 * those tweens.
 */
#include "framework/ui/views/UIAlertView.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "framework/extensions/StringExtension.h"

namespace Lumo::Game::UI {

namespace {
// Matches by name prefix, so a child named "UIMask2" counts as a mask too. Mask children keep
// their scale while the others are animated.
bool IsMaskChild(const Engine::Transform* t) {
    return std::string_view(t->GetSceneObject()->name).starts_with("UIMask");
}
// Collects the children as refs before any tween starts; callers check each ref again and skip one
// that yields null.
std::vector<Engine::Ref<Engine::Transform>> Children(Lumo::UI::UIController* c) {
    std::vector<Engine::Ref<Engine::Transform>> out;
    if (c)
        for (Engine::Transform* t : c->GetTransform()->Children())
            out.emplace_back(t);
    return out;
}
Engine::Tween FadeGroup(Engine::CanvasGroup* g, float end) {
    return Engine::Tweens::To<float>(
        g, [g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, end, 0.2f);
}
void SetText(const Engine::Ref<Engine::Text>& label, const std::string& text) {
    if (Engine::Text* t = label.Get()) t->SetText(text);
}
void SetActive(const Engine::Ref<Engine::Button>& button, bool active) {
    if (Engine::Button* b = button.Get()) b->GetSceneObject()->SetActive(active);
}
} // namespace

float DialogShowAnimation(Lumo::UI::UIView& view) {
    Lumo::UI::UIController* c = view.Controller.Get();
    if (!c) return 0.2f;
    // The fade runs on game time; the scale on unscaled time.
    if (Engine::CanvasGroup* g = c->canvasGroup.Get()) FadeGroup(g, 1);
    for (auto& ref : Children(c)) {
        Engine::Transform* child = ref.Get();
        if (!child) continue;
        // Stops tweens still running on the child, such as a close animation's scaling, which
        // would otherwise compete with the new one. This comes before the mask check, so masks are
        // covered too.
        Engine::Tweens::Kill(child);
        if (IsMaskChild(child)) continue;
        // Starts at 1.2 and shrinks to 1; closing grows from the current scale back to 1.2.
        child->SetLocalScale(Engine::Vector3{1.2f, 1.2f, 1.2f});
        Engine::Tweens::LocalScale(child, 1.0f, 0.2f).SetUnscaledTime();
    }
    return 0.2f;
}

float DialogCloseAnimation(Lumo::UI::UIView& view) {
    Lumo::UI::UIController* c = view.Controller.Get();
    if (!c) return 0.2f;
    if (Engine::CanvasGroup* g = c->canvasGroup.Get()) FadeGroup(g, 0);
    for (auto& ref : Children(c)) {
        Engine::Transform* child = ref.Get();
        if (!child || IsMaskChild(child)) continue;
        Engine::Tweens::LocalScale(child, 1.2f, 0.2f).SetUnscaledTime();
    }
    return 0.2f;
}

void UIAlertView::OnShow() {
    UIViewOf::OnShow();
    UIAlertViewParam& p = *_param;
    UIAlertViewController& c = *_controller;
    if (Engine::Text* title = c.txtTitle.Get())
        if (Engine::Transform* container = title->GetTransform()->Parent())
            container->GetSceneObject()->SetActive(
                !Extension::StringExtension::IsNullOrEmptyOrWhiteSpace(p.title));
    SetText(c.txtTitle, p.title);
    SetText(c.txtContent, p.content);
    SetText(c.txtBtnConfirm, p.btnConfirmText);
    SetText(c.txtBtnCancel, p.btnCancelText);
    if (Engine::Transform* mask = c.GetTransform()->Find("UIMask"))
        if (auto* button = mask->GetSceneObject()->GetComponent<Engine::Button>())
            button->SetInteractable(p.maskInteractable);
    SetActive(c.btnClose, p.showCloseButton);
    // With a null callback the button just closes the dialog.
    BindOnce(c.btnClose.Get(), nullptr);
    BindOnce(c.btnConfirm.Get(), p.btnConfirmCallback);
    SetActive(c.btnCancel, !p.onlyOneButton);
    BindOnce(c.btnCancel.Get(), p.btnCancelCallback);
}

void UIAlertView::BindOnce(Engine::Button* button, std::function<void()> callback) {
    if (!button) return;
    // Clearing first keeps a repeated OnShow from stacking listeners, which would run an earlier
    // show's callback as well.
    button->onClick.RemoveAllListeners();
    Engine::Ref<Engine::Button> ref(button);
    // The button stores this listener, so a shared pointer here would let the view's own button
    // keep the view alive.
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    button->onClick.AddListener([ref, weak, callback] {
        if (Engine::Button* b = ref.Get()) b->onClick.RemoveAllListeners();
        // Close comes before the callback, so a callback that opens another dialog runs when this
        // one has already been told to close. The callback still runs if the view is gone.
        if (auto v = weak.lock()) v->Close();
        if (callback) callback();
    });
}

float UIAlertView::OnShowAnimation() {
    return DialogShowAnimation(*this);
}

float UIAlertView::OnCloseAnimation() {
    return DialogCloseAnimation(*this);
}

} // namespace Lumo::Game::UI
