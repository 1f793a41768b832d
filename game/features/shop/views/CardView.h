#pragma once
// The shop's card page (the month card and the permanent card, each with one button: its price,
// today's reward, or taken) and the privilege page (the levels paged one by one with their
// privilege lines, the level gift sold once for YuanBao, the VIP experience from ads and logins).
#include <cstdint>
#include <vector>

#include "config/tables/shop/ShopTables.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingAdapter.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"

namespace Game::Runtime {

class ShopModel;
class ShopSystem;

class CardViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "CardViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Text> MonthCardDesc;
    Engine::Ref<Engine::Button> BuyMonthCardBtn;
    Engine::Ref<Engine::Text> MonthCardbtnDesc;
    Engine::Ref<Engine::Text> PermanentCardDesc;
    Engine::Ref<Engine::Button> BuyPermanentCardBtn;
    Engine::Ref<Engine::Text> PermanentCardBtnDesc;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("MonthCardDesc", MonthCardDesc);
        v.Ref("BuyMonthCardBtn", BuyMonthCardBtn);
        v.Ref("MonthCardbtnDesc", MonthCardbtnDesc);
        v.Ref("PermanentCardDesc", PermanentCardDesc);
        v.Ref("BuyPermanentCardBtn", BuyPermanentCardBtn);
        v.Ref("PermanentCardBtnDesc", PermanentCardBtnDesc);
    }
};

class CardView final : public Lumo::UI::UIViewOf<CardViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"CardView"};

    void RefreshCard();
    void OnBuyMonthCard();
    void OnBuyPermanentCard();

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    ShopModel* _model = nullptr;
    ShopSystem* _system = nullptr;
};

// ---- the privilege page ------------------------------------------------------------------------

class TeQuanListItemViewsHolder final : public Engine::ItemViewsHolder {
public:
    Engine::Ref<Engine::Image> views;
    Engine::Ref<Engine::Image> icon; // not used
    Engine::Ref<Engine::Text> text;
    void RefreshView(const cfg::item::Simple& item);

protected:
    void CollectViews() override;
};

class TeQuanGiftListAdapter final
    : public Engine::RecyclingAdapter<cfg::item::Simple, TeQuanListItemViewsHolder,
                                      Engine::RecyclingListView> {
public:
    const char* TypeName() const override { return "TeQuanGiftListAdapter"; }
    template <class V> void Fields(V& v) { RecyclingAdapter::Fields(v); }

protected:
    void BindItem(TeQuanListItemViewsHolder& holder, const cfg::item::Simple& item) override {
        holder.RefreshView(item);
    }
};

class TeQuanViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "TeQuanViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Button> back;
    Engine::Ref<Engine::Text> TeQuanTitle, TeQuanPrice, DiscountText, TeQuanGiftTitle;
    // Its parent object is the lock layer over the buy button.
    Engine::Ref<Engine::Text> LockText;
    Engine::Ref<TeQuanGiftListAdapter> Adapter;
    Engine::Ref<Engine::Button> Left, Right, BuyBtn;
    Engine::Ref<Engine::Text> WatchAdVipExp, LoginVipExp;
    Engine::Ref<Engine::Button> RuleBtn;
    Engine::Ref<Engine::SceneObject> TeQuanDescItem;
    Engine::Ref<Engine::Transform> DescContent;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("back", back);
        v.Ref("TeQuanTitle", TeQuanTitle);
        v.Ref("TeQuanPrice", TeQuanPrice);
        v.Ref("DiscountText", DiscountText);
        v.Ref("TeQuanGiftTitle", TeQuanGiftTitle);
        v.Ref("LockText", LockText);
        v.Ref("Adapter", Adapter);
        v.Ref("Left", Left);
        v.Ref("Right", Right);
        v.Ref("BuyBtn", BuyBtn);
        v.Ref("WatchAdVipExp", WatchAdVipExp);
        v.Ref("LoginVipExp", LoginVipExp);
        v.Ref("RuleBtn", RuleBtn);
        v.Ref("TeQuanDescItem", TeQuanDescItem);
        v.Ref("DescContent", DescContent);
    }
};

// Sent when the privilege page closes; the shop screen shows its tabs again.
struct TeQuanViewCloseEvent {};

class TeQuanView final : public Lumo::UI::UIViewOf<TeQuanViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"TeQuanView"};

    void ShowContent();
    void HandleBuyBtnLock();
    // Sells the shown level's gift: once, only at or below the player's level, paid before granted.
    void BuyGift();
    int32_t ShownLevel() const { return _curShowTqLevel; }

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;

private:
    bool IsBought(int32_t level) const;
    int32_t RowCount() const;
    void ShowLevel(int32_t level);

    ShopModel* _model = nullptr;
    const cfg::Shop::TeQuanLevelCfg* _curShowcfg = nullptr;
    int32_t _curShowTqLevel = 0;
    Engine::Color _commonColor{};
    Engine::Color _newContentColor{};
};

} // namespace Game::Runtime
