#pragma once
// What the boss dungeons remember: per dungeon its hero team, unlock value (the highest difficulty
// that may be challenged) and first-battle flag; the entered dungeon and difficulty; and the
// challenge pass (points, reward cells, bought paid tracks, season times). Every save asks for an
// immediate upload.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "framework/architecture/Architecture.h"
#include "framework/utils/DateTime.h"
#include "game/common/ContentIds.h"
#include "game/features/competition/OrderRecords.h"
#include "game/features/prepare/TeamList.h"
#include "game/features/stages/dungeons/DungeonData.h"

namespace cfg {
struct DungeonDifficultCfg;
}

namespace Game::Runtime {

class CombatPrepareModle;

// Sent every time the pass points are set, also to the same value.
struct ChallengeOrderChangeEvent {};

class DungeonModel : public Lumo::Architecture::AbstractModel {
public:
    static constexpr int32_t kLowtActiveBuyId = ContentIds::kChallengeLowTrack;
    static constexpr int32_t kHightActiveBuyId = ContentIds::kChallengeHighTrack;

    int32_t CurEnterDungeonId = 0;
    const cfg::DungeonDifficultCfg* CurDungeonDifficultCfg = nullptr;
    Lumo::Utils::DateTime DataTimeRefresh;
    Lumo::Utils::DateTime PosibleRefreshTime;
    bool IsHaveEnterCustoms = false;

    // ---- pass points
    int32_t ChallengeOrder() const { return _challengeOrder; }
    void SetChallengeOrderValue(int32_t value);
    void SetChallengeOrder(int32_t num) { SetChallengeOrderValue(_challengeOrder + num); }
    void SetBuyLevelChallengeOrder(int32_t num) { SetChallengeOrderValue(num); }
    void ResetChallengeOrder() { SetChallengeOrderValue(0); }

    void SetCurEnterDungeonId(int32_t dungeonId) { CurEnterDungeonId = dungeonId; }
    void SetCurDungeonDifficultCfg(const cfg::DungeonDifficultCfg* cfg) { CurDungeonDifficultCfg = cfg; }
    void SetIsHaveEnterCustoms(bool value) { IsHaveEnterCustoms = value; }

    // ---- teams
    std::map<int32_t, TeamList>& GetTeamDic() { return _teamDic; }
    TeamList* GetTeamList(int32_t dungeonId);
    TeamList& SetTeamDic(int32_t dungeonId, int32_t maxNum);
    void RemoveTeam(int32_t dungeonId);
    bool AddHeroInTeamDic(int32_t dungeonId, int32_t heroID);
    void RemoveHeroInList(int32_t dungeonId, int32_t heroID);
    void SetTeamListNow(const std::vector<CombatPrepareHero>& array);
    static std::vector<CombatPrepareHero> GetCombatPrepareHero(const std::vector<CombatPrepareHero>& array);

    // ---- first battles and unlock values
    bool GetFirstEnterBattleValue(int32_t dungeonId);
    void SetFirstEnterBattleDic();
    tsl::ordered_map<int32_t, int32_t>& GetDungeonPassCustomsDic() {
        return _dungeonData->DungeonPassCustomsDic;
    }
    int32_t ThroghIdGetValue(int32_t id);
    void SetCustomsDic(int32_t id);

    // ---- pass cells and tracks
    tsl::ordered_map<int32_t, std::vector<OrderItem>>& GetOrderItemDic() { return _orderItemDic; }
    void SetOrderItemDic(int32_t id, int32_t index, bool value);
    void SetOrderItemDic(int32_t id, int32_t index, GuItemType type);
    bool GetOrderItemDicIsGet(int32_t id, int32_t index) const;
    GuItemType GetOrderItemDicType(int32_t id, int32_t index) const;
    tsl::ordered_map<int32_t, bool>& GetUnLockDic() { return _dungeonData->ChallengeOrderUnLockDic; }
    bool GetUnLockDicValue(int32_t id) const;
    void SetUnLockDicValue(int32_t id, bool value);
    std::vector<int32_t> GetUnLockDicKeyList() const;
    void InitPosibleRefreshTime();

    void Save();
    // The stamina charged for the battle in progress, saved with the dungeons at once.
    int32_t ChargedTiLi() const;
    void SetChargedTiLi(int32_t tiLi);
    DungeonData& Data() { return *_dungeonData; }
    // The run whose team follows the dungeon team's changes; set before the model initialises.
    void SetCombatPrepareModle(CombatPrepareModle* run) { _combatPrepareModle = run; }

protected:
    void OnInit() override;

private:
    const OrderItem* Cell(int32_t id, int32_t index) const;
    bool FirstBattlePending(int32_t dungeonId);

    std::map<int32_t, TeamList> _teamDic;
    CombatPrepareModle* _combatPrepareModle = nullptr;
    tsl::ordered_map<int32_t, std::vector<OrderItem>> _orderItemDic;
    bool _isNewFirstEnter = false;
    int32_t _challengeOrder = 0;
    std::shared_ptr<DungeonData> _ownData = std::make_shared<DungeonData>();
    DungeonData* _dungeonData = _ownData.get();
};

} // namespace Game::Runtime
