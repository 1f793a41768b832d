/*
 * Declares the pass screen as four cooperating types: the view, the controller that holds its
 * scene references, a recycling adapter, and the holder that draws one row. Config rows travel as
 * plain pointers from the adapter's item list into the holder's UpdateItemSlot. That call receives
 * only the row, while the progress setters take the player's points as an argument beside it, so a
 * row's look depends on both.
 */
#pragma once
// The dungeons' challenge pass: the level, the points against the next level, the season's time
// left (written every 10 s), one row per pass level with its free and two paid cells joined by a
// progress line, the two paid tracks' buy buttons with their prices, claim-all and buy-a-level.
#include <cstdint>

#include "engine/core/Action.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingAdapter.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/features/payment/views/GrowthUpItemHelper.h"

namespace cfg {
// Forward declarations are enough here because the header uses these types only through pointers,
// references and as a template argument. A source file that reads a row's fields or calls the
// system or model must include their full headers.
struct ChallengeOrderCfg;
}

namespace Game::Runtime {

class DungeonModel;
class DungeonSystem;

// One pass level.
class ChallengeOrderViewsHolder final : public Engine::ItemViewsHolder {
public:
    // Every widget pointer starts out null and is meant to be looked up per cell, so code that
    // draws a row must run after CollectViews.
    Engine::Text* ChapterNum = nullptr;
    Engine::Image* ChapterIcon = nullptr;
    Engine::Text* ChapterNumText = nullptr;
    Engine::Image* ProcessUp = nullptr;
    Engine::SceneObject* ProcessUpBg = nullptr;
    Engine::Image* ProcessDown = nullptr;
    Engine::SceneObject* ProcessDownBg = nullptr;
    GrowthUpItemHelper* NoPayItem = nullptr;
    GrowthUpItemHelper* PayItemOne = nullptr;
    GrowthUpItemHelper* PayItemTwo = nullptr;

    // Takes the row by reference, so the caller has to rule out null first, as BindItem does.
    void UpdateItemSlot(const cfg::ChallengeOrderCfg& row);
    void SetProcessUp(const cfg::ChallengeOrderCfg& row, int32_t points);
    void SetProcessDown(const cfg::ChallengeOrderCfg& row, int32_t points);
    void SetProcessIcon(const cfg::ChallengeOrderCfg& row, int32_t points);

protected:
    void CollectViews() override;
};

// The items are pointers to config rows, not copies, so the rows must stay alive for as long as
// the list holds them.
class ChallengeOrderListAdapter final
    : public Engine::RecyclingAdapter<const cfg::ChallengeOrderCfg*, ChallengeOrderViewsHolder,
                                      Engine::RecyclingListView> {
public:
    const char* TypeName() const override { return "ChallengeOrderListAdapter"; }
    template <class V> void Fields(V& v) { RecyclingAdapter::Fields(v); }

protected:
    void BindItem(ChallengeOrderViewsHolder& holder, const cfg::ChallengeOrderCfg* const& item) override {
        // A null item is skipped, and a recycled holder then keeps whatever it displayed before.
        if (item) holder.UpdateItemSlot(*item);
    }
};

class DungeonChallengeOrderViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "DungeonChallengeOrderViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Text> OrderLevel, ProcessText, TimeText;
    Engine::Ref<Engine::Image> ProcessIcon;
    Engine::Ref<Engine::Button> LowUnlockBtn, HightUnLockBtn;
    Engine::Ref<Engine::Text> LowUnlockBtnText;
    Engine::Ref<Engine::SceneObject> LowHaveBuyGo;
    Engine::Ref<Engine::Text> HightUnlockBtnText;
    Engine::Ref<Engine::SceneObject> HightHaveBuyGo;
    Engine::Ref<Engine::Button> GetRewardBtn, BuyLevelBtn, BackBtn;
    Engine::Ref<Engine::SceneObject> UnLockGo;
    Engine::Ref<ChallengeOrderListAdapter> ChallengeOrderListAdapterRef;
    // Visits the base class's fields first, then pairs each reference with the string name it is
    // known by. The strings are separate from the C++ identifiers, so renaming a member leaves its
    // key unchanged.
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("OrderLevel", OrderLevel);
        v.Ref("ProcessText", ProcessText);
        v.Ref("TimeText", TimeText);
        v.Ref("ProcessIcon", ProcessIcon);
        v.Ref("LowUnlockBtn", LowUnlockBtn);
        v.Ref("HightUnLockBtn", HightUnLockBtn);
        v.Ref("LowUnlockBtnText", LowUnlockBtnText);
        v.Ref("LowHaveBuyGo", LowHaveBuyGo);
        v.Ref("HightUnlockBtnText", HightUnlockBtnText);
        v.Ref("HightHaveBuyGo", HightHaveBuyGo);
        v.Ref("GetRewardBtn", GetRewardBtn);
        v.Ref("BuyLevelBtn", BuyLevelBtn);
        v.Ref("BackBtn", BackBtn);
        v.Ref("UnLockGo", UnLockGo);
        // The key lacks the member's Ref suffix; the member needs the suffix because the plain
        // name is already taken by the adapter type.
        v.Ref("ChallengeOrderListAdapter", ChallengeOrderListAdapterRef);
    }
};

class DungeonChallengeOrderView final : public Lumo::UI::UIViewOf<DungeonChallengeOrderViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"DungeonChallengeOrderView"};
    ~DungeonChallengeOrderView() override;

    void OnClickBackBtn();
    void OnClickLowActiveBtn();
    void OnClickHightActiveBtn();
    void OnClickGetRewardBtn();
    void OnClickBuyLevelBtn();
    void RefreshTime();

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    void ShowOrder();
    void StopTimeText();

    double _lastTime = 0;
    // Plain, non-owning pointers that are null until assigned, so they need a check before use.
    DungeonSystem* _dungeonSystem = nullptr;
    DungeonModel* _dungeonModel = nullptr;
    Engine::Action<> timeListener_;
};

} // namespace Game::Runtime
