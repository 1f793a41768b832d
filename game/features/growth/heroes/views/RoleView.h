/*
 * Ties together a cell, the adapter that feeds it, the controller with the widget references and
 * the view that picks what to show. The view passes Hero pointers to the adapter, which binds each
 * one to a cell as the grid needs it. Cells are reused for different heroes, so a cell's state is
 * valid only until its next binding. The chosen filter lives in the view and not in the toggles or
 * the grid.
 */
#pragma once
// The hero list: a recycling grid of every hero filtered by item quality, the owned count, the
// one-key upgrade and the way to the career overview.
#include <cstdint>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingAdapter.h"
#include "engine/ui/RecyclingGridView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"

namespace Game::Runtime {

class Hero;

// One hero of the grid: quality frame, icon, level, copies bar, upgrade hint, not-owned cover.
class RoleGridItemViewsHolder final : public Engine::ItemViewsHolder {
public:
    // The widget pointers below are null until CollectViews has looked them up.
    Engine::Button* ShowTipsBtn = nullptr;
    Engine::SceneObject* SelectBg = nullptr;
    Engine::Image* QualityBg = nullptr;
    Engine::Image* Icon = nullptr;
    Engine::SceneObject* UpgradeIcon = nullptr;
    Engine::Text* Level = nullptr;
    Engine::SceneObject* Mask = nullptr;
    Engine::SceneObject* ProgressTrans = nullptr;
    Engine::Image* Progress = nullptr;
    Engine::Text* Num = nullptr;
    Engine::SceneObject* NotHave = nullptr;
    // The hero last bound here, or null. The cell only points at it, so the hero must stay alive
    // while the cell can be clicked.
    Hero* Model = nullptr;

    void UpdateRoleInfo(Hero* hero);
    void OnShowTips();

protected:
    void CollectViews() override;
};

class RoleGridAdapter final
    : public Engine::RecyclingAdapter<Hero*, RoleGridItemViewsHolder, Engine::RecyclingGridView> {
public:
    const char* TypeName() const override { return "RoleGridAdapter"; }
    template <class V> void Fields(V& v) { RecyclingAdapter::Fields(v); }

protected:
    // Runs again whenever a cell is given another item, so the update has to overwrite what the
    // last hero left. A null item is accepted.
    void BindItem(RoleGridItemViewsHolder& holder, Hero* const& item) override {
        holder.UpdateRoleInfo(item);
    }
};

class RoleViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "RoleViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Text> RoleNum;
    // The quality toggles are the toggles among this object's children, in index order.
    Engine::Ref<Engine::Transform> AllQuality;
    // The key for this one is RoleGridAdapter, without the Ref ending of the member's name.
    Engine::Ref<RoleGridAdapter> RoleGridAdapterRef;
    Engine::Ref<Engine::Button> CareerCorrelationBtn, OneKeyUpgradeBtn;
    Engine::Ref<Engine::RectTransform> Role;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("RoleNum", RoleNum);
        v.Ref("AllQuality", AllQuality);
        v.Ref("RoleGridAdapter", RoleGridAdapterRef);
        v.Ref("CareerCorrelationBtn", CareerCorrelationBtn);
        v.Ref("OneKeyUpgradeBtn", OneKeyUpgradeBtn);
        v.Ref("Role", Role);
    }
    // Builds a new list on each call, so it follows the current children; it is empty when
    // AllQuality is not set.
    std::vector<Engine::Toggle*> Qualities() const;
};

class RoleView final : public Lumo::UI::UIViewOf<RoleViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"RoleView"};

    // Acts on the state of all toggles, not on the value passed in.
    void OnChangeQuality(bool on);
    void OnClickOneKeyUpgrade();
    void OnClickCareerCorrelation();
    int RoleQuality() const { return _roleQuality; }

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void Redraw();
    void ShowRoleByQuality();

    // Index of the chosen toggle, not a quality value: 0 means no filter and 1 means quality 0.
    // OnShow does not reset it, so the same view shown again keeps its filter.
    int _roleQuality = 0;
};

} // namespace Game::Runtime
