/*
 * Supplies the shared pieces an order builds on. AddRewardSimple merges rewards into one list by
 * item id, GetReward adds a finished list to the player's items and hands the result to the reward
 * screen, and the rest covers tips, the local clock and resetting cells. Nothing here clears the
 * merged list, so a new total needs ResetRewardSimples first.
 */
#include "game/features/competition/OrderUtilityData.h"

#include <algorithm>

#include "config/text/CodeI18N.h"
#include "framework/utils/TimeUtil.h"
#include "game/common/ItemHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/competition/CompetitionScreens.h"

namespace Game::Runtime {

std::string OrderUtilityData::ShowTimeString(Lumo::Utils::DateTime t) {
    using cfg::CodeI18NCfg;
    // Each part keeps the span's sign, as the parts of a negative span do.
    const int64_t minutes = (t - GetTimeUtilLocalNow()).Ticks / Lumo::Utils::TimeSpan::TicksPerMinute;
    // Integer division and remainder truncate toward zero: 1,590 minutes give 1 day, 2 hours, 30
    // minutes, and -90 give 0, -1 and -30.
    return "<color=#FFEBAA>" + ViewKit::Text(CodeI18NCfg::EndRemainTimeDes_Index) + ":</color>" +
           std::to_string(minutes / (24 * 60)) + ViewKit::Text(CodeI18NCfg::Day_Index) +
           std::to_string(minutes / 60 % 24) + ViewKit::Text(CodeI18NCfg::Hour_Index) +
           std::to_string(minutes % 60) + ViewKit::Text(CodeI18NCfg::Minute_Index);
}

void OrderUtilityData::AddRewardSimple(const cfg::item::Simple* simple) {
    if (!simple) return;
    auto same = std::find_if(_oneKeyRewardSimples.begin(), _oneKeyRewardSimples.end(),
                             [&](const cfg::item::Simple& e) { return e.Id == simple->Id; });
    if (same != _oneKeyRewardSimples.end())
        same->Num += simple->Num;
    else
        _oneKeyRewardSimples.emplace_back(simple->Id, simple->Num);
}

void OrderUtilityData::GetReward(const std::vector<cfg::item::Simple>& simples) {
    std::vector<ItemExtend> granted;
    ItemHelper::AddItems(simples, &granted);
    CompetitionServices::Screens().OpenRewardItemView(std::move(granted));
}

void OrderUtilityData::ShowTips(int32_t id) {
    CompetitionServices::Screens().ShowTips(id);
}

Lumo::Utils::DateTime OrderUtilityData::GetTimeUtilLocalNow() {
    return Lumo::Utils::TimeUtil::LocalNow();
}

void OrderUtilityData::ReSetItemDic(OrderContentData::CellMap& orderItemDic) {
    // The map's iterators expose values as const; it.value() is what allows the cells to be
    // overwritten in place, with keys and order untouched.
    for (auto it = orderItemDic.begin(); it != orderItemDic.end(); ++it)
        for (OrderItem& cell : it.value())
            cell = OrderItem(false, GuItemType::CanShowTip);
}

} // namespace Game::Runtime
