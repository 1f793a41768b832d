/*
 * Fills the item tips popup from its parameter and handles its optional select button. Creation
 * wires the button, showing writes the item's details, and a click runs the caller's action and
 * closes the view. CurrentWishingTarget is asked both when the button is drawn and when it is
 * clicked.
 */
#include "game/common/ItemTipsView.h"

#include "engine/ui/LayoutRebuilder.h"
#include "game/common/StaticHelper.h"

namespace Game::Runtime {

void ItemTipsView::OnCreate() {
    UIViewOf::OnCreate();
    if (Engine::Button* select = _controller->SelectBtn.Get()) {
        select->onClick.RemoveAllListeners();
        // The listener holds the view weakly: it does not keep the view alive, and a click after
        // its end does nothing.
        std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
        select->onClick.AddListener([weak] {
            if (auto v = std::dynamic_pointer_cast<ItemTipsView>(weak.lock())) v->OnSelectClick();
        });
    }
}

void ItemTipsView::OnShow() {
    UIViewOf::OnShow();
    ShowUI();
}

bool ItemTipsView::IsCurrentTarget() const {
    return _param->itemCfg && CurrentWishingTarget && CurrentWishingTarget() == _param->itemCfg->ID;
}

void ItemTipsView::ShowUI() {
    const ItemCfg* cfg = _param->itemCfg;
    ItemTipsViewController& c = *_controller;
    if (!cfg) return;
    StaticHelper::SetImageSpriteByRes(c.Icon.Get(), cfg->AltasName, cfg->Icon);
    StaticHelper::SetQualityImage(c.QualityIcon.Get(), cfg->Quality, "Icon");
    if (c.NameText) c.NameText->SetText(cfg->Name);
    ShowTitleColor(cfg->Quality);
    if (c.DetailText) c.DetailText->SetText(cfg->Desc);
    if (c.Buttom) c.Buttom->SetActive(_param->IsUseSelectBtn);
    if (_param->IsUseSelectBtn) {
        const bool current = IsCurrentTarget();
        if (c.SelectDesc)
            c.SelectDesc->SetText(current ? "<color=#423C31>已选择</color>" : "<color=#5A4121>选择</color>");
        StaticHelper::SetImageSpriteByRes(c.SelectBtnIcon.Get(), "Icon",
                                          current ? "Common_Btn_1_2_n" : "Common_Btn_1_1_n");
    }
    // Comes last so that the layout is rebuilt with the new texts and the button's visibility.
    if (c.Bg) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*c.Bg.Get());
}

void ItemTipsView::ShowTitleColor(cfg::TypeQuality quality) {
    if (Engine::Text* name = _controller->NameText.Get())
        name->SetColor(StaticHelper::GetColorByQuality(quality));
}

void ItemTipsView::OnSelectClick() {
    // Choosing the current target again does nothing, and the popup stays open.
    if (IsCurrentTarget()) return;
    if (_param->SelectAction) _param->SelectAction();
    Close();
}

} // namespace Game::Runtime
