#pragma once
// What the run needs of screens and features: the run's views (recruit, level reward, revive,
// fast-challenge confirm, new gens, guide fetter, career tips), the home screen, and the privilege
// places, manual career weights, newcomer state, elite unlock and idle silver scale. The owners
// put theirs in place while they live; the defaults serve the run on its own.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/tasks/Task.h"
#include "game/battle/BattleEvents.h"
#include "game/common/ItemHelper.h"

namespace cfg {
struct GenItemCfg;
}

namespace Game::Runtime {

struct FetterItemData;

// The battle-result popup of a level or of a run's end.
struct BattleOverRewardParam {
    std::vector<ItemExtend> RewardList;
    std::vector<int64_t> CopperLines; // base, dropped, interest; empty at a run's end
    int32_t Level = 0;
    int32_t MaxLevel = 0;
    bool IsDone = false;
    // The run's mode: a main-chapter run alone offers the double reward; a sweep shows its kills.
    Game::Battle::LevelType LevelType = Game::Battle::LevelType::Normal;
    int32_t CurLevelKillEnemyCount = 0;  // sweep: enemies killed in the run so far
    int32_t CurTargetKillEnemyCount = 0; // sweep: the level's kill target
    std::function<void()> MiddleAction;  // the continue button
};

class ICombatPrepareScreens {
public:
    virtual ~ICombatPrepareScreens() = default;
    // The tab bar with the currency bar, when it is not open already.
    virtual Engine::Task<> OpenCommonView() = 0;
    virtual Engine::Task<> OpenHeroRecruitView() = 0;
    virtual void OpenBattleOverReward(BattleOverRewardParam param) = 0;
    // The revive dialog: confirm revives, cancel declines.
    virtual void OpenReviveDialog(std::function<void()> confirm, std::function<void()> cancel) = 0;
    // CommonView, then the home screen with its music.
    virtual Engine::Task<> OpenHome() = 0;
    virtual void OpenFastChallengeDialog(std::string content, std::function<void()> confirm,
                                         std::function<void()> cancel) = 0;
    virtual void OpenNewGenShowView(std::vector<const cfg::GenItemCfg*> gens, std::function<void()> ok) = 0;
    virtual void OpenGuideFetterView(std::string careerName) = 0;
    virtual void OpenCareerTips(const FetterItemData* fetter) = 0;
    virtual void CloseGenRefreshView() = 0;
    virtual void OpenFinalAchiveReward(std::vector<ItemExtend> items) = 0;
    // The reward popup with the double-by-ad button.
    virtual void OpenAchiveReward(std::vector<ItemExtend> items) = 0;
    virtual Engine::Task<> OpenStrengthenAssistant() = 0;
};

// The screens of the common layer that the run's screens (PrepareScreens) build on: the home screen
// (CommonView, then MainView), the battle-over reward popup, the common reward popups and the
// strengthen assistant. The run's own views (recruit, revive, fast challenge, new gens, guide
// fetter, career tips) are PrepareScreens'; here each logs the request and goes on at once.
class CommonCombatPrepareScreens : public ICombatPrepareScreens {
public:
    Engine::Task<> OpenCommonView() override;
    Engine::Task<> OpenHeroRecruitView() override;
    void OpenBattleOverReward(BattleOverRewardParam param) override;
    void OpenReviveDialog(std::function<void()> confirm, std::function<void()> cancel) override;
    Engine::Task<> OpenHome() override;
    void OpenFastChallengeDialog(std::string content, std::function<void()> confirm,
                                 std::function<void()> cancel) override;
    void OpenNewGenShowView(std::vector<const cfg::GenItemCfg*> gens, std::function<void()> ok) override;
    void OpenGuideFetterView(std::string careerName) override;
    void OpenCareerTips(const FetterItemData* fetter) override;
    void CloseGenRefreshView() override;
    void OpenFinalAchiveReward(std::vector<ItemExtend> items) override;
    void OpenAchiveReward(std::vector<ItemExtend> items) override;
    Engine::Task<> OpenStrengthenAssistant() override;
};

// Task progress kinds the run reports (RecordTaskProgressEvent.ConType).
enum class TaskConType : int32_t { ChallengeLevel = 2, SweepCheckpoint = 3, PassChapter = 19 };

// The hooks are set by their owners while they live (the shop's privileges and stage income, the
// manuals' career weights, the elite chapters, the artifacts).
struct CombatPrepareNeighbours {
    // The privilege level's HeroPlace; 0 in the stand-in.
    std::function<int32_t()> PrivilegeHeroPlace;
    // Manuals' weight per career (CheatsSystem.CalAllSectAttr); without the manuals every fetter
    // weighs the same.
    std::function<std::unordered_map<int32_t, int32_t>()> CareerWeights;
    std::function<bool()> IsEliteUnlocked;
    // The idle income's scale of silver gains.
    std::function<int64_t(int64_t)> ScaleSilver;
    // ArtifactModel.GetDressedArtifactSkills; none while the artifacts are not registered.
    std::function<std::optional<std::vector<int32_t>>()> DressedArtifactSkills;
    // Skill ids of an artifact (ArtifactModel.GetArtifactCfg(id).SkillID).
    std::function<std::vector<int32_t>(int32_t artifactId)> ArtifactSkills;
};

struct PrepareServices {
    static ICombatPrepareScreens& Screens();
    static void SetScreens(std::shared_ptr<ICombatPrepareScreens> screens);
    // Hooks left empty fall back to the stand-ins.
    static CombatPrepareNeighbours& Neighbours();
    static void Reset();

    // The neighbours with their fallbacks.
    static int32_t PrivilegeHeroPlace();
    static std::unordered_map<int32_t, int32_t> CareerWeights();
    static bool IsEliteUnlocked();
    static int64_t ScaleSilver(int64_t num);
};

} // namespace Game::Runtime
