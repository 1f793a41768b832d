// The study ladder: paid studies at the current tier, the draw, the climb or fall, collecting,
// the privileged tier jump and its daily count.
#include <gtest/gtest.h>

#include "tests/game/features/growth/martial/StudyFixture.h"
#include "tests/support/LogCapture.h"

namespace MartialTest {
namespace {

// Cases run against the study world that SetUp builds. A test scripts the random rolls, calls a
// System() handler the way a button would, and then reads the result from Model(), the item
// balances, the recorded toasts and the event counters. Those counters run on within one test, so
// loops that do not rebuild the study compare differences or expect zero.
class StudyLadderTest : public StudyFixture {
protected:
    void SetUp() override {
        StudyFixture::SetUp();
        BuildStudy();
    }
    // Puts the ladder on a tier directly, so a case needs no chain of lucky studies to get there.
    void AtTier(int32_t tier) { Model().SetCurStudyHeroIndex(tier); }
};

TEST_F(StudyLadderTest, AStudyPaysItsTierDrawsABookAndMovesTheLadder) {
    struct Case {
        const char* name;
        int32_t tier;
        // The number of keys varies with the tier: three at tier 0, two at tier 1 and one at tier
        // 2. The highest key wins its quality, so 0.1, 0.9, 0.1 at tier 0 picks the middle one,
        // SSR. The next roll picks among the books of that quality, and the last one decides
        // between climb and fall.
        std::vector<double> rolls; // a key per drawable quality, the book, r
        int32_t book;
        int32_t nextTier;
    };
    const Case cases[] = {
        {"r at UpPre climbs", 0, {0.9, 0.1, 0.1, 0, 0.5}, kNg, 1},
        {"r above UpPre falls to 0", 0, {0.1, 0.9, 0.1, 0, 0.51}, kZfSsr, 0},
        {"second SSR book by the index roll", 0, {0.1, 0.9, 0.1, 0.99, 0.9}, kNz, 0},
        {"UpPre 0 climbs only at r = 0", 1, {0.2, 0.9, 0, 0}, kZfUr, 2},
        {"UpPre 0 falls at any r above 0", 1, {0.9, 0.2, 0, 0.01}, kNg, 0},
        {"the top tier keeps its place on a climb", 2, {0.5, 0, 0.99}, kZfUr, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The study list holds three books, so without this reset the later cases would be refused
        // for a full list.
        Model().ReSetGainBookList();
        AtTier(c.tier);
        SetHave(kSilver, 1000);
        SetHave(kRezozo, 10);
        Rolls(c.rolls);
        // Taken before the click because the counter keeps growing over the cases; only the
        // difference belongs to this one.
        const int spines = events.spine;
        System().OnClickStudyHeroBtn(c.tier);
        // Nothing may be left in the script: a draw that took fewer keys than expected would read
        // the book and climb rolls from the wrong places.
        EXPECT_EQ(rolls->Remaining(), 0u);
        ASSERT_EQ(Model().GetGainBookList().size(), 1u);
        EXPECT_EQ(Model().GetGainBookList()[0].Id, c.book);
        EXPECT_EQ(Model().GetGainBookList()[0].Level, 1);
        EXPECT_EQ(Model().CurStudyHeroIndex, c.nextTier);
        // Model() is the live state and Data() the stored copy, so this fails if the tier moves
        // without being saved.
        EXPECT_EQ(Model().Data().CurStudyHeroIndex, c.nextTier) << "saved";
        // Keeps the tier that was paid for, not the one the ladder moved to.
        EXPECT_EQ(System().LastStudyHeroIndex, c.tier);
        EXPECT_EQ(events.spine, spines + 1);
    }
}

TEST_F(StudyLadderTest, TheNewestBookComesFirstAndEachStudyPaysAndGrantsItsTier) {
    SetHave(kSilver, 1000);
    // The closing 0.9 is above tier 0's UpPre of 0.5, so the ladder stays at 0 and the second
    // click still names the current tier. Two studies at 100 silver take 1000 down to 800.
    Rolls({0.9, 0.1, 0.1, 0, 0.9}); // SR, stays at tier 0
    System().OnClickStudyHeroBtn(0);
    Rolls({0.1, 0.9, 0.1, 0, 0.9}); // SSR
    System().OnClickStudyHeroBtn(0);
    EXPECT_EQ(Model().GetGainBookList()[0].Id, kZfSsr);
    EXPECT_EQ(Model().GetGainBookList()[1].Id, kNg);
    EXPECT_EQ(Have(kSilver), 800);
    EXPECT_EQ(Have(kBroken), 2) << "tier 0 grants a scrap with every study";
    EXPECT_EQ(TakeToasts(), (std::vector<std::string>{"JXToastDes3 绝学残卷x1", "JXToastDes3 绝学残卷x1"}));
    EXPECT_EQ(Model().TotalConsumZHYNum, 0) << "silver is not the element";

    AtTier(2);
    // Exactly one study's price at the top tier, which leaves 0. This third book also fills the
    // last place in the study list.
    SetHave(kRezozo, 3);
    Rolls({0.5, 0, 0.5});
    System().OnClickStudyHeroBtn(2);
    EXPECT_EQ(Have(kRezozo), 0);
    EXPECT_EQ(Model().TotalConsumZHYNum, 3) << "spending of the element is counted";
}

TEST_F(StudyLadderTest, OnlyADrawOfAURBookAsksForAnImmediateUpload) {
    SetHave(kSilver, 1000);
    // Climb roll 0.9 keeps the ladder at tier 0, so the UR study below draws from the same three
    // qualities and only the book differs.
    Rolls({0.1, 0.9, 0.1, 0, 0.9}); // SSR
    System().OnClickStudyHeroBtn(0);
    EXPECT_EQ(Model().UploadRequests, 0);
    Rolls({0.1, 0.1, 0.9, 0, 0.9}); // UR
    System().OnClickStudyHeroBtn(0);
    EXPECT_EQ(Model().GetGainBookList()[0].Id, kZfUr);
    EXPECT_EQ(Model().UploadRequests, 1);
}

TEST_F(StudyLadderTest, ARefusedStudyChangesNothing) {
    struct Case {
        const char* name;
        // Runs after the common reset and before the balances are read, so a case can break one
        // condition without its own setup counting as a change.
        std::function<void()> arrange;
        int32_t tier;
        std::vector<std::string> toasts;
    };
    const Case cases[] = {
        {"study list full",
         [this] {
             for (int i = 0; i < 3; ++i)
                 InStudy(kNg);
         },
         0,
         {"JXToastDes2"}},
        {"not the current tier", [] {}, 1, {"CommonToastDes2"}},
        {"price not covered", [] { SetHave(kSilver, 99); }, 0, {"CommonToastDes1 银两"}},
        {"automatic study runs", [this] { Model().IsAutoStudyHaveOpen = true; }, 0, {"JXToastDes1"}},
        {"no network",
         [this] {
             // This refusal shows no toast; the log entry is announced in advance because the
             // click is expected to write it.
             device->reachability = Engine::NetworkReachability::NotReachable;
             TestSupport::ExpectLog("UIViewInfoAttribute");
         },
         0,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model().ReSetGainBookList();
        // Undoes what an earlier case arranged. A leftover flag or lost network would refuse the
        // next study for the wrong reason.
        Model().IsAutoStudyHaveOpen = false;
        device->reachability = Engine::NetworkReachability::ReachableViaLocalAreaNetwork;
        AtTier(0);
        SetHave(kSilver, 1000);
        c.arrange();
        const int64_t silver = Have(kSilver);
        const size_t listed = Model().GetGainBookList().size();
        System().OnClickStudyHeroBtn(c.tier);
        EXPECT_EQ(Have(kSilver), silver);
        EXPECT_EQ(Model().GetGainBookList().size(), listed);
        EXPECT_EQ(Model().CurStudyHeroIndex, 0);
        EXPECT_EQ(TakeToasts(), c.toasts);
        // No case rebuilds the study, so zero here also covers the clicks of the cases before.
        EXPECT_EQ(events.spine, 0);
    }
}

// A tier weight on a quality that has no books must not take the price for nothing.
TEST_F(StudyLadderTest, TheDrawSkipsQualitiesWithoutBooksAndChargesNothingWhenNoneIsLeft) {
    // The configuration was already loaded by SetUp. The world that reads it is dropped first,
    // then the helpers, and only after that is the source replaced and the study built again.
    architecture.reset();
    ItemHelper::Shutdown();
    ConfigManager::Reset();
    // Weights run N, R, SR, SSR, UR. Tier 0 weighs only N and R, which have no books; tier 1
    // weighs N and UR, so UR alone is left to draw.
    pack.sources["excellentlearngain"] = R"([
     {"Type": "N", "ConsumRes": {"Id": 1001, "Num": 100}, "UpPre": 0.5, "RankProbability": [5, 5, 0, 0, 0]},
     {"Type": "R", "ConsumRes": {"Id": 1001, "Num": 100}, "UpPre": 0.5, "RankProbability": [5, 0, 0, 0, 1]}])";
    BuildStudy();
    SetHave(kSilver, 1000);
    System().OnClickStudyHeroBtn(0);
    EXPECT_EQ(Have(kSilver), 1000) << "N and R have no books";
    EXPECT_TRUE(Model().GetGainBookList().empty());

    AtTier(1);
    // N gets no key although its weight is 5. The 0 takes the first UR book, and 0.9 is above
    // UpPre 0.5, so this is a fall.
    Rolls({0.01, 0, 0.9}); // one key: only UR is drawable, however small its roll
    System().OnClickStudyHeroBtn(1);
    EXPECT_EQ(Have(kSilver), 900);
    ASSERT_EQ(Model().GetGainBookList().size(), 1u);
    EXPECT_EQ(Model().GetGainBookList()[0].Id, kZfUr);
}

TEST_F(StudyLadderTest, AGiftPackDueIsReportedAndTheStudyGoesOn) {
    giftShows = true;
    SetHave(kSilver, 1000);
    Rolls({0.9, 0.1, 0.1, 0, 0.9});
    System().OnClickStudyHeroBtn(0);
    // The question is put once and answered with yes, which leads to one report; the book below
    // shows that the study was not cut short.
    EXPECT_EQ(giftAsked, (std::vector<int32_t>{kGiftTouchJueXueResConSum}));
    EXPECT_EQ(gifts, (std::vector<int32_t>{kGiftTouchJueXueResConSum}));
    EXPECT_EQ(Model().GetGainBookList().size(), 1u);
}

TEST_F(StudyLadderTest, CollectingMovesBooksIntoThePackageOnlyWhenThereIsRoom) {
    const JueXueItem first = InStudy(kNg);
    System().AquireJueXue(first);
    EXPECT_TRUE(Model().GetGainBookList().empty());
    ASSERT_EQ(Model().GetPackage().size(), 1u);
    EXPECT_EQ(Model().GetPackage()[0].OnlyId, first.OnlyId) << "the id stays";
    EXPECT_EQ(events.study, 1);
    EXPECT_EQ(events.equip, 1);
    // The popup still holds its own copy of a book that has left the study list. Collecting must
    // find it there first, or the package would end up with two books of the same id.
    System().AquireJueXue(first); // a stale popup
    EXPECT_EQ(Model().GetPackage().size(), 1u);

    struct Case {
        const char* name;
        int studied, held;
        std::vector<std::string> toasts;
        size_t packageAfter;
    };
    // The package holds five. Three books on top of three would make six, so none is moved, while
    // three on top of two fit exactly. A package that is already full gets a different toast from
    // one that merely has too few places.
    const Case cases[] = {
        {"nothing to collect", 0, 1, {"JXToastDes6"}, 1},
        {"package full", 2, 5, {"JXToastDes4"}, 5},
        {"three books, two places: nothing moves", 3, 3, {"JXToastDes5"}, 3},
        {"all fit", 3, 2, {}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model().ReSetGainBookList();
        Model().GetPackage().clear();
        for (int i = 0; i < c.held; ++i)
            InPackage(kNz);
        for (int i = 0; i < c.studied; ++i)
            InStudy(i == 0 ? kZfUr : kNg);
        System().OnClickAllGetBtn();
        EXPECT_EQ(TakeToasts(), c.toasts);
        EXPECT_EQ(Model().GetPackage().size(), c.packageAfter);
        // The list ends up empty in two ways: everything was collected, which shows no toast, or
        // there was nothing in it to begin with.
        EXPECT_EQ(Model().GetGainBookList().empty(), c.toasts.empty() || c.studied == 0);
    }
    EXPECT_EQ(Model().GetPackage()[0].Id, kZfUr) << "sorted: the UR book first";

    // Relies on the last case above having left the package at five. The single collect is refused
    // too, and the book stays in the study list.
    const JueXueItem late = InStudy(kNg);
    System().AquireJueXue(late);
    EXPECT_EQ(TakeToasts(), (std::vector<std::string>{"JXToastDes4"}));
    EXPECT_EQ(Model().GetGainBookList().size(), 1u);
}

TEST_F(StudyLadderTest, TheTierJumpAsksForPrivilegeAndADailyJumpThenConfirms) {
    struct Case {
        const char* name;
        int32_t level, left;
        std::vector<std::string> toasts;
        bool dialog;
    };
    const Case cases[] = {
        {"privilege below the first that jumps", 1, 2, {"JXToastDes16 2"}, false},
        {"no jump left today", 2, 0, {"JXToastDes15"}, false},
        {"a jump left", 2, 2, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Dropped per case so that the size check counts only this click's dialog; the last case
        // leaves its alert for the checks after the loop.
        study->alerts.clear();
        teQuanLevel = c.level;
        Model().UseGuoHeroRemainCount = c.left;
        System().OnClickLightenGuoHeroBtn();
        EXPECT_EQ(TakeToasts(), c.toasts);
        ASSERT_EQ(study->alerts.size(), c.dialog ? 1u : 0u);
    }
    const auto& alert = *study->alerts[0];
    EXPECT_EQ(alert.title, "TipDesc");
    EXPECT_EQ(alert.content, "50 元宝 2");
    EXPECT_EQ(alert.btnConfirmText, "SureDesc");
    EXPECT_EQ(alert.btnCancelText, "CancelDesc");
    SetHave(kYuanBao, 60);
    // Opening the dialog spends nothing; the confirm does the work: 60 less 50 leaves 10, the
    // count goes from 2 to 1 and the tier from 0 to 1.
    alert.btnConfirmCallback();
    EXPECT_EQ(Model().CurStudyHeroIndex, 1);
    EXPECT_EQ(Model().UseGuoHeroRemainCount, 1);
    EXPECT_EQ(Model().Data().UseGuoHeroRemainCount, 1) << "saved";
    EXPECT_EQ(Have(kYuanBao), 10);
    EXPECT_EQ(events.study, 1);
}

// The jump targets tier count - 2: from there up it would spend a daily jump to stay or fall, and
// a stale second confirm must not drive the count below 0.
TEST_F(StudyLadderTest, TheConfirmedJumpIsRefusedFromTierCountMinusTwoUpAndWithoutJumpsLeft) {
    struct Case {
        const char* name;
        int32_t tier, left;
        int64_t yuanBao;
        std::vector<std::string> toasts;
        int32_t tierAfter;
    };
    // With three tiers the target is tier 1, so only tier 0 can jump. The price is 50, which makes
    // 49 the largest balance that is refused.
    const Case cases[] = {
        {"from tier 0", 0, 1, 50, {}, 1},
        {"at count - 2", 1, 1, 50, {"JXToastDes17"}, 1},
        {"at the top tier", 2, 1, 50, {"JXToastDes17"}, 2},
        {"no jump left", 0, 0, 50, {"JXToastDes15"}, 0},
        {"price not covered", 0, 1, 49, {"CommonToastDes1 元宝"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AtTier(c.tier);
        Model().UseGuoHeroRemainCount = c.left;
        SetHave(kYuanBao, c.yuanBao);
        System().OnClickUseComfirmBtn();
        EXPECT_EQ(TakeToasts(), c.toasts);
        EXPECT_EQ(Model().CurStudyHeroIndex, c.tierAfter);
        // A successful jump shows no toast, so an empty list marks the one case in which price and
        // count are taken.
        const bool done = c.toasts.empty();
        EXPECT_EQ(Have(kYuanBao), done ? c.yuanBao - 50 : c.yuanBao);
        EXPECT_EQ(Model().UseGuoHeroRemainCount, done ? c.left - 1 : c.left);
        // Depends on the tier alone: it stays true at tier 0 even with no jumps left or too little
        // to pay, so callers cannot use it in place of the checks made on confirm.
        EXPECT_EQ(System().CanLightenGuoHero(), Model().CurStudyHeroIndex < 1);
    }
}

// Privilege rows: counts 0, 0, 2, 2, 4 for levels 0 to 4; jumps start at level 2.
TEST_F(StudyLadderTest, APrivilegeRiseCreditsWhatTheNewLevelAddsOverTheLastLevelSeen) {
    struct Case {
        const char* name;
        int32_t from, to;
        int32_t after; // from 7 jumps left
        bool saves;
    };
    // Between two levels that both jump, the difference is added: 3 to 4 gives 7 + (4 - 2) = 9.
    // Coming from a level without jumps, the count is replaced by the new level's own: 1 to 4
    // gives 4, not 11. If nothing is credited, nothing is saved.
    const Case cases[] = {
        {"below the first that jumps", 0, 1, 7, false},
        {"reaching the first that jumps", 1, 2, 2, true},
        {"equal counts", 2, 3, 7, false},
        {"one level", 3, 4, 9, true},
        {"two levels at once", 2, 4, 9, true},
        {"from below to two above", 1, 4, 4, true},
        {"the same level again", 4, 4, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the build, so that the system starts out with this level as the last one
        // seen.
        teQuanLevel = c.from;
        BuildStudy();
        Model().UseGuoHeroRemainCount = 7;
        Model().Save();
        Model().Data().UseGuoHeroRemainCount = -1; // marks what the next save writes
        teQuanLevel = c.to;
        architecture->SendEvent(TeQuanLevelChangeEvent{});
        EXPECT_EQ(Model().UseGuoHeroRemainCount, c.after);
        EXPECT_EQ(Model().Data().UseGuoHeroRemainCount, c.saves ? c.after : -1);
    }
    // Each change counts from the one before.
    teQuanLevel = 2;
    BuildStudy();
    Model().UseGuoHeroRemainCount = 0;
    // Level 3 adds 2 - 2 = 0 and level 4 adds 4 - 2 = 2.
    for (int32_t level : {3, 4}) {
        teQuanLevel = level;
        architecture->SendEvent(TeQuanLevelChangeEvent{});
    }
    EXPECT_EQ(Model().UseGuoHeroRemainCount, 2);
}

TEST_F(StudyLadderTest, TheDailyCountIsPolledAtMostEveryFiveSecondsOfEngineTime) {
    const double day = 1'800'000'000; // a fixed local day
    clock = day;
    teQuanLevel = 4;
    BuildStudy();
    Model().UseGuoHeroRemainCount = 0;
    Model().Save();
    // Two full days ahead is another calendar day whatever the hour of the base time. Moving the
    // server clock does not trigger the poll by itself; only engine time does.
    TimeUtil::SetServerTime(day + 86'400 * 2);
    Engine::TestLoop::Seconds(4.5);
    EXPECT_EQ(Model().UseGuoHeroRemainCount, 0) << "not polled yet";
    Engine::TestLoop::Seconds(1);
    EXPECT_EQ(Model().UseGuoHeroRemainCount, 4) << "a new day: the privilege level's count";
    Model().UseGuoHeroRemainCount = 1;
    // Long enough for another poll to fall due; a refill on that poll would overwrite the 1.
    Engine::TestLoop::Seconds(6);
    EXPECT_EQ(Model().UseGuoHeroRemainCount, 1) << "the same day again";
}

} // namespace
} // namespace MartialTest
