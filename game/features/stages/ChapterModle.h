#pragma once
// Main-chapter progress: the highest chapter and level reached, the chapter chosen for the next
// run and the claimed pass rewards, over the main rows of the ChapterReward table (consecutive
// row ids per chapter, level 1 first). It is the chapter progress a main-chapter run reads.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/architecture/Architecture.h"
#include "game/common/CommonView.h"
#include "game/features/prepare/BattleFlow.h"
#include "game/features/stages/ChapterModleData.h"

namespace Game::Runtime {

enum class FastChallengeStatus : int32_t { Invalid = 0, Select = 1, Finish = 2 };

// Sent on every assignment of the highest chapter or level.
struct ChapterMaxChangeEvent {};
struct RefreshPassGainViewChapterEvent {};
struct ChapterBattleFailEvent {};

class ChapterModle : public Lumo::Architecture::AbstractModel, public IChapterDataCtrl {
public:
    static constexpr int32_t s_NormalMaxChapterID = 10000;

    std::vector<const cfg::Chapter::ChapterRewardCfg*> PassReWardCfgList;
    std::vector<const cfg::Chapter::ChapterRewardCfg*> NormalChapterRewardCfgList;
    std::unordered_map<int32_t, const cfg::Chapter::ChapterRewardCfg*> NormalChapterRewardCfgMap;
    const cfg::Chapter::ChapterRewardCfg* MaxChapterCfg = nullptr;
    std::vector<const cfg::Chapter::UnLockByChapterCfg*> UnLockByChapterCfgList;

    int32_t HighestChapter() const { return _highestChapter; }
    void SetHighestChapter(int32_t v);
    int32_t HighestLevel() const { return _highestLevel; }
    void SetHighestLevel(int32_t v);
    int32_t CurrentChapter() const;
    void SetCurrentChapter(int32_t v) { _currentChapter = v; }
    tsl::ordered_map<int32_t, bool>& PassReWardIsAchivedList() { return data_->PassReWardIsAchivedList; }
    bool IsClaimed(int32_t rowId) const { return data_->PassReWardIsAchivedList.count(rowId) != 0; }

    void Save();
    int32_t GetPassHighestChapter() const { return _highestChapter - 1; }
    void SetFastChallengeStatus(int32_t status) { data_->FastChallengeStatus = status; }
    int32_t GetFastChallengeStatus() const { return data_->FastChallengeStatus; }
    ChapterModleData& Data() { return *data_; }

    // IChapterDataCtrl
    int32_t GetCurChapter() const override { return CurrentChapter(); }
    void SetCurChapter(int32_t chapterId) override { _currentChapter = chapterId; }
    int32_t GetHighestLevel() const override { return _highestLevel; }
    int32_t GetCurChapterMaxLevel() const override;
    bool CheckIsChapterEnd(int32_t id, int32_t chapter) const override;
    int32_t GetHeightestLevelID() const override;
    bool IsOverMaxChapter() const override;
    bool CheckCurIsNotHightestAndNotPass() const override;
    const cfg::Chapter::UnLockByChapterCfg* GetCurUnLockByChapterCfgByChapter() const override;
    // The unlock row of the highest chapter; past the last row (every chapter passed) the last
    // row's places, so passing the last chapter never shrinks the team.
    int32_t GetMaxHeroPlace() const override;
    const cfg::Chapter::ChapterRewardCfg* GetChapterCfgByChapterAndLevel(int32_t chapter,
                                                                         int32_t level) const override;
    void AddCurChapter(int32_t i) override;
    int32_t GetMaxChapter() const override;

    const cfg::Chapter::ChapterRewardCfg* GetNextPassReward() const;
    bool IsHasPassGainCanAchived() const;
    int32_t GetNextPassRewardItemIdex() const;

protected:
    void OnInit() override;

private:
    void Load();
    int32_t _highestChapter = 1;
    int32_t _highestLevel = 1;
    int32_t _currentChapter = 1;
    std::shared_ptr<ChapterModleData> ownData_ = std::make_shared<ChapterModleData>();
    ChapterModleData* data_ = ownData_.get();
};

} // namespace Game::Runtime
