/*
 * Keeps the equipment state on top of one EquipModelData, either the archive's own object or a
 * private one when storage gives none. OnInit picks that object, repairs what was loaded, converts
 * old attributes once and saves; the other methods rely on what it sets up: exactly three schemes,
 * a selected index within 0..2 and no null in the bag. A piece moves between bag and slot through
 * DressEquip and UnEquip, and leaves through DecompositionEquip, which frees its id for
 * RandomOnlyId. List changes land in the data object at once, while the plain numbers are copied
 * there by SaveData.
 */
#include "game/features/equipment/gear/EquipModel.h"

#include <algorithm>
#include <string>

#include "config/ConfigManager.h"
#include "config/tables/equips/EquipTables.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "game/common/ItemHelper.h"
#include "game/features/equipment/gear/EquipNumbers.h"
#include "startup/storage/StorageManager.h"

namespace Game::Runtime {
namespace {

using cfg::Role::AttrType;

const cfg::Tables* T() {
    return ConfigManager::Tables();
}

// Dereferences both pointers, so the bag must hold no null when it is sorted. A level 10 piece of
// quality 2 comes before a level 9 piece of quality 5, as quality only decides between equal
// levels.
bool SortBefore(const EquipPtr& a, const EquipPtr& b) {
    if (a->Level != b->Level) return a->Level > b->Level;
    if (a->Quality != b->Quality) return a->Quality > b->Quality;
    return a->Id > b->Id;
}

template <class F> void EachPiece(EquipModelData& data, F f) {
    for (const EquipPtr& equip : data._package)
        if (equip) f(*equip);
    for (EquipSlotMap& scheme : data.EquipSlots)
        for (auto it = scheme.begin(); it != scheme.end(); ++it)
            if (it->second) f(*it->second);
}

void Warn(const std::string& text) {
    Engine::Log::Warning("EquipModel: " + text);
}

} // namespace

void EquipModel::OnInit() {
    using Lumo::Game::Storage::StorageManager;
    EquipModelData* stored =
        StorageManager::IsStarted() ? StorageManager::GetStorageModel<EquipModelData>() : nullptr;
    // From here on edits to lists and pieces go directly into the storage object, with no copying
    // back.
    data_ = stored ? stored : ownData_.get();
    IsHaveReSetValue = data_->IsHaveReSetValue;
    if (data_->_onlyId != 0) {
        CurrSelectEquipScheme = data_->CurrSelectEquipScheme;
        onlyId_ = data_->_onlyId;
        ResonanceLevel = data_->ResonanceLevel;
        CheckLoaded();
    } else {
        // No piece was ever made: whatever else the archive holds is not read back.
        data_->EquipSlots.assign(kSchemeCount, EquipSlotMap{});
        data_->_package.clear();
        data_->_qualityCheckStatus.clear();
        data_->OnlyIds.clear();
        CurrSelectEquipScheme = 0;
        onlyId_ = 0;
        ResonanceLevel = 0;
    }
    // Runs after CheckLoaded, so the conversion works on secondary levels already brought into
    // range. The save that follows records the flag, which keeps later starts from drawing the
    // values again.
    if (!IsHaveReSetValue) ReSetSecondaryAllAttrP();
    SaveData(false);
}

void EquipModel::CheckLoaded() {
    auto& schemes = data_->EquipSlots;
    auto& bag = data_->_package;
    // Nulls go first, because the sort at the end dereferences every entry.
    std::erase(bag, nullptr);
    // Pieces of schemes beyond the third, or worn under another slot's key, go back to the bag.
    for (size_t i = 0; i < schemes.size(); ++i) {
        for (auto it = schemes[i].begin(); it != schemes[i].end();) {
            const EquipPtr piece = it->second;
            // A piece whose EquipType is 2 but which is stored under key 3 counts as misplaced, as
            // does anything in a fourth scheme. A null entry is misplaced too, but is only erased,
            // with nothing to return to the bag.
            const bool misplaced = i >= kSchemeCount || !piece || piece->EquipType != it->first;
            if (!misplaced) {
                ++it;
                continue;
            }
            if (piece) {
                Warn("saved piece " + std::to_string(piece->OnlyId) + " in scheme " + std::to_string(i) +
                     " slot " + std::to_string(it->first) + " cannot be worn there; it goes back to the bag");
                bag.push_back(piece);
            }
            // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
            it = schemes[i].erase(it);
        }
    }
    if (schemes.size() != kSchemeCount) {
        Warn("the archive holds " + std::to_string(schemes.size()) + " schemes; three are kept");
        // Only now may extra schemes be cut off: their pieces have already moved to the bag and
        // would otherwise be lost. With fewer than three, resize adds empty maps.
        schemes.resize(kSchemeCount);
    }
    if (CurrSelectEquipScheme < 0 || CurrSelectEquipScheme >= kSchemeCount) {
        Warn("saved scheme " + std::to_string(CurrSelectEquipScheme) +
             " is outside 0..2; scheme 0 is selected");
        CurrSelectEquipScheme = 0;
    }
    const cfg::Tables* t = T();
    // Without the table the top level is 0. With a top of 10, a saved 12 becomes 10 and a saved -1
    // becomes 0.
    const int32_t topResonance = t && t->EquipResonance ? t->EquipResonance->MaxLevel() : 0;
    if (ResonanceLevel < 0 || ResonanceLevel > std::max(0, topResonance)) {
        Warn("saved resonance level " + std::to_string(ResonanceLevel) + " is outside 0.." +
             std::to_string(std::max(0, topResonance)));
        ResonanceLevel =
            static_cast<int16_t>(std::clamp<int32_t>(ResonanceLevel, 0, std::max(0, topResonance)));
    }
    const int32_t topAwaken = t && t->EquipAwaken ? t->EquipAwaken->MaxLevel() : 0;
    const int32_t topSecondary =
        t && t->SecondaryAttrLevel ? std::max(0, t->SecondaryAttrLevel->TopLevel()) : 0;
    EachPiece(*data_, [&](Equip& equip) {
        if (equip.AwakenLevel < 0 || equip.AwakenLevel > topAwaken) {
            Warn("saved piece " + std::to_string(equip.OnlyId) + " has awakening level " +
                 std::to_string(equip.AwakenLevel) + " outside 0.." + std::to_string(topAwaken));
            equip.AwakenLevel = static_cast<int16_t>(std::clamp<int32_t>(equip.AwakenLevel, 0, topAwaken));
        }
        if (!equip.SecondaryAttrs) return;
        for (EquipAttr& attr : *equip.SecondaryAttrs) {
            if (attr.AttrQualityLevel >= 0 && attr.AttrQualityLevel <= topSecondary) continue;
            Warn("saved piece " + std::to_string(equip.OnlyId) + " has a secondary of level " +
                 std::to_string(attr.AttrQualityLevel) + " outside 0.." + std::to_string(topSecondary));
            attr.AttrQualityLevel =
                static_cast<int16_t>(std::clamp<int32_t>(attr.AttrQualityLevel, 0, topSecondary));
        }
    });
    // Pieces sent back from the slots were appended at the end, so the bag is put in order once
    // they are all in.
    Sort();
}

// Rewrites each secondary of type SecondaryAllAttrP from the (MainAttrP, UR9) row, with a newly
// drawn base value. The level is raised to the row's own level first, so the growth cannot count
// negative steps: with a row level of 3 and 0.02 per step, level 5 gives 2 x 0.02 = 0.04, while
// level 1 becomes 3 and gives 0.
void EquipModel::ReSetSecondaryAllAttrP() {
    const cfg::Tables* t = T();
    const cfg::Equipments::EquipAttrCfg* row =
        t && t->EquipAttr ? t->EquipAttr->Get(AttrType::MainAttrP, cfg::TypeQuality::UR9) : nullptr;
    bool any = false;
    EachPiece(*data_, [&](Equip& equip) {
        if (!equip.SecondaryAttrs) return;
        for (EquipAttr& attr : *equip.SecondaryAttrs) {
            if (attr.Type != static_cast<int32_t>(AttrType::SecondaryAllAttrP)) continue;
            any = true;
            if (!row) continue;
            attr.Id = row->Id;
            attr.AttrQualityLevel = std::max(attr.AttrQualityLevel, row->SecondaryAttrQuality);
            attr.Type = static_cast<int32_t>(row->AttrType);
            attr.BaseValue = EquipNumbers::DrawSecondaryValue(*row);
            attr.AdditionalValue = row->SecondaryAttrUpgradeValue *
                                   static_cast<float>(attr.AttrQualityLevel - row->SecondaryAttrQuality);
        }
    });
    if (any && !row) Engine::Log::Error("EquipModel: no Equipments.EquipAttr row for (MainAttrP, UR9)");
    IsHaveReSetValue = true;
}

// Freed ids are used up, oldest first, before the counter moves. With 4 and 9 queued and the
// counter at 12, three calls give 4, 9 and 13.
int32_t EquipModel::RandomOnlyId() {
    auto& queue = data_->OnlyIds;
    if (!queue.empty()) {
        const int32_t id = queue.front();
        queue.erase(queue.begin());
        if (queue.empty()) queue.shrink_to_fit();
        return id;
    }
    return ++onlyId_;
}

EquipSlotMap& EquipModel::GetCurrEquipSlots() {
    return data_->EquipSlots[static_cast<size_t>(CurrSelectEquipScheme)];
}

std::vector<EquipPtr> EquipModel::GetAllSlots() const {
    std::vector<EquipPtr> all;
    for (const EquipSlotMap& scheme : data_->EquipSlots)
        for (const auto& [slot, equip] : scheme)
            if (equip) all.push_back(equip);
    return all;
}

bool EquipModel::CurrSlotsHasEquip(int32_t type) const {
    return GetEquipFromSlot(type) != nullptr;
}

// Compares addresses, so a copy of a worn piece with the same ids does not count as worn.
bool EquipModel::EquipInCurrSlots(const Equip& equip) const {
    const EquipPtr worn = GetEquipFromSlot(equip.EquipType);
    return worn.get() == &equip;
}

EquipPtr EquipModel::GetEquipFromSlot(int32_t type) const {
    const EquipSlotMap& scheme = data_->EquipSlots[static_cast<size_t>(CurrSelectEquipScheme)];
    auto it = scheme.find(type);
    return it == scheme.end() ? nullptr : it->second;
}

void EquipModel::Sort() {
    // Stable, so pieces equal in level, quality and row id keep their order in the bag.
    std::stable_sort(data_->_package.begin(), data_->_package.end(), SortBefore);
}

void EquipModel::DressEquip(const EquipPtr& equip) {
    if (!equip) return;
    EquipSlotMap& scheme = GetCurrEquipSlots();
    // A slot holding another piece is refused before anything changes, since overwriting it would
    // drop that piece without returning it to the bag. A key with a null piece counts as empty,
    // hence insert_or_assign below.
    if (!ENGINE_ASSERT(!scheme.count(equip->EquipType) || !scheme.at(equip->EquipType),
                       "EquipModel::DressEquip: undress the slot first"))
        return;
    // The slot takes its share before the bag gives up its own, so the piece stays owned even if
    // the caller's reference is the bag entry itself.
    scheme.insert_or_assign(equip->EquipType, equip);
    std::erase(data_->_package, equip);
}

EquipPtr EquipModel::UnEquip(int32_t type) {
    EquipSlotMap& scheme = GetCurrEquipSlots();
    auto it = scheme.find(type);
    if (it == scheme.end()) return nullptr;
    // This copy keeps the piece alive while it is in neither the slot nor the bag.
    EquipPtr equip = it->second;
    scheme.erase(it);
    if (equip) AddEquipToPackage(equip);
    return equip;
}

void EquipModel::AddEquipToPackage(const EquipPtr& equip) {
    if (!equip) return;
    data_->_package.push_back(equip);
    Sort();
}

bool EquipModel::DecompositionEquip(const Equip& equip) {
    auto& bag = data_->_package;
    auto it = std::find_if(bag.begin(), bag.end(), [&](const EquipPtr& e) { return e.get() == &equip; });
    // A worn piece is not in the bag and stops here, before its id is queued; otherwise
    // RandomOnlyId could give a new piece an id still in use.
    if (it == bag.end()) return false;
    data_->OnlyIds.push_back(equip.OnlyId);
    bag.erase(it);
    ItemHelper::BookKept(equip.Id, -1);
    return true;
}

bool EquipModel::GetCheckStatusByQuality(int32_t quality) const {
    auto it = data_->_qualityCheckStatus.find(quality);
    return it != data_->_qualityCheckStatus.end() && it->second;
}

// Flips the tick. A quality with no entry reads as unticked, so its first call stores true, the
// second false. The map's iterator exposes the value as const, which is why the change goes
// through value().
void EquipModel::SetQualityStatus(int32_t quality) {
    auto it = data_->_qualityCheckStatus.find(quality);
    if (it == data_->_qualityCheckStatus.end())
        data_->_qualityCheckStatus.insert({quality, true});
    else
        it.value() = !it->second;
}

void EquipModel::SaveData(bool uploadNow) {
    data_->CurrSelectEquipScheme = CurrSelectEquipScheme;
    data_->_onlyId = onlyId_;
    data_->ResonanceLevel = ResonanceLevel;
    data_->IsHaveReSetValue = IsHaveReSetValue;
    // Counted even when storage is not running, so requests can be observed without an archive.
    ++SaveRequests;
    LastSaveUploadNow = uploadNow;
    if (Lumo::Game::Storage::StorageManager::IsStarted())
        Lumo::Game::Storage::StorageManager::SaveData(uploadNow);
}

// Pieces worn in the two schemes not selected are not found and give null. Bag entries are read
// without a null check, relying on the bag holding none.
EquipPtr EquipModel::GetEquipByOnlyId(int32_t id) const {
    for (const EquipPtr& equip : data_->_package)
        if (equip->OnlyId == id) return equip;
    for (const auto& [slot, equip] : data_->EquipSlots[static_cast<size_t>(CurrSelectEquipScheme)])
        if (equip && equip->OnlyId == id) return equip;
    return nullptr;
}

const cfg::Equipments::EquipCfg* EquipModel::GetEquipCfg(int32_t id) const {
    const cfg::Tables* t = T();
    return t && t->Equip ? t->Equip->GetOrDefault(id) : nullptr;
}

// The level only rises; an equal or lower value is ignored.
void EquipModel::SetResonanceLevel(int16_t level) {
    if (level > ResonanceLevel) ResonanceLevel = level;
}

bool EquipModel::IsInheritEquip(const Equip& equip) const {
    return std::any_of(InheritEquips.begin(), InheritEquips.end(),
                       [&](const EquipPtr& e) { return e.get() == &equip; });
}

} // namespace Game::Runtime
