/*
 * Declares the cells, grid adapters, controllers and views that put gens on screen. A view is
 * paired with its controller type through UIViewOf, and the controller holds references that its
 * Fields template registers by name. Lists go to a grid adapter, which passes each item to the
 * cell component on the item's object. The owned-gen cell and the battle cell share one interface,
 * so a single adapter can drive both, while the catalogue draws straight from config rows. The
 * grid works on copies of gens, but the details panel receives a pointer to the run's own gen.
 */
#pragma once
// The run's owned gens (a grid and a details panel to raise a gen's experience with Coppers or to
// sell it back), the gen catalogue and the detail popup of one gen.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingAdapter.h"
#include "engine/ui/RecyclingGridView.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/common/ShowAdapter.h"
#include "game/common/SmallItemWidgets.h"
#include "game/features/prepare/CombatPrepareModle.h"

namespace cfg {
struct GenItemCfg;
}

namespace Game::Runtime {

// The common face of the two gen cells, which lets GenItemGridItemViewsHolder keep one pointer
// without knowing which kind of cell sits on the object.
class IGenGridItemShow {
public:
    virtual ~IGenGridItemShow() = default;
    virtual void Show(const GenItem& gen, int32_t curID) = 0;
};

// A cell of the owned-gen grid and of the catalogue.
class GenGridItemShow final : public Engine::Behaviour, public IGenGridItemShow {
public:
    const char* TypeName() const override { return "GenGridItemShow"; }
    Engine::Ref<Engine::SceneObject> selected, nullStar, fullStar, hasStar, Mask, Lock, SliderGo;
    Engine::Ref<Engine::Image> slider, Icon, ImgQuality;
    Engine::Ref<Engine::Text> sliderText, NameText;
    Engine::Ref<IconStarController> starController;
    Engine::Ref<Engine::Button> itemBtn;
    // Each string is the key under which a reference is registered. It is separate from the
    // member's name, so renaming a member must leave the string alone unless the key is renamed as
    // well.
    template <class V> void Fields(V& v) {
        v.Ref("selected", selected);
        v.Ref("nullStar", nullStar);
        v.Ref("fullStar", fullStar);
        v.Ref("hasStar", hasStar);
        v.Ref("slider", slider);
        v.Ref("Icon", Icon);
        v.Ref("sliderText", sliderText);
        v.Ref("starController", starController);
        v.Ref("itemBtn", itemBtn);
        v.Ref("Mask", Mask);
        v.Ref("Lock", Lock);
        v.Ref("NameText", NameText);
        v.Ref("SliderGo", SliderGo);
        v.Ref("ImgQuality", ImgQuality);
    }
    void Show(const GenItem& gen, int32_t curID) override;
    // Takes a config row instead of a GenItem, so the catalogue can draw a gen for which no
    // GenItem exists. It stays outside the interface because GenManualGridAdapter works with the
    // concrete cell type.
    void GenManualShow(const cfg::GenItemCfg& cfg);
};

// A cell of the battle pause panel's gen grid: the gen's looks; a tap opens its detail popup and
// leaves the run's selection as it is.
class GenGridItemBattleUIShow final : public Engine::Behaviour, public IGenGridItemShow {
public:
    const char* TypeName() const override { return "GenGridItemBattleUIShow"; }
    Engine::Ref<IconStarController> starController;
    Engine::Ref<Engine::Image> Icon, Quality;
    Engine::Ref<Engine::Button> itemBtn;
    template <class V> void Fields(V& v) {
        v.Ref("starController", starController);
        v.Ref("Icon", Icon);
        v.Ref("Quality", Quality);
        v.Ref("itemBtn", itemBtn);
    }
    void Show(const GenItem& gen, int32_t curID) override;
};

// The details panel of the owned-gen view.
class GenViewItemDecController final : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "GenViewItemDecController"; }
    Engine::Ref<Engine::SceneObject> hasGen, hasSlider, Fullslider, CanNotUpBtnGo, nullSlider, nullGenTextGo;
    Engine::Ref<Engine::Text> name, Desc, expText, sellText, addExpText;
    Engine::Ref<Engine::Image> icon, quality, slider, addExpImage;
    Engine::Ref<IconStarController> starController;
    Engine::Ref<Engine::Button> sellBtn, addExpBtn;
    Engine::Ref<Engine::SkeletonGraphic> UpExpAnim;
    // Left out of Fields, so the visitor does not see it and a new panel starts with false.
    bool isInit = false;
    template <class V> void Fields(V& v) {
        v.Ref("hasGen", hasGen);
        v.Ref("hasSlider", hasSlider);
        v.Ref("name", name);
        v.Ref("icon", icon);
        v.Ref("quality", quality);
        v.Ref("Desc", Desc);
        v.Ref("expText", expText);
        v.Ref("starController", starController);
        v.Ref("slider", slider);
        v.Ref("Fullslider", Fullslider);
        v.Ref("sellBtn", sellBtn);
        v.Ref("sellText", sellText);
        v.Ref("addExpBtn", addExpBtn);
        v.Ref("addExpText", addExpText);
        v.Ref("addExpImage", addExpImage);
        v.Ref("CanNotUpBtnGo", CanNotUpBtnGo);
        v.Ref("UpExpAnim", UpExpAnim);
        v.Ref("nullSlider", nullSlider);
        v.Ref("nullGenTextGo", nullGenTextGo);
    }
    // `gen` is the run's own gen; null shows the empty state.
    void ShowDesc(GenItem* gen);

private:
    // Receives the gen by mutable pointer, as ShowDesc does, so a change reaches the object
    // pointed at and not a copy. That object must still exist when this runs.
    void HandleAddExpBtn(GenItem* gen);
};

class GenItemGridItemViewsHolder final : public Engine::ItemViewsHolder {
public:
    // Does not own the cell. It stays null when the object carries neither cell type, so it has to
    // be checked before use.
    IGenGridItemShow* _genGridItemShow = nullptr;

protected:
    void CollectViews() override {
        // The owned-gen cell is looked for first, and the battle cell is tried only when that
        // lookup gives null. An object carrying both would therefore be drawn by its
        // GenGridItemShow.
        _genGridItemShow = Object()->GetComponent<GenGridItemShow>();
        if (!_genGridItemShow) _genGridItemShow = Object()->GetComponent<GenGridItemBattleUIShow>();
    }
};

// Items are pairs holding a GenItem by value, so the grid keeps its own copies. Code that must
// alter the run's gen needs the original, not the item given to BindItem.
class GenItemGridAdapter final
    : public Engine::RecyclingAdapter<std::pair<int32_t, GenItem>, GenItemGridItemViewsHolder,
                                      Engine::RecyclingGridView> {
public:
    const char* TypeName() const override { return "GenItemGridAdapter"; }
    template <class V> void Fields(V& v) { RecyclingAdapter::Fields(v); }
    // Clears the cells in view first.
    void SetGens(std::vector<std::pair<int32_t, GenItem>> items);

protected:
    void BindItem(GenItemGridItemViewsHolder& holder, const std::pair<int32_t, GenItem>& item) override;
};

// Items are pointers to config rows that the grid does not own, so the rows must stay loaded as
// long as the grid can redraw them.
class GenManualGridAdapter final
    : public ShowAdapter<const cfg::GenItemCfg*, GenGridItemShow, Engine::RecyclingGridView> {
public:
    const char* TypeName() const override { return "GenManualGridAdapter"; }
    template <class V> void Fields(V& v) { RecyclingAdapter::Fields(v); }

protected:
    void Draw(GenGridItemShow& show, const cfg::GenItemCfg* const& item, int) override {
        // GenManualShow takes a reference, so a null row is passed over here and its cell is not
        // redrawn.
        if (item) show.GenManualShow(*item);
    }
};

class GenViewController final : public Lumo::UI::UIController {
public:
    // TypeName returns this same constant, so the two cannot drift apart.
    static constexpr const char* ClassName = "GenViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<GenItemGridAdapter> Adapter;
    Engine::Ref<GenViewItemDecController> GenDecController;
    Engine::Ref<Engine::Button> BackBtn, GenManualBtn;
    Engine::Ref<Engine::SceneObject> NullText;
    template <class V> void Fields(V& v) {
        // The base class registers its own references first. Without this call they would be
        // missing from the visitor, because this Fields hides the inherited one.
        UIController::Fields(v);
        v.Ref("Adapter", Adapter);
        v.Ref("GenDecController", GenDecController);
        v.Ref("BackBtn", BackBtn);
        v.Ref("NullText", NullText);
        v.Ref("GenManualBtn", GenManualBtn);
    }
};

class GenView final : public Lumo::UI::UIViewOf<GenViewController> {
public:
    // Being inline, the constant is defined right here and may be included by several source files
    // without a duplicate definition.
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"GenView"};
    void ShowAboutGen();
    // Gives outsiders the count without letting them change it; it starts at 0 for each new view
    // object.
    int Redraws() const { return redraws_; }

protected:
    // Returns a task, so preparation can wait on asynchronous work. Among the views declared here
    // only this one overrides it.
    Engine::Task<> OnPreload() override;
    void OnCreate() override;
    void OnShow() override;

private:
    int redraws_ = 0;
};

class GenManualViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "GenManualViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Button> BackBtn;
    Engine::Ref<GenManualGridAdapter> genManualGridAdapter;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("BackBtn", BackBtn);
        v.Ref("genManualGridAdapter", genManualGridAdapter);
    }
};

class GenManualView final : public Lumo::UI::UIViewOf<GenManualViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"GenManualView"};

protected:
    void OnCreate() override;
    void OnShow() override;
};

struct GenTipsViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "GenTipsViewParam";
    // Shared ownership keeps the gen alive for as long as the parameter exists, even if the opener
    // drops its own pointer in the meantime.
    std::shared_ptr<GenItem> Gen;
};

class GenTipsViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "GenTipsViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<IconStarController> IconStarControllerRef;
    Engine::Ref<Engine::RectTransform> BgRec;
    Engine::Ref<Engine::SceneObject> StarFlag;
    Engine::Ref<Engine::Image> Icon, Quality;
    Engine::Ref<Engine::Text> Name, Dec;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        // Key and member differ here: a member named exactly like its type would change the
        // meaning of that name inside the class, so the member has a suffix and the key does not.
        v.Ref("IconStarController", IconStarControllerRef);
        v.Ref("BgRec", BgRec);
        v.Ref("StarFlag", StarFlag);
        v.Ref("Icon", Icon);
        v.Ref("Quality", Quality);
        v.Ref("Name", Name);
        v.Ref("Dec", Dec);
    }
};

// Closed by its mask.
class GenTipsView final : public Lumo::UI::UIViewOf<GenTipsViewController, GenTipsViewParam> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"GenTipsView"};

protected:
    void OnShow() override;
};

} // namespace Game::Runtime
