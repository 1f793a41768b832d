#pragma once
// What the battle HUD reads of the run: the run's chapter and the current flow's level title and
// give-up (combat preparation), the first scripted battle (the custom levels), the sweep's kill
// count and target, and each hero's icon and quality frame. Everything is looked up in the
// architecture at each call, so a model registered later is found; an absent one gives the neutral
// answer.
#include <functional>

#include "game/battle/hud/BattleHudSource.h"

namespace Lumo::Architecture {
class IArchitecture;
}

namespace Game::Runtime {

class CombatPrepareModle;

class BattleHudSourceImpl final : public Game::Battle::IBattleHudSource {
public:
    explicit BattleHudSourceImpl(Lumo::Architecture::IArchitecture& architecture)
        : architecture_(architecture) {}

    int32_t CurChapter() const override;
    std::string GetLevelTitle() const override;
    void BattleGiveUp() override;
    bool IsFirstScriptedBattle() const override;
    int32_t SweepTotalKillEnemyCount() const override;
    int32_t SweepDefeatTargetEnemyCount() const override;
    Game::Battle::HudHeroLook GetHeroLook(int32_t heroId) const override;
    int32_t HeroUpStarNeedCount() const override;
    void ShowPauseLists(Engine::Transform* careerRoot, Engine::Transform* genRoot) override;
    void OpenHeroTips(int32_t heroId, int32_t star) override;

    // The run's list widgets, which live with the run's screens.
    std::function<void(const CombatPrepareModle&, Engine::Transform*, Engine::Transform*)>
        ShowPauseListsAction;

private:
    Lumo::Architecture::IArchitecture& architecture_;
};

} // namespace Game::Runtime
