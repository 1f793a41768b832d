/*
 * Opens the login popup on a prepared second day and reads its texts and masks from the scene. The
 * button closes the popup, and the closing makes the claim; once the day is claimed the button
 * leaves the popup open, and closing it grants nothing more. Frames are run after each opening or
 * closing before the result is read.
 */
#include <gtest/gtest.h>

#include "game/common/ViewKit.h"
#include "game/features/activities/sevenday/views/SevenLoginView.h"
#include "tests/game/features/activities/offers/HomeOffersFixture.h"
#include "tests/support/LogCapture.h"

namespace HomeOffersTest {
namespace {

class SevenLoginViewTest : public HomeOffersFixture {};

// Closing the popup claims the day once; after the claim its button only tells so.
TEST_F(SevenLoginViewTest, ClosingThePopupClaimsTheDayOnce) {
    TestSupport::ExpectLog("UIToast");
    Record<SevenLoginModelData>().Day = 2;
    // With today's date Build keeps day 2, so the first cell is a past day and masked.
    Record<SevenLoginModelData>().LoginTime = TimeUtil::LocalNow();
    Build();
    // Starts at zero, so the 20 read later is day 2's reward alone.
    SetCount(kIngot, 0);
    auto* popup = Open<SevenLoginView>();
    ASSERT_NE(popup, nullptr);
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(TextAt(popup, "TopTitle/Text"), "七日登录");
    EXPECT_EQ(TextAt(popup, "Root/GetBtn/Text"), "领取");
    ASSERT_EQ(At(popup, "Root/Days")->GetTransform()->ChildCount(), 6) << "the seventh day is the large cell";
    Engine::SceneObject* day1 = At(popup, "Root/Days")->GetTransform()->GetChild(0)->GetSceneObject();
    Engine::SceneObject* day2 = At(popup, "Root/Days")->GetTransform()->GetChild(1)->GetSceneObject();
    EXPECT_EQ(ViewKit::Child<Engine::Text>(day2, "DayTitle/Text")->GetText(), "第2天");
    EXPECT_EQ(ViewKit::Child<Engine::Text>(day2, "Desc")->GetText(), "元宝×20");
    EXPECT_TRUE(ViewKit::Child(day1, "Mask")->ActiveSelf()) << "a past day";
    EXPECT_FALSE(ViewKit::Child(day2, "Mask")->ActiveSelf());
    EXPECT_EQ(TextAt(popup, "Root/SevenDay/Desc"), "神剑×1");
    ASSERT_TRUE(Tap(popup, "Root/GetBtn"));
    Engine::TestLoop::Frames(30);
    // Null here means the popup is closed, not just hidden behind the reward popup.
    EXPECT_EQ(Manager()->GetSingletonView<SevenLoginView>(), nullptr);
    EXPECT_EQ(CountOf(kIngot), 20);
    EXPECT_EQ(shown.size(), 1u) << "the reward popup";
    popup = Open<SevenLoginView>();
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(TextAt(popup, "Root/GetBtn/Text"), "已领取");
    ASSERT_TRUE(Tap(popup, "Root/GetBtn"));
    EXPECT_NE(Manager()->GetSingletonView<SevenLoginView>(), nullptr) << "claimed: the popup stays";
    // Closes without the button, so the check covers the closing path itself.
    popup->Close(true);
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(CountOf(kIngot), 20) << "a second close grants nothing";
}

} // namespace
} // namespace HomeOffersTest
