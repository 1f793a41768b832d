/*
 * Lays out the store screen as a parameter naming the dungeon, a cell for one good, the adapter
 * that draws cells, the controller holding the widgets, and the view that drives them. The goods
 * are pointers to config rows, from the view's list through the adapter to the cell, and none of
 * these types owns them.
 */
#pragma once
// A boss dungeon's exchange store: a grid of goods bought with the dungeon's coin, each with its
// weekly purchase limit, and the countdown to the weekly reset.
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingGridView.h"
#include "engine/ui/Text.h"
#include "framework/base/Action.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/common/ShowAdapter.h"
#include "game/features/stages/views/dungeons/DungeonTopShowHelper.h"

namespace cfg {
struct DungeonCfg;
struct DungeonStoreCfg;
} // namespace cfg

namespace Game::Runtime {

struct DungeonStoreParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "DungeonStoreParam";
    // Has to be set before the view is shown; with null, FullDraw returns without filling the
    // grid.
    const cfg::DungeonCfg* Cfg = nullptr;
};

// One good of the grid.
class DungeonStoreShowHelper final : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "DungeonStoreShowHelper"; }
    Engine::Ref<Engine::Image> QualityIcon, Icon;
    Engine::Ref<Engine::Text> LimitText;
    Engine::Ref<Engine::Image> CionIcon;
    Engine::Ref<Engine::Text> RewardNumText, NumText;
    Engine::Ref<Engine::Button> TipBtn, BuyBtn;
    Engine::Ref<Engine::SceneObject> SellOutGo;
    Engine::Ref<Engine::Image> BuyBtnIcon;
    // Pairs each widget with the name the visitor knows it by, so a new widget needs a line here
    // as well.
    template <class V> void Fields(V& v) {
        v.Ref("QualityIcon", QualityIcon);
        v.Ref("Icon", Icon);
        v.Ref("LimitText", LimitText);
        v.Ref("CionIcon", CionIcon);
        v.Ref("RewardNumText", RewardNumText);
        v.Ref("NumText", NumText);
        v.Ref("TipBtn", TipBtn);
        v.Ref("BuyBtn", BuyBtn);
        v.Ref("SellOutGo", SellOutGo);
        v.Ref("BuyBtnIcon", BuyBtnIcon);
    }
    // Redraws the whole cell and rebinds its buttons, so one cell can serve different goods in
    // turn. It also keeps the address of cfg, so a temporary must not be passed.
    void Show(const cfg::DungeonStoreCfg& cfg);
    bool IsCanExchange() const { return _isCanExchange; }

protected:
    void OnDestroy() override;

private:
    int32_t _haveExchangeNum = 0;
    // Worked out in Show from the count and the limit, and not updated between draws.
    bool _isCanExchange = false;
    const cfg::DungeonStoreCfg* _cfg = nullptr;
};

class DungeonStoreGridAdapter final
    : public ShowAdapter<const cfg::DungeonStoreCfg*, DungeonStoreShowHelper, Engine::RecyclingGridView> {
public:
    const char* TypeName() const override { return "DungeonStoreGridAdapter"; }
    template <class V> void Fields(V& v) { RecyclingAdapter::Fields(v); }

protected:
    void Draw(DungeonStoreShowHelper& show, const cfg::DungeonStoreCfg* const& item, int) override {
        // A null entry is skipped and the cell keeps what it showed before.
        if (item) show.Show(*item);
    }
};

class DungeonStoreViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "DungeonStoreViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Button> BackBtn;
    Engine::Ref<Engine::Text> TimeRefreshText;
    // The type is written with its full path because the member bears the same name, which would
    // otherwise clash with the type's name inside this class.
    Engine::Ref<::Game::Runtime::DungeonStoreGridAdapter> DungeonStoreGridAdapter;
    Engine::Ref<DungeonTopShowHelper> DungeonTopShowHelperRef;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("BackBtn", BackBtn);
        v.Ref("TimeRefreshText", TimeRefreshText);
        // The name given to the visitor lacks the member's Ref suffix.
        v.Ref("DungeonTopShowHelper", DungeonTopShowHelperRef);
        v.Ref("DungeonStoreGridAdapter", DungeonStoreGridAdapter);
    }
};

class DungeonStoreView final : public Lumo::UI::UIViewOf<DungeonStoreViewController, DungeonStoreParam> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"DungeonStoreView"};
    ~DungeonStoreView() override;

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;
    void OnDestroy() override;

private:
    void FullDraw();
    void Redraw();
    void RefreshCountdown();
    void StopCountdown();

    // Filled by FullDraw and reused by Redraw.
    std::vector<const cfg::DungeonStoreCfg*> _showDungeonStoreCfgList;
    // Game time of the last timed countdown refresh, set first in OnCreate.
    double _lastTime = 0;
    Lumo::Action<> _countdown;
    // True while _countdown is registered with the update manager; it prevents adding it twice.
    bool _countdownOn = false;
};

} // namespace Game::Runtime
