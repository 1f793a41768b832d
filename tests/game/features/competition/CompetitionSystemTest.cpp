// The competition system over a scripted backend: the entry and its gates, the round data and
// its consistency checks, the records' cache, the daily tokens, the settlement and its reward,
// the challenge and its result.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/device/Device.h"
#include "framework/utils/PosixTimeZone.h"
#include "game/battle/BattleEvents.h"
#include "game/features/competition/KungFuCompetitionSystem.h"
#include "startup/loader/Loader.h"
#include "tests/game/features/competition/CompetitionFixture.h"
#include "tests/support/Await.h"
#include "tests/support/LogCapture.h"

namespace CompetitionTest {
namespace {

using namespace Game::Service::Protocol;
using Game::Battle::LevelResult;
using Game::Battle::LevelType;
using Lumo::Service::AuthSource;
using Lumo::Service::ErrorCode;
using Lumo::Utils::DateTime;

// Both ids lie above 10^9, outside the range that the challenge test below uses for robots.
constexpr int32_t kSelf = 1000000007;
constexpr int32_t kRival = 1000000008;
// The item id under which tokens are granted and offered for sale.
constexpr int32_t kToken = 1010;

// The answers of the backend as a case sets them, and the calls made.
class ScriptedCloud final : public CompetitionCloud {
public:
    // Keyed by method name; rank calls also carry the number of their GetRankType, so the kinds of
    // rank load are counted apart. Reading a missing key with [] adds a zero entry, which leaves
    // Total() unchanged.
    std::map<std::string, int> calls;
    // The lambda runs at once, so each new cloud starts with group 7 without needing a
    // constructor.
    GetBattleGroupDataResp group = [] {
        GetBattleGroupDataResp r;
        r.groupId = 7;
        return r;
    }();
    GetIncreaseCareerResp careers;
    // An engaged but empty list is a successful answer without rows; an empty optional is a failed
    // load. The defaults therefore let every load succeed.
    std::optional<std::vector<PlayerRankData>> top = std::vector<PlayerRankData>{};
    std::optional<std::vector<PlayerRankData>> challengers = std::vector<PlayerRankData>{};
    std::map<int32_t, PlayerRankData> rows; // Self answers by user id
    GetPlayerLastRankResp last;
    std::optional<std::vector<BeChallengeData>> records = std::vector<BeChallengeData>{};
    std::optional<BattleResultDataResp> result;
    ErrorCode resultFailure = ErrorCode::Fail; // why `result` is none
    Lumo::Service::Protocol::QueryUserResp query;
    Lumo::Service::Protocol::ResponseBase team;
    std::optional<PlayerBattleDataV2> enemy = PlayerBattleDataV2{};

    Engine::Task<GetBattleGroupDataResp> CreateOrGetBattleGroupData(int32_t, std::string, std::string,
                                                                    int32_t) override {
        ++calls["CreateOrGetBattleGroupData"];
        co_return group;
    }
    Engine::Task<GetIncreaseCareerResp> GetIncreaseCareer() override {
        ++calls["GetIncreaseCareer"];
        co_return careers;
    }
    Engine::Task<std::optional<std::vector<PlayerRankData>>> GetPlayerBattleRank(int32_t userId, int32_t,
                                                                                 GetRankType type) override {
        ++calls["GetPlayerBattleRank." + std::to_string(static_cast<int>(type))];
        if (type == GetRankType::SelfAndTop3) co_return top;
        if (type == GetRankType::Challenge) co_return challengers;
        // An id without a row answers nullopt, which is how a case makes the reading of one single
        // player fail.
        auto it = rows.find(userId);
        if (it == rows.end()) co_return std::nullopt;
        co_return std::vector<PlayerRankData>{it->second};
    }
    Engine::Task<GetPlayerLastRankResp> GetPlayerLastRank(int32_t) override {
        ++calls["GetPlayerLastRank"];
        co_return last;
    }
    Engine::Task<std::optional<PlayerBattleDataV2>> GetBattleTeamDataV2(int32_t) override {
        ++calls["GetBattleTeamData"];
        co_return enemy;
    }
    Engine::Task<Lumo::Service::Protocol::ResponseBase>
    UpdateBattleTeamData(int32_t, const std::vector<Game::Battle::CombatPrepareHero>&,
                         const Game::Battle::IHeroSystem*, const Game::Battle::ICheatsSystem*) override {
        ++calls["UpdateBattleTeamData"];
        co_return team;
    }
    Engine::Task<std::optional<std::vector<BeChallengeData>>> GetBattleRecordData(int32_t) override {
        ++calls["GetBattleRecordData"];
        co_return records;
    }
    Engine::Task<std::optional<BattleResultDataResp>> UpLoadBattleResultData(int32_t, int32_t, bool,
                                                                             ErrorCode* failure) override {
        ++calls["UpLoadBattleResultData"];
        // The out parameter is optional. When `result` is set it reports Success whatever
        // `resultFailure` holds; otherwise it passes that code on, so a case can tell a refusal
        // from a missing answer.
        if (failure) *failure = result ? ErrorCode::Success : resultFailure;
        co_return result;
    }
    Engine::Task<Lumo::Service::Protocol::QueryUserResp> QueryUser(int32_t) override {
        ++calls["QueryUser"];
        co_return query;
    }
    // Sums every kind of call, so a total of 0 shows that the backend was not asked for anything.
    int Total() const {
        int n = 0;
        for (const auto& [name, count] : calls)
            n += count;
        return n;
    }
};

// Score and rank are independent here, so that the clash cases can build rows that contradict each
// other.
PlayerRankData RankRow(int32_t userId, int32_t score, int32_t rank) {
    PlayerRankData r;
    r.userId = userId;
    r.score = score;
    r.rank = rank;
    return r;
}

// Runs the system with two separate times: `clock` is the server time that decides days, rounds
// and settlements, while `engine` counts the seconds that drive caches and polls. A test moves
// each one by hand, so advancing a poll does not change the day. The listener and callback set
// here record what a started battle was given.
class CompetitionSystemTest : public CompetitionFixture {
protected:
    void SetUp() override {
        CompetitionFixture::SetUp();
        UseCompetitionTables(21, 30);
        Lumo::Game::LoaderInfo login;
        login.userId = kSelf;
        login.authSource = AuthSource::WeChat;
        Lumo::Game::Loader::SaveLoaderInfo(&login);
        // The engine clock is shared by all instances and this lambda captures the fixture, so
        // TearDown must replace it before the fixture is destroyed.
        KungFuCompetitionSystem::EngineClock() = [this] { return engine; };
        Build();
        cloud = std::make_shared<ScriptedCloud>();
        System().SetCloud(cloud);
        // Stands in for building the enemy side: it keeps the heroes and the name so a test can
        // check whom the battle would be fought against.
        System().EnemyTeam = [this](std::vector<Game::Battle::MakeHeroDataV2> heroes, std::vector<int32_t>,
                                    std::string name, std::string, int32_t) {
            enemyHeroes = std::move(heroes);
            enemyName = std::move(name);
        };
        entered = 0;
        architecture->RegisterEvent<Game::Battle::EnterBattleEvent>(
            Lumo::Action<const Game::Battle::EnterBattleEvent&>(
                [this](const Game::Battle::EnterBattleEvent& e) {
                    ++entered;
                    levelSkills = e.LevelSkillList.value_or(std::vector<int32_t>{});
                }));
        // Noon lies before the 20:00 reset and the 21:30 settlement. The clock must be set first
        // because the round's times below are counted from it.
        At(0, 12, 0);
        cloud->careers.careerList = std::vector<int32_t>{1};
        cloud->careers.endTime = static_cast<int64_t>(clock) + 3 * 86400;
        cloud->careers.resetTime = static_cast<int64_t>(clock) + 8 * 3600; // 20:00
    }
    // The engine clock and the device backend are global, so both go back to their defaults here;
    // left in place they would reach the next test.
    void TearDown() override {
        KungFuCompetitionSystem::EngineClock() = [] { return OrderSystem::EngineTime(); };
        Engine::Device::SetBackend(nullptr);
        CompetitionFixture::TearDown();
    }

    KungFuCompetitionSystem& System() { return *architecture->GetSystem<KungFuCompetitionSystem>(); }
    // Raising the chapter also starts the player's first token day at once, as the token tests
    // below rely on.
    void Unlock() { architecture->GetModel<ChapterModle>()->SetHighestChapter(3); }
    // Local day `day` (0 is the fixture's) at h:m.
    void At(int day, int h, int m) {
        // Takes local midnight of a fixed instant and adds the days, hours and minutes, so At(1,
        // 0, 1) is one minute into the next day. The fixture's clock and the server time are moved
        // together and must stay equal.
        const DateTime base = TimeUtil::ToLocalDateTime(1'800'000'000).Date();
        clock = TimeUtil::DateTimeToUnixTime(base.AddDays(day).AddHours(h).AddMinutes(m));
        TimeUtil::SetServerTime(clock);
    }
    // Gives the instant without moving the clock. It reads the zone in force at the time of the
    // call, so a test that changes zones has to take its instants before the change.
    static double Local(int day, int h, int m) {
        const DateTime base = TimeUtil::ToLocalDateTime(1'800'000'000).Date();
        return TimeUtil::DateTimeToUnixTime(base.AddDays(day).AddHours(h).AddMinutes(m));
    }
    bool Enter() { return TestSupport::Await(System().EnterKungFuCompetition()); }
    // Looks through every view opened since the list was last cleared, so a test that enters
    // repeatedly has to clear it first.
    bool Opened(const std::string& view) const {
        return std::count(screens->opened.begin(), screens->opened.end(), view) > 0;
    }
    // The fake device stays in place until SetBackend(nullptr) removes it.
    void Offline() {
        auto device = std::make_shared<Engine::FakeDevice>();
        device->reachability = Engine::NetworkReachability::NotReachable;
        Engine::Device::SetBackend(device);
    }
    void SetTeam() { Model().SaveTeam({CombatPrepareHero(30001, 0)}); }

    std::shared_ptr<ScriptedCloud> cloud;
    double engine = 100;
    int entered = 0;
    std::vector<int32_t> levelSkills;
    std::vector<Game::Battle::MakeHeroDataV2> enemyHeroes;
    std::string enemyName;
};

TEST_F(CompetitionSystemTest, TheEntryStopsAtEachGate) {
    // Locked: the unlock chapter is toasted and nothing is asked.
    EXPECT_TRUE(Enter());
    // Enter() returns true here although the gate held, so only the toast and the untouched
    // backend show the stop.
    EXPECT_EQ(screens->toasts.back(), ReplaceFirst(ShippedText("NorChapterReq"), "{0}", "2"));
    EXPECT_EQ(cloud->Total(), 0);

    Unlock();
    // The stored source is the one saved with the login. The answered one matters only for a
    // stored visitor, who may have bound an account since.
    struct Case {
        const char* name;
        AuthSource stored;
        std::optional<AuthSource> answered; // none: the query fails
        bool offline;
        bool careersFail;
        bool result;
        const char* opened;
    };
    const Case cases[] = {
        {"a bound account", AuthSource::WeChat, std::nullopt, false, false, true, "KungFuCompetitionView"},
        {"a visitor", AuthSource::Visitor, AuthSource::Visitor, false, false, false, nullptr},
        {"a visitor whose query fails", AuthSource::Visitor, std::nullopt, false, false, false, nullptr},
        {"a visitor since bound", AuthSource::Visitor, AuthSource::TapTap, false, false, true,
         "KungFuCompetitionView"},
        {"offline", AuthSource::WeChat, std::nullopt, true, false, false, nullptr},
        {"a load failing", AuthSource::WeChat, std::nullopt, false, true, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row stores its own login, because the gate reads the saved source again at every
        // entry.
        Lumo::Game::LoaderInfo login;
        login.userId = kSelf;
        login.authSource = c.stored;
        Lumo::Game::Loader::SaveLoaderInfo(&login);
        cloud->calls.clear();
        // Starts from a clean answer so that the error code of an earlier row does not carry over
        // into this one.
        cloud->query = {};
        if (c.answered)
            cloud->query.authSource = *c.answered;
        else
            cloud->query.errorCode = ErrorCode::ClientException;
        cloud->careers.errorCode = c.careersFail ? ErrorCode::Fail : ErrorCode::Success;
        Model().EndTime = 0; // a new round: every load runs
        screens->opened.clear();
        screens->alerts.clear();
        // Removes the offline device of an earlier row; without this the rows after "offline"
        // would stop at the network gate.
        Engine::Device::SetBackend(nullptr);
        if (c.offline) {
            Offline();
            TestSupport::ExpectLog("UIViewInfoAttribute"); // the offline alert has no template here
        }
        EXPECT_EQ(Enter(), c.result);
        if (c.opened)
            EXPECT_TRUE(Opened(c.opened));
        else
            EXPECT_FALSE(Opened("KungFuCompetitionView"));
        // The screen's timer runs only after an entry that got through. It is closed here so that
        // the next row starts with it closed.
        EXPECT_EQ(System().IsOpenTimer(), c.result);
        System().CloseTimer();
        // A visitor is alerted exactly once, whether the query confirms the visitor or fails.
        if (c.stored == AuthSource::Visitor && !c.result) {
            EXPECT_EQ(screens->alerts.size(), 1u);
        }
        if (c.offline) {
            EXPECT_EQ(cloud->Total(), 0);
        }
        if (c.careersFail) {
            EXPECT_EQ(screens->toasts.back(), ShippedText("KungFuToastDes2"));
            EXPECT_EQ(cloud->calls["GetPlayerBattleRank.2"], 0) << "nothing after the failing load";
        }
    }
}

TEST_F(CompetitionSystemTest, TheFirstEntryLoadsTheRoundAndLaterOnesOnlyWhatIsMissing) {
    Unlock();
    Model().GroupId = 7; // saved: the first entry of a launch still asks
    // The own row arrives with the top three, so this answer is also what gives the player rank 5.
    cloud->top = std::vector<PlayerRankData>{RankRow(kSelf, 1000, 5)};
    ASSERT_TRUE(Enter());
    for (const char* call : {"CreateOrGetBattleGroupData", "GetIncreaseCareer", "GetPlayerBattleRank.2",
                             "GetBattleRecordData", "GetPlayerLastRank", "GetPlayerBattleRank.1"})
        EXPECT_EQ(cloud->calls[call], 1) << call;
    EXPECT_EQ(Model().Careers, std::vector<int32_t>{1});
    EXPECT_GT(System().ThisRoundEndTime, clock);

    // Rank 5 reloads the top three only after 30 s; rank 2 at every entry.
    cloud->calls.clear();
    // No engine time has passed since the first entry, so the top three are still fresh.
    ASSERT_TRUE(Enter());
    EXPECT_EQ(cloud->calls["GetPlayerBattleRank.1"], 0);
    engine += 31;
    ASSERT_TRUE(Enter());
    EXPECT_EQ(cloud->calls["GetPlayerBattleRank.1"], 1);
    // The player still counts as rank 5 until this answer is loaded, so another 31 s must pass
    // before the entry that brings rank 2.
    cloud->top = std::vector<PlayerRankData>{RankRow(kSelf, 1200, 2)};
    engine += 31;
    ASSERT_TRUE(Enter());
    EXPECT_EQ(Model().RankingDate->rank, 2);
    ASSERT_TRUE(Enter());
    ASSERT_TRUE(Enter());
    // One load after the first 31 s, one after the second, then one for each of the two entries at
    // rank 2, where no time passes: 4 in all.
    EXPECT_EQ(cloud->calls["GetPlayerBattleRank.1"], 4);
    // The round is still running, so its group and careers are kept from the first entry.
    EXPECT_EQ(cloud->calls["CreateOrGetBattleGroupData"], 0);
    EXPECT_EQ(cloud->calls["GetIncreaseCareer"], 0);
}

// Three checks compare the own row with the top three, the own row with the challengers, and the
// two lists with each other. Each row of the table states all three results, so a row that
// triggers one check also shows that the other two stay quiet.
TEST_F(CompetitionSystemTest, TheClashChecksFollowTheirTables) {
    struct Case {
        const char* name;
        std::vector<PlayerRankData> top, challengers;
        bool top3, challenge, between;
    };
    // The own row: score 1000 at rank 5.
    const Case cases[] = {
        {"consistent",
         {RankRow(1, 1300, 1), RankRow(2, 1200, 2)},
         {RankRow(3, 1100, 4), RankRow(4, 900, 6)},
         false,
         false,
         false},
        {"own row in the top three differs", {RankRow(kSelf, 1001, 5)}, {}, true, false, false},
        {"a top-three player scores below the player", {RankRow(1, 900, 1)}, {}, true, false, false},
        {"a challenger at the player's rank", {}, {RankRow(3, 1100, 5)}, false, true, false},
        {"a challenger above scoring more but ranked lower", {}, {RankRow(3, 1100, 6)}, false, true, false},
        {"a challenger scoring less but ranked higher", {}, {RankRow(3, 900, 4)}, false, true, false},
        {"the same player differs in both lists",
         {RankRow(3, 1300, 1)},
         {RankRow(3, 1290, 1)},
         false,
         false,
         true},
        {"a challenger outscores a better-ranked top row",
         {RankRow(1, 1300, 1)},
         {RankRow(3, 1400, 4)},
         false,
         false,
         true},
    };
    for (const Case& c : cases) {
        // The model is filled directly, past its setters, so that the contradicting rows reach the
        // checks unchanged.
        Model().RankingDate = RankRow(kSelf, 1000, 5);
        *Model().Top3Player = c.top;
        Model().ChallengePlayer = c.challengers;
        EXPECT_EQ(System().IsWithTop3DataClash(), c.top3) << c.name;
        EXPECT_EQ(System().IsWithChallengeDataClash(), c.challenge) << c.name;
        EXPECT_EQ(System().Top3WithChallengeDataClash(), c.between) << c.name;
    }
    // Without an own row there is nothing to compare against, and both checks that need it report
    // a clash.
    Model().RankingDate.reset();
    EXPECT_TRUE(System().IsWithTop3DataClash()) << "no own row";
    EXPECT_TRUE(System().IsWithChallengeDataClash()) << "no own row";

    // A clash refreshes the challengers one by one and stops at the first failure.
    Model().RankingDate = RankRow(kSelf, 1000, 5);
    // Player 3 shares rank 5 with the player, which is the clash. Only player 3 has a fresh row so
    // far, so reading player 4 fails.
    Model().ChallengePlayer = {RankRow(3, 1100, 5), RankRow(4, 900, 6)};
    cloud->rows[3] = RankRow(3, 1100, 4);
    EXPECT_FALSE(TestSupport::Await(System().DealWithClash())) << "the second challenger cannot be read";
    EXPECT_EQ(Model().ChallengePlayer[0].rank, 4) << "the first stays refreshed";
    cloud->rows[4] = RankRow(4, 900, 6);
    // Now both rows can be read and they agree with the player: 1100 points at rank 4 above, 900
    // at rank 6 below.
    EXPECT_TRUE(TestSupport::Await(System().DealWithClash()));
}

TEST_F(CompetitionSystemTest, RecordsAreCachedForSixtySecondsAndTheRefreshSpendsOnlyOnSuccess) {
    Unlock();
    ASSERT_TRUE(Enter());
    cloud->calls.clear();
    screens->opened.clear();
    TestSupport::Await(System().EnterBattleReport());
    EXPECT_EQ(cloud->calls["GetBattleRecordData"], 0) << "loaded by the entry just now";
    // The entry loaded the records at engine time 100. At 160 they are still used and at 161 they
    // are loaded again, so the limit is passed only after more than 60 s.
    engine += 60;
    TestSupport::Await(System().EnterBattleReport());
    EXPECT_EQ(cloud->calls["GetBattleRecordData"], 0) << "60 s is still cached";
    engine += 1;
    TestSupport::Await(System().EnterBattleReport());
    EXPECT_EQ(cloud->calls["GetBattleRecordData"], 1);
    // The view opens on each of the three visits, whether the records came from the cache or from
    // the backend.
    EXPECT_EQ(std::count(screens->opened.begin(), screens->opened.end(), "BattleReportView"), 3);

    // One refresh costs 10 silver. The price is taken after the load has succeeded, so the failed
    // load leaves 15 and the next one leaves 5.
    SetCount(kSilver, 15);
    cloud->challengers.reset();
    TestSupport::Await(System().RefreshChallengePlayer());
    EXPECT_EQ(Count(kSilver), 15) << "a failed load spends nothing";
    cloud->challengers = std::vector<PlayerRankData>{RankRow(3, 1100, 4)};
    TestSupport::Await(System().RefreshChallengePlayer());
    EXPECT_EQ(Count(kSilver), 5);
    ASSERT_EQ(Model().ChallengePlayer.size(), 1u);

    At(0, 21, 0); // past the reset instant (20:00)
    cloud->calls.clear();
    // In the reset window both the refresh and the report stop before any call, and the player is
    // told the hours of the window.
    TestSupport::Await(System().RefreshChallengePlayer());
    TestSupport::Await(System().EnterBattleReport());
    EXPECT_EQ(cloud->Total(), 0);
    EXPECT_EQ(screens->toasts.back(), ShippedText("KungFuToastDes5") + KungFuCompetitionSystem::kResetWindow);
}

// A player who keeps the screen open past the round's end gets the next round within a poll: the
// reset window is over, the challengers are the new ones and the view is told. A failing load is
// tried again at the next poll; a closed screen loads nothing.
TEST_F(CompetitionSystemTest, TheNextRoundLoadsWhileTheScreenStaysOpenPastTheRoundsEnd) {
    Unlock();
    At(0, 21, 0);
    // The window runs from the reset at 22:00 to the round's end at midnight. At 21:00 the entry
    // is therefore still allowed, and at 22:30 the window is open.
    cloud->careers.resetTime = static_cast<int64_t>(Local(0, 22, 0));
    cloud->careers.endTime = static_cast<int64_t>(Local(1, 0, 0));
    ASSERT_TRUE(Enter());
    At(0, 22, 30);
    EXPECT_TRUE(System().IsResetTime(false));

    int told = 0;
    auto listening = architecture->RegisterEvent<SuccessRefreshChallengeEvent>(
        Lumo::Action<const SuccessRefreshChallengeEvent&>(
            [&](const SuccessRefreshChallengeEvent&) { ++told; }));
    // Midnight is exactly the end time, so the next poll has to ask for a new round.
    At(1, 0, 0);
    cloud->careers.errorCode = ErrorCode::Fail;
    cloud->calls.clear();
    // Polls are more than 5 s apart, so 6 s make one due.
    engine += 6;
    System().TimeChange();
    // TimeChange() only starts the load; the frames let it run to its end before the counts are
    // read.
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(cloud->calls["GetIncreaseCareer"], 1);
    // The old reset and end times are replaced only by a successful load, so the window stays
    // closed to the player and no view is told.
    EXPECT_TRUE(System().IsResetTime(false)) << "the failed load leaves the old round";
    EXPECT_EQ(told, 0);

    cloud->careers.errorCode = ErrorCode::Success;
    cloud->careers.resetTime = static_cast<int64_t>(Local(1, 22, 0));
    cloud->careers.endTime = static_cast<int64_t>(Local(2, 0, 0));
    cloud->challengers = std::vector<PlayerRankData>{RankRow(3, 1100, 4)};
    // Only 2 s after the failed poll nothing is due; 4 s more make 6 and the load is tried again.
    engine += 2;
    System().TimeChange();
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(cloud->calls["GetIncreaseCareer"], 1) << "not before the next poll";
    engine += 4;
    System().TimeChange();
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(cloud->calls["GetIncreaseCareer"], 2);
    EXPECT_FALSE(System().IsResetTime(false));
    // The new reset time lies at 22:00 of the new day, which is what ends the window at midnight.
    EXPECT_DOUBLE_EQ(Model().ResetTime, Local(1, 22, 0));
    ASSERT_EQ(Model().ChallengePlayer.size(), 1u);
    EXPECT_EQ(Model().ChallengePlayer[0].userId, 3);
    EXPECT_EQ(told, 1);
    listening->Unregister();

    // With the screen closed the round waits for the next entry.
    System().CloseTimer();
    // The second round has ended as well and a poll would be due, so only the closed screen keeps
    // the backend from being asked.
    At(2, 0, 10);
    cloud->calls.clear();
    engine += 6;
    System().TimeChange();
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(cloud->Total(), 0);
}

TEST_F(CompetitionSystemTest, TokensAreSetToFiveOnEachNewDay) {
    std::vector<int32_t> told;
    // Held in a variable because the same action is passed again to unregister it below.
    Lumo::Action<int32_t> listen([&](int32_t n) { told.push_back(n); });
    System().RegisterChallengeTokenChangeEvent(listen);
    // Before the unlock a day check does nothing, and the listener hears nothing.
    System().NotSameDay();
    EXPECT_TRUE(told.empty()) << "locked";
    Unlock();
    EXPECT_EQ(told, std::vector<int32_t>{5}) << "the unlock starts the first day, told even when already 5";
    EXPECT_DOUBLE_EQ(Model().LastLoginTime, clock);
    // A token costs 50, so 100 buys two: 5 becomes 7 and the purse is empty for the third try.
    SetCount(kYuanBao, 100);
    System().ExchangeChallengeToken();
    System().ExchangeChallengeToken();
    EXPECT_EQ(Model().ChallengeTokenNum(), 7);
    EXPECT_EQ(Count(kYuanBao), 0);
    System().ExchangeChallengeToken();
    EXPECT_EQ(Model().ChallengeTokenNum(), 7) << "a short purse buys nothing";
    System().NotSameDay();
    EXPECT_EQ(Model().ChallengeTokenNum(), 7) << "the same day";
    // One minute past midnight is enough for a new day. The two bought tokens are lost, because
    // the count becomes 5 whatever it was.
    At(1, 0, 1);
    System().NotSameDay();
    EXPECT_EQ(Model().ChallengeTokenNum(), 5) << "set, not added";
    // The granted item raises the model's own count, from 5 to 6.
    ItemHelper::AddItem(kToken, 1);
    EXPECT_EQ(Model().ChallengeTokenNum(), 6) << "a granted token item";

    // With the screen open the reset runs from the frame listener after more than 5 s.
    System().UnRegisterChallengeTokenChangeEvent(listen);
    ASSERT_TRUE(Enter());
    System().TimeChange(); // the same day: the poll runs and changes nothing
    EXPECT_EQ(Model().ChallengeTokenNum(), 6);
    // The count is moved off 5 so that the reset can be seen when it comes.
    Model().SetChallengeTokenNum(2);
    At(2, 0, 1);
    System().TimeChange();
    // Exactly 5 s after the last poll nothing runs yet; at 5.5 s the poll runs, finds the new day
    // and sets 5.
    engine += 5;
    System().TimeChange();
    EXPECT_EQ(Model().ChallengeTokenNum(), 2);
    engine += 0.5;
    System().TimeChange();
    EXPECT_EQ(Model().ChallengeTokenNum(), 5);
}

TEST_F(CompetitionSystemTest, ATokenSpentOnTheDayOfTheUnlockIsNotRefilledByTheFirstPoll) {
    // Locked at set-up (a save short of the chapter), unlocked in the session.
    Unlock();
    SetTeam();
    ASSERT_TRUE(Enter());
    // The unlock has already noted today as the last login day, so the first poll finds the same
    // day and leaves the 4. Were the day not noted at the unlock, that poll would take it for a
    // new one and set 5.
    Model().SetChallengeTokenNum(4);
    engine += 6;
    System().TimeChange();
    EXPECT_EQ(Model().ChallengeTokenNum(), 4);
    At(1, 0, 1);
    engine += 6;
    System().TimeChange();
    EXPECT_EQ(Model().ChallengeTokenNum(), 5) << "the next day";
}

TEST_F(CompetitionSystemTest, TheRankRewardIsClaimableOncePerSettlement) {
    Unlock();
    // The rank is fixed and valid for every row, so only the times decide.
    Model().LastRank->isValid = true;
    Model().LastRank->rank = 2;
    struct Case {
        const char* name;
        // For both times -1 means that it has not happened yet.
        double firstBattle;
        double lastReceive;
        int day, h, m; // now
        bool claimable;
    };
    // All rows follow one rule. Take the latest settlement at or before now: the first challenge
    // must lie before it and the last claim must not lie after it. At 21:10 that settlement is
    // yesterday's 21:30, so a first challenge yesterday at 20:00 counts and one at 22:00 does not.
    // At exactly 21:30 today's settlement already applies.
    const Case cases[] = {
        {"never challenged", -1, -1, 0, 22, 0, false},
        {"first challenge today before the settlement, before it", Local(0, 10, 0), -1, 0, 21, 0, false},
        {"first challenge today before the settlement, after it", Local(0, 10, 0), -1, 0, 21, 30, true},
        {"first challenge today after the settlement", Local(0, 21, 40), -1, 0, 23, 0, false},
        {"first challenge after yesterday's settlement", Local(-1, 22, 0), -1, 0, 21, 10, false},
        {"first challenge before yesterday's settlement", Local(-1, 20, 0), -1, 0, 21, 10, true},
        {"claimed yesterday at 22:00, now 21:10", Local(-3, 10, 0), Local(-1, 22, 0), 0, 21, 10, false},
        {"claimed yesterday at 22:00, now 21:30", Local(-3, 10, 0), Local(-1, 22, 0), 0, 21, 30, true},
        {"claimed today after the settlement", Local(-3, 10, 0), Local(0, 21, 35), 0, 23, 0, false},
        {"claimed two days ago", Local(-3, 10, 0), Local(-2, 22, 0), 0, 9, 0, true},
    };
    for (const Case& c : cases) {
        Model().FirstBattleTime = c.firstBattle;
        Model().LastReceiveTime = c.lastReceive;
        At(c.day, c.h, c.m);
        EXPECT_EQ(System().IsCanReceiveReward(), c.claimable) << c.name;
    }

    // A claim grants the band's reward once and blocks until the next settlement.
    Model().FirstBattleTime = Local(-3, 10, 0);
    Model().LastReceiveTime = -1;
    At(0, 21, 40);
    SetCount(kYuanBao, 0);
    std::vector<ItemExtend> shown;
    architecture->RegisterEvent<SuccessReceiveRankRewardEvent>(
        Lumo::Action<const SuccessReceiveRankRewardEvent&>(
            [&](const SuccessReceiveRankRewardEvent& e) { shown = e.Rewards; }));
    // The first claim notes 21:40 as its time, which is after the 21:30 settlement, so the second
    // finds nothing to claim and the total stays at 300.
    System().ReceiveRankingRewards();
    System().ReceiveRankingRewards();
    EXPECT_EQ(Count(kYuanBao), 300);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(System().IsCanReceiveReward());
    // The claim of 21:40 now lies before the latest settlement, so the next reward is open.
    At(1, 21, 31);
    EXPECT_TRUE(System().IsCanReceiveReward());

    // Bands: a rank no earlier row covers takes the last row.
    struct Band {
        int32_t rank, id;
    };
    // Rank 101 is the one a fresh save starts with, so a player who was not ranked falls into the
    // last band too.
    for (const Band& b : {Band{1, 1}, Band{3, 2}, Band{7, 3}, Band{101, 3}})
        EXPECT_EQ(KungFuCompetitionSystem::GetRankRewardCfgByRank(b.rank)->Id, b.id) << b.rank;
}

TEST_F(CompetitionSystemTest, ALastRankIsCurrentOnlyIfLoadedAfterTheLatestSettlement) {
    Unlock();
    Model().LastRank->isValid = true;
    struct Case {
        const char* name;
        double loaded;
        int day, h, m;
        bool current;
    };
    // The load time must lie after the latest settlement at or before now. A load at 21:40 still
    // holds at 20:00 the next day because no settlement came between; three days on, several have.
    const Case cases[] = {
        {"loaded 21:40, now 23:00 the same day", Local(0, 21, 40), 0, 23, 0, true},
        {"loaded 21:40, now 20:00 the next day", Local(0, 21, 40), 1, 20, 0, true},
        {"loaded 21:10 before the 21:30 settlement, now 21:40", Local(0, 21, 10), 0, 21, 40, false},
        {"loaded 22:00, now 20:00 three days on", Local(0, 22, 0), 3, 20, 0, false},
        {"loaded 20:00, now 23:00 the same day", Local(0, 20, 0), 0, 23, 0, false},
    };
    for (const Case& c : cases) {
        Model().LoadLastRankTime = c.loaded;
        At(c.day, c.h, c.m);
        EXPECT_EQ(System().IsLastRankCurrent(), c.current) << c.name;
    }

    // The next settlement compares the full time: at 21:10 today's 21:30 is still to come.
    struct Next {
        int h, m;
        int day;
    };
    // The next settlement lies strictly ahead: at exactly 21:30 today's has passed and tomorrow's
    // is taken, while 21:10 and 9:00 still get today's.
    for (const Next& n : {Next{21, 10, 0}, Next{21, 30, 1}, Next{9, 0, 0}, Next{23, 0, 1}}) {
        At(0, n.h, n.m);
        System().CalculateThisRoundEndTime();
        EXPECT_EQ(System().ThisRoundEndTime, Local(n.day, 21, 30)) << n.h << ":" << n.m;
    }
}

// The device's zone changes after a claim or a token reset: the backend's settlement instant,
// not the local calendar, decides what is paid.
class CompetitionZoneTest : public CompetitionSystemTest {
protected:
    void SetUp() override {
        // The zone is set before the base set-up, which works out its times in local time. In
        // these POSIX rules the sign is reversed, so "CST-8" is eight hours ahead of UTC.
        previous = Lumo::Utils::TimeZone::SetLocal(std::make_shared<Lumo::Utils::PosixTimeZone>("CST-8"));
        CompetitionSystemTest::SetUp();
        Unlock();
        Model().LastRank->isValid = true;
        Model().LastRank->rank = 2;
        // Stored as an instant, so it stays the same moment when the device's zone changes.
        Model().LastRank->settledAt = static_cast<int64_t>(Local(0, 21, 30));
    }
    void TearDown() override {
        // The base tears down while the test's zone is still in force; the saved zone goes back
        // last, since it is global.
        CompetitionSystemTest::TearDown();
        Lumo::Utils::TimeZone::SetLocal(previous);
    }
    // Changes only the zone. The server time stays where it was, as it does when a device moves.
    static void Zone(const char* rule) {
        Lumo::Utils::TimeZone::SetLocal(std::make_shared<Lumo::Utils::PosixTimeZone>(rule));
    }
    std::shared_ptr<const Lumo::Utils::TimeZone> previous;
};

TEST_F(CompetitionZoneTest, TheRankRewardIsPaidOncePerSettlementInstantInAnyZone) {
    Model().FirstBattleTime = Local(-1, 10, 0);
    Model().LastReceiveTime = -1;
    SetCount(kYuanBao, 0);
    At(0, 21, 40);
    ASSERT_TRUE(System().IsCanReceiveReward());
    System().ReceiveRankingRewards();
    EXPECT_EQ(Count(kYuanBao), 300);
    EXPECT_TRUE(System().LastReceiveTimeIsThisRound());
    // Taken before the loop, while the zone is still UTC+8; inside the loop the same call would
    // give other instants.
    const double later = Local(0, 21, 45);
    // The first zone is 12 minutes behind UTC+8. There the claim of 21:40 reads 21:28 and the
    // present 21:45 reads 21:33, so by the local calendar a 21:30 settlement would lie between
    // them and the reward would be paid twice.
    for (const char* zone : {"<+0748>-7:48", "<+14>-14", "<-12>12"}) {
        Zone(zone);
        TimeUtil::SetServerTime(later);
        EXPECT_FALSE(System().IsCanReceiveReward()) << zone;
        System().ReceiveRankingRewards();
        EXPECT_EQ(Count(kYuanBao), 300) << zone << ": paid once";
    }
    // The next settlement pays again.
    Zone("CST-8");
    // Moves the settlement instant on by a day, so the claim of the day before now lies ahead of
    // it. The zone is back at UTC+8 first because At() reads it.
    Model().LastRank->settledAt += 86400;
    At(1, 21, 40);
    EXPECT_TRUE(System().IsCanReceiveReward());
    EXPECT_FALSE(System().LastReceiveTimeIsThisRound());
    // A first challenge after the settlement waits for the next one.
    Model().FirstBattleTime = Local(1, 21, 35);
    EXPECT_FALSE(System().IsCanReceiveReward());
}

TEST_F(CompetitionZoneTest, TokenDaysFollowTheBackendsMidnightNotTheDevicesZone) {
    At(0, 23, 0);
    // Notes the day at 23:00. The count then goes to 1 so that a wrong refill would show.
    System().NotSameDay();
    Model().SetChallengeTokenNum(1);
    // Both instants are fixed before the zone changes, since Local() would otherwise move with it.
    const double lateTonight = Local(0, 23, 30);
    const double nextMorning = Local(1, 0, 30);
    // 23:30 at UTC+8 is 00:30 of the next day here, so a local calendar would refill too early.
    Zone("<+09>-9"); // past midnight on the device's new calendar
    TimeUtil::SetServerTime(lateTonight);
    System().NotSameDay();
    EXPECT_EQ(Model().ChallengeTokenNum(), 1) << "the same day on the backend";
    Zone("<-10>10");
    System().NotSameDay();
    EXPECT_EQ(Model().ChallengeTokenNum(), 1);
    // At UTC-10 this instant is 06:30 and the earlier one 05:30 of the same local day. A local
    // calendar would see no change, yet the count must go to 5.
    TimeUtil::SetServerTime(nextMorning);
    System().NotSameDay();
    EXPECT_EQ(Model().ChallengeTokenNum(), 5) << "the backend's next day";
}

TEST_F(CompetitionZoneTest, TheLastRankIsCurrentForADayAfterItsSettlement) {
    Model().LoadLastRankTime = Local(0, 21, 40);
    At(1, 21, 0);
    // At UTC-12 the load reads 01:40 and the present 01:00 of the next day. A local 21:30 would
    // fall between them, but the settlement instant has no successor yet, so the rank is still
    // current.
    Zone("<-12>12");
    EXPECT_TRUE(System().IsLastRankCurrent());
    // At() works in the zone in force, so the zone has to be restored before the clock moves.
    Zone("CST-8");
    At(1, 21, 31);
    EXPECT_FALSE(System().IsLastRankCurrent()) << "the next settlement has passed";
}

TEST_F(CompetitionSystemTest, AChallengeNeedsATokenATeamAndAnOpponent) {
    Unlock();
    ASSERT_TRUE(Enter());
    Model().SetChallengeTokenNum(0);
    // Exactly the price of one token, so confirming the offer can buy one.
    SetCount(kYuanBao, 50);
    TestSupport::Await(System().EnterHeroBattle(kRival, "乙", "30001", 0));
    ASSERT_EQ(screens->offers.size(), 1u);
    EXPECT_EQ(screens->offers[0].ItemId, kToken);
    screens->offers[0].ConfirmAction();
    EXPECT_EQ(Model().ChallengeTokenNum(), 1) << "bought one";
    EXPECT_EQ(entered, 0) << "the challenge does not start";

    // There is a token now but no team, so the attempt ends at the next gate.
    TestSupport::Await(System().EnterHeroBattle(kRival, "乙", "30001", 0));
    EXPECT_EQ(screens->toasts.back(), ShippedText("KungFuToastDes1"));
    EXPECT_EQ(entered, 0);

    // A team naming one hero twice is refused before any call; empty places are no duplicates.
    cloud->calls.clear();
    EXPECT_FALSE(
        TestSupport::Await(System().UploadTeam({CombatPrepareHero(30001, 0), CombatPrepareHero(30001, 1)})));
    EXPECT_EQ(cloud->calls["UpdateBattleTeamData"], 0);
    // The two places with id 0 count as empty. The team is sent once and then stands in the model.
    TestSupport::Await(
        System().SaveTeam({CombatPrepareHero(30001, 0), CombatPrepareHero(0, 1), CombatPrepareHero(0, 2)}));
    ASSERT_NE(Model().GetTeam(), nullptr);
    EXPECT_EQ(cloud->calls["UpdateBattleTeamData"], 1);

    // With a token and a team in place, only the missing opponent can stop this attempt.
    cloud->enemy.reset();
    TestSupport::Await(System().EnterHeroBattle(kRival, "乙", "30001", 0));
    EXPECT_EQ(entered, 0) << "no opponent team";

    // A robot (id below 10^9, row = id / 10000) with factors 0.5 and base attack 101 fights with 151.
    EXPECT_EQ(Model().FirstBattleTime, -1);
    TestSupport::Await(System().EnterHeroBattle(30007, "机器人", "90001", 0));
    EXPECT_EQ(entered, 0) << "the scripted cloud answers robots too";
    // 30007 / 10000 gives row 3. Its attack is 101 * 1.5 = 151.5, cut to 151.
    const auto robot = KungFuCompetitionSystem::GetRobotPlayerBattleData(30007, nullptr);
    ASSERT_TRUE(robot && robot->MakeHeroDataList);
    ASSERT_EQ(robot->MakeHeroDataList->size(), 1u);
    EXPECT_EQ(robot->MakeHeroDataList->at(0).Attack, 151);
    EXPECT_EQ(robot->MakeHeroDataList->at(0).Def, 75);
    EXPECT_EQ(robot->MakeHeroDataList->at(0).HP, 1500);
    EXPECT_EQ(robot->MakeHeroDataList->at(0).Star, 3);
    // 40007 / 10000 gives row 4, which the table does not have, so the result is empty.
    EXPECT_FALSE(KungFuCompetitionSystem::GetRobotPlayerBattleData(40007, nullptr)) << "no such robot row";

    // The cloud now answers with the robot built above, which is the last thing the battle needed.
    cloud->enemy = robot;
    TestSupport::Await(System().EnterHeroBattle(30007, "机器人", "90001", 0));
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(enemyName, "机器人");
    ASSERT_EQ(enemyHeroes.size(), 1u);
    // The opponent's id is kept while the battle runs and goes back to -1 once its result has been
    // dealt with.
    EXPECT_EQ(System().EnemyUserId(), 30007);
    EXPECT_EQ(Model().FirstBattleTime, clock) << "the first challenge is remembered";
    EXPECT_EQ(Model().ChallengeTokenNum(), 1) << "the token is spent by the result";
}

TEST_F(CompetitionSystemTest, AResultCountsOnlyWhenTheBackendTookIt) {
    Unlock();
    ASSERT_TRUE(Enter());
    SetTeam();
    SetCount(kSilver, 0);
    struct Case {
        const char* name;
        // Hour 21 lies past the 20:00 reset, so that row must not upload anything although an
        // answer is prepared.
        int h;                           // the hour the battle ends
        std::optional<int32_t> answered; // the new rank, none: refused
        ErrorCode failure;               // why not answered
        bool ownRow;
        LevelResult result;
        int32_t oldRank, curRank, tokens, exp;
        int64_t silver;
        bool counted;
    };
    // Tokens and experience accumulate from 5 and 0 over the cases.
    const Case cases[] = {
        {"a refused upload", 12, std::nullopt, ErrorCode::Fail, true, LevelResult::Win, 6, 6, 5, 0, 0, false},
        {"no answer", 12, std::nullopt, ErrorCode::ClientException, true, LevelResult::Win, 6, 6, 5, 0, 0,
         false},
        {"inside the reset window", 21, 3, ErrorCode::Success, true, LevelResult::Win, 6, 6, 5, 0, 0, false},
        {"a win", 12, 4, ErrorCode::Success, true, LevelResult::Win, 6, 4, 4, 1, 100, true},
        {"a loss", 12, 5, ErrorCode::Success, true, LevelResult::Fail, 4, 5, 3, 2, 130, true},
        {"a win without an own row", 12, 3, ErrorCode::Success, false, LevelResult::Win, 101, 3, 2, 3, 230,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        At(0, c.h, 0);
        if (c.ownRow)
            Model().RankingDate = RankRow(kSelf, 1000, c.oldRank);
        else
            Model().RankingDate.reset();
        cloud->result.reset();
        cloud->resultFailure = c.failure;
        screens->toasts.clear();
        if (c.answered) {
            BattleResultDataResp r;
            r.rank = *c.answered;
            // A better rank gives a higher score: rank 4 makes 1000 + 10 * 3 = 1030.
            r.score = 1000 + 10 * (7 - *c.answered);
            cloud->result = r;
        }
        cloud->calls.clear();
        // Must be emptied before the battle ends, because the wait below stops as soon as any
        // result is listed.
        screens->results.clear();
        System().DealLevel(Game::Battle::LevelResultEvent{c.result, LevelType::HeroBattle});
        // The result is shown only after the upload has been answered, some frames later; 100
        // frames bound the wait.
        Engine::TestLoop::FramesUntil([&] { return !screens->results.empty(); }, 100);
        // The player sees one result screen in every row, counted or not.
        ASSERT_EQ(screens->results.size(), 1u);
        const auto& shown = *screens->results[0];
        EXPECT_EQ(shown.OldRank, c.oldRank);
        EXPECT_EQ(shown.CurRank, c.curRank);
        EXPECT_EQ(shown.IsCounted, c.counted);
        if (!c.counted) {
            EXPECT_EQ(shown.CurScore, shown.OldScore) << "the old values stand";
        }
        EXPECT_EQ(Model().ChallengeTokenNum(), c.tokens);
        EXPECT_EQ(Model().ZodEzuOrderExpNum(), c.exp);
        EXPECT_EQ(Count(kSilver), c.silver);
        EXPECT_EQ(cloud->calls["UpLoadBattleResultData"], c.h == 21 ? 0 : 1);
        if (!c.answered) {
            // Refused by the backend: not counted, no network trouble; no answer: the network.
            ASSERT_EQ(screens->toasts.size(), 1u);
            EXPECT_EQ(screens->toasts[0], c.failure == ErrorCode::ClientException
                                              ? ShippedText("NetworkExceptionDesc")
                                              : std::string(KungFuCompetitionSystem::kNotCounted));
        }
        if (c.counted) {
            // The own row is there even when the player had none before, and it carries the
            // player's id.
            ASSERT_TRUE(Model().RankingDate);
            EXPECT_EQ(Model().RankingDate->rank, c.curRank);
            EXPECT_EQ(Model().RankingDate->userId, kSelf);
            EXPECT_EQ(cloud->calls[c.result == LevelResult::Win ? "GetPlayerBattleRank.2"
                                                                : "GetPlayerBattleRank.0"],
                      c.result == LevelResult::Win ? 1 : 0);
        }
        // The opponent is cleared after every result, including the refused ones.
        EXPECT_EQ(System().EnemyUserId(), -1);
    }
}

} // namespace
} // namespace CompetitionTest
