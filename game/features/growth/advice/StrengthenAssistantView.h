#pragma once
// The strengthen assistant: four progress sections (equipment, cultivation rank, manuals, heroes)
// ordered by how far each lags behind the current chapter's goals, with jumps to the screens that
// raise them and to the shop. It shows a snapshot taken at each show.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/features/growth/advice/StrengthenAssistantSystem.h"

namespace Game::Runtime {

// The home screen passes one with no action; the battle return passes none. The view never calls it.
struct StrengthenAssistantViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "StrengthenAssistantViewParam";
    std::function<void()> CloseAction;
};

class StrengthenAssistantViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "StrengthenAssistantViewController";
    const char* TypeName() const override { return ClassName; }

    Engine::Ref<Engine::Text> Chapter;
    Engine::Ref<Engine::Slider> EquipProgress;
    Engine::Ref<Engine::Text> EquipAveLevel;
    Engine::Ref<Engine::Image> EquipProgressIcon;
    Engine::Ref<Engine::Button> ToShopByEquipBtn, ToEquipByEquipBtn1, ToEquipByEquipBtn2, ToEquipByEquipBtn3;
    Engine::Ref<Engine::Slider> XiuWeiProgress;
    Engine::Ref<Engine::Text> XiuWeiAveLevel;
    Engine::Ref<Engine::Image> XiuWeiProgressIcon;
    Engine::Ref<Engine::Button> ToXiuWeiBtn;
    Engine::Ref<Engine::Slider> CheatsProgress;
    Engine::Ref<Engine::Text> CheatsAveLevel;
    Engine::Ref<Engine::Image> CheatsProgressIcon;
    Engine::Ref<Engine::Button> ToShopByCheatsBtn, ToCheatsBtn;
    Engine::Ref<Engine::Slider> HeroProgress;
    Engine::Ref<Engine::Text> HeroAveLevel;
    Engine::Ref<Engine::Image> HeroProgressIcon;
    Engine::Ref<Engine::Button> ToShopByHeroBtn, ToHeroBtn;
    Engine::Ref<Engine::Transform> EquipTrans, XiuWeiTrans, CheatsTrans, HeroTrans;
    Engine::Ref<Engine::Button> BackBtn;

    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("Chapter", Chapter);
        v.Ref("EquipProgress", EquipProgress);
        v.Ref("EquipAveLevel", EquipAveLevel);
        v.Ref("EquipProgressIcon", EquipProgressIcon);
        v.Ref("ToShopByEquipBtn", ToShopByEquipBtn);
        v.Ref("ToEquipByEquipBtn1", ToEquipByEquipBtn1);
        v.Ref("ToEquipByEquipBtn2", ToEquipByEquipBtn2);
        v.Ref("ToEquipByEquipBtn3", ToEquipByEquipBtn3);
        v.Ref("XiuWeiProgress", XiuWeiProgress);
        v.Ref("XiuWeiAveLevel", XiuWeiAveLevel);
        v.Ref("XiuWeiProgressIcon", XiuWeiProgressIcon);
        v.Ref("ToXiuWeiBtn", ToXiuWeiBtn);
        v.Ref("CheatsProgress", CheatsProgress);
        v.Ref("CheatsAveLevel", CheatsAveLevel);
        v.Ref("CheatsProgressIcon", CheatsProgressIcon);
        v.Ref("ToShopByCheatsBtn", ToShopByCheatsBtn);
        v.Ref("ToCheatsBtn", ToCheatsBtn);
        v.Ref("HeroProgress", HeroProgress);
        v.Ref("HeroAveLevel", HeroAveLevel);
        v.Ref("HeroProgressIcon", HeroProgressIcon);
        v.Ref("ToShopByHeroBtn", ToShopByHeroBtn);
        v.Ref("ToHeroBtn", ToHeroBtn);
        v.Ref("EquipTrans", EquipTrans);
        v.Ref("XiuWeiTrans", XiuWeiTrans);
        v.Ref("CheatsTrans", CheatsTrans);
        v.Ref("HeroTrans", HeroTrans);
        v.Ref("BackBtn", BackBtn);
    }
};

class StrengthenAssistantView final : public Lumo::UI::UIViewOf<StrengthenAssistantViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"StrengthenAssistantView"};

    // The jumps: each opens its target by name without waiting, switches the tab bar where the
    // target is a tab, and closes the assistant.
    void OnClickShop();
    void OnClickEquip();
    void OnClickXiuWei();
    void OnClickCheats();
    void OnClickHero();

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;

private:
    void SetFixedTexts();
    void ReorderSections();
    void Refresh();
    void RefreshDimension(StrengthenType type, const cfg::StrengthenAssistantCfg& row);
    void Jump(const char* viewName, int32_t tab);

    StrengthenAssistantSystem* _system = nullptr;
};

} // namespace Game::Runtime
