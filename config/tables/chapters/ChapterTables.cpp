/*
 * Answers progress and reward questions from the chapter tables. ChapterReward sorts its rows
 * once, at construction, into main and elite lists and id lookups that hold pointers to the
 * table's own rows; its later queries read those. The other functions work from a single row and
 * treat a missing one as nothing unlocked.
 */
#include "config/tables/chapters/ChapterTables.h"

#include <algorithm>

#include "config/TableRegistration.h"

namespace cfg {

template void RegisterChapterTables(TableRegistry&);

namespace Chapter {

int64_t ChapterRewardCfg::SilverIdleRate() const {
    for (auto& e : GuaJiGain) {
        // Entries of another kind fail the cast and are skipped, as are items whose reference is
        // unresolved. The first silver entry decides; later ones are not added up.
        auto* g = dynamic_cast<const Chapter::GuaJiGain*>(e.get());
        if (g && g->Item.Id_Ref && g->Item.Id_Ref->Flag == "Silver") return g->Item.Num;
    }
    return 0;
}

// The base class is constructed first, so DataList can be walked here. Both lists keep file order,
// which makes back() the last row of its kind in the file.
ChapterReward::ChapterReward(TableBuffer& buf) : UnionKeyTable(buf) {
    for (const ChapterRewardCfg* row : DataList()) {
        byId_.emplace(row->ID, row);
        if (IsMainChapterId(row->ChapterID)) {
            main_.push_back(row);
            mainById_.emplace(row->ID, row);
        } else if (IsEliteChapterId(row->ChapterID)) {
            elite_.push_back(row);
        }
    }
}

const ChapterRewardCfg* ChapterReward::MainById(int32_t id) const {
    auto it = mainById_.find(id);
    return it == mainById_.end() ? nullptr : it->second;
}

const ChapterRewardCfg* ChapterReward::MainLevel(int32_t chapterId, int32_t level) const {
    if (const ChapterRewardCfg* row = Get(chapterId, level)) return row;
    // A main chapter level without a row falls back to the last main row; other chapter ids give
    // null.
    if (IsMainChapterId(chapterId) && !main_.empty()) return main_.back();
    return nullptr;
}

const ChapterRewardCfg* ChapterReward::EliteLevel(int32_t chapterId, int32_t level) const {
    if (const ChapterRewardCfg* row = Get(chapterId, level)) return row;
    // Unlike MainLevel, this does not test the chapter id, so any pair without a row gets the last
    // elite row.
    return elite_.empty() ? nullptr : elite_.back();
}

bool ChapterReward::IsLastOfChapter(const ChapterRewardCfg& row) const {
    // Keeps ID + 1 below from overflowing, which is undefined for signed integers.
    if (row.ID == INT32_MAX) return true;
    auto it = byId_.find(row.ID + 1);
    // Relies on consecutive IDs within a chapter: a gap after a row makes it count as the last.
    return it == byId_.end() || it->second->ChapterID != row.ChapterID;
}

std::vector<const ChapterRewardCfg*> ChapterReward::PassRewardTrack() const {
    std::vector<const ChapterRewardCfg*> track;
    for (const ChapterRewardCfg* row : main_)
        if (!row->FirstPassGift.empty()) track.push_back(row);
    return track;
}

int32_t UnLockByChapter::HeroPlaces(int32_t highestChapter) const {
    const UnLockByChapterCfg* row = GetOrDefault(highestChapter);
    return row ? row->HeroPlaceByChapter : 0;
}

bool MainViewLockBtn::IsUnlocked(int32_t id, int32_t highestChapter) const {
    const MainViewLockBtnCfg* row = GetOrDefault(id);
    return row && highestChapter >= row->UnlockYear;
}

} // namespace Chapter

bool IsEliteEffectName(std::string_view name) {
    return std::find(std::begin(kEliteEffectNames), std::end(kEliteEffectNames), name) !=
           std::end(kEliteEffectNames);
}

const std::vector<item::Simple>* EliteChapterCfg::PassReward(int32_t k) const {
    switch (k) {
    case 1:
        return &PassReward1;
    case 2:
        return &PassReward2;
    case 3:
        return &PassReward3;
    default:
        return nullptr;
    }
}

std::vector<int32_t> EliteChapterCfg::EarnedRewards(int32_t chosen,
                                                    const std::vector<int64_t>& granted) const {
    std::vector<int32_t> earned;
    // Rewards run from 1 to the smaller of chosen and 3. With chosen 2 and RewardId(1) already
    // granted, the result is {2}; a chosen of 0 or less gives an empty list.
    for (int32_t k = 1; k <= 3 && k <= chosen; ++k)
        if (std::find(granted.begin(), granted.end(), RewardId(k)) == granted.end()) earned.push_back(k);
    return earned;
}

} // namespace cfg
