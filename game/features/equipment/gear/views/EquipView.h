/*
 * EquipViewController holds the widget references and binds each of them by name in Fields;
 * EquipView is the screen built on that controller and keeps the changing state: the selected
 * scheme, the slot objects and the running fades. The bag takes its own path: EquipGridAdapter
 * hands a piece to a cell through Draw, and the cell draws itself in UpdateEquipInfo. A cell keeps
 * its piece in Model, while the selected scheme lives in the view and is read through
 * CurrSelectScheme.
 */
#pragma once
// The equipment screen: the six slots of the selected scheme, the scheme toggles, the manual in
// use, the resonance and inherit entries, the worn totals with the popups of their change, and the
// bag grid with its fill count. It changes nothing itself: every change goes through the
// equipment system, and the screen redraws on its events.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingGridView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/common/ShowAdapter.h"
#include "game/features/equipment/gear/EquipModelData.h"

namespace Game::Runtime {

// EquipModel and EquipSystem are used here only as pointers, so these declarations are enough; a
// source file that calls into them has to include their headers.
class EquipModel;
class EquipSystem;
class EquipGridAdapter;

// One bag cell: the badge of its piece; a tap opens the piece popup of the open equipment screen.
class EquipGridItemViewsHolder final : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "EquipGridItemViewsHolder"; }
    // A cell binds nothing: Model is runtime state and is deliberately absent from the bound
    // fields.
    template <class V> void Fields(V&) {}
    EquipPtr Model;
    // The grid recycles its cells, so one cell shows different pieces over time. Whatever a piece
    // may switch on or off has to be set on each call, or the look of the previous piece stays
    // behind.
    void UpdateEquipInfo(const EquipPtr& equip);
};

// The template arguments fix the item type, the cell type and the grid type together; changing the
// cell class means changing the parameter of Draw as well.
class EquipGridAdapter final
    : public ShowAdapter<EquipPtr, EquipGridItemViewsHolder, Engine::RecyclingGridView> {
public:
    const char* TypeName() const override { return "EquipGridAdapter"; }
    // The adapter has no references of its own, but it still has to forward to the base, or the
    // base's fields would go unbound.
    template <class V> void Fields(V& v) { RecyclingAdapter::Fields(v); }

protected:
    // The index is left unnamed because a cell depends on its piece alone, not on its position in
    // the bag.
    void Draw(EquipGridItemViewsHolder& show, const EquipPtr& item, int) override {
        show.UpdateEquipInfo(item);
    }
};

class EquipViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "EquipViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Image> ResonanceIcon;
    Engine::Ref<Engine::Text> ResonanceLevel, UnLockResonanceDesc;
    Engine::Ref<Engine::Button> ResonanceBtn;
    Engine::Ref<Engine::Text> InheritLevel, UnLockInheritDesc;
    Engine::Ref<Engine::Button> InheritBtn;
    Engine::Ref<Engine::Transform> SchemeToggleGroup; // its children carry the toggles, by scheme index
    Engine::Ref<Engine::Image> CheatsQualityBg, CheatsQualityIcon;
    Engine::Ref<Engine::SkeletonGraphic> CheatsSpine;
    Engine::Ref<Engine::Text> CheatsName;
    Engine::Ref<Engine::SceneObject> CheatsRoot, LevelRoot;
    Engine::Ref<Engine::Image> CheatsBg, CheatsIcon;
    Engine::Ref<Engine::Text> CheatsLevel;
    Engine::Ref<Engine::Slider> Progress;
    Engine::Ref<Engine::Text> CheatsNum;
    Engine::Ref<Engine::Button> ReplaceOrUpgradeBtn;
    Engine::Ref<Engine::Transform> EquipSlotGroup;
    Engine::Ref<Engine::SceneObject> SlotItem;
    Engine::Ref<Engine::Text> Attack, Def, Hp;
    // Each change popup is spread over five parallel sets of fields: group, rect, icon, value and
    // arrow. The sets run attack, def, hp, the same order as the entries of _changeTweens, so
    // index 1 there belongs to the ChangeDef fields.
    Engine::Ref<Engine::CanvasGroup> ChangeAttackCanvasGroup, ChangeDefCanvasGroup, ChangeHpCanvasGroup;
    Engine::Ref<Engine::RectTransform> ChangeAttack, ChangeDef, ChangeHp;
    Engine::Ref<Engine::Image> ChangeAttackIcon, ChangeDefIcon, ChangeHpIcon;
    Engine::Ref<Engine::Text> ChangeAttackValue, ChangeDefValue, ChangeHpValue;
    Engine::Ref<Engine::Image> ChangeAttackArrow, ChangeDefArrow, ChangeHpArrow;
    Engine::Ref<Engine::Button> RuleBtn;
    Engine::Ref<Engine::Text> SlotUseNum;
    Engine::Ref<Engine::Button> RapidDecompositionBtn;
    Engine::Ref<::Game::Runtime::EquipGridAdapter> GridAdapter;
    // Each reference declared above needs its own line here, since a member that is not listed is
    // never bound. The string is the key the reference is looked up by, so renaming a member while
    // keeping its key leaves the binding intact.
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("ResonanceIcon", ResonanceIcon);
        v.Ref("ResonanceLevel", ResonanceLevel);
        v.Ref("UnLockResonanceDesc", UnLockResonanceDesc);
        v.Ref("ResonanceBtn", ResonanceBtn);
        v.Ref("InheritLevel", InheritLevel);
        v.Ref("UnLockInheritDesc", UnLockInheritDesc);
        v.Ref("InheritBtn", InheritBtn);
        v.Ref("SchemeToggleGroup", SchemeToggleGroup);
        v.Ref("CheatsQualityBg", CheatsQualityBg);
        v.Ref("CheatsQualityIcon", CheatsQualityIcon);
        v.Ref("CheatsSpine", CheatsSpine);
        v.Ref("CheatsName", CheatsName);
        v.Ref("CheatsRoot", CheatsRoot);
        v.Ref("LevelRoot", LevelRoot);
        v.Ref("CheatsBg", CheatsBg);
        v.Ref("CheatsIcon", CheatsIcon);
        v.Ref("CheatsLevel", CheatsLevel);
        v.Ref("Progress", Progress);
        v.Ref("CheatsNum", CheatsNum);
        v.Ref("ReplaceOrUpgradeBtn", ReplaceOrUpgradeBtn);
        v.Ref("EquipSlotGroup", EquipSlotGroup);
        v.Ref("SlotItem", SlotItem);
        v.Ref("Attack", Attack);
        v.Ref("Def", Def);
        v.Ref("Hp", Hp);
        v.Ref("ChangeAttackCanvasGroup", ChangeAttackCanvasGroup);
        v.Ref("ChangeDefCanvasGroup", ChangeDefCanvasGroup);
        v.Ref("ChangeHpCanvasGroup", ChangeHpCanvasGroup);
        v.Ref("ChangeAttack", ChangeAttack);
        v.Ref("ChangeDef", ChangeDef);
        v.Ref("ChangeHp", ChangeHp);
        v.Ref("ChangeAttackIcon", ChangeAttackIcon);
        v.Ref("ChangeDefIcon", ChangeDefIcon);
        v.Ref("ChangeHpIcon", ChangeHpIcon);
        v.Ref("ChangeAttackValue", ChangeAttackValue);
        v.Ref("ChangeDefValue", ChangeDefValue);
        v.Ref("ChangeHpValue", ChangeHpValue);
        v.Ref("ChangeAttackArrow", ChangeAttackArrow);
        v.Ref("ChangeDefArrow", ChangeDefArrow);
        v.Ref("ChangeHpArrow", ChangeHpArrow);
        v.Ref("RuleBtn", RuleBtn);
        v.Ref("SlotUseNum", SlotUseNum);
        v.Ref("RapidDecompositionBtn", RapidDecompositionBtn);
        v.Ref("GridAdapter", GridAdapter);
    }
    // The pointers do not own the toggles, so the result must not be kept longer than the toggle
    // objects under SchemeToggleGroup live.
    std::vector<Engine::Toggle*> SchemeToggles() const;
};

class EquipView final : public Lumo::UI::UIViewOf<EquipViewController> {
public:
    // Being static inline, this is one object for the whole program, however many source files
    // include the header.
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"EquipView"};
    static constexpr const char* kAtlasName = "IconEquipView";

    void OpenEquipTips(const EquipPtr& equip);
    int32_t CurrSelectScheme() const { return _currSelectScheme; }

protected:
    // The only hook here that returns a task, so loading that has to be awaited belongs in it; the
    // other hooks return void and cannot be waited for.
    Engine::Task<> OnPreload() override;
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;
    void OnDestroy() override;

private:
    void RefreshAll();
    void RefreshTop();
    void RefreshCheats();
    void RefreshSlots();
    void RefreshAttrs();
    void RefreshPackage();
    void CreateSlots();
    // isOn tells whether a toggle went on or off, not which scheme it stands for, so the scheme
    // has to come from the toggles themselves.
    void OnSchemeToggle(bool isOn);
    void ShowChangeAttr();
    // A running fade goes on acting on its popup, so it has to be stopped before the popup's
    // widgets go away or another fade takes over the same popup.
    void KillChangeTweens();
    void OnResonanceBtn();
    void OnInheritBtn();
    void OnRuleBtn();
    void OnReplaceOrUpgradeBtn();
    void OnRapidDecompositionBtn();

    // Non-owning pointers: an entry must not outlive its scene object. Iteration runs in ascending
    // key order, not in the order of insertion.
    std::map<int32_t, Engine::SceneObject*> _showEquipSlot;
    int32_t _currSelectScheme = 0;
    // Both pointers start null, and GearViewKit::System() and Model() can return null too, so
    // check them before use.
    EquipSystem* _system = nullptr;
    EquipModel* _model = nullptr;
    bool _atlasLoaded = false;
    // The running fade of each change popup (attack, def, hp).
    std::array<Engine::TweenHandle, 3> _changeTweens;
};

} // namespace Game::Runtime
