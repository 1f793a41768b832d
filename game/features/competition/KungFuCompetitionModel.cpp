/*
 * Holds the competition's state in memory and copies it to and from a stored record. UseData must
 * run before SaveData or SetTimeScale, since it chooses the record that _modelData points to; it
 * then loads the fields, rebuilds the order's rows and saves the result. The team and artifact
 * pick setters save at once, while the rank, challenger, career, token and experience setters
 * change only memory until the next SaveData. After a save the model and the record share the same
 * rank, team, top-three and pick objects, so changing one of those in place changes the record
 * too.
 */
#include "game/features/competition/KungFuCompetitionModel.h"

#include <algorithm>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/passes/PassTables.h"
#include "framework/utils/TimeUtil.h"
#include "startup/loader/Loader.h"
#include "startup/storage/StorageManager.h"

namespace Game::Runtime {
namespace {

using Lumo::Game::Storage::StorageManager;
using Lumo::Utils::DateTime;
using Lumo::Utils::TimeUtil;

} // namespace

// The shared objects are created empty here because later code dereferences them unchecked, for
// example LastRank in UseData and the pick maps in PickOf.
KungFuCompetitionModel::KungFuCompetitionModel()
    : LastRank(std::make_shared<LastRankResp>()), Top3Player(std::make_shared<std::vector<PlayerRankData>>()),
      ChallengeRecords(std::vector<BeChallengeData>{}),
      _artifactSelectRewardDic(std::make_shared<ArtifactPickMap>()),
      _artifactSelectPrimaryRewardDic(std::make_shared<ArtifactPickMap>()) {}

void KungFuCompetitionModel::SetChallengeTokenNum(int32_t value) {
    _challengeTokenNum = value;
    // Invoked on every set, even to the same value, and also while UseData loads.
    ChallengeTokenChangeAction.Invoke(value);
}

void KungFuCompetitionModel::SetZodEzuOrderExpNumValue(int32_t value) {
    _zodEzuOrderExpNum = value;
    SendEvent(ZodEzuoOrderChangeEvent{});
}

void KungFuCompetitionModel::UseData() {
    KungFuCompetitionModelData* stored =
        StorageManager::IsStarted() ? StorageManager::GetStorageModel<KungFuCompetitionModelData>() : nullptr;
    // Without started storage or a stored record, the model works on its own record, so the rest
    // of the code never has to handle a missing one.
    _modelData = stored ? stored : _ownData.get();
    KungFuCompetitionModelData& d = *_modelData;

    // A last login time below 1 marks a record that was never used.
    if (d.LastLoginTime < 1) {
        // Never used (also while the competition is locked): the first-use defaults each launch.
        FirstBattleTime = -1;
        SetChallengeTokenNum(kFirstTokens);
        LastReceiveTime = -1;
        ClaimedSettledAt = 0;
        LastRank->isValid = false;
        LastRank->rank = kUnrankedRank;
        LoadLastRankTime = 0;
        GroupId = 0;
        Top3Player = std::make_shared<std::vector<PlayerRankData>>();
        IsOtherSystemDataChange = false;
    } else {
        LastLoginTime = d.LastLoginTime;
        FirstBattleTime = d.FirstBattleTime;
        SetChallengeTokenNum(d.ChallengeTokenNum);
        _heroTeam = d.HeroTeam;
        LastReceiveTime = d.LastReceiveTime;
        ClaimedSettledAt = d.ClaimedSettledAt;
        // A missing object in the record leaves the current one in place, so the pointer never
        // becomes null. Top3Player and the two pick maps follow the same rule.
        if (d.LastRank) LastRank = d.LastRank;
        LoadLastRankTime = d.LoadLastRankTime;
        GroupId = d.GroupId;
        if (d.Top3Player) Top3Player = d.Top3Player;
        IsOtherSystemDataChange = d.IsOtherSystemDataChange;
    }
    // The experience has to be set before the rows are built below, since InitGrowththUpItem takes
    // it together with each row's required experience.
    SetZodEzuOrderExpNumValue(d.ZodEzuOrderExpNum);
    if (d.ArtifactSelectRewardDic) _artifactSelectRewardDic = d.ArtifactSelectRewardDic;
    if (d.ArtifactSelectPrimaryRewardDic) _artifactSelectPrimaryRewardDic = d.ArtifactSelectPrimaryRewardDic;
    if (!d.OrderContentSaveData)
        d.OrderContentSaveData = std::make_shared<Game::Runtime::OrderContentSaveData>();
    Game::Runtime::OrderContentSaveData& saved = *d.OrderContentSaveData;
    if (!saved.ChallengeOrderUnLockDic)
        saved.ChallengeOrderUnLockDic = std::make_shared<OrderContentData::UnLockMap>();
    _isNewFirstEnter = d.IsNewFirstEnter;

    OrderContentData.InitOrderUnLockDic(_isNewFirstEnter, saved.ChallengeOrderUnLockDic, saved.IsActive);
    const cfg::Tables* t = ConfigManager::Tables();
    if (t && t->ZodEzuOrder)
        for (const cfg::KungFuCompetition::ZodEzuOrderCfg* row : t->ZodEzuOrder->DataList()) {
            auto flags = saved.OrderItemDic.find(row->Id);
            // A row without saved flags passes null. SaveData leaves out rows with nothing
            // claimed, so null here is the normal case for an unclaimed row.
            OrderContentData.InitGrowththUpItem(
                _zodEzuOrderExpNum, row->RequiredExp, row->Id, _isNewFirstEnter, saved.IsActive,
                flags == saved.OrderItemDic.end() ? nullptr : &flags->second.Values);
        }

    OrderContentData.DataTimeRefresh = TimeUtil::UnixTimeToLocalDateTime(saved.DataTimeRefresh);
    OrderContentData.SetIsHaveEnterCustoms(saved.IsHaveEnterCustoms);
    _timeScale = d.TimeScale;
    // A missing start time, or one that falls on 1 January 1970, starts the period now and resets
    // the time scale. A stored 0, for example, becomes the current local time.
    if (saved.DataTimeRefresh <= 0 ||
        TimeUtil::IsSameDay(OrderContentData.DataTimeRefresh, DateTime(1970, 1, 1))) {
        OrderContentData.DataTimeRefresh = TimeUtil::LocalNow();
        _timeScale = 1;
    }
    // Set only after the order calls above have received the loaded value. The save below stores
    // true, so the next load passes true to them.
    _isNewFirstEnter = true;
    // Must follow the correction of DataTimeRefresh, from which the next refresh time is counted.
    InitPosibleRefreshTime();
    SaveData(false);
}

void KungFuCompetitionModel::SaveData(bool uploadNow) {
    KungFuCompetitionModelData& d = *_modelData;
    d.FirstBattleTime = FirstBattleTime;
    d.LastLoginTime = LastLoginTime;
    d.ChallengeTokenNum = _challengeTokenNum;
    d.HeroTeam = _heroTeam;
    d.LastReceiveTime = LastReceiveTime;
    d.ClaimedSettledAt = ClaimedSettledAt;
    d.LastRank = LastRank;
    d.LoadLastRankTime = LoadLastRankTime;
    d.GroupId = GroupId;
    d.Top3Player = Top3Player;
    d.IsOtherSystemDataChange = IsOtherSystemDataChange;
    d.ArtifactSelectRewardDic = _artifactSelectRewardDic;
    d.ArtifactSelectPrimaryRewardDic = _artifactSelectPrimaryRewardDic;
    d.ZodEzuOrderExpNum = _zodEzuOrderExpNum;
    d.TimeScale = _timeScale;
    d.IsNewFirstEnter = _isNewFirstEnter;

    // Checked again here because a save doesn't rely on UseData having created the order part of
    // this record.
    if (!d.OrderContentSaveData)
        d.OrderContentSaveData = std::make_shared<Game::Runtime::OrderContentSaveData>();
    Game::Runtime::OrderContentSaveData& saved = *d.OrderContentSaveData;
    saved.IsHaveEnterCustoms = OrderContentData.IsHaveEnterCustoms();
    saved.DataTimeRefresh = TimeUtil::DateTimeToUnixTime(OrderContentData.DataTimeRefresh);
    saved.ChallengeOrderUnLockDic = OrderContentData.UnLockDicShared();
    // Rebuilt from nothing on each save, so a row whose claims were reset doesn't keep its old
    // flags.
    saved.OrderItemDic.clear();
    for (const auto& [id, cells] : OrderContentData.GetOrderItemDic()) {
        // Only rows with at least one claimed cell are stored. Cells of true, false, false are
        // written in full, while a row of three false cells is skipped.
        if (std::none_of(cells.begin(), cells.end(), [](const OrderItem& c) { return c.isGet; })) continue;
        FlagList flags;
        for (const OrderItem& c : cells)
            flags.Values.push_back(c.isGet);
        saved.OrderItemDic[id] = std::move(flags);
    }
    // When storage hasn't started, the values stay in the record in memory and nothing is written
    // out.
    if (StorageManager::IsStarted()) StorageManager::SaveData(uploadNow);
}

// Builds a new list instead of changing the old one, so anyone still holding the previous team
// pointer sees no change.
void KungFuCompetitionModel::SaveTeam(const std::vector<CombatPrepareHero>& team) {
    auto copy = std::make_shared<std::vector<CombatPrepareHero>>();
    copy->reserve(team.size());
    for (const CombatPrepareHero& hero : team) {
        CombatPrepareHero& place = copy->emplace_back();
        place.Set(hero);
        // Assigned after Set, so the copy's isUp matches the source whatever Set does with it.
        place.isUp = hero.isUp;
    }
    _heroTeam = std::move(copy);
    SaveData(false);
}

int32_t KungFuCompetitionModel::GetTeamHeroNum(const std::vector<CombatPrepareHero>* team) {
    if (!team) return 0;
    int32_t n = 0;
    for (const CombatPrepareHero& hero : *team) {
        // Counting stops at the first empty place, so heroes must be packed to the front: ids 5,
        // 7, 0, 9 give 2.
        if (hero.ID <= 0) break;
        ++n;
    }
    return n;
}

bool KungFuCompetitionModel::IsEnterNewChallenge() const {
    // The comparison is strict, so the exact second of EndTime still belongs to the running
    // challenge.
    return EndTime < TimeUtil::DateTimeToUnixTime(GetNowTime());
}

void KungFuCompetitionModel::SetCareers(const std::vector<int32_t>* changeCareers) {
    if (!changeCareers) return;
    // The list is replaced only if it brings a career not yet held. With 1, 2, 3 held, an incoming
    // 2, 3 changes nothing, while 2, 4 replaces the whole list with 2, 4. An empty incoming list
    // also changes nothing, since all_of is true for it.
    const bool allBoosted = std::all_of(changeCareers->begin(), changeCareers->end(), [&](int32_t id) {
        return std::find(Careers.begin(), Careers.end(), id) != Careers.end();
    });
    if (!allBoosted) Careers = *changeCareers;
}

void KungFuCompetitionModel::SetSelfRankData(const PlayerRankData& data) {
    // Only these five fields are taken over; anything else in the row starts from its default.
    PlayerRankData row;
    row.userId = data.userId;
    row.name = data.name;
    row.icon = data.icon;
    row.score = data.score;
    row.rank = data.rank;
    RankingDate = std::move(row);
}

void KungFuCompetitionModel::SetSelfAndTop3Data(const std::vector<PlayerRankData>& top3Data) {
    const int32_t self = SelfUserId();
    // Clears the shared list in place, so top3Data must not be that same list.
    Top3Player->clear();
    for (const PlayerRankData& row : top3Data) {
        if (row.userId != self) {
            // Other players' rows are kept as given, with no check of rank or duplicates.
            Top3Player->push_back(row);
            continue;
        }
        SetSelfRankData(row);
        // The player's own row always updates RankingDate but joins the top three only at rank 3
        // or better. At rank 8, for example, it is left out of the list.
        if (row.rank > 3) continue;
        const bool held = std::any_of(Top3Player->begin(), Top3Player->end(),
                                      [&](const PlayerRankData& r) { return r.userId == self; });
        if (!held) Top3Player->push_back(row);
    }
}

void KungFuCompetitionModel::SetChallengeData(const std::vector<PlayerRankData>& challengePlayers) {
    const int32_t self = SelfUserId();
    ChallengePlayer.clear();
    // The player is left out of the list of opponents.
    for (const PlayerRankData& row : challengePlayers)
        if (row.userId != self) ChallengePlayer.push_back(row);
}

int32_t KungFuCompetitionModel::PickOf(const ArtifactPickMap& map, int32_t id) {
    // 0 stands for no pick, so a reward id of 0 can't be told apart from a missing entry.
    auto it = map.find(id);
    return it == map.end() ? 0 : it->second;
}

void KungFuCompetitionModel::Pick(ArtifactPickMap& map, int32_t id, int32_t rewardId) {
    // The first pick for an id is final, because emplace doesn't overwrite. After reward 10 is
    // picked for id 5, a later call with 11 leaves 10 in place and saves nothing.
    if (!map.emplace(id, rewardId).second) return;
    SaveData(false);
}

int32_t KungFuCompetitionModel::GetArtifactSelectRewardDicValue(int32_t id) const {
    return PickOf(*_artifactSelectRewardDic, id);
}

void KungFuCompetitionModel::SetArtifactSelectRewardDicValue(int32_t id, int32_t rewardId) {
    Pick(*_artifactSelectRewardDic, id, rewardId);
}

int32_t KungFuCompetitionModel::GetArtifactSelectPrimaryRewardDicValue(int32_t id) const {
    return PickOf(*_artifactSelectPrimaryRewardDic, id);
}

void KungFuCompetitionModel::SetArtifactSelectPrimaryRewardDicValue(int32_t id, int32_t rewardId) {
    Pick(*_artifactSelectPrimaryRewardDic, id, rewardId);
}

void KungFuCompetitionModel::SetTimeScale(float timeScale) {
    _timeScale = timeScale;
    // Also written to the record at once, but storage isn't asked to save until the next SaveData.
    _modelData->TimeScale = timeScale;
}

DateTime KungFuCompetitionModel::GetNowTime() const {
    return TimeUtil::LocalNow();
}

void KungFuCompetitionModel::InitPosibleRefreshTime() {
    const cfg::Tables* t = ConfigManager::Tables();
    // Without loaded tables the period is 0 days, which makes the refresh time equal to
    // DataTimeRefresh. With 7 configured it falls seven days later.
    const int32_t days = t && t->Vertical ? t->Vertical->Data().ChallengeOrderRefresh : 0;
    PosibleRefreshTime = OrderContentData.DataTimeRefresh.AddDays(days);
}

int32_t KungFuCompetitionModel::SelfUserId() {
    const auto info = Lumo::Game::Loader::TryInfo();
    // Returns 0 when no login info is available, in which case the callers' comparisons treat no
    // row with a nonzero id as the player's own.
    return info ? info->userId : 0;
}

} // namespace Game::Runtime
