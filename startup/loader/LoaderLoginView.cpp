/*
 * Connects the login panel's three buttons to the callbacks in its parameter each time the panel
 * is shown.
 */
#include "startup/loader/LoaderLoginView.h"

#include <utility>

namespace Lumo::Game {

namespace {
void Bind(const Engine::Ref<Engine::Button>& button, std::function<void()> login) {
    Engine::Button* b = button.Get();
    if (!b) return;
    // Old listeners go first, or a second show would make one tap start the login twice.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([login = std::move(login)] {
        if (login) login();
    });
}
} // namespace

void LoaderLoginView::OnShow() {
    UIViewOf::OnShow();
    Bind(_controller->_btnLoginVisitor, _param->visitor);
    Bind(_controller->_btnLoginWechat, _param->weChat);
    Bind(_controller->_btnLoginTapTap, _param->tapTap);
}

} // namespace Lumo::Game
