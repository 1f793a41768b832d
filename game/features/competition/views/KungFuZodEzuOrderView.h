/*
 * Declares the pass screen and the artifact picker with the same division of work: a controller
 * with scene references, a view with the logic, an adapter that passes items on, and a holder that
 * draws one of them. The views and holders keep only borrowed pointers to order data, model and
 * scene objects. The state itself lives outside, so a redraw asks for it again.
 * RegisterCompetitionViews makes both views and their adapters known to the framework.
 */
#pragma once
// The ZodEzu order's pass screen (level, experience against the next level, the season's time
// left on a 10 s beat, the two paid tracks' buy buttons, one-key claim, buy a level, one row per
// order level) and the picker of the self-select artifact that a paid cell of choice grants.
#include <cstdint>

#include "engine/core/Action.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingAdapter.h"
#include "engine/ui/RecyclingGridView.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/features/competition/CompetitionScreens.h"
#include "game/features/payment/views/GrowthUpItemHelper.h"

namespace cfg {
namespace item {
struct Simple;
}
namespace KungFuCompetition {
struct ZodEzuOrderCfg;
}
} // namespace cfg

namespace Game::Runtime {

class IOrderData;
class KungFuZodEzuOrder;
class KungFuCompetitionModel;

// One order level.
class ZodEzuOrderViewsHolder final : public Engine::ItemViewsHolder {
public:
    // This and the next pointer refer to the same text after CollectViews.
    Engine::Text* ChapterNum = nullptr;
    Engine::Text* ChapterNumText = nullptr;
    Engine::Image* ChapterIcon = nullptr;
    Engine::Image* ProcessUp = nullptr;
    Engine::SceneObject* ProcessUpBg = nullptr;
    Engine::Image* ProcessDown = nullptr;
    Engine::SceneObject* ProcessDownBg = nullptr;
    GrowthUpItemHelper* NoPayItem = nullptr;
    GrowthUpItemHelper* PayItemOne = nullptr;
    GrowthUpItemHelper* PayItemTwo = nullptr;
    // Shown when the paid cell above it in the same root has no fixed item; SelectBg follows the
    // second cell alone.
    Engine::SceneObject* AddIconOne = nullptr;
    Engine::SceneObject* AddIconTwo = nullptr;
    Engine::SceneObject* SelectBg = nullptr;

    // Needs CollectViews to have run. Without model or order data it returns before touching the
    // row.
    void UpdateItemSlot(const cfg::KungFuCompetition::ZodEzuOrderCfg& row);

protected:
    void CollectViews() override;

private:
    // Both progress methods use `_kungFuZodEzuOrder` without a check, so they may be called only
    // after UpdateItemSlot has tested it.
    void SetProcessUp(const cfg::KungFuCompetition::ZodEzuOrderCfg& row, int32_t exp);
    void SetProcessDown(const cfg::KungFuCompetition::ZodEzuOrderCfg& row, int32_t exp);

    // One object seen through two types, refreshed on each UpdateItemSlot and not owned.
    IOrderData* _orderData = nullptr;
    KungFuZodEzuOrder* _kungFuZodEzuOrder = nullptr;
};

// Lists pointers to config rows, one per level; the rows have to outlive the list's content.
class KungFuZodEzuOrderListAdapter final
    : public Engine::RecyclingAdapter<const cfg::KungFuCompetition::ZodEzuOrderCfg*, ZodEzuOrderViewsHolder,
                                      Engine::RecyclingListView> {
public:
    const char* TypeName() const override { return "KungFuZodEzuOrderListAdapter"; }
    template <class V> void Fields(V& v) { RecyclingAdapter::Fields(v); }

protected:
    void BindItem(ZodEzuOrderViewsHolder& holder,
                  const cfg::KungFuCompetition::ZodEzuOrderCfg* const& item) override {
        // A null item is skipped and the holder keeps its last content.
        if (item) holder.UpdateItemSlot(*item);
    }
};

class KungFuZodEzuOrderViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "KungFuZodEzuOrderViewController";
    const char* TypeName() const override { return ClassName; }
    // The header (the order controller's references).
    Engine::Ref<Engine::Text> OrderLevel, ProcessText, TimeText;
    Engine::Ref<Engine::Image> ProcessIcon;
    Engine::Ref<Engine::Button> GetRewardBtn, BuyLevelBtn, BackBtn;
    Engine::Ref<Engine::SceneObject> UnLockGo;
    Engine::Ref<Engine::Button> LowUnlockBtn, HightUnLockBtn;
    Engine::Ref<Engine::Text> LowUnlockBtnText, HightUnlockBtnText;
    Engine::Ref<Engine::SceneObject> LowHaveBuyGo, HightHaveBuyGo;
    // The member has the suffix Ref because the plain name is already the type's; the key in
    // Fields stays without it.
    Engine::Ref<KungFuZodEzuOrderListAdapter> KungFuZodEzuOrderListAdapterRef;
    // The keys tie these members to the stored references, so their spelling counts, including
    // names such as HightUnLockBtn.
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("OrderLevel", OrderLevel);
        v.Ref("ProcessText", ProcessText);
        v.Ref("TimeText", TimeText);
        v.Ref("ProcessIcon", ProcessIcon);
        v.Ref("GetRewardBtn", GetRewardBtn);
        v.Ref("BuyLevelBtn", BuyLevelBtn);
        v.Ref("BackBtn", BackBtn);
        v.Ref("UnLockGo", UnLockGo);
        v.Ref("LowUnlockBtn", LowUnlockBtn);
        v.Ref("HightUnLockBtn", HightUnLockBtn);
        v.Ref("LowUnlockBtnText", LowUnlockBtnText);
        v.Ref("LowHaveBuyGo", LowHaveBuyGo);
        v.Ref("HightUnlockBtnText", HightUnlockBtnText);
        v.Ref("HightHaveBuyGo", HightHaveBuyGo);
        v.Ref("KungFuZodEzuOrderListAdapter", KungFuZodEzuOrderListAdapterRef);
    }
};

// Lives from OnCreate to OnDestroy with one update listener. The public methods are the targets of
// the buttons and of that listener.
class KungFuZodEzuOrderView final : public Lumo::UI::UIViewOf<KungFuZodEzuOrderViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"KungFuZodEzuOrderView"};
    ~KungFuZodEzuOrderView() override;

    void OnClickBackBtn();
    void OnClickGetRewardBtn();
    void OnClickLowActiveBtn();
    void OnClickHightActiveBtn();
    void OnClickBuyLevelBtn();
    // Called on each update, but rewrites the time text only after 10 seconds have passed since
    // the last rewrite.
    void RefreshTime();

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    void ShowOrder();
    void StopTimeText();

    // Game time of the last beat, set at creation and then by RefreshTime; ShowOrder writes the
    // text without moving it.
    double _lastTime = 0;
    // Null until the first ShowOrder, and again if a later one finds no data; the handlers check
    // it.
    IOrderData* _iorderData = nullptr;
    // Looked up once in OnCreate, unlike the order data, and not owned.
    KungFuCompetitionModel* _kungFuCompetitionModel = nullptr;
    // Filled in OnCreate and emptied by StopTimeText, so empty means that there is nothing left to
    // remove.
    Engine::Action<> timeListener_;
};

// ---- the artifact picker -----------------------------------------------------------------------

class ArtifactSelectiewsHolder final : public Engine::ItemViewsHolder {
public:
    Engine::Image* Bg = nullptr;
    Engine::Button* SelectBtn = nullptr;
    Engine::Image* Icon = nullptr;
    Engine::Text* Num = nullptr;
    Engine::SceneObject* Mask = nullptr;
    Engine::SceneObject* SelectIcon = nullptr;
    Engine::Text* StarNum = nullptr; // on the template, never written

    // Repeated for each item the cell is given; it also binds the button to that item's id.
    void Draw(const cfg::item::Simple& simple);

protected:
    void CollectViews() override;

private:
    int32_t _simpleId = 0;
};

// Holds its items by value, unlike the level list, so the grid does not depend on the lifetime of
// the source list.
class ArtifactSelectGridAdapter final
    : public Engine::RecyclingAdapter<cfg::item::Simple, ArtifactSelectiewsHolder,
                                      Engine::RecyclingGridView> {
public:
    const char* TypeName() const override { return "ArtifactSelectGridAdapter"; }
    template <class V> void Fields(V& v) { RecyclingAdapter::Fields(v); }

protected:
    void BindItem(ArtifactSelectiewsHolder& holder, const cfg::item::Simple& item) override {
        holder.Draw(item);
    }
};

class ArtifactSelectViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "ArtifactSelectViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Button> CanCelBtn, ConFirmBtn;
    Engine::Ref<ArtifactSelectGridAdapter> ArtifactSelectGridAdapterRef;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("CanCelBtn", CanCelBtn);
        v.Ref("ConFirmBtn", ConFirmBtn);
        // Here too the key is the type's name while the member carries the suffix.
        v.Ref("ArtifactSelectGridAdapter", ArtifactSelectGridAdapterRef);
    }
};

// Does not store the selection itself. Cancel closes without confirming, and the choice is applied
// only through OnClickConFirmBtn.
class ArtifactSelectView final : public Lumo::UI::UIViewOf<ArtifactSelectViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"ArtifactSelectView"};

    void OnClickConFirmBtn();

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    // Reads the parameter and rebuilds the grid; runs on show and on each refresh event.
    void ShowGrid();

    // Shared with whoever opened the view and set by ShowGrid, so it is null before the first
    // show.
    std::shared_ptr<ArtifactSelectViewParam> _param;
};

void RegisterCompetitionViews();

} // namespace Game::Runtime
