/*
 * Holds plain data that lists its members, key by key, to a visitor through Fields; answers derive
 * from the shared ResponseBase and visit its fields first. Some payloads are nested in two layers:
 * a team snapshot or a challenge record is first turned into JSON text, and that text then travels
 * as a string member of the outer record. Reading goes the other way, with dataVersion choosing
 * the snapshot type. The snapshots also offer Equals, which compares two teams by content.
 */
#pragma once
// The game's own backend records: the competition, team snapshots, the player profile, the
// recharge total and the push-card configuration. They travel with the text form of the client.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "startup/backend/SharedRecords.h"

namespace Game::Service::Protocol {

// The numbers are written out, so moving a line does not change them. Self is 0, which is also
// what GetRankType{} in the request below yields.
enum class GetRankType : int32_t { Self = 0, SelfAndTop3 = 1, Challenge = 2 };
// A scoped enum does not convert by itself, and PushCardCfgReq::type is a plain int32_t, so
// storing one of these there takes a cast.
enum class PushCardType : int32_t { DayLogin = 0, MonthCard = 1, ForeverCard = 2 };

struct GetBattleGroupDataReq {
    int32_t userId = 0;
    std::string name;
    std::string icon;
    int32_t skinId = 0;

    template <class V> void Fields(V& v) {
        v("userId", userId);
        v("name", name);
        v("icon", icon);
        v("skinId", skinId);
    }
};

// Code Complete: the competition is closed for its daily settlement.
struct GetBattleGroupDataResp : Lumo::Service::Protocol::ResponseBase {
    int32_t groupId = 0;

    template <class V> void Fields(V& v) {
        Lumo::Service::Protocol::ResponseBase::Fields(v);
        v("groupId", groupId);
    }
};

struct GetIncreaseCareerResp : Lumo::Service::Protocol::ResponseBase {
    std::optional<std::vector<int32_t>> careerList;
    // Both times are 64-bit, unlike the int32_t times of CloudService::QueryTotalRecharge; keep
    // the width when copying them.
    int64_t endTime = 0;
    int64_t resetTime = 0;

    template <class V> void Fields(V& v) {
        Lumo::Service::Protocol::ResponseBase::Fields(v);
        v("careerList", careerList);
        v("endTime", endTime);
        v("resetTime", resetTime);
    }
};

struct GetPlayerBattleRankReq {
    int32_t userId = 0;
    int32_t groupId = 0;
    GetRankType type = GetRankType{};

    template <class V> void Fields(V& v) {
        v("userId", userId);
        v("groupId", groupId);
        v("type", type);
    }
};

// A user id below 1000000000 is a robot.
struct PlayerRankData {
    // The limit itself is not a robot: 999999999 is one, 1000000000 is not. An unset id of 0
    // therefore counts as a robot too.
    int32_t userId = 0;
    std::string name;
    std::string icon;
    int32_t skinId = 0;
    int32_t score = 0;
    int32_t rank = 0;

    template <class V> void Fields(V& v) {
        v("userId", userId);
        v("name", name);
        v("icon", icon);
        v("skinId", skinId);
        v("score", score);
        v("rank", rank);
    }
};

struct GetPlayerBattleRankResp : Lumo::Service::Protocol::ResponseBase {
    // Entries carry their own rank, so it need not be worked out from the position in the list.
    std::optional<std::vector<PlayerRankData>> playerRankDataList;

    template <class V> void Fields(V& v) {
        Lumo::Service::Protocol::ResponseBase::Fields(v);
        v("playerRankDataList", playerRankDataList);
    }
};

struct GetPlayerLastRankReq {
    int32_t userId = 0;

    template <class V> void Fields(V& v) { v("userId", userId); }
};

struct GetPlayerLastRankResp : Lumo::Service::Protocol::ResponseBase {
    int32_t rank = 0;
    // Read this before rank: both start at their zero values, so a rank of 0 alone does not show
    // whether there was a last ranking.
    bool isValid = false;

    template <class V> void Fields(V& v) {
        Lumo::Service::Protocol::ResponseBase::Fields(v);
        v("rank", rank);
        v("isValid", isValid);
    }
};

// teamData: JSON text of a PlayerBattleDataV2; the game sends dataVersion 3.
struct UpdateBattleTeamDataReq {
    int32_t userId = 0;
    std::string teamData;
    // Starts at 0, so the sender has to set it along with teamData. The two must agree, as the
    // number is what tells a reader which type to parse the text into.
    int32_t dataVersion = 0;
    std::string timestamp;

    template <class V> void Fields(V& v) {
        v("userId", userId);
        v("teamData", teamData);
        v("dataVersion", dataVersion);
        v("timestamp", timestamp);
    }
};

struct GetBattleTeamDataReq {
    int32_t userId = 0;

    template <class V> void Fields(V& v) { v("userId", userId); }
};

// dataVersion 1: teamData is a PlayerBattleData; any other value: a PlayerBattleDataV2.
struct GetBattleTeamDataResp : Lumo::Service::Protocol::ResponseBase {
    int32_t userId = 0;
    std::string teamData;
    // Only the value 1 selects the older type: 3 means PlayerBattleDataV2, and so does the 0 that
    // remains when the answer gives no version.
    int32_t dataVersion = 0;

    template <class V> void Fields(V& v) {
        Lumo::Service::Protocol::ResponseBase::Fields(v);
        v("userId", userId);
        v("teamData", teamData);
        v("dataVersion", dataVersion);
    }
};

struct BattleResultDataReq {
    int32_t userId = 0;
    int32_t enemyUserId = 0;
    // Defaults to a loss, so a win has to be set explicitly.
    bool isWin = false;
    std::string timestamp;

    template <class V> void Fields(V& v) {
        v("userId", userId);
        v("enemyUserId", enemyUserId);
        v("isWin", isWin);
        v("timestamp", timestamp);
    }
};

struct BattleResultDataResp : Lumo::Service::Protocol::ResponseBase {
    int32_t rank = 0;
    int32_t score = 0;

    template <class V> void Fields(V& v) {
        Lumo::Service::Protocol::ResponseBase::Fields(v);
        v("rank", rank);
        v("score", score);
    }
};

struct GetBattleRecordDataReq {
    int32_t userId = 0;

    template <class V> void Fields(V& v) { v("userId", userId); }
};

// Each record is the JSON text of a BeChallengeData.
struct GetBattleRecordDataResp : Lumo::Service::Protocol::ResponseBase {
    // Needs a second parse for each element after the answer itself has been read; the elements
    // are separate texts, not one JSON array.
    std::optional<std::vector<std::string>> recordList;

    template <class V> void Fields(V& v) {
        Lumo::Service::Protocol::ResponseBase::Fields(v);
        v("recordList", recordList);
    }
};

// The keys start with a capital, unlike those of the answer around it, because they belong to the
// inner JSON text. ScoreChange is signed, so it can express a loss of points.
struct BeChallengeData {
    int32_t UserId = 0;
    std::string Name;
    std::string Icon;
    int32_t SkinId = 0;
    int32_t ScoreChange = 0;

    template <class V> void Fields(V& v) {
        v("UserId", UserId);
        v("Name", Name);
        v("Icon", Icon);
        v("SkinId", SkinId);
        v("ScoreChange", ScoreChange);
    }
};

// By the rule at PlayerRankData the id has to stay below 1000000000, or the ranking would show the
// entry as a player.
struct CreateOrUpdateRobotDataReq {
    int32_t id = 0;
    std::string name;
    std::string icon;
    int32_t initScore = 0;

    template <class V> void Fields(V& v) {
        v("id", id);
        v("name", name);
        v("icon", icon);
        v("initScore", initScore);
    }
};

// One team member inside a team snapshot.
struct MakeHeroData {
    // The defaulted operator compares all members, so a new one joins SnapshotEquals by itself.
    // Fields does not follow along: a member left out there would still be compared but not
    // carried, and a team could differ from its own copy after a round trip.
    friend bool operator==(const MakeHeroData&, const MakeHeroData&) = default;
    int32_t ID = 0;
    int32_t Star = 0;
    int64_t HP = 0;
    int64_t Attack = 0;
    int64_t Def = 0;
    int64_t AddSkillHurtP = 0;

    template <class V> void Fields(V& v) {
        v("ID", ID);
        v("Star", Star);
        v("HP", HP);
        v("Attack", Attack);
        v("Def", Def);
        v("AddSkillHurtP", AddSkillHurtP);
    }
};

// MakeHeroData plus AttrStr, but with no inheritance between them, so a change to the common
// members has to be made in both. AttrStr is compared as text: the same content written in another
// order makes two heroes unequal.
struct MakeHeroDataV2 {
    friend bool operator==(const MakeHeroDataV2&, const MakeHeroDataV2&) = default;
    int32_t ID = 0;
    int32_t Star = 0;
    int64_t HP = 0;
    int64_t Attack = 0;
    int64_t Def = 0;
    int64_t AddSkillHurtP = 0;
    std::string AttrStr;

    template <class V> void Fields(V& v) {
        v("ID", ID);
        v("Star", Star);
        v("HP", HP);
        v("Attack", Attack);
        v("Def", Def);
        v("AddSkillHurtP", AddSkillHurtP);
        v("AttrStr", AttrStr);
    }
};

struct PlayerBattleData {
    // Structural equality, order mattering; both null is equal.
    static bool Equals(const PlayerBattleData* left, const PlayerBattleData* right);
    // SnapshotEquals reaches both lists by these names in either snapshot type, so renaming one
    // here means renaming it in PlayerBattleDataV2 and in the template as well.
    std::optional<std::vector<MakeHeroData>> MakeHeroDataList;
    std::optional<std::vector<int32_t>> CarrySkillDataList;

    template <class V> void Fields(V& v) {
        v("MakeHeroDataList", MakeHeroDataList);
        v("CarrySkillDataList", CarrySkillDataList);
    }
};

struct PlayerBattleDataV2 {
    static bool Equals(const PlayerBattleDataV2* left, const PlayerBattleDataV2* right);
    // Differs from PlayerBattleData only in its element type; the keys are the same, so the text's
    // keys at this level do not reveal which layout it is. That is why dataVersion travels beside
    // it.
    std::optional<std::vector<MakeHeroDataV2>> MakeHeroDataList;
    std::optional<std::vector<int32_t>> CarrySkillDataList;

    template <class V> void Fields(V& v) {
        v("MakeHeroDataList", MakeHeroDataList);
        v("CarrySkillDataList", CarrySkillDataList);
    }
};

// Also the recharge total query, with only userId set.
struct UpdatePlayerDataReq {
    // In a recharge query the other members are still visited, with their defaults: empty texts, 0
    // and false. Such a record must not go out as a profile update, since it would present those
    // as the player's values.
    int32_t userId = 0;
    std::string name;
    std::string icon;
    int32_t skinId = 0;
    bool isKungFu = false;

    template <class V> void Fields(V& v) {
        v("userId", userId);
        v("name", name);
        v("icon", icon);
        v("skinId", skinId);
        v("isKungFu", isKungFu);
    }
};

struct QueryPlayerRechargeResult : Lumo::Service::Protocol::ResponseBase {
    // A second flag beside the code in ResponseBase, false until the answer sets it. It separates
    // a real total of 0 from a money field that was never filled.
    bool isSuc = false;
    int32_t money = 0;

    template <class V> void Fields(V& v) {
        Lumo::Service::Protocol::ResponseBase::Fields(v);
        v("isSuc", isSuc);
        v("money", money);
    }
};

struct PushCardCfgReq {
    int32_t id = 0;
    int32_t type = 0;
    int32_t cardId = 0;
    // One string, not a vector, so the rewards have to be turned into text before the record is
    // filled.
    std::string rewardDataList;
    int64_t startTime = 0;
    int64_t endTime = 0;

    template <class V> void Fields(V& v) {
        v("id", id);
        v("type", type);
        v("cardId", cardId);
        v("rewardDataList", rewardDataList);
        v("startTime", startTime);
        v("endTime", endTime);
    }
};

// The underscore names are also the keys. One reward_index goes with a whole list of counts, and
// that list may be absent.
struct PushCardServerRewardData {
    int32_t reward_index = 0;
    std::optional<std::vector<int32_t>> reward_count;

    template <class V> void Fields(V& v) {
        v("reward_index", reward_index);
        v("reward_count", reward_count);
    }
};

struct PushCardServerData {
    std::optional<std::vector<PushCardServerRewardData>> RewardDataList;

    template <class V> void Fields(V& v) { v("RewardDataList", RewardDataList); }
};

struct PushCardDayLoginReq {
    int32_t userId = 0;
    int64_t createAtUnixTime = 0;
    std::string authId;
    int32_t host = 0;

    template <class V> void Fields(V& v) {
        v("userId", userId);
        v("createAtUnixTime", createAtUnixTime);
        v("authId", authId);
        v("host", host);
    }
};

struct PushCardMonthCardReq {
    int32_t userId = 0;
    std::string authId;
    int64_t expireTime = 0;
    int32_t host = 0;

    template <class V> void Fields(V& v) {
        v("userId", userId);
        v("authId", authId);
        v("expireTime", expireTime);
        v("host", host);
    }
};

// PushCardMonthCardReq without expireTime, so this request has no way to state an end.
struct PushCardForverCardReq {
    int32_t userId = 0;
    std::string authId;
    int32_t host = 0;

    template <class V> void Fields(V& v) {
        v("userId", userId);
        v("authId", authId);
        v("host", host);
    }
};

// Records of an earlier save layout; nothing reads or writes them.
namespace UserData {
// Has no Fields, so unlike GoodsInfo below it cannot be handed to a visitor.
struct GameData {
    int32_t BloodStone = 0;
    std::optional<std::vector<int32_t>> UnLockBloods;
    int32_t LastUpdateTime = 0;
    int32_t Difficult = 0;
    bool IsPlaying = false;
};
struct GoodsInfo {
    int32_t ID = 0;
    int32_t Num = 0;
    template <class V> void Fields(V& v) {
        v("ID", ID);
        v("Num", Num);
    }
};
} // namespace UserData

} // namespace Game::Service::Protocol
