#pragma once
// The enemy roles of a wave battle: the ordinary enemy, the boss with its shield-carrying sheet,
// and the flying enemy that crosses the field. The registry creates and recycles them; a pooled
// object keeps its sheet and components across spawns and Init refills them.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/events/EasyEvent.h"
#include "game/battle/BattleRole.h"
#include "game/battle/IBattleComponent.h"
#include "game/battle/RoleData.h"

namespace cfg {
struct EnemyCfg;
struct EnemyChapterCfg;
struct EnemyLevelCfg;
} // namespace cfg

namespace Game::Battle {

class BattleEnemy : public BattleRole {
public:
    template <class V> void Fields(V&) {}

    using BattleRole::Init;
    // `id` is the registry's running index.
    virtual void Init(const cfg::EnemyCfg* cfg, const cfg::EnemyChapterCfg* chapter,
                      const cfg::EnemyLevelCfg* level, int32_t id);
    // Makes the sheet the first time only.
    virtual void CreateData();
    // Once per life: the over event at 0 HP.
    virtual void OnRoleDie();

    const std::vector<BattleRole*>* GetFriendRoleList() const override;
    const std::vector<BattleRole*>* GetEnemyRoleList() const override;
    void Begin() override;
    void End() override;
    void Recycle() override;
    void Dispose() override;
    RoleData* GetRoleData() const override { return _roleData.get(); }

    const cfg::EnemyCfg* Cfg() const { return _cfg; }
    bool IsBoss() const { return _isBoss; }

    // Only enemies with the flag are in the neighbour grid (flying enemies clear it).
    bool IsInBoard = true;
    int32_t BoardIndex = -1;   // written by the grid each frame
    Engine::Vector2 CachedPos; // written by the grid each frame
    bool IsCall = false;       // summoned by a skill: no kill in a wave level

protected:
    void InitData(const cfg::EnemyChapterCfg* chapter, const cfg::EnemyLevelCfg* level);
    void InitInner();
    void RemoveFromBattleLists();

    const cfg::EnemyCfg* _cfg = nullptr;
    std::unique_ptr<RoleData> _roleData;
    bool _isBoss = false;
    bool _begun = false;
};

// The boss sheet: while a shield is up, damage goes to the shield only.
class BOSSData : public RoleData {
public:
    using RoleData::RoleData;

    // The shield's remaining share of what it was raised with.
    Lumo::Event::EasyEvent<float> DefensePerChange;

    int64_t Defense() const { return _defense; }
    // Negative values become 0; fires DefensePerChange (0 while no shield was raised).
    void SetDefense(int64_t v);
    void InitDefense(int64_t v);
    // Shield 0 without an event.
    void ResetDefense() { _defense = 0; }
    void AddHP(int64_t delta) override;
    void SetInitValue() override;

private:
    int64_t _defense = 0;
    int64_t _maxDefense = 0;
};

class BattleBoss : public BattleEnemy {
public:
    template <class V> void Fields(V&) {}
    using BattleEnemy::Init;
    void Init(const cfg::EnemyCfg* cfg, const cfg::EnemyChapterCfg* chapter, const cfg::EnemyLevelCfg* level,
              int32_t id) override;
    void CreateData() override;
    void OnRoleDie() override;
    BOSSData* GetBossData() const { return static_cast<BOSSData*>(_roleData.get()); }
};

class BattleFlyEnemy : public BattleEnemy {
public:
    template <class V> void Fields(V&) {}
    using BattleEnemy::Init;
    void Init(const cfg::EnemyCfg* cfg, const cfg::EnemyChapterCfg* chapter, const cfg::EnemyLevelCfg* level,
              int32_t id) override;
    void OnRoleDie() override;
    // Left the field: ends its life without coin, effect or kill.
    void OutWindowAndRecycle();
    bool IsOutWindow() const { return _isOutWindow; }

private:
    bool _isOutWindow = false;
};

// Casts the enemy's skill where it dies (before its death is handled).
class EnemyDieDeploySkillCtrl : public Engine::Component, public IBattleComponent {
public:
    template <class V> void Fields(V&) {}
    void Init(BattleRole* owner, const std::vector<int32_t>* params) override;
    void OnStart() override {}
    void OnEnd() override {}
    void OnUpdate() override {}
    void OnRecycle() override;
    void OnDispose() override { _battleEnemy = nullptr; }

private:
    void DealSpecial();
    BattleEnemy* _battleEnemy = nullptr;
};

} // namespace Game::Battle
