/*
 * Declares the cell holders of the activity screens and the grid adapters that drive them. An
 * adapter is put together from an item type, a holder and a name; its BindItem passes an item
 * straight to the holder's Draw, which needs the widgets gathered by CollectViews beforehand.
 * Shared layouts sit in two base classes, for recharge rows and wish targets, and the final
 * classes add a Draw for their own entry type.
 */
#pragma once
// The cells and grids of the activity screens. Each holder finds its widgets by path under its
// cell when the cell is made and draws one entry.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/records/Rewards.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingAdapter.h"
#include "engine/ui/RecyclingGridView.h"
#include "engine/ui/Text.h"
#include "game/features/activities/ActivityModelData.h"

namespace Game::Runtime {

// Named only through pointers here, so declarations are enough and the model headers stay out of
// this one.
class Hero;
class CheatsAtr;

// A daily login reward of the treasure exchange: (day, reward).
class TreasureItemViewsHolder final : public Engine::ItemViewsHolder {
public:
    // Plain pointers to widgets of the cell, null until CollectViews has run. The holder doesn't
    // own or delete them, and the same goes for the other holders below.
    Engine::Image *Frame = nullptr, *Icon = nullptr;
    Engine::Text *Num = nullptr, *Day = nullptr;
    Engine::SceneObject *Mask = nullptr, *Select = nullptr;
    Engine::SkeletonGraphic* Spine = nullptr;
    Engine::Button* Click = nullptr;
    void Draw(const std::pair<int32_t, cfg::item::Simple>& entry);

protected:
    void CollectViews() override;
};

// A row of the accumulative (by recharge) or sustained (by days) recharge.
class RechargeRowViewsHolder : public Engine::ItemViewsHolder {
public:
    // Parent of the reward cells. Their number is fixed by the layout and limits how many rewards
    // a row can show.
    Engine::Transform* Items = nullptr;
    Engine::Button* ReceiveBtn = nullptr;
    Engine::SceneObject *Progress = nullptr, *Check = nullptr;
    Engine::Text *Desc = nullptr, *Amount = nullptr, *BtnText = nullptr;

protected:
    void CollectViews() override;
    void DrawRewards(const std::vector<cfg::item::Simple>& rewards);
    // taken: the check; reached: the claim button; else the progress with its two texts.
    void DrawState(bool taken, bool reached, std::string desc, std::string amount,
                   std::function<void()> claim);
};

// Takes the same entry type as the sustained row, but reads another table and sends another
// command, so the two holders are not interchangeable.
class AccumulateRechargeGridItemViewsHolder final : public RechargeRowViewsHolder {
public:
    void Draw(const Model::Recharge& entry);
};

class SustainRechargeViewsHolder final : public RechargeRowViewsHolder {
public:
    void Draw(const Model::Recharge& entry);
};

// A good of the treasure exchange.
class TresureGridItemViewsHolder final : public Engine::ItemViewsHolder {
public:
    Engine::Image *Frame = nullptr, *Icon = nullptr, *BtnImage = nullptr, *PriceIcon = nullptr;
    // Limit shows what is left against the maximum. PriceNum and SellOutText belong to opposite
    // states of the exchange button.
    Engine::Text *Num = nullptr, *Limit = nullptr, *PriceNum = nullptr, *SellOutText = nullptr;
    Engine::Button *FrameBtn = nullptr, *ExchangeBtn = nullptr;
    Engine::SceneObject *Price = nullptr, *SellOut = nullptr;
    void Draw(const ExchangeTreasure& entry);

protected:
    void CollectViews() override;
};

// A hero or manual the wish can target.
class WishingTargetViewsHolder : public Engine::ItemViewsHolder {
public:
    Engine::Image *Quality = nullptr, *Icon = nullptr, *Fill = nullptr;
    Engine::Text *Level = nullptr, *ProgressText = nullptr;
    Engine::SceneObject *PresentUseIcon = nullptr, *Progress = nullptr, *NotHaveText = nullptr,
                        *Mask = nullptr;
    Engine::Button* Click = nullptr;

protected:
    void CollectViews() override;
    // Draws what both kinds of target have in common; the derived Draw unpacks its entry, calls
    // this and then binds the click.
    void DrawCommon(int32_t itemId, int32_t level, bool have, int32_t have_num);
};

class WishingHeroViewsHolder final : public WishingTargetViewsHolder {
public:
    // Takes a bare pointer, without a share in the hero's lifetime, while the manual below comes
    // as a shared pointer. Null leaves the cell as it was in both.
    void Draw(Hero* hero);
};

class WishingCheatsViewsHolder final : public WishingTargetViewsHolder {
public:
    void Draw(const std::shared_ptr<CheatsAtr>& manual);
};

// A recycling grid whose holder draws each item with its Draw.
template <class Item, class Holder, const char* Name>
class ActivityGridAdapter final : public Engine::RecyclingAdapter<Item, Holder, Engine::RecyclingGridView> {
public:
    const char* TypeName() const override { return Name; }
    template <class V> void Fields(V& v) {
        Engine::RecyclingAdapter<Item, Holder, Engine::RecyclingGridView>::Fields(v);
    }

protected:
    // Resolved at compile time against the concrete holder, so Draw needn't be virtual, but its
    // parameter must accept Item.
    void BindItem(Holder& holder, const Item& item) override { holder.Draw(item); }
};

// A string literal can't be a template argument, so the names are arrays with static storage.
// Being inline, each has one address across the program, which keeps an adapter the same type
// wherever this header is included.
inline constexpr char kTreasureExchangeGridAdapter[] = "TreasureExchangeGridAdapter";
inline constexpr char kRechargeGridAdapter[] = "RechargeGridAdapter";
inline constexpr char kSustainRechargeGridAdapter[] = "SustainRechargeGridAdapter";
inline constexpr char kExchangeItemGridAdapter[] = "ExchangeItemGridAdapter";
inline constexpr char kWishingHeroGridAdapter[] = "WishingHeroGridAdapter";
inline constexpr char kWishingCheatsGridAdapter[] = "WishingCheatsGridAdapter";

using TreasureExchangeGridAdapter =
    ActivityGridAdapter<std::pair<int32_t, cfg::item::Simple>, TreasureItemViewsHolder,
                        kTreasureExchangeGridAdapter>;
using RechargeGridAdapter =
    ActivityGridAdapter<Model::Recharge, AccumulateRechargeGridItemViewsHolder, kRechargeGridAdapter>;
using SustainRechargeGridAdapter =
    ActivityGridAdapter<Model::Recharge, SustainRechargeViewsHolder, kSustainRechargeGridAdapter>;
using ExchangeItemGridAdapter =
    ActivityGridAdapter<ExchangeTreasure, TresureGridItemViewsHolder, kExchangeItemGridAdapter>;
using WishingHeroGridAdapter = ActivityGridAdapter<Hero*, WishingHeroViewsHolder, kWishingHeroGridAdapter>;
using WishingCheatsGridAdapter =
    ActivityGridAdapter<std::shared_ptr<CheatsAtr>, WishingCheatsViewsHolder, kWishingCheatsGridAdapter>;

} // namespace Game::Runtime
