#pragma once
// The confirmation dialog before a pass track is bought: everything the track unlocks, the price
// on the buy button, and on confirmation the real-money purchase of the package, which runs on
// after the dialog is gone.
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/features/payment/PassPurchase.h"

namespace Game::Runtime {

class OrderBuyViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "OrderBuyViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Button> BtnBuyConfirm;
    Engine::Ref<Engine::Text> BtnBuyConfirmText;
    Engine::Ref<Engine::Button> BtnCancel;
    Engine::Ref<Engine::Text> TxtTitle;
    Engine::Ref<Engine::Text> TxtContent;
    Engine::Ref<Engine::Transform> ContentRewardRoot;
    Engine::Ref<Engine::RectTransform> ContentRewardRootRect, ContentGroupRect, ContainerRect;
    Engine::Ref<Engine::SceneObject> ContentRoot;
    Engine::Ref<Engine::SceneObject> ItemPre; // the reward-cell template
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("BtnBuyConfirm", BtnBuyConfirm);
        v.Ref("BtnBuyConfirmText", BtnBuyConfirmText);
        v.Ref("BtnCancel", BtnCancel);
        v.Ref("TxtTitle", TxtTitle);
        v.Ref("TxtContent", TxtContent);
        v.Ref("ContentRewardRoot", ContentRewardRoot);
        v.Ref("ContentRewardRootRect", ContentRewardRootRect);
        v.Ref("ContentGroupRect", ContentGroupRect);
        v.Ref("ContainerRect", ContainerRect);
        v.Ref("ContentRoot", ContentRoot);
        v.Ref("ItemPre", ItemPre);
    }
};

class OrderBuyView final : public Lumo::UI::UIViewOf<OrderBuyViewController, OrderBuyViewParam> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{PassPurchase::kOrderBuyViewName};
    // The icon of an item of the player's choice.
    static constexpr const char* kChoiceIcon = "Shenbing_Di_1";

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void OnClickConfirm();
    Engine::Task<> RebuildLayout();
};

} // namespace Game::Runtime
