/*
 * Keeps two reward tracks in step with chapter progress and purchases, and carries out their
 * claims. Chapter events and mall deliveries both end in SetCanGetReward, which raises level
 * states in GrowthUpModel; the click handlers grant a level's items, close its state again and
 * pass through AfterClaim, which saves and tells the views. Event paths name their track, while
 * the view-facing methods work on the model's CurGUOrderType. OnInit has to run first to fetch the
 * models, and until then the public methods return zero, null, false, an empty list or main-track
 * defaults, or do nothing.
 */
#include "game/features/payment/GrowthUpSystem.h"

#include <memory>
#include <utility>

#include "config/ConfigManager.h"
#include "config/tables/mall/MallTables.h"
#include "config/text/CodeI18N.h"
#include "game/common/CommonEvents.h"
#include "game/common/CommonServices.h"
#include "game/common/ItemHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/home/HomeNeighbours.h"
#include "game/features/payment/GrowthUpModel.h"
#include "game/features/payment/PassPurchase.h"
#include "game/features/payment/views/GrowthUpItemHelper.h"
#include "game/features/payment/views/PayViewTerms.h"
#include "game/features/stages/ChapterModle.h"
#include "game/features/stages/chapters/EliteChapterModel.h"

namespace Game::Runtime {

using cfg::GUOrderType;
using ViewKit::ReplaceAll;
using ViewKit::Text;

namespace {

constexpr GUOrderType kTracks[] = {GUOrderType::HolyFireToken, GUOrderType::EliteToken};
constexpr const char* kChapterColour = "<color=#AB4B34>{0}</color>";

std::string Chapter(int32_t n) {
    return ViewKit::FormatIndexed(kChapterColour, {std::to_string(n)});
}

} // namespace

GrowthUpSystem::~GrowthUpSystem() {
    // No handle is kept for the mall hook registered in OnInit, so the cancelled token is what
    // stops a later delivery from calling into a destroyed system.
    _life.Cancel();
    // The callback holds this and would dangle if it stayed set.
    HomeNeighbours::Get().GrowthUpIsNotGetAll = nullptr;
    for (auto& r : _registrations)
        if (r) r->Unregister();
}

// The models are fetched before anything is registered, because the callbacks read them as soon as
// they fire.
void GrowthUpSystem::OnInit() {
    _model = GetModel<GrowthUpModel>();
    _chapterModle = GetModel<ChapterModle>();
    _eliteChapterModel = GetModel<EliteChapterModel>();
    HomeNeighbours::Get().GrowthUpIsNotGetAll = [this] { return IsNotGetAll(); };
    _registrations.push_back(RegisterEvent<ChapterMaxChangeEvent>(
        Lumo::Action<const ChapterMaxChangeEvent&>([this](const ChapterMaxChangeEvent&) {
            // States are raised before the event goes out, so a listener that reads them on the
            // event already sees the new chapter's levels as claimable.
            SetCanGetReward(GUOrderType::HolyFireToken);
            SendEvent(GrowthUpCanGetEvent{});
        })));
    _registrations.push_back(RegisterEvent<EliteChapterMaxChangeEvent>(
        Lumo::Action<const EliteChapterMaxChangeEvent&>([this](const EliteChapterMaxChangeEvent&) {
            SetCanGetReward(GUOrderType::EliteToken);
            SendEvent(EliteTokenCanGetEvent{});
        })));
    // One hook for every fund package: a delivery unlocks its tier once.
    const Engine::CancellationToken life = _life.Token();
    // The token is captured by value and checked first, so a call after destruction returns
    // without touching this.
    CommonServices::Mall().RegisterGetRewardEvent(nullptr, [this, life](const Payments::OnBuyRewardEvent& e) {
        if (!life.IsCancellationRequested()) OnBuyGrowthUpEvent(e);
    });
}

// Every type other than HolyFireToken is read from the elite model. A missing model counts as 0
// chapters passed, which leaves levels with a positive ChapterLevel unreached.
int32_t GrowthUpSystem::GetMaxPassChapter(GUOrderType type) const {
    if (type == GUOrderType::HolyFireToken) return _chapterModle ? _chapterModle->GetPassHighestChapter() : 0;
    return _eliteChapterModel ? _eliteChapterModel->GetPassHighestChapter() : 0;
}

// The elite model gives a config id here, which has to be converted to a chapter number before it
// can be compared with the chapter ranges of the packages.
int32_t GrowthUpSystem::CurrentChapter(GUOrderType type) const {
    if (type == GUOrderType::HolyFireToken) return _chapterModle ? _chapterModle->HighestChapter() : 0;
    return _eliteChapterModel
               ? EliteChapterModel::ChapterCfgIdToChapterId(_eliteChapterModel->EliteHighestChapter())
               : 0;
}

int32_t GrowthUpSystem::LastChapter(GUOrderType type) const {
    if (type == GUOrderType::HolyFireToken) return _chapterModle ? _chapterModle->GetMaxChapter() : 0;
    return _eliteChapterModel ? _eliteChapterModel->GetMaxChapter() : 0;
}

// The free side checks the chapter again as well as the state, while the paid side relies on the
// state alone, since SetCanGetReward sets it after checking both chapter and purchase. Levels
// without a saved state are skipped.
bool GrowthUpSystem::IsHolyFireTokenCanGetReward(GUOrderType type) const {
    if (!_model) return false;
    const int32_t passed = GetMaxPassChapter(type);
    const auto& states = _model->GetItemDic(type);
    for (const cfg::GrowthUpCfg* level : _model->Levels(type)) {
        auto it = states.find(level->ID);
        if (it == states.end()) continue;
        if (passed >= level->ChapterLevel && it->second.NoPayItemType == GuItemType::CanGetReward)
            return true;
        if (it->second.PayItemType == GuItemType::CanGetReward) return true;
    }
    return false;
}

// Only the two claimed flags count, not the chapter reached: a level whose free reward is taken
// but whose paid one is not still makes this true, even when no package was bought.
bool GrowthUpSystem::IsNotGetAll() const {
    if (!PayViewTerms::IsCanPay() || !_model) return false;
    for (GUOrderType type : kTracks)
        for (const auto& [id, item] : _model->GetItemDic(type))
            if (!item.NoPayItemIsGet || !item.PayItemIsGet) return true;
    return false;
}

float GrowthUpSystem::CalProcess(int32_t passed, int32_t chapter, int32_t nextChapter) {
    return PassProgress::CalProcess(passed, chapter, nextChapter);
}

const std::vector<const cfg::GrowthUpCfg*>& GrowthUpSystem::GetShowList() const {
    // The function returns a reference, so the empty list must outlive the call when there is no
    // model.
    static const std::vector<const cfg::GrowthUpCfg*> none;
    return _model ? _model->Levels(_model->CurGUOrderType) : none;
}

// Matches by ID, so the argument may be a copy of the row. A level outside the current track gives
// null, just as the last one does.
const cfg::GrowthUpCfg* GrowthUpSystem::GetNewGrowthUpCfg(const cfg::GrowthUpCfg& level) const {
    const auto& list = GetShowList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->ID == level.ID) return i + 1 < list.size() ? list[i + 1] : nullptr;
    return nullptr;
}

// Without a purchase the first package is offered. Afterwards the one following the bought package
// comes up, but not before the bought range has been played through; packages are therefore
// expected in ascending chapter order.
const cfg::GrowthUpBuyCfg* GrowthUpSystem::GetCurShowGrowthUpBuyCfg() const {
    if (!_model) return nullptr;
    const GUOrderType type = _model->CurGUOrderType;
    const auto& packages = _model->Packages(type);
    if (packages.empty()) return nullptr;
    const cfg::GrowthUpBuyCfg* bought = _model->BoughtCfg(type);
    if (!bought) return packages.front();
    for (size_t i = 0; i < packages.size(); ++i) {
        // This compares addresses, so BoughtCfg and Packages must hand out the same row objects;
        // otherwise the loop finds nothing and no package is offered.
        if (packages[i] != bought) continue;
        if (i + 1 >= packages.size()) return nullptr;
        const cfg::GrowthUpBuyCfg* next = packages[i + 1];
        // For example, with ranges 1 to 10 and 11 to 20 and the first one bought, the second is
        // offered once CurrentChapter is at least 10, provided LastChapter is at least 11.
        if (LastChapter(type) >= next->MinUnLockChapter && CurrentChapter(type) >= bought->MaxUnLockChapter)
            return next;
        return nullptr;
    }
    return nullptr;
}

int32_t GrowthUpSystem::GetActivePayValue(const std::string& packageId) const {
    return PassPurchase::GetActivePayValue(packageId);
}

void GrowthUpSystem::SendCanGet(GUOrderType type) {
    if (type == GUOrderType::HolyFireToken)
        SendEvent(GrowthUpCanGetEvent{});
    else
        SendEvent(EliteTokenCanGetEvent{});
}

// Callers have checked _model and written the new states already, so the save holds the claim and
// the views refresh from the final values.
void GrowthUpSystem::AfterClaim() {
    _model->SaveData();
    SendEvent(RefreshGrowthUpItemEvent{});
    SendEvent(RefreshGiftRechargeEvent{});
    SendCanGet(_model->CurGUOrderType);
}

// The clicked entry matters only for the tip; a claim grants the whole FreeItem list of the level.
void GrowthUpSystem::OnClickNoPayItem(const cfg::GrowthUpCfg& level, const cfg::item::Simple& entry) {
    if (!_model) return;
    if (_model->GetNoPayItemTypeInDic(level.ID) == GuItemType::CanShowTip) {
        PassPurchase::ShowTips(entry.Id);
        return;
    }
    std::vector<ItemExtend> granted;
    ItemHelper::AddItems(level.FreeItem, &granted);
    CommonServices::ShowRewardItems()(granted);
    // CanShowTip sends the next click to the tip branch instead of a second grant, and the claimed
    // flag set next keeps SetCanGetReward from making the reward claimable again. Both are needed.
    _model->SetNoPayItem(_model->CurGUOrderType, level.ID, GuItemType::CanShowTip);
    _model->SetNoPayItemIsGet(level.ID);
    AfterClaim();
}

void GrowthUpSystem::OnClickPayItem(const cfg::GrowthUpCfg& level, const cfg::item::Simple& entry) {
    if (!_model) return;
    const GUOrderType type = _model->CurGUOrderType;
    // The purchase is checked here besides the state, so a level not covered by the bought package
    // shows its tip whatever its state says.
    if (!_model->IsCanPayItemUnLock(type, level) ||
        _model->GetPayItemTypeInDic(level.ID) == GuItemType::CanShowTip) {
        PassPurchase::ShowTips(entry.Id);
        return;
    }
    std::vector<ItemExtend> granted;
    ItemHelper::AddItems(level.PayItems, &granted);
    CommonServices::ShowRewardItems()(granted);
    _model->SetPayItem(type, level.ID, GuItemType::CanShowTip);
    _model->SetPayItemIsGet(level.ID);
    AfterClaim();
}

// Reads the levels of the current track, so the package has to belong to that track.
std::vector<cfg::item::Simple>
GrowthUpSystem::CalAllPayGetRewardSimples(const cfg::GrowthUpBuyCfg& package) const {
    std::vector<cfg::item::Simple> list;
    for (const cfg::GrowthUpCfg* level : GetShowList()) {
        // Both ends of the range are included: a package for 11 to 20 takes in levels 11 and 20.
        if (level->ChapterLevel < package.MinUnLockChapter || level->ChapterLevel > package.MaxUnLockChapter)
            continue;
        for (const cfg::item::Simple& entry : level->PayItems) {
            bool merged = false;
            // Entries keep first-seen order. If one level pays 100 of item 7 and a later one 50,
            // the list holds a single entry of 150.
            for (cfg::item::Simple& have : list)
                if (have.Id == entry.Id) {
                    have.Num += entry.Num;
                    merged = true;
                    break;
                }
            if (!merged) list.emplace_back(entry.Id, entry.Num);
        }
    }
    const cfg::Tables* t = ConfigManager::Tables();
    if (const cfg::MallItemCfg* mall =
            t && t->MallItem ? t->MallItem->GetOrDefault(package.PackageId) : nullptr)
        list.push_back(mall->VipExp);
    return list;
}

void GrowthUpSystem::OnClickActiveBtn() {
    const cfg::GrowthUpBuyCfg* package = GetCurShowGrowthUpBuyCfg();
    // A null package also covers a missing _model, which is used unchecked from here on.
    if (!package) return;
    const bool main = _model->CurGUOrderType == GUOrderType::HolyFireToken;
    const std::string title =
        Text(main ? cfg::CodeI18NCfg::HolyFireTokenBtn_Index : cfg::CodeI18NCfg::EliteTokenBtn_Index);
    std::string content = Text(cfg::CodeI18NCfg::GrowthOrderBuyDes_Index);
    content = ReplaceAll(content, "H", std::to_string(GetActivePayValue(package->PackageId)));
    content = ReplaceAll(content, "I", Chapter(package->MinUnLockChapter));
    content = ReplaceAll(content, "-", "<color=#AB4B34>-</color>");
    content = ReplaceAll(content, "J", Chapter(package->MaxUnLockChapter));
    // The title goes in last and the common text is appended afterwards, so letters or dashes
    // inside them are not taken for placeholders.
    content = ReplaceAll(content, "K", title);
    content += "\n" + Text(cfg::CodeI18NCfg::OrderCommonDes_Index);
    auto param = std::make_shared<OrderBuyViewParam>();
    param->title = title;
    param->ContentText = std::move(content);
    param->PackageId = package->PackageId;
    param->ListSimples = CalAllPayGetRewardSimples(*package);
    PassPurchase::OpenOrderBuyView(std::move(param));
}

// The mall calls this for each delivered package; those not found in the GrowthUpBuy table are
// ignored. If several rows share a PackageId, the last one counts.
void GrowthUpSystem::OnBuyGrowthUpEvent(const Payments::OnBuyRewardEvent& e) {
    if (!_model) return;
    const cfg::Tables* t = ConfigManager::Tables();
    const cfg::GrowthUpBuyCfg* package = nullptr;
    if (t && t->GrowthUpBuy)
        for (const cfg::GrowthUpBuyCfg* row : t->GrowthUpBuy->DataList())
            if (row->PackageId == e.GetRewardEvent.PackageId) package = row;
    if (!package) return;
    const GUOrderType type = package->OrderType;
    // The bought tier only moves forward: a late delivery of a lower tier keeps the higher one.
    const cfg::GrowthUpBuyCfg* bought = _model->BoughtCfg(type);
    if (!bought || bought->MaxUnLockChapter <= package->MaxUnLockChapter)
        _model->SetUnLockBuyId(type, package->Id);
    // Must follow SetUnLockBuyId, because it asks the model which paid rewards the purchase
    // covers. Its SaveData is also the only save made directly on this path.
    SetCanGetReward(type);
    SendCanGet(type);
    SendEvent(RefreshGrowthUpItemEvent{});
    // Displays what the mall has already granted; the fund's own paid rewards still wait for a
    // click.
    CommonServices::ShowRewardItems()(e.GetRewardsInfos);
}

// States are only ever raised here, so repeated calls do no harm. With 12 chapters passed, levels
// at 10 and 12 are updated and one at 15 keeps its state.
void GrowthUpSystem::SetCanGetReward(GUOrderType type) {
    if (!_model) return;
    const int32_t passed = GetMaxPassChapter(type);
    auto& states = _model->GetItemDic(type);
    for (const cfg::GrowthUpCfg* level : _model->Levels(type)) {
        if (level->ChapterLevel > passed) continue;
        auto it = states.find(level->ID);
        if (it == states.end()) continue;
        GrowthUpItem& item = it.value();
        if (!item.NoPayItemIsGet) item.NoPayItemType = GuItemType::CanGetReward;
        // A reached level outside the bought range keeps its paid state until a later purchase
        // runs this again.
        if (!item.PayItemIsGet && _model->IsCanPayItemUnLock(type, *level))
            item.PayItemType = GuItemType::CanGetReward;
    }
    _model->SaveData();
}

std::string GrowthUpSystem::GetGUItemDes() const {
    // Without a model the main track's text is used.
    const bool main = !_model || _model->CurGUOrderType == GUOrderType::HolyFireToken;
    return Text(main ? cfg::CodeI18NCfg::HolyFireTokenConDes_Index
                     : cfg::CodeI18NCfg::EliteTokenConDes_Index);
}

std::array<std::string, 4> GrowthUpSystem::GetGUItemColor() const {
    if (!_model || _model->CurGUOrderType == GUOrderType::HolyFireToken)
        return {"#655F81", "#BBB8B1", "#E0D9BD", "#AF99C0"};
    return {"#D65E43", "#BBB8B1", "#BBB8B1", "#DFB4A3"};
}

} // namespace Game::Runtime
