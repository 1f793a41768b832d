#pragma once
// What the battle HUD reads of the run and its flows, which live above the battle: the chapter, the
// level title, give-up, the first scripted battle, the sweep's running kill count and target, and
// how a hero is drawn. The game's answers come from combat preparation; the defaults are neutral:
// a run in chapter 0, no title, no scripted battle and no sweep.
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class Transform;
}

namespace Game::Battle {

// How one hero is drawn in a widget: its icon, its quality frame and whether it has a row.
struct HudHeroLook {
    std::string IconAtlas;
    std::string Icon;
    std::string FrameSprite; // from the atlas "Icon"
};

class IBattleHudSource {
public:
    virtual ~IBattleHudSource() = default;
    virtual int32_t CurChapter() const { return 0; }
    virtual std::string GetLevelTitle() const { return {}; }
    virtual void BattleGiveUp() {}
    // A Custom level, not yet completed, at stage 1.
    virtual bool IsFirstScriptedBattle() const { return false; }
    // Kills of the earlier levels of the sweep run, and the current sweep level's target.
    virtual int32_t SweepTotalKillEnemyCount() const { return 0; }
    virtual int32_t SweepDefeatTargetEnemyCount() const { return 0; }
    virtual HudHeroLook GetHeroLook(int32_t /*heroId*/) const { return {}; }
    // Number of entries of the star-cost table: stars above it use the second star template.
    virtual int32_t HeroUpStarNeedCount() const { return 5; }
    // The pause panel opens: the run's fetter list and owned-gen grid go under these roots.
    virtual void ShowPauseLists(Engine::Transform* /*careerRoot*/, Engine::Transform* /*genRoot*/) {}
    // A hero of the pause panel was tapped: its details popup, with its star in the team.
    virtual void OpenHeroTips(int32_t /*heroId*/, int32_t /*star*/) {}
};

} // namespace Game::Battle
