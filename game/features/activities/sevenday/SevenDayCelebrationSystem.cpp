/*
 * Runs the celebration on top of its model. Progress reports, watched ads, mall purchases and the
 * update poll come in through handlers set up in OnInit; each changes the model, saves it and
 * tells the screens through events. Player actions (claiming a task or node, buying a bag) first
 * test the model's flags, then grant and show the items. The handlers use the model without a null
 * check, which holds because OnInit registers them only after finding it. Days are counted from 1
 * in the model but from 0 in the task rows.
 */
#include "game/features/activities/sevenday/SevenDayCelebrationSystem.h"

#include <charconv>
#include <cmath>

#include "config/ConfigManager.h"
#include "config/records/Enums.h"
#include "config/tables/artifacts/ArtifactTables.h"
#include "config/tables/events/EventTables.h"
#include "config/tables/mall/MallTables.h"
#include "config/tables/shop/ShopTables.h"
#include "config/text/CodeI18N.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/update/UpdateManager.h"
#include "framework/utils/TimeUtil.h"
#include "game/common/CommonServices.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/equipment/gear/EquipSystem.h"
#include "game/features/growth/artifacts/ArtifactSystem.h"
#include "game/features/growth/heroes/UpGradeSystem.h"
#include "game/features/home/HomeNeighbours.h"
#include "game/features/payment/PushCardSystem.h"
#include "game/features/stages/ChapterSystem.h"
#include "game/features/stages/dungeons/DungeonSystem.h"

namespace Game::Runtime {

namespace {
using cfg::CodeI18NCfg;
using cfg::Tasks::TaskConType;
using Lumo::Utils::DateTime;
using Lumo::Utils::TimeUtil;
using ViewKit::Text;

const cfg::Tables* T() {
    return ConfigManager::Tables();
}

// The whole text must be a number that fits 32 bits: "120" gives 120, while "120a", "a120", an
// empty text and an overflowing number give none.
std::optional<int32_t> Decimal(const std::string& text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || p != end || text.empty()) return std::nullopt;
    return value;
}

// The display callback may be unset; then the rewards are simply not shown, as granting happens
// elsewhere.
void ShowRewards(const std::vector<ItemExtend>& rewards) {
    if (auto& show = CommonServices::ShowRewardItems()) show(rewards);
}
} // namespace

// Everything that holds a pointer to this system is cut here. The mall hooks have no registration
// to drop, so they share the _alive flag and do nothing once it is false.
SevenDayCelebrationSystem::~SevenDayCelebrationSystem() {
    *_alive = false;
    for (auto& r : _registrations)
        if (r) r->Unregister();
    // The update manager is left alone while the application quits.
    if (!Lumo::Manager::UpdateManager::IsApplicationQuit())
        if (auto* update = Lumo::Manager::UpdateManager::Instance()) update->RemoveUpdateListener(_poll);
    HomeNeighbours::Get().IsNotSevenCelDayTime = nullptr;
}

void SevenDayCelebrationSystem::OnInit() {
    // Starts the interval now, so the first day check comes kPollSeconds after this call and not
    // on the first update.
    _lastTime = Engine::Time::GameTime();
    _model = GetModel<SevenDayCelebrationModel>();
    if (!_model) {
        Engine::Log::Error("SevenDayCelebrationSystem: the celebration model is missing");
        return;
    }
    _registrations.push_back(Lumo::Event::TypeEventSystem::Global().Register<RecordTaskProgressEvent>(
        Lumo::Action<const RecordTaskProgressEvent&>(this, &SevenDayCelebrationSystem::OnTaskProgress)));
    _registrations.push_back(RegisterEvent<SuccessWatchAdEvent>(
        Lumo::Action<const SuccessWatchAdEvent&>([this](const SuccessWatchAdEvent&) {
            _model->RecordTaskProgress(TaskConType::WatchAd, 1, std::nullopt, true, false);
        })));
    // The hooks copy the shared pointer, not the member, so the flag can still be read after this
    // system is destroyed.
    std::shared_ptr<bool> alive = _alive;
    CommonServices::Mall().RegisterGetRewardEvent(
        [this, alive](GetRewardEvent& e) {
            if (*alive) BeforeBuyResEvent(e);
        },
        [this, alive](const Payments::OnBuyRewardEvent& e) {
            if (*alive) OnBuyDayGiftEvent(e);
        });
    // Kept as a member because the destructor must pass the same action to remove it.
    _poll = Lumo::Action<>(this, &SevenDayCelebrationSystem::NewDay);
    if (auto* update = Lumo::Manager::UpdateManager::Instance()) update->AddUpdateListener(_poll);
    HomeNeighbours::Get().IsNotSevenCelDayTime = [this] { return IsNotSevenCelDayTime(); };
    // Comes after the progress listener is registered, so reports raised by the systems asked here
    // can reach the model.
    InitCelTask();
    Engine::Log::Info("SevenDayCelebrationSystem: day " + std::to_string(_model->CurLoginDay) + ", ends " +
                      TimeUtil::ToISO8601String(_model->PosibleRefreshTime));
}

void SevenDayCelebrationSystem::OnTaskProgress(const RecordTaskProgressEvent& e) {
    _model->RecordTaskProgress(static_cast<TaskConType>(e.ConType), e.Value, e.ConnectTargetId, e.IsSaveData,
                               e.IsJudgeMaxNum);
}

// Asks the other systems for what the player has already achieved. The flag was saved as true on
// the first start and is cleared only at the end, so a start broken off in between asks again.
void SevenDayCelebrationSystem::InitCelTask() {
    if (!_model || !_model->IsFirstEnter) return;
    if (auto* s = GetSystem<EquipSystem>()) s->InitEquipLevelOrStartTask();
    if (auto* s = GetSystem<ArtifactSystem>()) s->InitArtifactTask();
    if (auto* s = GetSystem<ChapterSystem>()) s->InitPassChapterTask();
    if (auto* s = GetSystem<UpGradeSystem>()) s->InitUpGradeCelTask();
    if (auto* s = GetSystem<DungeonSystem>()) s->InitPassCustomsTask();
    _model->SetIsFirstEnter();
}

std::vector<const CelTask*> SevenDayCelebrationSystem::GetCelTask() const {
    std::vector<const CelTask*> out;
    if (!_model) return out;
    // A row's Type counts from 0 and the chosen day from 1, so Type 2 belongs to day 3. The
    // returned pointers lead into the model's map and last until its next Sort.
    for (const auto& [id, task] : _model->Tasks())
        if (task.Cfg && static_cast<int32_t>(task.Cfg->Type) + 1 == _model->CurClickCelDay())
            out.push_back(&task);
    return out;
}

std::vector<const cfg::CelebrationGiftBag*> SevenDayCelebrationSystem::GetCelebrationGiftBags() const {
    std::vector<const cfg::CelebrationGiftBag*> out;
    const cfg::Tables* t = T();
    if (!_model || !t || !t->CelebrationGift) return out;
    const auto& rows = t->CelebrationGift->DataList();
    // The day picks the row by its position in the table, not by its id: day 1 is row 0. A day
    // beyond the table gives an empty list.
    const int32_t index = _model->CurClickCelDay() - 1;
    if (index < 0 || static_cast<size_t>(index) >= rows.size()) return out;
    for (const cfg::CelebrationGiftBag& bag : rows[static_cast<size_t>(index)]->CelebrationGiftBag)
        out.push_back(&bag);
    return out;
}

// Claims a reached task of an open day. With CurLoginDay 2, Type 1 (day 2) passes and Type 2 (day
// 3) is refused.
void SevenDayCelebrationSystem::ReceiveReward(int32_t taskId) {
    CelTask* task = _model ? _model->GetTaskById(taskId) : nullptr;
    if (!task || !task->Cfg || task->Cfg->TargetValueAndReward.empty()) {
        Engine::Log::Warning("SevenDayCelebrationSystem: no celebration task " + std::to_string(taskId));
        return;
    }
    // A claimed task, or one of a day not open yet, is refused: a repeated claim grants once.
    if (!task->IsReached() || task->Base.IsFinish ||
        static_cast<int32_t>(task->Cfg->Type) >= _model->CurLoginDay)
        return;
    if (task->Cfg->TaskCondition == TaskConType::Login)
        Lumo::Event::TypeEventSystem::Global().Send(PushCardDataEvent{cfg::PushCardType::DayLogin, {}});
    // Set before AddItem, and the task pointer is not used after it: a progress report raised by
    // the grant would run Sort and leave the pointer dangling. The reward reference stays valid
    // because it lies in the config row, not in the task.
    task->Base.IsFinish = true;
    const cfg::item::Simple& reward = task->Cfg->TargetValueAndReward.front().Reward;
    std::vector<ItemExtend> granted;
    ItemHelper::AddItem(reward.Id, reward.Num, &granted, true);
    SendEvent(DayTaskProcessChangeEvent{});
    // The claimed task now ranks as finished, so the order is rebuilt before the save and before
    // the screen is told to redraw.
    _model->Sort();
    _model->SaveData();
    ShowRewards(granted);
    SendEvent(SevenDayCelebration::RefreshUIEvent{});
}

void SevenDayCelebrationSystem::ShowTips(int32_t itemId) {
    if (const ItemCfg* item = ItemHelper::GetItemCfg(itemId)) ItemHelper::ShowItem(item->ID, item->Type, 1);
}

const cfg::CelebrationGiftBag* SevenDayCelebrationSystem::GetCfg(const std::string& packageId) {
    const cfg::Tables* t = T();
    const std::optional<int32_t> id = Decimal(packageId);
    if (!id || !t || !t->CelebrationGift) return nullptr;
    for (const cfg::CelebrationGiftCfg* row : t->CelebrationGift->DataList())
        for (const cfg::CelebrationGiftBag& bag : row->CelebrationGiftBag)
            if (bag.IsNeedPay && bag.PackageId == *id) return &bag;
    return nullptr;
}

// Adds the bag's items to the reward list the mall is preparing; a package that is not a
// celebration bag leaves the event unchanged.
void SevenDayCelebrationSystem::BeforeBuyResEvent(GetRewardEvent& e) const {
    const cfg::CelebrationGiftBag* bag = GetCfg(e.PackageId);
    if (!bag) return;
    for (const cfg::item::Simple& item : bag->ItemList)
        e.RewardsInfos.push_back({item.Id, item.Num});
}

// Nothing is added to the player here: the event carries the rewards of the purchase, so the bag
// is only marked as bought and the list shown.
void SevenDayCelebrationSystem::OnBuyDayGiftEvent(const Payments::OnBuyRewardEvent& e) {
    if (const cfg::CelebrationGiftBag* bag = GetCfg(e.GetRewardEvent.PackageId))
        GetReward(bag->GiftBagId, e.GetRewardsInfos);
}

// Handles both kinds of bag. A money purchase only starts here and is finished in
// OnBuyDayGiftEvent, while a bag priced in items is spent, granted and marked in this call. A bag
// the model does not know, or one with neither kind of price, does nothing.
void SevenDayCelebrationSystem::OnClickBuyGift(const cfg::CelebrationGiftBag& bag) {
    if (!_model) return;
    const auto& bought = _model->DayGiftReward();
    auto it = bought.find(bag.GiftBagId);
    if (it == bought.end()) return;
    if (it->second) {
        StaticHelper::ShowToast(Text(CodeI18NCfg::HasBuyDesc_Index));
        return;
    }
    if (bag.IsNeedPay) {
        const cfg::Tables* t = T();
        // The bag's package id is the key of the card row, and the card's own PackageId is what
        // the mall is asked to sell. The bag stays unmarked, so a purchase that is not completed
        // leaves it on offer.
        const auto* card = bag.PackageId && t && t->Card ? t->Card->GetOrDefault(*bag.PackageId) : nullptr;
        if (!card) {
            Engine::Log::Error("SevenDayCelebrationSystem: gift bag " + std::to_string(bag.GiftBagId) +
                               " has no card row");
            return;
        }
        CommonServices::Mall().PayBuyProduct(card->PackageId);
        return;
    }
    if (!bag.CurPriceSimple) return;
    const cfg::item::Simple& price = *bag.CurPriceSimple;
    // Spent by id, and granted only when the spend went through.
    if (!ItemHelper::IsEnough(price.Id, price.Num) || !ItemHelper::UseItem(price.Id, price.Num)) {
        // The toast names the item that is lacking; without an item row the name is left blank.
        const ItemCfg* item = ItemHelper::GetItemCfg(price.Id);
        StaticHelper::ShowToast(ViewKit::ReplaceAll(Text(CodeI18NCfg::CommonToastDes1_Index), "{}",
                                                    item ? item->Name : std::string()));
        return;
    }
    std::vector<ItemExtend> granted;
    ItemHelper::AddItems(bag.ItemList, &granted);
    GetReward(bag.GiftBagId, granted);
}

// The shared end of both purchase paths. The mark is set and saved before the event, so the
// redrawn screen already finds the bag bought.
void SevenDayCelebrationSystem::GetReward(int32_t giftBagId, const std::vector<ItemExtend>& rewards) {
    _model->SetGiftValue(giftBagId, true);
    _model->SaveData();
    SendEvent(SevenDayCelebration::RefreshUIEvent{});
    ShowRewards(rewards);
}

// Called on each update but works at most once per kPollSeconds. It moves the celebration to the
// current calendar day, and does nothing once the end is reached or while the date is unchanged.
void SevenDayCelebrationSystem::NewDay() {
    const double game = Engine::Time::GameTime();
    if (game - _lastTime < kPollSeconds) return;
    _lastTime = game;
    const DateTime now = SevenDayCelebrationModel::GetLocalTime();
    if (!(now < _model->PosibleRefreshTime) || TimeUtil::IsSameDay(_model->DataTimeRefresh, now)) return;
    // A clock set back before the last day change leaves the day as it is: counted from the end,
    // an earlier date would give a day before the first.
    if (now < _model->DataTimeRefresh) return;
    // The day is counted back from the fixed end, so days without a start are skipped correctly.
    // With the end at midnight of the 17th, 09:00 on the 12th leaves 4.6 days, floored to 4, and 7
    // - 4 gives day 3.
    const int32_t daysLeft = static_cast<int32_t>(std::floor((_model->PosibleRefreshTime - now).TotalDays()));
    _model->SetCurLoginDay(7 - daysLeft, now);
    // One login is counted per day change, however many days were missed: going from day 2 to day
    // 5 adds 1. The new day is set first because IsCanGetReward compares against it, and saving is
    // left to the next line so that day and progress are written together.
    _model->RecordTaskProgress(TaskConType::Login, 1, std::nullopt, false, false);
    _model->SaveData();
    Engine::Log::Info("SevenDayCelebrationSystem: day " + std::to_string(_model->CurLoginDay));
    SendEvent(SevenDayCelebration::RefreshUIEvent{});
    SendEvent(DayTaskProcessChangeEvent{});
}

// Splits the seconds left into days, hours and minutes and drops the rest: 93784 s is 1 day, 2
// hours and 3 minutes, with 4 s lost. Without a model, or after the end, all three parts are 0.
std::string SevenDayCelebrationSystem::RefreshShowTime() const {
    const std::string label = Text(CodeI18NCfg::ActivityRemainTime_Index), d = Text(CodeI18NCfg::Day_Index),
                      h = Text(CodeI18NCfg::Hour_Index), m = Text(CodeI18NCfg::Minute_Index);
    const std::string head = "<color=#FFEBAA>" + label + "：</color>";
    const int64_t span =
        _model ? static_cast<int64_t>(std::floor(
                     (_model->PosibleRefreshTime - SevenDayCelebrationModel::GetLocalTime()).TotalSeconds()))
               : 0;
    if (span <= 0) return head + "0" + d + "0" + h + "0" + m;
    return head + std::to_string(span / 86400) + d + std::to_string(span % 86400 / 3600) + h +
           std::to_string(span % 3600 / 60) + m;
}

int32_t SevenDayCelebrationSystem::GetAllTaskNum() {
    const cfg::Tables* t = T();
    return t && t->CelebrationTask ? static_cast<int32_t>(t->CelebrationTask->DataList().size()) : 0;
}

// Counts claimed tasks, since IsFinish is set by ReceiveReward; a task that is reached but
// unclaimed does not move the node progress.
int32_t SevenDayCelebrationSystem::GetFinishTaskNum() const {
    int32_t n = 0;
    if (_model)
        for (const auto& [id, task] : _model->Tasks())
            n += task.Base.IsFinish ? 1 : 0;
    return n;
}

// Places a node along the bar in proportion to its goal: 21 of 70 tasks on a width of 600 gives x
// = 180. An empty task table gives x = 0 and avoids dividing by zero.
Engine::Vector3 SevenDayCelebrationSystem::CalPozition(const cfg::TaskNodeRewardCfg& cfg, float width,
                                                       float y) {
    const int32_t all = GetAllTaskNum();
    return {all > 0 ? static_cast<float>(cfg.TargetFinishTaskNum) * width / static_cast<float>(all) : 0.f, y,
            0.f};
}

void SevenDayCelebrationSystem::OnClickNodeRewardItem(const cfg::TaskNodeRewardCfg& cfg) {
    if (!_model) return;
    auto it = _model->TaskNodeReward().find(cfg.Id);
    const bool taken = it != _model->TaskNodeReward().end() && it->second;
    // A node that is out of reach or already taken shows its item's details in place of a grant.
    if (GetFinishTaskNum() < cfg.TargetFinishTaskNum || taken) {
        ShowTips(cfg.Rewardtem.Id);
        return;
    }
    // Taken and saved before the grant: a second tap shows the tips.
    _model->SetTaskNodeReward(cfg.Id, true);
    _model->SaveData();
    std::vector<ItemExtend> granted;
    ItemHelper::AddItem(cfg.Rewardtem.Id, cfg.Rewardtem.Num, &granted, true);
    SendEvent(SevenDayCelebration::RefreshUIEvent{});
    ShowRewards(granted);
}

// True means the celebration is closed: payment is off, the model is missing or the end has
// passed. The home screen asks this through the callback set in OnInit.
bool SevenDayCelebrationSystem::IsNotSevenCelDayTime() const {
    return !StaticHelper::IsCanPay || !_model ||
           SevenDayCelebrationModel::GetLocalTime() > _model->PosibleRefreshTime;
}

// The first node reward that is an artifact decides the result, with the item id used as the
// artifact id. If that artifact has no row the answer is none, and later nodes are not tried.
std::optional<std::string> SevenDayCelebrationSystem::GetSBSpineName() {
    const cfg::Tables* t = T();
    if (!t || !t->TaskNodeReward || !t->Artifact) return std::nullopt;
    for (const cfg::TaskNodeRewardCfg* row : t->TaskNodeReward->DataList()) {
        const ItemCfg* item = ItemHelper::GetItemCfg(row->Rewardtem.Id);
        if (!item || item->Type != static_cast<int32_t>(cfg::ItemType::Artifact)) continue;
        const auto* artifact = t->Artifact->GetOrDefault(item->ID);
        return artifact ? std::optional<std::string>(artifact->AnimationAsset) : std::nullopt;
    }
    return std::nullopt;
}

// Tells whether a day holds a reward to claim, with the same open-day test as ReceiveReward. The
// day counts from 0 here, so value 0 is open from CurLoginDay 1.
bool SevenDayCelebrationSystem::IsCanGetReward(cfg::CelTaskType day) const {
    if (!StaticHelper::IsCanPay || !_model || static_cast<int32_t>(day) >= _model->CurLoginDay) return false;
    for (const auto& [id, task] : _model->Tasks())
        if (task.Cfg && task.Cfg->Type == day && task.IsReached() && !task.Base.IsFinish) return true;
    return false;
}

std::vector<cfg::item::Simple>& SevenDayCelebrationSystem::GetItemList(std::vector<cfg::item::Simple>& list,
                                                                       const cfg::CelebrationGiftBag& bag) {
    list.insert(list.end(), bag.ItemList.begin(), bag.ItemList.end());
    const cfg::Tables* t = T();
    // Mall rows are keyed by text, hence the conversion of the package id. Without such a row only
    // the bag's items are appended, and whatever the list held before stays in front.
    if (bag.IsNeedPay && bag.PackageId && t && t->MallItem)
        if (const auto* mall = t->MallItem->GetOrDefault(std::to_string(*bag.PackageId)))
            list.push_back(mall->VipExp);
    return list;
}

} // namespace Game::Runtime
