/*
 * Declares two views, each paired with a controller that holds the references into its prefab. A
 * controller carries no logic: Fields binds its members by name, and the view reads them through
 * _controller. The resource page also uses a small component on each pack row, which links the row
 * to its pack id so that a single badge can be changed after a purchase. The views keep plain
 * pointers to models, systems and config rows that they do not own.
 */
#pragma once
// The shop's resource page (the real-money resource packs and three rewarded-ad offers) and the
// stamina purchase popup.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"

namespace cfg {
// Forward declarations are enough here, because the header uses these types through pointers
// alone.
struct ShopResCfg;
struct ShopTiLiCfg;
} // namespace cfg

namespace Game::Runtime {

class ShopModel;
class MainViewModel;
class MainViewSystem;
namespace Model {
struct ShopRes;
}

// On the pack row template: the pack the row sells and its badge of a doubled first purchase.
class ShopResBindInfo final : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "ShopResBindInfo"; }
    // Set by the view when it clones the template; the view later compares it with the id of the
    // bought pack.
    int32_t Id = 0;
    Engine::Ref<Engine::SceneObject> ObjDouble;
    // The strings are the keys the members are bound under, so renaming one here also means
    // changing the data that uses it.
    template <class V> void Fields(V& v) {
        v("Id", Id);
        v.Ref("ObjDouble", ObjDouble);
    }
};

class ShopResViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "ShopResViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::SceneObject> EnergyTrans, SilverTrans, YuanBaoTrans;
    Engine::Ref<Engine::Text> EnergyNum, SilverNum, YuanBaoNum;
    Engine::Ref<Engine::Button> WatchEnergyAdBtn, WatchSilverAdBtn, WatchYuanBaoAdBtn;
    // ResItem is the template the pack rows are cloned from, and ResGroup is the parent the clones
    // are placed under.
    Engine::Ref<Engine::SceneObject> ResItem;
    Engine::Ref<Engine::Transform> ResGroup;
    Engine::Ref<Engine::SceneObject> Mask;
    template <class V> void Fields(V& v) {
        // The base class's fields are visited first, then the page's own.
        UIController::Fields(v);
        v.Ref("EnergyTrans", EnergyTrans);
        v.Ref("SilverTrans", SilverTrans);
        v.Ref("YuanBaoTrans", YuanBaoTrans);
        v.Ref("EnergyNum", EnergyNum);
        v.Ref("SilverNum", SilverNum);
        v.Ref("YuanBaoNum", YuanBaoNum);
        v.Ref("WatchEnergyAdBtn", WatchEnergyAdBtn);
        v.Ref("WatchSilverAdBtn", WatchSilverAdBtn);
        v.Ref("WatchYuanBaoAdBtn", WatchYuanBaoAdBtn);
        v.Ref("ResItem", ResItem);
        v.Ref("ResGroup", ResGroup);
        v.Ref("Mask", Mask);
    }
};

class ShopResView final : public Lumo::UI::UIViewOf<ShopResViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"ShopResView"};

    void RefreshRechargeRes();
    void RefreshWatchAdRes();
    // Takes the record of the pack that changed; null is accepted and ignored.
    void RefreshDoubleInfo(const Model::ShopRes* shopRes);
    void CloseMask();
    // The pack rows this instance built.
    const std::vector<Engine::Ref<ShopResBindInfo>>& BindInfos() const { return _shopResBindInfos; }

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    // The common refresh path, used when the page is shown and when the shop time changes.
    void ShowSteps();

    // Not owned; looked up in OnCreate and null if the architecture is not available, in which
    // case the refresh methods return early.
    ShopModel* _model = nullptr;
    std::vector<Engine::Ref<ShopResBindInfo>> _shopResBindInfos;
    // The amount label of the NeedChangeReward row; null until that row is built and again after
    // OnDestroy.
    Engine::Ref<Engine::Text> _silverText;
    // The rows are built once per instance, however many packs there are.
    bool _rowsBuilt = false;
};

class ShopTiLiViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "ShopTiLiViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Button> BuyBtn;
    Engine::Ref<Engine::Image> BuyIcon, ConsumIcon;
    Engine::Ref<Engine::Text> ConsumNumText;
    Engine::Ref<Engine::SceneObject> CanBuyGo, NoBuyCountGo;
    Engine::Ref<Engine::Image> Icon, QwalityIcon;
    Engine::Ref<Engine::Button> ItemTipsBtn;
    Engine::Ref<Engine::Text> ResNumText, RemainCountText;
    // Both are shown when no purchase is left and hidden otherwise.
    Engine::Ref<Engine::SceneObject> Mask, SelectGo;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("BuyBtn", BuyBtn);
        v.Ref("BuyIcon", BuyIcon);
        v.Ref("ConsumIcon", ConsumIcon);
        v.Ref("ConsumNumText", ConsumNumText);
        v.Ref("CanBuyGo", CanBuyGo);
        v.Ref("NoBuyCountGo", NoBuyCountGo);
        v.Ref("Icon", Icon);
        v.Ref("QwalityIcon", QwalityIcon);
        v.Ref("ItemTipsBtn", ItemTipsBtn);
        v.Ref("ResNumText", ResNumText);
        v.Ref("RemainCountText", RemainCountText);
        v.Ref("Mask", Mask);
        v.Ref("SelectGo", SelectGo);
    }
};

class ShopTiLiView final : public Lumo::UI::UIViewOf<ShopTiLiViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"ShopTiLiView"};
    // Colours of the remaining count, and of the cost where the last one stands for "enough".
    static constexpr const char* kTextEnoughColor = "#52FF8B";
    static constexpr const char* kTextNoEnoughColor = "#E04043";
    static constexpr const char* kTextResEnoughColor = "#5B431E";

    void OnClickBuyBtn();
    void OnClickItemTipsBtn();

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    MainViewModel* _model = nullptr;
    MainViewSystem* _system = nullptr;
    // Points into the config tables; refreshed by each OnShow and null when no row fits the
    // purchase count.
    const cfg::ShopTiLiCfg* _shopTiLiCfg = nullptr;
};

} // namespace Game::Runtime
