#pragma once
// What the stage flows ask of screens and other features: the elite choice view, the dungeon
// screens, the sweep view and the story view; the artifacts' names, the real-money payments, the
// permanent card and the network check. The stage views and the owning features put theirs in
// place; the defaults serve the stage logic on its own.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/records/Rewards.h"
#include "engine/tasks/Task.h"
#include "game/common/ItemHelper.h"

namespace cfg {
struct CustomLevelCfg;
}

namespace Game::Runtime {

// The dungeon battle's result: null rewards mean a lost battle.
struct DungeonBattleFinalParam {
    std::optional<std::vector<ItemExtend>> RewardList;
    std::function<void()> OkAction;
};

class IStageScreens {
public:
    virtual ~IStageScreens() = default;
    // The elite effect-choice view of the chapter just prepared.
    virtual void OpenEliteSelectEffectView() = 0;
    // The dungeon recruit view with the whole roster.
    virtual Engine::Task<> OpenDungeonHeroRecruitView() = 0;
    virtual void OpenDungeonBattleFinalView(DungeonBattleFinalParam param) = 0;
    // The dungeon list.
    virtual Engine::Task<> OpenDungeonChallengeView() = 0;
    // CommonView, then the difficulty view of a dungeon: the way back from its battle.
    virtual Engine::Task<> OpenDungeonChallengeCustomsView(int32_t dungeonId) = 0;
    virtual Engine::Task<> OpenSweepChallengeView() = 0;
    // The challenge hub, where the dungeon list and the sweep view go back to.
    virtual Engine::Task<> OpenMainDungeonView() = 0;
    // The story of a scripted stage, then its battle: stage 1 plays its first row, a later stage
    // lets the player pick a career among the rows. `picked` gets the row's id.
    virtual void OpenCustomLevelView(int32_t stage, std::vector<const cfg::CustomLevelCfg*> rows,
                                     std::function<void(int32_t id)> picked) = 0;
    virtual bool IsDungeonChallengeViewOpen() = 0;
    // A yes/no dialog; only the confirm answer acts.
    virtual void OpenConfirm(std::string content, std::function<void()> confirm) = 0;
    virtual void OpenRewardItemView(std::vector<ItemExtend> items) = 0;
};

// The screens while the stage views module is not registered (the stage logic on its own): logs
// each request and goes on at once.
class StandInStageScreens : public IStageScreens {
public:
    void OpenEliteSelectEffectView() override;
    Engine::Task<> OpenDungeonHeroRecruitView() override;
    void OpenDungeonBattleFinalView(DungeonBattleFinalParam param) override;
    Engine::Task<> OpenDungeonChallengeView() override;
    Engine::Task<> OpenDungeonChallengeCustomsView(int32_t dungeonId) override;
    Engine::Task<> OpenSweepChallengeView() override;
    Engine::Task<> OpenMainDungeonView() override;
    void OpenCustomLevelView(int32_t stage, std::vector<const cfg::CustomLevelCfg*> rows,
                             std::function<void(int32_t id)> picked) override;
    bool IsDungeonChallengeViewOpen() override { return false; }
    void OpenConfirm(std::string content, std::function<void()> confirm) override;
    void OpenRewardItemView(std::vector<ItemExtend> items) override;
};

// The shop sets the permanent card and the artifacts the artifact names; the network check reads
// the device unless a case sets its own.
struct StageNeighbours {
    // An artifact's item name, set by ArtifactSystem; without it the item table under the artifact's id.
    std::function<std::string(int32_t artifactId)> ArtifactName;
    // Whether the player owns the permanent card; the stand-in says no.
    std::function<bool()> IsHavePermanentCard;
    std::function<bool()> IsNetworkReachable;
};

struct StageServices {
    static IStageScreens& Screens();
    static void SetScreens(std::shared_ptr<IStageScreens> screens);
    static StageNeighbours& Neighbours();
    static void Reset();

    static std::string ArtifactName(int32_t artifactId);
    static bool IsHavePermanentCard();
    static bool IsNetworkReachable();
};

} // namespace Game::Runtime
