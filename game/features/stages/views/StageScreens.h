#pragma once
// The stage flows' screens behind IStageScreens, each opened through the view manager.
// Tests derive from it to answer the dialogs themselves.
#include "game/features/stages/StageServices.h"

namespace Game::Runtime {

class StageScreens : public IStageScreens {
public:
    void OpenEliteSelectEffectView() override;
    Engine::Task<> OpenSweepChallengeView() override;
    Engine::Task<> OpenMainDungeonView() override;
    void OpenCustomLevelView(int32_t stage, std::vector<const cfg::CustomLevelCfg*> rows,
                             std::function<void(int32_t id)> picked) override;
    void OpenConfirm(std::string content, std::function<void()> confirm) override;
    void OpenRewardItemView(std::vector<ItemExtend> items) override;
    Engine::Task<> OpenDungeonHeroRecruitView() override;
    void OpenDungeonBattleFinalView(DungeonBattleFinalParam param) override;
    Engine::Task<> OpenDungeonChallengeView() override;
    Engine::Task<> OpenDungeonChallengeCustomsView(int32_t dungeonId) override;
    bool IsDungeonChallengeViewOpen() override;
};

} // namespace Game::Runtime
