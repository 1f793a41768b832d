/*
 * Keeps the player's manuals as shared records built from the saved data, and fills in an unowned
 * record for each remaining configuration row. OnInit picks the data source, UseData turns it into
 * checked records, and InitData merges, sorts and picks the manual to show. Owned records sit in
 * both maps as the same object, so a change made through one is seen through the other. Changes
 * stay in the records until SaveData copies them back into the stored form.
 */
#include "game/features/equipment/manuals/CheatsModel.h"

#include <algorithm>
#include <limits>
#include <string>

#include "config/ConfigManager.h"
#include "config/tables/cheats/CheatsTables.h"
#include "engine/core/Log.h"
#include "startup/storage/StorageManager.h"

namespace Game::Runtime {
namespace {

const cfg::Tables* T() {
    return ConfigManager::Tables();
}

// Null when the configuration or the table is not loaded, and also when the id has no row; callers
// cannot tell these cases apart.
const cfg::Cheats::CheatsAttrCfg* Row(int32_t id) {
    const cfg::Tables* t = T();
    return t && t->CheatsAttr ? t->CheatsAttr->GetOrDefault(id) : nullptr;
}

// The row's quality; -1 for a manual without a row, which sorts after every known one.
int32_t Quality(const CheatsAtr& record) {
    const cfg::Cheats::CheatsAttrCfg* row = record.Cfg();
    return row ? static_cast<int32_t>(row->Type) : -1;
}

// Owned first, then higher quality, higher level, higher id; spare copies play no part.
bool DisplayBefore(const CheatsAtr& a, const CheatsAtr& b) {
    if (a.IsHave != b.IsHave) return a.IsHave;
    if (Quality(a) != Quality(b)) return Quality(a) > Quality(b);
    if (a.Level != b.Level) return a.Level > b.Level;
    // Ids are unique among the records, so this last step leaves no ties and the order is the same
    // on each sort.
    return a.Id > b.Id;
}

// Makes an independent copy, so changing the record does not touch the saved data until SaveData
// runs.
std::shared_ptr<CheatsAtr> FromData(const CheatsAtrData& d) {
    auto record = std::make_shared<CheatsAtr>();
    record->Id = d.Id;
    record->IsHave = d.IsHave;
    record->Level = d.Level;
    record->BookNum = d.BookNum;
    return record;
}

CheatsAtrData ToData(const CheatsAtr& r) {
    return CheatsAtrData{r.Id, r.IsHave, r.Level, r.BookNum};
}

} // namespace

const cfg::Cheats::CheatsAttrCfg* CheatsAtr::Cfg() const {
    return Row(Id);
}

// The top level is the number of rows in the level table: 50 rows allow levels 1 to 50. Without
// the table it is 1, so the configuration has to be loaded before UseData, or Check would hold
// each saved level at 1.
int32_t CheatsModel::TopLevel() {
    const cfg::Tables* t = T();
    return t && t->CheatsUpLevel
               ? std::max<int32_t>(1, static_cast<int32_t>(t->CheatsUpLevel->DataList().size()))
               : 1;
}

void CheatsModel::OnInit() {
    using Lumo::Game::Storage::StorageManager;
    CheatsModelData* stored =
        StorageManager::IsStarted() ? StorageManager::GetStorageModel<CheatsModelData>() : nullptr;
    // Without started storage or a stored model, the model works on its own data, so the later
    // code can use cheatsModelData without a null check. The pointer itself owns nothing.
    cheatsModelData = stored ? stored : ownData_.get();
    UseData();
}

// Corrects the record in place. With a top level of 50, level 0 becomes 1 and level 73 becomes 50;
// the stored copy keeps its old value until the next SaveData.
void CheatsModel::Check(CheatsAtr& record, const char* what) {
    const std::string name = std::string("CheatsModel: ") + what + " " + std::to_string(record.Id);
    const int32_t top = TopLevel();
    if (record.Level < 1 || record.Level > top) {
        Engine::Log::Warning(name + " has level " + std::to_string(record.Level) + " outside 1.." +
                             std::to_string(top) + "; it is held within them");
        record.Level = std::clamp(record.Level, 1, top);
    }
    if (record.BookNum < 0) {
        Engine::Log::Warning(name + " has a negative book count; it counts as 0");
        record.BookNum = 0;
    }
    if (!Row(record.Id))
        Engine::Log::Warning(name + " has no Cheats.CheatsAttr row; it is kept but gives nothing");
}

// Starts from empty containers so that nothing from earlier data survives a second call; InitData
// then replaces the shown manual as well.
void CheatsModel::UseData() {
    _recordAllCheats.clear();
    _recordHaveCheats.clear();
    _cheatsUse.reset();
    for (const auto& [id, saved] : cheatsModelData->RecordHaveCheats) {
        std::shared_ptr<CheatsAtr> record = FromData(saved);
        Check(*record, "saved manual");
        _recordHaveCheats.insert_or_assign(id, std::move(record));
    }
    // A separate record until that manual next changes.
    if (cheatsModelData->CheatsUse) {
        _cheatsUse = FromData(*cheatsModelData->CheatsUse);
        Check(*_cheatsUse, "saved manual in use");
    }
    InitData();
}

void CheatsModel::InitData() {
    // Owned records go in first, including those without a configuration row, which the loop over
    // the table would never add.
    for (const auto& [id, record] : _recordHaveCheats)
        _recordAllCheats.insert_or_assign(id, record);
    const cfg::Tables* t = T();
    if (t && t->CheatsAttr)
        for (const cfg::Cheats::CheatsAttrCfg* row : t->CheatsAttr->DataList())
            if (!_recordHaveCheats.contains(row->Id))
                _recordAllCheats.insert_or_assign(row->Id, std::make_shared<CheatsAtr>(row->Id));
    // Has to come before the choice below, which falls back on the first record of the sorted
    // collection when no manual is in use.
    RecordCheatsSort();
    _cheatsShowPresent =
        _cheatsUse ? _cheatsUse : (_recordAllCheats.empty() ? nullptr : _recordAllCheats.begin()->second);
}

// Sorts a list of pointers, then empties the collection and refills it in that order. The records
// themselves are not copied, so pointers held elsewhere, such as the manual in use, stay valid.
void CheatsModel::RecordCheatsSort() {
    std::vector<std::shared_ptr<CheatsAtr>> list;
    list.reserve(_recordAllCheats.size());
    for (const auto& [id, record] : _recordAllCheats)
        list.push_back(record);
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return DisplayBefore(*a, *b); });
    _recordAllCheats.clear();
    for (auto& record : list)
        _recordAllCheats.insert_or_assign(record->Id, std::move(record));
}

// Returns true only if the grant was applied. It neither sorts nor saves, so a caller that needs
// the new order or a stored result has to call RecordCheatsSort or SaveData.
bool CheatsModel::AddCheats(int32_t id, int32_t num) {
    if (num < 1) {
        Engine::Log::Warning("CheatsModel: a grant of " + std::to_string(num) + " copies of manual " +
                             std::to_string(id) + " is ignored");
        return false;
    }
    auto it = _recordAllCheats.find(id);
    if (it == _recordAllCheats.end()) {
        Engine::Log::Warning("CheatsModel: manual " + std::to_string(id) +
                             " has no record (no Cheats.CheatsAttr row); its grant is ignored");
        return false;
    }
    const std::shared_ptr<CheatsAtr>& record = it->second;
    if (record->IsHave) {
        // The sum is taken in 64 bits because two large 32-bit counts could overflow; it is then
        // capped at 2147483647.
        const int64_t books = static_cast<int64_t>(record->BookNum) + num;
        record->BookNum = static_cast<int32_t>(std::min<int64_t>(books, std::numeric_limits<int32_t>::max()));
    } else {
        record->IsHave = true;
        // The first copy unlocks the manual and only the rest are spare: a grant of 3 leaves 2
        // books, and a further grant of 2 makes 4.
        record->BookNum = num - 1;
        // SaveData writes only this map, so a newly owned manual would be lost without this entry.
        _recordHaveCheats.insert_or_assign(id, record);
    }
    // After loading, the manual in use is a separate copy; pointing it at the shared record keeps
    // its book count in step.
    if (IsInUse(id)) _cheatsUse = record;
    return true;
}

void CheatsModel::SetUseCheats(const std::shared_ptr<CheatsAtr>& record) {
    _cheatsUse = record;
    _cheatsShowPresent = record;
}

void CheatsModel::SetShowPresentAttr(const std::shared_ptr<CheatsAtr>& record) {
    _cheatsShowPresent = record;
}

void CheatsModel::SetInitShowPresentAttr() {
    _cheatsShowPresent =
        _cheatsUse ? _cheatsUse : (_recordAllCheats.empty() ? nullptr : _recordAllCheats.begin()->second);
}

// The first value of a type is stored as it is and later ones are added: 10 and then 5 give 15.
// Without the check on fresh, the first value would count twice.
void CheatsModel::AddValue(cfg::Role::AttrType type, float value) {
    auto [it, fresh] = _allAttrs.try_emplace(type, value);
    if (!fresh) it->second += value;
}

// Matches the quality of the linked item, not the row's Type that the sort uses. Unowned manuals
// are included; those without a row or an item are left out.
std::vector<std::shared_ptr<CheatsAtr>> CheatsModel::GetCheatsByQuality(cfg::TypeQuality quality) const {
    std::vector<std::shared_ptr<CheatsAtr>> out;
    for (const auto& [id, record] : _recordAllCheats) {
        const cfg::Cheats::CheatsAttrCfg* row = record->Cfg();
        const cfg::Items::ItemCfg* item = row ? row->ItemID_Ref.Get() : nullptr;
        if (item && item->Quality == quality) out.push_back(record);
    }
    return out;
}

// Finds unowned manuals too, so a non-null result does not mean the player has it; check IsHave.
std::shared_ptr<CheatsAtr> CheatsModel::GetCheats(int32_t id) const {
    auto it = _recordAllCheats.find(id);
    return it == _recordAllCheats.end() ? nullptr : it->second;
}

// Needs OnInit to have set cheatsModelData. The saved map is rebuilt from nothing, so it holds
// exactly the owned manuals; unowned ones are made again from the table on load.
void CheatsModel::SaveData() {
    cheatsModelData->RecordHaveCheats.clear();
    for (const auto& [id, record] : _recordHaveCheats)
        cheatsModelData->RecordHaveCheats.insert_or_assign(id, ToData(*record));
    if (_cheatsUse) cheatsModelData->CheatsUse = ToData(*_cheatsUse);
    if (Lumo::Game::Storage::StorageManager::IsStarted())
        Lumo::Game::Storage::StorageManager::SaveData(false);
}

} // namespace Game::Runtime
