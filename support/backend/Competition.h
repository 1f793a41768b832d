#pragma once
// The competition's cloud functions over the stand-in's store: groups filled with the robot
// table's robots, the boosted careers, rank lists, uploaded teams, challenge results and records,
// and a daily settlement that snapshots the ranks. The team and the result arrive as cipher text
// under the shared battle secret; a team is kept only as its heroes stand in the uploader's stored
// save, and a result against an opponent without a team counts nothing. A result counts only against an
// opponent of the user's latest list or the author of one of the user's records, once a day against each
// opponent and once more for each of the opponent's challenges of the user, within a daily number of
// challenges. A win is the client's word: it takes score from the opponent only when the winner's saved team
// is not far weaker than the opponent's. A replay of a result gets the first answer and scores nothing. A
// call acts for the account it is logged in as (the caller headers), never for one its body names.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "startup/backend/GameRecords.h"
#include "support/backend/StandinClock.h"
#include "support/backend/Store.h"

namespace Backend {

// "GetPlayerLastRank"'s answer with the settlement instant of its rank (Unix seconds, 0 without
// one), so that a client pays each settlement once; a client that reads only the rank passes
// the member over.
struct LastRankAnswer : Game::Service::Protocol::GetPlayerLastRankResp {
    int64_t settledAt = 0;
    template <class V> void Fields(V& v) {
        GetPlayerLastRankResp::Fields(v);
        v("settledAt", settledAt);
    }
};

class Competition {
public:
    using Handler = std::function<std::string(const std::string&)>;
    static constexpr int32_t kGroupPlayers = 20;
    static constexpr int32_t kInitialScore = 1000;
    static constexpr int32_t kMaxTeamHeroes = 10;
    static constexpr int32_t kChallengers = 3;
    static constexpr int kSettlementHour = 22; // local time; the window to midnight is closed
    // Results counted for one user in one local day: the five free challenges, and as many again
    // three times over for the challenge tokens bought with in-game currency, which the server
    // does not see.
    static constexpr int32_t kDailyChallenges = 5 + 15;
    // What an uploaded hero may hold: its table values times this, a star level, the skill
    // damage bonus (x 100), the attribute text, and the skills a team carries.
    static constexpr int64_t kMaxGrowth = 1000;
    static constexpr int32_t kMaxStar = 10;
    static constexpr int64_t kMaxSkillHurt = 1000000;
    static constexpr size_t kMaxAttrBytes = 4096;
    static constexpr int32_t kMaxCarriedSkills = 32;
    // A claimed win takes the opponent's score only when the winner's saved team is at least this
    // share of the opponent's strength.
    static constexpr double kPlausibleWinShare = 0.5;
    // An uploaded hero stands as the uploader's stored save has it: owned, and with values no
    // higher than its saved level and the team's star give, times this for what equipment,
    // artifacts, skins and studies add on top (and a level gained since the save was uploaded).
    static constexpr double kMaxBonusFactor = 10;
    // The archive's hero roster.
    static constexpr const char* kHeroModelType = "Game.Runtime.Model.HeroModelData";

    Competition(Store& store, StandinClock& clock, std::string battleSecret);

    void CreateSchema();
    // The robot, score-band and hero tables of the game's source tables.
    void LoadTables(const std::string& configDir);
    // The functions by name; the administration ones are named in `admin`.
    void Register(std::unordered_map<std::string, Handler>& functions,
                  std::unordered_set<std::string>& admin);

    int64_t Now() const { return clock_.Now(); }

    // Why the call may not act for `userId` (none when it may): it must be logged in as that
    // account. Without an id any logged-in account may (reading another player's public rows).
    using CallerCheck = std::function<std::optional<std::string>(std::optional<int64_t> userId)>;
    void SetCallerCheck(CallerCheck check) { callerCheck_ = std::move(check); }
    // The account's stored save (the game's encrypted archive), none without one; and the
    // password it is enciphered under. A team is checked against it.
    using SaveSource = std::function<std::optional<std::string>(int64_t userId)>;
    void SetSaveSource(SaveSource source, std::string savePassword) {
        saves_ = std::move(source);
        savePassword_ = std::move(savePassword);
    }

private:
    struct Robot {
        int32_t id = 0;
        int32_t initScore = 0;
        std::string name, icon;
        double strength = 0;
    };
    struct Band {
        int32_t min = 0, max = INT32_MAX, success = 0, fail = 0;
    };
    struct HeroBase {
        int64_t hp = 1, attack = 1, def = 1;
    };
    struct StarEffect {
        double hp = 1, attack = 1, def = 1;
    };
    // Whether the team text of that form is one the game could have made, else why not.
    bool ValidTeam(const std::string& teamData, int32_t version, std::string* why) const;
    // Whether each of the team's heroes stands so in the uploader's stored save, else why not.
    bool TeamInSave(int64_t userId, const std::string& teamData, int32_t version, std::string* why) const;
    // A team's strength: each hero's values over its table's, averaged, summed over the heroes.
    // 0 for a player without a saved team or a robot the table does not have: such an opponent
    // cannot be fought, and a result against it is refused.
    double Strength(int32_t userId, bool robot);
    std::string Plain(const std::string& cipher) const;
    bool InResetWindow(int64_t now) const;
    // Snapshots the ranks once the latest settlement instant has passed since the last one.
    void SettleIfDue(int64_t now);
    int32_t ScoreChange(int32_t score, bool win) const;

    std::string CreateOrGetBattleGroupData(const std::string& json);
    std::string GetIncreaseCareer(const std::string& text);
    std::string GetPlayerBattleRank(const std::string& json);
    std::string GetPlayerLastRank(const std::string& json);
    std::string GetBattleTeamData(const std::string& json);
    std::string UpdateBattleTeamData(const std::string& cipher);
    std::string GetBattleRecordData(const std::string& json);
    std::string UpLoadBattleResultData(const std::string& cipher);
    std::string MoveCompetitionClock(const std::string& json);

    // The refusal of a call that is not logged in as `userId` (see SetCallerCheck).
    std::optional<std::string> CallerRefusal(std::optional<int64_t> userId) const;

    Store& store_;
    StandinClock& clock_;
    std::string secret_;
    CallerCheck callerCheck_;
    std::vector<Robot> robots_;
    std::vector<Band> bands_;
    std::unordered_map<int32_t, HeroBase> heroes_;
    std::unordered_map<int32_t, StarEffect> stars_; // by star
    double growingRate_ = 0;                        // the highest of the qualities' rates per level
    SaveSource saves_;
    std::string savePassword_;
};

} // namespace Backend
