/*
 * Follows a run from its start through level changes to saving and resuming, and checks which
 * battle flow receives its events. Most tests build the architecture, start a Normal run on
 * chapter 1 and then set fields of the run model directly to reach the state they need. The
 * prepare system moves the run on, the run model holds what is saved, and the recording screens
 * log the views opened. The save test passes the model's data through JSON into a newly built
 * architecture, so what it finds there came from the save alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "startup/storage/StorageModelJson.h"
#include "tests/fixtures/run/RunFixture.h"

namespace RunTest {
namespace {

// A flow that records what the run forwarded to it.
class RecorderFlow final : public IBattleFlowCtrl {
public:
    explicit RecorderFlow(std::string name) : name_(std::move(name)) {}
    // Calls in order, each prefixed with the flow's name, so one list shows both which flow was
    // reached and what it was asked.
    std::vector<std::string> calls;
    LevelType GetLevelType() const override { return LevelType::HeroBattle; }
    void Enter() override { calls.push_back(name_ + ".Enter"); }
    void EnterBattle() override { calls.push_back(name_ + ".EnterBattle"); }
    // Leave records nothing, so the expected call lists below say nothing about it.
    void Leave(const Game::Battle::LevelResultEvent&) override {}
    void DealLevel(const Game::Battle::LevelResultEvent&) override { calls.push_back(name_ + ".DealLevel"); }
    void Restore() override { calls.push_back(name_ + ".Restore"); }
    void SaveTeam(const SaveTeamEvent&) override { calls.push_back(name_ + ".SaveTeam"); }
    void ChapterOver(bool isFail) override {
        calls.push_back(name_ + ".ChapterOver" + (isFail ? "(fail)" : ""));
    }
    std::string GetLevelTitle() override { return name_; }
    int32_t GetCurChapterMaxLevel() override { return 0; }

private:
    std::string name_;
};

using RunLifecycleTest = RunFixture;

TEST_F(RunLifecycleTest, TheFirstRegistrationOfALevelTypeWins) {
    Build();
    RecorderFlow first("first"), second("second");
    EXPECT_EQ(Prepare().BattleFlowCtrl(), &Flow()) << "the chapter flow is current from the start";
    // Normal already has the chapter flow, so this registration is ignored; the last check of the
    // test shows it.
    Prepare().RegisterBattleFlowCtrl(LevelType::Normal, &first);
    // A null flow does not take the slot: the type still counts as unregistered, and first can
    // claim it below.
    Prepare().RegisterBattleFlowCtrl(LevelType::HeroBattle, nullptr);
    Prepare().SetCurBattleFlowCtrl(LevelType::HeroBattle);
    EXPECT_EQ(Prepare().BattleFlowCtrl(), &Flow()) << "no flow of that type yet: the current one stays";
    Prepare().RegisterBattleFlowCtrl(LevelType::HeroBattle, &first);
    Prepare().RegisterBattleFlowCtrl(LevelType::HeroBattle, &second);
    Prepare().SetCurBattleFlowCtrl(LevelType::HeroBattle);
    ASSERT_EQ(Prepare().BattleFlowCtrl(), &first);
    // Every result reaches the current flow, whatever level type it names.
    Game::Battle::LevelResultEvent e;
    e.LevelType = LevelType::Elite;
    architecture->SendEvent(e);
    architecture->SendEvent(SaveTeamEvent{});
    // Giving up reaches the flow as a failed chapter over. The list below has no Enter, so making
    // a flow current does not enter it.
    Prepare().BattleGiveUp();
    EXPECT_EQ(first.calls,
              (std::vector<std::string>{"first.DealLevel", "first.SaveTeam", "first.ChapterOver(fail)"}));
    EXPECT_TRUE(second.calls.empty());
    // The flows are locals registered by raw pointer; switching back leaves the chapter flow
    // current when they go out of scope.
    Prepare().SetCurBattleFlowCtrl(LevelType::Normal);
    EXPECT_EQ(Prepare().BattleFlowCtrl(), &Flow());
}

TEST_F(RunLifecycleTest, ANewRunStartsWithExactlyTheStartingCoppersAndThreeOffers) {
    Build();
    // An odd balance from before the run shows that the start sets the coppers to 10 and does not
    // add to them.
    SetCount(kCoppers, 77);
    auto start = Prepare().ReStarChallenge(1, LevelType::Normal);
    EXPECT_TRUE(start.IsCompleted());
    EXPECT_EQ(Count(kCoppers), 10);
    EXPECT_TRUE(Run().IsBattling);
    EXPECT_EQ(Run().CurLevel, 1);
    EXPECT_EQ(Run().teamList.UnlockMaxNum, 4) << "chapter 1 unlocks four places";
    ASSERT_EQ(Run().TempHeroList.size(), 3u);
    for (const auto* hero : Run().TempHeroList)
        EXPECT_EQ(hero->HeroRank, cfg::TypeQuality::R) << "level 1 weighs only R";
    EXPECT_EQ(screens->log.back(), "HeroRecruitView");
}

// The level row of a level with IsGenRefresh 1 leaves three gen offers for the next recruit
// phase; the refresh lock keeps the finished level's hero offers once.
TEST_F(RunLifecycleTest, PreparingTheNextLevelDrawsGensAndHonoursTheLock) {
    Build();
    Prepare().ReStarChallenge(1, LevelType::Normal).Forget();
    ASSERT_TRUE(Prepare().EnterChallenge(LevelType::Normal));
    Run().CurLevel = 2;
    ASSERT_TRUE(Prepare().EnterChallenge(LevelType::Normal));
    EXPECT_EQ(Prepare().TempEnemyLevelCfg()->Level, 2) << "the system keeps the rows it sent";
    // A copy, so it still holds the finished level's offers after prepareNextLevel works on the
    // run's own list.
    const auto offers = Run().TempHeroList;
    Run().HeroRefreshLocked = true;
    // Moves the run from level 2 to 3. The lock is used up by this one step: the hero offers stay
    // and the flag is cleared.
    Prepare().prepareNextLevel();
    EXPECT_EQ(Run().CurLevel, 3);
    EXPECT_FALSE(Run().IsGenAchived);
    EXPECT_EQ(Run().TempGenList.size(), 3u);
    EXPECT_EQ(Run().TempHeroList, offers);
    EXPECT_FALSE(Run().HeroRefreshLocked);
}

// The battle closed every view: a won level's continue brings the tab bar back before the next
// level's recruit view.
TEST_F(RunLifecycleTest, AWonLevelsContinueOpensTheTabBarThenTheRecruitView) {
    Build();
    Prepare().ReStarChallenge(1, LevelType::Normal).Forget();
    ASSERT_TRUE(Prepare().EnterChallenge(LevelType::Normal));
    // Drops the views logged by starting the run and entering the level, so that only what
    // NextLevel opens is compared.
    screens->log.clear();
    Prepare().NextLevel();
    EXPECT_EQ(screens->log, (std::vector<std::string>{"LevelReward", "CommonView", "HeroRecruitView"}));
    EXPECT_EQ(Run().CurLevel, 2);
}

TEST_F(RunLifecycleTest, ALevelWithoutBattleRowsIsRefusedAndTheRunStays) {
    Build();
    Prepare().ReStarChallenge(1, LevelType::Normal).Forget();
    // Level 9 has no rows to fight with. The refusal must come before any battle is sent, hence
    // the empty entered list, and must leave the run going.
    Run().CurLevel = 9;
    TestSupport::ExpectLog("no battle rows");
    EXPECT_FALSE(Prepare().EnterChallenge(LevelType::Normal));
    EXPECT_TRUE(entered.empty());
    EXPECT_TRUE(Run().IsBattling);
}

TEST_F(RunLifecycleTest, SavedFormRoundTripsWithNullsInPlace) {
    Build();
    Prepare().ReStarChallenge(1, LevelType::Normal).Forget();
    // Three copies give 2 stars, which the last check of this test expects in place 0.
    Run().AddHeroInList(30001, 3);
    Run().AddHeroInList(30003, 1);
    // An empty offer slot in the middle must keep its position; it is written as -1, not left out,
    // so the later offers do not shift.
    Run().TempHeroList[1] = nullptr;
    const cfg::GenItemCfg* gen = Run().GenConfigMap.at(501);
    Run().AddGen(*gen);
    // Experience 4 turns into star 2 with 1 left over. The save holds 3 as CashExp, which with the
    // remaining 1 makes up the 4.
    Run().FindGen(501)->SetExp(4);
    Run().TempGenList = {Run().GenConfigMap.at(502), nullptr, nullptr};
    // Raises the paid refresh count to 1 and leaves the edited offers above in place.
    Prepare().RefreshByJHL();
    Run().HeroRefreshLocked = true;
    Run().Save();

    using namespace Lumo::Game::Storage;
    StorageModelRegistry registry;
    const StorageModelType& type = RegisterStorageModel<CombatPrepareModleData>(
        std::string(CombatPrepareModleData::StorageType), registry);
    std::vector<uint8_t> bytes;
    {
        // The inner block destroys the writer before the bytes are read as text.
        TextOut out(bytes);
        type.write(&Run().SaveData(), out);
    }
    const std::string text(bytes.begin(), bytes.end());
    const auto json = nlohmann::json::parse(text);
    EXPECT_EQ(json["TempHeroList"][1], -1);
    // All ten places are written, filled or not, though the run has only two heroes.
    EXPECT_EQ(json["TeamList"]["HeroList"].size(), 10u);
    EXPECT_EQ(json["TeamList"]["HeroList"][0]["isUp"], true);
    EXPECT_EQ(json["OwnGenItemDic"]["501"]["CashExp"], 3);
    EXPECT_EQ(json["Version"], 1);
    auto back = std::static_pointer_cast<CombatPrepareModleData>(type.read(json));

    // A second architecture starts without the first run's state. The data read back lives on in
    // its shared pointer and is copied into the new model.
    Build();
    Run().SaveData() = *back;
    // Recover turns the saved ids back into pointers to the loaded config rows, which is why the
    // lists below can be compared by pointer.
    Run().Recover();
    EXPECT_TRUE(Run().IsContinueBattle());
    EXPECT_EQ(Run().TempHeroList.size(), 3u);
    EXPECT_EQ(Run().TempHeroList[1], nullptr);
    EXPECT_EQ(Run().TempGenList,
              (std::vector<const cfg::GenItemCfg*>{Run().GenConfigMap.at(502), nullptr, nullptr}));
    ASSERT_NE(Run().FindGen(501), nullptr);
    EXPECT_EQ(Run().FindGen(501)->Star, 2);
    EXPECT_EQ(Run().FindGen(501)->Exp(), 1);
    EXPECT_EQ(Run().CurSelectGen(), 501);
    EXPECT_EQ(Run().genConfigListPool.size(), 1u) << "501 left the pool, 503 is not unlocked";
    EXPECT_EQ(Run().RefreshJHLNum(), 1);
    EXPECT_FALSE(Run().HeroRefreshLocked) << "the lock is not saved";
    EXPECT_EQ(Run().teamList.UnlockMaxNum, 7) << "until the run refreshes its places";
    EXPECT_EQ(Run().teamList.Place(0).Star, 2);
}

TEST_F(RunLifecycleTest, OnlyAVersion1RunOfAResumableTypeContinues) {
    Build();
    struct Case {
        bool battling;
        int32_t version;
        LevelType type;
        bool resumes;
    };
    // Each row that does not resume breaks exactly one condition: the level type, the version or
    // the battling flag.
    const Case cases[] = {
        {true, 1, LevelType::Normal, true},   {true, 1, LevelType::Elite, true},
        {true, 1, LevelType::Custom, false},  {true, 0, LevelType::Normal, false},
        {false, 1, LevelType::Normal, false},
    };
    for (const Case& c : cases) {
        Run().SaveData().Version = c.version;
        Run().IsBattling = c.battling;
        Run().LevelType = c.type;
        EXPECT_EQ(Run().IsContinueBattle(), c.resumes)
            << c.battling << " " << c.version << " " << int(c.type);
    }
}

TEST_F(RunLifecycleTest, EliteSelectionNeedsTheEliteModeAndSendsOnlyChanges) {
    Build();
    int sent = 0;
    architecture->RegisterEvent<ChapterChangeModelEvent>(
        Lumo::Action<const ChapterChangeModelEvent&>([&](const ChapterChangeModelEvent&) { ++sent; }));
    Run().SetElite(true);
    EXPECT_FALSE(Run().IsElite()) << "elite chapters are locked";
    // Elite is already off, so this changes nothing; the count of 0 covers this call and the
    // refused one before it.
    Run().SetElite(false);
    EXPECT_EQ(sent, 0);
    PrepareServices::Neighbours().IsEliteUnlocked = [] { return true; };
    Run().SetElite(true);
    // Repeating the same choice sends no second event.
    Run().SetElite(true);
    EXPECT_TRUE(Run().IsElite());
    EXPECT_EQ(sent, 1);
}

} // namespace
} // namespace RunTest
