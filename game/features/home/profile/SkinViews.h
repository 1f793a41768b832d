/*
 * Declares the cells, list adapters, controllers and views of the skin and portrait popups. A view
 * hands rows to the adapter its controller refers to; the adapter binds each row to a holder,
 * which finds its controls in CollectViews and fills them in Show. The controllers only name the
 * references that are filled from outside through Fields. Rows travel as raw pointers to
 * configuration data, so the tables must outlive the lists.
 */
#pragma once
// The skin list with the skin-collection level (SkinView) and the head-portrait grid
// (HeadPortraitSelectView): recycling lists of configuration rows whose choices stay temporary
// until confirmed and go back when the view closes.
#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingAdapter.h"
#include "engine/ui/RecyclingGridView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/features/home/profile/IndividuationViews.h"
#include "game/features/home/profile/ProfileViewParams.h"

namespace cfg::Heros {
struct HeroCfg;
}

namespace Game::Runtime::GameLogic::Player {

class PlayerSystem;

// One cell of the skin list. The same holder serves different rows as the list scrolls, so Show
// has to set whatever may differ between two rows.
class SkinListItemViewsHolder final : public Engine::ItemViewsHolder {
public:
    // Any of these may be unset when the template lacks the object; ExpIcon is found through its
    // parent's first child and not by a full path.
    Engine::Ref<Engine::Image> Bg, QualityBg, Quality, ExpIcon;
    Engine::Ref<Engine::Button> SelectBtn;
    Engine::Ref<Engine::Text> Name, Exp;
    Engine::Ref<Engine::SceneObject> Select, Lock;
    // Draws the skin itself; this cell gives it a still head image and the two skeletons, and Show
    // passes it the row.
    SkinPreview Preview;

    void Show(const cfg::Individuation::SkinCfg& row);

protected:
    void CollectViews() override;
};

// Connects skin rows with their cells. The items are pointers and the adapter does not own them.
class SkinListAdapter final
    : public Engine::RecyclingAdapter<const cfg::Individuation::SkinCfg*, SkinListItemViewsHolder> {
public:
    const char* TypeName() const override { return "SkinListAdapter"; }
    template <class V> void Fields(V& v) { RecyclingAdapter::Fields(v); }

protected:
    void BindItem(SkinListItemViewsHolder& holder, const cfg::Individuation::SkinCfg* const& row) override {
        // A null row is skipped, and the cell then keeps what it showed before.
        if (row) holder.Show(*row);
    }
};

class SkinViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "SkinViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Text> Level, Exp, Attr;
    Engine::Ref<Engine::Image> Progress;
    // The underscore keeps the member apart from the type of the same name; Fields still gives it
    // out as "SkinListAdapter".
    Engine::Ref<SkinListAdapter> SkinListAdapter_;
    Engine::Ref<Engine::Button> ConfirmBtn, CloseBtn;
    // The visitor knows a reference by its string, not by the member's name. Renaming a member is
    // harmless, while changing a string breaks the link to whatever data uses it. The base fields
    // are visited first.
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("Level", Level);
        v.Ref("Progress", Progress);
        v.Ref("Exp", Exp);
        v.Ref("Attr", Attr);
        v.Ref("SkinListAdapter", SkinListAdapter_);
        v.Ref("ConfirmBtn", ConfirmBtn);
        v.Ref("CloseBtn", CloseBtn);
    }
};

class SkinView final : public Lumo::UI::UIViewOf<SkinViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"SkinView"};

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;

private:
    // The two refreshes are separate because a pre-selection changes only the marks in the list;
    // the level is written when the view is shown.
    void RefreshLevel();
    void RefreshList();
};

// One portrait cell. Select and Mask are switched together for the chosen portrait.
class HeadPortraitGridItemViewsHolder final : public Engine::ItemViewsHolder {
public:
    Engine::Ref<Engine::Image> Frame, Icon;
    Engine::Ref<Engine::Button> SelectBtn;
    Engine::Ref<Engine::SceneObject> Select, Mask;

    void Show(const cfg::Heros::HeroCfg& hero);

protected:
    void CollectViews() override;
};

// Uses the grid form of the recycling list, given by the third template argument; the items are
// hero rows, not portrait rows.
class HeadPortraitGridAdapter final
    : public Engine::RecyclingAdapter<const cfg::Heros::HeroCfg*, HeadPortraitGridItemViewsHolder,
                                      Engine::RecyclingGridView> {
public:
    const char* TypeName() const override { return "HeadPortraitGridAdapter"; }
    template <class V> void Fields(V& v) { RecyclingAdapter::Fields(v); }

protected:
    void BindItem(HeadPortraitGridItemViewsHolder& holder, const cfg::Heros::HeroCfg* const& hero) override {
        if (hero) holder.Show(*hero);
    }
};

class HeadPortraitSelectViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "HeadPortraitSelectViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Button> CloseBtn, ConfirmBtn;
    // Named with an underscore like the skin list, and visited as "HeadPortraitGridAdapter".
    Engine::Ref<HeadPortraitGridAdapter> HeadPortraitGridAdapter_;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("CloseBtn", CloseBtn);
        v.Ref("HeadPortraitGridAdapter", HeadPortraitGridAdapter_);
        v.Ref("ConfirmBtn", ConfirmBtn);
    }
};

class HeadPortraitSelectView final : public Lumo::UI::UIViewOf<HeadPortraitSelectViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"HeadPortraitSelectView"};

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;

private:
    // Called on show and after each accepted pre-selection; it sets the whole grid again so that
    // the mark can move.
    void RefreshGrid();
};

class SkinItemTipsViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "SkinItemTipsViewController";
    const char* TypeName() const override { return ClassName; }
    // QualityIcon and Icon belong to the item, QualityBg and Quality to the rank of its skin.
    Engine::Ref<Engine::Image> QualityIcon, Icon, QualityBg, Quality;
    Engine::Ref<Engine::Text> NameText, SkinExpText;
    // Both are hidden at the start of OnShow, and handed to the preview only for a skin that has a
    // head and a tail.
    Engine::Ref<Engine::SkeletonGraphic> HeadSkeletonGraphic, TailSkeletonGraphic;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("QualityIcon", QualityIcon);
        v.Ref("Icon", Icon);
        v.Ref("NameText", NameText);
        v.Ref("SkinExpText", SkinExpText);
        v.Ref("HeadSkeletonGraphic", HeadSkeletonGraphic);
        v.Ref("TailSkeletonGraphic", TailSkeletonGraphic);
        v.Ref("QualityBg", QualityBg);
        v.Ref("Quality", Quality);
    }
};

// The tips of a skin item (its show hook): the item, its skin's quality and experience, and the
// head and tail preview of a skeleton skin. The template's mask closes it.
class SkinItemTipsView final : public Lumo::UI::UIViewOf<SkinItemTipsViewController, SkinItemTipsViewParam> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"SkinItemTipsView"};

protected:
    void OnShow() override;

private:
    // Its skeleton references are filled in OnShow, from the controller, just before it is used.
    SkinPreview preview_;
};

void RegisterSkinViews();

} // namespace Game::Runtime::GameLogic::Player
