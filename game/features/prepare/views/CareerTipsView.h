/*
 * Declares the cells, grids, controllers and views that show fetters and their heroes.
 * CareerCorrelationView feeds config rows to its two grids, whose cells open CareerTipsView with a
 * CareerTipsViewParam. The popup turns that parameter into IsOwnHeroCfg items, which pass through
 * CarrerHerosGridAdapter to the CareerHeroShow cells. Config rows are held as plain pointers and
 * are not owned here.
 */
#pragma once
// The fetter views: the overview of every career and hero fetter, and the popup of one fetter with
// its levels and heroes, opened for browsing (count -1) or from a run's recruit screen.
#include <cstdint>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingAdapter.h"
#include "engine/ui/RecyclingGridView.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIDefines.h"
#include "framework/ui/UIView.h"
#include "game/common/ShowAdapter.h"
#include "game/features/prepare/CombatPrepareModle.h"

namespace cfg::Heros {
// Forward declarations are enough, as this header handles the rows by pointer and reference alone.
struct HeroCfg;
struct FettersCfg;
} // namespace cfg::Heros

namespace Game::Runtime {

// One entry of the popup's hero grid. The popup's sort reads cfg without a check, so entries with
// a null row must be left out before sorting.
struct IsOwnHeroCfg {
    const cfg::Heros::HeroCfg* cfg = nullptr;
    bool isOwn = false; // drawn without shade
};

// One hero of the popup's grid.
class CareerHeroShow final : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "CareerHeroShow"; }
    Engine::Ref<Engine::Image> RankBg, HeroIcon, Shadow;
    Engine::Ref<Engine::Button> Btn;
    // The quoted names are the keys handed to the visitor, so they have to keep matching the
    // stored layout even if a member is renamed.
    template <class V> void Fields(V& v) {
        v.Ref("RankBg", RankBg);
        v.Ref("HeroIcon", HeroIcon);
        v.Ref("Shadow", Shadow);
        v.Ref("Btn", Btn);
    }
    // Hero drawn last in this cell; the click handler set up in Awake looks it up in the hero
    // system.
    int32_t id = 0;
    void RefreshShow(const IsOwnHeroCfg& cfg, Lumo::UI::UILayer sortingLayer);

protected:
    void Awake() override;

private:
    Lumo::UI::UILayer _sortingLayer = Lumo::UI::UILayer::UIFloating;
};

// Carries the popup's sorting layer next to the items, since an item holds none and each cell
// needs it to open hero tips on the right layer.
class CarrerHerosGridAdapter final
    : public ShowAdapter<IsOwnHeroCfg, CareerHeroShow, Engine::RecyclingGridView> {
public:
    const char* TypeName() const override { return "CarrerHerosGridAdapter"; }
    template <class V> void Fields(V& v) { RecyclingAdapter::Fields(v); }
    void SetHeroes(std::vector<IsOwnHeroCfg> items, Lumo::UI::UILayer sortingLayer) {
        // Stored before SetItems, because Draw reads it and cells drawn by that call would
        // otherwise get the previous layer.
        _sortingLayer = sortingLayer;
        SetItems(std::move(items));
    }

protected:
    void Draw(CareerHeroShow& show, const IsOwnHeroCfg& item, int) override {
        show.RefreshShow(item, _sortingLayer);
    }

private:
    Lumo::UI::UILayer _sortingLayer = Lumo::UI::UILayer::UIFloating;
};

// Cell of the overview grids. The view pointers are found by path in CollectViews and are borrowed
// from the cell's object, so they are valid no longer than that object.
class CareerCorrelationGridItemViewsHolder final : public Engine::ItemViewsHolder {
public:
    Engine::Image* Icon = nullptr;
    Engine::Text* Name = nullptr;
    Engine::Button* ShowCareerTipsBtn = nullptr;
    const cfg::Heros::FettersCfg* _model = nullptr;
    void UpdateCareerInfo(const cfg::Heros::FettersCfg& cfg);

protected:
    void CollectViews() override;
};

class CareerCorreclationGridAdapter final
    : public Engine::RecyclingAdapter<const cfg::Heros::FettersCfg*, CareerCorrelationGridItemViewsHolder,
                                      Engine::RecyclingGridView> {
public:
    const char* TypeName() const override { return "CareerCorreclationGridAdapter"; }
    template <class V> void Fields(V& v) { RecyclingAdapter::Fields(v); }

protected:
    void BindItem(CareerCorrelationGridItemViewsHolder& holder,
                  const cfg::Heros::FettersCfg* const& item) override {
        if (item) holder.UpdateCareerInfo(*item);
    }
};

class CareerCorrelationViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "CareerCorrelationViewController";
    const char* TypeName() const override { return ClassName; }
    // One adapter type serves both grids: the first gets the career fetters, the second the hero
    // fetters.
    Engine::Ref<CareerCorreclationGridAdapter> GridAdapter, HeroFetterGridAdapter;
    Engine::Ref<Engine::Text> HeroFetterUnLockText;
    Engine::Ref<Engine::Button> BackBtn;
    template <class V> void Fields(V& v) {
        // The base class visits its own fields first; leaving this out would drop them from the
        // visit.
        UIController::Fields(v);
        v.Ref("GridAdapter", GridAdapter);
        v.Ref("HeroFetterGridAdapter", HeroFetterGridAdapter);
        v.Ref("HeroFetterUnLockText", HeroFetterUnLockText);
        v.Ref("BackBtn", BackBtn);
    }
};

class CareerCorrelationView final : public Lumo::UI::UIViewOf<CareerCorrelationViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"CareerCorrelationView"};

protected:
    void OnCreate() override;
    void OnShow() override;
};

struct CareerTipsViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "CareerTipsViewParam";
    FetterItemData FetterItemDataValue; // StayNum -1: browsing
    // Layer for the popup's canvas, passed on to the hero tips opened from its cells.
    Lumo::UI::UILayer SortingLayer = Lumo::UI::UILayer::UIFloating;
};

class CareerTipsController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "CareerTipsController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<CarrerHerosGridAdapter> HeroGrid;
    Engine::Ref<Engine::Image> CareerIcon;
    Engine::Ref<Engine::Text> StayNum, Name;
    // Template of one level line. Each copy is activated after cloning, so the template itself can
    // stay inactive. Without it no level lines are drawn.
    Engine::Ref<Engine::SceneObject> DescPre;
    // Parent of the level lines. Every fill destroys all its children, so nothing else may be
    // placed under it.
    Engine::Ref<Engine::Transform> DecRoot;
    // Rebuilt one frame after the content is set; when it is null the rebuild is skipped.
    Engine::Ref<Engine::RectTransform> rec;
    // Colour for the line of the level reached. This value is the default, which the visitor in
    // Fields can replace.
    Engine::Color TextColor{1, 0.85f, 0.3f, 1};
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("HeroGrid", HeroGrid);
        v.Ref("CareerIcon", CareerIcon);
        v.Ref("StayNum", StayNum);
        v.Ref("DescPre", DescPre);
        v.Ref("DecRoot", DecRoot);
        v.Ref("Name", Name);
        v.Ref("rec", rec);
        v("TextColor", TextColor);
    }
};

// Closed by its mask.
class CareerTipsView final : public Lumo::UI::UIViewOf<CareerTipsController, CareerTipsViewParam> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"CareerTipsView"};

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;

private:
    // Fills the whole popup and then waits a frame for the layout. OnShow starts it without
    // awaiting it, so the view can close before it ends.
    Engine::Task<> ShowContent(FetterItemData data);
    // Replaces the level lines. It needs both DecRoot and DescPre and leaves the old lines alone
    // if either is null.
    void HandelDec(const cfg::Heros::FettersCfg& cfg, const FetterItemData& data);
};

} // namespace Game::Runtime
