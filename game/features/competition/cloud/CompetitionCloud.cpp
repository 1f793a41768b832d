/*
 * Turns the competition's operations into backend calls and their answers into values the screens
 * and battle can use. Plain requests go out as JSON; the team and the battle result pass through
 * Sealed, which wraps Encrypt, and are dropped locally when no cipher text can be made. Teams are
 * converted between the wire's and the battle's records on the way, and old payloads are raised to
 * the newer form. The object remembers the last team the backend accepted, so an unchanged one is
 * not sent again. Coroutines that use members after an await need this object to outlive their
 * task.
 */
#include "game/features/competition/cloud/CompetitionCloud.h"

#include <exception>
#include <stdexcept>

#include "engine/core/Log.h"
#include "framework/utils/AES.h"
#include "game/battle/BattleHelper.h"
#include "game/common/StaticHelper.h"
#include "game/features/competition/cloud/KungFuBattleSetting.h"
#include "startup/backend/CloudService.h"
#include "startup/backend/ServiceEnums.h"
#include "startup/backend/TapTapService.h"
#include "startup/backend/WireFormat.h"

namespace Game::Runtime {

using namespace KungFuProtocol;
using Lumo::Service::ErrorCode;
using Lumo::Service::TapTapService;
using Lumo::Service::Protocol::FromJson;
using Lumo::Service::Protocol::ResponseBase;
using Lumo::Service::Protocol::ToJson;

namespace {

// A request that could not be made: the failure the caller sees, as if the call had failed.
template <class T> T NotSent(const std::string& functionName, const std::string& why) {
    // T needs errorCode and errorMessage, as the response records have; callers then test
    // IsSuccess() without a separate path for requests that never left.
    Engine::Log::Error("Cloud function " + functionName + " not called: " + why);
    T failed{};
    failed.errorCode = ErrorCode::ClientException;
    failed.errorMessage = why;
    return failed;
}

// The cipher text of the request, or none (logged) when the secret is not usable.
std::optional<std::string> Sealed(const std::string& functionName, const std::string& json) {
    // Encrypt throws on an unusable secret. Catching it here lets the callers end with an ordinary
    // failed answer; the log line carries the function name and the reason, not the request.
    try {
        return CompetitionCloud::Encrypt(json);
    } catch (const std::exception& e) {
        Engine::Log::Error("Cloud function " + functionName + " not called: " + e.what());
        return std::nullopt;
    }
}

// The wire's team members and the battle's carry the same fields.
Game::Battle::MakeHeroDataV2 ToBattle(const MakeHeroDataV2& h) {
    // The values are matched by position, so a field added or moved in either record has to be
    // mirrored here and in ToWire.
    return {h.ID, h.Star, h.HP, h.Attack, h.Def, h.AddSkillHurtP, h.AttrStr};
}
MakeHeroDataV2 ToWire(const Game::Battle::MakeHeroDataV2& h) {
    return {h.ID, h.Star, h.HP, h.Attack, h.Def, h.AddSkillHurtP, h.AttrStr};
}
std::vector<Game::Battle::MakeHeroDataV2> ToBattle(const std::optional<std::vector<MakeHeroDataV2>>& list) {
    std::vector<Game::Battle::MakeHeroDataV2> out;
    if (list)
        for (const MakeHeroDataV2& h : *list)
            out.push_back(ToBattle(h));
    return out;
}

// The older payload in the newer form: every field copied, no attribute text.
PlayerBattleDataV2 ToV2(const PlayerBattleData& old) {
    PlayerBattleDataV2 v2;
    v2.CarrySkillDataList = old.CarrySkillDataList;
    // An absent hero list stays absent rather than becoming an empty one, so the converted team
    // says the same as the old payload.
    if (old.MakeHeroDataList) {
        v2.MakeHeroDataList.emplace();
        for (const MakeHeroData& h : *old.MakeHeroDataList)
            v2.MakeHeroDataList->push_back({h.ID, h.Star, h.HP, h.Attack, h.Def, h.AddSkillHurtP, ""});
    }
    return v2;
}

} // namespace

std::string CompetitionCloud::Encrypt(const std::string& json) {
    const KungFuBattleSetting& setting = KungFuBattleSetting::Instance();
    if (!setting.IsUsable())
        throw std::runtime_error("the setting KungFuBattleSetting has no 16-character battleCodeSecret");
    const std::string& secret = setting.battleCodeSecret;
    return Lumo::Utils::Security::AES::Encrypt(json, secret, secret);
}

Engine::Task<GetBattleGroupDataResp> CompetitionCloud::CreateOrGetBattleGroupData(int32_t userId,
                                                                                  std::string name,
                                                                                  std::string icon,
                                                                                  int32_t skinId) {
    GetBattleGroupDataReq req;
    req.userId = userId;
    req.name = std::move(name);
    req.icon = std::move(icon);
    req.skinId = skinId;
    // The request is turned into text before the function returns, so the local record may end
    // while the task is still running.
    return TapTapService::CallFunc<GetBattleGroupDataResp>("CreateOrGetBattleGroupData", ToJson(req));
}

Engine::Task<GetIncreaseCareerResp> CompetitionCloud::GetIncreaseCareer() {
    return TapTapService::CallFunc<GetIncreaseCareerResp>("GetIncreaseCareer", "");
}

Engine::Task<std::optional<std::vector<PlayerRankData>>>
CompetitionCloud::GetPlayerBattleRank(int32_t userId, int32_t groupId, GetRankType type) {
    GetPlayerBattleRankReq req;
    req.userId = userId;
    req.groupId = groupId;
    req.type = type;
    auto call = TapTapService::CallFunc<GetPlayerBattleRankResp>("GetPlayerBattleRank", ToJson(req));
    GetPlayerBattleRankResp resp = co_await call;
    if (!resp.IsSuccess() || !resp.playerRankDataList) co_return std::nullopt;
    co_return std::move(*resp.playerRankDataList);
}

Engine::Task<GetPlayerLastRankResp> CompetitionCloud::GetPlayerLastRank(int32_t userId) {
    GetPlayerLastRankReq req;
    req.userId = userId;
    return TapTapService::CallFunc<GetPlayerLastRankResp>("GetPlayerLastRank", ToJson(req));
}

Engine::Task<std::optional<PlayerBattleDataV2>> CompetitionCloud::GetBattleTeamDataV2(int32_t userId) {
    // Ids below 1,000,000,000 are robots: row 12 in group 34 has the id 120034 and is answered
    // here. The test on robotTeam matters because calling an empty std::function throws.
    if (IsRobot(userId)) co_return sources_.robotTeam ? sources_.robotTeam(userId) : std::nullopt;
    GetBattleTeamDataReq req;
    req.userId = userId;
    auto call = TapTapService::CallFunc<GetBattleTeamDataResp>("GetBattleTeamData", ToJson(req));
    GetBattleTeamDataResp resp = co_await call;
    if (!resp.IsSuccess()) co_return std::nullopt;
    co_return ReadTeamPayload(resp.teamData, resp.dataVersion, sources_.combatPrepareSystem);
}

std::optional<PlayerBattleDataV2>
CompetitionCloud::ReadTeamPayload(const std::string& teamData, int32_t dataVersion,
                                  const Game::Battle::ICombatPrepareSystem* combatPrepareSystem) {
    std::optional<PlayerBattleDataV2> team;
    try {
        // Parsing and conversion share one try block, so malformed text of either form ends as a
        // warning and no team, not as an exception in the awaiting caller.
        if (dataVersion == 1) {
            team = ToV2(FromJson<PlayerBattleData>(teamData));
        } else {
            team = FromJson<PlayerBattleDataV2>(teamData);
        }
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("An opponent's team cannot be read (") + e.what() + ")");
        return std::nullopt;
    }
    // Only an absent list is filled in; one that is present but empty is kept. The artifact model
    // is passed as null because the local player's artifacts do not belong to this opponent. A
    // version 3 team without a list stays without one.
    if (team && (dataVersion == 1 || dataVersion == 2) && !team->CarrySkillDataList)
        team->CarrySkillDataList = Game::Battle::BattleHelper::GetKungFuBattleSkillList(
            nullptr, combatPrepareSystem, ToBattle(team->MakeHeroDataList));
    return team;
}

Engine::Task<ResponseBase> CompetitionCloud::UpdateBattleTeamData(
    int32_t userId, const std::vector<Game::Battle::CombatPrepareHero>& team,
    const Game::Battle::IHeroSystem* heroSystem, const Game::Battle::ICheatsSystem* cheatsSystem) {
    PlayerBattleDataV2 snapshot;
    // The reference and pointer parameters are read before the await below; what follows it uses
    // the local snapshot and the members.
    const auto members = Game::Battle::BattleHelper::MakeTeamDataV2(team, heroSystem, cheatsSystem);
    if (members) {
        snapshot.MakeHeroDataList.emplace();
        for (const Game::Battle::MakeHeroDataV2& h : *members)
            snapshot.MakeHeroDataList->push_back(ToWire(h));
    }
    // Unlike for an opponent's team, the player's own artifact model is given here. Without
    // members the skills are still worked out, from an empty hero list.
    snapshot.CarrySkillDataList = Game::Battle::BattleHelper::GetKungFuBattleSkillList(
        sources_.artifactModel, sources_.combatPrepareSystem, members ? *members : ToBattle(std::nullopt));
    // The snapshot is compared rather than the request, whose timestamp would make two uploads of
    // the same team differ.
    if (lastUpload_ && PlayerBattleDataV2::Equals(&*lastUpload_, &snapshot)) co_return ResponseBase{};

    UpdateBattleTeamDataReq req;
    req.userId = userId;
    // The team is JSON text inside a JSON request: it is serialized here as a string field, and
    // again with the whole request before encryption. A reader has to undo both layers, using
    // dataVersion to pick the team's form.
    req.teamData = ToJson(snapshot);
    req.dataVersion = kTeamDataVersion;
    req.timestamp = StaticHelper::GetTimeStampStr();
    std::optional<std::string> sealed = Sealed("UpdateBattleTeamData", ToJson(req));
    if (!sealed) co_return NotSent<ResponseBase>("UpdateBattleTeamData", "no usable upload secret");
    auto call = TapTapService::CallFunc<ResponseBase>("UpdateBattleTeamData", std::move(*sealed));
    ResponseBase resp = co_await call;
    // Remembered only once accepted. If team A fails to upload, the next call with team A is sent
    // again instead of being taken for unchanged.
    if (resp.IsSuccess()) lastUpload_ = std::move(snapshot);
    co_return resp;
}

Engine::Task<std::optional<std::vector<BeChallengeData>>>
CompetitionCloud::GetBattleRecordData(int32_t userId) {
    GetBattleRecordDataReq req;
    req.userId = userId;
    auto call = TapTapService::CallFunc<GetBattleRecordDataResp>("GetBattleRecordData", ToJson(req));
    GetBattleRecordDataResp resp = co_await call;
    // An empty list counts as none here, unlike in GetPlayerBattleRank. If the list has entries
    // but none can be read, the result is still present, as an empty vector.
    if (!resp.IsSuccess() || !resp.recordList || resp.recordList->empty()) co_return std::nullopt;
    std::vector<BeChallengeData> records;
    for (const std::string& text : *resp.recordList) {
        try {
            records.push_back(FromJson<BeChallengeData>(text));
        } catch (const std::exception& e) {
            // One unreadable record does not hide the others.
            Engine::Log::Warning(std::string("A challenge record cannot be read (") + e.what() + ")");
        }
    }
    co_return records;
}

Engine::Task<std::optional<BattleResultDataResp>>
CompetitionCloud::UpLoadBattleResultData(int32_t userId, int32_t enemyUserId, bool isWin,
                                         Lumo::Service::ErrorCode* failure) {
    // Set before anything can fail, so a request that is never sent reports ClientException too.
    // The pointer is written again after the await and must stay valid until the task ends; on
    // success it receives the answer's own code.
    if (failure) *failure = Lumo::Service::ErrorCode::ClientException;
    BattleResultDataReq req;
    req.userId = userId;
    req.enemyUserId = enemyUserId;
    req.isWin = isWin;
    req.timestamp = StaticHelper::GetTimeStampStr();
    std::optional<std::string> sealed = Sealed("UpLoadBattleResultData", ToJson(req));
    if (!sealed) co_return std::nullopt;
    auto call = TapTapService::CallFunc<BattleResultDataResp>("UpLoadBattleResultData", std::move(*sealed));
    BattleResultDataResp resp = co_await call;
    if (failure) *failure = resp.errorCode;
    if (!resp.IsSuccess()) co_return std::nullopt;
    co_return resp;
}

Engine::Task<Lumo::Service::Protocol::QueryUserResp> CompetitionCloud::QueryUser(int32_t userId) {
    Lumo::Service::Protocol::QueryUserReq req;
    req.userId = userId;
    return Lumo::Service::CloudService::QueryUser(std::move(req));
}

} // namespace Game::Runtime
