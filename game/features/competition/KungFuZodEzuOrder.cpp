/*
 * Runs the rules of the competition's pass on state kept elsewhere: experience and artifact picks
 * are in the model, reward cells and bought flags in the model's OrderContentData, and level rows
 * in the config tables. Experience picks the current row; SetCanGetReward then marks cells of
 * reached rows claimable, and the two claim handlers turn them into claimed ones. A delivered
 * purchase sets a track's flag and opens that track's cells in the same step. RefreshTime ends the
 * season and puts all of this back. InitData has to run first, since it registers the purchase
 * handlers and reads the level price.
 */
#include "game/features/competition/KungFuZodEzuOrder.h"

#include <algorithm>
#include <memory>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/mall/MallTables.h"
#include "config/tables/passes/PassTables.h"
#include "config/tables/shop/ShopTables.h"
#include "config/text/CodeI18N.h"
#include "engine/core/Log.h"
#include "framework/utils/TimeUtil.h"
#include "game/common/CommonEvents.h"
#include "game/common/CommonServices.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/competition/CompetitionEvents.h"
#include "game/features/competition/CompetitionScreens.h"
#include "game/features/competition/KungFuCompetitionModel.h"
#include "game/features/competition/KungFuCompetitionSystem.h"
#include "game/features/competition/OrderSystem.h"
#include "game/features/payment/PassPurchase.h"
#include "game/features/stages/ChapterModle.h"

namespace Game::Runtime {
namespace {

using cfg::CodeI18NCfg;
using cfg::KungFuCompetition::ZodEzuOrderBuyCfg;
using cfg::KungFuCompetition::ZodEzuOrderCfg;
using ViewKit::ReplaceAll;
using ViewKit::Text;

const cfg::Tables* T() {
    return ConfigManager::Tables();
}
// Null while the tables or their Vertical part are absent, so both users test it and fall back to
// 0.
const cfg::VerticalDefine* V() {
    const cfg::Tables* t = T();
    return t && t->Vertical ? &t->Vertical->Data() : nullptr;
}
// Returned by reference, so the fallback is a static empty list that outlives the call. Loops over
// the rows then need no null test.
const std::vector<const ZodEzuOrderCfg*>& Rows() {
    static const std::vector<const ZodEzuOrderCfg*> none;
    const cfg::Tables* t = T();
    return t && t->ZodEzuOrder ? t->ZodEzuOrder->DataList() : none;
}
const std::vector<const ZodEzuOrderBuyCfg*>& Tracks() {
    static const std::vector<const ZodEzuOrderBuyCfg*> none;
    const cfg::Tables* t = T();
    return t && t->ZodEzuOrderBuy ? t->ZodEzuOrderBuy->DataList() : none;
}
const ZodEzuOrderCfg* Row(int32_t id) {
    const cfg::Tables* t = T();
    return t && t->ZodEzuOrder ? t->ZodEzuOrder->GetOrDefault(id) : nullptr;
}
void Toast(const std::string& text) {
    CompetitionServices::Screens().ShowToast(text);
}

} // namespace

KungFuZodEzuOrder::KungFuZodEzuOrder(OrderSystem& owner, KungFuCompetitionModel& model)
    : _owner(owner), _model(model) {}

// The mall handlers and the alert's confirm callback capture this object and may be called after
// it is gone. Cancelling here makes their token check fail before they reach it.
KungFuZodEzuOrder::~KungFuZodEzuOrder() {
    _life.Cancel();
}

void KungFuZodEzuOrder::InitData() {
    _orderCardId = kOrderCardId;
    const cfg::Tables* t = T();
    _orderCardCfg = t && t->Card ? t->Card->GetOrDefault(_orderCardId) : nullptr;
    // Each callback captures its own copy of the token, so the check itself reads nothing through
    // `this`.
    const Engine::CancellationToken life = _life.Token();
    // The two handlers are registered alike and tell their purchases apart only by the package id,
    // in OnBuyActiveEvent.
    CommonServices::Mall().RegisterGetRewardEvent(nullptr, [this, life](const Payments::OnBuyRewardEvent& e) {
        if (!life.IsCancellationRequested()) OnBuyLowActiveEvent(e);
    });
    CommonServices::Mall().RegisterGetRewardEvent(nullptr, [this, life](const Payments::OnBuyRewardEvent& e) {
        if (!life.IsCancellationRequested()) OnBuyHightActiveEvent(e);
    });
    // Read once here and used for both the alert's text and the payment, so the two show the same
    // price. Without the constants it is 0, and the payment step is then skipped.
    _haXiaOrderLevelConSumYuanBao = V() ? V()->BuyhZodEzuOrderYuanBao : 0;
}

// ---- levels and progress ---------------------------------------------------------------------

const ZodEzuOrderCfg* KungFuZodEzuOrder::GetCurZodEzuOrderCfg() const {
    // Null has a meaning for the callers: GetCurLevel answers 0 and GetNextZodEzuOrderCfg gives
    // the first row.
    const cfg::Tables* t = T();
    return t && t->ZodEzuOrder ? t->ZodEzuOrder->CurrentRow(_model.ZodEzuOrderExpNum()) : nullptr;
}

const ZodEzuOrderCfg* KungFuZodEzuOrder::GetNextZodEzuOrderCfg(const ZodEzuOrderCfg* row) const {
    const auto& rows = Rows();
    if (!row) return rows.empty() ? nullptr : rows.front();
    // Rows are matched by address, so a copy of a row is not found. The end test comes first
    // because stepping past end() is undefined.
    auto it = std::find(rows.begin(), rows.end(), row);
    return it == rows.end() || it + 1 == rows.end() ? nullptr : *(it + 1);
}

// Unlike its counterpart, null has no special case: it is not found in the list and gives null, as
// the first row does.
const ZodEzuOrderCfg* KungFuZodEzuOrder::GetPreZodEzuOrderCfg(const ZodEzuOrderCfg* row) const {
    const auto& rows = Rows();
    auto it = std::find(rows.begin(), rows.end(), row);
    return it == rows.end() || it == rows.begin() ? nullptr : *(it - 1);
}

int32_t KungFuZodEzuOrder::GetCurLevel() {
    const ZodEzuOrderCfg* row = GetCurZodEzuOrderCfg();
    return row ? row->Level : 0;
}

// Total experience over the next threshold, not the share of the current step.
float KungFuZodEzuOrder::GetFillAmountValue() {
    // With 30 experience, a current row at 20 and the next at 40, the bar shows 30 / 40 = 0.75,
    // not the 0.5 of the step.
    const ZodEzuOrderCfg* next = GetNextZodEzuOrderCfg(GetCurZodEzuOrderCfg());
    // No row follows the last one, so the bar stays full. With an empty table it is full as well.
    if (!next) return 1.0f;
    // Keeps a zero threshold out of the division below.
    if (next->RequiredExp <= 0) return 0.0f;
    // Both sides are cast because integer division would give 0 for every value below the
    // threshold.
    return static_cast<float>(_model.ZodEzuOrderExpNum()) / static_cast<float>(next->RequiredExp);
}

// After the last level the last threshold stays as the target, which fits the full bar of
// GetFillAmountValue.
int32_t KungFuZodEzuOrder::GetNextProcessNum() {
    if (const ZodEzuOrderCfg* next = GetNextZodEzuOrderCfg(GetCurZodEzuOrderCfg())) return next->RequiredExp;
    return Rows().empty() ? 0 : Rows().back()->RequiredExp;
}

// ---- cells -----------------------------------------------------------------------------------

void KungFuZodEzuOrder::SetCanGetReward() {
    // May be called any number of times: it only moves unclaimed cells of reached rows to
    // CanGetReward and never closes one. It reads the experience and the bought flags, so both
    // must be up to date before the call.
    OrderContentData& content = _model.OrderContentData;
    const int32_t exp = _model.ZodEzuOrderExpNum();
    const auto& tracks = Tracks();
    for (const ZodEzuOrderCfg* row : Rows()) {
        if (row->RequiredExp > exp) continue;
        auto cellsIt = content.GetOrderItemDic().find(row->Id);
        if (cellsIt == content.GetOrderItemDic().end()) continue;
        // The map's iterator gives only const access through `->`; value() is the way to the cells
        // that can be changed.
        std::vector<OrderItem>& cells = cellsIt.value();
        for (size_t i = 0; i < cells.size(); ++i) {
            // A claimed cell has the type CanShowTip, the same as a locked one. Only isGet keeps
            // it from being opened a second time.
            if (cells[i].isGet || cells[i].Type == GuItemType::CanGetReward) continue;
            // Cell 0 is free; cell i belongs to the track at position i - 1 of the buy table. Cell
            // 2, for example, asks for the flag of tracks[1] and stays shut if the table has just
            // one track.
            const bool open =
                i == 0 || (i - 1 < tracks.size() && content.GetUnLockDicValue(tracks[i - 1]->Id));
            if (open) cells[i].Type = GuItemType::CanGetReward;
        }
    }
    _model.SaveData(false);
}

// The result points into the config row, so it follows an artifact pick written there later. An
// unknown row or an index outside 0 to 2 gives null.
const cfg::item::Simple* KungFuZodEzuOrder::GetSimple(int32_t id, int32_t index) {
    const ZodEzuOrderCfg* row = Row(id);
    return row ? CellReward(*row, index) : nullptr;
}

void KungFuZodEzuOrder::OnClickItem(int32_t cfgId, int32_t index) {
    const ZodEzuOrderCfg* row = Row(cfgId);
    const cfg::item::Simple* reward = row ? GetSimple(row->Id, index) : nullptr;
    if (!reward) return;
    OrderContentData& content = _model.OrderContentData;
    // Locked and claimed cells both end here and show the item's tip, as does a level without
    // cells, whose type is None.
    if (content.GetOrderItemDicType(row->Id, index) != GuItemType::CanGetReward) {
        ShowTips(reward->Id);
        return;
    }
    simples.clear();
    simples.push_back(*reward);
    GetReward(simples);
    // Both fields are needed: isGet stops SetCanGetReward from reopening the cell, and the type
    // makes the next click show a tip.
    content.SetOrderItemDic(row->Id, index, true);
    content.SetOrderItemDic(row->Id, index, GuItemType::CanShowTip);
    _model.SaveData(false);
    // Sent after the cell has changed, because listeners answer by asking IsCanGetReward, which
    // reads the cell types.
    _owner.SendEvent(ZodEzuoOrderCanGetEvent{});
    _owner.SendEvent(RefreshZodEzuoOrderViewEvent{});
}

void KungFuZodEzuOrder::OnClickOneKeyGetRewardBtn() {
    ResetRewardSimples();
    OrderContentData& content = _model.OrderContentData;
    // The ids come in ascending order. The first is matched with PayItemOne and the second with
    // PayItemTwo, so the lower buy id has to be the primary track.
    const std::vector<int32_t> tracks = content.GetUnLockDicKeyList();
    const bool first = !tracks.empty() && content.GetUnLockDicValue(tracks[0]);
    const bool second = tracks.size() > 1 && content.GetUnLockDicValue(tracks[1]);
    auto& dic = content.GetOrderItemDic();
    // A bought track's artifact of choice must be chosen before anything is claimed.
    for (const auto& [id, cells] : dic) {
        // A level whose row is not in the table is passed over by this check.
        const ZodEzuOrderCfg* row = Row(id);
        if (!row) continue;
        const bool claimable = std::any_of(cells.begin(), cells.end(), [](const OrderItem& c) {
            return c.Type == GuItemType::CanGetReward;
        });
        // Id 0 marks a reward still to be chosen. One such row stops the whole claim, and as this
        // loop changes nothing, no cell is left half claimed. Rows without a claimable cell don't
        // block, so unpicked artifacts of later levels are no obstacle.
        if (claimable && ((first && row->PayItemOne.Id == 0) || (second && row->PayItemTwo.Id == 0))) {
            Toast(Text(CodeI18NCfg::KungFuToastDes6_Index));
            return;
        }
    }
    bool claimed = false;
    for (auto it = dic.begin(); it != dic.end(); ++it) {
        std::vector<OrderItem>& cells = it.value();
        for (size_t i = 0; i < cells.size(); ++i) {
            if (cells[i].Type != GuItemType::CanGetReward) continue;
            AddRewardSimple(GetSimple(it->first, static_cast<int32_t>(i)));
            // Replaces both fields at once with the claimed state that OnClickItem sets in two
            // calls.
            cells[i] = OrderItem(true, GuItemType::CanShowTip);
            claimed = true;
        }
    }
    if (!claimed) {
        Toast(Text(CodeI18NCfg::KungFuToastDes7_Index));
        return;
    }
    // The cells are saved as claimed and announced before the rewards are handed out, so a further
    // click during GetReward finds nothing left to claim.
    _model.SaveData(false);
    _owner.SendEvent(ZodEzuoOrderCanGetEvent{});
    _owner.SendEvent(RefreshZodEzuoOrderViewEvent{});
    GetReward(_oneKeyRewardSimples);
}

// ---- buying a level --------------------------------------------------------------------------

void KungFuZodEzuOrder::OnClickBuyLevelBtn() {
    // Only asks. The conditions are tested after the confirmation, since level, track and YuanBao
    // can change while the alert is open.
    auto param = std::make_shared<Lumo::Game::UI::UIAlertViewParam>();
    param->title = Text(CodeI18NCfg::TipDesc_Index);
    param->content = ViewKit::FormatIndexed(
        Text(CodeI18NCfg::AlertDes2_Index),
        {std::to_string(_haXiaOrderLevelConSumYuanBao), Text(CodeI18NCfg::KungFuOrder_Index)});
    param->btnConfirmText = Text(CodeI18NCfg::SureDesc_Index);
    param->btnCancelText = Text(CodeI18NCfg::CancelDesc_Index);
    const Engine::CancellationToken life = _life.Token();
    param->btnConfirmCallback = [this, life] {
        if (!life.IsCancellationRequested()) OnClickBuyLevelComfirmBtn();
    };
    CompetitionServices::Screens().OpenAlert(std::move(param));
}

// Exactly one level is gained, whatever part of the step was already earned.
void KungFuZodEzuOrder::OnClickBuyLevelComfirmBtn() {
    // The tests run in the order last level, bought track, enough YuanBao. The first that fails
    // shows its own message and ends the call before anything is spent.
    const ZodEzuOrderCfg* next = GetNextZodEzuOrderCfg(GetCurZodEzuOrderCfg());
    if (!next) {
        Toast(Text(CodeI18NCfg::CommonToastDes4_Index));
        return;
    }
    if (!KungFuCompetitionSystem::IsActiveOrder(_model)) {
        Toast(Text(CodeI18NCfg::KungFuOrder_Index) + Text(CodeI18NCfg::CommonToastDes2_Index));
        return;
    }
    const int32_t price = _haXiaOrderLevelConSumYuanBao;
    if (!ItemHelper::IsEnough(ItemFlag::YuanBao, price)) {
        Toast(ReplaceAll(Text(CodeI18NCfg::CommonToastDes1_Index), "{}",
                         ViewKit::ItemNameOfFlag(ItemFlag::YuanBao)));
        return;
    }
    // A price of 0 skips the payment. If the payment fails, the return keeps the experience as it
    // was.
    if (price > 0 && !ItemHelper::UseItem(ItemFlag::YuanBao, price)) return;
    // The model is given the threshold, not the missing part: with 30 experience and a next row at
    // 40 it gets 40, not 10.
    _model.SetBuyLevelZodEzuOrderExpNum(next->RequiredExp);
    _owner.SendEvent(RefreshZodEzuoOrderViewEvent{});
}

// ---- tracks ----------------------------------------------------------------------------------

std::string KungFuZodEzuOrder::PackageOf(const ZodEzuOrderBuyCfg& track) {
    return track.PackageId_Ref ? track.PackageId_Ref->PackageId : std::string();
}

// The primary track is the first row in table order, whatever its id.
bool KungFuZodEzuOrder::IsPrimaryTrack(int32_t buyId) const {
    return !Tracks().empty() && Tracks().front()->Id == buyId;
}

// The guard is on the track ids themselves, which are no level ids; a bought track is not sold
// again this season.
void KungFuZodEzuOrder::OnClickActiveBtn(int32_t id) {
    // CalAllPayGetRewardSimples only adds to the shared list, so the list is reset before it is
    // filled for this track.
    ResetRewardSimples();
    OrderContentData& content = _model.OrderContentData;
    // GetUnLockDicValue answers false both for an unknown id and for a track not yet bought, so
    // the key itself has to be tested first.
    if (!content.GetUnLockDic().count(id)) return;
    if (content.GetUnLockDicValue(id)) {
        Engine::Log::Info("competition: order track " + std::to_string(id) + " is bought already");
        return;
    }
    const cfg::Tables* t = T();
    const ZodEzuOrderBuyCfg* buy = t && t->ZodEzuOrderBuy ? t->ZodEzuOrderBuy->GetOrDefault(id) : nullptr;
    if (!buy) return;
    const std::string packageId = PackageOf(*buy);
    CalAllPayGetRewardSimples(id, packageId);
    const std::string title = Text(CodeI18NCfg::KungFuOrder_Index);
    std::string content2 = Text(CodeI18NCfg::DungeonOrderBuyDes_Index);
    // The order of the replacements matters. The price brings in only a number, and the texts put
    // in for K and {} come later, so an H in them is left alone. Every capital H or K in the
    // template counts as a placeholder.
    content2 = ReplaceAll(content2, "H", std::to_string(GetActivePayValue(packageId)));
    content2 = ReplaceAll(
        content2, "K", Text(IsPrimaryTrack(id) ? CodeI18NCfg::PrimaryDes_Index : CodeI18NCfg::HighDes_Index));
    content2 = ReplaceAll(content2, "{}", title);
    // Added after the replacements, so its letters are not taken for placeholders.
    content2 += "\n" + Text(CodeI18NCfg::OrderCommonDes_Index);
    auto param = std::make_shared<OrderBuyViewParam>();
    param->title = title;
    param->ContentText = std::move(content2);
    param->PackageId = packageId;
    param->ListSimples = _oneKeyRewardSimples;
    PassPurchase::OpenOrderBuyView(std::move(param));
}

// Collects the track's reward from every level, reached or not, as this is what the buy window
// offers. VipExp of the mall item is added if the package is found. The caller resets the list.
void KungFuZodEzuOrder::CalAllPayGetRewardSimples(int32_t id, const std::string& packageId) {
    const bool primary = IsPrimaryTrack(id);
    for (const ZodEzuOrderCfg* row : Rows())
        AddRewardSimple(primary ? &row->PayItemOne : &row->PayItemTwo);
    const cfg::Tables* t = T();
    if (const cfg::MallItemCfg* mall = t && t->MallItem ? t->MallItem->GetOrDefault(packageId) : nullptr)
        AddRewardSimple(&mall->VipExp);
}

int32_t KungFuZodEzuOrder::GetActivePayValue(const std::string& packageId) {
    return PassPurchase::GetActivePayValue(packageId);
}

// Takes the track by its position in the table. The size test avoids reading past the end, and the
// null it gives makes OnBuyActiveEvent do nothing.
void KungFuZodEzuOrder::OnBuyLowActiveEvent(const Payments::OnBuyRewardEvent& e) {
    OnBuyActiveEvent(e, Tracks().size() > 0 ? Tracks()[0] : nullptr);
}

void KungFuZodEzuOrder::OnBuyHightActiveEvent(const Payments::OnBuyRewardEvent& e) {
    OnBuyActiveEvent(e, Tracks().size() > 1 ? Tracks()[1] : nullptr);
}

// A track already bought takes nothing from a repeated delivery of its purchase.
void KungFuZodEzuOrder::OnBuyActiveEvent(const Payments::OnBuyRewardEvent& e, const ZodEzuOrderBuyCfg* cfg) {
    // Ends the call for the handler whose track has another package, so one purchase does not
    // unlock both tracks.
    if (!cfg || e.GetRewardEvent.PackageId != PackageOf(*cfg)) return;
    OrderContentData& content = _model.OrderContentData;
    if (content.GetUnLockDicValue(cfg->Id)) return;
    // The flag must be set before SetCanGetReward, which reads it. The track's cells on all levels
    // reached so far then open together: a purchase at the third row opens three cells.
    content.SetUnLockDicValue(cfg->Id, true);
    SetCanGetReward();
    _model.SaveData(true);
    _owner.SendEvent(ZodEzuoOrderCanGetEvent{});
    _owner.SendEvent(RefreshZodEzuoOrderViewEvent{});
    CompetitionServices::Screens().OpenRewardItemView(e.GetRewardsInfos);
}

// ---- the season ------------------------------------------------------------------------------

void KungFuZodEzuOrder::SetEnterTargetViewValue() {
    OrderContentData& content = _model.OrderContentData;
    // Later entries change nothing until RefreshTime clears the flag at the end of a season, so
    // the start time is not pushed forward by each visit.
    if (content.IsHaveEnterCustoms()) return;
    content.SetIsHaveEnterCustoms(true);
    content.DataTimeRefresh = GetTimeUtilLocalNow();
    _model.InitPosibleRefreshTime();
    _model.SaveData(false);
}

std::string KungFuZodEzuOrder::RefreshShowTime() {
    return ShowTimeString(_model.PosibleRefreshTime);
}

void KungFuZodEzuOrder::RefreshTime(OrderSystem& orderSystem) {
    OrderContentData& content = _model.OrderContentData;
    // Without a running season there is nothing to end, and LastTime is left as it is.
    if (!content.IsHaveEnterCustoms()) return;
    const double now = OrderSystem::EngineTime();
    // This runs as an update listener, so the season is looked at only every 10 seconds of engine
    // time. After a check at 100.0, the calls before 110.0 return here.
    if (now - orderSystem.LastTime < 10.0) return;
    if (GetTimeUtilLocalNow() >= _model.PosibleRefreshTime) {
        // With the competition on screen no new entry will follow, so the next season starts at
        // once. Otherwise the flag is cleared and the next entry starts it through
        // SetEnterTargetViewValue.
        if (CompetitionServices::Screens().IsKungFuCompetitionViewOpen()) {
            content.DataTimeRefresh = GetTimeUtilLocalNow();
            _model.InitPosibleRefreshTime();
        } else {
            content.SetIsHaveEnterCustoms(false);
        }
        // Cells, tracks and picks go back before the experience does, so the experience event
        // reopens exactly the free cells of the levels a new season starts with.
        ReSetOrderItemDicAndUnLockDic();
        _model.ResetZodEzuOrderExpNum();
        _owner.SendEvent(RefreshZodEzuoOrderViewEvent{});
        _model.SaveData(false);
    }
    // Set after every check, whether or not the season ended, to start the next 10 seconds.
    orderSystem.LastTime = now;
}

void KungFuZodEzuOrder::ReSetOrderItemDicAndUnLockDic() {
    OrderContentData& content = _model.OrderContentData;
    ReSetItemDic(content.GetOrderItemDic());
    // The key list is a copy, and only values are written, so every track stays in the map and can
    // be bought again.
    for (int32_t id : content.GetUnLockDicKeyList())
        content.SetUnLockDicValue(id, false);
    // A pick is written into the config row itself, so emptying the saved map alone would leave
    // last season's artifact there. Id 0 makes the slot unchosen again and the amount is kept.
    // Rows without a pick are not touched, which protects fixed rewards.
    for (const auto& [id, pick] : _model.GetGetArtifactSelectRewardDic())
        if (const ZodEzuOrderCfg* row = Row(id)) row->SetPayItemTwo({0, row->PayItemTwo.Num});
    // Cleared only after the loop, as its keys say which rows to put back.
    _model.GetGetArtifactSelectRewardDic().clear();
    for (const auto& [id, pick] : _model.GetGetArtifactSelectPrimaryRewardDic())
        if (const ZodEzuOrderCfg* row = Row(id)) row->SetPayItemOne({0, row->PayItemOne.Num});
    _model.GetGetArtifactSelectPrimaryRewardDic().clear();
}

void KungFuZodEzuOrder::InitArtifactSelectReward() {
    const int32_t exp = _model.ZodEzuOrderExpNum();
    // One pass over the rows per track; `high` selects both the slot that is read and the setter
    // that is used.
    const auto apply = [&](const ArtifactPickMap& picks, bool high) {
        size_t filled = 0;
        for (const ZodEzuOrderCfg* row : Rows()) {
            if (filled >= picks.size()) return;
            const cfg::item::Simple& slot = high ? row->PayItemTwo : row->PayItemOne;
            // A slot that already has an item is skipped, so neither a fixed reward nor an earlier
            // pick is overwritten.
            if (row->RequiredExp > exp || slot.Id != 0) continue;
            auto pick = picks.find(row->Id);
            const auto item = _owner.IndexSimpleListValue(pick == picks.end() ? 0 : pick->second);
            // An id no longer in the artifact list leaves the slot unchosen, and the player can
            // pick again.
            if (!item) continue;
            if (high)
                row->SetPayItemTwo(*item);
            else
                row->SetPayItemOne(*item);
            // Counts placed picks only, so the loop stops early once all of them have found their
            // row.
            ++filled;
        }
    };
    apply(_model.GetGetArtifactSelectRewardDic(), true);
    apply(_model.GetGetArtifactSelectPrimaryRewardDic(), false);
}

bool KungFuZodEzuOrder::IsCanGetReward() {
    ChapterModle* chapters = _owner.GetModel<ChapterModle>();
    const int32_t unlock = V() ? V()->KungFuCompetitionUnlockChapter : 0;
    // No claim is announced before the unlock chapter is passed or while paying is disabled, even
    // if cells are open.
    if (!chapters || chapters->GetPassHighestChapter() < unlock || !StaticHelper::IsCanPay) return false;
    const OrderContentData& content = _model.OrderContentData;
    for (const ZodEzuOrderCfg* row : Rows())
        for (int32_t i = 0; i < 3; ++i)
            if (content.GetOrderItemDicType(row->Id, i) == GuItemType::CanGetReward) return true;
    return false;
}

} // namespace Game::Runtime
