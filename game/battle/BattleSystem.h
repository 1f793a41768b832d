#pragma once
// Owns one battle from its entry to its exit: loads the additive battle scene, sizes the field and
// its walls for the level's mode, preloads and caches what the level needs, lets the mode's process
// controller build the teams, opens the HUD, runs the fight, sends LevelResultEvent 200 ms of game
// time after the level is won or lost, and on leaving releases what was loaded and unloads the
// scene. It also drives the battle-wide controllers' hooks in registration order.
//
// A leave cancels what the battle still has pending: a result still waiting its 200 ms is dropped
// and an entry still loading stops before it opens the HUD. A preload entry that fails counts as
// completed (with a warning), so the entry goes on.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "config/tables/skills/SkillTables.h"
#include "engine/assets/AsyncOperation.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Unregister.h"
#include "engine/tasks/Task.h"
#include "framework/architecture/Architecture.h"
#include "game/battle/BattleEvents.h"
#include "game/battle/BattleProcessCtrl.h"
#include "game/battle/BattleRecords.h"
#include "game/battle/CameraSharkCtrl.h"
#include "game/battle/IBattleCtrl.h"
#include "game/battle/skills/SkillSystem.h"
#include "game/battle/standin/BattleCollaborators.h"

namespace cfg::Role {
struct AttrCfg;
}
namespace Engine {
class Transform;
class SceneObject;
class ObjectTemplate;
class SceneInstance;
} // namespace Engine

namespace Game::Battle {

class AllBattleGenObjCtrl;
class ArenaCtrl;
class BattleRole;
class HeroTeamCtrl;
class IHeroTeamSources;
class RoleData;
struct CalcateHurtInfo;

// One preload entry: a resource key and its kind (one of PreResType).
struct PreResData {
    std::string ResName;
    std::string ResType;
};

// The three resource kinds, used only as keys of the loader map.
struct PreResType {
    static constexpr const char* ObjectTemplate = "ObjectTemplate";
    static constexpr const char* SkeletonData = "SkeletonData";
    static constexpr const char* AudioClip = "AudioClip";
};

// Multipliers of the pooled objects pre-created at entry.
struct PreCreateMultiData {
    int32_t Monster = 1;
    int32_t Text = 1;
    int32_t Effect = 1;
    int32_t Impact = 1;
};

class BattleSystem : public Lumo::Architecture::AbstractSystem {
public:
    static constexpr float s_SceneInitWidth = 10.8f;
    static constexpr float s_SceneInitHeight = 21.6f;
    static inline float s_CameraBoundMinX = 0, s_CameraBoundMaxX = 0;
    static inline float s_CameraBoundMinY = 0, s_CameraBoundMaxY = 0;
    static constexpr const char* s_SceneName = "BattleScene";

    BattleSystem();
    ~BattleSystem() override;

    // The system the battle scene hands its transforms to: the last one initialised.
    static BattleSystem* Active();

    // ---- lifecycle -------------------------------------------------------------------------
    // Called by the battle scene when it starts; does nothing unless all four are given.
    Engine::Task<> Enter(Engine::Transform* sceneParent, Engine::Transform* sceneCamera,
                         Engine::Transform* cameraParent, Engine::Transform* sceneMaskParent);
    // Stores the controller under its class name (an existing entry of that name is replaced in
    // place) and calls its Init.
    template <class T> T* RegisterBattleCtrl(std::unique_ptr<T> ctrl) {
        T* raw = ctrl.get();
        StoreBattleCtrl(std::move(ctrl));
        return raw;
    }

    // ---- preloading ------------------------------------------------------------------------
    // Ignored for a blank name or one already listed (by name only).
    void AddPreLoadResKey(const std::string& resName, const std::string& resType);
    // The system's copy of a preloaded template, with its configured components; null when none.
    Engine::SceneObject* GetObjectFromCached(const std::string& resName) const;
    bool IsPreLoadFinish() const;
    // Loads the entries added after the battle was entered.
    Engine::Task<> LoadAddRes();
    const PreCreateMultiData& GetPreCreateMultiData() const;

    // ---- camera, mask and debug marker -----------------------------------------------------
    void InitCameraParentPos(float x, float y) { CameraParentFollowPlayer(x, y); }
    void CameraParentFollowPlayer(float x, float y);
    void InitSceneMaskParent(float x, float y);
    void ActiveSceneMask(bool active);
    void SceneMaskParentFollowPlayer(float x, float y);
    void SetDebugHelperPos(float x, float y);
    void OnSharkCamera(const cfg::CameraSharkCfg* row);

    // ---- roles -----------------------------------------------------------------------------
    // Ignored for no role or an id already present.
    void AddRoleDataMap(BattleRole* role);
    // Null for an id not in the map, and for a role that was reused under another id or is gone.
    BattleRole* GetBattleRoleById(int32_t id) const;
    void ClearRoleDataMap();
    bool IsHaveHeroHurtInfo() const { return !_roleOrder.empty(); }
    // The damage shares of the player's heroes, largest first; none when the role map is empty.
    std::optional<std::vector<HeroHurtInfo>> GetHeroHurtInfo() const;

    // ---- fight -----------------------------------------------------------------------------
    void ImpactAddCoppers(int32_t count);
    bool IsHasEnemy() const;
    void Pause();
    void Resume();
    float GetTimeScale() const;
    // Above 1 runs at 1.5, else at t; the event carries the t asked for.
    void SetGameSpeed(float t);

    // ---- read-only state -------------------------------------------------------------------
    float SceneRealWidth() const { return _sceneRealWidth; }
    float SceneRealHeight() const { return _sceneRealHeight; }
    float ScenePhyXWidth() const { return _scenePhyXWidth; }
    float ScenePhyYHeight() const { return _scenePhyYHeight; }
    Engine::Vector2 CurSceneCameraPos() const { return _curSceneCameraPos; }
    Engine::Transform* SceneParent() const { return _sceneParent.Get(); }
    Engine::Transform* PlayerParent() const { return _playerParent.Get(); }
    Engine::Transform* EnemyParent() const { return _enemyParent.Get(); }
    Engine::Transform* lowSceneParent() const { return _lowSceneParent.Get(); }
    Engine::Transform* HighSceneParent() const { return _highSceneParent.Get(); }
    Engine::Transform* DebugHelper() const { return _debugHelper.Get(); }
    Game::Battle::ArenaCtrl* ArenaCtrl() const { return _arenaCtrl; }
    Game::Battle::HeroTeamCtrl* HeroTeamCtrl() const { return _heroTeamCtrl; }
    Game::Battle::HitEffectCtrl* HitEffectCtrl() const { return _hitEffectCtrl; }
    Game::Battle::TextEffectCtrl* TextEffectCtrl() const { return _textEffectCtrl; }
    Game::Battle::AllBattleGenObjCtrl* AllBattleGenObjCtrl() const { return _allBattleGenObjCtrl; }
    const cfg::EnemyChapterCfg* EnemyChapterCfg() const { return _enemyChapterCfg; }
    const cfg::EnemyLevelCfg* EnemyLevelCfg() const { return _enemyLevelCfg; }
    Game::Battle::LevelType LevelType() const { return _levelType; }
    const std::optional<std::vector<int32_t>>& LevelSkillList() const { return _levelSkillList; }
    bool IsBattle() const { return _isBattle; }
    bool IsSceneLoaded() const { return _isSceneLoaded; }
    const std::vector<const cfg::Role::AttrCfg*>& HeroBattleAttrCfgList() const {
        return _herobattleAttrCfgList;
    }
    const std::vector<const cfg::Role::AttrCfg*>& EnemyBattleAttrCfgList() const {
        return _enemyBattleAttrCfgList;
    }
    const std::vector<const cfg::Role::AttrCfg*>& AllEnemyBattleAttrCfgList() const {
        return _allEnemyBattleAttrCfgList;
    }
    CameraSharkCtrl& GetCameraSharkCtrl() { return _cameraSharkCtrl; }

    // Coppers gathered in the level: 0 when a fight starts, kept after the result and the leave.
    int32_t CoppersDroppedNum = 0;
    // Slots that impacts fill (a new one replaces the old); both cleared when a fight ends.
    std::function<void(CalcateHurtInfo&, const RoleData&)> CalcateHurtSpeAction;
    std::function<void()> ImpactAddCoppersExtraAction;

    // The skill system casts go through: the architecture's once it is initialised, else one of
    // this battle's own. Not owned; null goes back to the own one.
    void SetSkillSystem(Game::Battle::SkillSystem* skillSystem);
    Game::Battle::SkillSystem& SkillSystem() const { return *_skillSystem; }
    // The battle's screens (the HUD and the closing of views), set by the game; the default does
    // nothing. Not owned.
    void SetViews(IBattleViews* views);
    // What the hero team reads outside the battle (the run's team, its skills, the heroes'
    // values), kept for the team controller made at initialisation. Not owned; null gives the
    // team its own defaults, which make no hero.
    void SetHeroTeamSources(const IHeroTeamSources* sources);

protected:
    void OnInit() override;

private:
    void StoreBattleCtrl(std::unique_ptr<IBattleCtrl> ctrl);
    template <class F> void ForEachCtrl(F&& fn) {
        // A hook may register a controller: walk what was there when the walk began.
        std::vector<IBattleCtrl*> snapshot;
        snapshot.reserve(_battleCtrlMap.size());
        for (auto& [name, ctrl] : _battleCtrlMap)
            snapshot.push_back(ctrl.get());
        for (IBattleCtrl* c : snapshot)
            fn(*c);
    }

    // Event handlers.
    void LoadBattleScene(const EnterBattleEvent& e);
    void Start(const StartBattleEvent& e);
    void OnLeaveBattle(const LeaveBattleEvent& e);
    void OnPassLevel(const PassLevel& e);
    void OnFailLevel(const AllHeroDieEvent& e);

    void AcceptLevel();
    Engine::Task<> AcceptAfterLeave();
    Engine::Task<> DoEnter();
    Engine::Task<> Leave(LeaveBattleEvent e);
    Engine::Task<> LeaveFromEvent(LeaveBattleEvent e);
    void End(std::optional<LevelResult> result);
    Engine::Task<> SendResultLater(LevelResult result, uint64_t leaveGeneration);
    void StartTask(Engine::Task<> task);

    void SetUpScene();
    void ComputeSceneBounds();
    void ScaleWalls();
    void SetLoadingMask(bool visible);

    void PreLoad();
    void BuildLoadPass();
    void RunLoadPass();
    Engine::Task<> AwaitLoadPass();
    void LoadOne(const PreResData& entry);
    void CountLoaded(uint64_t pass, const std::string& name, bool ok);
    void CacheTemplate(const std::string& name, const Engine::ObjectTemplate& tmpl);
    void DropUnneededRes();
    void ReleaseCachedCopy(const std::string& name);

    // Scene.
    SceneSetting _sceneSetting;
    float _sceneRealWidth = 0, _sceneRealHeight = 0, _scenePhyXWidth = 0, _scenePhyYHeight = 0;
    Engine::Vector2 _curSceneCameraPos;
    Engine::Vector3 _sceneMaskPos;
    Engine::Ref<Engine::Transform> _sceneParent, _cameraParent, _sceneMaskParent, _sceneCamera;
    Engine::Ref<Engine::Transform> _playerParent, _loadingMask, _enemyParent, _lowSceneParent,
        _highSceneParent, _debugHelper;
    std::string _loadSceneMapKeyName;
    bool _isSceneLoaded = false;

    // Preloading.
    std::vector<PreResData> _preLoadResKey, _lastLoadResKey, _realLoadResKey;
    int32_t _hasLoadResCount = 0;
    uint64_t _loadPass = 0; // completions of an older pass do not count toward this one
    std::map<std::string, const Engine::ObjectTemplate*> _cachedResMap;
    std::map<std::string, Engine::Ref<Engine::SceneObject>> _cachedBindCompObjectMap;
    std::unordered_map<std::string, std::vector<cfg::Skill::Comp>> _objectCompsMap;

    // Pre-creation.
    PreCreateMultiData NormalPreCreateMultiData;
    std::map<Game::Battle::LevelType, PreCreateMultiData> PreCreateMultiDataMap;

    // Controllers, in registration order.
    std::vector<std::pair<std::string, std::unique_ptr<IBattleCtrl>>> _battleCtrlMap;
    Game::Battle::ArenaCtrl* _arenaCtrl = nullptr;
    Game::Battle::HeroTeamCtrl* _heroTeamCtrl = nullptr;
    Game::Battle::AllBattleGenObjCtrl* _allBattleGenObjCtrl = nullptr;
    Game::Battle::HitEffectCtrl* _hitEffectCtrl = nullptr;
    Game::Battle::TextEffectCtrl* _textEffectCtrl = nullptr;

    // Roles by id, in the order they were added, with the id each had when added.
    struct RoleEntry {
        int32_t id = 0;
        BattleRole* role = nullptr;
        std::shared_ptr<const Engine::Lifetime> life;
    };
    std::vector<RoleEntry> _roleOrder;
    std::unordered_map<int32_t, size_t> _cachedBattleRoleMap; // id -> index in _roleOrder

    // Level.
    const cfg::EnemyChapterCfg* _enemyChapterCfg = nullptr;
    const cfg::EnemyLevelCfg* _enemyLevelCfg = nullptr;
    Game::Battle::LevelType _levelType = Game::Battle::LevelType::Normal;
    std::optional<std::vector<int32_t>> _levelSkillList;
    std::optional<Game::Battle::LevelType> _battleUIType;

    // Flags.
    bool _isReviceBattleEvent = false;
    bool _isBattle = false;
    int32_t _leavingCount = 0;      // leaves still running
    uint64_t _leaveGeneration = 0;  // bumped by every LeaveBattleEvent
    uint64_t _acceptGeneration = 0; // _leaveGeneration when the current level was accepted

    std::vector<const cfg::Role::AttrCfg*> _herobattleAttrCfgList, _enemyBattleAttrCfgList,
        _allEnemyBattleAttrCfgList;

    CameraSharkCtrl _cameraSharkCtrl;
    LeaveBattleEvent _leaveBattleEvent;
    TimeScaleChangeEvent _timeScaleChangeEvent;

    std::unique_ptr<Game::Battle::SkillSystem> _ownSkillSystem;
    IBattleViews _standInViews;
    Game::Battle::SkillSystem* _skillSystem = nullptr;
    IBattleViews* _views = &_standInViews;
    const IHeroTeamSources* _heroTeamSources = nullptr;

    std::vector<Engine::UnregisterPtr> _busRegistrations;
    bool _globalHandlersOn = false;
    Engine::CancellationTokenSource _life; // cancelled when the system goes: its tasks stop
};

} // namespace Game::Battle
