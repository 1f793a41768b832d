#pragma once
// The competition's battle: the player's chain against an opposing chain built from another
// player's uploaded team. Nobody steers: every 2 s each chain turns for 0.3 s toward a fresh random
// direction. The opposing chain's death wins; the player's chain's death, or the clock running
// out, loses.
#include <memory>
#include <string>
#include <vector>

#include "config/records/Role.h"
#include "engine/core/Math.h"
#include "game/battle/BattleEvents.h"
#include "game/battle/BattleProcessCtrl.h"

namespace Game::Battle {

class EnemyHeroTeamCtrl;

class HeroBattleProcessCtrl : public BattleProcessCtrl {
public:
    static inline Engine::Vector2 s_HeroStartPos{-1.8f, -4.0f};
    static inline Engine::Vector2 s_EnemyHeroStartPos{1.8f, 4.0f};
    // Replaced from the global constants when the controller initialises.
    static inline float s_KungFuLastTime = 0;
    static inline std::string s_KungFuMapName;
    static inline std::vector<cfg::Role::AddAttr> s_KungFuRoleAddAttrList;

    HeroBattleProcessCtrl();
    ~HeroBattleProcessCtrl() override;

    void Init(BattleSystem& battleSystem) override;
    void AddLoadRes() override;
    Engine::Task<> MakeHeroTeam() override;
    std::string GetBGMapName() const override { return s_KungFuMapName; }
    const SceneSetting* GetSceneSetting() const override { return &_sceneSetting; }
    void PreCreate() override {}
    void BeforeEnter() override;
    void OnEnter() override;
    void OnStart() override;
    void OnEnd() override;
    void OnLeave() override;
    const std::vector<BattleRole*>* GetEnemyList() const override;

    float CurLvlLeftTime() const { return _curLvlLeftTime; }
    // Sends the time left when its whole seconds differ from the last one sent.
    void SetCurLvlLeftTime(float v);
    Game::Battle::EnemyHeroTeamCtrl* EnemyHeroTeamCtrl() const { return _enemyHeroTeamCtrl.get(); }

private:
    void Step();
    void OnAllEnemyHeroDie(const AllEnemyHeroDieEvent& e);
    static Engine::Vector2 RandomDir();

    BattleSystem* _bindSystem = nullptr;
    SceneSetting _sceneSetting{1.0f, 1.0f, 0.96f, 0.72f};
    BattleLeftTime _battleLeftTime;
    float _curLvlLeftTime = 0;
    float _inputInterval = 2;
    float _updateIntervalTime = 0;
    float _inputEffectTime = 0.3f;
    float _updateInputTime = 0;
    bool _isInputUpdating = false;
    Engine::Vector2 _playerHeroDir, _enemyHeroDir;
    std::unique_ptr<Game::Battle::EnemyHeroTeamCtrl> _enemyHeroTeamCtrl;
    bool _running = false;
};

} // namespace Game::Battle
