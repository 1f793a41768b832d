/*
 * Shows either a hero grid or a manual grid, whichever list the view's param fills, under a
 * matching title. OnShow picks the title and then calls RefreshGrids, and a ReplaceSSRItemEvent
 * calls RefreshGrids again while the view is alive.
 */
#include "game/features/activities/views/ReplaceWishingItemView.h"

#include "config/text/CodeI18N.h"
#include "game/common/ViewKit.h"
#include "game/features/activities/ActivityEvents.h"

namespace Game::Runtime {

void ReplaceWishingItemView::OnCreate() {
    UIViewOf::OnCreate();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    ViewKit::BindClose(_controller->BackBtn.Get(), weak);
    // The listener holds only a weak pointer, so it doesn't keep the view alive and does nothing
    // once the view is gone.
    ViewKit::Listen<ReplaceSSRItemEvent>(_controller->GetSceneObject(), [weak](const ReplaceSSRItemEvent&) {
        if (auto v = std::dynamic_pointer_cast<ReplaceWishingItemView>(weak.lock())) v->RefreshGrids();
    });
}

void ReplaceWishingItemView::OnShow() {
    UIViewOf::OnShow();
    if (_param->Heros)
        ViewKit::SetText(_controller->Title, ViewKit::Text(cfg::CodeI18NCfg::ActivityVDes17_Index));
    else if (_param->CheatsAttrs)
        ViewKit::SetText(_controller->Title, ViewKit::Text(cfg::CodeI18NCfg::ActivityVDes18_Index));
    RefreshGrids();
}

void ReplaceWishingItemView::RefreshGrids() {
    if (!_param) return;
    const bool heroes = _param->Heros && !_param->Heros->empty();
    const bool manuals = _param->CheatsAttrs && !_param->CheatsAttrs->empty();
    // A grid whose list is unset or empty is hidden and gets no SetItems call, so it keeps its
    // previous items.
    ViewKit::SetActive(_controller->HeroGrid, heroes);
    ViewKit::SetActive(_controller->CheatsGrid, manuals);
    if (heroes && _controller->HeroGrid) _controller->HeroGrid->SetItems(*_param->Heros);
    if (manuals && _controller->CheatsGrid) _controller->CheatsGrid->SetItems(*_param->CheatsAttrs);
}

} // namespace Game::Runtime
