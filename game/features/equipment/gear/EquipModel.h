#pragma once
// The equipment bag with its three slot schemes, the selected scheme, the unique-id counter with
// its queue of freed ids, the quick-decomposition ticks and the resonance level. The lists and
// pieces are the storage model's own, so any archive write carries their current state; the plain
// numbers reach it through SaveData. The inherit and awakening picks live here for the run only.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "framework/architecture/Architecture.h"
#include "game/features/equipment/gear/EquipModelData.h"

namespace cfg::Equipments {
struct EquipCfg;
}

namespace Game::Runtime {

class EquipModel : public Lumo::Architecture::AbstractModel {
public:
    static constexpr int kSchemeCount = 3;

    int16_t CurrSelectEquipScheme = 0;
    int16_t ResonanceLevel = 0;
    bool IsHaveReSetValue = false;
    // Run-time only.
    std::vector<EquipPtr> InheritEquips;
    int32_t InheritLevel = 0;
    EquipPtr CurAwakeEwuip;
    // Chosen awakening materials with their confirmed flag, in the order chosen.
    std::vector<std::pair<EquipPtr, bool>> CurAwakeEwuipMaterials;
    // Archive writes asked for, and whether the last one asked for an upload.
    int32_t SaveRequests = 0;
    bool LastSaveUploadNow = false;

    int32_t RandomOnlyId();
    EquipSlotMap& GetCurrEquipSlots();
    std::vector<EquipSlotMap>& GetEquipSlots() { return data_->EquipSlots; }
    // The pieces of all three schemes, scheme 0 first.
    std::vector<EquipPtr> GetAllSlots() const;
    std::vector<EquipPtr>& GetPackage() { return data_->_package; }
    int32_t PackageUseVolum() const { return static_cast<int32_t>(data_->_package.size()); }
    bool CurrSlotsHasEquip(int32_t type) const;
    bool EquipInCurrSlots(const Equip& equip) const;
    EquipPtr GetEquipFromSlot(int32_t type) const;
    // Level, then quality, then row id, all descending.
    void Sort();
    // Into the selected scheme's empty slot of its type, out of the bag.
    void DressEquip(const EquipPtr& equip);
    // Out of that slot of the selected scheme into the bag; none for an empty slot.
    EquipPtr UnEquip(int32_t type);
    void AddEquipToPackage(const EquipPtr& equip);
    // Takes the piece out of the bag and queues its id for reuse; false, and nothing queued, when
    // the piece was not in the bag.
    bool DecompositionEquip(const Equip& equip);
    bool GetCheckStatusByQuality(int32_t quality) const;
    void SetQualityStatus(int32_t quality);
    const tsl::ordered_map<int32_t, bool>& GetCheckStatus() const { return data_->_qualityCheckStatus; }
    void SaveData(bool uploadNow);
    // The bag, then the selected scheme.
    EquipPtr GetEquipByOnlyId(int32_t id) const;
    const cfg::Equipments::EquipCfg* GetEquipCfg(int32_t id) const;
    void SetResonanceLevel(int16_t level);
    void SetInheritEquips(std::vector<EquipPtr> inheritEquips) { InheritEquips = std::move(inheritEquips); }
    bool IsInheritEquip(const Equip& equip) const;
    void AddCurAwakeEwuipMaterials(const EquipPtr& equip) {
        CurAwakeEwuipMaterials.emplace_back(equip, false);
    }
    void ReSetCurAwakeEwuipMaterials() { CurAwakeEwuipMaterials.clear(); }

    EquipModelData& Data() { return *data_; }
    int32_t LastOnlyId() const { return onlyId_; }
    const std::vector<int32_t>& FreedIds() const { return data_->OnlyIds; }

protected:
    void OnInit() override;

private:
    // Edited archives: schemes, levels and indexes brought into the tables' ranges.
    void CheckLoaded();
    void ReSetSecondaryAllAttrP();

    std::shared_ptr<EquipModelData> ownData_ = std::make_shared<EquipModelData>();
    EquipModelData* data_ = ownData_.get();
    int32_t onlyId_ = 0;
};

} // namespace Game::Runtime
