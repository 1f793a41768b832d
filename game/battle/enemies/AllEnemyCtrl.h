#pragma once
// The registry of the enemy side of a wave battle: creates enemies from the object pools, keeps
// the lists that targeting, the win rules and the movement read, drops coins and plays the death
// effect when an enemy dies, recycles the dead, and keeps a coarse grid of the physics field so an
// enemy finds its neighbours by reading at most nine cells.
//
// Cells are clamped: an enemy beyond an edge of the field counts in the nearest edge cell, never in
// a cell of another row. The wave battle's field has 6 x 12 cells; a larger field gets more cells
// of at least that size rather than larger ones (up to 16 times as many a side), so an enemy reads
// about as many neighbours on any field and the search costs in step with the crowd.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/battle/enemies/EnemyEvents.h"

namespace cfg {
struct EnemyCfg;
namespace Role {
struct AttrCfg;
}
} // namespace cfg
namespace Engine {
class SceneObject;
}

namespace Game::Battle {

class BattleSystem;
class BattleEnemy;
class BattleRole;
class IBattleComponent;

class AllEnemyCtrl {
public:
    static constexpr int32_t s_EnemyCountLimit = 600;
    // The wave battle's physics field and its grid, the fewest cells a grid has.
    static constexpr float s_WaveFieldWidth = 14.04f;
    static constexpr float s_WaveFieldHeight = 21.6f;
    static constexpr int32_t s_XCellNum = 6;
    static constexpr int32_t s_YCellNum = 12;
    static constexpr int32_t s_CellCount = s_XCellNum * s_YCellNum;

    AllEnemyCtrl();
    ~AllEnemyCtrl();
    AllEnemyCtrl(const AllEnemyCtrl&) = delete;
    AllEnemyCtrl& operator=(const AllEnemyCtrl&) = delete;

    // The registry of the running battle (the last one initialised); null when none.
    static AllEnemyCtrl* Current();

    void Init(BattleSystem* battleSystem);
    void SetHeroSide(IHeroSide* heroSide) { _heroSide = heroSide; }
    IHeroSide* HeroSide() const { return _heroSide; }
    BattleSystem* System() const { return _bindSystem; }

    // Adds the templates, effects and skills of every enemy the level's chapter may spawn.
    void AddLoadRes();
    // An enemy's templates, its skill and what its role components need loaded.
    void AddEnemyResKey(int32_t id);
    // The shared component of a registry name, kept only to ask it for its resources; null for a
    // blank or unknown name.
    IBattleComponent* GetOrAddBattleComponent(std::string_view name);
    static const cfg::EnemyCfg* GetEnemyCfg(int32_t id);

    // Null when refused: over the limit (bosses exempt), no template, no object, no enemy class.
    BattleEnemy* CreateEnemy(const cfg::EnemyCfg* cfg, float x, float y, float angle, bool addToBattle,
                             bool isBoss);
    void TempSpawnEnemyToBattle(BattleEnemy* enemy);
    void RemoveFromList(BattleEnemy* enemy);
    void RemoveFromTempList(BattleEnemy* enemy);
    void RecycleEnemy(BattleEnemy* enemy);

    void AddCoppersDroppedPer(float per) { _coppersDroppedPer += per; }
    float CoppersDroppedPer() const { return _coppersDroppedPer; }

    const std::vector<BattleEnemy*>& EnemyList() const { return _enemyList; }
    const std::vector<BattleEnemy*>& TempSpawnEnemyList() const { return _tempSpawnEnemyList; }
    const std::vector<BattleRole*>& RoleList() const { return _roleList; }
    // An enemy in a cell, with the id and position the grid saw: the neighbour search reads the
    // cell in one run instead of visiting every enemy.
    struct BoardEntry {
        Engine::Vector2 Pos;
        int32_t Id = 0;
        BattleEnemy* Enemy = nullptr;
    };
    const std::vector<std::vector<BoardEntry>>& EnemyBoard() const { return _enemyBoard; }
    const std::vector<std::vector<int32_t>>& BoardNearby() const { return _boardNearby; }
    int32_t CellCount() const { return static_cast<int32_t>(_enemyBoard.size()); }
    // The clamped cell of a position (the grid must be built).
    int32_t CellIndexOf(Engine::Vector2 p) const;
    bool IsBoardBuilt() const { return _isInitBoard; }

    void OnEnemyDie(const EnemyDieEvent& e);
    void OnBossDie(const BossDieEvent& e);

    void OnEnter();
    void OnStart();
    void OnEnd();
    void OnLeave();

    // Rebuilds the grid (each frame while a fight runs).
    void UpdateBoard();

    // Hooks set by impacts; both cleared when a fight ends.
    std::function<void(BattleEnemy*, BattleRole*)> CollisionWallAction;
    std::function<void(BattleRole*)> EliteHPChangeAction;

    // Where enemy templates come from; the battle's preloaded copies unless replaced (benchmarks).
    std::function<Engine::SceneObject*(const std::string&)> TemplateSource;
    // The attribute rows of an enemy sheet and of the all-enemy modifiers: the battle's, or these
    // without a battle.
    const std::vector<const cfg::Role::AttrCfg*>& EnemyAttrRows() const;
    const std::vector<const cfg::Role::AttrCfg*>& AllEnemyAttrRows() const;
    std::vector<const cfg::Role::AttrCfg*> FallbackAttrRows;
    // The physics field the grid covers without a battle (benchmarks).
    Engine::Vector2 FallbackFieldSize{s_WaveFieldWidth, s_WaveFieldHeight};
    // Ordinary enemies beyond this many are refused; benchmarks raise it to measure bigger crowds.
    int32_t EnemyCountLimit = s_EnemyCountLimit;

private:
    void InitBoard();
    float GlobalCoppersPer() const;

    BattleSystem* _bindSystem = nullptr;
    IHeroSide* _heroSide = nullptr;
    float _coppersDroppedPer = 0;
    std::vector<BattleEnemy*> _enemyList;
    std::vector<BattleEnemy*> _tempSpawnEnemyList;
    std::vector<BattleRole*> _roleList;
    int32_t _startIndex = 0;
    float _fXCellSize = 1, _fYCellSize = 1;
    int32_t _xCells = s_XCellNum, _yCells = s_YCellNum;
    Engine::Vector2 _leftBottomPoint;
    std::vector<std::vector<BoardEntry>> _enemyBoard;
    std::vector<std::vector<int32_t>> _boardNearby;
    bool _isInitBoard = false;
    bool _started = false;
    std::map<std::string, IBattleComponent*, std::less<>> _cachedBattleComponent;
    Engine::Ref<Engine::SceneObject> _battleComponentObject;
};

} // namespace Game::Battle
