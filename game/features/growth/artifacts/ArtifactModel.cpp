/*
 * Keeps the player's artifacts in runtime maps and copies them from and to the saved record.
 * OnInit indexes the table rows, picks the record and has UseData fill the maps; after that the
 * methods work on the maps, and SaveData rewrites the whole record from them. An artifact belongs
 * in one place, the undressed map or one slot, and dressing or taking off moves it between the
 * two. The undressed map keeps insertion order, so Sort has to follow a change of star, level or
 * membership. AddArtifact, ReturnLockedSlots and SetArtifactQuenChingValue leave saving to their
 * caller.
 */
#include "game/features/growth/artifacts/ArtifactModel.h"

#include <algorithm>
#include <string>

#include "config/ConfigManager.h"
#include "engine/core/Log.h"
#include "startup/storage/StorageManager.h"

namespace Game::Runtime {
namespace {

const cfg::Tables* T() {
    return ConfigManager::Tables();
}

template <class Table> int32_t RowCount(const Table* table) {
    return table ? static_cast<int32_t>(table->DataList().size()) : 0;
}

void Warn(const std::string& what) {
    Engine::Log::Warning("ArtifactModel: the saved artifacts " + what);
}

// A saved artifact brought into the tables' ranges; a warning names what was changed.
Artifact FromSaved(const ArtifactData& d, int32_t id) {
    // A missing table gives 0 rows, which the tests below read as "no upper bound known": a
    // positive level or star is then kept as saved, and only the lower bound is enforced.
    const cfg::Tables* t = T();
    const int32_t starRows = t ? RowCount(t->ArtifactPromoteStar) : 0;
    const int32_t levelRows = t ? RowCount(t->ArtifactIntensify) : 0;
    Artifact a{id, d.Level, d.Star, d.Num};
    const std::string which = "hold artifact " + std::to_string(id);
    if (a.Num < 0) {
        Warn(which + " with negative spare copies; they read 0");
        a.Num = 0;
    }
    // Level 0 is valid, being an artifact not yet intensified. With 100 rows a saved level of 130
    // becomes 100 and one of -5 becomes 0.
    if (a.Level < 0 || (levelRows > 0 && a.Level > levelRows)) {
        Warn(which + " at a level outside the intensify table");
        a.Level = std::clamp(a.Level, 0, std::max(levelRows, 0));
    }
    // Stars count from 1, so a saved 0 reads as 1. The clamp works in 32 bits because the row
    // count is that wide, and the result is narrowed afterwards.
    if (a.Star < 1 || (starRows > 0 && a.Star > starRows)) {
        Warn(which + " at a star outside the star table");
        a.Star = static_cast<int16_t>(std::clamp<int32_t>(a.Star, 1, std::max(starRows, 1)));
    }
    return a;
}

ArtifactData ToSaved(const Artifact& a) {
    return ArtifactData{a.Id, a.Level, a.Star, a.Num};
}

} // namespace

void ArtifactModel::OnInit() {
    _unlockArtifactSlotCfgs.clear();
    _artifactCfgs.clear();
    const cfg::Tables* t = T();
    // Both row maps hold pointers into the loaded tables, not copies, so they are good only as
    // long as those tables are.
    if (t && t->UnlockArtifactSlot)
        for (const cfg::Artifacts::UnlockArtifactSlotCfg* row : t->UnlockArtifactSlot->DataList())
            _unlockArtifactSlotCfgs[row->Num] = row;
    if (t && t->Artifact)
        for (const cfg::Artifacts::ArtifactCfg* row : t->Artifact->DataList())
            _artifactCfgs[row->ID] = row;
    using Lumo::Game::Storage::StorageManager;
    // Without a running storage, or without a record in it, the model works on its own record.
    // _artifactModelData is therefore never null, and UseData and SaveData use it unchecked.
    ArtifactModelData* stored =
        StorageManager::IsStarted() ? StorageManager::GetStorageModel<ArtifactModelData>() : nullptr;
    _artifactModelData = stored ? stored : _ownData.get();
    UseData();
}

// Reads the dressed artifacts before the undressed ones, so that the second loop can tell which
// ids are already placed and drop the duplicates.
void ArtifactModel::UseData() {
    _alreadyHaveArtifacts.clear();
    _dressedArtifacts.clear();
    _artifactQuenChing.clear();
    const ArtifactModelData& d = *_artifactModelData;
    // An artifact without a row stays in the maps, so it keeps its slot and its place in the
    // archive; everything that needs the row skips it.
    auto checkRow = [this](int32_t id) {
        if (!GetArtifactCfg(id))
            Warn("hold artifact " + std::to_string(id) + ", which has no row; it is kept but unused");
    };
    for (const auto& [slot, saved] : d.DressedArtifacts) {
        if (ArtifactIsDressed(saved.Id)) {
            Warn("dress artifact " + std::to_string(saved.Id) + " twice; slot " + std::to_string(slot) +
                 " is emptied");
            continue;
        }
        checkRow(saved.Id);
        // Only the lower bound is tested here. The upper one depends on AlreadyUnlockSlotNum,
        // which is not saved and is set later by ArtifactSystem, whose OnInit then calls
        // ReturnLockedSlots.
        if (slot < 1) {
            Warn("dress artifact " + std::to_string(saved.Id) + " into slot " + std::to_string(slot) +
                 "; it goes back among the undressed");
            _alreadyHaveArtifacts[saved.Id] = FromSaved(saved, saved.Id);
            continue;
        }
        _dressedArtifacts[slot] = FromSaved(saved, saved.Id);
    }
    for (const auto& [id, saved] : d.AlreadyHaveArtifacts) {
        if (saved.Id != id)
            Warn("file artifact " + std::to_string(saved.Id) + " under id " + std::to_string(id) +
                 "; the key holds");
        // The count also catches an artifact that the loop above has just moved here from a slot
        // below 1; its values from the dressed record are kept.
        if (ArtifactIsDressed(id) || _alreadyHaveArtifacts.count(id)) {
            Warn("hold artifact " + std::to_string(id) +
                 " both dressed and undressed; the dressed one holds");
            continue;
        }
        checkRow(id);
        _alreadyHaveArtifacts[id] = FromSaved(saved, id);
    }
    const cfg::Tables* t = T();
    const int32_t quenchRows = t ? RowCount(t->ArtifactQuenChing) : 0;
    for (const auto& [id, count] : d.ArtifactQuenChing) {
        if (count < 1) {
            if (count < 0)
                Warn("hold a negative quench count for artifact " + std::to_string(id) + "; it reads 0");
            continue;
        }
        int32_t c = count;
        if (c > quenchRows) {
            Warn("hold quench count " + std::to_string(c) + " for artifact " + std::to_string(id) +
                 ", beyond the quench table");
            c = quenchRows;
        }
        // Tested again after the cut: with an empty or missing quench table c has become 0, and a
        // count of 0 is expressed by having no entry.
        if (c >= 1) _artifactQuenChing[id] = c;
    }
    Sort();
}

// Rebuilds the record from scratch. Without the clearing, an artifact that changed place would
// stay in the record under its old slot or id as well.
void ArtifactModel::SaveData() {
    ArtifactModelData& d = *_artifactModelData;
    d.AlreadyHaveArtifacts.clear();
    d.DressedArtifacts.clear();
    d.ArtifactQuenChing.clear();
    for (const auto& [id, a] : _alreadyHaveArtifacts)
        d.AlreadyHaveArtifacts[id] = ToSaved(a);
    for (const auto& [slot, a] : _dressedArtifacts)
        d.DressedArtifacts[slot] = ToSaved(a);
    for (const auto& [id, count] : _artifactQuenChing)
        if (count >= 1) d.ArtifactQuenChing[id] = count;
    // The record is brought up to date even when the storage is not running; only the write is
    // left out.
    if (Lumo::Game::Storage::StorageManager::IsStarted())
        Lumo::Game::Storage::StorageManager::SaveData(false);
}

// The first copy becomes the artifact itself and the rest become spares: a grant of 3 of an
// unowned id gives level 0, star 1 and Num 2, while 3 more of an owned one add 3 to Num.
void ArtifactModel::AddArtifact(int32_t id, int32_t num) {
    if (num < 1) {
        Engine::Log::Warning("ArtifactModel: a grant of " + std::to_string(num) + " copies of artifact " +
                             std::to_string(id) + " is ignored");
        return;
    }
    if (Artifact* owned = GetArtifactInDressedOrAlreadyHave(id)) {
        // Saturates: the count is 32 bits wide.
        owned->Num = static_cast<int32_t>(std::min<int64_t>(int64_t{owned->Num} + num, INT32_MAX));
    } else {
        _alreadyHaveArtifacts[id] = Artifact{id, 0, 1, num - 1};
    }
    Sort();
}

// The map iterates in insertion order, so sorting means copying the values out, ordering them and
// inserting them again. This ends the life of every pointer and iterator into the undressed map.
void ArtifactModel::Sort() {
    std::vector<Artifact> list = GetAlreadyHaveArtifactList();
    std::stable_sort(list.begin(), list.end(), [](const Artifact& a, const Artifact& b) {
        if (a.Star != b.Star) return a.Star > b.Star;
        if (a.Level != b.Level) return a.Level > b.Level;
        return a.Id < b.Id;
    });
    _alreadyHaveArtifacts.clear();
    for (const Artifact& a : list)
        _alreadyHaveArtifacts[a.Id] = a;
}

void ArtifactModel::DressArtifact(int32_t id) {
    auto it = _alreadyHaveArtifacts.find(id);
    if (it == _alreadyHaveArtifacts.end()) return; // not owned, or dressed already
    // With no free slot the loop ends without a move and the artifact stays undressed. The caller
    // tests IsHaveEmptySlot first if it wants to report that.
    for (int32_t slot = 1; slot <= AlreadyUnlockSlotNum; ++slot) {
        if (_dressedArtifacts.count(slot)) continue;
        // Copied into the slot before the erase, which invalidates the iterator; the break keeps
        // it from being used again.
        _dressedArtifacts[slot] = it->second;
        _alreadyHaveArtifacts.erase(it);
        break;
    }
    Sort();
    SaveData();
}

// The artifact carries its level, star and spare copies back with it. An id that is not dressed
// moves nothing.
void ArtifactModel::TakeOffArtifact(int32_t id) {
    for (auto it = _dressedArtifacts.begin(); it != _dressedArtifacts.end(); ++it) {
        if (it->second.Id != id) continue;
        _alreadyHaveArtifacts[id] = it->second;
        _dressedArtifacts.erase(it);
        break;
    }
    Sort();
    SaveData();
}

// Needs AlreadyUnlockSlotNum to be set already: at its initial 0 each dressed artifact would be
// sent back.
void ArtifactModel::ReturnLockedSlots() {
    bool moved = false;
    for (auto it = _dressedArtifacts.begin(); it != _dressedArtifacts.end();) {
        if (it->first >= 1 && it->first <= AlreadyUnlockSlotNum) {
            ++it;
            continue;
        }
        Warn("dress artifact " + std::to_string(it->second.Id) + " into slot " + std::to_string(it->first) +
             ", which is not unlocked; it goes back among the undressed");
        _alreadyHaveArtifacts[it->second.Id] = it->second;
        // Erasing returns the next entry, so the loop advances either here or by the increment
        // above, never by both.
        it = _dressedArtifacts.erase(it);
        moved = true;
    }
    if (moved) Sort();
}

// Compares counts, not slot numbers, so the answer is right only while the dressed slots lie
// within 1..AlreadyUnlockSlotNum, as ReturnLockedSlots ensures.
bool ArtifactModel::IsHaveEmptySlot() const {
    return static_cast<int32_t>(_dressedArtifacts.size()) < AlreadyUnlockSlotNum;
}

bool ArtifactModel::ArtifactIsDressed(int32_t id) const {
    return GetDressedArtifactById(id) != nullptr;
}

bool ArtifactModel::IsHave(int32_t id) const {
    return _alreadyHaveArtifacts.count(id) || ArtifactIsDressed(id);
}

Artifact* ArtifactModel::GetArtifactInDressedOrAlreadyHave(int32_t id) {
    if (Artifact* a = GetAlreadyHaveArtifactById(id)) return a;
    return GetDressedArtifactById(id);
}

const Artifact* ArtifactModel::GetArtifactInDressedOrAlreadyHave(int32_t id) const {
    return const_cast<ArtifactModel*>(this)->GetArtifactInDressedOrAlreadyHave(id);
}

Artifact* ArtifactModel::GetAlreadyHaveArtifactById(int32_t id) {
    auto it = _alreadyHaveArtifacts.find(id);
    // The ordered map's iterator gives only const access through the arrow; value() is what allows
    // callers to change the artifact in place.
    return it == _alreadyHaveArtifacts.end() ? nullptr : &it.value();
}

Artifact* ArtifactModel::GetDressedArtifactById(int32_t id) {
    for (auto& [slot, a] : _dressedArtifacts)
        if (a.Id == id) return &a;
    return nullptr;
}

const Artifact* ArtifactModel::GetDressedArtifactById(int32_t id) const {
    return const_cast<ArtifactModel*>(this)->GetDressedArtifactById(id);
}

std::vector<Artifact> ArtifactModel::GetAlreadyHaveArtifactList() const {
    std::vector<Artifact> list;
    list.reserve(_alreadyHaveArtifacts.size());
    for (const auto& [id, a] : _alreadyHaveArtifacts)
        list.push_back(a);
    return list;
}

std::vector<Artifact> ArtifactModel::GetDressedArtifactList() const {
    std::vector<Artifact> list;
    list.reserve(_dressedArtifacts.size());
    for (const auto& [slot, a] : _dressedArtifacts)
        list.push_back(a);
    return list;
}

const cfg::Artifacts::UnlockArtifactSlotCfg* ArtifactModel::GetUnlockArtifactSlotCfg(int32_t num) const {
    auto it = _unlockArtifactSlotCfgs.find(num);
    return it == _unlockArtifactSlotCfgs.end() ? nullptr : it->second;
}

const cfg::Artifacts::ArtifactCfg* ArtifactModel::GetArtifactCfg(int32_t id) const {
    auto it = _artifactCfgs.find(id);
    return it == _artifactCfgs.end() ? nullptr : it->second;
}

// Nothing dressed gives no value, whereas dressed artifacts that carry no skill give an empty
// list; callers can tell the two apart.
std::optional<std::vector<int32_t>> ArtifactModel::GetDressedArtifactSkills() const {
    if (_dressedArtifacts.empty()) return std::nullopt;
    std::vector<ArtifactSkillData> pairs;
    for (const auto& [slot, a] : _dressedArtifacts) {
        const cfg::Artifacts::ArtifactCfg* row = GetArtifactCfg(a.Id);
        // An artifact without a row, or without a skill at its star, carries none.
        const int32_t skill = row ? row->SkillAt(a.Star) : 0;
        if (skill != 0) pairs.push_back(ArtifactSkillData{row->SkillPriority, skill});
    }
    // Must be stable, as the pairs were gathered in slot order: priorities 5, 9, 5 in slots 1, 2,
    // 3 give the skills of slots 2, 1, 3.
    std::stable_sort(pairs.begin(), pairs.end(), [](const ArtifactSkillData& a, const ArtifactSkillData& b) {
        return a.Priority > b.Priority;
    });
    std::vector<int32_t> skills;
    skills.reserve(pairs.size());
    for (const ArtifactSkillData& p : pairs)
        skills.push_back(p.Id);
    return skills;
}

int32_t ArtifactModel::GetArtifactQuenChingValue(int32_t id) const {
    auto it = _artifactQuenChing.find(id);
    return it == _artifactQuenChing.end() ? 0 : it->second;
}

// Adds one quench to the count, starting from 0 for an artifact without an entry. No limit is
// applied here, so the caller compares with the quench table first.
void ArtifactModel::SetArtifactQuenChingValue(int32_t id) {
    _artifactQuenChing.try_emplace(id, 0).first->second += 1;
}

} // namespace Game::Runtime
