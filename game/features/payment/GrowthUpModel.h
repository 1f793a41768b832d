#pragma once
// The growth fund's two tracks (main chapters and elite chapters): per level the state of its free
// and paid reward, and per track the package bought last. Saved as
// "Game.Runtime.Model.GrowthUpModelData". The main track keeps its states as saved; the elite track
// is rebuilt from its claim flags and the current progress at every start.
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <tsl/ordered_map.h>
#include <vector>

#include "config/tables/gifts/GiftTables.h"
#include "framework/architecture/Architecture.h"
#include "game/common/ContentIds.h"
#include "game/features/competition/OrderRecords.h"

namespace Game::Runtime {

// One level's state; saved whole for the main track.
struct GrowthUpItem {
    GuItemType NoPayItemType = GuItemType::CanShowTip;
    GuItemType PayItemType = GuItemType::CanShowTip;
    bool NoPayItemIsGet = false;
    bool PayItemIsGet = false;

    template <class V> void Fields(V& v) {
        v("NoPayItemType", NoPayItemType);
        v("PayItemType", PayItemType);
        v("NoPayItemIsGet", NoPayItemIsGet);
        v("PayItemIsGet", PayItemIsGet);
    }
};

struct GrowthUpModelData {
    static constexpr std::string_view StorageType = "Game.Runtime.Model.GrowthUpModelData";
    using ItemMap = tsl::ordered_map<int32_t, GrowthUpItem>;
    ItemMap GrowththUpItemDic;
    // Only elite levels with a claim.
    tsl::ordered_map<int32_t, GrowthUpSaveItem> EliteTokenItemDic;
    int32_t EliteTokenUnlockBuyId = 0;
    // Bought under the earlier single-package scheme; read once, never written.
    bool IsActive = false;
    int32_t UnlockBuyId = 0;
    // The earlier scheme's purchase has been taken over.
    bool IsNewFirstEnter = false;

    template <class V> void Fields(V& v) {
        v("GrowththUpItemDic", GrowththUpItemDic);
        v("EliteTokenItemDic", EliteTokenItemDic);
        v("EliteTokenUnlockBuyId", EliteTokenUnlockBuyId);
        v("IsActive", IsActive);
        v("UnlockBuyId", UnlockBuyId);
        v("IsNewFirstEnter", IsNewFirstEnter);
    }
};

class GrowthUpModel : public Lumo::Architecture::AbstractModel {
public:
    using GUOrderType = cfg::GUOrderType;
    using ItemMap = GrowthUpModelData::ItemMap;

    GrowthUpModel() = default;
    // A record of the caller's own, used while the storage is not started (tests).
    explicit GrowthUpModel(GrowthUpModelData* record) : _record(record) {}

    int32_t UnlockBuyId = 0;
    int32_t EliteTokenUnlockBuyId = 0;
    bool IsNewFirstEnter = false;
    // The package the earlier scheme's purchase stands for.
    static constexpr int32_t _ActiveBuyId = ContentIds::kGrowthFundEarlierPackage;
    std::map<GUOrderType, std::vector<const cfg::GrowthUpCfg*>> GrowthUpCfgDic;
    std::map<GUOrderType, std::vector<const cfg::GrowthUpBuyCfg*>> GrowthUpBuyCfgDic;
    // The track the screen shows; not saved.
    GUOrderType CurGUOrderType = GUOrderType::HolyFireToken;

    // The track's levels and packages in table order (empty for a track without rows).
    const std::vector<const cfg::GrowthUpCfg*>& Levels(GUOrderType type) const;
    const std::vector<const cfg::GrowthUpBuyCfg*>& Packages(GUOrderType type) const;
    // The bought package's row; null when nothing is bought or the id has no row any more (a
    // package removed from the table counts as nothing bought).
    const cfg::GrowthUpBuyCfg* BoughtCfg(GUOrderType type) const;
    bool IsCanPayItemUnLock(GUOrderType type, const cfg::GrowthUpCfg& level) const;
    int32_t GetUnLockBuyId(GUOrderType type) const;
    void SetUnLockBuyId(GUOrderType type, int32_t id);
    ItemMap& GetItemDic(GUOrderType type);
    const ItemMap& GetItemDic(GUOrderType type) const;
    // In the current track; CanShowTip for a level without state.
    GuItemType GetNoPayItemTypeInDic(int32_t id) const;
    GuItemType GetPayItemTypeInDic(int32_t id) const;
    void SetNoPayItem(GUOrderType type, int32_t id, GuItemType state);
    void SetPayItem(GUOrderType type, int32_t id, GuItemType state);
    void SetNoPayItemIsGet(int32_t id);
    void SetPayItemIsGet(int32_t id);
    // The track's highest fully passed chapter (elite: its elite chapter number).
    int32_t PassedChapter(GUOrderType type) const;
    void SaveData();

protected:
    void OnInit() override;

private:
    GrowthUpItem* Find(GUOrderType type, int32_t id);
    const GrowthUpItem* Find(GUOrderType type, int32_t id) const;
    GuItemType PaidStateAtStart(GUOrderType type, const cfg::GrowthUpCfg& level) const;

    ItemMap* _growththUpItemDic = nullptr;
    ItemMap _eliteTokenItemDic;
    GrowthUpModelData* _record = nullptr;
    GrowthUpModelData* _growthUpModelData = nullptr;
    std::unique_ptr<GrowthUpModelData> _ownData = std::make_unique<GrowthUpModelData>();
};

} // namespace Game::Runtime
