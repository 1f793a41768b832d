#pragma once
// What every order shares: its card row, the reward list a one-key claim or a purchase preview
// builds, and the helpers for granting, tips and the time-left text.
#include <cstdint>
#include <string>
#include <vector>

#include "config/records/Rewards.h"
#include "framework/utils/DateTime.h"
#include "game/features/competition/OrderContentData.h"
#include "game/features/competition/OrderRecords.h"

namespace cfg {
struct CardCfg;
}

namespace Game::Runtime {

class OrderUtilityData {
public:
    int32_t OrderCardId() const { return _orderCardId; }
    const cfg::CardCfg* OrderCardCfg() const { return _orderCardCfg; }
    const std::vector<cfg::item::Simple>& OneKeyRewardSimples() const { return _oneKeyRewardSimples; }

    // min + half the difference, rounded toward minus infinity.
    static int32_t GetMiddleValue(int32_t min, int32_t max) { return min + ((max - min) >> 1); }
    // "<color=#FFEBAA>left:</color>" and the days, hours and minutes of the span to `t`.
    static std::string ShowTimeString(Lumo::Utils::DateTime t);

protected:
    void ResetRewardSimples() { _oneKeyRewardSimples.clear(); }
    // One entry per item id, in first-seen order, the counts summed.
    void AddRewardSimple(const cfg::item::Simple* simple);
    // Grants the list and shows what was granted.
    static void GetReward(const std::vector<cfg::item::Simple>& simples);
    static void ShowTips(int32_t id);
    static Lumo::Utils::DateTime GetTimeUtilLocalNow();
    static void ReSetItemDic(OrderContentData::CellMap& orderItemDic);

    int32_t _orderCardId = 0;
    const cfg::CardCfg* _orderCardCfg = nullptr;
    std::vector<cfg::item::Simple> _oneKeyRewardSimples;
};

} // namespace Game::Runtime
