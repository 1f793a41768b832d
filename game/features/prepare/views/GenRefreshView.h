/*
 * Declares the offer card, the adapter that feeds it and the view around them. The view passes the
 * pending rows to the adapter, which calls Show on a card with its row and index. Apart from its
 * base class, the view's own state is a single listener handle; the offers themselves stay in the
 * run.
 */
#pragma once
// The gen offers of a level: pick one of the offered gens, or pay for new offers with Coppers or
// JiangHuLing. It shows the offers pending in the run and draws only when none is pending.
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/events/IUnregister.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/common/ShowAdapter.h"

namespace cfg {
// A forward declaration is enough, since the cards and the adapter handle rows only by pointer.
struct GenItemCfg;
}

namespace Game::Runtime {

// One gen offer card.
class ItemGenShowInRefreshView final : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "ItemGenShowInRefreshView"; }
    Engine::Ref<Engine::Text> Name, Dec;
    Engine::Ref<Engine::Image> Icon, Quality;
    Engine::Ref<Engine::Button> Btn;
    // The visible content, hidden for a null row while the card's own scene object is left as it
    // is.
    Engine::Ref<Engine::SceneObject> View;
    // The two refresh animations play once after a refresh. ZiAnim loops for SR, and the two
    // SuperAnim ones loop together for SSR.
    Engine::Ref<Engine::SkeletonGraphic> RefreshAnim1, RefreshAnim2, ZiAnim, SuperAnim1, SuperAnim2;
    template <class V> void Fields(V& v) {
        v.Ref("Name", Name);
        v.Ref("Icon", Icon);
        v.Ref("Quality", Quality);
        v.Ref("Dec", Dec);
        v.Ref("Btn", Btn);
        v.Ref("View", View);
        v.Ref("RefreshAnim1", RefreshAnim1);
        v.Ref("RefreshAnim2", RefreshAnim2);
        v.Ref("ZiAnim", ZiAnim);
        v.Ref("SuperAnim1", SuperAnim1);
        v.Ref("SuperAnim2", SuperAnim2);
    }
    // Set by GenRefreshEvent or RefreshAnimPlay and cleared by the next Show that receives a row.
    bool isShowAnim = false;
    void Show(const cfg::GenItemCfg* cfg, int index);
    // Plays nothing by itself; the effect appears when the card is next shown with a row.
    void RefreshAnimPlay() { isShowAnim = true; }

protected:
    void Awake() override;
};

class RefreshGenListAdapter final
    : public ShowAdapter<const cfg::GenItemCfg*, ItemGenShowInRefreshView, Engine::RecyclingListView> {
public:
    const char* TypeName() const override { return "RefreshGenListAdapter"; }
    template <class V> void Fields(V& v) { RecyclingAdapter::Fields(v); }

protected:
    // Null rows are passed on as well, because Show is what hides an unused card.
    void Draw(ItemGenShowInRefreshView& show, const cfg::GenItemCfg* const& item, int index) override {
        show.Show(item, index);
    }
};

class GenRefreshViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "GenRefreshViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<RefreshGenListAdapter> ListAdapter;
    Engine::Ref<Engine::Button> RefreshBtn;
    Engine::Ref<Engine::Toggle> IsUseJHLTog;
    // Holds the price for the selected currency, so it is rewritten when the toggle changes, not
    // only when the view is shown.
    Engine::Ref<Engine::Text> RefreshCost;
    Engine::Ref<Engine::SceneObject> RefreshJHLIcon, RefreshTbIcon;
    Engine::Ref<Engine::RectMask2D> Mask2D;
    // Its height becomes the bottom padding of Mask2D when the view is created.
    Engine::Ref<Engine::RectTransform> ButtomRect;
    // The base class fields are visited first, then the references declared here, each under its
    // name. A reference missing from this list would not reach the visitor.
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("ListAdapter", ListAdapter);
        v.Ref("RefreshBtn", RefreshBtn);
        v.Ref("IsUseJHLTog", IsUseJHLTog);
        v.Ref("RefreshCost", RefreshCost);
        v.Ref("RefreshJHLIcon", RefreshJHLIcon);
        v.Ref("RefreshTbIcon", RefreshTbIcon);
        v.Ref("Mask2D", Mask2D);
        v.Ref("ButtomRect", ButtomRect);
    }
};

class GenRefreshView final : public Lumo::UI::UIViewOf<GenRefreshViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"GenRefreshView"};
    ~GenRefreshView() override;
    // Checks the balance, replaces the offers, redraws and then uses up the price, in that order.
    void RefreshGen();
    // Redraws from the run without drawing new offers, so it can be called at no cost to the
    // player.
    void GenShow();

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;
    void OnDestroy() override;

private:
    void OnToggle(bool on);
    void ReleaseJHLListener();
    // Registration for JiangHuLing price changes, held only after the toggle was switched on with
    // the prepare system present. It is empty otherwise, and ReleaseJHLListener accepts that.
    Lumo::Event::UnregisterPtr jhlListener_;
};

} // namespace Game::Runtime
