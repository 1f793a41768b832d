#pragma once
// The player's idle-income and stamina clock, saved as "Game.Runtime.Model.MainViewData". The very
// first start begins the idle period and the stamina clock now and grants the first stamina.
// FIXME: the idle income, the stamina recovery of the home screen's loop, the stamina purchases
// and their day resets (the idle-income and stamina feature) are not built yet.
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

class MainViewModel : public Lumo::Architecture::AbstractModel {
public:
    static constexpr int32_t kFirstStartStamina = 100;

    Game::Runtime::Energy Energy;
    Lumo::Utils::DateTime StarTime;
    Lumo::Utils::DateTime EnegyTime;
    Lumo::Utils::DateTime TimeUseToRefreshRes;
    int32_t CurQuickGuaJiUseNum = 0;

    void LoadData();
    void SaveData();
    static Lumo::Utils::DateTime GetLocalNow();

protected:
    void OnInit() override { LoadData(); }

private:
    std::shared_ptr<MainViewData> _ownData = std::make_shared<MainViewData>();
    MainViewData* _data = _ownData.get();
};

} // namespace Game::Runtime
