#pragma once
// The player's idle-income and stamina clock, saved as "Game.Runtime.Model.MainViewData". The very
// first start begins the idle period and the stamina clock now and grants the first stamina; the
// quick idles and the stamina purchases of the day reset on a new local calendar day.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/architecture/Architecture.h"
#include "framework/utils/DateTime.h"
#include "game/common/Energy.h"

namespace Game::Runtime {

struct MainViewData {
    static constexpr std::string_view StorageType = "Game.Runtime.Model.MainViewData";

    // Local date-times in ISO 8601; empty for one never set.
    std::string StarTime;
    std::string EnegyLastTime;
    int32_t CurQuickGuaJiUseNum = 0;
    std::string TimeUseToRefreshRes;
    double DataTimeTiLiRefresh = 0; // Unix seconds
    int32_t RemainTiLiBuyCount = 0;

    template <class V> void Fields(V& v) {
        v("StarTime", StarTime);
        v("EnegyLastTime", EnegyLastTime);
        v("CurQuickGuaJiUseNum", CurQuickGuaJiUseNum);
        v("TimeUseToRefreshRes", TimeUseToRefreshRes);
        v("DataTimeTiLiRefresh", DataTimeTiLiRefresh);
        v("RemainTiLiBuyCount", RemainTiLiBuyCount);
    }
};

class ShopModel;

class MainViewModel : public Lumo::Architecture::AbstractModel {
public:
    static constexpr int32_t kFirstStartStamina = 100;

    Game::Runtime::Energy Energy;
    Lumo::Utils::DateTime StarTime;
    Lumo::Utils::DateTime EnegyTime;
    Lumo::Utils::DateTime TimeUseToRefreshRes;
    int32_t RemainTiLiBuyCount = 0;
    Lumo::Utils::DateTime DataTimeTiLiRefresh; // local
    // The level whose TiLiBuyCount today's purchases were last based on; not saved.
    int32_t CurTeQuanLevel = 0;

    // Setting it always sends CurQuickGuaJiUseNumChangeEvent.
    int32_t CurQuickGuaJiUseNum() const { return _curQuickGuaJiUseNum; }
    void SetCurQuickGuaJiUseNum(int32_t v);

    // The privilege state it reads; without it the level is 0 and its row missing.
    void SetShopModel(ShopModel* shop) { _shop = shop; }
    int32_t CurrentTeQuanLevel() const;
    int32_t TiLiBuyCountOf(int32_t level) const;
    int32_t GuaJiLimit() const;       // hours
    int32_t QuickGuaJiNumMax() const; // per day
    int32_t CurQuickGuaJiRemainNum() const { return QuickGuaJiNumMax() - _curQuickGuaJiUseNum; }
    // Never below zero: a clock set back before the idle start shows no idle time.
    Lumo::Utils::TimeSpan GuaJiSpan() const;

    void LoadData();
    void SaveData();
    void AddGetGuaJiNum() { SetCurQuickGuaJiUseNum(_curQuickGuaJiUseNum + 1); }
    void RefrshGenraItem();
    // The day resets of the quick idles and of the stamina purchases; true when either ran.
    bool ResetQuickGuaJiIfNewDay();
    bool ResetTiLiBuyIfNewDay(bool rebaseLevel);
    static Lumo::Utils::DateTime GetLocalNow();

protected:
    void OnInit() override;

private:
    int32_t _curQuickGuaJiUseNum = 0;
    ShopModel* _shop = nullptr;
    std::shared_ptr<MainViewData> _ownData = std::make_shared<MainViewData>();
    MainViewData* _data = _ownData.get();
};

} // namespace Game::Runtime
