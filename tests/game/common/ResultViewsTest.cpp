#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/SkeletonDataAsset.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/Slider.h"
#include "game/common/CommerceStandIns.h"
#include "game/common/CommonEvents.h"
#include "game/common/CommonResouceAchivedView.h"
#include "game/common/CommonRewardViews.h"
#include "tests/fixtures/ads/FakeAd.h"
#include "tests/game/common/CommonViewFixture.h"
#include "tests/support/LogCapture.h"

namespace CommonTest {
namespace {

// The level kinds by their values.
struct LevelType {
    // These are constants of the game's own type, so they go into a view parameter without a cast.
    // The values are not consecutive: 2 has no name here.
    static constexpr Game::Battle::LevelType Normal{0}, BossChallenge{1}, SweepEnemy{3}, Elite{4}, Custom{5};
};

class ResultViewsTest : public CommonViewTest {
protected:
    void SetUp() override {
        CommonViewTest::SetUp();
        logic.pack.sources["vertical"] = R"({"PermanentCardLiftPercentSweepRewardValue": 0.125})";
        logic.Start();
        ad = std::make_shared<TestSupport::FakeAd>();
        CommonServices::SetAd(ad);
        shop = std::make_shared<StandInShopPrivilege>();
        CommonServices::SetShop(shop);
        battle = std::make_shared<BattleResultInfo>();
        CommonServices::SetBattleResult(battle);
    }
    // A missing node gives "?", so a wrong path shows up as a failed text comparison instead of a
    // null dereference. A node that exists must carry an Engine::Text.
    std::string TextAt(Lumo::UI::UIView* view, const char* path) {
        Engine::SceneObject* o = At(view, path);
        return o ? o->GetComponent<Engine::Text>()->GetText() : "?";
    }
    // False stands for a missing node as well as an inactive one, so a negative check depends on
    // the path being spelled exactly. ActiveSelf is the node's own flag and does not tell whether
    // a parent is hidden.
    bool Shown(Lumo::UI::UIView* view, const char* path) {
        Engine::SceneObject* o = At(view, path);
        return o && o->ActiveSelf();
    }
    // The fill sprite of a bar once its load has arrived.
    std::string Fill(Lumo::UI::UIView* view, const char* bar) {
        // The sprite is assigned after an asynchronous load, so reading it in the same frame as
        // the open would be too early.
        Engine::TestLoop::Frames(2);
        Engine::Sprite* s = At(view, (std::string(bar) + "/Fill Area/Fill").c_str())
                                ->GetComponent<Engine::Image>()
                                ->GetSprite();
        return s ? s->name : "";
    }
    // Reads the entry playing on track 0. An empty string means that there is no animation state
    // yet or that nothing plays on that track.
    std::string Result(Lumo::UI::UIView* view) {
        auto* s = At(view, "Result")->GetComponent<Engine::SkeletonGraphic>();
        Engine::TrackEntry* e = s->GetAnimationState() ? s->GetAnimationState()->GetCurrent(0) : nullptr;
        return e ? e->AnimationName() : "";
    }

    std::shared_ptr<TestSupport::FakeAd> ad;
    std::shared_ptr<StandInShopPrivilege> shop;
    std::shared_ptr<BattleResultInfo> battle;
};

TEST_F(ResultViewsTest, ThePlainPopupPlaysItsTitle) {
    auto* view = Open<CommonFinalAchiveRewardView>(std::make_shared<CommonFinalAchiveRewardViewParam>());
    ASSERT_NE(view, nullptr);
    auto* title = At(view, "Title")->GetComponent<Engine::SkeletonGraphic>();
    Engine::TrackEntry* e = title->GetAnimationState()->GetCurrent(0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->AnimationName(), "PGFX_105");
    EXPECT_FALSE(e->loop);
}

// Each reward popup names itself in the log, not the popup it derives from.
TEST_F(ResultViewsTest, EachRewardPopupLogsItsOwnName) {
    // rfind with position 0 is a prefix test. Together with the ": " after the name, it keeps a
    // message that merely mentions a popup, or a longer name that starts the same way, from
    // counting.
    auto logged = [](const std::string& name) {
        for (const Engine::LogEntry& e : TestSupport::LogCapture::Entries())
            if (e.message.rfind(name + ": ", 0) == 0) return true;
        return false;
    };
    // The open call is stored as a function so that it runs inside the loop, after the log capture
    // has begun, and not while the table is being built.
    struct Case {
        std::string name;
        std::function<Lumo::UI::UIView*()> open;
    };
    const std::vector<Case> cases{
        {"CommonFinalAchiveRewardView",
         [&] {
             return Open<CommonFinalAchiveRewardView>(std::make_shared<CommonFinalAchiveRewardViewParam>());
         }},
        {"CommonAchiveRewardView",
         [&] { return Open<CommonAchiveRewardView>(std::make_shared<CommonFinalAchiveRewardViewParam>()); }},
        {"CommonBattleOverAchiveRewardView",
         [&] {
             return Open<CommonBattleOverAchiveRewardView>(
                 std::make_shared<CommonBattleOverAchiveRewardViewParam>());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before the open, as the popup logs while opening. The checks that the other
        // names are absent also rely on the entries of the previous round being gone.
        TestSupport::LogCapture::Begin();
        ASSERT_NE(c.open(), nullptr);
        EXPECT_TRUE(logged(c.name));
        for (const Case& other : cases) {
            if (other.name != c.name) {
                EXPECT_FALSE(logged(other.name)) << other.name;
            }
        }
        // The popup must be gone before the next round, so that it can add nothing to the next
        // capture.
        Manager()->CloseAllView({}, true);
        Engine::TestLoop::Frames(2);
    }
}

// ---- the get-more popup -------------------------------------------------------------------------

class ResourcePopupTest : public ResultViewsTest {
protected:
    void SetUp() override {
        ResultViewsTest::SetUp();
        ads = std::make_shared<StandInResourceAds>();
        // The second number is the count of ads left. Both items get the same offer because the
        // tests open the popup for either of them.
        ads->offers[1001] = {15000, 2};
        ads->offers[1002] = {15000, 2};
        CommonServices::SetResourceAds(ads);
    }
    // Repeats the figures of the offer in the parameter. The two are separate: changing
    // ads->offers after the open leaves the parameter as it was, which lets a test tell which of
    // them the button press consults.
    CommonResouceAchivedView* OpenFor(int32_t itemId) {
        auto param = std::make_shared<CommonResouceAchivedViewParam>();
        param->itemID = itemId;
        param->num = 15000;
        param->times = 2;
        return Open<CommonResouceAchivedView>(param);
    }
    // GetViews returns an optional list, and both no list and an empty list mean that the popup is
    // closed.
    bool IsOpen() {
        auto views = Manager()->GetViews(typeid(CommonResouceAchivedView));
        return views && !views->empty();
    }
    std::shared_ptr<StandInResourceAds> ads;
};

TEST_F(ResourcePopupTest, ShowsTheOfferAndPaysOutAnAd) {
    auto* view = OpenFor(1001);
    ASSERT_NE(view, nullptr);
    Seconds(0.2);
    EXPECT_EQ(TextAt(view, "Bg/Title"), "银两获取途径");
    EXPECT_EQ(TextAt(view, "Bg/Times"), "今日剩余次数：2（2）") << "every {} is replaced";
    // 15000 is above 10000, so it is shown in units of 万: 15000 / 10000 = 1.5.
    EXPECT_EQ(TextAt(view, "Bg/NumText"), "1.5万");
    EXPECT_EQ(TextAt(view, "CommonBtn/Text (Legacy) (1)"), "免费领取");

    ASSERT_TRUE(Tap(view, "CommonBtn"));
    Seconds(0.5);
    EXPECT_EQ(ad->shown, 1);
    // The inventory starts without silver, so exactly 15000 means that the offer was paid once.
    // One of its two ads is used up, which leaves 1.
    EXPECT_EQ(ItemHelper::GetItemByFlag(ItemFlag::Silver)->LeftNum, 15000);
    EXPECT_EQ(ads->offers[1001].times, 1);
    EXPECT_FALSE(IsOpen());
}

// The parameter still says two ads, but the offer says none, so the toast shows that the press
// reads the offer afresh and does so before an ad is started.
TEST_F(ResourcePopupTest, NoAdsLeftAtThePressClosesWithAToast) {
    auto* view = OpenFor(1001);
    ASSERT_NE(view, nullptr);
    ads->offers[1001].times = 0; // watched elsewhere while the popup was open
    ASSERT_TRUE(Tap(view, "CommonBtn"));
    Seconds(0.5);
    EXPECT_EQ(ad->shown, 0);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"今日次数已用完"});
    EXPECT_FALSE(IsOpen());
}

TEST_F(ResourcePopupTest, AnItemWithoutAnOfferPaysNothingAndSaysSo) {
    // With no entry for the item the popup still opens, since its texts can come from the
    // parameter. The press then takes the same path as an offer with no ads left.
    ads->offers.clear();
    auto* view = OpenFor(1001);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Tap(view, "CommonBtn"));
    Seconds(0.5);
    EXPECT_EQ(ad->shown, 0);
    EXPECT_EQ(ItemHelper::GetItemByFlag(ItemFlag::Silver)->LeftNum, 0);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"今日次数已用完"});
    EXPECT_FALSE(IsOpen());
}

// A failed ad must neither pay nor close, so the player can try again. The popup is then closed
// from outside by the event, without a tap.
TEST_F(ResourcePopupTest, AFailedAdLeavesItOpenAndTheCloseEventClosesIt) {
    ad->succeed = false;
    auto* view = OpenFor(1002);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Tap(view, "CommonBtn"));
    Seconds(0.5);
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(ItemHelper::GetItemByFlag(ItemFlag::YuanBao)->LeftNum, 0);

    TestArchitecture::Interface()->SendEvent(CloseCommonResouceAchivedViewEvent{});
    Seconds(0.5);
    EXPECT_FALSE(IsOpen());
}

// ---- the battle result ----------------------------------------------------------------------------

class BattleResultTest : public ResultViewsTest {
protected:
    // Look() fills this by position, as do the rows of the case table, so a field added or moved
    // here must be moved in both places.
    struct Seen {
        std::string animation;
        bool levelBar, copper, label, doubleBtn;
        std::string caption;
    };
    // Level and done together describe the outcome: 10 of 10 with done false is a cleared run, 4
    // of 10 with done true is a loss, and 3 of 10 with done false is a won level with more to
    // come. The kill counts are fixed at 30 of 120 and show up on the sweep bar.
    CommonBattleOverAchiveRewardView* OpenResult(int32_t level, int32_t max, bool done,
                                                 Game::Battle::LevelType type) {
        auto param = std::make_shared<CommonBattleOverAchiveRewardViewParam>();
        param->Level = level;
        param->MaxLevel = max;
        param->IsDone = done;
        param->LevelType = type;
        param->CurLevelKillEnemyCount = 30;
        param->CurTargetKillEnemyCount = 120;
        return Open<CommonBattleOverAchiveRewardView>(param);
    }
    // The blank at the end of "Label " belongs to the node's name. Without it the lookup would
    // find nothing and Shown would report false.
    Seen Look(Lumo::UI::UIView* v) {
        return {Result(v),          Shown(v, "Slider"),         Shown(v, "CopperRewardText"),
                Shown(v, "Label "), Shown(v, "CommonBtnD (1)"), TextAt(v, "CommonBtn/Text (Legacy) (1)")};
    }
};

TEST_F(BattleResultTest, TheOutcomeDecidesAnimationBlocksAndCaption) {
    struct Case {
        const char* what;
        int32_t level, max;
        bool done;
        Game::Battle::LevelType type;
        Seen seen;
    };
    // Reaching the last level gives Pass_in, ending before it gives Fail_in, and otherwise the
    // result is Win_in. The label and the double button appear together, for a normal chapter that
    // was cleared or lost after at least one level; a loss at level 0 hides even the level bar.
    // The copper block belongs to a won level while the run goes on.
    const Case cases[] = {
        {"lost in the first level",
         0,
         10,
         true,
         LevelType::Normal,
         {"Fail_in", false, false, false, false, "确定"}},
        {"normal chapter cleared",
         10,
         10,
         false,
         LevelType::Normal,
         {"Pass_in", true, false, true, true, "领取"}},
        {"elite run cleared",
         10,
         10,
         false,
         LevelType::Elite,
         {"Pass_in", true, false, false, false, "领取"}},
        {"boss run cleared",
         5,
         5,
         false,
         LevelType::BossChallenge,
         {"Pass_in", true, false, false, false, "领取"}},
        {"custom level cleared",
         1,
         1,
         false,
         LevelType::Custom,
         {"Pass_in", true, false, false, false, "确定"}},
        {"lost midway", 4, 10, true, LevelType::Normal, {"Fail_in", true, false, true, true, "领取"}},
        {"won a level, run goes on",
         3,
         10,
         false,
         LevelType::Normal,
         {"Win_in", true, true, false, false, "确定"}},
    };
    for (const Case& c : cases) {
        auto* view = OpenResult(c.level, c.max, c.done, c.type);
        ASSERT_NE(view, nullptr) << c.what;
        const Seen s = Look(view);
        EXPECT_EQ(s.animation, c.seen.animation) << c.what;
        EXPECT_EQ(s.levelBar, c.seen.levelBar) << c.what;
        EXPECT_EQ(s.copper, c.seen.copper) << c.what;
        EXPECT_EQ(s.label, c.seen.label) << c.what;
        EXPECT_EQ(s.doubleBtn, c.seen.doubleBtn) << c.what;
        EXPECT_EQ(s.caption, c.seen.caption) << c.what;
        // The view is closed and given time to leave before the next case opens the same type, so
        // that Look() reads a fresh popup.
        view->Close();
        Seconds(0.5);
    }
}

TEST_F(BattleResultTest, AWonLevelShowsItsCoppersAndTheIntroThenLoops) {
    // The three numbers are the base, drop and interest coppers, in that order. They are set
    // before the open because the texts are compared right after it.
    battle->coppers = {120, 35, 8};
    auto* view = OpenResult(3, 10, false, LevelType::Normal);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TextAt(view, "CopperRewardText/Base/Value"), "<color=#4AFD8B>120</color>");
    EXPECT_EQ(TextAt(view, "CopperRewardText/Drop/Value"), "<color=#4AFD8B>35</color>");
    EXPECT_EQ(TextAt(view, "CopperRewardText/Interest/Value"), "<color=#4AFD8B>8</color>");
    // The node name has two blanks before "(3)", and the path must repeat them.
    EXPECT_EQ(TextAt(view, "CopperRewardText/Drop/Label  (3)"), "掉落");
    EXPECT_EQ(TextAt(view, "Slider/ChapterText"), "3/10");
    // The bar is filled by level over maximum: 3 / 10 = 0.3. Being short of full, it takes the
    // "Slider_Fail" sprite although this level was won.
    EXPECT_FLOAT_EQ(At(view, "Slider")->GetComponent<Engine::Slider>()->Value(), 0.3f);
    EXPECT_EQ(Fill(view, "Slider"), "Slider_Fail");
    EXPECT_FALSE(Shown(view, "SweepSlider"));
    EXPECT_FALSE(Shown(view, "DamageStatisticsBtn")) << "no per-hero damage records";

    EXPECT_EQ(Result(view), "Win_in");
    // One second carries the track past the end of the intro, when the looping animation has taken
    // its place on track 0.
    Seconds(1.0); // the intro lasts 0.8 s
    auto* s = At(view, "Result")->GetComponent<Engine::SkeletonGraphic>();
    EXPECT_EQ(s->GetAnimationState()->GetCurrent(0)->AnimationName(), "Win_loop");
    EXPECT_TRUE(s->GetAnimationState()->GetCurrent(0)->loop);
}

TEST_F(BattleResultTest, AFinishedSweepShowsBothBarsAndThePermanentCardLine) {
    // This flag brings up the damage statistics button, which stays hidden in the test above,
    // where the flag is not set.
    battle->hurtInfo = true;
    auto* view = OpenResult(2, 6, true, LevelType::SweepEnemy);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Shown(view, "SweepSlider"));
    EXPECT_EQ(TextAt(view, "SweepSlider/ChapterText"), "30/120");
    EXPECT_TRUE(Shown(view, "DamageStatisticsBtn"));
    EXPECT_EQ(TextAt(view, "DamageStatisticsBtn/Text"), "伤害统计");
    // 0.125 from the pack is shown as 12.5%. The wording and the colour tags depend on the
    // permanent card, which the player does not have yet.
    EXPECT_EQ(TextAt(view, "ForeverCarText"),
              "<color=#FFFFFF>永久卡加成+12.5%   (<color=#FF0910>未激活</color>)</color>");
    view->Close();
    Seconds(0.5);

    // Set between the two opens: the second popup has to pick up the card state when it is opened.
    shop->permanentCard = true;
    view = OpenResult(6, 6, true, LevelType::SweepEnemy);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TextAt(view, "ForeverCarText"),
              "永久卡加成+12.5%   <color=#FFFFFF>(</color>已激活<color=#FFFFFF>)</color>");
    // Each bar picks its sprite from its own progress. Kills stand at 30 of 120, so that bar keeps
    // "Slider_Fail", while 6 of 6 levels gives "Slider_Pass".
    EXPECT_EQ(Fill(view, "SweepSlider"), "Slider_Fail");
    EXPECT_EQ(Fill(view, "Slider"), "Slider_Pass");
}

TEST_F(BattleResultTest, TheDoubleButtonOfANormalChapterDoublesAndLeaves) {
    auto param = std::make_shared<CommonBattleOverAchiveRewardViewParam>();
    param->Level = param->MaxLevel = 10;
    // AddItems grants the items and also records them in RewardList. The inventory therefore holds
    // 40 silver before the popup opens, and doubling grants the recorded 40 once more, which makes
    // 80.
    ItemHelper::AddItems(std::vector<cfg::item::Simple>{{1001, 40}, {2002, 2}}, &param->RewardList);
    int middle = 0;
    param->MiddleAction = [&] { ++middle; };
    auto* view = Open<CommonBattleOverAchiveRewardView>(param);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Tap(view, "CommonBtnD (1)"));
    Seconds(0.5);
    EXPECT_EQ(ItemHelper::GetItemByFlag(ItemFlag::Silver)->LeftNum, 80);
    EXPECT_EQ(ItemHelper::GetItem(2002)->LeftNum, 2) << "kind 80 is not doubled";
    EXPECT_EQ(middle, 1);
}

// Both kill counts keep their defaults, so the fraction would be 0 / 0. The bar has to come out as
// 0; a NaN would fail the float comparison.
TEST_F(BattleResultTest, AnEmptyKillTargetShowsAnEmptyBar) {
    auto param = std::make_shared<CommonBattleOverAchiveRewardViewParam>();
    param->LevelType = LevelType::SweepEnemy;
    param->MaxLevel = 5;
    auto* view = Open<CommonBattleOverAchiveRewardView>(param);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TextAt(view, "SweepSlider/ChapterText"), "0/0");
    EXPECT_FLOAT_EQ(At(view, "SweepSlider")->GetComponent<Engine::Slider>()->Value(), 0.0f);
}

} // namespace
} // namespace CommonTest
