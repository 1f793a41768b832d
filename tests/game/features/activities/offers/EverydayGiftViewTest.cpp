// The everyday gift screen: a card per child pack with its entries and VIP experience, a purchase
// marking its card, the all-in-one offered only while nothing is bought, and the redraw after
// midnight.
#include <gtest/gtest.h>

#include "game/common/ViewKit.h"
#include "game/features/activities/everydaygift/views/EverydayGiftView.h"
#include "tests/game/features/activities/offers/HomeOffersFixture.h"

namespace HomeOffersTest {
namespace {

class EverydayGiftViewTest : public HomeOffersFixture {
protected:
    EverydayGiftView* OpenView() {
        auto* view = Open<EverydayGiftView>();
        Engine::TestLoop::Frames(3);
        return view;
    }
    static Engine::SceneObject* Card(EverydayGiftView* view, int k) {
        return At(view, "GiftList")->GetTransform()->GetChild(k)->GetSceneObject();
    }
    static std::string CardText(EverydayGiftView* view, int k, const std::string& path) {
        auto* t = ViewKit::Child<Engine::Text>(Card(view, k), path);
        return t ? t->GetText() : "?";
    }
    // The counts of a card's shown reward cells.
    static std::vector<std::string> Counts(EverydayGiftView* view, int k) {
        std::vector<std::string> out;
        Engine::Transform* cells = ViewKit::Child(Card(view, k), "Rewards")->GetTransform();
        for (int i = 0; i < cells->ChildCount(); ++i)
            if (Engine::SceneObject* cell = cells->GetChild(i)->GetSceneObject(); cell->ActiveSelf())
                out.push_back(ViewKit::Child<Engine::Text>(cell, "Views/Num")->GetText());
        return out;
    }
    static bool BuyAllOffered(EverydayGiftView* view) {
        return Shown(view, "BuyAllBtn") && Shown(view, "SpecialOfferTag");
    }
    static void TapBuy(EverydayGiftView* view, int k) {
        auto result = Engine::UITestInput::Tap(*ViewKit::Child(Card(view, k), "BuyBtn"));
        EXPECT_TRUE(result) << result.error;
        Engine::TestLoop::Frames(3);
    }
};

TEST_F(EverydayGiftViewTest, ACardPerChildWithItsEntriesVipExperienceAndPrice) {
    Build();
    auto* view = OpenView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TextAt(view, "ButtomBg (1)/Text"), "每日礼包");
    ASSERT_EQ(At(view, "GiftList")->GetTransform()->ChildCount(), 2);
    EXPECT_EQ(CardText(view, 0, "Frame/Title"), "银两特惠");
    // Idle silver is 0 without the idle income; the last cell is the VIP experience.
    EXPECT_EQ(Counts(view, 0), (std::vector<std::string>{"0", "7", "60"}));
    EXPECT_EQ(Counts(view, 1), (std::vector<std::string>{"30"}))
        << "no reward row: its last cell is not drawn";
    EXPECT_EQ(CardText(view, 0, "BuyBtn/Price"), "<color=#563D1C>￥6</color>");
    EXPECT_EQ(CardText(view, 1, "BuyBtn/Price"), "<color=#563D1C>￥12</color>") << "cents dropped";
    EXPECT_EQ(TextAt(view, "BuyAllBtn/TotalPrice"), "￥18");
    EXPECT_TRUE(BuyAllOffered(view));
}

// Buying child 2 marks its card and withdraws the all-in-one; a second tap buys nothing; after
// midnight the offer is back.
TEST_F(EverydayGiftViewTest, APurchaseMarksItsCardUntilTheNextDay) {
    Build();
    auto* view = OpenView();
    ASSERT_NE(view, nullptr);
    TapBuy(view, 1);
    EXPECT_EQ(Gift().AlreadyBuyChildGift(), std::vector<int32_t>{2});
    EXPECT_EQ(shown.size(), 1u) << "the reward popup";
    EXPECT_EQ(CardText(view, 1, "BuyBtn/Price"), "<color=#454239>已购买</color>");
    EXPECT_EQ(CardText(view, 0, "BuyBtn/Price"), "<color=#563D1C>￥6</color>");
    EXPECT_FALSE(BuyAllOffered(view));
    TapBuy(view, 1);
    EXPECT_EQ(shown.size(), 1u) << "bought today: the card buys nothing";

    SetNow(Local(2026, 12, 29, 0, 0, 5));
    Engine::TestLoop::Seconds(5.5);
    EXPECT_TRUE(Gift().AlreadyBuyChildGift().empty());
    EXPECT_EQ(CardText(view, 1, "BuyBtn/Price"), "<color=#563D1C>￥12</color>");
    EXPECT_TRUE(BuyAllOffered(view));
}

TEST_F(EverydayGiftViewTest, TheAllInOneButtonBuysEveryChild) {
    Build();
    auto* view = OpenView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Tap(view, "BuyAllBtn"));
    Engine::TestLoop::Frames(2);
    EXPECT_EQ((Gift().AlreadyBuyChildGift()), (std::vector<int32_t>{1, 2}));
    for (int k = 0; k < 2; ++k)
        EXPECT_EQ(CardText(view, k, "BuyBtn/Price"), "<color=#454239>已购买</color>") << k;
    EXPECT_FALSE(BuyAllOffered(view));
}

} // namespace
} // namespace HomeOffersTest
