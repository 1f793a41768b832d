/*
 * Declares the two pages, each a view paired with a controller that holds its widget references.
 * The controllers only map names to widgets in Fields; state and behaviour live in the views.
 * FreeAdView keeps pointers to the shop system and model plus the registration of its countdown,
 * while GuajiGainView keeps just the items it gained on show. RegisterShopPageViews ties each view
 * to its controller and has to run before either page can be opened.
 */
#pragma once
// Two pages reached from the shop and the home screen: the seven-day ad-free card
// (FreeAdView, a page of the shop shell) and the idle earnings popup (GuajiGainView, from the home
// screen's idle box), which grants the idle gains as it opens.
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/base/Action.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "framework/utils/DateTime.h"
#include "game/common/CommonItemGrid.h"
#include "game/common/ItemHelper.h"

namespace Game::Runtime {

class ShopSystem;
class ShopModel;

class FreeAdViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "FreeAdViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Text> FreeAdDesc, FreeAdBtnDesc, ContenFreeAdDes, RemainTimeText, ProcessText;
    Engine::Ref<Engine::Transform> Rewards;
    // The template that the reward row is cloned from, once per reward; the clones are placed
    // under Rewards.
    Engine::Ref<Engine::SceneObject> RewardItem;
    Engine::Ref<Engine::Button> BuyFreeAdBtn;
    Engine::Ref<Engine::Image> FreeAdBtnIcon, ProcessIcon;
    // The strings are the keys under which the references are bound, so renaming one means
    // changing the UI data that uses it as well.
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("FreeAdDesc", FreeAdDesc);
        v.Ref("Rewards", Rewards);
        v.Ref("RewardItem", RewardItem);
        v.Ref("BuyFreeAdBtn", BuyFreeAdBtn);
        v.Ref("FreeAdBtnDesc", FreeAdBtnDesc);
        v.Ref("FreeAdBtnIcon", FreeAdBtnIcon);
        v.Ref("ProcessIcon", ProcessIcon);
        v.Ref("ContenFreeAdDes", ContenFreeAdDes);
        v.Ref("RemainTimeText", RemainTimeText);
        v.Ref("ProcessText", ProcessText);
    }
};

class FreeAdView final : public Lumo::UI::UIViewOf<FreeAdViewController, void> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"FreeAdView"};
    // Sprite names in the "Icon" atlas. The first of each pair is used while more purchases are
    // possible, the second once the goal is reached.
    static constexpr const char* kOpenBar = "ProgressBar_4_6";
    static constexpr const char* kFullBar = "ProgressBar_4_2";
    static constexpr const char* kBuyButton = "Common_Btn_1_1_n";
    static constexpr const char* kBoughtButton = "Common_Btn_1_2_n";

    // The remaining-time countdown runs in the frame loop.
    bool IsCountdownAttached() const { return _isAddListener; }

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;
    void OnDestroy() override;

private:
    void ShowStep();
    void RefreshButton();
    void Countdown();
    // Takes the countdown out of the frame loop; does nothing when it is not attached.
    void Detach();
    int32_t Bought() const;

    // Not owned. Both are looked up in OnCreate and stay null when there is no architecture, so
    // each use checks them.
    ShopSystem* _system = nullptr;
    ShopModel* _model = nullptr;
    double _lastRefreshTime = 0;
    // True while _countdown is registered with the update manager; it guards against adding it
    // twice.
    bool _isAddListener = false;
    // Kept as a member because adding and removing the listener must use the same action. It holds
    // this view's address, so it has to be detached before the view dies.
    Lumo::Action<> _countdown{this, &FreeAdView::Countdown};
};

class GuajiGainViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "GuajiGainViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<CommonItemGridAdapter> Adapter;
    Engine::Ref<Engine::Button> AdBtn, Receive, back;
    Engine::Ref<Engine::Text> CurGuaJiTimeSpan, VipAboutGuaJi;
    // Active while OnShow fills the popup and switched off as its last step.
    Engine::Ref<Engine::SceneObject> ButtonMask;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("Adapter", Adapter);
        v.Ref("AdBtn", AdBtn);
        v.Ref("Receive", Receive);
        v.Ref("back", back);
        v.Ref("CurGuaJiTimeSpan", CurGuaJiTimeSpan);
        v.Ref("VipAboutGuaJi", VipAboutGuaJi);
        v.Ref("ButtonMask", ButtonMask);
    }
};

class GuajiGainView final : public Lumo::UI::UIViewOf<GuajiGainViewController, void> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"GuajiGainView"};

    // The idle span as the popup writes it: "9:05:07" from one hour, "45:03" below.
    static std::string SpanText(Lumo::Utils::TimeSpan span);

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    // Bound to two buttons: opens the reward view with `list`, reports the task progress and
    // closes the popup.
    void OnShowReward();
    void GetGuaJiReward();

    // Rebuilt on every show, sorted for the grid, and later copied into the reward view's
    // parameter.
    std::vector<ItemExtend> list;
};

void RegisterShopPageViews();

} // namespace Game::Runtime
