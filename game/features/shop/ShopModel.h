#pragma once
// The player's shop state: VIP experience and privilege level, the free draws of the three boxes,
// the cards, the bought flags of the resource packs, the daily counters of the shop's rewarded
// ads and the totals of watched ads and login days. Saved as "Game.Runtime.Model.ShopModelData";
// the daily part resets on a new local calendar day.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tsl/ordered_map.h>

#include "config/tables/shop/ShopTables.h"
#include "framework/architecture/Architecture.h"
#include "framework/utils/DateTime.h"
#include "game/common/CommonServices.h"

namespace Game::Runtime {

namespace Model {
// The saved state of one resource pack.
struct ShopRes {
    int32_t Id = 0;
    bool IsAlreadyBuy = false;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("IsAlreadyBuy", IsAlreadyBuy);
    }
};
} // namespace Model

// The default date-time as the archive writes it: no shop state was saved yet.
inline constexpr std::string_view kDefaultDateTimeText = "0001-01-01T00:00:00.0000000";

struct ShopModelData {
    static constexpr std::string_view StorageType = "Game.Runtime.Model.ShopModelData";
    using ShopResMap = tsl::ordered_map<int32_t, Model::ShopRes>;
    using GiftMap = tsl::ordered_map<int32_t, bool>;

    int32_t VipExp = 0;
    int32_t TeQuanLevel = 0;
    int32_t EquipFreeLotteryNum = 0;
    int32_t HeroFreeLotteryNum = 0;
    int32_t CheatsFreeLotteryNum = 0;
    std::string LastLoginTime{kDefaultDateTimeText}; // local time, ISO 8601
    bool IsHaveMonthCard = false;
    double MonthCardEndTime = 0; // Unix seconds
    bool IsReceiveMonthCardTodayRewards = false;
    bool IsHavePermanentCard = false;
    bool IsReceivePermanentCardRewards = false;
    bool IsHaveFreeAd = false;
    ShopResMap ShopRes;
    std::optional<GiftMap> IsAchivedTeQuanGift; // null in older saves
    int32_t WatchEnergyAdNum = 0;
    int32_t WatchSilverAdNum = 0;
    int32_t WatchYuanBaoAdNum = 0;
    int32_t AccumulatedWatchAdNum = 0;
    int32_t AccumulatedLoginDays = 0;
    int32_t SevenDayFreeAdCount = 0;
    double SevenDayFreeAdEndTime = 0; // Unix seconds
    bool IsHaveSevenDayFreeAdCard = false;

    template <class V> void Fields(V& v) {
        v("VipExp", VipExp);
        v("TeQuanLevel", TeQuanLevel);
        v("EquipFreeLotteryNum", EquipFreeLotteryNum);
        v("HeroFreeLotteryNum", HeroFreeLotteryNum);
        v("CheatsFreeLotteryNum", CheatsFreeLotteryNum);
        v("LastLoginTime", LastLoginTime);
        v("IsHaveMonthCard", IsHaveMonthCard);
        v("MonthCardEndTime", MonthCardEndTime);
        v("IsReceiveMonthCardTodayRewards", IsReceiveMonthCardTodayRewards);
        v("IsHavePermanentCard", IsHavePermanentCard);
        v("IsReceivePermanentCardRewards", IsReceivePermanentCardRewards);
        v("IsHaveFreeAd", IsHaveFreeAd);
        v("ShopRes", ShopRes);
        v("IsAchivedTeQuanGift", IsAchivedTeQuanGift);
        v("WatchEnergyAdNum", WatchEnergyAdNum);
        v("WatchSilverAdNum", WatchSilverAdNum);
        v("WatchYuanBaoAdNum", WatchYuanBaoAdNum);
        v("AccumulatedWatchAdNum", AccumulatedWatchAdNum);
        v("AccumulatedLoginDays", AccumulatedLoginDays);
        v("SevenDayFreeAdCount", SevenDayFreeAdCount);
        v("SevenDayFreeAdEndTime", SevenDayFreeAdEndTime);
        v("IsHaveSevenDayFreeAdCard", IsHaveSevenDayFreeAdCard);
    }
};

class ShopModel : public Lumo::Architecture::AbstractModel {
public:
    ~ShopModel() override;

    int32_t VipExp = 0;
    int32_t TeQuanLevel = 0;
    int32_t AccumulatedWatchAdNum = 0;
    int32_t AccumulatedLoginDays = 0;
    bool IsHaveMonthCard = false;
    double MonthCardEndTime = 0; // Unix seconds
    bool IsHavePermanentCard = false;
    bool IsHaveFreeAd = false;
    bool IsHaveSevenDayFreeAdCard = false;
    int32_t SevenDayFreeAdCount = 0;
    Lumo::Utils::DateTime SevenDayFreeAdEndTime; // local

    // Each setter stores the value and always sends its event.
    int32_t EquipFreeLotteryNum() const { return _equipFreeLotteryNum; }
    void SetEquipFreeLotteryNum(int32_t v);
    int32_t HeroFreeLotteryNum() const { return _heroFreeLotteryNum; }
    void SetHeroFreeLotteryNum(int32_t v);
    int32_t CheatsFreeLotteryNum() const { return _cheatsFreeLotteryNum; }
    void SetCheatsFreeLotteryNum(int32_t v);
    // The free draws left at a box; 0 for an unknown box.
    int32_t FreeLotteryNum(cfg::CardPoolType type) const;
    bool IsReceiveMonthCardTodayRewards() const { return _isReceiveMonthCardTodayRewards; }
    void SetIsReceiveMonthCardTodayRewards(bool v);
    bool IsReceivePermanentCardRewards() const { return _isReceivePermanentCardRewards; }
    void SetIsReceivePermanentCardRewards(bool v);
    int32_t WatchEnergyAdNum() const { return _watchEnergyAdNum; }
    void SetWatchEnergyAdNum(int32_t v);
    int32_t WatchSilverAdNum() const { return _watchSilverAdNum; }
    void SetWatchSilverAdNum(int32_t v);
    int32_t WatchYuanBaoAdNum() const { return _watchYuanBaoAdNum; }
    void SetWatchYuanBaoAdNum(int32_t v);
    Lumo::Utils::DateTime LastLoginTime() const { return _lastLoginTime; }

    // Privilege levels whose level gift was bought.
    ShopModelData::GiftMap& IsAchivedTeQuanGift();
    // Every saved pack entry, hidden ones included.
    ShopModelData::ShopResMap& AllShopRes() { return _data->ShopRes; }

    // The row of the current level; null only without a privilege table.
    const cfg::Shop::TeQuanLevelCfg* CurLevelCfg() const;
    const cfg::Shop::TeQuanLevelCfg* NextLevelCfg() const;
    const cfg::Shop::TeQuanLevelCfg* GetTeQuanLevelCfg(int32_t level) const;
    void AddVipExp(int32_t vipExp);
    void UpDateTeQuanPoint();
    bool UpdateShopStatus();
    void UseData();
    void SaveData();
    // The packs shown on this channel, in the saved order: the saved entries themselves.
    tsl::ordered_map<int32_t, Model::ShopRes*> GetShopRes();
    const cfg::ShopResCfg* GetShopResCfg(int32_t id) const;
    const cfg::ShopResCfg* GetShopResCfgByPackageId(const std::string& packageId) const;
    const cfg::Shop::CardPoolCfg* GetCurrCardPoolCfgByType(cfg::CardPoolType type) const;
    // Takes one free draw of the box; false (and nothing taken) when none is left.
    bool FreeLottery(cfg::CardPoolType type);
    void RefreshFreeLotteryStatus();
    void RefreshResWatchAdStatus();
    void WatchEnergyAd();
    void WatchSilverAd();
    void WatchYuanBaoAd();
    void SuccessWatchAd();
    bool MonthCardIsStaleDated() const;
    bool SevenDayFreeAdCardIsStaleDated() const;
    static Lumo::Utils::DateTime GetNowTime();
    ShopModelData& Data() { return *_data; }

protected:
    void OnInit() override;

private:
    int32_t _equipFreeLotteryNum = 0;
    int32_t _heroFreeLotteryNum = 0;
    int32_t _cheatsFreeLotteryNum = 0;
    bool _isReceiveMonthCardTodayRewards = false;
    bool _isReceivePermanentCardRewards = false;
    int32_t _watchEnergyAdNum = 0;
    int32_t _watchSilverAdNum = 0;
    int32_t _watchYuanBaoAdNum = 0;
    Lumo::Utils::DateTime _lastLoginTime;
    std::shared_ptr<ShopModelData> _ownData = std::make_shared<ShopModelData>();
    ShopModelData* _data = _ownData.get();
};

// What the common layer reads of the shop: the current privilege row's figures and the cards.
class ShopPrivilege final : public IShopPrivilege {
public:
    explicit ShopPrivilege(ShopModel* model) : _model(model) {}
    int32_t TL() const override;
    int32_t JHL() const override;
    int32_t SevenDayFreeAdCount() const override { return _model->SevenDayFreeAdCount; }
    bool IsHaveSevenDayFreeAdCard() const override { return _model->IsHaveSevenDayFreeAdCard; }
    bool IsHavePermanentCard() const override { return _model->IsHavePermanentCard; }

private:
    ShopModel* _model;
};

} // namespace Game::Runtime
