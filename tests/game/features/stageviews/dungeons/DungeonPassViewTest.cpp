/*
 * Tests the dungeon pass view: its progress line, level icons, paid tracks, reward claims, and the
 * countdown that ends a season. SetUp replaces the config tables before OpenPass builds the game
 * and walks from the dungeon list to the pass, so table changes made after that call come too late
 * for the build. SetPoints then moves the progress and asks the view to redraw, and Row finds the
 * row to inspect. Purchases go through a mall double that delivers only when told to, and
 * simulated time carries the countdown forward.
 */
#include <gtest/gtest.h>

#include "engine/core/ColorUtility.h"
#include "engine/ui/Image.h"
#include "framework/utils/TimeUtil.h"
#include "game/features/payment/views/OrderBuyView.h"
#include "game/features/stages/views/dungeons/DungeonChallengeOrderView.h"
#include "game/features/stages/views/dungeons/DungeonChallengeView.h"
#include "tests/game/features/stageviews/dungeons/DungeonViewsFixture.h"
#include "tests/support/Matchers.h"

namespace DungeonViews {
namespace {

using Game::Runtime::ChallengeOrderListAdapter;
using Game::Runtime::ChallengeOrderViewsHolder;
using Game::Runtime::DungeonChallengeOrderView;
using Game::Runtime::DungeonChallengeView;

// Pass levels at 0, 60 and 120 points (midpoints 30 and 90); the two paid tracks cost 30 and 68.
inline constexpr const char* kOrders = R"([
 {"Id": 1, "Level": 1, "RequiredExp": 0, "FreeItem": {"Id": 1001, "Num": 1}, "PayItemOne": {"Id": 1002, "Num": 1}, "PayItemTwo": {"Id": 1002, "Num": 2}},
 {"Id": 2, "Level": 2, "RequiredExp": 60, "FreeItem": {"Id": 1001, "Num": 2}, "PayItemOne": {"Id": 1002, "Num": 3}, "PayItemTwo": {"Id": 1002, "Num": 4}},
 {"Id": 3, "Level": 3, "RequiredExp": 120, "FreeItem": {"Id": 1001, "Num": 4}, "PayItemOne": {"Id": 1002, "Num": 5}, "PayItemTwo": {"Id": 1002, "Num": 6}}
])";

class DungeonPassViewTest : public DungeonViewsTest {
protected:
    // The base SetUp runs first because codei18n is parsed and extended here, not written from
    // scratch. Prices are found by following ids across the tables: PackageId 1 leads to pass.low,
    // then to p.low and its 3000 cents; PackageId 2 leads to pass.high, p.high and 6850 cents.
    void SetUp() override {
        DungeonViewsTest::SetUp();
        pack.sources["challengeorder"] = kOrders;
        pack.sources["challengeorderlevel"] =
            R"([{"Id": 1001, "PackageId": 1}, {"Id": 1002, "PackageId": 2}])";
        pack.sources["shop_card"] =
            R"([{"Id": 1, "PackageId": "pass.low"}, {"Id": 2, "PackageId": "pass.high"}])";
        pack.sources["mall_product"] = R"([{"ID": "p.low", "Cents": 3000}, {"ID": "p.high", "Cents": 6850}])";
        pack.sources["mall_mallitem"] =
            R"([{"PackageId": "pass.low", "ProductId": "p.low", "VipExp": {"Id": 1001, "Num": 1}},
          {"PackageId": "pass.high", "ProductId": "p.high", "VipExp": {"Id": 1001, "Num": 1}}])";
        nlohmann::json texts = nlohmann::json::parse(pack.sources["codei18n"]);
        // update replaces keys that exist and keeps the others, so the base texts stay available.
        texts.update(
            nlohmann::json::parse(R"({"BuyBtnDes2": "{}元购买", "FreeGet": "免费", "HasBuyDesc": "已购买",
          "OneKeyGetAll": "一键领取", "BuyOrderLevel": "购买等级", "DunOrderCommonDes": "收益提升{}"})"));
        pack.sources["codei18n"] = texts.dump();
        // Without payments the list hides the pass button, and OpenPass could not tap its way in.
        StaticHelper::IsCanPay = true;
    }

    // The pass opened from the dungeon list.
    DungeonChallengeOrderView* OpenPass() {
        BuildDungeons();
        DungeonFlow().OnClickMainChallengeBtn(0, LevelType::BossChallenge);
        auto* list = WaitForView<DungeonChallengeView>();
        // A list that did not open or a button that cannot be tapped ends in nullptr, which the
        // test's first assertion reports.
        if (!list || !Tap(list, "ViewButtom/ChallengeOrderBtn")) return nullptr;
        return WaitForView<DungeonChallengeOrderView>();
    }
    // Returns nullptr for a row that is not currently visible. Fetch rows again after a redraw,
    // since holders can be reused.
    static Engine::SceneObject* Row(DungeonChallengeOrderView* view, int index) {
        auto* list = At(view, "Root/Bg/Content/List")->GetComponent<ChallengeOrderListAdapter>();
        Engine::ItemViewsHolder* h = list->GetItemViewsHolderIfVisible(index);
        return h ? h->Object() : nullptr;
    }
    // Track 0 is the free one, 1 and 2 are the paid ones. The index is not range-checked, so only
    // 0 to 2 may be passed.
    static const char* CellPath(int track) {
        static const char* paths[] = {"Views/Content/NoPayItemRoot/Item", "Views/Content/PayItemRoot1/Item",
                                      "Views/Content/PayItemRoot2/Item"};
        return paths[track];
    }
    // Takes the total, not an increment: the cases below go down from 200 to 60 as well as up. The
    // event prompts the redraw and the frame lets it finish.
    void SetPoints(int32_t p) {
        Dungeons().SetBuyLevelChallengeOrder(p);
        architecture->SendEvent(Game::Runtime::RefreshChallengeOrderEvent{});
        Engine::TestLoop::Frames(1);
    }
};

TEST_F(DungeonPassViewTest, ProgressLineHalvesFollowThePoints) {
    auto* view = OpenPass();
    ASSERT_NE(view, nullptr);
    // bg tells whether that half exists on the row, shown whether its coloured line is visible.
    // The fill is compared on hidden lines too, where 1 is expected.
    struct Case {
        int32_t points;
        int row;
        const char* part; // "Up" or "Down"
        bool bg, shown;
        float fill;
    };
    // A row's upper half runs from the midpoint before its requirement up to the requirement, the
    // lower half from there to the next midpoint. At 45 points row 1 fills (45 - 30) / (60 - 30) =
    // 0.5 above; at 61 it fills (61 - 60) / (90 - 60) = 1/30 below.
    const Case cases[] = {
        {0, 0, "Up", false, false, 1},   // the first row has no upper half
        {0, 0, "Down", true, false, 1},  // nothing above its own requirement
        {0, 1, "Up", true, false, 1},    // not past the midpoint 30
        {45, 1, "Up", true, true, 0.5f}, // halfway from 30 to 60
        {45, 0, "Down", true, true, 1},  // beyond the midpoint
        {60, 1, "Up", true, true, 1},    // exactly at the requirement: full above ...
        {60, 1, "Down", true, false, 1}, // ... and nothing below
        {61, 1, "Down", true, true, 1.0f / 30}, {60, 2, "Up", true, false, 1},
        {200, 2, "Down", false, false, 1}, // the last row has no lower half
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << " points, row " << c.row << " " << c.part);
        SetPoints(c.points);
        Engine::SceneObject* row = Row(view, c.row);
        ASSERT_NE(row, nullptr);
        const std::string bg = std::string("Views/ChapterIcon/Process") + c.part + "Bg";
        EXPECT_EQ(row->GetTransform()->Find(bg)->GetSceneObject()->ActiveSelf(), c.bg);
        // A missing half has no line worth checking, so the remaining columns of such a case are
        // ignored.
        if (!c.bg) continue;
        Engine::SceneObject* line = row->GetTransform()->Find(bg + "/Process" + c.part)->GetSceneObject();
        EXPECT_EQ(line->ActiveSelf(), c.shown);
        EXPECT_NEAR(line->GetComponent<Engine::Image>()->FillAmount(), c.fill, 1e-5f);
    }

    // Exactly 60 points already count as level 2, and the counter aims at level 3's requirement:
    // 60 / 120 fills half the bar.
    SetPoints(60);
    EXPECT_EQ(TextAt(view, "Root/Bg/Top/OrderLevel"), "2");
    EXPECT_EQ(TextAt(view, "Root/Bg/Top/ProcessText"), "60/120");
    EXPECT_NEAR(At(view, "Root/Bg/Top/ProcessBg/ProcessIcon")->GetComponent<Engine::Image>()->FillAmount(),
                0.5f, 1e-5f);
    const Engine::Color reached = Engine::ColorUtility::TryParseHtmlString("#D76045").value();
    const Engine::Color ahead = Engine::ColorUtility::TryParseHtmlString("#999997").value();
    // The icon takes the reached colour when the points equal the requirement: at 60, row 1 (needs
    // 60) has it and row 2 (needs 120) does not.
    auto tint = [&](int index) {
        return Row(view, index)
            ->GetTransform()
            ->Find("Views/ChapterIcon/Icon")
            ->GetSceneObject()
            ->GetComponent<Engine::Image>()
            ->GetColor();
    };
    EXPECT_THAT(tint(1), TestSupport::ColorEq(reached));
    EXPECT_THAT(tint(2), TestSupport::ColorEq(ahead));
    EXPECT_EQ(TextIn(Row(view, 1), "Views/ChapterIcon/TextNum"), "2");
}

TEST_F(DungeonPassViewTest, TrackBuyButtonsCellsAndTheSeasonReset) {
    auto* view = OpenPass();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TextAt(view, "Root/Bg/Content/OrderCommonTop/TopItem/Text (Legacy)"), "【免费】");
    EXPECT_EQ(TextAt(view, "Root/Bg/Top/DesIcon/Text (Legacy)"), "收益提升1000%");
    EXPECT_FALSE(Shown(view, "Root/Bg/Content/UnLockGo")) << "no paid track bought";
    EXPECT_TRUE(Shown(view, "Root/Bg/Content/OrderCommonTop/TopItem (1)/BtnPrimary"));
    EXPECT_FALSE(Shown(view, "Root/Bg/Content/OrderCommonTop/TopItem (1)/HaveBuyText"));
    // 3000 cents make 30. The other track's 6850 cents would be 68.5, and the fraction is dropped
    // rather than rounded up.
    EXPECT_EQ(TextAt(view, "Root/Bg/Content/OrderCommonTop/TopItem (1)/BtnPrimary/PriceText"), "30元购买");
    EXPECT_EQ(TextAt(view, "Root/Bg/Content/OrderCommonTop/TopItem (2)/BtnPrimary/PriceText"), "68元购买")
        << "the price in whole units";

    // Level 1 is reached at 0 points: its free cell can be claimed, its paid cells are locked.
    Engine::SceneObject* first = Row(view, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(ShownIn(first, std::string(CellPath(0)) + "/Glow"));
    EXPECT_TRUE(ShownIn(first, std::string(CellPath(1)) + "/LockIcon"));
    EXPECT_FALSE(ShownIn(first, std::string(CellPath(1)) + "/Glow"));

    // Buying the first track: the purchase dialog, the payment, then the bought mark.
    ASSERT_TRUE(Tap(view, "Root/Bg/Content/OrderCommonTop/TopItem (1)/BtnPrimary"));
    Seconds(0.5);
    auto dialogs = Manager()->GetViews(typeid(Game::Runtime::OrderBuyView));
    ASSERT_TRUE(dialogs && dialogs->size() == 1u) << "the purchase dialog of the first track";
    Lumo::UI::UIView* dialog = dialogs->front();
    ASSERT_TRUE(Tap(dialog, "Container/Bottom/ButtonGroup/Btn_Confirm"));
    // Confirming only places the order; the track counts as bought after Deliver. The fatal size
    // check protects front() on the next line.
    ASSERT_EQ(mall->purchases.size(), 1u);
    mall->Deliver(mall->purchases.front(), {});
    Engine::TestLoop::Frames(2);
    EXPECT_FALSE(Shown(view, "Root/Bg/Content/OrderCommonTop/TopItem (1)/BtnPrimary"));
    EXPECT_TRUE(Shown(view, "Root/Bg/Content/OrderCommonTop/TopItem (1)/HaveBuyText"));
    EXPECT_TRUE(Shown(view, "Root/Bg/Content/OrderCommonTop/TopItem (2)/BtnPrimary"));
    EXPECT_TRUE(Shown(view, "Root/Bg/Content/UnLockGo"));
    // Looked up again because the delivery redraws the list.
    first = Row(view, 0);
    EXPECT_TRUE(ShownIn(first, std::string(CellPath(1)) + "/Glow")) << "the bought track's reached cell";
    EXPECT_FALSE(ShownIn(first, std::string(CellPath(1)) + "/LockIcon"));
    EXPECT_TRUE(ShownIn(first, std::string(CellPath(2)) + "/LockIcon"));

    // A cell claimed by a tap shows its claimed mark; claim-all takes the rest.
    ASSERT_TRUE(TapObject(first->GetTransform()->Find(CellPath(1))->GetSceneObject()));
    // Level 1 grants one 1002 on the first paid track, so a count of 1 means that single cell was
    // claimed.
    EXPECT_EQ(Count(1002), 1);
    EXPECT_TRUE(ShownIn(Row(view, 0), std::string(CellPath(1)) + "/AcquireIcon"));
    // At 0 points only level 1 is reached. Its first paid cell is already claimed and the second
    // track is locked, leaving just the free cell. The reward screens add up to 3: purchase,
    // tapped cell, claim-all.
    ASSERT_TRUE(Tap(view, "CommenButtom/UnLocktw/GetRewardBtn"));
    EXPECT_EQ(Count(kSilver), 1) << "the free cell of level 1";
    EXPECT_EQ(screens->rewards.size(), 3u) << "the purchase and each claim show what they granted";
    EXPECT_TRUE(ShownIn(Row(view, 0), std::string(CellPath(0)) + "/AcquireIcon"));

    // The buy-level button asks first.
    ASSERT_TRUE(Tap(view, "CommenButtom/UnLocktw/BuyLevelBtn"));
    EXPECT_TRUE(screens->confirm);

    // The time text is written on its own 10 s beat, not at every frame.
    const std::string before = TextAt(view, "Root/Bg/Top/TimeText");
    // The new time would change the text, so finding it unchanged two frames later shows that it
    // waits for its beat. The limit of 11 * 60 frames is eleven seconds at 60 frames a second, one
    // more than the beat needs.
    Dungeons().PosibleRefreshTime = Lumo::Utils::TimeUtil::LocalNow().AddDays(2);
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(TextAt(view, "Root/Bg/Top/TimeText"), before);
    EXPECT_TRUE(Engine::TestLoop::FramesUntil([&] { return TextAt(view, "Root/Bg/Top/TimeText") != before; },
                                              11 * 60));
    EXPECT_EQ(TextAt(view, "Root/Bg/Top/TimeText"), DungeonFlow().RefreshShowTime());

    // The season ends while the list is open: the tracks are given up and both buttons show again.
    Dungeons().PosibleRefreshTime = Lumo::Utils::TimeUtil::LocalNow();
    Seconds(11);
    EXPECT_TRUE(Shown(view, "Root/Bg/Content/OrderCommonTop/TopItem (1)/BtnPrimary"));
    EXPECT_TRUE(Shown(view, "Root/Bg/Content/OrderCommonTop/TopItem (2)/BtnPrimary"));
    EXPECT_FALSE(Shown(view, "Root/Bg/Content/UnLockGo"));
    EXPECT_TRUE(Dungeons().IsHaveEnterCustoms) << "a new season at once";

    ASSERT_TRUE(Tap(view, "BackBtn"));
    EXPECT_EQ(Manager()->GetSingletonView<DungeonChallengeOrderView>(), nullptr);
    EXPECT_NE(Manager()->GetSingletonView<DungeonChallengeView>(), nullptr);
}

} // namespace
} // namespace DungeonViews
