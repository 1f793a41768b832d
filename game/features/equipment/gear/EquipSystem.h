#pragma once
// Every operation on the equipment: pieces rolled from granted items (item type Equip 1), their
// values and the "Equip" contribution of the worn scheme to the heroes' shared set, wearing and
// schemes, locks, intensify with its level caps, promotion, baptize, resonance, awakening, inherit
// and decomposition. Views act through the commands of EquipCommands.h and redraw on the events
// of EquipEvents.h.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tsl/ordered_map.h>
#include <utility>
#include <vector>

#include "config/records/Rewards.h"
#include "config/records/Role.h"
#include "engine/core/Unregister.h"
#include "engine/tasks/Task.h"
#include "framework/architecture/Architecture.h"
#include "game/common/ItemHelper.h"
#include "game/features/equipment/gear/EquipModelData.h"
#include "game/features/equipment/gear/EquipScreens.h"

namespace cfg {
struct EquipAwakenCfg;
}
namespace cfg::Equipments {
struct EquipCfg;
struct EquipAttrCfg;
struct EquipAttrRateCfg;
} // namespace cfg::Equipments

namespace Game::Runtime {

class CheatsSystem;
class EquipModel;

class EquipSystem : public Lumo::Architecture::AbstractSystem {
public:
    using AttrMap = std::map<cfg::Role::AttrType, int64_t>; // values in hundredths
    using CostMap = tsl::ordered_map<int32_t, int64_t>;     // item id to count
    using ItemList = std::vector<cfg::item::Simple>;

    EquipSystem();
    ~EquipSystem() override;

    // Worn values changed since the last change display.
    bool AttrIsChange = false;

    // ---- generation
    void AddEquipById(int32_t id, int64_t num, bool isSave, std::vector<ItemExtend>* items);
    void SaveAddEquipData();
    // The item-type show hook. It carries no kind of id, so it looks for an owned piece of that
    // unique id first and shows a preview of the item otherwise; callers that know the kind use
    // the two forms below.
    void ShowEquipInfo(int32_t id, int64_t num);
    void ShowEquipByOnlyId(int32_t onlyId);
    void ShowEquipByItemId(int32_t itemId);
    EquipPtr GeneralEquipmentById(int32_t id);
    EquipPtr GeneralEquipInternal(const std::vector<const cfg::Equipments::EquipCfg*>& rows);
    void ReSetRedEquipAttr(Equip& equip);
    void AddEquip(const EquipPtr& equip);
    // A piece of that item as the tips popup shows an unowned item: no secondaries, no unique id.
    EquipPtr MakePreviewEquip(int32_t itemId) const;
    const cfg::Equipments::EquipCfg* GetEquipCfg(int32_t id) const;
    // (smallest, largest) secondary count of non-zero weight; (0, 0) when every weight is 0.
    static std::pair<int32_t, int32_t> GetPosibleMaxAttrCount(const cfg::Equipments::EquipAttrRateCfg& cfg);
    bool PackageIsFull() const;
    // Pieces the bag can still take before it is full; no limit without a privilege row.
    int64_t PackageRoom() const;

    // ---- values and the heroes' contribution
    AttrMap GetEquipAttrValue(const Equip& equip) const;
    void AddAttrToHero(const AttrMap& attrs);
    void ReduceValueToHero(const AttrMap& attrs);
    void RecountAllAttrValue();
    AttrMap GetFinalAllAttrsValue() const;
    AttrMap GetAllAttrValueHaveCheatsAdd() const;
    int64_t GetFinalAttrsValueByType(cfg::Role::AttrType type) const;
    int64_t GetChangeAttrDifferenceValueByType(cfg::Role::AttrType type) const;
    int32_t GetEquipMainAttrValueByMainAttrPAdd(const Equip& equip) const;
    // The totals before a change, for the change display.
    void TakeSnapshot();
    const AttrMap& Snapshot() const { return attrsValue_; }
    void ShowChangeAttr();
    void DataChange();
    bool CurrSlotsHasEquip(int32_t type) const;
    bool EquipInCurrSlot(const Equip& equip) const;

    // ---- wearing, schemes and locks
    void DressOrUnEquip(const EquipPtr& equip);
    void UnEquip(const EquipPtr& equip);
    void ChangeScheme(int16_t index);
    void LockEquip(Equip& equip);
    void SetEquipAttrLockStatus(EquipAttr& attr);

    // ---- intensify, caps and level statistics
    EquipPtr IntensifyEquip(const EquipPtr& equip, bool isOneKeyIntensify);
    int32_t GetFinalLevel(const Equip& equip) const;
    bool IsSSRLevelUpLimit(const Equip& equip) const;
    bool IsLevelUpLimit(const Equip& equip) const;
    ItemList GetIntensifyOrPromoteCost(const Equip& equip) const;
    CostMap CurrLevelToTargetLevelCosts(const Equip& equip, int32_t targetLevel) const;
    // Every entry owned in that amount; no dialog.
    bool CostIsEnough(const CostMap& costs) const;
    // In order; the first shortage opens the get-more dialog for that item.
    bool CostIsEnough(const ItemList& costs) const;
    bool IsEnough(const ItemList& costItems) const { return CostIsEnough(costItems); }
    void DoCost(const CostMap& costs) const;
    void DoCost(const ItemList& costs) const;
    void InitEquipLevelOrStartTask() const;
    int32_t GetMaxLevelNumPiecesEquipAveLevel(int32_t num) const;

    // ---- promotion
    void PromotionEquip(const EquipPtr& equip);
    bool EquipPromoteIsUnlock() const;
    int32_t GetEquipCurrCanPromoteMaxStar() const;
    // The star counts a promotion draws from with their weights: the reachable rows, the last
    // row of the table lifted by the privilege's percentage.
    std::vector<std::pair<int32_t, float>> GetPromoteWeights() const;

    // ---- baptize
    void EquipBaptize(const EquipPtr& equip);
    ItemList GetEndBaptizeCost(const Equip& equip) const;
    int32_t GetEquipLockSecAttrNum(const Equip& equip) const;

    // ---- resonance
    bool EquipResonanceIsUnLock() const;
    bool ResonanceLevelIsUpLimit() const;
    int32_t GetAllDressEquipSameSecAttrNum() const;
    int32_t GetAllDressEquipStarNum() const;
    bool EquipResonanceIsCanUpgrade() const;
    void EquipResonanceUpgrade();
    void EquipResonanceStatusChange();

    // ---- awakening
    // One step; refused, with nothing changed, unless the cost and the materials are there.
    Engine::Task<> OnClickAwakeBtn(EquipPtr equip);
    void CalAwakeAddSecond(Equip& equip) const;
    float GetAwakeAttrValue(const Equip& equip, int32_t curShowLevel) const;
    float GetAwakeAttrBaseValue(const Equip& equip) const;
    void ConsumAwakeRes(const cfg::EquipAwakenCfg& cfg);
    void ReSetAwakeValue();
    int32_t GetShowAttrCount(const Equip& equip) const;
    int16_t GetCostEquipFourAttrNum(const cfg::EquipAwakenCfg& equipAwakenCfg, const Equip& equip) const;
    int32_t GetSameSecAttrMaxNum(const Equip& equip) const;
    void OnClickSelfSelectBtn(const EquipPtr& equip);
    std::vector<EquipPtr> GetSeftSelectEquip(const EquipPtr& equip);
    void OnClickSelectBtn(const EquipPtr& selectEquip);
    void AwakeMaterialsSelectComfirm();
    void AwakeMaterialsSelectCancel();
    bool IsContainAwakwMaterial(const Equip& equip) const;
    EquipPtr GetFirstMaterialEquip() const;

    // ---- inherit
    void EquipInherit();
    bool EquipInheritIsUnLock() const;
    std::vector<EquipPtr> FindInheritEquips() const;
    void UpdatetEquipiInheritLevel(Equip* equip, int32_t inheritLevel) const;

    // ---- decomposition
    void DecompositionEquip(const EquipPtr& equip, bool IsDecMulti);
    CostMap GetDecompositionItems(const Equip& equip) const;
    void DecompositionEquipByQuality();
    void OnRapidDecomposition();
    void SetQualityStatus(int32_t quality);
    bool GetCheckStatusByQuality(int32_t quality) const;
    bool CurrHasSelectQuality() const;
    std::string GetColorAndDesByQuality(int32_t quality) const;

    EquipModel* Model() const { return model_; }
    // The privilege row of the player's level, which sizes the bag; null without one.
    const cfg::Shop::TeQuanLevelCfg* PrivilegeRow() const { return privilege_ ? privilege_->Row() : nullptr; }
    // Null restores the shop's row.
    void SetPrivilege(std::shared_ptr<IEquipPrivilege> privilege);

protected:
    void OnInit() override;

private:
    void OnGoingToChangeCheats();
    void OnCheckCheatsChange();
    int32_t HighestChapter() const;
    int32_t EquipPromoteAddRate() const;
    // The worn piece's values out of the heroes' set before a change; true when it is worn.
    bool BeginWornChange(const Equip& equip);
    void EndWornChange(const Equip& equip, bool worn);
    // The main attribute's entry before same-type secondaries are added to it.
    int64_t MainEntry(const Equip& equip) const;

    EquipModel* model_ = nullptr;
    // Null where the manuals are not registered: no manual bonus.
    CheatsSystem* cheats_ = nullptr;
    const std::string key_ = "Equip";
    AttrMap attrsValue_;
    std::shared_ptr<IEquipPrivilege> privilege_;
    std::vector<Lumo::Event::UnregisterPtr> registrations_;
    bool hooked_ = false;
    // Lets an awakening that waits on its result view know the system is still there.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Game::Runtime
