#pragma once
// The competition's cloud functions: one awaitable operation per function, each giving its answer
// on the main thread. The team and the result go up as cipher text under the shared secret;
// answers come back plain. A failure of any kind is an answer with its error code (the transport's
// is ClientException); nothing is retried and a robot never reaches the backend.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "game/battle/standin/TeamSources.h"
#include "startup/backend/AccountRecords.h"
#include "startup/backend/GameRecords.h"
#include "startup/backend/SharedRecords.h"

namespace Game::Runtime {

namespace KungFuProtocol = Game::Service::Protocol;

class CompetitionCloud {
public:
    static constexpr int32_t kTeamDataVersion = 3;
    static constexpr int32_t kFirstPlayerId = 1000000000;

    // Robots of the robot table stand below the first player id: row id * 10000 + group id.
    static bool IsRobot(int32_t userId) { return userId < kFirstPlayerId; }
    static int32_t UserId2RobotId(int32_t userId) { return userId / 10000; }
    static int32_t RobotId2UserId(int32_t robotId, int32_t groupId) { return robotId * 10000 + groupId; }

    // What the operations read outside the backend.
    struct Sources {
        const Game::Battle::IArtifactModel* artifactModel = nullptr;
        const Game::Battle::ICombatPrepareSystem* combatPrepareSystem = nullptr;
        // A robot's team, built locally; none when the robot is unknown.
        std::function<std::optional<KungFuProtocol::PlayerBattleDataV2>(int32_t userId)> robotTeam;
    };
    CompetitionCloud() = default;
    explicit CompetitionCloud(Sources sources) : sources_(std::move(sources)) {}
    // Tests put calls of their own in place.
    virtual ~CompetitionCloud() = default;

    virtual Engine::Task<KungFuProtocol::GetBattleGroupDataResp>
    CreateOrGetBattleGroupData(int32_t userId, std::string name, std::string icon, int32_t skinId);
    virtual Engine::Task<KungFuProtocol::GetIncreaseCareerResp> GetIncreaseCareer();
    // The rows when the answer is a success (an empty list included), else none.
    virtual Engine::Task<std::optional<std::vector<KungFuProtocol::PlayerRankData>>>
    GetPlayerBattleRank(int32_t userId, int32_t groupId, KungFuProtocol::GetRankType type);
    virtual Engine::Task<KungFuProtocol::GetPlayerLastRankResp> GetPlayerLastRank(int32_t userId);
    // The opponent's team in its newer form; a robot's is built locally without a call.
    virtual Engine::Task<std::optional<KungFuProtocol::PlayerBattleDataV2>>
    GetBattleTeamDataV2(int32_t userId);
    // Sends nothing, and succeeds, when the team equals the last one the backend took this launch.
    virtual Engine::Task<Lumo::Service::Protocol::ResponseBase>
    UpdateBattleTeamData(int32_t userId, const std::vector<Game::Battle::CombatPrepareHero>& team,
                         const Game::Battle::IHeroSystem* heroSystem,
                         const Game::Battle::ICheatsSystem* cheatsSystem);
    // The records in answer order; none on a failure or an empty list.
    virtual Engine::Task<std::optional<std::vector<KungFuProtocol::BeChallengeData>>>
    GetBattleRecordData(int32_t userId);
    // None when the result is not taken; `failure` (when given) then holds the answer's code:
    // ClientException when no answer came, another code when the backend refused the result.
    virtual Engine::Task<std::optional<KungFuProtocol::BattleResultDataResp>>
    UpLoadBattleResultData(int32_t userId, int32_t enemyUserId, bool isWin,
                           Lumo::Service::ErrorCode* failure = nullptr);
    // The account's login source as the backend has it ("QueryUser"), asked at the entry.
    virtual Engine::Task<Lumo::Service::Protocol::QueryUserResp> QueryUser(int32_t userId);

    // The team of an answer: version 1 is the older form, converted; versions 1 and 2 without a
    // skill list get their heroes' bond skills; 3 and any other value are used as read. None for a
    // payload that cannot be read.
    static std::optional<KungFuProtocol::PlayerBattleDataV2>
    ReadTeamPayload(const std::string& teamData, int32_t dataVersion,
                    const Game::Battle::ICombatPrepareSystem* combatPrepareSystem);
    // The request's JSON as standard Base64 of its AES-128-CBC-PKCS7 cipher text, key = vector =
    // the shared secret. Throws when the secret is not usable.
    static std::string Encrypt(const std::string& json);

    const std::optional<KungFuProtocol::PlayerBattleDataV2>& LastUploadedTeam() const { return lastUpload_; }

private:
    Sources sources_;
    // Held in memory only: the first upload of a launch always reaches the backend.
    std::optional<KungFuProtocol::PlayerBattleDataV2> lastUpload_;
};

} // namespace Game::Runtime
