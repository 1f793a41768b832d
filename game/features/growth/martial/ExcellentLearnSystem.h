#pragma once
// The martial-study operations on the state of ExcellentLearnModel: the item-type hooks of books
// (ExtremeLearn), the study ladder with its tier jumps and automatic study, the career slots and
// level-up, decomposition and the store. Refusals change nothing and show a toast; every change
// saves; the pages redraw on the events of ExcellentLearnEvents.h.
#include <cstdint>
#include <string>
#include <tsl/ordered_map.h>
#include <vector>

#include "config/records/Enums.h"
#include "config/records/Rewards.h"
#include "engine/core/Cancellation.h"
#include "engine/tasks/Task.h"
#include "framework/architecture/Architecture.h"
#include "framework/base/Action.h"
#include "framework/events/EasyEvent.h"
#include "game/common/ItemHelper.h"
#include "game/common/RandomHelper.h"
#include "game/features/growth/martial/ExcellentLearnEvents.h"
#include "game/features/growth/martial/ExcellentLearnModelData.h"

namespace cfg {
struct ExcellentLearnCfg;
struct ExcellentLearnGainCfg;
struct ExcellentLearnTypeDesCfg;
struct ExcellentLearnStoreCfg;
} // namespace cfg

namespace Game::Runtime {

class ExcellentLearnModel;
class EliteChapterModel;

// The gift-pack trigger kind of study spending.
inline constexpr int32_t kGiftTouchJueXueResConSum = 7;

class ExcellentLearnSystem : public Lumo::Architecture::AbstractSystem {
public:
    // Engine seconds between two studies of the automatic loop, and between two polls of the
    // daily tier-jump count.
    static constexpr double kAutoStudyInterval = 0.75;
    static constexpr double kDailyPollInterval = 5.0;

    ExcellentLearnSystem();
    ~ExcellentLearnSystem() override;

    // The tier of the most recent draw, before the ladder moved.
    int32_t LastStudyHeroIndex = 0;
    // Scratch weights of one draw: the book qualities of the tier that have books.
    std::vector<WeightObject<cfg::TypeQuality>> TempHeroRefreshProbabilityList;
    // Every book row by its item's quality, each list in table order.
    tsl::ordered_map<int32_t, std::vector<const cfg::ExcellentLearnCfg*>> JueXueRankPool;

    // ---- item-type hooks
    // The add hook: `count` new level-1 books of the item's row into the package, one entry of 1
    // each in the extend list; sorted and saved when isSave. An item no row names adds nothing.
    void AddJueXue(int32_t itemId, int64_t count, bool isSave, std::vector<ItemExtend>* itemExtendList);
    // The show hook: the book that `id` names where the model's ElEquipType says, else the first
    // package book of that item id; opens its popup without waiting.
    void ShowJueXueInfo(int32_t id, int64_t count);
    // The first ExcellentLearn row, in table order, of a book item; null when none.
    static const cfg::ExcellentLearnCfg* GetJueXueId(int32_t itemId);

    // ---- the study ladder
    // The number of tiers (the length of JueXueStudyHeroList).
    static int32_t TierCount();
    // The gain row of a tier (or a book quality); null when none.
    static const cfg::ExcellentLearnGainCfg* GetGainCfg(int32_t typeQuality);
    // A tier's button: refused while automatic study runs.
    void OnClickStudyHeroBtn(int32_t typeQuality);
    // One paid study at the current tier: a book into the study list, the ladder moves.
    // True when a book was studied.
    bool GainJueXue(int32_t typeQuality, bool isAutoStudy);
    // A study-list book into the package.
    void AquireJueXue(const JueXueItem& jueXueItem);
    // Every study-list book into the package, or none when they do not all fit.
    void OnClickAllGetBtn();
    // The tier-jump button: the privilege and the day's count, then the confirm dialog.
    void OnClickLightenGuoHeroBtn();
    // The confirmed tier jump: pays and moves to tier count - 2.
    void OnClickUseComfirmBtn();
    // Whether the tier jump would move the player up: false from tier count - 2 up.
    bool CanLightenGuoHero() const;
    // Starts automatic study, or stops it when it runs; does not wait.
    void OnClickAutoSyudyBtn();
    // The automatic study itself: at most one study per kAutoStudyInterval of engine time.
    Engine::Task<> AutoStudy();
    // The study page closed: the loop ends after its pause.
    void SetAutoIsBreak();
    // Ends the loop with a toast and redraws the study page.
    void RefereshStudy(const std::string& text);
    // The privilege level changed: the tier jumps it adds since the last level seen.
    void CheckTeQuanLevelChange();
    // Per frame: the daily count refresh, at most every kDailyPollInterval.
    void RefreshPlayNum();

    // ---- slots and level-up (the current career is the model's CurOnClickCareerId)
    void OnClickCareerSelect(int32_t careerId);
    // Slots every career may wear: the first row, then each following row while its elite
    // chapter is passed.
    int32_t GetUnlockSlotCount() const;
    // Slot i of the slot page is locked: never the first.
    bool IsSlotLocked(int32_t index) const;
    // Row i of the career bonus summary is locked: its chapter is not passed, the first row too.
    bool IsSummaryRowLocked(int32_t index) const;
    // The elite chapter that opens slot i; 0 without such a row.
    static int32_t GetSlotUnlockChapter(int32_t index);
    // Opens a book's detail popup from where it lives.
    void OnClickGridItem(const JueXueItem& jueXueItem, ElEquipType elEquipType);
    // The detail popup's action: collect a study-list book, else take off or wear.
    void OnClickOtherBtn(ElEquipType elEquipType, const JueXueItem& jueXueItem);
    void EquipJueXue(const JueXueItem& jueXueItem);
    void DisboardJueXue(const JueXueItem& jueXueItem);
    // Package books, in package order, of a kind the current career does not wear.
    std::vector<JueXueItem> GetOneKeyCanAddItems() const;
    void OnClickOneKeyEquipBtn();
    void OnClickOneKeyDemountBtn();
    void OnClickUpGradeBtn(const JueXueItem& jueXueItem);
    static bool IsFullLevel(int32_t level);
    // The cost of a book's level row (the next one when isGetNext) in its quality's column; null
    // without a row or column.
    static const cfg::item::Simple* GetConsumSimple(int32_t jueXueId, int32_t jueXueLevel, bool isGetNext);
    // The kind's description with "X" as the book's value (at the next level when isNext).
    static std::string GetAttrDes(const cfg::ExcellentLearnTypeDesCfg& desCfg,
                                  const cfg::ExcellentLearnCfg& cfg, const JueXueItem& jueXueItem,
                                  bool isNext);

    // ---- decomposition and store
    // What a book gives back: the level costs it paid and its quality's material, merged.
    static std::vector<cfg::item::Simple> GetDecompositionItems(const JueXueItem& jueXueItem);
    // Adds a copy of the entry to the list, summed into an entry of the same item.
    static void AddSimple(std::vector<cfg::item::Simple>& simples, const cfg::item::Simple* simple);
    // Decomposes one book; with IsDecMulti the caller grants the refunds. False when the book was
    // no longer there (a stale popup): nothing is refunded.
    bool DecompositionEquip(ElEquipType elEquipType, const JueXueItem& jueXueItem, bool IsDecMulti);
    void OpenRewards(const std::vector<ItemExtend>& itemExtends);
    bool GetCheckStatusByQuality(int32_t quality) const;
    void SetQualityStatus(int32_t quality);
    // The colour word of the quality followed by the word for books; empty outside N to UR.
    static std::string GetColorAndDesByQuality(int32_t quality);
    bool CurrHasSelectQuality() const;
    // Quick decomposition of the package (slot page) or the study list (study page).
    void OnRapidDecomposition();
    void OnRapidDecompositionStudy();
    void RapidDecomposition(ElEquipType elEquipType);
    void DecompositionEquipByQuality(ElEquipType elEquipType);
    void StoreClickBuy(const cfg::ExcellentLearnStoreCfg& cfg);
    void OnClickStoreTips(const cfg::ExcellentLearnStoreCfg& cfg);

protected:
    void OnInit() override;

private:
    void Toast(const std::string& text) const;
    // The tier's quality weights restricted to qualities that have books.
    std::vector<WeightObject<cfg::TypeQuality>>
    DrawableQualities(const cfg::ExcellentLearnGainCfg& gain) const;
    void RemoveFromCareer(const JueXueItem& jueXueItem);

    ExcellentLearnModel* _model = nullptr;
    const EliteChapterModel* _eliteChapterModel = nullptr;
    double _lastTime = 0;
    // The privilege level of the last change heard (or at start-up).
    int32_t _lastTeQuanLevel = 0;
    bool hooked_ = false;
    Lumo::Action<> _poll;
    std::vector<Lumo::Event::UnregisterPtr> _registrations;
    Engine::CancellationTokenSource _life;
};

} // namespace Game::Runtime
