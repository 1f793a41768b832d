#pragma once
// The player's side of the competition: challenge tokens, the defence team, the group, the last
// settled rank and reward claim, the ZodEzu order's experience, content and artifact picks, and
// the battle speed, all in one record; and the live data of the current round (boosted careers,
// round times, top three, challengers, own row, records), which is never saved.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Action.h"
#include "framework/architecture/Architecture.h"
#include "framework/utils/DateTime.h"
#include "game/features/competition/CompetitionEvents.h"
#include "game/features/competition/KungFuCompetitionModelData.h"
#include "game/features/competition/OrderContentData.h"

namespace Game::Runtime {

class KungFuCompetitionModel : public Lumo::Architecture::AbstractModel {
public:
    using PlayerRankData = Game::Service::Protocol::PlayerRankData;
    using BeChallengeData = Game::Service::Protocol::BeChallengeData;
    using LastRankResp = Game::Service::Protocol::GetPlayerLastRankResp;

    static constexpr int32_t kFirstTokens = 5;
    static constexpr int32_t kUnrankedRank = 101;

    KungFuCompetitionModel();

    // ---- saved
    double FirstBattleTime = 0;
    double LastLoginTime = 0;
    double LastReceiveTime = 0;
    int64_t ClaimedSettledAt = 0;
    std::shared_ptr<LastRankResp> LastRank;
    double LoadLastRankTime = 0;
    int32_t GroupId = 0;
    std::shared_ptr<std::vector<PlayerRankData>> Top3Player;
    bool IsOtherSystemDataChange = false;

    // ---- live
    Game::Runtime::OrderContentData OrderContentData;
    Lumo::Utils::DateTime PosibleRefreshTime; // the order season's end
    double EndTime = 0;                       // round end, Unix seconds; 0 until loaded
    double ResetTime = 0;                     // start of the round's reset window
    std::vector<int32_t> Careers;
    std::vector<PlayerRankData> ChallengePlayer;
    std::optional<PlayerRankData> RankingDate;                    // none until the first rank answer
    std::optional<std::vector<BeChallengeData>> ChallengeRecords; // newest first
    // Told the new count on every write of the tokens.
    Engine::ActionList<int32_t> ChallengeTokenChangeAction;

    int32_t ChallengeTokenNum() const { return _challengeTokenNum; }
    void SetChallengeTokenNum(int32_t value);
    int32_t ZodEzuOrderExpNum() const { return _zodEzuOrderExpNum; }
    // Sends ZodEzuoOrderChangeEvent, also for an unchanged value.
    void SetZodEzuOrderExpNumValue(int32_t value);

    void UseData();
    void SaveData(bool uploadNow);

    // A deep copy becomes the defence team; saved without upload.
    void SaveTeam(const std::vector<CombatPrepareHero>& team);
    const std::vector<CombatPrepareHero>* GetTeam() const { return _heroTeam.get(); }
    // The leading places with a hero (counting stops at the first empty one).
    static int32_t GetTeamHeroNum(const std::vector<CombatPrepareHero>* team);
    bool IsEnterNewChallenge() const;

    void SetCareers(const std::vector<int32_t>* changeCareers);
    void SetSelfRankData(const PlayerRankData& data);
    void SetSelfAndTop3Data(const std::vector<PlayerRankData>& top3Data);
    void SetChallengeData(const std::vector<PlayerRankData>& challengePlayers);

    void SetZodEzuOrderExpNum() { SetZodEzuOrderExpNumValue(_zodEzuOrderExpNum + 1); }
    void SetBuyLevelZodEzuOrderExpNum(int32_t num) { SetZodEzuOrderExpNumValue(num); }
    void ResetZodEzuOrderExpNum() { SetZodEzuOrderExpNumValue(0); }

    // The artifact picks per level row: the second paid track, then the first. A level keeps its
    // first pick; a set saves without upload.
    ArtifactPickMap& GetGetArtifactSelectRewardDic() { return *_artifactSelectRewardDic; }
    bool IsArtifactSelect(int32_t id) const { return _artifactSelectRewardDic->count(id) > 0; }
    int32_t GetArtifactSelectRewardDicValue(int32_t id) const;
    void SetArtifactSelectRewardDicValue(int32_t id, int32_t rewardId);
    ArtifactPickMap& GetGetArtifactSelectPrimaryRewardDic() { return *_artifactSelectPrimaryRewardDic; }
    bool IsArtifactPrimarySelect(int32_t id) const { return _artifactSelectPrimaryRewardDic->count(id) > 0; }
    int32_t GetArtifactSelectPrimaryRewardDicValue(int32_t id) const;
    void SetArtifactSelectPrimaryRewardDicValue(int32_t id, int32_t rewardId);

    // Kept in the record for the next save; no save is asked for.
    void SetTimeScale(float timeScale);
    float GetTimeScale() const { return _timeScale; }
    Lumo::Utils::DateTime GetNowTime() const;
    void InitPosibleRefreshTime();

    KungFuCompetitionModelData& Data() { return *_modelData; }

protected:
    void OnInit() override { UseData(); }

private:
    static int32_t PickOf(const ArtifactPickMap& map, int32_t id);
    void Pick(ArtifactPickMap& map, int32_t id, int32_t rewardId);
    static int32_t SelfUserId();

    int32_t _challengeTokenNum = 0;
    int32_t _zodEzuOrderExpNum = 0;
    std::shared_ptr<std::vector<CombatPrepareHero>> _heroTeam;
    std::shared_ptr<ArtifactPickMap> _artifactSelectRewardDic;
    std::shared_ptr<ArtifactPickMap> _artifactSelectPrimaryRewardDic;
    float _timeScale = 0;
    bool _isNewFirstEnter = false;
    std::shared_ptr<KungFuCompetitionModelData> _ownData = std::make_shared<KungFuCompetitionModelData>();
    KungFuCompetitionModelData* _modelData = _ownData.get();
};

} // namespace Game::Runtime
