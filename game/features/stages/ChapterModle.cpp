/*
 * Keeps the player's chapter progress and answers questions about it from the chapter tables.
 * OnInit builds lists of the main-chapter rows and then calls Load, which limits the stored
 * progress to what those tables contain. The highest chapter and level are saved, while the
 * selected chapter lives only in memory. Most queries compare one of these with MaxChapterCfg, the
 * last main-chapter row, which is null when the table has none.
 */
#include "game/features/stages/ChapterModle.h"

#include <algorithm>

#include "config/ConfigManager.h"
#include "config/tables/chapters/ChapterTables.h"
#include "engine/core/Log.h"
#include "startup/storage/StorageManager.h"

namespace Game::Runtime {
namespace {

const cfg::Tables* T() {
    return ConfigManager::Tables();
}

} // namespace

// The lists are emptied first, so running it again doesn't double the rows. Load comes last
// because it needs MaxChapterCfg and the ID map to limit the stored values.
void ChapterModle::OnInit() {
    PassReWardCfgList.clear();
    NormalChapterRewardCfgList.clear();
    NormalChapterRewardCfgMap.clear();
    UnLockByChapterCfgList.clear();
    MaxChapterCfg = nullptr;
    const cfg::Tables* t = T();
    if (t && t->ChapterReward)
        for (const cfg::Chapter::ChapterRewardCfg* row : t->ChapterReward->DataList())
            if (row->ChapterID < s_NormalMaxChapterID) {
                NormalChapterRewardCfgList.push_back(row);
                NormalChapterRewardCfgMap[row->ID] = row;
                if (!row->FirstPassGift.empty()) PassReWardCfgList.push_back(row);
            }
    if (t && t->UnLockByChapter)
        for (const cfg::Chapter::UnLockByChapterCfg* row : t->UnLockByChapter->DataList())
            if (row->ChapterID < s_NormalMaxChapterID) UnLockByChapterCfgList.push_back(row);
    if (!NormalChapterRewardCfgList.empty())
        MaxChapterCfg = NormalChapterRewardCfgList.back();
    else
        Engine::Log::Warning(
            "ChapterModle: the ChapterReward table has no main-chapter row; the main chapters "
            "cannot be played");
    Load();
}

void ChapterModle::Load() {
    using Lumo::Game::Storage::StorageManager;
    ChapterModleData* stored =
        StorageManager::IsStarted() ? StorageManager::GetStorageModel<ChapterModleData>() : nullptr;
    // Without started storage or a stored model, progress is kept in the model's own data object,
    // so data_ can be used either way.
    data_ = stored ? stored : ownData_.get();
    SetHighestChapter(data_->HighestChapter);
    // The order matters: the level limit below is counted for the current chapter, which must be
    // set first. With a last chapter of 30 and a stored 31, _highestChapter stays 31 and the
    // current chapter becomes 30. If that chapter has 15 levels, a stored level of 20 becomes 15.
    _currentChapter = MaxChapterCfg ? std::min(MaxChapterCfg->ChapterID, _highestChapter) : _highestChapter;
    SetHighestLevel(std::min(GetCurChapterMaxLevel(), data_->HighestLevel));
}

// _currentChapter isn't written; Load sets it again from the highest chapter.
void ChapterModle::Save() {
    data_->HighestChapter = _highestChapter;
    data_->HighestLevel = _highestLevel;
    if (Lumo::Game::Storage::StorageManager::IsStarted())
        Lumo::Game::Storage::StorageManager::SaveData(false);
}

// Sends the event even if the value is unchanged, and doesn't save; callers that want the value
// kept must call Save.
void ChapterModle::SetHighestChapter(int32_t v) {
    _highestChapter = v;
    SendEvent(ChapterMaxChangeEvent{});
}

void ChapterModle::SetHighestLevel(int32_t v) {
    _highestLevel = v;
    SendEvent(ChapterMaxChangeEvent{});
}

int32_t ChapterModle::CurrentChapter() const {
    // Limits the upper end only, to the last main chapter.
    return MaxChapterCfg ? std::min(MaxChapterCfg->ChapterID, _currentChapter) : _currentChapter;
}

const cfg::Chapter::ChapterRewardCfg* ChapterModle::GetChapterCfgByChapterAndLevel(int32_t chapter,
                                                                                   int32_t level) const {
    const cfg::Tables* t = T();
    const cfg::Chapter::ChapterRewardCfg* r =
        t && t->ChapterReward ? t->ChapterReward->Get(chapter, level) : nullptr;
    // A missing main-chapter level falls back to the last main row, whereas a chapter from
    // s_NormalMaxChapterID up gives null. Callers must handle null in both cases, as MaxChapterCfg
    // may be null too.
    if (!r && chapter < s_NormalMaxChapterID) return MaxChapterCfg;
    return r;
}

// Relies on IDs running on without gaps. If chapter 2 has IDs 11 to 20, ID 15 gives false because
// 16 is still in chapter 2, and ID 20 gives true because 21 belongs to chapter 3. A missing next
// ID also ends the chapter.
bool ChapterModle::CheckIsChapterEnd(int32_t id, int32_t chapter) const {
    if (!MaxChapterCfg || id >= MaxChapterCfg->ID) return true;
    auto it = NormalChapterRewardCfgMap.find(id + 1);
    return it == NormalChapterRewardCfgMap.end() || chapter < it->second->ChapterID;
}

int32_t ChapterModle::GetCurChapterMaxLevel() const {
    const int32_t c = CurrentChapter();
    const cfg::Tables* t = T();
    // Level 1 of the chapter itself: a chapter without one counts no levels.
    const cfg::Chapter::ChapterRewardCfg* first =
        t && t->ChapterReward ? t->ChapterReward->Get(c, 1) : nullptr;
    if (!first) return 0;
    // Steps through the IDs until one ends the chapter: with a first ID of 11 and a last of 20, k
    // runs from 1 to 10 and 10 is returned. It stops at the latest when the ID reaches that of
    // MaxChapterCfg.
    for (int32_t k = 1;; ++k)
        if (CheckIsChapterEnd(first->ID + k - 1, c)) return k;
}

// Turns the highest chapter and level into a row ID, so progress can be compared as one number.
// Progress beyond the last main chapter gives that last row's ID; a pair without a row gives 1.
int32_t ChapterModle::GetHeightestLevelID() const {
    if (!MaxChapterCfg) return 1;
    if (MaxChapterCfg->ChapterID >= _highestChapter) {
        const cfg::Tables* t = T();
        const cfg::Chapter::ChapterRewardCfg* r =
            t && t->ChapterReward ? t->ChapterReward->Get(_highestChapter, _highestLevel) : nullptr;
        return r ? r->ID : 1;
    }
    return MaxChapterCfg->ID;
}

bool ChapterModle::IsOverMaxChapter() const {
    return MaxChapterCfg && MaxChapterCfg->ChapterID < _highestChapter;
}

bool ChapterModle::CheckCurIsNotHightestAndNotPass() const {
    return MaxChapterCfg && _currentChapter < _highestChapter && _currentChapter < MaxChapterCfg->ChapterID;
}

const cfg::Chapter::UnLockByChapterCfg* ChapterModle::GetCurUnLockByChapterCfgByChapter() const {
    for (const cfg::Chapter::UnLockByChapterCfg* row : UnLockByChapterCfgList)
        if (row->ChapterID == _currentChapter) return row;
    // A chapter without a row of its own gets the last row, or null if the list is empty.
    return UnLockByChapterCfgList.empty() ? nullptr : UnLockByChapterCfgList.back();
}

int32_t ChapterModle::GetMaxHeroPlace() const {
    for (const cfg::Chapter::UnLockByChapterCfg* row : UnLockByChapterCfgList)
        if (row->ChapterID == _highestChapter) return row->HeroPlaceByChapter;
    // Chapters beyond the last row keep its value: with a last row for chapter 30, chapter 31 gets
    // the places of 30. A chapter missing further down gives 0.
    if (!UnLockByChapterCfgList.empty() && _highestChapter > UnLockByChapterCfgList.back()->ChapterID)
        return UnLockByChapterCfgList.back()->HeroPlaceByChapter;
    return 0;
}

void ChapterModle::AddCurChapter(int32_t i) {
    // Starts from the limited value, so steps past the end don't add up: at last chapter 30,
    // adding 1 stores 31, CurrentChapter() still gives 30, and the next step starts from 30.
    _currentChapter = CurrentChapter() + i;
    Save();
    SendEvent(RefreshMainViewChapterEvent{});
}

int32_t ChapterModle::GetMaxChapter() const {
    return MaxChapterCfg ? MaxChapterCfg->ChapterID : 0;
}

// Gives the first unclaimed reward in table order, or null once all are claimed.
const cfg::Chapter::ChapterRewardCfg* ChapterModle::GetNextPassReward() const {
    for (const cfg::Chapter::ChapterRewardCfg* row : PassReWardCfgList)
        if (!row->FirstPassGift.empty() && !IsClaimed(row->ID)) return row;
    return nullptr;
}

bool ChapterModle::IsHasPassGainCanAchived() const {
    const cfg::Chapter::ChapterRewardCfg* next = GetNextPassReward();
    // The reward's row ID is the threshold: for a reward at ID 25, a highest level ID of 24 gives
    // false and 25 gives true.
    return next && GetHeightestLevelID() >= next->ID;
}

int32_t ChapterModle::GetNextPassRewardItemIdex() const {
    for (size_t i = 0; i < PassReWardCfgList.size(); ++i)
        if (!PassReWardCfgList[i]->FirstPassGift.empty() && !IsClaimed(PassReWardCfgList[i]->ID))
            return static_cast<int32_t>(i);
    // With everything claimed this is the index of the last reward; with an empty list it's -1, so
    // check before using it as an index.
    return static_cast<int32_t>(PassReWardCfgList.size()) - 1;
}

} // namespace Game::Runtime
