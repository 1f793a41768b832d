#pragma once
// The tips of one item: icon, quality frame, its name in the quality colour and its description;
// optionally a select button (the wishing box picks its target with it).
#include <functional>

#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/common/ItemHelper.h"

namespace Game::Runtime {

struct ItemTipsViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "ItemTipsViewParam";
    const ItemCfg* itemCfg = nullptr;
    bool IsUseSelectBtn = false;
    std::function<void()> SelectAction;
};

class ItemTipsViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "ItemTipsViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Image> QualityIcon, Icon, SelectBtnIcon;
    Engine::Ref<Engine::Text> NameText, DetailText, SelectDesc;
    Engine::Ref<Engine::SceneObject> Buttom;
    Engine::Ref<Engine::Button> SelectBtn;
    Engine::Ref<Engine::RectTransform> Bg;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("QualityIcon", QualityIcon);
        v.Ref("Icon", Icon);
        v.Ref("NameText", NameText);
        v.Ref("DetailText", DetailText);
        v.Ref("Buttom", Buttom);
        v.Ref("SelectBtn", SelectBtn);
        v.Ref("SelectBtnIcon", SelectBtnIcon);
        v.Ref("SelectDesc", SelectDesc);
        v.Ref("Bg", Bg);
    }
};

class ItemTipsView final : public Lumo::UI::UIViewOf<ItemTipsViewController, ItemTipsViewParam> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"ItemTipsView"};
    void ShowUI();
    void ShowTitleColor(cfg::TypeQuality quality);
    void OnSelectClick();

    // The wishing box's current target; the activity hall's system answers it while it lives.
    static inline std::function<int32_t()> CurrentWishingTarget;

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    bool IsCurrentTarget() const;
};

} // namespace Game::Runtime
