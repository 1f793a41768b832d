#pragma once
// The state of the martial studies: the books of the study list, the package and each career's
// slots, instance-id recycling, the quick-decomposition ticks, the daily count of privileged tier
// jumps and, per hero, the attribute set its careers' worn books give. The study list and the
// package are the archive's own lists, so the archive always holds them as they are; the slots,
// the scalars and the date are copied back by Save.
#include <cstdint>
#include <memory>
#include <string>
#include <tsl/ordered_map.h>
#include <vector>

#include "config/tables/studies/StudyTables.h"
#include "framework/architecture/Architecture.h"
#include "framework/utils/DateTime.h"
#include "game/common/AttrCtrl.h"
#include "game/features/growth/martial/ExcellentLearnModelData.h"

namespace cfg::Heros {
struct FettersCfg;
}

namespace Game::Runtime {

class ExcellentLearnModel : public Lumo::Architecture::AbstractModel {
public:
    // The book attributes that enter the hero attribute formula instead of the battle set.
    static const std::vector<AttrType> s_heroSystemUsedAttrTypeList;

    int32_t CurStudyHeroIndex = 0;
    // The career selected in the slot page; the first career at start-up.
    int32_t CurOnClickCareerId = 0;
    int32_t UseGuoHeroRemainCount = 0; // privileged tier jumps left today
    // The career rows of the Fetters table, in table order.
    std::vector<const cfg::Heros::FettersCfg*> ListCareersCfgs;
    // Where the book about to be shown lives.
    Game::Runtime::ElEquipType ElEquipType = Game::Runtime::ElEquipType::Study;
    Lumo::Utils::DateTime DataTimeRefresh; // last daily refresh, local time
    bool IsAutoStudyHaveOpen = false;
    // The lowest privilege level that grants tier jumps.
    int32_t UnlockTeQuanLevel = 0;
    int64_t TotalConsumZHYNum = 0;

    // ---- study list and package
    std::vector<JueXueItem>& GetGainBookList() { return *_gainBookList; }
    std::vector<JueXueItem>& GetPackage() { return *_package; }
    void AddGainBookList(const JueXueItem& item);
    void ReSetGainBookList() { _gainBookList->clear(); }
    JueXueItem* GetGainBookListOnlyId(int32_t onlyId);
    JueXueItem* GetPackageOnlyId(int32_t onlyId);
    // Remove the book with the item's instance id; with isNeeedEnqueue its id is freed for reuse.
    void RemoveGainBookList(const JueXueItem& item, bool isNeeedEnqueue);
    void RemovePackage(const JueXueItem& item, bool isNeeedEnqueue);
    void AddItemPackage(const JueXueItem& item) { _package->push_back(item); }
    // Out of the package into a slot: the id stays in use.
    void RemovePackageItemToSlot(const JueXueItem& item) { RemovePackage(item, false); }

    // ---- slots, by career id (the current career is CurOnClickCareerId)
    std::vector<JueXueItem>& GetEquipSlots(int32_t careerId) { return _equipSlots[careerId]; }
    tsl::ordered_map<int32_t, std::vector<JueXueItem>>& GetEquipSlots() { return _equipSlots; }
    void AddEquipSlots(int32_t careerId, const JueXueItem& item) { _equipSlots[careerId].push_back(item); }
    void RemoveEquipSlots(int32_t careerId, const JueXueItem& item, bool isNeeedEnqueue);
    void ReSetEquipSlotst(int32_t careerId);
    JueXueItem* GetEquipSlotOnlyId(int32_t onlyId);
    bool IsContainTargetInSlots(int32_t onlyId) const;
    bool IsContainTargetInSlots(cfg::ExcellentLearnType type) const;
    void SetCurOnClickCareerId(int32_t careerId) { CurOnClickCareerId = careerId; }
    void SetCurStudyHeroIndex(int32_t index) { CurStudyHeroIndex = index; }

    // ---- ids, order, ticks, rows
    // An instance id no book holds: a freed one first, else the next above the highest.
    int32_t RandomOnlyId();
    // Level, then the book item's quality, then the id, each descending.
    static void SortJueXueList(std::vector<JueXueItem>& list);
    bool GetCheckStatusByQuality(int32_t quality) const;
    void SetQualityStatus(int32_t quality);
    tsl::ordered_map<int32_t, bool>& GetCheckStatus() { return data_->QualityCheckStatus; }
    static const cfg::ExcellentLearnCfg* GetExcellentLearnCfg(int32_t id);
    // The contribution key of the row's book kind ("juexueZF"); empty for none.
    static std::string GetAttrKeyName(const cfg::ExcellentLearnCfg* cfg);
    void AddTotalConsumZHYNum(int64_t num) { TotalConsumZHYNum += num; }
    // A new local day resets the tier jumps to the privilege level's count, and saves.
    void RefreshUseGuoHeroRemainCount();

    // ---- the heroes' bonuses, rebuilt on the first read after a save
    // The hero's value of a type that enters the formula (AttackP, HPP, DefP); 0 without a set.
    int64_t GetHeroAttrValueByType(int32_t heroId, AttrType type);
    AllAttrsCtrl* GetHeroAllAttrsCtrl(int32_t heroId);
    // Writes the hero's other book attributes under "excellent" into its battle set.
    void SetAllAttrsNotUsed(int32_t heroId, AllAttrsCtrl* heroAttrsCtrl);

    void Save();
    // A save that is uploaded at once (a UR book drawn); counted for the tests.
    void RequestUpload();
    int32_t UploadRequests = 0;
    ExcellentLearnModelData& Data() { return *data_; }

protected:
    void OnInit() override;

private:
    void TakeSavedData();
    void BringIntoRange();
    void UpdateHeroAttrsIfNeeded();
    void BuildHeroAttrs(int32_t heroId, AllAttrsCtrl& set) const;

    std::shared_ptr<ExcellentLearnModelData> ownData_ = std::make_shared<ExcellentLearnModelData>();
    ExcellentLearnModelData* data_ = ownData_.get();
    std::vector<JueXueItem>* _gainBookList = &data_->GainBookList;
    std::vector<JueXueItem>* _package = &data_->Package;
    tsl::ordered_map<int32_t, std::vector<JueXueItem>> _equipSlots;
    tsl::ordered_map<int32_t, std::unique_ptr<AllAttrsCtrl>> _allHeroCareerAddValueDict;
    bool _needUpdateHeroAttr = true;
};

} // namespace Game::Runtime
