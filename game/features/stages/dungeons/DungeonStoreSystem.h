#pragma once
// The dungeon stores: goods bought with a dungeon's coin up to a weekly limit, and the weekly
// reset of the bought counts at a fixed weekday and time of day.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/architecture/Architecture.h"
#include "framework/base/Action.h"
#include "framework/utils/DateTime.h"

namespace cfg {
struct DungeonStoreCfg;
struct WeekTime;
} // namespace cfg

namespace Game::Runtime::DungeonStore {
// The store's goods changed (a purchase or the weekly reset).
struct RefreshUIEvent {};
} // namespace Game::Runtime::DungeonStore

namespace Game::Runtime {

class DungeonStoreModel;

class DungeonStoreSystem : public Lumo::Architecture::AbstractSystem {
public:
    ~DungeonStoreSystem() override;

    const std::vector<const cfg::DungeonStoreCfg*>& GetDungeonStoreCfgList(int32_t dungeonId);
    void StoreOnClickBuy(const cfg::DungeonStoreCfg& cfg);
    // The countdown to the next weekly reset: "{days}{Day}{hours}{Hour}{minutes}{Minute}".
    std::string ShowTime();
    // The next reset: this week's moment while it is ahead, else the next week's; never more
    // than seven days away.
    Lumo::Utils::DateTime NextRefreshTime(Lumo::Utils::DateTime now);
    // The reset moment of the week of targetTime (weeks run Monday to Sunday unless the reset is
    // on a Sunday).
    Lumo::Utils::DateTime GetPosibleRefreshTime(Lumo::Utils::DateTime targetTime,
                                                const cfg::WeekTime& fixedTime);
    // The reset check, every frame; acts at most every 10 s of engine time.
    void RefreshTime();

protected:
    void OnInit() override;

private:
    const cfg::WeekTime* RefreshMoment() const;

    DungeonStoreModel* _model = nullptr;
    double _lastTime = 0;
    std::map<int32_t, std::vector<const cfg::DungeonStoreCfg*>> _dungeonStoreCfgDic;
    std::map<int64_t, Lumo::Utils::DateTime> _posibleRefreshTimeDic;
    Lumo::Action<> _poll;
};

} // namespace Game::Runtime
