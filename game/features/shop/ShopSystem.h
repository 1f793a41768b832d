#pragma once
// The shop rules: VIP experience and the privilege income percents, the five-second status
// poll, the card-pool draws, the cards and resource packs bought through the mall, and the shop's
// rewarded ads.
#include <cstdint>
#include <string>
#include <vector>

#include "config/tables/shop/ShopTables.h"
#include "engine/core/Cancellation.h"
#include "framework/architecture/Architecture.h"
#include "framework/base/Action.h"
#include "framework/events/IUnregister.h"
#include "game/common/CommonEvents.h"
#include "game/common/CommonServices.h"
#include "game/common/ItemHelper.h"
#include "game/features/shop/ShopModel.h"

namespace Game::Runtime {

class MainViewSystem;

enum class LotteryType : int32_t { TenLottery = 0, HunderdLottery = 1, ThousandLottery = 2 };

// The three shop ads: stamina, silver and YuanBao.
enum class ShopAdKind : int32_t { Energy = 0, Silver = 1, YuanBao = 2 };

class ShopSystem : public Lumo::Architecture::AbstractSystem {
public:
    static constexpr int32_t MonthCardId = ContentIds::kMonthCard;
    static constexpr int32_t PermanentCard = ContentIds::kPermanentCard;
    static constexpr int32_t FreeAdId = ContentIds::kSevenDayFreeAdCard;

    ~ShopSystem() override;

    LotteryType GetLotteryType() const { return _lotteryType; }
    // The draws of one multi-draw of the chosen size.
    int32_t GetLotteryDraws() const;
    const cfg::CardCfg* MonthCardCfg = nullptr;
    const cfg::CardCfg* PermanentCardCfg = nullptr;
    const cfg::CardCfg* FreeAdCfg = nullptr;

    // Privilege rules.
    void AddVipExp(int32_t id, int64_t num, bool isSave, std::vector<ItemExtend>* rewards);
    void UpdateShopInfo();
    void ApplyTeQuanIncome();

    // Draws.
    void SingleLottery(cfg::CardPoolType poolType, bool isFree);
    void MultipleLottery(cfg::CardPoolType poolType);
    std::vector<ItemExtend> RandomItem(int32_t poolId, int32_t num);
    void SetLotteryStatus(int32_t status) { _lotteryType = static_cast<LotteryType>(status); }
    void ResetLotteryType() { _lotteryType = LotteryType::TenLottery; }
    const cfg::Shop::CardPoolCfg* GetCardPoolCfgById(int32_t id) const;
    static bool CostIsEnough(const cfg::item::Simple& cost);
    static bool DoCost(const cfg::item::Simple& cost);
    void FaildLottery(int32_t itemId);
    // The equipment box draws only into a bag with room for every piece it may give.
    bool EquipBagTakes(cfg::CardPoolType poolType, int32_t draws);
    void ShowSingleLotteryReward(const std::vector<ItemExtend>& rewards);
    void ShowMultipleLotteryReward(const std::vector<ItemExtend>& rewards, cfg::CardPoolType poolType);
    static int32_t GetTaskConTypeByPoolType(cfg::CardPoolType poolType);
    // Privilege level -> pool id, one entry per distinct pool at the lowest level using it.
    std::vector<std::pair<int32_t, int32_t>> GetAllCardPoolCfgByType(cfg::CardPoolType type) const;

    // Cards and packs.
    void BuyMonthCard();
    void BuyPermanentCard();
    void BuyFreeAd();
    void BuyRes(int32_t id);
    void OnBuyMonthCardEvent(const Payments::OnBuyRewardEvent& e);
    void OnBuyPermanentCardEvent(const Payments::OnBuyRewardEvent& e);
    void OnBuyFreeAdEvent(const Payments::OnBuyRewardEvent& e);
    void BeforeBuyResEvent(GetRewardEvent& e);
    void OnBuyResEvent(const Payments::OnBuyRewardEvent& e);
    void ShowRewardItemViewAndSendEvent(const std::vector<ItemExtend>& list);
    int64_t GetShopResSliverNum() const;
    std::string GetSevenDayFreeAdTime() const;

    // Shop ads.
    void WatchEnergyAd() { WatchShopAd(ShopAdKind::Energy); }
    void WatchSilverAd() { WatchShopAd(ShopAdKind::Silver); }
    void WatchYuanBaoAd() { WatchShopAd(ShopAdKind::YuanBao); }
    // The amount one ad of that kind grants now, and its item.
    cfg::item::Simple ShopAdGrant(ShopAdKind kind) const;
    int32_t ShopAdsLeft(ShopAdKind kind) const;
    // Pays out one ad of that kind when one is left; false (nothing granted) otherwise.
    bool GrantShopAd(ShopAdKind kind, std::vector<ItemExtend>* granted);

protected:
    void OnInit() override;

private:
    void WatchShopAd(ShopAdKind kind);
    void TakeCardReward(bool permanent);
    void OnBuyCard(const Payments::OnBuyRewardEvent& e, bool permanent);
    Model::ShopRes* SavedEntryOf(const cfg::ShopResCfg& row);
    MainViewSystem* MainView() const;
    // What a returning player loaded, for the log.
    void LogLoadedState() const;

    ShopModel* _model = nullptr;
    bool _ownsAttrs = false; // the income attributes are the hero roster's, set by this system
    LotteryType _lotteryType = LotteryType::TenLottery;
    double _lastRefreshTime = 0;
    Lumo::Action<> _poll;
    ItemHelper::AddAction _vipHook;
    std::vector<Lumo::Event::UnregisterPtr> _registrations;
    Engine::CancellationTokenSource _life;
};

// The resource offers of the obtain-resource popup: the shop's stamina, silver and YuanBao ads.
class ShopResourceAds final : public IResourceAds {
public:
    explicit ShopResourceAds(ShopSystem* shop) : _shop(shop) {}
    std::pair<int64_t, int32_t> GetNumAndTimes(int32_t itemId) override;
    void WatchAdSuccess(int32_t itemId, int64_t num, int32_t times) override;

private:
    ShopSystem* _shop;
};

} // namespace Game::Runtime
