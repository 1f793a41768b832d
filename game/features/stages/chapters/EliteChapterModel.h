#pragma once
// Elite-chapter progress: the highest elite chapter and level reached, the elite chapter chosen on
// the home screen, the granted elite pass rewards and the effect choice of the elite run in
// progress, over the elite rows of the ChapterReward table (chapter ids from 10001). It is the
// chapter progress an elite run reads.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/architecture/Architecture.h"
#include "game/features/prepare/BattleFlow.h"
#include "game/features/stages/chapters/EliteChapterModelData.h"

namespace Game::Runtime {

// Sent on every assignment of the highest elite chapter or level.
struct EliteChapterMaxChangeEvent {};

class EliteChapterModel : public Lumo::Architecture::AbstractModel, public IChapterDataCtrl {
public:
    static constexpr int32_t s_EliteChapterBegin = 10000;

    std::vector<const cfg::Chapter::ChapterRewardCfg*> ChapterRewardCfgList;
    const cfg::Chapter::ChapterRewardCfg* MaxChapterCfg = nullptr;
    std::vector<const cfg::Chapter::UnLockByChapterCfg*> UnLockByChapterCfgList;

    int32_t EliteHighestChapter() const { return _elitehighestChapter; }
    void SetEliteHighestChapter(int32_t v);
    int32_t EliteHighestLevel() const { return _eliteHighestLevel; }
    void SetEliteHighestLevel(int32_t v);
    int32_t CurEliteChapter() const { return _curEliteChapter; }
    // Ids outside 10000 to the last elite chapter are ignored.
    void SetCurEliteChapter(int32_t v);
    tsl::ordered_map<int32_t, bool>& PassReWardIsAchivedMap() { return _passReWardIsAchivedMap; }
    std::vector<bool>& SelectEffectList() { return _selectEffectList; }

    void Save();
    int32_t GetPassHighestChapter() const { return ChapterCfgIdToChapterId(_elitehighestChapter) - 1; }
    static int32_t ChapterCfgIdToChapterId(int32_t id) { return id - s_EliteChapterBegin; }
    static int32_t ChapterIdToChapterCfgId(int32_t number) { return number + s_EliteChapterBegin; }

    // IChapterDataCtrl
    int32_t GetCurChapter() const override { return _curEliteChapter - s_EliteChapterBegin; }
    void SetCurChapter(int32_t chapterId) override { SetCurEliteChapter(chapterId); }
    int32_t GetHighestLevel() const override { return _eliteHighestLevel; }
    int32_t GetCurChapterMaxLevel() const override;
    bool CheckIsChapterEnd(int32_t id, int32_t chapter) const override;
    int32_t GetHeightestLevelID() const override;
    bool IsOverMaxChapter() const override { return _maxEliteChapter < _elitehighestChapter; }
    bool CheckCurIsNotHightestAndNotPass() const override {
        return _curEliteChapter < _elitehighestChapter && _curEliteChapter < _maxEliteChapter;
    }
    const cfg::Chapter::UnLockByChapterCfg* GetCurUnLockByChapterCfgByChapter() const override;
    // The unlock row of the highest elite chapter; past the last row (every elite chapter
    // passed) the last row's places, so passing the last chapter never shrinks the team.
    int32_t GetMaxHeroPlace() const override;
    // The row of the pair, else the last elite row.
    const cfg::Chapter::ChapterRewardCfg* GetChapterCfgByChapterAndLevel(int32_t chapter,
                                                                         int32_t level) const override;
    void AddCurChapter(int32_t step) override;
    int32_t GetMaxChapter() const override;

    EliteChapterModelData& Data() { return *_data; }

protected:
    void OnInit() override;

private:
    void Load();
    const cfg::Chapter::ChapterRewardCfg* RowById(int32_t id) const;

    int32_t _elitehighestChapter = 10001;
    int32_t _eliteHighestLevel = 1;
    int32_t _curEliteChapter = 10001;
    int32_t _maxEliteChapter = 150;
    tsl::ordered_map<int32_t, bool> _passReWardIsAchivedMap;
    std::vector<bool> _selectEffectList;
    std::shared_ptr<EliteChapterModelData> _ownData = std::make_shared<EliteChapterModelData>();
    EliteChapterModelData* _data = _ownData.get();
};

} // namespace Game::Runtime
