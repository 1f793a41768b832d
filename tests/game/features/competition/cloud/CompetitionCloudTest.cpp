// The competition's cloud functions against a scripted backend: what each sends, how each answer
// is read, the sealed uploads, and the team payload's versions.
#include <gtest/gtest.h>

#include "framework/utils/AES.h"
#include "game/features/competition/cloud/CompetitionCloud.h"
#include "game/features/competition/cloud/KungFuBattleSetting.h"
#include "tests/startup/backend/FakeBackend.h"
#include "tests/support/LogCapture.h"

namespace CompetitionTest {
namespace {

using namespace Game::Service::Protocol;
using Game::Battle::CombatPrepareHero;
using Game::Runtime::CompetitionCloud;
using Game::Runtime::KungFuBattleSetting;
using Lumo::Service::Protocol::FromJson;
using Lumo::Service::Protocol::FunctionCallBody;
using Lumo::Service::Protocol::ToJson;

// AES-128 needs a key and an IV of 16 bytes each, and this one value serves as both.
constexpr const char* kSecret = "0123456789abcdef";

// Hero strength by formula, so results are repeatable: hero 102 at star 1 with attribute type 0
// gives 102 * 100 + 0 + 1 = 10201. Raising bonus shifts each value from this method and so makes
// the same team look changed.
struct Heroes : Game::Battle::IHeroSystem {
    int64_t GetPreUpgradeAttrValue(int32_t heroId, cfg::Role::AttrType type, int32_t star) const override {
        return heroId * 100 + static_cast<int32_t>(type) * 10 + star + bonus;
    }
    // Fixed answers here and below leave bonus as the only thing that can alter a snapshot.
    int64_t GetInitialAttrValue(int32_t, cfg::Role::AttrType, int32_t, int32_t) const override { return 0; }
    const Game::Runtime::AllAttrsCtrl* GetHeroAttrsCtrl(int32_t) const override { return nullptr; }
    int64_t bonus = 0;
};
// Adds no damage attributes, so the manuals never make two snapshots differ.
struct Manuals : Game::Battle::ICheatsSystem {
    std::map<int32_t, float> GetHeroDamageAttr() const override { return {}; }
};
// Each hero's bond skill is its id plus 9000.
struct Bonds : Game::Battle::ICombatPrepareSystem {
    std::optional<std::vector<int32_t>>
    GetFetterSkillIdListByHeroList(const std::vector<Game::Battle::MakeHeroData>& heroes) const override {
        // No heroes means no answer at all, which callers can tell apart from an empty skill list.
        if (heroes.empty()) return std::nullopt;
        std::vector<int32_t> out;
        for (const auto& h : heroes)
            out.push_back(h.ID + 9000);
        return out;
    }
};

// Runs the cloud functions against a scripted transport. A test queues an answer under the
// function's name, starts the call, drives it with Run, and then checks both the returned value
// and the request that was recorded.
class CompetitionCloudTest : public BackendTest::BackendFixture {
protected:
    void SetUp() override {
        BackendFixture::SetUp();
        // The setting is shared by the whole process, so it is installed after the base set-up and
        // unloaded in TearDown to keep it from reaching the next test.
        KungFuBattleSetting::Replace({kSecret});
        // The fraction shows that timestamps are cut to whole seconds: rounding would send a value
        // one higher.
        deviceSeconds = 1700000000.75;
    }
    void TearDown() override {
        KungFuBattleSetting::Unload();
        BackendFixture::TearDown();
    }
    // The argument text of the n-th call.
    std::string Sent(size_t n) {
        // Counting starts at 0 and covers all functions together, so a second call is Sent(1)
        // whatever its name.
        return FromJson<FunctionCallBody>(transport->Requests().at(n).body).jsonString;
    }
    // Only requests that reached the transport count, so 0 proves that a call was refused locally.
    size_t Calls() { return transport->Requests().size(); }

    // The cloud object keeps pointers to collaborators, so they are declared before it: members
    // are destroyed in reverse order, and the cloud goes first.
    Bonds bonds;
    Heroes heroes;
    Manuals manuals;
    // The second entry supplies bond skills and the third builds robot teams. The third is null
    // here, so tests about robots construct their own object.
    CompetitionCloud cloud{{nullptr, &bonds, nullptr}};
    // Id -1 is an empty place in the middle of the team, which checks that the gap closes and the
    // order of the others holds.
    const std::vector<CombatPrepareHero> team{{101, 2}, {-1, 0}, {102, 1}};
};

TEST_F(CompetitionCloudTest, TheResultGoesUpSealedUnderTheSharedSecret) {
    // With a fixed clock, key and IV the sealed text is the same on every run, so it can be
    // compared literally. A change to the request's fields, their order or the timestamp format
    // changes it.
    transport->Result("UpLoadBattleResultData", R"({"errorCode":0,"rank":4,"score":1234})");
    auto upload = cloud.UpLoadBattleResultData(1000000001, 1000000002, true);
    const auto resp = Run(std::move(upload));
    ASSERT_TRUE(resp);
    EXPECT_EQ(resp->rank, 4);
    EXPECT_EQ(resp->score, 1234);
    // Pinned with the openssl tool: AES-128-CBC, PKCS7, key = IV = the secret, standard Base64; the
    // timestamp is the device clock's whole seconds.
    EXPECT_EQ(Sent(0),
              "6gs0kZmEIax3LSRX6xsBZypD+NRJFhaWNaE7yhkczMNJ+0YuS62peqW52On3Efvo1fekM8bRYnzlQYIvLuhjULuJe1Xwo+"
              "ck+4Wivyg0GQYRr4hlujYPQ7G6HL499ar4");
    // Two characters are 6 bytes in UTF-8. PKCS7 pads them to one block of 16, which Base64 writes
    // as 24 characters.
    EXPECT_EQ(CompetitionCloud::Encrypt("武林"), "D6G9+WZ0DUYcA3W/XAMHkw==");
}

TEST_F(CompetitionCloudTest, WithoutAUsableSecretNothingIsSent) {
    // Length alone does not decide: the third secret has 16 bytes but ends in a control character,
    // while the last is one byte too long.
    for (const char* secret : {"", "short", "0123456789abcde\x01", "0123456789abcdef0"}) {
        KungFuBattleSetting::Replace({secret});
        TestSupport::ExpectLog("not called");
        auto upload = cloud.UpLoadBattleResultData(1000000001, 1000000002, false);
        EXPECT_FALSE(Run(std::move(upload))) << secret;
        // The local variable hides the fixture's member of the same name even inside its own
        // initializer, so this-> is required.
        auto team = cloud.UpdateBattleTeamData(1000000001, this->team, &heroes, &manuals);
        EXPECT_FALSE(Run(std::move(team)).IsSuccess()) << secret;
    }
    EXPECT_EQ(Calls(), 0u);
    // A call that was never sent must not be remembered as uploaded, or the next real upload of
    // that team would be skipped as unchanged.
    EXPECT_FALSE(cloud.LastUploadedTeam());
}

TEST_F(CompetitionCloudTest, AnUnchangedTeamIsNotSentAgainUntilAnUploadFails) {
    transport->Result("UpdateBattleTeamData", R"({"errorCode":0})");
    auto first = cloud.UpdateBattleTeamData(1000000001, team, &heroes, &manuals);
    ASSERT_TRUE(Run(std::move(first)).IsSuccess());
    ASSERT_EQ(Calls(), 1u);
    // The argument is opened with the same value as key and IV, which checks the sealing from the
    // receiver's side.
    const auto req =
        FromJson<UpdateBattleTeamDataReq>(Lumo::Utils::Security::AES::Decrypt(Sent(0), kSecret, kSecret));
    EXPECT_EQ(req.userId, 1000000001);
    EXPECT_EQ(req.dataVersion, 3);
    EXPECT_EQ(req.timestamp, "1700000000");
    // The team travels as JSON text inside the JSON request, so it needs a second parse.
    const auto payload = FromJson<PlayerBattleDataV2>(req.teamData);
    ASSERT_TRUE(payload.MakeHeroDataList);
    ASSERT_EQ(payload.MakeHeroDataList->size(), 2u) << "the empty place is left out";
    EXPECT_EQ(payload.MakeHeroDataList->at(1).ID, 102);
    // Bond skills come from the heroes actually sent: 101 and 102 give 9101 and 9102, with nothing
    // for the empty place.
    EXPECT_EQ(payload.CarrySkillDataList, (std::vector<int32_t>{9101, 9102}));

    // A skipped upload still reports success, so callers cannot tell it from a sent one; only the
    // call count shows it.
    auto same = cloud.UpdateBattleTeamData(1000000001, team, &heroes, &manuals);
    EXPECT_TRUE(Run(std::move(same)).IsSuccess());
    EXPECT_EQ(Calls(), 1u) << "the same team again sends nothing";

    heroes.bonus = 1; // stronger heroes: a new snapshot
    transport->Result("UpdateBattleTeamData", R"({"errorCode":1,"errorMessage":"closed"})");
    auto refused = cloud.UpdateBattleTeamData(1000000001, team, &heroes, &manuals);
    EXPECT_FALSE(Run(std::move(refused)).IsSuccess());
    EXPECT_EQ(Calls(), 2u);
    transport->Result("UpdateBattleTeamData", R"({"errorCode":0})");
    // The heroes have not changed since the refusal, so this third request happens only because a
    // refused team is not recorded as uploaded.
    auto again = cloud.UpdateBattleTeamData(1000000001, team, &heroes, &manuals);
    EXPECT_TRUE(Run(std::move(again)).IsSuccess());
    EXPECT_EQ(Calls(), 3u) << "a refused team is sent again";
}

TEST_F(CompetitionCloudTest, TheTeamPayloadFollowsItsVersion) {
    const std::string v1 =
        R"({"MakeHeroDataList":[{"ID":7,"Star":3,"HP":10,"Attack":20,"Def":30,"AddSkillHurtP":4}],
                              "CarrySkillDataList":[55]})";
    // The skill list is absent here, not empty; what a reader does about that depends on the
    // version.
    const std::string noSkills = R"({"MakeHeroDataList":[{"ID":7,"Star":3,"HP":10,"Attack":20,"Def":30,
                                     "AddSkillHurtP":4,"AttrStr":"{}"}]})";
    // An unset skills value means the payload must come back without a list, which differs from an
    // empty one.
    struct Case {
        const char* name;
        std::string data;
        int32_t version;
        std::optional<std::vector<int32_t>> skills;
        std::string attrStr;
    };
    // Three cases share the same text, so only the version number can cause the different results.
    // Version 2 fills missing skills from the bonds, 7 + 9000 = 9007, while 0 and 3 leave them
    // missing. Version 1 has no attribute text and yields an empty string.
    const Case cases[] = {
        {"v1 keeps its heroes and skills", v1, 1, std::vector<int32_t>{55}, ""},
        {"v2 without skills gets the bonds", noSkills, 2, std::vector<int32_t>{9007}, "{}"},
        {"an unknown version reads as v2", noSkills, 0, std::nullopt, "{}"},
        {"v3 without skills stays without", noSkills, 3, std::nullopt, "{}"},
    };
    for (const Case& c : cases) {
        auto team = CompetitionCloud::ReadTeamPayload(c.data, c.version, &bonds);
        ASSERT_TRUE(team) << c.name;
        ASSERT_TRUE(team->MakeHeroDataList) << c.name;
        const MakeHeroDataV2& h = team->MakeHeroDataList->at(0);
        // Comparing all the numbers as one list shows every wrong field in a single failure.
        EXPECT_EQ((std::vector<int64_t>{h.ID, h.Star, h.HP, h.Attack, h.Def, h.AddSkillHurtP}),
                  (std::vector<int64_t>{7, 3, 10, 20, 30, 4}))
            << c.name;
        EXPECT_EQ(h.AttrStr, c.attrStr) << c.name;
        EXPECT_EQ(team->CarrySkillDataList, c.skills) << c.name;
    }
    TestSupport::ExpectLog("cannot be read");
    // Unreadable text gives an empty result and a log entry, not an exception.
    EXPECT_FALSE(CompetitionCloud::ReadTeamPayload("not json", 3, &bonds));
}

TEST_F(CompetitionCloudTest, ARobotsTeamIsBuiltLocallyAndAPlayersIsAskedFor) {
    // 999999999 is still a robot and 1000000000 is already a player, which pins both sides of the
    // limit.
    EXPECT_TRUE(CompetitionCloud::IsRobot(999999999));
    EXPECT_EQ(CompetitionCloud::UserId2RobotId(999999999), 99999);
    EXPECT_FALSE(CompetitionCloud::IsRobot(1000000000));
    // The robot id sits above four decimal digits of index: 12 * 10000 + 7 = 120007. Dividing by
    // 10000 gets it back, as 999999999 gives 99999 above.
    EXPECT_EQ(CompetitionCloud::RobotId2UserId(12, 7), 120007);

    std::vector<int32_t> asked;
    // Records each id it is asked for, so the test can show that the robot's full user id is
    // passed on, not the shortened robot id.
    CompetitionCloud withRobots{{nullptr, &bonds, [&](int32_t id) -> std::optional<PlayerBattleDataV2> {
                                     asked.push_back(id);
                                     return PlayerBattleDataV2{};
                                 }}};
    auto robot = withRobots.GetBattleTeamDataV2(120007);
    EXPECT_TRUE(Run(std::move(robot)));
    EXPECT_EQ(asked, (std::vector<int32_t>{120007}));
    EXPECT_EQ(Calls(), 0u) << "a robot never reaches the backend";

    transport->Result(
        "GetBattleTeamData",
        R"({"errorCode":0,"userId":5,"dataVersion":2,"teamData":"{\"MakeHeroDataList\":[{\"ID\":8}]}"})");
    auto player = withRobots.GetBattleTeamDataV2(1000000005);
    const auto team = Run(std::move(player));
    ASSERT_TRUE(team);
    // The answer is version 2 without skills, so the bonds are filled in on this path too: 8 +
    // 9000 = 9008.
    EXPECT_EQ(team->CarrySkillDataList, (std::vector<int32_t>{9008}));
    // Unlike the two uploads, this request goes out as plain JSON and is parsed without
    // decrypting.
    EXPECT_EQ(FromJson<GetBattleTeamDataReq>(Sent(0)).userId, 1000000005);

    transport->Result("GetBattleTeamData", R"({"errorCode":404,"errorMessage":"no team"})");
    auto missing = withRobots.GetBattleTeamDataV2(1000000006);
    EXPECT_FALSE(Run(std::move(missing)));
}

TEST_F(CompetitionCloudTest, RankListsAreASuccessOnlyWithTheirList) {
    struct Case {
        const char* answer;
        std::optional<size_t> rows;
    };
    // An empty list is a valid ranking with no rows. A missing list is a failure even with code 0,
    // and an error code is a failure even with a list.
    const Case cases[] = {
        {R"({"errorCode":0,"playerRankDataList":[{"userId":1000000003,"name":"甲","rank":2,"score":90}]})",
         1},
        {R"({"errorCode":0,"playerRankDataList":[]})", 0},
        {R"({"errorCode":0})", std::nullopt},
        {R"({"errorCode":1,"playerRankDataList":[]})", std::nullopt},
    };
    for (const Case& c : cases) {
        transport->Result("GetPlayerBattleRank", c.answer);
        auto rank = cloud.GetPlayerBattleRank(1000000001, 3, GetRankType::SelfAndTop3);
        const auto rows = Run(std::move(rank));
        EXPECT_EQ(rows.has_value(), c.rows.has_value()) << c.answer;
        // The size is compared only when both sides hold a list, since reading an unset optional
        // is undefined; a mismatch was already reported above.
        if (rows && c.rows) {
            EXPECT_EQ(rows->size(), *c.rows) << c.answer;
        }
    }
    const auto req = FromJson<GetPlayerBattleRankReq>(Sent(0));
    EXPECT_EQ(req.groupId, 3);
    EXPECT_EQ(req.type, GetRankType::SelfAndTop3);
}

TEST_F(CompetitionCloudTest, ThePlainCallsSendTheirRecordsAndReadTheirAnswers) {
    transport->Result("GetIncreaseCareer",
                      R"({"errorCode":0,"careerList":[3,5,9],"endTime":100,"resetTime":200})");
    auto careers = cloud.GetIncreaseCareer();
    const auto c = Run(std::move(careers));
    EXPECT_EQ(c.careerList, (std::vector<int32_t>{3, 5, 9}));
    EXPECT_EQ(c.resetTime, 200);
    // A function without parameters sends no JSON object, so this request cannot be parsed as a
    // record.
    EXPECT_EQ(Sent(0), "") << "sent with the empty argument text";

    transport->Result("CreateOrGetBattleGroupData", R"({"errorCode":0,"groupId":11})");
    auto group = cloud.CreateOrGetBattleGroupData(1000000001, "侠客", "101", 2);
    EXPECT_EQ(Run(std::move(group)).groupId, 11);
    // Index 1, because the careers call above was the first request.
    const auto groupReq = FromJson<GetBattleGroupDataReq>(Sent(1));
    EXPECT_EQ(groupReq.name, "侠客");
    EXPECT_EQ(groupReq.icon, "101");
    EXPECT_EQ(groupReq.skinId, 2);

    transport->Result("GetPlayerLastRank", R"({"errorCode":0,"rank":6,"isValid":true})");
    auto last = cloud.GetPlayerLastRank(1000000001);
    const auto lr = Run(std::move(last));
    EXPECT_EQ(lr.rank, 6);
    EXPECT_TRUE(lr.isValid);
}

TEST_F(CompetitionCloudTest, RecordsComeInAnswerOrderAndAnUnreadableOneIsLeftOut) {
    // Each record is JSON text inside the list and is parsed separately. The bad one sits in the
    // middle to show that reading goes on after it, so the third record ends up at index 1.
    transport->Result(
        "GetBattleRecordData",
        R"({"errorCode":0,"recordList":["{\"UserId\":1000000004,\"Name\":\"乙\",\"ScoreChange\":-12}",
                                                       "broken",
                                                       "{\"UserId\":120007,\"ScoreChange\":8}"]})");
    TestSupport::ExpectLog("cannot be read");
    auto records = cloud.GetBattleRecordData(1000000001);
    const auto list = Run(std::move(records));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ(list->at(0).Name, "乙");
    EXPECT_EQ(list->at(0).ScoreChange, -12);
    EXPECT_EQ(list->at(1).UserId, 120007);

    // Here an empty list counts as no result, just like a missing list or an error code. The rank
    // lists above treat an empty list as a success.
    for (const char* answer :
         {R"({"errorCode":0,"recordList":[]})", R"({"errorCode":0})", R"({"errorCode":2})"}) {
        transport->Result("GetBattleRecordData", answer);
        auto none = cloud.GetBattleRecordData(1000000001);
        EXPECT_FALSE(Run(std::move(none))) << answer;
    }
}

TEST_F(CompetitionCloudTest, ATransportFailureIsAFailedAnswer) {
    // No answer is scripted in this test, so both calls fail in the transport. The expected log
    // text names the function that failed.
    TestSupport::ExpectLog("UpLoadBattleResultData");
    auto upload = cloud.UpLoadBattleResultData(1000000001, 1000000002, true);
    EXPECT_FALSE(Run(std::move(upload)));
    TestSupport::ExpectLog("GetPlayerLastRank");
    auto last = cloud.GetPlayerLastRank(1000000001);
    // This call always returns a record, so the failure arrives as its error code, whereas the
    // upload above returns an empty optional.
    EXPECT_EQ(Run(std::move(last)).errorCode, Lumo::Service::ErrorCode::ClientException);
}

} // namespace
} // namespace CompetitionTest
