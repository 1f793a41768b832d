#pragma once
// What the shop rules need of features and screens, each with a small stand-in: the hero roster's
// income percents, the activity exchange item, the open-screen checks of the shop shell and the
// stamina popup (set by the shop's screens), and the rewards popups.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/common/ItemHelper.h"

namespace Game::Runtime {

class AllAttrsCtrl;

// The hero roster's attribute container, as far as the shop uses it.
class IIncomeAttrs {
public:
    virtual ~IIncomeAttrs() = default;
    // Sets the contribution `key` of attribute `attrType`.
    virtual void SetValue(int32_t attrType, int64_t value, const std::string& key) = 0;
    virtual int64_t GetFinalAttrValue(int32_t attrType) const = 0;
};

// The hero roster's shared attributes, where the income percents of every source add up.
class HeroRosterIncomeAttrs final : public IIncomeAttrs {
public:
    explicit HeroRosterIncomeAttrs(AllAttrsCtrl& attrs) : attrs_(attrs) {}
    void SetValue(int32_t attrType, int64_t value, const std::string& key) override;
    int64_t GetFinalAttrValue(int32_t attrType) const override;

private:
    AllAttrsCtrl& attrs_;
};

// Without a hero roster (the shop's own tests): the sum of the contributions set here.
class StandInIncomeAttrs final : public IIncomeAttrs {
public:
    void SetValue(int32_t attrType, int64_t value, const std::string& key) override {
        values[attrType][key] = value;
    }
    int64_t GetFinalAttrValue(int32_t attrType) const override {
        int64_t sum = 0;
        if (auto it = values.find(attrType); it != values.end())
            for (const auto& [key, v] : it->second)
                sum += v;
        return sum;
    }
    std::map<int32_t, std::map<std::string, int64_t>> values;
};

struct ShopNeighbours {
    // The activity exchange item: the current treasure-exchange stage's coin, which the activity
    // hall's system answers; 0 (no activity, the roll adds nothing) without it.
    std::function<int32_t()> TreasureExchangeItemId;
    // Whether the shop shell or the stamina popup is open; without the screens both answer no.
    std::function<bool()> IsShopViewOpen;
    std::function<bool()> IsShopTiLiViewOpen;
    // The rewards popup; `closed` runs once, after it closes. The stand-in shows the common
    // layer's reward list and runs `closed` at once.
    std::function<void(std::vector<ItemExtend> rewards, std::function<void()> closed)> OpenRewardItemView;
    // The final rewards popup of a quick idle.
    std::function<void(std::vector<ItemExtend> rewards)> OpenFinalAchiveRewardView;
};

struct ShopServices {
    static ShopNeighbours& Neighbours();
    static IIncomeAttrs& Attrs();
    static void SetAttrs(std::shared_ptr<IIncomeAttrs> attrs);
    static void Reset();

    static int32_t TreasureExchangeItemId();
    static bool IsShopViewOpen();
    static bool IsShopTiLiViewOpen();
    static void OpenRewardItemView(std::vector<ItemExtend> rewards, std::function<void()> closed = {});
    static void OpenFinalAchiveRewardView(std::vector<ItemExtend> rewards);
};

} // namespace Game::Runtime
