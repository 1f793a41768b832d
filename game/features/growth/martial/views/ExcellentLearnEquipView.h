/*
 * Pairs each view with a controller that holds its scene references, so the view classes contain
 * the behaviour and reach the scene through _controller. The career list adds a recycled cell and
 * an adapter that feeds it config rows. Besides those references, the slot page stores just its
 * slot objects; books, careers and lock states stay in the model and system and are read when
 * drawing.
 */
#pragma once
// The slot page: the careers with their numbers of worn books, the six slots of the selected
// career (the first always open, the others by elite chapter), the package with its fill, and the
// one-key, bonus-summary, quick-decomposition and rules buttons. With it, the career bonus summary
// and the single-book decomposition dialog.
#include <cstdint>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingAdapter.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/features/growth/martial/views/ExcellentLearnView.h"
#include "game/features/growth/martial/views/JueXueTipsView.h"

namespace cfg::Heros {
// A forward declaration is enough because this header uses the row through pointers and references
// alone. Code that reads its fields includes the hero tables.
struct FettersCfg;
}

namespace Game::Runtime {

// One career of the list.
class ELCareerListItemViewsHolder final : public Engine::ItemViewsHolder {
public:
    // These stay null until CollectViews has looked them up by path under the cell's root object.
    Engine::Button* SelectBtn = nullptr;
    Engine::Image* BgSelect = nullptr;
    Engine::Text* NameText = nullptr;
    Engine::Image* IconCareer = nullptr;
    Engine::Text* NumText = nullptr;

    // Fills the cell for one career and may be called again with another row when the cell is
    // recycled, so it must set whatever differs between careers.
    void UpDataInFo(const cfg::Heros::FettersCfg& row);

protected:
    void CollectViews() override;

private:
    // The row shown now, not owned. It is null until the first UpDataInFo, and the tap handler
    // checks for that.
    const cfg::Heros::FettersCfg* _cfg = nullptr;
};

// Connects the recycled list to the career cells. Its items are pointers to config rows, so the
// list copies no career data.
class ELCareerListAdapter final
    : public Engine::RecyclingAdapter<const cfg::Heros::FettersCfg*, ELCareerListItemViewsHolder,
                                      Engine::RecyclingListView> {
public:
    const char* TypeName() const override { return "ELCareerListAdapter"; }
    template <class V> void Fields(V& v) { RecyclingAdapter::Fields(v); }

protected:
    void BindItem(ELCareerListItemViewsHolder& holder, const cfg::Heros::FettersCfg* const& row) override {
        if (row) holder.UpDataInFo(*row);
    }
};

// Scene references of the slot page. The code tests the group, the slot template and both adapters
// before using them, so a page lacking one of these skips the matching part.
class ExcellentLearnEquipViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "ExcellentLearnEquipViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Transform> EquipSlotGroup;
    Engine::Ref<Engine::SceneObject> SlotItem;
    Engine::Ref<Engine::Text> CareerNameText;
    Engine::Ref<Engine::Image> CareerIcon;
    Engine::Ref<Engine::Button> RuleBtn;
    Engine::Ref<Engine::Text> SlotUseNum;
    Engine::Ref<Engine::Button> RapidDecompositionBtn, LookAdditionBtn, OneKeyEquipBtn, OneKeyDemountBtn;
    // The full qualification is needed because the member has the same name as its type, which
    // hides the type inside this class.
    Engine::Ref<::Game::Runtime::ELEquipGridAdapter> ELEquipGridAdapter;
    Engine::Ref<::Game::Runtime::ELCareerListAdapter> ELCareerListAdapter;
    // Visits the base fields first, then each reference under a text name equal to the member's
    // name. A visitor sees no more than what is listed here, so a new reference also needs its own
    // line.
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("EquipSlotGroup", EquipSlotGroup);
        v.Ref("SlotItem", SlotItem);
        v.Ref("CareerNameText", CareerNameText);
        v.Ref("CareerIcon", CareerIcon);
        v.Ref("RuleBtn", RuleBtn);
        v.Ref("SlotUseNum", SlotUseNum);
        v.Ref("RapidDecompositionBtn", RapidDecompositionBtn);
        v.Ref("LookAdditionBtn", LookAdditionBtn);
        v.Ref("OneKeyEquipBtn", OneKeyEquipBtn);
        v.Ref("OneKeyDemountBtn", OneKeyDemountBtn);
        v.Ref("ELEquipGridAdapter", ELEquipGridAdapter);
        v.Ref("ELCareerListAdapter", ELCareerListAdapter);
    }
};

class ExcellentLearnEquipView final : public Lumo::UI::UIViewOf<ExcellentLearnEquipViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"ExcellentLearnEquipView"};

    // Each of the three redraws one part from the current model and can be repeated freely. The
    // refresh events call them separately to avoid redrawing the whole page.
    void RefreshCareers();
    void RefreshEquipSlots();
    void RefreshPackage();
    // The slot objects, in slot order.
    const std::vector<Engine::Ref<Engine::SceneObject>>& Slots() const { return _equipSlots; }

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void BuildSlots();
    void OnClickLookAdditionBtn();
    void OnRule();
    void OnRapidDecomposition();

    // Filled once by BuildSlots, with the index serving as slot number. An entry whose object is
    // gone is skipped when drawing.
    std::vector<Engine::Ref<Engine::SceneObject>> _equipSlots;
};

class ExcellentLearnAdditionViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "ExcellentLearnAdditionViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Button> CloseBtn;
    // Template for one summary row, instantiated under QualityGroup and then activated.
    Engine::Ref<Engine::SceneObject> QualityItem;
    Engine::Ref<Engine::Transform> QualityGroup;
    Engine::Ref<Engine::Text> TitleText;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("CloseBtn", CloseBtn);
        v.Ref("QualityItem", QualityItem);
        v.Ref("QualityGroup", QualityGroup);
        v.Ref("TitleText", TitleText);
    }
};

// The selected career's bonus summary: one row per slot, locked, empty or with its book.
class ExcellentLearnAdditionView final : public Lumo::UI::UIViewOf<ExcellentLearnAdditionViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"ExcellentLearnAdditionView"};
    // The number of summary rows, set by hand. The slot page instead derives its slots from the
    // EquipType range Weapon to Shoes, so a change in the number of slots has to be made in both
    // places.
    static constexpr int32_t _maxCount = 6;

protected:
    void OnCreate() override;
    void OnShow() override;
};

class ExcellentLearnDecompositionViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "ExcellentLearnDecompositionViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Button> CloseBtn;
    Engine::Ref<Engine::Image> Icon;
    Engine::Ref<Engine::Text> Level, NameText;
    // Spine carries the quality effect of the book, while DecompositionItem is the template for
    // one returned item.
    Engine::Ref<Engine::SceneObject> Spine, DecompositionItem;
    Engine::Ref<Engine::Transform> DecompositionItemGroup;
    Engine::Ref<Engine::Text> Des;
    Engine::Ref<Engine::Button> DecompositionBtn;
    // The two areas whose layout is rebuilt at the end of OnShow, once the content has its final
    // size. Either may be unset.
    Engine::Ref<Engine::RectTransform> Bg, Center;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("CloseBtn", CloseBtn);
        v.Ref("Icon", Icon);
        v.Ref("Level", Level);
        v.Ref("NameText", NameText);
        v.Ref("Spine", Spine);
        v.Ref("DecompositionItem", DecompositionItem);
        v.Ref("DecompositionItemGroup", DecompositionItemGroup);
        v.Ref("Des", Des);
        v.Ref("DecompositionBtn", DecompositionBtn);
        v.Ref("Bg", Bg);
        v.Ref("Center", Center);
    }
};

// What one book gives back, and the button that decomposes it.
class ExcellentLearnDecompositionView final
    : public Lumo::UI::UIViewOf<ExcellentLearnDecompositionViewController,
                                ExcellentLearnDecompositionViewParam> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"ExcellentLearnDecompositionView"};
    // Acts on the book in _param, so the dialog must have been opened with one.
    void OnDecompositionEquip();

protected:
    void OnCreate() override;
    void OnShow() override;
};

} // namespace Game::Runtime
