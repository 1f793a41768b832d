// The stand-in's competition functions called in process: groups and robots, rank lists, the sealed
// uploads and their checks, results that count once against a served opponent, and the settlement.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "framework/utils/AES.h"
#include "startup/backend/GameRecords.h"
#include "tests/support/backend/InProcessStandin.h"

using namespace Lumo::Service;
using namespace Lumo::Service::Protocol;
using namespace Game::Service::Protocol;
using BackendTest::InProcessStandin;

namespace {

class StandinCompetition : public testing::Test {
protected:
    void SetUp() override {
        // Noon of a fixed local day, in whatever zone the test runs: out of the settlement window.
        standin.Functions().Clock().StartAt(*Backend::StandinClock::ParseLocal("2025-03-05 12:00:00"));
    }
    // Moves on from the clock's present time, so the steps of a test add up. The seconds go
    // through the function's own bounds check.
    void MoveClock(int64_t seconds) {
        EXPECT_TRUE(
            standin
                .Call<ResponseBase>("MoveCompetitionClock", R"({"seconds":)" + std::to_string(seconds) + "}")
                .IsSuccess());
    }
    // A visitor account of its own device.
    int32_t NewAccount() {
        CreateUserReq2 req;
        req.authSource = AuthSource::Visitor;
        // The number of accounts so far makes the device unique: device-0, device-1 and so on.
        // Were one used twice, CreateUser2 would return the account that has it instead of a new
        // one.
        req.authId = "device-" + std::to_string(devices_.size());
        req.source = "nature";
        const int32_t id = standin.Call<CreateUserResp2>("CreateUser2", req).userId;
        EXPECT_GT(id, 0);
        devices_[id] = req.authId;
        return id;
    }
    // Joins the account to a group at once, which works just while the competition is open; a test
    // inside the closed window takes NewAccount and joins by itself. group is overwritten by each
    // new player, so Rank uses the group of the latest one.
    int32_t NewPlayer(const std::string& name) {
        const int32_t id = NewAccount();
        GetBattleGroupDataReq join{id, name, "30001", 1};
        group = standin.CallAs<GetBattleGroupDataResp>(As(id), "CreateOrGetBattleGroupData", join).groupId;
        EXPECT_GT(group, 0);
        return id;
    }
    // Logged in as that account with its device's identity.
    Backend::Caller As(int32_t userId) const {
        // An id that NewAccount did not make gets an empty identity, which lets a test try a login
        // for an account that does not exist.
        auto it = devices_.find(userId);
        return Backend::Caller{userId, it == devices_.end() ? std::string() : it->second};
    }
    // The two functions that take a team or a result read their body as cipher text under this
    // secret; the others here take plain JSON.
    std::string Seal(const std::string& json) {
        const std::string& key = standin.Settings().battleSecret;
        return Lumo::Utils::Security::AES::Encrypt(json, key, key);
    }
    // Stores a save for the account whose roster holds these heroes.
    void SaveHeroes(int32_t userId, const std::vector<TestSupport::SavedHero>& heroes) {
        // The progress rises with each save of the account, as an upload below the stored progress
        // would be refused. The entry it makes in progress_ also keeps UploadTeam from storing its
        // own roster over this one.
        const auto r = standin.UploadSave(As(userId), TestSupport::HeroArchive(heroes), ++progress_[userId]);
        ASSERT_TRUE(r.IsSuccess()) << r.errorMessage;
    }
    // A team is checked against the uploader's stored save: unless the case saved one, the account
    // owns the heroes it uploads at a level high enough for any team of the case.
    ResponseBase UploadTeam(int32_t userId, std::string teamData, int32_t version = 3) {
        // A save stored through standin.UploadSave leaves no entry in progress_. A test that
        // relies on such a save has to call SealedTeam, or the full roster, also at progress 1,
        // would replace it.
        if (!progress_.count(userId)) {
            SaveHeroes(userId, TestSupport::EveryShippedHero());
        }
        return SealedTeam(userId, std::move(teamData), version);
    }
    ResponseBase SealedTeam(int32_t userId, std::string teamData, int32_t version = 3) {
        UpdateBattleTeamDataReq req{userId, std::move(teamData), version, "1700000000"};
        return standin.CallAs<ResponseBase>(As(userId), "UpdateBattleTeamData", Seal(ToJson(req)));
    }
    // Not a plain read: a Challenge list also marks its opponents as served to the player, and a
    // result needs that. A robot has no login, so its row is asked for with another account as
    // caller; 0 means the player asks for itself. An answer without a list becomes an empty one,
    // so tests that take [0] count on a row.
    std::vector<PlayerRankData> Rank(int32_t userId, GetRankType type, int32_t caller = 0) {
        auto r = standin.CallAs<GetPlayerBattleRankResp>(As(caller ? caller : userId), "GetPlayerBattleRank",
                                                         GetPlayerBattleRankReq{userId, group, type});
        EXPECT_TRUE(r.IsSuccess()) << r.errorMessage;
        return r.playerRankDataList.value_or(std::vector<PlayerRankData>{});
    }
    // The timestamp tells battles apart: the same one sent again is answered as a replay of the
    // first, so a new battle needs a new one.
    BattleResultDataResp Result(int32_t userId, int32_t enemy, bool win, const std::string& ts) {
        BattleResultDataReq req{userId, enemy, win, ts};
        return standin.CallAs<BattleResultDataResp>(As(userId), "UpLoadBattleResultData", Seal(ToJson(req)));
    }
    static std::string Team(std::initializer_list<int32_t> ids) {
        std::string out = R"({"MakeHeroDataList":[)";
        // A comma goes before each hero but the first, told by the bracket that then still ends
        // the text. Team({}) gives an empty list, which one case needs.
        for (int32_t id : ids)
            out += (out.back() == '[' ? "" : ",") + std::string(R"({"ID":)") + std::to_string(id) +
                   R"(,"Star":1})";
        return out + "]}";
    }
    // A team whose heroes hold fighting values.
    static std::string Fighters(std::initializer_list<int32_t> ids) {
        // Gives HP 5000, Attack 500 and Def 500, unlike Team, for the cases where the strength of
        // the two sides is compared.
        std::string out = R"({"MakeHeroDataList":[)";
        for (int32_t id : ids)
            out += (out.back() == '[' ? "" : ",") + std::string(R"({"ID":)") + std::to_string(id) +
                   R"(,"Star":1,"HP":5000,"Attack":500,"Def":500})";
        return out + "]}";
    }

    InProcessStandin standin;
    int32_t group = 0;
    std::map<int32_t, std::string> devices_;
    std::map<int32_t, int32_t> progress_; // the last save's progress by account
};

TEST_F(StandinCompetition, APlayerJoinsAGroupFilledWithTheTablesRobots) {
    const int32_t a = NewPlayer("甲");
    // The test indexes into this list, so its size is asserted first: three leaders in order of
    // rank, then the player's own row at the end.
    const auto top = Rank(a, GetRankType::SelfAndTop3);
    ASSERT_EQ(top.size(), 4u) << "the top three and the player's own row";
    EXPECT_EQ(top.back().userId, a);
    EXPECT_EQ(top.back().name, "甲");
    for (size_t i = 0; i < 3; ++i) {
        // An id below 1000000000 marks a robot, and its last four digits are the number of its
        // group.
        EXPECT_LT(top[i].userId, 1000000000) << "robots lead a new group";
        EXPECT_EQ(top[i].userId % 10000, group);
        EXPECT_EQ(top[i].rank, static_cast<int32_t>(i + 1));
    }
    const int32_t robot = top[0].userId;
    const auto one = Rank(robot, GetRankType::Self, a);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].userId, robot);

    // Joining again keeps the group but takes over the new name, so the call both creates and
    // updates.
    const int32_t again = standin
                              .CallAs<GetBattleGroupDataResp>(As(a), "CreateOrGetBattleGroupData",
                                                              GetBattleGroupDataReq{a, "甲二", "30002", 2})
                              .groupId;
    EXPECT_EQ(again, group) << "a player keeps the group";
    EXPECT_EQ(Rank(a, GetRankType::Self)[0].name, "甲二");
    EXPECT_EQ(standin
                  .CallAs<GetBattleGroupDataResp>(As(999), "CreateOrGetBattleGroupData",
                                                  GetBattleGroupDataReq{999, "x", "1", 0})
                  .errorCode,
              ErrorCode::Fail)
        << "no such account to log in as";
}

TEST_F(StandinCompetition, ChallengersAreNearThePlayerAndNeverThePlayer) {
    const int32_t a = NewPlayer("甲");
    const auto own = Rank(a, GetRankType::Self)[0];
    const auto challengers = Rank(a, GetRankType::Challenge);
    EXPECT_EQ(challengers.size(), 3u);
    // The distance is taken both ways, so a challenger may rank above or below the player, by
    // three places at most.
    for (const auto& c : challengers) {
        EXPECT_NE(c.userId, a);
        EXPECT_LE(std::abs(c.rank - own.rank), 3);
    }
}

TEST_F(StandinCompetition, ATeamIsCheckedBeforeItIsKept) {
    const int32_t a = NewPlayer("甲");
    struct Case {
        const char* name;
        std::string team;
        int32_t version;
        ErrorCode code;
    };
    // The limits are tried on both sides: HP 1000000 is kept, Attack 100001 is not. The save that
    // UploadTeam stores holds every shipped hero, so the limits of a player's own roster do not
    // get in the way. The good team stands last because the row with the most HP is kept as well,
    // and what is read back below must be the last one accepted.
    const Case cases[] = {
        {"a hero the table does not have", Team({900001}), 3, ErrorCode::ValidationFailed},
        {"the most a hero may hold", R"({"MakeHeroDataList":[{"ID":30001,"Star":5,"HP":1000000}]})", 3,
         ErrorCode::Success},
        {"a value no hero reaches", R"({"MakeHeroDataList":[{"ID":30001,"HP":2147483647}]})", 3,
         ErrorCode::ValidationFailed},
        {"more than the most", R"({"MakeHeroDataList":[{"ID":30001,"Attack":100001}]})", 3,
         ErrorCode::ValidationFailed},
        {"a negative value", R"({"MakeHeroDataList":[{"ID":30001,"Def":-1}]})", 3,
         ErrorCode::ValidationFailed},
        {"a star past the last", R"({"MakeHeroDataList":[{"ID":30001,"Star":11}]})", 3,
         ErrorCode::ValidationFailed},
        {"the old form checked alike", R"({"MakeHeroDataList":[{"ID":30001,"HP":2147483647}]})", 1,
         ErrorCode::ValidationFailed},
        {"duplicate heroes", Team({30001, 30001}), 3, ErrorCode::ValidationFailed},
        {"a hero id of 0", Team({0, 30002}), 3, ErrorCode::ValidationFailed},
        {"no heroes", Team({}), 3, ErrorCode::ValidationFailed},
        {"too many heroes", Team({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), 3, ErrorCode::ValidationFailed},
        {"an unknown version", Team({30001}), 4, ErrorCode::ValidationFailed},
        {"not JSON", "team", 3, ErrorCode::ValidationFailed},
        {"a good team", Team({30001, 30002}), 3, ErrorCode::Success},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UploadTeam(a, c.team, c.version).errorCode, c.code) << c.name;
    const auto kept =
        standin.CallAs<GetBattleTeamDataResp>(As(a), "GetBattleTeamData", GetBattleTeamDataReq{a});
    EXPECT_EQ(kept.teamData, Team({30001, 30002})) << "a refused team changes nothing";
    EXPECT_EQ(kept.dataVersion, 3);

    // Cipher text of another key, or no cipher text at all, is not read.
    UpdateBattleTeamDataReq req{a, Team({30003}), 3, "1"};
    // Plain JSON in place of cipher text throws, as does text sealed with the wrong key below.
    // That key has 16 characters, a valid AES length, so it fails for its value and not its size.
    EXPECT_THROW(standin.CallAs<ResponseBase>(As(a), "UpdateBattleTeamData", ToJson(req)),
                 Backend::BadRequest);
    EXPECT_THROW(standin.CallAs<ResponseBase>(As(a), "UpdateBattleTeamData",
                                              Lumo::Utils::Security::AES::Encrypt(
                                                  ToJson(req), "fedcba9876543210", "fedcba9876543210")),
                 Backend::BadRequest);
    // Asked again after the two unreadable requests: neither may have touched the team kept before
    // them.
    EXPECT_EQ(
        standin.CallAs<GetBattleTeamDataResp>(As(a), "GetBattleTeamData", GetBattleTeamDataReq{a}).teamData,
        Team({30001, 30002}));
}

TEST_F(StandinCompetition, AResultCountsOnceAgainstAServedOpponentAndTheDefenderSeesIt) {
    const int32_t defender = NewPlayer("甲");
    const int32_t challenger = NewPlayer("乙"); // right below the defender: same score, larger id
    ASSERT_EQ(UploadTeam(defender, Fighters({30001})).errorCode, ErrorCode::Success);
    ASSERT_EQ(UploadTeam(challenger, Fighters({30001})).errorCode, ErrorCode::Success);
    // Both players have the same score after joining, so this value, read for the challenger, also
    // serves as the defender's starting score further down.
    const int32_t before = Rank(challenger, GetRankType::Self)[0].score;

    // Both teams are saved by now, so what is lacking is the Challenge list. The list asked for
    // next is what makes the same claim acceptable.
    EXPECT_EQ(Result(challenger, defender, true, "1700000001").errorCode, ErrorCode::ValidationFailed)
        << "never served";
    EXPECT_EQ(Rank(challenger, GetRankType::Self)[0].score, before);

    const auto served = Rank(challenger, GetRankType::Challenge);
    ASSERT_TRUE(
        std::any_of(served.begin(), served.end(), [&](const auto& c) { return c.userId == defender; }));
    const auto won = Result(challenger, defender, true, "1700000002");
    ASSERT_TRUE(won.IsSuccess()) << won.errorMessage;
    EXPECT_GT(won.score, before);
    // The timestamp is that of the result before, so the first answer comes back with its score
    // and rank, and the scores stay as they are.
    const auto replay = Result(challenger, defender, true, "1700000002");
    EXPECT_EQ(replay.score, won.score) << "a replay gets the first answer";
    EXPECT_EQ(replay.rank, won.rank);
    EXPECT_EQ(Rank(challenger, GetRankType::Self)[0].score, won.score) << "and scores nothing";
    const int32_t defenderAfterOne = Rank(defender, GetRankType::Self)[0].score;
    EXPECT_LT(defenderAfterOne, before);

    // The list stays served, but each opponent once a day.
    const auto again = Result(challenger, defender, true, "1700000003");
    EXPECT_EQ(again.errorCode, ErrorCode::ValidationFailed) << "the same opponent a second time today";
    EXPECT_EQ(Rank(challenger, GetRankType::Self)[0].score, won.score);
    EXPECT_EQ(Rank(defender, GetRankType::Self)[0].score, defenderAfterOne);

    const auto records = standin.CallAs<GetBattleRecordDataResp>(As(defender), "GetBattleRecordData",
                                                                 GetBattleRecordDataReq{defender});
    ASSERT_TRUE(records.recordList);
    // One battle counted, so there is one record: the unserved claim, the replay and the second
    // try of the day left none.
    ASSERT_EQ(records.recordList->size(), 1u);
    // The list holds its records as JSON texts, each of which has to be parsed by itself.
    const auto record = FromJson<BeChallengeData>(records.recordList->at(0));
    EXPECT_EQ(record.UserId, challenger);
    EXPECT_EQ(record.Name, "乙");
    EXPECT_LT(record.ScoreChange, 0);
    // The record's change is the very amount that the score lost, not an estimate of it.
    EXPECT_EQ(defenderAfterOne, before + record.ScoreChange);

    // Revenge from the records, without a list that serves the challenger; its record gives the
    // challenger one more fight against the defender today, and no more.
    EXPECT_TRUE(Result(defender, challenger, true, "1700000004").IsSuccess());
    EXPECT_TRUE(Result(challenger, defender, false, "1700000005").IsSuccess()) << "revenge on a revenge";
    EXPECT_EQ(Result(challenger, defender, false, "1700000006").errorCode, ErrorCode::ValidationFailed);
    MoveClock(24 * 3600); // the next noon: a new token for the same opponent
    // The refused fight becomes possible again after a day, though no new list was asked for
    // since.
    EXPECT_TRUE(Result(challenger, defender, false, "1700000007").IsSuccess());
}

// A team stands as the uploader's stored save has its heroes: owned, and no stronger than their
// saved levels and the team's stars make them.
TEST_F(StandinCompetition, ATeamIsAcceptedOnlyAsTheUploadersSavedHeroesStand) {
    const int32_t a = NewPlayer("甲");
    // Hero 30001 has the table's base values 1000, 100 and 50.
    SaveHeroes(a, {{30001, 10}, {30002, 1, false}});
    auto hero = [](int32_t id, int star, int64_t hp, int64_t attack, int64_t def) {
        return R"({"MakeHeroDataList":[{"ID":)" + std::to_string(id) + R"(,"Star":)" + std::to_string(star) +
               R"(,"HP":)" + std::to_string(hp) + R"(,"Attack":)" + std::to_string(attack) + R"(,"Def":)" +
               std::to_string(def) + "}]}";
    };
    struct Case {
        const char* name;
        std::string team;
        bool kept;
    };
    // At level 10 and star 1 the accepted values are 20 times the base: 20000, 2000 and 1000. HP
    // 30000 with the other two unchanged is refused, so one value too high is enough. Star 5
    // allows 80000 HP. Star 6 is refused even with base values, so the star itself is checked. The
    // last row's HP is the most a hero may hold in general, yet far above what this save gives.
    const Case cases[] = {
        {"its hero as its level makes it", hero(30001, 1, 20000, 2000, 1000), true},
        {"above what its saved level gives", hero(30001, 1, 30000, 2000, 1000), false},
        {"a higher star gives more", hero(30001, 5, 80000, 8000, 3500), true},
        {"a star the table does not have", hero(30001, 6, 1000, 100, 50), false},
        {"a hero the save does not own", hero(30002, 1, 1000, 100, 50), false},
        {"a hero the save does not hold", hero(30003, 1, 1000, 100, 50), false},
        {"a thousand times its base", hero(30001, 5, 1000000, 100000, 50000), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SealedTeam(a, c.team).IsSuccess(), c.kept) << c.name;

    // Without a save the stand-in can read, no team is kept.
    const int32_t unsaved = NewPlayer("乙");
    // Sent with SealedTeam, because UploadTeam would first give the account a save and so remove
    // what is tested.
    EXPECT_EQ(SealedTeam(unsaved, hero(30001, 1, 1000, 100, 50)).errorCode, ErrorCode::ValidationFailed);
    const int32_t foreign = NewPlayer("丙");
    ASSERT_TRUE(standin
                    .UploadSave(As(foreign), TestSupport::HeroArchive({{30001, 10}}), 1,
                                "AnotherBuildsSavePassword0123456")
                    .IsSuccess());
    EXPECT_EQ(SealedTeam(foreign, hero(30001, 1, 1000, 100, 50)).errorCode, ErrorCode::ValidationFailed);
    const int32_t noArchive = NewPlayer("丁");
    ASSERT_TRUE(standin.UploadSave(As(noArchive), "[1,2,3]", 1).IsSuccess());
    EXPECT_EQ(SealedTeam(noArchive, hero(30001, 1, 1000, 100, 50)).errorCode, ErrorCode::ValidationFailed);
}

// The win is the client's word: the opponent pays for it only when the winner's saved team could
// have won it.
TEST_F(StandinCompetition, AClaimedWinTakesScoreOnlyFromATeamTheWinnerCouldHaveBeaten) {
    struct Case {
        const char* name;
        std::string winnerTeam; // empty: none saved
        std::string defenderTeam;
        bool defenderPays;
    };
    // 100 times the HP, Attack and Def of a Fighters hero, and two heroes of it, so a winner with
    // values of 1 could not have beaten it.
    const std::string strong =
        R"({"MakeHeroDataList":[{"ID":30001,"Star":5,"HP":500000,"Attack":50000,"Def":25000},)"
        R"({"ID":30002,"Star":5,"HP":500000,"Attack":50000,"Def":25000}]})";
    const Case cases[] = {
        {"the same team", Fighters({30001, 30002}), Fighters({30001, 30002}), true},
        {"no saved team", "", Fighters({30001}), false},
        {"a team far weaker", R"({"MakeHeroDataList":[{"ID":30001,"Star":1,"HP":1,"Attack":1,"Def":1}]})",
         strong, false},
        {"a team as strong", strong, strong, true},
    };
    // Every round makes a new pair, so a score or a fight of the round before does not count in
    // it, and the timestamp can stay the same.
    for (const Case& c : cases) {
        const int32_t defender = NewPlayer("甲");
        const int32_t winner = NewPlayer("乙");
        // The defender needs a team in each row: a result against an opponent without one is
        // refused and would say nothing about who pays.
        ASSERT_EQ(UploadTeam(defender, c.defenderTeam).errorCode, ErrorCode::Success) << c.name;
        if (!c.winnerTeam.empty()) {
            ASSERT_EQ(UploadTeam(winner, c.winnerTeam).errorCode, ErrorCode::Success);
        }
        const auto list = Rank(winner, GetRankType::Challenge);
        ASSERT_TRUE(std::any_of(list.begin(), list.end(), [&](const auto& r) {
            return r.userId == defender;
        })) << c.name;
        // Both scores are read before the result, since the two sides are judged apart: the
        // winner's must rise in every row, the defender's must fall just where defenderPays says
        // so.
        const int32_t before = Rank(defender, GetRankType::Self)[0].score;
        const int32_t own = Rank(winner, GetRankType::Self)[0].score;
        const auto won = Result(winner, defender, true, "1700000001");
        ASSERT_TRUE(won.IsSuccess()) << c.name << ": " << won.errorMessage;
        EXPECT_GT(won.score, own) << c.name << ": the winner's own score counts either way";
        EXPECT_EQ(Rank(defender, GetRankType::Self)[0].score < before, c.defenderPays) << c.name;
    }
}

// No client can fight an opponent without a team, so a result against one was no battle: it is
// refused, spends no challenge and moves no score, until the opponent saves a team.
TEST_F(StandinCompetition, AResultAgainstAnOpponentWithoutATeamCountsNothing) {
    const int32_t defender = NewPlayer("甲");
    const int32_t challenger = NewPlayer("乙");
    // The challenger has a team and is served the defender, so the defender's lack of a team is
    // what is left to refuse the result.
    ASSERT_EQ(UploadTeam(challenger, Fighters({30001})).errorCode, ErrorCode::Success);
    const auto list = Rank(challenger, GetRankType::Challenge);
    ASSERT_TRUE(std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.userId == defender; }));
    const int32_t own = Rank(challenger, GetRankType::Self)[0].score;
    const int32_t theirs = Rank(defender, GetRankType::Self)[0].score;
    for (bool win : {true, false}) {
        // Two timestamps, so that the loss is judged by itself and not answered as a replay of the
        // win.
        const auto r = Result(challenger, defender, win, win ? "1700000001" : "1700000002");
        EXPECT_EQ(r.errorCode, ErrorCode::ValidationFailed) << (win ? "a win" : "a loss");
    }
    EXPECT_EQ(Rank(challenger, GetRankType::Self)[0].score, own);
    EXPECT_EQ(Rank(defender, GetRankType::Self)[0].score, theirs);
    auto records = standin.CallAs<GetBattleRecordDataResp>(As(defender), "GetBattleRecordData",
                                                           GetBattleRecordDataReq{defender});
    // No list and an empty list both mean that there are no records, so either is accepted.
    EXPECT_TRUE(!records.recordList || records.recordList->empty()) << "a record of a battle it never had";

    ASSERT_EQ(UploadTeam(defender, Fighters({30001})).errorCode, ErrorCode::Success);
    // No new list was asked for in between: the refused results did not use up the opponent served
    // at the start.
    EXPECT_TRUE(Result(challenger, defender, true, "1700000003").IsSuccess())
        << "the same day still holds it";
}

TEST_F(StandinCompetition, ASecondChallengeAfterALossCountsAndANewListReplacesTheServed) {
    const int32_t a = NewPlayer("甲");
    const auto list = Rank(a, GetRankType::Challenge);
    // Two opponents from one list are fought below, so the test cannot go on with fewer.
    ASSERT_GE(list.size(), 2u);
    const int32_t before = Rank(a, GetRankType::Self)[0].score;
    const auto lost = Result(a, list[0].userId, false, "1700000001");
    ASSERT_TRUE(lost.IsSuccess()) << lost.errorMessage;
    EXPECT_LE(lost.score, before);
    // The second opponent comes from the list asked for before the first fight, which shows that a
    // result does not end the serving of the others.
    const auto next = Result(a, list[1].userId, true, "1700000002");
    ASSERT_TRUE(next.IsSuccess()) << "the list refreshed in place is still served: " << next.errorMessage;
    EXPECT_GT(next.score, lost.score);

    // A second player's list is its own: its opponents were never served to the first.
    const int32_t b = NewPlayer("乙");
    EXPECT_EQ(Result(a, b, true, "1700000003").errorCode, ErrorCode::ValidationFailed);
}

TEST_F(StandinCompetition, AUserHasADailyNumberOfChallenges) {
    // A full group: the player, 19 others and the robots, every one of them served to the player
    // as lists over a day would.
    const int32_t a = NewPlayer("甲");
    // Begins with the three robots that lead the group, and the loop adds 19 players, starting at
    // 1 because the player itself takes one of the places. That makes 22 opponents, more than a
    // day's challenges, which the assertion below makes sure of.
    std::vector<int32_t> opponents;
    for (const auto& row : Rank(a, GetRankType::SelfAndTop3))
        if (row.userId != a) opponents.push_back(row.userId);
    for (int i = 1; i < Backend::Competition::kGroupPlayers; ++i) {
        opponents.push_back(NewPlayer("乙" + std::to_string(i)));
        ASSERT_TRUE(UploadTeam(opponents.back(), Fighters({30001})).IsSuccess()) << "a team to fight";
    }
    ASSERT_GT(opponents.size(), static_cast<size_t>(Backend::Competition::kDailyChallenges));
    for (int32_t o : opponents) {
        // A Challenge list serves three opponents at a time, so the rows are written to the table
        // directly. OR IGNORE passes over a pair that is there already.
        auto serve =
            standin.Store().Prepare("INSERT OR IGNORE INTO kf_served (userId, opponentId) VALUES (?, ?)");
        serve.Bind(1, a).Bind(2, o);
        serve.Run();
    }
    int64_t stamp = 1700000000;
    // Each fight takes another opponent and a new timestamp, so neither the rule of one fight a
    // day against the same opponent nor the replay can end the loop early.
    for (int32_t i = 0; i < Backend::Competition::kDailyChallenges; ++i)
        ASSERT_TRUE(Result(a, opponents[static_cast<size_t>(i)], false, std::to_string(++stamp)).IsSuccess())
            << i;
    const int32_t score = Rank(a, GetRankType::Self)[0].score;
    // The first opponent not yet fought today: the refusal can then come from the daily number
    // alone.
    const int32_t next = opponents[static_cast<size_t>(Backend::Competition::kDailyChallenges)];
    const auto over = Result(a, next, true, std::to_string(++stamp));
    EXPECT_EQ(over.errorCode, ErrorCode::ValidationFailed) << "no challenges left today";
    EXPECT_EQ(Rank(a, GetRankType::Self)[0].score, score) << "nothing counted";
    MoveClock(24 * 3600); // the next noon
    EXPECT_TRUE(Result(a, next, true, std::to_string(++stamp)).IsSuccess()) << "a new day";
}

TEST_F(StandinCompetition, TheAnnouncedWindowIsTheOneTheStandinKeeps) {
    const int32_t a = NewPlayer("甲");
    // The instant at which SetUp starts the clock, so the differences taken below move it exactly
    // to the closing and to midnight.
    const int64_t noon = *Backend::StandinClock::ParseLocal("2025-03-05 12:00:00");
    const int64_t closes = *Backend::StandinClock::ParseLocal("2025-03-05 22:00:00");
    const int64_t ends = *Backend::StandinClock::ParseLocal("2025-03-06 00:00:00");
    auto careers = standin.Call<GetIncreaseCareerResp>("GetIncreaseCareer", "");
    EXPECT_EQ(careers.resetTime, closes);
    EXPECT_EQ(careers.endTime, ends);
    EXPECT_EQ(UploadTeam(a, Team({30001})).errorCode, ErrorCode::Success) << "open before resetTime";

    // From noon to 22:00 is 10 hours. The closing second itself already belongs to the closed
    // part, so an upload at this instant is answered Complete.
    MoveClock(closes - noon); // 22:00 sharp
    EXPECT_EQ(standin.Call<GetIncreaseCareerResp>("GetIncreaseCareer", "").resetTime, closes)
        << "the same day's window";
    EXPECT_EQ(UploadTeam(a, Team({30001})).errorCode, ErrorCode::Complete) << "closed from resetTime on";
    const auto last =
        standin.CallAs<Backend::LastRankAnswer>(As(a), "GetPlayerLastRank", GetPlayerLastRankReq{a});
    EXPECT_TRUE(last.isValid);
    EXPECT_EQ(last.settledAt, closes) << "the settlement instant goes with the rank";

    // Two hours on, at midnight, the announced window becomes the next day's and uploads pass
    // again, while the last rank stays that of the settlement at 22:00.
    MoveClock(ends - closes); // midnight: the next day opens, with its own window
    careers = standin.Call<GetIncreaseCareerResp>("GetIncreaseCareer", "");
    EXPECT_EQ(careers.resetTime, *Backend::StandinClock::ParseLocal("2025-03-06 22:00:00"));
    EXPECT_EQ(careers.endTime, *Backend::StandinClock::ParseLocal("2025-03-07 00:00:00"));
    EXPECT_EQ(UploadTeam(a, Team({30001})).errorCode, ErrorCode::Success);
    EXPECT_EQ(standin.CallAs<Backend::LastRankAnswer>(As(a), "GetPlayerLastRank", GetPlayerLastRankReq{a})
                  .settledAt,
              closes)
        << "no new settlement before tonight's";
}

TEST_F(StandinCompetition, TheGroupsNameAndIconFollowTheProfilesRules) {
    // Made with NewAccount because NewPlayer would already have joined under a valid name, and the
    // first two cases need an account without group and profile.
    const int32_t a = NewAccount();
    auto join = [&](const std::string& name, const std::string& icon) {
        return standin.CallAs<GetBattleGroupDataResp>(As(a), "CreateOrGetBattleGroupData",
                                                      GetBattleGroupDataReq{a, name, icon, 1});
    };
    EXPECT_EQ(join("a b", "30001").errorCode, ErrorCode::ValidationFailed) << "no profile to fall back on";
    EXPECT_EQ(join("甲", "<img>").errorCode, ErrorCode::ValidationFailed);
    ASSERT_TRUE(join("甲", "30001").IsSuccess());
    // The second join changes nothing and is made to learn the group, which Rank needs and
    // NewPlayer did not set here.
    group = join("甲", "30001").groupId;
    ASSERT_TRUE(standin
                    .CallAs<ResponseBase>(As(a), "UpdatePlayerInfo",
                                          UpdatePlayerDataReq{a, "ProfileName", "30002", 1, true})
                    .IsSuccess());
    // 40 letters are over the 14 units a name may have. With a profile stored the join passes and
    // takes both name and icon from it: the icon sent, 30003, is valid but gives way to the
    // profile's 30002.
    ASSERT_TRUE(join(std::string(40, 'x'), "30003").IsSuccess()) << "the stored profile stands in";
    const auto row = Rank(a, GetRankType::Self)[0];
    EXPECT_EQ(row.name, "ProfileName");
    EXPECT_EQ(row.icon, "30002");
}

TEST_F(StandinCompetition, TheSettlementSnapshotsRanksAndTheWindowBeforeItIsClosed) {
    const int32_t a = NewPlayer("甲");
    EXPECT_FALSE(
        standin.CallAs<GetPlayerLastRankResp>(As(a), "GetPlayerLastRank", GetPlayerLastRankReq{a}).isValid);
    // 10 hours and 60 seconds after noon. In this window neither a team nor a new member is taken,
    // and both are answered Complete, not as a failed check.
    MoveClock(10 * 3600 + 60); // 22:01: the window before midnight
    EXPECT_EQ(UploadTeam(a, Team({30001})).errorCode, ErrorCode::Complete);
    const int32_t late = NewAccount();
    EXPECT_EQ(standin
                  .CallAs<GetBattleGroupDataResp>(As(late), "CreateOrGetBattleGroupData",
                                                  GetBattleGroupDataReq{late, "丙", "1", 0})
                  .errorCode,
              ErrorCode::Complete);
    const auto settled =
        standin.CallAs<GetPlayerLastRankResp>(As(a), "GetPlayerLastRank", GetPlayerLastRankReq{a});
    EXPECT_TRUE(settled.isValid);
    // The snapshot can be compared with the live rank because nothing has changed the scores since
    // the settlement.
    EXPECT_EQ(settled.rank, Rank(a, GetRankType::Self)[0].rank);
    // 22:01 and three hours is 01:01 of the next day, when the window has ended.
    MoveClock(3 * 3600); // the next morning
    EXPECT_EQ(UploadTeam(a, Team({30001})).errorCode, ErrorCode::Success);
}

TEST_F(StandinCompetition, ACallActsOnlyForTheAccountItIsLoggedInAs) {
    const int32_t a = NewPlayer("甲");
    const int32_t b = NewPlayer("乙");
    ASSERT_EQ(UploadTeam(a, Team({30001})).errorCode, ErrorCode::Success);
    const int32_t score = Rank(b, GetRankType::Self)[0].score;
    struct Case {
        const char* name;
        std::optional<Backend::Caller> caller;
    };
    const Case cases[] = {
        {"not logged in", std::nullopt},
        {"logged in as another player", As(a)},
        {"an identity the account does not hold", Backend::Caller{b, "someone-else"}},
    };
    for (const Case& c : cases) {
        // Calls Invoke directly because it takes the caller as an optional, so one lambda sends
        // the row without a login and the rows with a wrong one.
        auto call = [&](const char* fn, const std::string& json) {
            return FromJson<ResponseBase>(standin.Functions().Invoke(fn, json, c.caller)).errorCode;
        };
        // All six requests name B. B has neither a save nor a served opponent, so its team and its
        // result would be refused with ValidationFailed if they got that far; Fail shows that the
        // login is checked before the content.
        EXPECT_EQ(call("CreateOrGetBattleGroupData", ToJson(GetBattleGroupDataReq{b, "乙", "1", 0})),
                  ErrorCode::Fail)
            << c.name;
        EXPECT_EQ(
            call("GetPlayerBattleRank", ToJson(GetPlayerBattleRankReq{b, group, GetRankType::Challenge})),
            ErrorCode::Fail)
            << c.name;
        EXPECT_EQ(call("GetPlayerLastRank", ToJson(GetPlayerLastRankReq{b})), ErrorCode::Fail) << c.name;
        EXPECT_EQ(call("GetBattleRecordData", ToJson(GetBattleRecordDataReq{b})), ErrorCode::Fail) << c.name;
        EXPECT_EQ(call("UpdateBattleTeamData",
                       Seal(ToJson(UpdateBattleTeamDataReq{b, Team({30002}), 3, "1700000000"}))),
                  ErrorCode::Fail)
            << c.name;
        EXPECT_EQ(call("UpLoadBattleResultData", Seal(ToJson(BattleResultDataReq{b, a, true, "1700000000"}))),
                  ErrorCode::Fail)
            << c.name;
    }
    EXPECT_EQ(Rank(b, GetRankType::Self)[0].score, score) << "nothing changed";
    // NotFound is the answer for an account that has no team, so it proves that none of the three
    // uploads in the loop was kept.
    EXPECT_EQ(
        standin.CallAs<GetBattleTeamDataResp>(As(b), "GetBattleTeamData", GetBattleTeamDataReq{b}).errorCode,
        ErrorCode::NotFound)
        << "no team was kept for the named player";
    // The limit is on what is done for an account, not on what is seen of it: a player's own row
    // and its team may be read by others who are logged in, while a Challenge list for B was
    // refused above.
    EXPECT_EQ(Rank(a, GetRankType::Self, b).size(), 1u) << "another player's own row is public";
    EXPECT_TRUE(standin.CallAs<GetBattleTeamDataResp>(As(b), "GetBattleTeamData", GetBattleTeamDataReq{a})
                    .IsSuccess())
        << "an opponent's team is fought by any logged-in player";
}

TEST_F(StandinCompetition, TheClockMovesOnlyWithinBounds) {
    // A number out of bounds is well-formed JSON and is answered with a code, whereas a body sent
    // to a function that takes none throws, as the next check shows.
    EXPECT_EQ(standin.Call<ResponseBase>("MoveCompetitionClock", R"({"seconds":99999999999})").errorCode,
              ErrorCode::ValidationFailed);
    EXPECT_THROW(standin.Call<GetIncreaseCareerResp>("GetIncreaseCareer", R"({"x":1})"), Backend::BadRequest);
    const auto careers = standin.Call<GetIncreaseCareerResp>("GetIncreaseCareer", "");
    ASSERT_TRUE(careers.careerList);
    EXPECT_EQ(careers.careerList->size(), 3u);
    // 7200 seconds are the two hours from the closing at 22:00 to midnight.
    EXPECT_EQ(careers.endTime - careers.resetTime, 7200);
}

} // namespace
