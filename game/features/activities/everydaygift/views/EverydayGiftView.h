#pragma once
// The everyday gift screen: one card per child pack (its name, its entries and VIP experience, its
// price or the bought mark) and the all-in-one button with its price, offered only while nothing
// was bought today. Purchases go through the everyday gift's commands; a purchase or a new day
// redraws the screen.
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"

namespace Game::Runtime {

class EverydayGiftViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "EverydayGiftViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::SkeletonGraphic> TextSpine;
    Engine::Ref<Engine::SkeletonGraphic> CharacterSpine;
    Engine::Ref<Engine::Transform> GiftList;
    Engine::Ref<Engine::SceneObject> GiftItem;
    Engine::Ref<Engine::SceneObject> RewardItem;
    Engine::Ref<Engine::Button> BackBtn;
    Engine::Ref<Engine::Text> TotalPrice;
    Engine::Ref<Engine::Button> BuyAllBtn;
    Engine::Ref<Engine::SceneObject> SpecialOfferTag;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("TextSpine", TextSpine);
        v.Ref("CharacterSpine", CharacterSpine);
        v.Ref("GiftList", GiftList);
        v.Ref("GiftItem", GiftItem);
        v.Ref("RewardItem", RewardItem);
        v.Ref("BackBtn", BackBtn);
        v.Ref("TotalPrice", TotalPrice);
        v.Ref("BuyAllBtn", BuyAllBtn);
        v.Ref("SpecialOfferTag", SpecialOfferTag);
    }
};

class EverydayGiftView final : public Lumo::UI::UIViewOf<EverydayGiftViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"EverydayGiftView"};
    static constexpr const char* kCharacterSkeleton = "C_14001_SkeletonData";

    // The header, then the cards.
    void Redraw();

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    Engine::Task<> RefreshHeader();
    void RefreshList();
};

} // namespace Game::Runtime
