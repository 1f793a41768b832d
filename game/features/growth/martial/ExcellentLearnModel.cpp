/*
 * Keeps the books of the martial studies, repairs their archive on loading and works out each
 * hero's bonuses from the worn books. OnInit reads the tables, takes over the archive and runs the
 * daily refresh, in that order. From then on books are found, moved and removed by instance id, so
 * the code depends on no two books sharing one. Changing a slot neither saves nor updates a bonus
 * by itself: Save copies the slots and scalars into the archive and marks the hero sets stale, and
 * the next read of a bonus rebuilds them.
 */
#include "game/features/growth/martial/ExcellentLearnModel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/attrs/AttrTables.h"
#include "config/tables/heros/HeroTables.h"
#include "config/tables/shop/ShopTables.h"
#include "engine/core/Log.h"
#include "framework/utils/TimeUtil.h"
#include "game/common/ItemHelper.h"
#include "game/features/growth/martial/MartialServices.h"
#include "startup/storage/StorageManager.h"

namespace Game::Runtime {
namespace {

using Lumo::Game::Storage::StorageManager;
using Lumo::Utils::DateTime;
using Lumo::Utils::TimeUtil;

const cfg::Tables* T() {
    return ConfigManager::Tables();
}

// The key of the books' battle-only bonuses in a hero's battle set.
const std::string kExcellentKey = "excellent";

// Unix seconds a local date-time can hold (the years 1 to 9999, a day kept clear of each end for
// the zone's offset).
constexpr double kFirstUnixSecond = -62'135'596'800.0 + 86'400.0;
constexpr double kLastUnixSecond = 253'402'300'799.0 - 86'400.0;

void Warn(const std::string& what) {
    Engine::Log::Warning("martial studies: the archive " + what);
}

// A book without an item row gets -1, which sorts it behind books of the same level whose quality
// is 0 or more.
int32_t QualityOf(const JueXueItem& book) {
    const ItemCfg* item = ItemHelper::GetItemCfg(book.Id);
    return item ? static_cast<int32_t>(item->Quality) : -1;
}

// Removes the first book with the item's instance id; false when there is none.
bool RemoveByOnlyId(std::vector<JueXueItem>& list, int32_t onlyId) {
    auto it =
        std::find_if(list.begin(), list.end(), [onlyId](const JueXueItem& b) { return b.OnlyId == onlyId; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// The pointer leads into the vector itself, so adding, removing or sorting books there can leave
// it dangling or on another book.
JueXueItem* FindByOnlyId(std::vector<JueXueItem>& list, int32_t onlyId) {
    auto it =
        std::find_if(list.begin(), list.end(), [onlyId](const JueXueItem& b) { return b.OnlyId == onlyId; });
    return it == list.end() ? nullptr : &*it;
}

} // namespace

const std::vector<AttrType> ExcellentLearnModel::s_heroSystemUsedAttrTypeList = {
    AttrType::AttackP, AttrType::DefP, AttrType::HPP};

void ExcellentLearnModel::OnInit() {
    const cfg::Tables* t = T();
    // Cleared first so that a second OnInit does not list the careers twice.
    ListCareersCfgs.clear();
    if (t && t->Fetters)
        for (const cfg::Heros::FettersCfg* row : t->Fetters->DataList())
            if (row->Type == cfg::FetterType::CareerFetter) ListCareersCfgs.push_back(row);
    CurOnClickCareerId = ListCareersCfgs.empty() ? 0 : ListCareersCfgs.front()->ID;
    UnlockTeQuanLevel = 0;
    if (t && t->TeQuanLevel)
        for (const cfg::Shop::TeQuanLevelCfg* row : t->TeQuanLevel->DataList())
            if (row->JueXueClickHeroCount != 0) {
                // Takes the first row with a count and stops, so the table must be in ascending
                // level order for this to be the lowest level. Counts of 0, 0 and 3 for levels 1,
                // 2 and 3 give 3; with no such row it stays 0.
                UnlockTeQuanLevel = row->Level;
                break;
            }
    // The daily refresh needs both the unlock level found above and the saved date that this call
    // loads. Run earlier, it would compare today with a date that is not the archive's.
    TakeSavedData();
    RefreshUseGuoHeroRemainCount();
    if (t && t->Hero)
        for (const cfg::Heros::HeroCfg* hero : t->Hero->DataList()) {
            // The index operator creates an empty entry for a new hero. A set that already exists
            // is kept, so pointers handed out by GetHeroAllAttrsCtrl stay valid through another
            // OnInit.
            auto& set = _allHeroCareerAddValueDict[hero->ID];
            if (set) continue;
            set = std::make_unique<AllAttrsCtrl>();
            if (t->Attr) set->Init(t->Attr->DataList());
        }
    _needUpdateHeroAttr = true;
}

void ExcellentLearnModel::TakeSavedData() {
    ExcellentLearnModelData* stored =
        StorageManager::IsStarted() ? StorageManager::GetStorageModel<ExcellentLearnModelData>() : nullptr;
    // Falls back to the model's own data when storage has not started or has no such model, so
    // data_ is never null.
    data_ = stored ? stored : ownData_.get();
    _gainBookList = &data_->GainBookList;
    _package = &data_->Package;
    // Must run before the copies below, which would otherwise carry the unrepaired values into the
    // model, and the next Save would write them back.
    BringIntoRange();
    CurStudyHeroIndex = data_->CurStudyHeroIndex;
    _equipSlots.clear();
    for (const auto& [careerId, books] : data_->EquipSlots)
        _equipSlots[careerId] = books;
    UseGuoHeroRemainCount = data_->UseGuoHeroRemainCount;
    DataTimeRefresh = TimeUtil::UnixTimeToLocalDateTime(data_->DataTimeRefresh);
    TotalConsumZHYNum = data_->TotalConsumZHYNum;
}

// An edited archive must not break the game: values the tables cannot hold are brought into
// range, counts below 0 read as 0 and instance ids are kept unique. Books of unknown rows stay in
// the archive; they give nothing while no row names them.
void ExcellentLearnModel::BringIntoRange() {
    ExcellentLearnModelData& d = *data_;
    const cfg::Tables* t = T();
    const int32_t tiers =
        t && t->Vertical ? static_cast<int32_t>(t->Vertical->Data().JueXueStudyHeroList.size()) : 0;
    // With 5 tiers the range is 0 to 4, so a stored 7 becomes 4. With no tiers the upper bound is
    // held at 0, because clamp needs a bound that is not below the lower one.
    const int32_t tier = std::clamp(d.CurStudyHeroIndex, 0, std::max(tiers - 1, 0));
    if (tier != d.CurStudyHeroIndex) {
        Warn("study tier " + std::to_string(d.CurStudyHeroIndex) + " is outside the " +
             std::to_string(tiers) + " tiers; it is now " + std::to_string(tier));
        d.CurStudyHeroIndex = tier;
    }
    auto notNegative = [](auto& value, const char* name) {
        if (value >= 0) return;
        std::string line(name);
        line.append(" was ").append(std::to_string(value)).append("; it reads as 0");
        Warn(line);
        value = 0;
    };
    notNegative(d.UseGuoHeroRemainCount, "tier-jump count");
    notNegative(d.TotalConsumZHYNum, "total study spending");
    notNegative(d.OnlyId, "highest instance id");
    // The finite check is needed for NaN, which compares false with both limits and would pass the
    // range tests.
    if (!std::isfinite(d.DataTimeRefresh) || d.DataTimeRefresh < kFirstUnixSecond ||
        d.DataTimeRefresh > kLastUnixSecond) {
        Warn("date of the last daily refresh is no date; the refresh runs again");
        // Zero is a day in 1970, never the same day as now, so RefreshUseGuoHeroRemainCount takes
        // today as a new day.
        d.DataTimeRefresh = 0;
    }

    const int32_t maxLevel = t && t->ExcellentLearnUpLevel ? t->ExcellentLearnUpLevel->MaxLevel() : 0;
    int unknown = 0;
    std::set<int32_t> held;
    std::vector<JueXueItem*> unnumbered; // a repeated or non-positive instance id
    auto check = [&](std::vector<JueXueItem>& books) {
        for (JueXueItem& book : books) {
            // With a highest level of 30, a stored 0 becomes 1 and a stored 45 becomes 30. Without
            // the level table the range shrinks to level 1 alone.
            const int16_t level =
                static_cast<int16_t>(std::clamp<int32_t>(book.Level, 1, std::max<int32_t>(maxLevel, 1)));
            if (level != book.Level) {
                Warn("book " + std::to_string(book.Id) + " of instance " + std::to_string(book.OnlyId) +
                     " had level " + std::to_string(book.Level) + "; it is now " + std::to_string(level));
                book.Level = level;
            }
            if (!GetExcellentLearnCfg(book.Id)) ++unknown;
            // The first book to show an id keeps it and later ones are put aside for a new one, so
            // the study list goes before the package and the package before the slots. The
            // pointers lead into those lists, so no book may be added or removed until the last
            // loop has run.
            if (book.OnlyId <= 0 || !held.insert(book.OnlyId).second) unnumbered.push_back(&book);
        }
    };
    check(d.GainBookList);
    check(d.Package);
    // Iterators of tsl::ordered_map give only const access through second; value() is the way to
    // change the books in place.
    for (auto it = d.EquipSlots.begin(); it != d.EquipSlots.end(); ++it)
        check(it.value());
    if (unknown > 0)
        Warn("holds " + std::to_string(unknown) +
             " books that no ExcellentLearn row names; they are kept and give nothing");

    // A freed id that a book still holds, or one given twice, would be issued to a second book.
    OnlyIdQueue freed;
    std::set<int32_t> seen;
    // Keeps the order of the queue. From 5, 5, -1 and 8, with 8 held by a book, only 5 is left and
    // the message reports 3 dropped.
    for (int32_t id : d.OnlyIds)
        if (id > 0 && !held.count(id) && seen.insert(id).second) freed.push_back(id);
    if (freed.size() != d.OnlyIds.size()) {
        Warn("freed " + std::to_string(d.OnlyIds.size() - freed.size()) +
             " instance ids that are held by a book, repeated or not above 0; they are dropped");
        d.OnlyIds = std::move(freed);
    }
    // The set is sorted, so its last element is the highest held id. With the counter at 7 and a
    // book holding 12, counting on from 7 would reach 12 and issue it again.
    if (!held.empty() && *held.rbegin() > d.OnlyId) {
        Warn("highest instance id " + std::to_string(d.OnlyId) + " is below a held book's " +
             std::to_string(*held.rbegin()) + "; it is raised");
        d.OnlyId = *held.rbegin();
    }
    // Two books of one id would be one book to every operation, and freeing one would hand the
    // other's id to the next book.
    for (JueXueItem* book : unnumbered) {
        // Works only now that the freed ids and the counter are repaired, as RandomOnlyId trusts
        // both. The new id is stored before the next round, so a search through the held ids also
        // sees it.
        const int32_t fresh = RandomOnlyId();
        Warn("book " + std::to_string(book->Id) + " had instance id " + std::to_string(book->OnlyId) +
             ", repeated or not above 0; it is now " + std::to_string(fresh));
        book->OnlyId = fresh;
    }
}

void ExcellentLearnModel::Save() {
    ExcellentLearnModelData& d = *data_;
    d.TotalConsumZHYNum = TotalConsumZHYNum;
    d.CurStudyHeroIndex = CurStudyHeroIndex;
    // The slots are written afresh and careers without books are left out, so a career that was
    // emptied leaves no entry behind.
    d.EquipSlots.clear();
    for (const auto& [careerId, books] : _equipSlots)
        if (!books.empty()) d.EquipSlots[careerId] = books;
    d.DataTimeRefresh = TimeUtil::DateTimeToUnixTime(DataTimeRefresh);
    d.UseGuoHeroRemainCount = UseGuoHeroRemainCount;
    if (StorageManager::IsStarted()) StorageManager::SaveData(false);
    // This is the only place after OnInit that marks the hero sets stale. A slot or level change
    // reaches the bonuses only once Save has run.
    _needUpdateHeroAttr = true;
}

// Copies nothing back itself: slots and scalars changed since the last Save are not in what it
// stores, while the study list and package are, being the archive's own lists.
void ExcellentLearnModel::RequestUpload() {
    ++UploadRequests;
    if (StorageManager::IsStarted()) StorageManager::SaveData(true);
}

// ---- study list and package ---------------------------------------------------------------------

void ExcellentLearnModel::AddGainBookList(const JueXueItem& item) {
    // The newest book goes to the front, which moves the others and invalidates pointers into the
    // list.
    _gainBookList->insert(_gainBookList->begin(), item);
}

JueXueItem* ExcellentLearnModel::GetGainBookListOnlyId(int32_t onlyId) {
    return FindByOnlyId(*_gainBookList, onlyId);
}

JueXueItem* ExcellentLearnModel::GetPackageOnlyId(int32_t onlyId) {
    return FindByOnlyId(*_package, onlyId);
}

// A freed id is queued only when its book really left: a second removal of the same book must not
// free its id twice.
void ExcellentLearnModel::RemoveGainBookList(const JueXueItem& item, bool isNeeedEnqueue) {
    // The id is copied first because the item may be a reference into this very list, and after
    // the erase it would name another book or none.
    const int32_t onlyId = item.OnlyId;
    if (RemoveByOnlyId(*_gainBookList, onlyId) && isNeeedEnqueue) data_->OnlyIds.push_back(onlyId);
}

void ExcellentLearnModel::RemovePackage(const JueXueItem& item, bool isNeeedEnqueue) {
    const int32_t onlyId = item.OnlyId;
    if (RemoveByOnlyId(*_package, onlyId) && isNeeedEnqueue) data_->OnlyIds.push_back(onlyId);
}

// ---- slots --------------------------------------------------------------------------------------

void ExcellentLearnModel::RemoveEquipSlots(int32_t careerId, const JueXueItem& item, bool isNeeedEnqueue) {
    auto it = _equipSlots.find(careerId);
    if (it == _equipSlots.end()) return;
    const int32_t onlyId = item.OnlyId;
    if (RemoveByOnlyId(it.value(), onlyId) && isNeeedEnqueue) data_->OnlyIds.push_back(onlyId);
}

// Empties the list but keeps the career's entry, and does not queue the books' ids for reuse.
void ExcellentLearnModel::ReSetEquipSlotst(int32_t careerId) {
    if (auto it = _equipSlots.find(careerId); it != _equipSlots.end()) it.value().clear();
}

// Searches only the career selected in CurOnClickCareerId, so a book worn by another career is not
// found.
JueXueItem* ExcellentLearnModel::GetEquipSlotOnlyId(int32_t onlyId) {
    auto it = _equipSlots.find(CurOnClickCareerId);
    return it == _equipSlots.end() ? nullptr : FindByOnlyId(it.value(), onlyId);
}

bool ExcellentLearnModel::IsContainTargetInSlots(int32_t onlyId) const {
    auto it = _equipSlots.find(CurOnClickCareerId);
    return it != _equipSlots.end() &&
           std::any_of(it->second.begin(), it->second.end(),
                       [onlyId](const JueXueItem& b) { return b.OnlyId == onlyId; });
}

bool ExcellentLearnModel::IsContainTargetInSlots(cfg::ExcellentLearnType type) const {
    auto it = _equipSlots.find(CurOnClickCareerId);
    if (it == _equipSlots.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [type](const JueXueItem& b) {
        const cfg::ExcellentLearnCfg* row = GetExcellentLearnCfg(b.Id);
        return row && row->Type == type;
    });
}

// ---- ids, order, ticks, rows --------------------------------------------------------------------

int32_t ExcellentLearnModel::RandomOnlyId() {
    OnlyIdQueue& freed = data_->OnlyIds;
    if (!freed.empty()) {
        // Freed ids are reused oldest first: a queue of 4 and 9 gives 4 and keeps 9.
        const int32_t id = freed.front();
        freed.pop_front();
        freed.shrink_to_fit();
        return id;
    }
    // Every held id is at most the counter, so the next one above it is free.
    if (data_->OnlyId < std::numeric_limits<int32_t>::max()) return ++data_->OnlyId;
    // At the top the counter cannot go on: the lowest id no book holds is free.
    std::set<int32_t> held;
    auto collect = [&held](const std::vector<JueXueItem>& books) {
        for (const JueXueItem& b : books)
            held.insert(b.OnlyId);
    };
    collect(data_->GainBookList);
    collect(data_->Package);
    // Archive and live slots can differ between two saves, and during loading the live ones are
    // not filled yet, so the ids of both are gathered.
    for (auto it = data_->EquipSlots.begin(); it != data_->EquipSlots.end(); ++it)
        collect(it->second);
    for (const auto& [careerId, books] : _equipSlots)
        collect(books);
    // Counts up while the held ids follow without a gap: with 1, 2 and 4 held it stops at 3.
    // Starting at lower_bound(1) passes over ids of 0 and below.
    int32_t id = 1;
    for (auto it = held.lower_bound(1); it != held.end() && *it == id; ++it)
        ++id;
    return id;
}

void ExcellentLearnModel::SortJueXueList(std::vector<JueXueItem>& list) {
    // The sort is not stable, so books equal in level, quality and id may end up in either order.
    // Quality is looked up only when the levels tie.
    std::sort(list.begin(), list.end(), [](const JueXueItem& a, const JueXueItem& b) {
        if (a.Level != b.Level) return a.Level > b.Level;
        const int32_t qa = QualityOf(a), qb = QualityOf(b);
        if (qa != qb) return qa > qb;
        return a.Id > b.Id;
    });
}

bool ExcellentLearnModel::GetCheckStatusByQuality(int32_t quality) const {
    auto it = data_->QualityCheckStatus.find(quality);
    return it != data_->QualityCheckStatus.end() && it->second;
}

void ExcellentLearnModel::SetQualityStatus(int32_t quality) {
    auto it = data_->QualityCheckStatus.find(quality);
    // A quality without an entry reads as unticked, so its first toggle stores true and the next
    // one turns it to false.
    if (it == data_->QualityCheckStatus.end())
        data_->QualityCheckStatus.emplace(quality, true);
    else
        it.value() = !it->second;
}

const cfg::ExcellentLearnCfg* ExcellentLearnModel::GetExcellentLearnCfg(int32_t id) {
    const cfg::Tables* t = T();
    return t && t->ExcellentLearn ? t->ExcellentLearn->GetOrDefault(id) : nullptr;
}

std::string ExcellentLearnModel::GetAttrKeyName(const cfg::ExcellentLearnCfg* cfg) {
    return cfg ? cfg->SourceKey() : std::string();
}

void ExcellentLearnModel::RefreshUseGuoHeroRemainCount() {
    const DateTime now = TimeUtil::LocalNow();
    // Compares calendar days, not elapsed hours: after a refresh at 23:50, a call at 00:10 already
    // counts as a new day.
    if (TimeUtil::IsSameDay(DataTimeRefresh, now)) return;
    DataTimeRefresh = now;
    const std::optional<int32_t> level = MartialServices::TeQuanLevel();
    const cfg::Tables* t = T();
    if (level && *level >= UnlockTeQuanLevel && t && t->TeQuanLevel)
        if (const cfg::Shop::TeQuanLevelCfg* row = t->TeQuanLevel->GetOrDefault(*level))
            UseGuoHeroRemainCount = row->JueXueClickHeroCount;
    // Stores the new date along with the count, so a restart on the same day does not grant the
    // jumps again.
    Save();
}

// ---- the heroes' bonuses ------------------------------------------------------------------------

void ExcellentLearnModel::UpdateHeroAttrsIfNeeded() {
    if (!_needUpdateHeroAttr) return;
    for (auto it = _allHeroCareerAddValueDict.begin(); it != _allHeroCareerAddValueDict.end(); ++it) {
        AllAttrsCtrl& set = *it.value();
        // BuildHeroAttrs only ever raises a value, so without the reset the bonus of a book taken
        // off would remain.
        set.Reset();
        BuildHeroAttrs(it->first, set);
    }
    _needUpdateHeroAttr = false;
}

// Per book kind the best book among the hero's careers; kinds that raise one attribute add up.
void ExcellentLearnModel::BuildHeroAttrs(int32_t heroId, AllAttrsCtrl& set) const {
    const cfg::Tables* t = T();
    const cfg::Heros::HeroCfg* hero = t && t->Hero ? t->Hero->GetOrDefault(heroId) : nullptr;
    if (!hero) return;
    for (int32_t careerId : hero->Careers) {
        auto slots = _equipSlots.find(careerId);
        if (slots == _equipSlots.end()) continue;
        for (const JueXueItem& book : slots->second) {
            const cfg::ExcellentLearnCfg* row = GetExcellentLearnCfg(book.Id);
            if (!row) continue;
            AttrCtrl* ctrl = set.GetAttrCtrl(row->BaseAttr.Type);
            if (!ctrl) continue;
            const std::string key = GetAttrKeyName(row);
            const int32_t value = static_cast<int32_t>(row->ValueAt(book.Level));
            // Books of one kind share a key and only the highest value stays: 120 and 200 leave
            // 200, not 320. Another kind has its own key, so it adds to the same attribute instead
            // of competing.
            if (value > ctrl->GetValue(key)) ctrl->SetValue(key, value, true);
        }
    }
}

// The set stays owned by the model and is rebuilt in place, so a pointer that was kept shows new
// values only after a read that follows a Save.
AllAttrsCtrl* ExcellentLearnModel::GetHeroAllAttrsCtrl(int32_t heroId) {
    UpdateHeroAttrsIfNeeded();
    auto it = _allHeroCareerAddValueDict.find(heroId);
    return it == _allHeroCareerAddValueDict.end() ? nullptr : it->second.get();
}

int64_t ExcellentLearnModel::GetHeroAttrValueByType(int32_t heroId, AttrType type) {
    const AllAttrsCtrl* set = GetHeroAllAttrsCtrl(heroId);
    return set ? set->GetFinalAttrValue(type) : 0;
}

void ExcellentLearnModel::SetAllAttrsNotUsed(int32_t heroId, AllAttrsCtrl* heroAttrsCtrl) {
    if (!heroAttrsCtrl) return;
    const AllAttrsCtrl* set = GetHeroAllAttrsCtrl(heroId);
    if (!set) return;
    for (const auto& [type, ctrl] : set->AllAttrs()) {
        // These types reach the hero through GetHeroAttrValueByType; writing them here as well
        // would count them twice.
        if (std::find(s_heroSystemUsedAttrTypeList.begin(), s_heroSystemUsedAttrTypeList.end(), type) !=
            s_heroSystemUsedAttrTypeList.end())
            continue;
        // The finished total of the type goes in under one key, so the battle set does not tell
        // the book kinds apart.
        heroAttrsCtrl->SetValue(type, set->GetFinalAttrValue(type), kExcellentKey, true);
    }
}

} // namespace Game::Runtime
