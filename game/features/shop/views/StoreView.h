/*
 * Defines the store screen's types in layers: cell holders, grid adapters, a timer, the scene
 * references and the view. A shared adapter template makes the cells and passes each non-null row
 * to Draw, which the three concrete adapters implement for their own row and cell types. The view
 * picks a store by index, and that index must mean the same store in the controller's toggle, body
 * and bottom arrays.
 */
#pragma once
// The store screen: a tab, a grid and a bottom part per store (TianXia, treasure, skin), the
// player's JiangHuLing and skin-fragment counts, the free-JiangHuLing button, the treasure store's
// paid refresh with its price, refreshes left and refresh times, and the timer that runs the
// treasure store's timed refresh while the screen is open.
#include <array>
#include <cstdint>
#include <memory>

#include "config/tables/stores/StoreTables.h"
#include "engine/core/Action.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingAdapter.h"
#include "engine/ui/RecyclingGridView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/common/ItemHelper.h"
#include "game/features/shop/StoreSystem.h"

namespace Game::Runtime {

class StoreModel;

// The parts every store cell has, found by path under the cell's root.
class StoreCellViewsHolder : public Engine::ItemViewsHolder {
public:
    // Filled by CollectViews. These are plain pointers into the cell's own scene objects and must
    // not be deleted here.
    Engine::Image* QualityIcon = nullptr;
    Engine::Button* TipsBtn = nullptr;
    Engine::Image* Icon = nullptr;
    Engine::Text* HaveBuyText = nullptr;
    Engine::Image* GoldIcon = nullptr;
    Engine::Text* ConsumGoldNumText = nullptr;
    Engine::Button* BuyBtn = nullptr;
    Engine::Image* Mask = nullptr;

protected:
    void CollectViews() override;
};

class TianXiaMyGridItemViewsHolder final : public StoreCellViewsHolder {
public:
    // The row drawn last, null before the first draw. It points at the config row and doesn't own
    // it.
    const cfg::TianXiaStoreCfg* tianXiaStoreCfg = nullptr;
};
class StoreGridItemViewsHolder final : public StoreCellViewsHolder {
public:
    const cfg::TreasurePlaceCfg* treasurePlaceCfg = nullptr;
    // Worked out again at each Draw, so it describes the current row and not the one the cell held
    // before.
    bool isBuy = false;
};
class SkinStoreGridItemViewsHolder final : public StoreCellViewsHolder {
public:
    const cfg::SkinStoreCfg* skinStoreCfg = nullptr;
    bool isBuy = false;
};

// A store grid: its settings carry LanGanPre, the shelf rail placed under the cells, cloned into
// every cell made (the grid has no row objects of its own).
template <class Row, class Holder>
class StoreGridAdapterOf : public Engine::RecyclingAdapter<const Row*, Holder, Engine::RecyclingGridView> {
    using Base = Engine::RecyclingAdapter<const Row*, Holder, Engine::RecyclingGridView>;

public:
    // The base class's settings are visited before the rail, so both sets are filled.
    template <class V> void Fields(V& v) {
        Base::Fields(v);
        v.Ref("LanGanPre", LanGanPre);
    }
    // Optional: when it isn't set, cells are made without a rail.
    Engine::Ref<Engine::SceneObject> LanGanPre;

protected:
    // The rail is added when a cell is made, not when it's bound. A reused cell thus keeps its one
    // rail, whereas cloning in BindItem would add another at each rebind.
    std::unique_ptr<Engine::ItemViewsHolder> CreateViewsHolder(int itemIndex) override {
        auto holder = Base::CreateViewsHolder(itemIndex);
        if (holder && LanGanPre) {
            Engine::SceneObject* rail =
                Engine::SceneObject::Instantiate(LanGanPre.Get(), holder->Object()->GetTransform());
            // Turned on explicitly, as a clone takes over the active state of its source, which
            // may be off.
            rail->SetActive(true);
            // Siblings are drawn in order, so as the first one the rail lies behind the rest of
            // the cell.
            rail->GetTransform()->SetAsFirstSibling();
        }
        return holder;
    }
    // Null rows stop here, which lets Draw take a reference and skip the check.
    void BindItem(Holder& holder, const Row* const& row) override {
        if (row) Draw(holder, *row);
    }
    virtual void Draw(Holder& holder, const Row& row) = 0;
};

class TianXiaStoreGridAdapter final
    : public StoreGridAdapterOf<cfg::TianXiaStoreCfg, TianXiaMyGridItemViewsHolder> {
public:
    const char* TypeName() const override { return "TianXiaStoreGridAdapter"; }

protected:
    void Draw(TianXiaMyGridItemViewsHolder& cell, const cfg::TianXiaStoreCfg& row) override;
};
class StoreGridAdapter final : public StoreGridAdapterOf<cfg::TreasurePlaceCfg, StoreGridItemViewsHolder> {
public:
    const char* TypeName() const override { return "StoreGridAdapter"; }

protected:
    void Draw(StoreGridItemViewsHolder& cell, const cfg::TreasurePlaceCfg& row) override;
};
class SkinStoreGridAdapter final
    : public StoreGridAdapterOf<cfg::SkinStoreCfg, SkinStoreGridItemViewsHolder> {
public:
    const char* TypeName() const override { return "SkinStoreGridAdapter"; }

protected:
    void Draw(SkinStoreGridItemViewsHolder& cell, const cfg::SkinStoreCfg& row) override;
};

// Runs the treasure store's timed refresh every 10 s of game time while the screen is active.
class TimeHelper final : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "TimeHelper"; }
    // Empty because the component has no settings to read; its state is set in OnEnable.
    template <class V> void Fields(V&) {}
    // The timed refresh; also run at every show of the screen.
    void RefreshTime();

protected:
    void OnEnable() override;
    void Update() override;

private:
    StoreModel* model = nullptr;
    // Game time of the last check made by Update, or of the first enable before that.
    double _lastTime = 0;
    bool _started = false;
};

class StoreViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "StoreViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::SceneObject> RefreshTimeDetailGo;
    Engine::Ref<Engine::Text> RefreshTimeDetailText, TotalJiangHuLingNum, TotalCoinSkin;
    Engine::Ref<Engine::SceneObject> CommonBottomGo;
    Engine::Ref<Engine::Button> GetResBtn, RefreshBtn, BackBtn;
    Engine::Ref<Engine::Text> ConsumNumText, RemainRefreshNum;
    // The member has the same name as its type, so the type is written with its full namespace;
    // inside the class the plain name means the member.
    Engine::Ref<::Game::Runtime::StoreGridAdapter> StoreGridAdapter;
    Engine::Ref<::Game::Runtime::TianXiaStoreGridAdapter> TianXiaStoreGridAdapter;
    Engine::Ref<::Game::Runtime::SkinStoreGridAdapter> SkinStoreGridAdapter;
    Engine::Ref<::Game::Runtime::TimeHelper> TimeHelper;
    // In StoreType order.
    std::array<Engine::Ref<Engine::Toggle>, 3> AllStoreTog;
    // Index i here belongs to the toggle at index i of AllStoreTog; OnChangeQuality walks the
    // three arrays together.
    std::array<Engine::Ref<Engine::SceneObject>, 3> StoreGo, StoreBottomGo;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("RefreshTimeDetailGo", RefreshTimeDetailGo);
        v.Ref("RefreshTimeDetailText", RefreshTimeDetailText);
        v.Ref("TotalJiangHuLingNum", TotalJiangHuLingNum);
        v.Ref("TotalCoinSkin", TotalCoinSkin);
        v.Ref("CommonBottomGo", CommonBottomGo);
        v.Ref("GetResBtn", GetResBtn);
        v.Ref("RefreshBtn", RefreshBtn);
        v.Ref("ConsumNumText", ConsumNumText);
        v.Ref("RemainRefreshNum", RemainRefreshNum);
        v.Ref("BackBtn", BackBtn);
        v.Ref("StoreGridAdapter", StoreGridAdapter);
        v.Ref("TianXiaStoreGridAdapter", TianXiaStoreGridAdapter);
        v.Ref("SkinStoreGridAdapter", SkinStoreGridAdapter);
        v.Ref("TimeHelper", TimeHelper);
        // The visitor takes one reference per name, so array elements are listed singly with their
        // index in the name: "AllStoreTog2" fills AllStoreTog[2].
        v.Ref("AllStoreTog0", AllStoreTog[0]);
        v.Ref("AllStoreTog1", AllStoreTog[1]);
        v.Ref("AllStoreTog2", AllStoreTog[2]);
        v.Ref("StoreGo0", StoreGo[0]);
        v.Ref("StoreGo1", StoreGo[1]);
        v.Ref("StoreGo2", StoreGo[2]);
        v.Ref("StoreBottomGo0", StoreBottomGo[0]);
        v.Ref("StoreBottomGo1", StoreBottomGo[1]);
        v.Ref("StoreBottomGo2", StoreBottomGo[2]);
    }
};

class StoreView final : public Lumo::UI::UIViewOf<StoreViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"StoreView"};

    // Redraws the selected store, while OnChangeQuality first finds out from the toggles which one
    // is selected.
    void ShowUI();
    void ShowStoreByType(StoreType type);
    void OnChangeQuality(bool on);
    void RefreshTianXiaStore();
    void RefreshTreasureStore();
    void RefreshSkinStore();
    void SetJiangHuLing(int64_t count);
    void SetCoinSkin(int64_t count);
    // The cast isn't checked. It holds because _storeTypeValue starts at 0 and is otherwise set
    // only to an index of the three-element toggle array.
    StoreType Shown() const { return static_cast<StoreType>(_storeTypeValue); }

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    void OnRefreshClicked();
    void OnGetResClicked();

    // 0 until OnCreate finds the item by its flag.
    int32_t _jiangHuLingId = 0;
    int32_t _storeTypeValue = 0;
    // Fetched once in OnCreate and not owned; the refresh methods do nothing while it's null.
    StoreSystem* _system = nullptr;
    Lumo::Action<int64_t> _onJiangHuLing, _onCoinSkin;
    // True between registering the two count handlers and removing them, so they are removed once.
    bool _listening = false;
};

// The store screen's components, for the template reader.
void RegisterStoreViewComponents();

} // namespace Game::Runtime
