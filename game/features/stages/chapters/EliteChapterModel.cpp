/*
 * Tracks the player's elite progress against the chapter tables. OnInit collects the elite rows
 * first and then calls Load, which clamps the saved progress to them. Getters answer from those
 * rows or the full table and have fallbacks for missing ones. Setters change the working fields
 * and announce it, and nothing reaches the saved record until Save copies them back.
 */
#include "game/features/stages/chapters/EliteChapterModel.h"

#include <algorithm>

#include "config/ConfigManager.h"
#include "config/tables/chapters/ChapterTables.h"
#include "engine/core/Log.h"
#include "game/features/stages/ChapterModle.h"
#include "startup/storage/StorageManager.h"

namespace Game::Runtime {
namespace {

const cfg::Tables* T() {
    return ConfigManager::Tables();
}

} // namespace

void EliteChapterModel::OnInit() {
    // Cleared first so that a second OnInit does not double the rows. The lists hold pointers into
    // the configuration tables, so they are valid only as long as those tables.
    ChapterRewardCfgList.clear();
    UnLockByChapterCfgList.clear();
    MaxChapterCfg = nullptr;
    const cfg::Tables* t = T();
    if (t && t->ChapterReward)
        for (const cfg::Chapter::ChapterRewardCfg* row : t->ChapterReward->DataList())
            if (row->ChapterID > s_EliteChapterBegin) ChapterRewardCfgList.push_back(row);
    if (t && t->UnLockByChapter)
        for (const cfg::Chapter::UnLockByChapterCfg* row : t->UnLockByChapter->DataList())
            if (row->ChapterID > s_EliteChapterBegin) UnLockByChapterCfgList.push_back(row);
    if (!ChapterRewardCfgList.empty()) {
        // The last elite row in table order is taken as the end of the game's chapters, so the
        // table must be sorted by chapter and ID.
        MaxChapterCfg = ChapterRewardCfgList.back();
        _maxEliteChapter = MaxChapterCfg->ChapterID;
    } else {
        Engine::Log::Warning("EliteChapterModel: the ChapterReward table has no elite row; the elite "
                             "chapters cannot be played");
    }
    Load();
}

void EliteChapterModel::Load() {
    using Lumo::Game::Storage::StorageManager;
    EliteChapterModelData* stored =
        StorageManager::IsStarted() ? StorageManager::GetStorageModel<EliteChapterModelData>() : nullptr;
    // Without started storage or a stored record the model works on its own data, so _data is set
    // either way.
    _data = stored ? stored : _ownData.get();
    SetEliteHighestChapter(_data->EliteHighestChapter);
    // The chapter on view stops at the last one in the table, while the highest chapter keeps its
    // saved value. It must be set before the next line, because GetCurChapterMaxLevel counts the
    // levels of this chapter.
    _curEliteChapter =
        MaxChapterCfg ? std::min(MaxChapterCfg->ChapterID, _elitehighestChapter) : _elitehighestChapter;
    SetEliteHighestLevel(std::min(GetCurChapterMaxLevel(), _data->EliteHighestLevel));
    _passReWardIsAchivedMap =
        _data->PassReWardIsAchivedMap ? *_data->PassReWardIsAchivedMap : tsl::ordered_map<int32_t, bool>();
    // A record with no saved choice starts with three flags, all on.
    _selectEffectList =
        _data->SelectEffectList ? _data->SelectEffectList->Values : std::vector<bool>{true, true, true};
}

// Needs Load to have run, since it writes through _data. The chapter on view is not stored; Load
// derives it from the highest one. Without storage the values stay in memory only.
void EliteChapterModel::Save() {
    _data->EliteHighestChapter = _elitehighestChapter;
    _data->EliteHighestLevel = _eliteHighestLevel;
    _data->PassReWardIsAchivedMap = _passReWardIsAchivedMap;
    _data->SelectEffectList = FlagList{_selectEffectList};
    if (Lumo::Game::Storage::StorageManager::IsStarted())
        Lumo::Game::Storage::StorageManager::SaveData(false);
}

void EliteChapterModel::SetEliteHighestChapter(int32_t v) {
    // The event follows every call, even with an unchanged value, so Load sends it too.
    _elitehighestChapter = v;
    SendEvent(EliteChapterMaxChangeEvent{});
}

void EliteChapterModel::SetEliteHighestLevel(int32_t v) {
    _eliteHighestLevel = v;
    SendEvent(EliteChapterMaxChangeEvent{});
}

void EliteChapterModel::SetCurEliteChapter(int32_t v) {
    // A value out of range is ignored, not clamped, and the chapter on view stays as it was.
    if (v >= s_EliteChapterBegin && v <= _maxEliteChapter) _curEliteChapter = v;
}

const cfg::Chapter::ChapterRewardCfg* EliteChapterModel::RowById(int32_t id) const {
    for (const cfg::Chapter::ChapterRewardCfg* row : ChapterRewardCfgList)
        if (row->ID == id) return row;
    return nullptr;
}

bool EliteChapterModel::CheckIsChapterEnd(int32_t id, int32_t chapter) const {
    if (!MaxChapterCfg || id >= MaxChapterCfg->ID) return true;
    // Relies on consecutive IDs: the level is the last one when the next ID has no elite row or
    // belongs to a later chapter.
    const cfg::Chapter::ChapterRewardCfg* next = RowById(id + 1);
    return !next || chapter < next->ChapterID;
}

const cfg::Chapter::ChapterRewardCfg* EliteChapterModel::GetChapterCfgByChapterAndLevel(int32_t chapter,
                                                                                        int32_t level) const {
    const cfg::Tables* t = T();
    const cfg::Chapter::ChapterRewardCfg* r =
        t && t->ChapterReward ? t->ChapterReward->Get(chapter, level) : nullptr;
    // An unknown chapter and level gives the last elite row, which is itself null when the table
    // has none.
    return r ? r : MaxChapterCfg;
}

int32_t EliteChapterModel::GetCurChapterMaxLevel() const {
    const cfg::Tables* t = T();
    // Level 1 of the chapter itself: a chapter without one counts no levels.
    const cfg::Chapter::ChapterRewardCfg* first =
        t && t->ChapterReward ? t->ChapterReward->Get(_curEliteChapter, 1) : nullptr;
    if (!first) return 0;
    // Walks the IDs from level 1 up. If level 1 has ID 101 and the next chapter starts at 106, IDs
    // 101 to 104 fail the test and 105 passes at k = 5, so the chapter has 5 levels. The loop ends
    // at the latest at the last elite row.
    for (int32_t k = 1;; ++k)
        if (CheckIsChapterEnd(first->ID + k - 1, _curEliteChapter)) return k;
}

int32_t EliteChapterModel::GetHeightestLevelID() const {
    const cfg::Tables* t = T();
    const cfg::Chapter::ChapterRewardCfg* r =
        t && t->ChapterReward ? t->ChapterReward->Get(_elitehighestChapter, _eliteHighestLevel) : nullptr;
    return r ? r->ID : 1;
}

const cfg::Chapter::UnLockByChapterCfg* EliteChapterModel::GetCurUnLockByChapterCfgByChapter() const {
    for (const cfg::Chapter::UnLockByChapterCfg* row : UnLockByChapterCfgList)
        if (row->ChapterID == _curEliteChapter) return row;
    // A chapter without its own row uses the last row, or null when there are no rows.
    return UnLockByChapterCfgList.empty() ? nullptr : UnLockByChapterCfgList.back();
}

int32_t EliteChapterModel::GetMaxHeroPlace() const {
    for (const cfg::Chapter::UnLockByChapterCfg* row : UnLockByChapterCfgList)
        if (row->ChapterID == _elitehighestChapter) return row->HeroPlaceByChapter;
    // Past the last row the last row's places still apply. A chapter below the rows or in a gap
    // between them gets 0.
    if (!UnLockByChapterCfgList.empty() && _elitehighestChapter > UnLockByChapterCfgList.back()->ChapterID)
        return UnLockByChapterCfgList.back()->HeroPlaceByChapter;
    return 0;
}

int32_t EliteChapterModel::GetMaxChapter() const {
    return MaxChapterCfg ? ChapterCfgIdToChapterId(MaxChapterCfg->ChapterID) : 0;
}

void EliteChapterModel::AddCurChapter(int32_t step) {
    // A step past either end leaves the chapter unchanged, yet the save and the refresh event
    // still follow.
    SetCurEliteChapter(_curEliteChapter + step);
    Save();
    SendEvent(RefreshMainViewChapterEvent{});
}

} // namespace Game::Runtime
