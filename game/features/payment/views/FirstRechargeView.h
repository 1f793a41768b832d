#pragma once
// The first-recharge screen: one tier at a time, its gifts, the charge against its threshold, and
// one button that sends a player below the threshold to the shop's recharge page, claims a reached
// tier, or says the tier is taken.
#include <string>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"

namespace cfg {
struct RechargeCfg;
}

namespace Game::Runtime {

class FirstRechargeViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "FirstRechargeViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::SceneObject> ItemPre; // the reward-cell template
    Engine::Ref<Engine::Button> AwaitAndGetBtn;
    Engine::Ref<Engine::Transform> ContenRoot;
    Engine::Ref<Engine::Text> DesTitle;
    Engine::Ref<Engine::Text> ProcessText;
    Engine::Ref<Engine::Image> AcquireIcon;
    Engine::Ref<Engine::SkeletonGraphic> HeroSpine;
    Engine::Ref<Engine::SceneObject> Root;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("ItemPre", ItemPre);
        v.Ref("AwaitAndGetBtn", AwaitAndGetBtn);
        v.Ref("ContenRoot", ContenRoot);
        v.Ref("DesTitle", DesTitle);
        v.Ref("ProcessText", ProcessText);
        v.Ref("AcquireIcon", AcquireIcon);
        v.Ref("HeroSpine", HeroSpine);
        v.Ref("Root", Root);
    }
};

class FirstRechargeView final : public Lumo::UI::UIViewOf<FirstRechargeViewController, void> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"FirstRechargeView"};
    // The shop page of the real-money packages.
    static constexpr int32_t kShopPageRes = 3;
    static constexpr const char* kClaimedButton = "Common_Btn_1_2_n";
    static constexpr const char* kOpenButton = "Common_Btn_1_1_n";

protected:
    Engine::Task<> OnPreload() override;
    void OnCreate() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    void RefreshContent();
    void SetUpButton(const cfg::RechargeCfg& tier);
    void OnClickMainButton();

    const cfg::RechargeCfg* _rechargeCfg = nullptr;
    std::string _titleImageRes, _heroSpineRes;
};

void RegisterFirstRechargeView();

} // namespace Game::Runtime
