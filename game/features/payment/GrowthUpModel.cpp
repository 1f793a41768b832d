/*
 * Gathers the growth fund's level and package rows per track, then derives which free and paid
 * rewards can be claimed from chapter progress, the bought package and the saved claims.
 * Initialisation has to run before saving, because it chooses the record that both tracks are
 * written to. Main-track states live directly in that record, while elite states are a working
 * copy from which saving keeps only the claims. The setters change memory only, so a caller
 * finishes a change with SaveData.
 */
#include "game/features/payment/GrowthUpModel.h"

#include "config/ConfigManager.h"
#include "framework/architecture/IArchitecture.h"
#include "game/features/stages/ChapterModle.h"
#include "game/features/stages/chapters/EliteChapterModel.h"
#include "startup/storage/StorageManager.h"

namespace Game::Runtime {

using Lumo::Game::Storage::StorageManager;

namespace {

constexpr cfg::GUOrderType kTracks[] = {cfg::GUOrderType::HolyFireToken, cfg::GUOrderType::EliteToken};

// CanShowTip covers both a locked reward and one already taken; only the IsGet flags tell the two
// apart.
GuItemType Reward(bool claimable) {
    return claimable ? GuItemType::CanGetReward : GuItemType::CanShowTip;
}

} // namespace

void GrowthUpModel::OnInit() {
    CurGUOrderType = GUOrderType::HolyFireToken;
    GrowthUpCfgDic.clear();
    GrowthUpBuyCfgDic.clear();
    const cfg::Tables* t = ConfigManager::Tables();
    for (GUOrderType track : kTracks) {
        // Indexing creates the track's entry even when the tables are missing, so the lists exist
        // but may be empty.
        auto& levels = GrowthUpCfgDic[track];
        auto& packages = GrowthUpBuyCfgDic[track];
        if (t && t->GrowthUp)
            for (const cfg::GrowthUpCfg* row : t->GrowthUp->DataList())
                if (row->OrderType == track) levels.push_back(row);
        if (t && t->GrowthUpBuy)
            for (const cfg::GrowthUpBuyCfg* row : t->GrowthUpBuy->DataList())
                if (row->OrderType == track) packages.push_back(row);
    }

    GrowthUpModelData* stored =
        StorageManager::IsStarted() ? StorageManager::GetStorageModel<GrowthUpModelData>() : nullptr;
    // Started storage wins over the caller's record, and the model's own data is the last resort,
    // so the pointer is not null from here on.
    _growthUpModelData = stored ? stored : _record ? _record : _ownData.get();
    // Points into the record itself, so main-track changes need no copying back in SaveData.
    _growththUpItemDic = &_growthUpModelData->GrowththUpItemDic;
    IsNewFirstEnter = _growthUpModelData->IsNewFirstEnter;
    UnlockBuyId = _growthUpModelData->UnlockBuyId;
    // Runs once per record: the flag is saved below, so a package bought later is not overwritten
    // with _ActiveBuyId at the next start.
    if (!IsNewFirstEnter) {
        if (_growthUpModelData->IsActive) UnlockBuyId = _ActiveBuyId;
        IsNewFirstEnter = true;
    }

    const int32_t passed = PassedChapter(GUOrderType::HolyFireToken);
    for (const cfg::GrowthUpCfg* level : Levels(GUOrderType::HolyFireToken)) {
        if (auto kept = _growththUpItemDic->find(level->ID); kept != _growththUpItemDic->end()) {
            // An older save may hold a paid reward as claimable that no bought fund covers.
            GrowthUpItem& saved = kept.value();
            if (!saved.PayItemIsGet && saved.PayItemType == GuItemType::CanGetReward &&
                !IsCanPayItemUnLock(GUOrderType::HolyFireToken, *level))
                saved.PayItemType = GuItemType::CanShowTip;
            // A saved level keeps its state even if progress has since passed it; only levels new
            // to the record are worked out from progress.
            continue;
        }
        GrowthUpItem item;
        // With 5 chapters passed, a new level at chapter 5 starts with its free reward claimable,
        // while one at chapter 6 keeps the CanShowTip defaults.
        if (passed >= level->ChapterLevel) {
            item.NoPayItemType = GuItemType::CanGetReward;
            item.PayItemType = PaidStateAtStart(GUOrderType::HolyFireToken, *level);
        }
        _growththUpItemDic->insert({level->ID, item});
    }

    EliteTokenUnlockBuyId = _growthUpModelData->EliteTokenUnlockBuyId;
    _eliteTokenItemDic.clear();
    const int32_t elitePassed = PassedChapter(GUOrderType::EliteToken);
    for (const cfg::GrowthUpCfg* level : Levels(GUOrderType::EliteToken)) {
        GrowthUpItem item;
        // Saved claims are read only for passed levels, and the save at the end rewrites the claim
        // list from this result, so the elite progress must already be available here.
        if (elitePassed >= level->ChapterLevel) {
            auto saved = _growthUpModelData->EliteTokenItemDic.find(level->ID);
            if (saved != _growthUpModelData->EliteTokenItemDic.end()) {
                item.NoPayItemIsGet = saved->second.NoPayItemIsGet;
                item.PayItemIsGet = saved->second.PayItemIsGet;
            }
            item.NoPayItemType = Reward(!item.NoPayItemIsGet);
            // A taken paid reward stays closed whatever package is owned; otherwise the package
            // decides.
            item.PayItemType = item.PayItemIsGet ? GuItemType::CanShowTip
                                                 : PaidStateAtStart(GUOrderType::EliteToken, *level);
        }
        _eliteTokenItemDic.insert({level->ID, item});
    }
    SaveData();
}

GuItemType GrowthUpModel::PaidStateAtStart(GUOrderType type, const cfg::GrowthUpCfg& level) const {
    return Reward(IsCanPayItemUnLock(type, level));
}

// Yields 0 without an architecture or chapter model, which still counts levels at chapter 0 as
// passed. Any type other than HolyFireToken is read as elite.
int32_t GrowthUpModel::PassedChapter(GUOrderType type) const {
    const Lumo::Architecture::Rule::IBelongToArchitecture& self = *this;
    Lumo::Architecture::IArchitecture* a = self.GetArchitecture();
    if (!a) return 0;
    if (type == GUOrderType::HolyFireToken) {
        auto* chapters = a->GetModel<ChapterModle>();
        return chapters ? chapters->GetPassHighestChapter() : 0;
    }
    auto* elite = a->GetModel<EliteChapterModel>();
    return elite ? elite->GetPassHighestChapter() : 0;
}

const std::vector<const cfg::GrowthUpCfg*>& GrowthUpModel::Levels(GUOrderType type) const {
    static const std::vector<const cfg::GrowthUpCfg*> none;
    auto it = GrowthUpCfgDic.find(type);
    return it == GrowthUpCfgDic.end() ? none : it->second;
}

const std::vector<const cfg::GrowthUpBuyCfg*>& GrowthUpModel::Packages(GUOrderType type) const {
    static const std::vector<const cfg::GrowthUpBuyCfg*> none;
    auto it = GrowthUpBuyCfgDic.find(type);
    return it == GrowthUpBuyCfgDic.end() ? none : it->second;
}

const cfg::GrowthUpBuyCfg* GrowthUpModel::BoughtCfg(GUOrderType type) const {
    const int32_t id = GetUnLockBuyId(type);
    if (id == 0) return nullptr;
    const cfg::Tables* t = ConfigManager::Tables();
    return t && t->GrowthUpBuy ? t->GrowthUpBuy->GetOrDefault(id) : nullptr;
}

bool GrowthUpModel::IsCanPayItemUnLock(GUOrderType type, const cfg::GrowthUpCfg& level) const {
    const cfg::GrowthUpBuyCfg* bought = BoughtCfg(type);
    // Paid rewards belong to a bought fund, a chapter-0 level's included.
    if (!bought) return false;
    // The limit is inclusive: a package with MaxUnLockChapter 20 covers a level at chapter 20 but
    // not one at 21. Progress is not checked here, so callers test it themselves.
    return bought->MaxUnLockChapter >= level.ChapterLevel;
}

int32_t GrowthUpModel::GetUnLockBuyId(GUOrderType type) const {
    return type == GUOrderType::HolyFireToken ? UnlockBuyId : EliteTokenUnlockBuyId;
}

// Changes the id only. Paid states of levels already passed are not recomputed, and OnInit does
// not raise saved main-track states later, so a purchase also needs SetPayItem for the levels it
// covers.
void GrowthUpModel::SetUnLockBuyId(GUOrderType type, int32_t id) {
    (type == GUOrderType::HolyFireToken ? UnlockBuyId : EliteTokenUnlockBuyId) = id;
}

GrowthUpModel::ItemMap& GrowthUpModel::GetItemDic(GUOrderType type) {
    // Before OnInit the record pointer is still null, and the main track falls back to the model's
    // own data.
    if (type == GUOrderType::HolyFireToken && _growththUpItemDic) return *_growththUpItemDic;
    return type == GUOrderType::HolyFireToken ? _ownData->GrowththUpItemDic : _eliteTokenItemDic;
}

const GrowthUpModel::ItemMap& GrowthUpModel::GetItemDic(GUOrderType type) const {
    return const_cast<GrowthUpModel*>(this)->GetItemDic(type);
}

GrowthUpItem* GrowthUpModel::Find(GUOrderType type, int32_t id) {
    ItemMap& map = GetItemDic(type);
    auto it = map.find(id);
    // The map's iterators expose the value as const through second; value() gives the mutable
    // reference.
    return it == map.end() ? nullptr : &it.value();
}

const GrowthUpItem* GrowthUpModel::Find(GUOrderType type, int32_t id) const {
    return const_cast<GrowthUpModel*>(this)->Find(type, id);
}

GuItemType GrowthUpModel::GetNoPayItemTypeInDic(int32_t id) const {
    const GrowthUpItem* item = Find(CurGUOrderType, id);
    return item ? item->NoPayItemType : GuItemType::CanShowTip;
}

GuItemType GrowthUpModel::GetPayItemTypeInDic(int32_t id) const {
    const GrowthUpItem* item = Find(CurGUOrderType, id);
    return item ? item->PayItemType : GuItemType::CanShowTip;
}

void GrowthUpModel::SetNoPayItem(GUOrderType type, int32_t id, GuItemType state) {
    if (GrowthUpItem* item = Find(type, id)) item->NoPayItemType = state;
}

void GrowthUpModel::SetPayItem(GUOrderType type, int32_t id, GuItemType state) {
    if (GrowthUpItem* item = Find(type, id)) item->PayItemType = state;
}

// Sets the claim flag but leaves the displayed state alone; SetNoPayItem has to close the reward
// separately. An id without state is ignored.
void GrowthUpModel::SetNoPayItemIsGet(int32_t id) {
    if (GrowthUpItem* item = Find(CurGUOrderType, id)) item->NoPayItemIsGet = true;
}

void GrowthUpModel::SetPayItemIsGet(int32_t id) {
    if (GrowthUpItem* item = Find(CurGUOrderType, id)) item->PayItemIsGet = true;
}

void GrowthUpModel::SaveData() {
    GrowthUpModelData& data = *_growthUpModelData;
    data.UnlockBuyId = UnlockBuyId;
    data.IsNewFirstEnter = IsNewFirstEnter;
    data.EliteTokenUnlockBuyId = EliteTokenUnlockBuyId;
    // Rebuilt from scratch so that the record holds just the claimed levels. A level with only its
    // free reward taken is stored as true/false, and its paid state is worked out again at the
    // next start.
    data.EliteTokenItemDic.clear();
    for (const auto& [id, item] : _eliteTokenItemDic)
        if (item.NoPayItemIsGet || item.PayItemIsGet)
            data.EliteTokenItemDic.insert({id, GrowthUpSaveItem{item.NoPayItemIsGet, item.PayItemIsGet}});
    // Without started storage the values still reach the chosen record, but only in memory.
    if (StorageManager::IsStarted()) StorageManager::SaveData(true);
}

} // namespace Game::Runtime
