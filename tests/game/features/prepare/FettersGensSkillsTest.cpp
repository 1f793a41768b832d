/*
 * Runs the rules of the preparation phase on a built run: adding and selling heroes changes
 * fetters, stars and out-of-battle skills, while gens, revives and the guided career have their
 * own checks. The tests change the run through its model or through events, then read the result
 * back from the model and the system. Most start from a normal run in chapter 1. The guide tests
 * build one run per case, because the guide's decision is remembered within a run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/constants/Vertical.h"
#include "framework/utils/TimeUtil.h"
#include "tests/fixtures/run/RunFixture.h"
#include "tests/support/Await.h"

namespace RunTest {
namespace {

class PrepareRulesTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        Build();
        Prepare().ReStarChallenge(1, LevelType::Normal).Forget();
    }
    // Null when no hero of the team brings the fetter. The pointer leads into the run's map, so it
    // is asked for anew after each change of the team.
    const FetterItemData* Fetter(int32_t id) {
        auto it = Run().teamFetters.find(id);
        return it == Run().teamFetters.end() ? nullptr : &it->second;
    }
};

TEST_F(PrepareRulesTest, FetterLevelsFollowTheThresholds) {
    FetterItemData f;
    f.Id = 1; // thresholds [2, 4, 6]
    // The level is the number of thresholds reached: 5 heroes pass 2 and 4 but not 6, so level 2.
    // Nine heroes are past the last threshold and stay at level 3.
    const std::pair<int32_t, int32_t> cases[] = {{1, 0}, {2, 1}, {5, 2}, {6, 3}, {9, 3}};
    for (auto [heroes, level] : cases) {
        f.SetStayNum(heroes);
        EXPECT_EQ(f.FetterLevel, level) << heroes;
    }
    f.SetStayNum(0);
    // Reading the flag clears it. This call throws away what the loop above has left, so the next
    // read can only report the rise from 0 to 2.
    f.GetIsUp();
    f.SetStayNum(2);
    EXPECT_TRUE(f.GetIsUp());
    EXPECT_FALSE(f.GetIsUp()) << "read once";
}

// Fetter 102: with both of its heroes in the team, star rises need one copy fewer at once;
// selling one drops the fetter and the discount, stars already gained stay.
TEST_F(PrepareRulesTest, TheMergeFetterMakesStarRisesCheaperWhileItStands) {
    Run().AddHeroInList(30004, 2); // star 1 with 1 spare (needs 2)
    EXPECT_EQ(Run().GetHeroInTeam(30004)->Star, 1);
    // The second hero completes the fetter, which lowers the need from 2 copies to 1. The spare
    // copy of 30004 is then enough, and it rises without a new copy being added.
    Run().AddHeroInList(30005, 1);
    EXPECT_EQ(Fetter(102)->FetterLevel, 1);
    EXPECT_EQ(Run().UpStarNeedNumSubValue, 1);
    EXPECT_EQ(Run().GetHeroInTeam(30004)->Star, 2) << "the spare copy now suffices";
    EXPECT_EQ(Prepare().GetCurFetterSkillIdList(nullptr), (std::vector<int32_t>{1301}));
    Prepare().SellHeroInList(30005);
    EXPECT_EQ(Fetter(102)->FetterLevel, 0);
    EXPECT_EQ(Run().UpStarNeedNumSubValue, 0);
    // The discount is gone, but a star is not taken back when the need goes up again.
    EXPECT_EQ(Run().GetHeroInTeam(30004)->Star, 2);
    EXPECT_TRUE(Prepare().GetCurFetterSkillIdList(nullptr).empty());
    Prepare().SellHeroInList(30004);
    EXPECT_EQ(Fetter(102), nullptr) << "no hero left: the fetter leaves";
}

TEST_F(PrepareRulesTest, LimitedCareersAndHeroBonds) {
    Run().LimitCareer = std::vector<int32_t>{1};
    Run().AddHeroInList(30001, 1);
    Run().AddHeroInList(30002, 1);
    EXPECT_TRUE(Fetter(1)->IsLock);
    EXPECT_EQ(Fetter(201), nullptr) << "bonds count once a chapter is passed";
    EXPECT_EQ(Prepare().GetCurFetterSkillIdList(nullptr), (std::vector<int32_t>{1101})) << "not an elite run";
    // The career limit counts in elite runs only: the same locked fetter gave its skill a moment
    // ago and gives none now.
    Run().LevelType = LevelType::Elite;
    EXPECT_TRUE(Prepare().GetCurFetterSkillIdList(nullptr).empty());
    EXPECT_EQ(Run().GetTeamCareersAndSort().front().first, 1) << "locked fetters first";
    Run().LimitCareer.reset();

    Chapters().SetHighestChapter(2);
    using Game::Battle::MakeHeroData;
    // No heroes gives no value at all, which callers have to tell from an empty list.
    EXPECT_EQ(Prepare().GetFetterSkillIdListByHeroList({}), std::nullopt);
    auto skills = Prepare().GetFetterSkillIdListByHeroList({MakeHeroData{30001}, MakeHeroData{30003}});
    ASSERT_TRUE(skills);
    EXPECT_EQ(*skills, (std::vector<int32_t>{1401})) << "the bond of two heroes";
    // The battle sees the system through this interface, so the same question is asked through it
    // as well.
    const Game::Battle::ICombatPrepareSystem& battleView = Prepare();
    EXPECT_TRUE(battleView.GetFetterSkillIdListByHeroList({MakeHeroData{30001}, MakeHeroData{30002}}));
}

TEST_F(PrepareRulesTest, GenOffersStarsPricesAndSkills) {
    // Pool of two (501, 502): three offers are both gens and one empty, never a repeat.
    for (int i = 0; i < 10; ++i) {
        Run().GetRandomGen(3);
        ASSERT_EQ(Run().TempGenList.size(), 3u);
        EXPECT_NE(Run().TempGenList[0], Run().TempGenList[1]);
        EXPECT_NE(Run().TempGenList[0], nullptr);
        EXPECT_NE(Run().TempGenList[1], nullptr);
        EXPECT_EQ(Run().TempGenList[2], nullptr);
    }
    int closes = 0, fastPasses = 0;
    architecture->RegisterEvent<GenRefrenCloseEvent>(
        Lumo::Action<const GenRefrenCloseEvent&>([&](const GenRefrenCloseEvent&) { ++closes; }));
    architecture->RegisterEvent<FastPassLevel>(
        Lumo::Action<const FastPassLevel&>([&](const FastPassLevel&) { ++fastPasses; }));
    // Cleared first, so that the event alone can have set it.
    Run().IsGenAchived = false;
    architecture->SendEvent(GetGenEvent{Run().GenConfigMap.at(501)});
    EXPECT_TRUE(Run().IsGenAchived);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(fastPasses, 1);
    EXPECT_EQ(Run().genConfigListPool.size(), 1u) << "a taken gen leaves the pool";

    GenItem& gen = *Run().FindGen(501); // needs [3, 5]
    EXPECT_EQ(gen.Star, 1);
    EXPECT_EQ(Prepare().GetCurGenSkillIdList(), (std::vector<int32_t>{2001}));
    // Three points meet the first need: star 2, the points back to 0, the next need 5. The points
    // spent are kept in cashExp and count in the price: 4 + 3 * 2 = 10.
    gen.SetExp(3);
    EXPECT_EQ(gen.Star, 2);
    EXPECT_EQ(gen.Exp(), 0);
    EXPECT_EQ(gen.cashExp, 3);
    EXPECT_EQ(gen.NextExp, 5);
    EXPECT_EQ(gen.GetPrice(), 4 + 3 * 2);
    gen.SetExp(5);
    EXPECT_EQ(gen.Star, 3);
    // Two skills, three stars: the skill stays the last one instead of reading past the list.
    EXPECT_EQ(Prepare().GetCurGenSkillIdList(), (std::vector<int32_t>{2002}));

    Run().AddGen(*Run().GenConfigMap.at(502));
    EXPECT_EQ(Run().FindGen(502)->Star, -1) << "one skill: no stars";
    // A gen that is sold can be offered again, so the pool gets back what taking it removed.
    Run().RemoveGen(*Run().GenConfigMap.at(501));
    EXPECT_EQ(Run().genConfigListPool.back()->ID, 501) << "sold gens go back at the end";

    // A forced guide list: the refresh draws and counts nothing.
    Prepare().SetGuideTempRefreshGenList(std::vector<const cfg::GenItemCfg*>{Run().GenConfigMap.at(503)});
    Prepare().RefreshGen(true);
    EXPECT_EQ(Run().TempGenList.front()->ID, 503);
    EXPECT_EQ(Run().RefreshJHLNum(), 0);
}

TEST_F(PrepareRulesTest, OutOfBattleSkillsFollowTheStarAndStopWithTheHero) {
    auto active = [&] {
        std::vector<int32_t> ids;
        for (auto& [id, skill] : Run().GetCombatPrepareHeroSkillCtrl().CurOutSideSkillMap)
            ids.push_back(id);
        return ids;
    };
    Run().AddHeroInList(30006, 1);
    EXPECT_EQ(active(), (std::vector<int32_t>{110081}));
    // Copies add up to 1, 3 and 6 over the three calls, and each step adds one skill while the
    // earlier ones stay active.
    Run().AddHeroInList(30006, 2);
    EXPECT_EQ(active(), (std::vector<int32_t>{110081, 110082}));
    Run().AddHeroInList(30006, 3);
    EXPECT_EQ(active(), (std::vector<int32_t>{110081, 110082, 110083}));

    auto* three = Prepare().GetActivityCombatPreSkill<WeiXiaoBaoSkillThree>();
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->Times, 0) << "in a run the uses come from the count saved at the last level change";
    Result(LevelResult::Win); // the next level refills them
    EXPECT_EQ(three->Times, 2);
    // Starts from zero so the sum shows the uses: two calls give 3 each, and the third finds no
    // use left and gives nothing.
    SetCount(kCoppers, 0);
    three->GetReward();
    three->GetReward();
    three->GetReward();
    EXPECT_EQ(Count(kCoppers), 6) << "two uses of 3 per level";

    // A new run forgets the skills; their level-result listeners go with them.
    Prepare().ReStarChallenge(1, LevelType::Normal).Forget();
    EXPECT_TRUE(active().empty());
    // A level ends with no skill active. A listener left over from the old run would be called
    // here for a skill that is gone.
    Result(LevelResult::Fail);
    Run().AddHeroInList(30006, 1);
    Prepare().SellHeroInList(30006);
    EXPECT_TRUE(active().empty());
    EXPECT_EQ(Prepare().GetActivityCombatPreSkill<WeiXiaoBaoSkillOne>(), nullptr);
}

TEST_F(PrepareRulesTest, FreeRevivesFirstThenThePrice) {
    ASSERT_EQ(Run().CurFreeReviveEveryDay, 1);
    // Five is the price of one revive. The free one leaves it untouched, the second takes it to 0,
    // and the third is refused.
    SetCount(kJHL, 5);
    EXPECT_TRUE(Prepare().DoRevive());
    EXPECT_EQ(Run().CurFreeReviveEveryDay, 0);
    EXPECT_EQ(Count(kJHL), 5);
    EXPECT_TRUE(Prepare().DoRevive());
    EXPECT_EQ(Count(kJHL), 0);
    EXPECT_FALSE(Prepare().IsCanRevive());
    EXPECT_FALSE(Prepare().DoRevive());

    // Elite runs always pay.
    Run().CurFreeReviveEveryDay = 1;
    PrepareServices::Neighbours().IsEliteUnlocked = [] { return true; };
    Run().SetElite(true);
    // One free revive is left but there is nothing to pay with, so the refusal shows that elite
    // runs do not fall back on the free one.
    EXPECT_FALSE(Prepare().DoRevive());
    EXPECT_EQ(Run().CurFreeReviveEveryDay, 1);
}

TEST_F(PrepareRulesTest, FreeRevivesRefillOnANewDayOnly) {
    using Lumo::Utils::TimeUtil;
    Run().CurFreeReviveEveryDay = 0;
    // The live count and the saved one are both set to 0, so a refill cannot come from either of
    // them.
    Run().SaveData().CurFreeReviveEveryDay = 0;
    Run().UpdateFreeReviveTimes();
    EXPECT_EQ(Run().CurFreeReviveEveryDay, 0) << "refilled today already";
    // Moves the last refill back by 86400 seconds, one day, written as local time in the form the
    // save uses.
    Run().SaveData().LastFreeReviveTime =
        TimeUtil::ToISO8601String(TimeUtil::ToLocalDateTime(TimeUtil::CurrentUnixTime() - 86400));
    Run().UpdateFreeReviveTimes();
    EXPECT_EQ(Run().CurFreeReviveEveryDay, 1);
}

// The guided career, checked when the recruit view shows: in the highest chapter reached, when
// the guide names that chapter, the first career of the guide's list not guided before with six
// owned heroes is guided for the run and its view opened. The check decides once per run, except
// when every career of the list was guided before.
class GuideFetterTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        // Three more heroes of career 1: six in all.
        std::string heroes = kHeros;
        // The new rows go in before the last bracket of the JSON array. With 30001, 30002 and
        // 30006 they make six heroes of career 1, just the number the guide asks for.
        heroes.insert(heroes.rfind(']'), R"(, {"ID": 30007, "HeroRank": "R", "Careers": [1], "ItemID": 30001},
 {"ID": 30008, "HeroRank": "R", "Careers": [1], "ItemID": 30001},
 {"ID": 30009, "HeroRank": "R", "Careers": [1], "ItemID": 30001})");
        pack.sources["heros_hero"] = heroes;
        std::string vertical = kVertical;
        // Chapter 1 is in the guide's list, and career 2 stands before career 1. Career 2 does not
        // have six owned heroes here, so the check has to pass over it.
        vertical.insert(vertical.rfind('}'),
                        R"(, "GuideFetterChapterList": [3, 1], "GuideFetterCareerList": [2, 1],
 "GuideFetterCareerAddWeight": 40, "GuideFetterCareerGenAddWeight": 7)");
        pack.sources["vertical"] = vertical;
    }
    // The frame after the event lets the opening of the view reach the screen log before it is
    // counted.
    void Check() {
        architecture->SendEvent(GuideChapterFetterEvent{});
        Engine::TestLoop::Frames(1);
    }
    size_t GuideViews() const {
        return static_cast<size_t>(std::count(screens->log.begin(), screens->log.end(), "GuideFetterView"));
    }
};

TEST_F(GuideFetterTest, TheFirstFreshCareerWithSixOwnedHeroesIsGuidedOncePerRun) {
    const std::vector<int32_t> six{30001, 30002, 30006, 30007, 30008, 30009};
    struct Case {
        const char* name;
        std::vector<int32_t> owned;
        int32_t highest;
        std::vector<int32_t> guidedBefore;
        int32_t guided;
        bool decided;
    };
    // The four cases differ from the first in one thing each: a hero fewer, a higher highest
    // chapter, or both careers guided before. The last one alone leaves the check undecided.
    for (const Case& c : {Case{"six of career 1", six, 1, {}, 1, true},
                          Case{"five of career 1", {30001, 30002, 30006, 30007, 30008}, 1, {}, 0, true},
                          Case{"a chapter below the highest", six, 2, {}, 0, true},
                          Case{"every career guided before", six, 1, {2, 1}, 0, false}}) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so neither a decision nor a logged view carries over.
        Build();
        Chapters().SetHighestChapter(c.highest);
        TestSupport::Await(Prepare().ReStarChallenge(1, LevelType::Normal));
        for (int32_t career : c.guidedBefore)
            Run().AddGuideTriggerCareerID(career);
        OwnHeroes(c.owned);
        Check();
        EXPECT_EQ(Prepare().GuideCareerID(), c.guided);
        EXPECT_EQ(GuideViews(), c.guided ? 1u : 0u);
        if (c.guided) {
            EXPECT_EQ(Run().GetHasTriggerGuideCareerIDList(), std::vector<int32_t>{c.guided});
        }

        // Everything fits now: a check that has decided stays as it was.
        Chapters().SetHighestChapter(1);
        // The list is returned by reference, so this empties the run's own record and both careers
        // count as fresh again.
        Run().GetHasTriggerGuideCareerIDList().clear();
        OwnHeroes(six);
        Check();
        // With five heroes the first check decided on none, and it stays at 0 although six are
        // owned now. In the last case nothing was decided, so career 1 is guided at this second
        // check.
        EXPECT_EQ(Prepare().GuideCareerID(), c.decided ? c.guided : 1);
    }
}

} // namespace
} // namespace RunTest
