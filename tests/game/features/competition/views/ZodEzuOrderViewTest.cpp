/*
 * Exercises the order pass of the competition: connectors that fill with experience, a track
 * bought through the payment dialog, and the picker for rewards of the player's choice. The
 * fixture writes small linked tables into the pack before OpenPass builds the world, registers the
 * model and system, and opens the view. Tests then change experience through the model plus a
 * refresh event, buy through the fake mall, or enter the picker straight through OrderSystem. The
 * picker's result is written into the loaded level row, which the tests read back.
 */
#include <gtest/gtest.h>

#include "config/tables/passes/PassTables.h"
#include "engine/ui/Image.h"
#include "game/features/competition/KungFuCompetitionModel.h"
#include "game/features/competition/OrderSystem.h"
#include "game/features/competition/views/KungFuZodEzuOrderView.h"
#include "game/features/payment/views/OrderBuyView.h"
#include "tests/fixtures/content/ShippedContent.h"
#include "tests/game/features/stageviews/dungeons/DungeonViewsFixture.h"

namespace ZodEzuViews {
namespace {

using namespace Game::Runtime;

// A track's price as its button shows it, in the shipped text.
std::string Price(const std::string& yuan) {
    // The shipped text carries a "{}" where the amount goes, and the two characters are replaced
    // by it. A text without the mark is returned unchanged.
    std::string text = TestSupport::ShippedText("BuyBtnDes2");
    const size_t at = text.find("{}");
    return at == std::string::npos ? text : text.replace(at, 2, yuan);
}

// Levels at 0, 10 and 20 experience; level 2's first paid reward and level 3's second are chosen
// by the player. Tracks 1001 and 1002 cost 18 and 68.
inline constexpr const char* kOrder = R"([
 {"Id": 11, "Level": 1, "RequiredExp": 0, "FreeItem": {"Id": 1001, "Num": 10}, "PayItemOne": {"Id": 1002, "Num": 1}, "PayItemTwo": {"Id": 1002, "Num": 2}},
 {"Id": 12, "Level": 2, "RequiredExp": 10, "FreeItem": {"Id": 1001, "Num": 20}, "PayItemOne": {"Id": 0, "Num": 1}, "PayItemTwo": {"Id": 1002, "Num": 4}},
 {"Id": 13, "Level": 3, "RequiredExp": 20, "FreeItem": {"Id": 1001, "Num": 30}, "PayItemOne": {"Id": 1002, "Num": 5}, "PayItemTwo": {"Id": 0, "Num": 1}}
])";

// The game's screens, with the item tips noted instead of shown.
class TipsNotedScreens final : public CompetitionScreens {
public:
    // Ids are kept in tap order, repeats included, so a test can compare the whole sequence.
    void ShowTips(int32_t itemId) override { tips.push_back(itemId); }
    std::vector<int32_t> tips;
};

class ZodEzuOrderViewTest : public DungeonViews::DungeonViewsTest {
protected:
    void SetUp() override {
        // The base set-up must run first: codei18n and vertical are parsed below from what the
        // pack already holds, then extended.
        DungeonViewsTest::SetUp();
        RegisterCompetitionViews();
        pack.sources["kungfucompetition_haoxiaorder"] = kOrder;
        // A track reaches its price through a chain of tables: 1001 has package 1, shop_card row 1
        // names "zod.low", the mall item for that leads to "p.low", and the product costs 1899
        // cents. A broken link anywhere leaves the track without its price.
        pack.sources["kungfucompetition_haoxiaorderbuy"] =
            R"([{"Id": 1001, "PackageId": 1}, {"Id": 1002, "PackageId": 2}])";
        pack.sources["shop_card"] =
            R"([{"Id": 1, "PackageId": "zod.low"}, {"Id": 2, "PackageId": "zod.high"}])";
        // 1899 cents must show as 18, so the odd amount checks that the button drops the fraction
        // instead of rounding to 19.
        pack.sources["mall_product"] = R"([{"ID": "p.low", "Cents": 1899}, {"ID": "p.high", "Cents": 6800}])";
        pack.sources["mall_mallitem"] =
            R"([{"PackageId": "zod.low", "ProductId": "p.low", "VipExp": {"Id": 1001, "Num": 1}},
          {"PackageId": "zod.high", "ProductId": "p.high", "VipExp": {"Id": 1001, "Num": 1}}])";
        nlohmann::json texts = nlohmann::json::parse(pack.sources["codei18n"]);
        // The update adds the four shipped texts and keeps the entries already in the source;
        // assigning the source outright would lose them.
        texts.update(nlohmann::json::parse(TestSupport::ShippedTexts(
            {"BuyBtnDes2", "GrowthUpToastDes1", "KungFuToastDes8", "ArtifactVDes16"})));
        pack.sources["codei18n"] = texts.dump();
        nlohmann::json vertical = nlohmann::json::parse(pack.sources["vertical"]);
        // These are the two pieces the picker offers. Their counts differ, 1 and 3, to cover a
        // cell without a count and one with it.
        vertical.update(nlohmann::json::parse(
            R"({"SelfSelectArtifactList": [{"Id": 50001, "Num": 1}, {"Id": 50002, "Num": 3}]})"));
        pack.sources["vertical"] = vertical.dump();
        StaticHelper::IsCanPay = true;
    }
    void TearDown() override {
        DungeonViewsTest::TearDown();
        // The screens are registered with a service outside the fixture, so they are taken out
        // here and do not carry over into the next test.
        CompetitionServices::SetScreens(nullptr);
    }
    // The screens, model and system are registered before the view is opened, since the view works
    // with them. Changes to the pack's tables belong before this call. Callers must check the
    // result for null.
    KungFuZodEzuOrderView* OpenPass() {
        BuildDungeons();
        competitionScreens = std::make_shared<TipsNotedScreens>();
        CompetitionServices::SetScreens(competitionScreens);
        architecture->RegisterModel(std::make_shared<KungFuCompetitionModel>());
        architecture->RegisterSystem(std::make_shared<OrderSystem>());
        Manager()->OpenView<KungFuZodEzuOrderView>().Forget();
        return WaitForView<KungFuZodEzuOrderView>();
    }
    std::shared_ptr<TipsNotedScreens> competitionScreens;
    KungFuCompetitionModel& Competition() { return *architecture->GetModel<KungFuCompetitionModel>(); }
    // Sets the total, it does not add to it, so a test may also go down, as from 16 to 10. The
    // event makes the open view redraw and the frame lets that happen before the checks.
    void SetExp(int32_t exp) {
        Competition().SetZodEzuOrderExpNumValue(exp);
        architecture->SendEvent(RefreshZodEzuoOrderViewEvent{});
        Engine::TestLoop::Frames(1);
    }
    // The index counts rows from 0, so level 2 is row 1. Only a row the list currently shows has a
    // holder; for others the result is null.
    static Engine::SceneObject* Row(KungFuZodEzuOrderView* view, int index) {
        auto* list = At(view, "Root/Bg/Content/List")->GetComponent<KungFuZodEzuOrderListAdapter>();
        Engine::ItemViewsHolder* h = list->GetItemViewsHolderIfVisible(index);
        return h ? h->Object() : nullptr;
    }
    // Index 0 is the free reward, 1 the first paid one and 2 the second. Other indexes are outside
    // the array.
    static std::string Cell(int index) {
        static const char* paths[] = {"Views/Content/NoPayItemRoot/Item", "Views/Content/PayItemRoot1/Item",
                                      "Views/Content/PayItemRoot2/Item"};
        return paths[index];
    }
    // Walks the whole purchase of the first track: tap the price, confirm in the one open dialog,
    // deliver the recorded purchase, then run two frames for the view to update. It returns false
    // at the first step that fails. Because it expects exactly one recorded purchase, it suits a
    // test that has bought nothing before.
    bool BuyLow(KungFuZodEzuOrderView* view) {
        if (!Tap(view, "Root/Bg/Content/OrderCommonTop/TopItem (1)/BtnPrimary")) return false;
        Seconds(0.5);
        auto dialogs = Manager()->GetViews(typeid(OrderBuyView));
        if (!dialogs || dialogs->size() != 1u) return false;
        if (!Tap(dialogs->front(), "Container/Bottom/ButtonGroup/Btn_Confirm")) return false;
        if (mall->purchases.size() != 1u) return false;
        mall->Deliver(mall->purchases.front(), {});
        Engine::TestLoop::Frames(2);
        return true;
    }
};

TEST_F(ZodEzuOrderViewTest, ConnectorsFillFromTheMidpoints) {
    auto* view = OpenPass();
    ASSERT_NE(view, nullptr);
    SetExp(16);
    struct Case {
        int row;
        const char* part;
        bool bg, shown;
        float fill;
    };
    // The line between two levels is split at its midpoint: the lower part of one row covers the
    // first half and the upper part of the next row the second. With thresholds 0, 10 and 20 the
    // midpoints are 5 and 15.
    const Case cases[] = {
        {0, "Up", false, false, 1},  // the first row has no upper connector
        {0, "Down", true, true, 1},  // 16 is past the midpoint 5
        {1, "Up", true, true, 1},    // reached
        {1, "Down", true, true, 1},  // 16 is past the midpoint 15: full
        {2, "Up", true, true, 0.2f}, // (16 - 15) / (20 - 15)
        {2, "Down", false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " " << c.part);
        Engine::SceneObject* row = Row(view, c.row);
        ASSERT_NE(row, nullptr);
        const std::string bg = std::string("Views/ChapterIcon/Process") + c.part + "Bg";
        EXPECT_EQ(row->GetTransform()->Find(bg)->GetSceneObject()->ActiveSelf(), c.bg);
        // Under a hidden background the line is not looked at, so the last two values of such
        // cases play no part.
        if (!c.bg) continue;
        Engine::SceneObject* line = row->GetTransform()->Find(bg + "/Process" + c.part)->GetSceneObject();
        EXPECT_EQ(line->ActiveSelf(), c.shown);
        EXPECT_NEAR(line->GetComponent<Engine::Image>()->FillAmount(), c.fill, 1e-5f);
    }
    // Exactly 10 completes the stretch from 5 to 10, while the stretch from 10 to 15 has no
    // progress yet and its line is hidden, not drawn empty.
    SetExp(10);
    EXPECT_TRUE(ShownIn(Row(view, 1), "Views/ChapterIcon/ProcessUpBg/ProcessUp"))
        << "exactly at the threshold";
    EXPECT_FALSE(ShownIn(Row(view, 1), "Views/ChapterIcon/ProcessDownBg/ProcessDown"));
    EXPECT_TRUE(ShownIn(Row(view, 1), "Views/Content/PayItemRoot1/AddIcon")) << "a reward of choice";
    // The mark belongs to rewards with Id 0: level 2's second paid reward is a fixed item, level
    // 3's is a free choice.
    EXPECT_FALSE(ShownIn(Row(view, 1), "Views/Content/PayItemRoot2/SelectBg"));
    EXPECT_TRUE(ShownIn(Row(view, 2), "Views/Content/PayItemRoot2/SelectBg"));
}

TEST_F(ZodEzuOrderViewTest, BuyingATrackAndTheSelfSelectCell) {
    auto* view = OpenPass();
    ASSERT_NE(view, nullptr);
    // 12 reaches level 2 at 10 but not level 3 at 20, so payment is the one thing that keeps level
    // 2's paid cells locked.
    SetExp(12);
    EXPECT_FALSE(Shown(view, "Root/Bg/Content/UnLockGo"));
    EXPECT_EQ(TextAt(view, "Root/Bg/Content/OrderCommonTop/TopItem (1)/BtnPrimary/PriceText"), Price("18"));
    EXPECT_EQ(TextAt(view, "Root/Bg/Content/OrderCommonTop/TopItem (2)/BtnPrimary/PriceText"), Price("68"));
    // Before purchase the self-select cell is locked and its tap toasts.
    Engine::SceneObject* level2 = Row(view, 1);
    ASSERT_NE(level2, nullptr);
    EXPECT_TRUE(ShownIn(level2, Cell(1) + "/LockIcon"));
    EXPECT_FALSE(ShownIn(level2, Cell(1) + "/NumText")) << "no count on a reward of choice";
    ASSERT_TRUE(TapObject(level2->GetTransform()->Find(Cell(1))->GetSceneObject()));
    EXPECT_EQ(Toasts().back(), TestSupport::ShippedText("GrowthUpToastDes1"));
    // The locked tap must stop at the toast and leave the picker closed.
    EXPECT_EQ(Manager()->GetSingletonView<ArtifactSelectView>(), nullptr);

    ASSERT_TRUE(BuyLow(view));
    EXPECT_FALSE(Shown(view, "Root/Bg/Content/OrderCommonTop/TopItem (1)/BtnPrimary"));
    EXPECT_TRUE(Shown(view, "Root/Bg/Content/OrderCommonTop/TopItem (1)/HaveBuyText"));
    EXPECT_TRUE(Shown(view, "Root/Bg/Content/OrderCommonTop/TopItem (2)/BtnPrimary"));
    EXPECT_TRUE(Shown(view, "Root/Bg/Content/UnLockGo")) << "one-key claim and buy level";

    // The row is fetched again because the purchase refreshed the list, and a holder may have been
    // replaced.
    level2 = Row(view, 1);
    EXPECT_TRUE(ShownIn(level2, Cell(1) + "/Glow"));
    EXPECT_FALSE(ShownIn(level2, Cell(1) + "/LockIcon"));
    EXPECT_TRUE(ShownIn(level2, Cell(2) + "/LockIcon")) << "the second track is not bought";
    ASSERT_TRUE(TapObject(level2->GetTransform()->Find(Cell(1))->GetSceneObject()));
    EXPECT_NE(WaitForView<ArtifactSelectView>(), nullptr)
        << "a reached, bought reward of choice opens the picker";
}

TEST_F(ZodEzuOrderViewTest, PickerSelectsOneAndConfirmsWithoutOne) {
    auto* view = OpenPass();
    ASSERT_NE(view, nullptr);
    auto& orders = *architecture->GetSystem<OrderSystem>();
    // A reference into the loaded table, not a copy, so a choice written by the picker shows up in
    // it without another lookup. Row 12 is level 2, whose first paid reward starts with Id 0.
    const auto& row = *ConfigManager::Tables()->ZodEzuOrder->GetOrDefault(12);

    // Confirming with nothing chosen closes the picker and toasts.
    orders.EnterArtifactSelect(row, ArtifactSelectType::Low);
    auto* picker = WaitForView<ArtifactSelectView>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(TextAt(picker, "Container/TitleGroup/Txt_Title"), TestSupport::ShippedText("ArtifactVDes16"));
    ASSERT_TRUE(Tap(picker, "Container/ButtonGroup/Btn_Confirm"));
    Seconds(0.5);
    EXPECT_EQ(Manager()->GetSingletonView<ArtifactSelectView>(), nullptr);
    EXPECT_EQ(Toasts().back(), TestSupport::ShippedText("KungFuToastDes8"));
    EXPECT_EQ(row.PayItemOne.Id, 0);

    orders.EnterArtifactSelect(row, ArtifactSelectType::Low);
    picker = WaitForView<ArtifactSelectView>();
    ASSERT_NE(picker, nullptr);
    auto* grid = At(picker, "Container/Grid")->GetComponent<ArtifactSelectGridAdapter>();
    // Looks the holder up at each use and does not test for null, so it is meant for the two cells
    // on screen.
    auto cell = [&](int i) { return grid->GetItemViewsHolderIfVisible(i)->Object(); };
    EXPECT_FALSE(ShownIn(cell(0), "Views/Num")) << "a single piece shows no count";
    EXPECT_EQ(TextIn(cell(1), "Views/Num"), "3");
    ASSERT_TRUE(TapObject(cell(0)->GetTransform()->Find("Views")->GetSceneObject()));
    // The second tap moves the selection: cell 0 loses its icon and cell 1 gains it, so confirming
    // takes 50002.
    ASSERT_TRUE(TapObject(cell(1)->GetTransform()->Find("Views")->GetSceneObject()));
    EXPECT_EQ(competitionScreens->tips, (std::vector<int32_t>{50001, 50002})) << "each tap shows its tips";
    EXPECT_FALSE(ShownIn(cell(0), "Views/SelectIcon")) << "single selection";
    EXPECT_TRUE(ShownIn(cell(1), "Views/SelectIcon"));
    EXPECT_TRUE(ShownIn(cell(1), "Views/Mask"));
    ASSERT_TRUE(Tap(picker, "Container/ButtonGroup/Btn_Confirm"));
    Seconds(0.5);
    EXPECT_EQ(Manager()->GetSingletonView<ArtifactSelectView>(), nullptr);
    EXPECT_EQ(row.PayItemOne.Id, 50002) << "the pick lands in the level's paid reward";
}

} // namespace
} // namespace ZodEzuViews
