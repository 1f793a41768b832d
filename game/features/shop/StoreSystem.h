#pragma once
// The rules of the three stores: the TianXia store's rolled goods, the treasure store's rotating
// offer (three goods per line, drawn by weight, replaced at the day's refresh times or by a paid
// manual refresh) and the skin store.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/tables/stores/StoreTables.h"
#include "framework/architecture/Architecture.h"
#include "game/common/ItemHelper.h"

namespace Game::Runtime {

class StoreModel;

enum class StoreType : int32_t { TianXiaStore = 0, TreasureStore = 1, SkinStore = 2 };

namespace Store {
// A TianXia purchase's rolled rewards, for the store screen's rewards popup.
struct OpenRewardItemViewEvent {
    std::vector<ItemExtend> Rewards;
};
} // namespace Store

// A purchase, a refresh: the store screen redraws its current store.
struct RefreshStoreViewEvent {};
// A price that can't be paid: the store screen toasts the text.
struct ShowGoldToastEvent {
    std::string Toast;
};

class StoreSystem : public Lumo::Architecture::AbstractSystem {
public:
    static inline int32_t EveryLineCount = 3;

    std::vector<const cfg::TianXiaStoreCfg*> TianXiaStore() const;
    std::vector<const cfg::SkinStoreCfg*> SkinStore() const;
    // The current offer in display order; the first one is drawn when none is saved.
    const std::vector<const cfg::TreasurePlaceCfg*>& TreasureStore();
    // Draws a new offer that repeats no good of the one before, and saves.
    void RefreshList();

    void TianXiaClickBuy(const cfg::TianXiaStoreCfg& row);
    // Refused (false) for a good that is not in the offer or was bought from it already.
    bool TreasuresStoreClickBuy(const cfg::TreasurePlaceCfg& row);
    // Refused (false) for a skin the player owns.
    bool SkinStoreClickBuy(const cfg::SkinStoreCfg& row);
    void ShowViewAndToast(int32_t itemId);
    // The paid manual refresh; refused (false) when the player can't pay or has none left today.
    bool ClickRefresh(int32_t itemId);
    std::string GetTimeDetail() const;

    // The timed refresh of the open store screen: a new local day refills the daily counters;
    // the first of today's refresh times that passed since the last timed refresh draws a new
    // offer (at most one per pass). True when it drew one.
    bool RunTimedRefresh();

    bool IsSkinOwned(int32_t skinId) const;
    StoreModel* Model() const { return _storeModel; }

protected:
    void OnInit() override;

private:
    std::vector<const cfg::TreasurePlaceCfg*> _treasureStoreList;
    std::unordered_map<int32_t, const cfg::TreasurePlaceCfg*> _treasurePlaceCfgMap;
    StoreModel* _storeModel = nullptr;
};

} // namespace Game::Runtime
