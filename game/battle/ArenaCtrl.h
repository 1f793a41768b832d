#pragma once
// The first battle-wide controller: owns the process controller of each level mode, picks the
// current one when a level is accepted, and forwards the battle's hooks and queries to it.
#include <memory>

#include "game/battle/BattleEvents.h"
#include "game/battle/BattleProcessCtrl.h"
#include "game/battle/IBattleCtrl.h"

namespace Game::Battle {

class EnemyBattleProcessCtrl;
class HeroBattleProcessCtrl;

class ArenaCtrl final : public IBattleCtrl {
public:
    ArenaCtrl();
    ~ArenaCtrl() override;

    std::string_view CtrlName() const override { return "ArenaCtrl"; }
    void Init(BattleSystem& battleSystem) override;
    void AddLoadRes() override;
    void OnStart() override;
    void OnEnd() override;
    void OnEnter() override;
    void OnLeave() override;

    // HeroBattle: the competition process and its heroes' move speed; otherwise the wave process.
    void SetBattleCtrl(LevelType levelType);

    void BeforeEnter();
    void PreCreate();
    Engine::Task<> MakeHeroTeam();
    bool IsBossLvl() const;
    int32_t GetBossId() const;
    std::string GetBGMapName() const;
    const SceneSetting* GetSceneSetting() const;
    const std::vector<BattleRole*>* GetEnemyList() const;

    EnemyBattleProcessCtrl* GetEnemyBattleProcessCtrl() const { return _enemyBattleProcessCtrl.get(); }
    HeroBattleProcessCtrl* GetHeroBattleProcessCtrl() const { return _heroBattleProcessCtrl.get(); }
    BattleProcessCtrl* Current() const { return _curbBattleProcessCtrl; }

private:
    std::unique_ptr<EnemyBattleProcessCtrl> _enemyBattleProcessCtrl;
    std::unique_ptr<HeroBattleProcessCtrl> _heroBattleProcessCtrl;
    BattleProcessCtrl* _curbBattleProcessCtrl = nullptr; // none before the first level
};

} // namespace Game::Battle
