// The common rewards popup and the exchange popup on their game templates.
#include <gtest/gtest.h>

#include "engine/anim/AnimationState.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextAnchor.h"
#include "game/features/shop/views/RewardItemView.h"
#include "tests/game/common/CommonViewFixture.h"

namespace ShopTest {
namespace {

using namespace Game::Runtime;

// Opens the real popup and reads the result back from its scene objects, so the checks cover the
// template's paths as well as the view's code. A renamed node in the template breaks the helpers
// here.
class RewardItemViewTest : public CommonTest::CommonViewTest {
protected:
    void SetUp() override {
        CommonViewTest::SetUp();
        RegisterRewardViews();
        // One UR2 equipment more than the common items.
        nlohmann::json items = nlohmann::json::parse(logic.pack.sources["items_item"]);
        // The row goes into the source text before logic.Start(), so that the item is known by the
        // time a popup asks for it.
        items.push_back({{"ID", 10004}, {"Name", "宝剑"}, {"Type", 1}, {"Quality", "UR2"}});
        logic.pack.sources["items_item"] = items.dump();
        logic.Start();
    }
    // Keeps the order and repeated ids: two pairs of 1001 stay two entries.
    static std::vector<ItemExtend> Entries(std::vector<std::pair<int32_t, int64_t>> list) {
        std::vector<ItemExtend> out;
        for (auto [id, n] : list)
            out.push_back(ItemExtend{id, ItemHelper::GetItemCfg(id), n, false});
        return out;
    }
    RewardItemView* OpenRewards(std::vector<ItemExtend> rewards,
                                std::function<void()> closeAction = nullptr) {
        auto param = std::make_shared<RewardItemViewParam>();
        param->Rewards = std::move(rewards);
        param->CloseAction = std::move(closeAction);
        RewardItemView* view = Open<RewardItemView>(param);
        // Lets the opening and the first layout run, so the cells exist when a test reads them.
        // The result may be null, which the tests assert before using it.
        Seconds(0.2);
        return view;
    }
    static RewardItemGridAdapter* Grid(RewardItemView* view) {
        return view->ViewObject->GetTransform()
            ->Find("Grid")
            ->GetSceneObject()
            ->GetComponent<RewardItemGridAdapter>();
    }
    // Each visible cell: its number when shown, then "glow" and "star N" when shown.
    static std::vector<std::string> Cells(RewardItemView* view) {
        // A cell reads like "1.5万 glow star 3", or "-" when its number is hidden. Every part
        // depends on whether its object is active, so a text left in a hidden label does not
        // count.
        std::vector<std::string> out;
        Engine::Transform* content = view->ViewObject->GetTransform()->Find("Grid/Viewport/Content");
        for (int i = 0; content && i < content->ChildCount(); ++i) {
            Engine::Transform* cell = content->GetChild(i);
            // An inactive child is no visible cell and would otherwise be listed as an entry.
            if (!cell->GetSceneObject()->ActiveSelf()) continue;
            auto shown = [&](const char* path) { return cell->Find(path)->GetSceneObject()->ActiveSelf(); };
            auto text = [&](const char* path) {
                return cell->Find(path)->GetSceneObject()->GetComponent<Engine::Text>()->GetText();
            };
            std::string s = shown("Views/Num") ? text("Views/Num") : "-";
            if (shown("Views/SsrGlow")) s += " glow";
            if (shown("Views/Star")) s += " star " + text("Views/Star/Num");
            out.push_back(s);
        }
        return out;
    }
    std::vector<RewardItemView*> Shown() {
        // The result is optional: with no view of this type it may hold no list at all, which is
        // returned as an empty vector.
        auto views = Manager()->GetViews(typeid(RewardItemView));
        std::vector<RewardItemView*> out;
        if (views)
            for (auto* v : *views)
                out.push_back(static_cast<RewardItemView*>(v));
        return out;
    }
};

// The boundary is tested from both sides: 5 entries are centred, 6 start at the left.
TEST_F(RewardItemViewTest, FewerThanSixEntriesAreCentredInTheirRow) {
    struct Case {
        size_t entries;
        Engine::TextAnchor alignment;
    };
    for (const Case c : {Case{5, Engine::TextAnchor::UpperCenter}, Case{6, Engine::TextAnchor::UpperLeft}}) {
        // The list is n copies of one pair. The size check below therefore also shows that the
        // popup does not merge equal entries.
        std::vector<std::pair<int32_t, int64_t>> list(c.entries, {1001, 1});
        RewardItemView* view = OpenRewards(Entries(list));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(Grid(view)->childAlignment, c.alignment) << c.entries;
        EXPECT_EQ(Grid(view)->Data.size(), c.entries);
        // Closed at once so the next round opens a popup of its own.
        view->Close(true);
        Seconds(0.2);
    }
}

TEST_F(RewardItemViewTest, CellsShowCountGlowAndStarByItem) {
    // Silver 1 and 2, an SR equipment, an SSR hero, a UR2 and a UR3 equipment, in the given order.
    RewardItemView* view =
        OpenRewards(Entries({{1001, 1}, {1001, 2}, {10002, 1}, {30003, 1}, {10004, 1}, {10003, 15000}}));
    ASSERT_NE(view, nullptr);
    // The rules read off the cells: a count of 1 is hidden, SR has no glow, SSR and above has it,
    // and UR2 and UR3 add a star with their number. 15000 is shortened to 1.5万.
    EXPECT_EQ(Cells(view),
              (std::vector<std::string>{"-", "2", "-", "- glow", "- glow star 2", "1.5万 glow star 3"}));
    Engine::SkeletonGraphic* title = view->ViewObject->GetTransform()
                                         ->Find("Title")
                                         ->GetSceneObject()
                                         ->GetComponent<Engine::SkeletonGraphic>();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->GetSceneObject()->ActiveSelf());
    ASSERT_NE(title->GetAnimationState()->GetCurrent(0), nullptr);
    EXPECT_EQ(title->GetAnimationState()->GetCurrent(0)->AnimationName(), "PGFX_105");
    // The title plays once and does not repeat while the popup stays open.
    EXPECT_FALSE(title->GetAnimationState()->GetCurrent(0)->loop);
}

TEST_F(RewardItemViewTest, TheCloseActionRunsOnceAfterTheClose) {
    int runs = 0;
    bool openAtRun = true;
    // The lambda takes view by reference before it has a value. It must not run during the open,
    // when the pointer is not yet set, which the check for 0 runs also covers.
    RewardItemView* view = OpenRewards(Entries({{1001, 5}}), [&] {
        ++runs;
        auto* group = view->ViewObject->GetComponent<Engine::CanvasGroup>();
        // A missing group counts as still open, so the check below cannot pass just because the
        // component was not found.
        openAtRun = !group || group->Alpha() > 0;
    });
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(runs, 0) << "not at the open";
    // A tap on the mask and a second close follow each other before the fade ends. Together they
    // may run the action once, or whatever the caller does on close would happen twice.
    view->OnClickMaskArea();
    view->Close();
    Seconds(0.5);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(openAtRun) << "the view's own close (its fade to 0) ran first";
    EXPECT_TRUE(Shown().empty());
}

// The caller hands plain entries to the callback kept in CommonServices and never names the view
// class.
TEST_F(RewardItemViewTest, GrantedItemsOfTheCommonLayerOpenThisPopup) {
    CommonServices::ShowRewardItems()(Entries({{1001, 3}}));
    Seconds(0.3);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Cells(Shown().front()), (std::vector<std::string>{"3"}));
}

// Takes over the set-up and helpers of the rewards fixture. The rewards tests are not run again,
// as TEST_F ties a test to the class it names.
class CommonExchangeItemViewTest : public RewardItemViewTest {
protected:
    CommonExchangeItemView* OpenExchange(std::shared_ptr<CommonExchangeItemViewParam> param) {
        CommonExchangeItemView* view = Open<CommonExchangeItemView>(param);
        Seconds(0.2);
        return view;
    }
    std::string TextAt(Lumo::UI::UIView* view, const char* path) {
        return At(view, path)->GetComponent<Engine::Text>()->GetText();
    }
};

// Neither button text is set here, so the defaults show: 确定 on the confirm button, and a visible
// cancel button.
TEST_F(CommonExchangeItemViewTest, ConfirmRunsTheActionThenCloses) {
    auto param = std::make_shared<CommonExchangeItemViewParam>();
    param->Title = "兑换";
    param->ItemId = 1002;
    param->ItemNum = 3;
    param->Desc = "花费元宝";
    int confirmed = 0;
    param->ConfirmAction = [&] { ++confirmed; };
    CommonExchangeItemView* view = OpenExchange(param);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TextAt(view, "Panel/Title"), "兑换");
    EXPECT_EQ(TextAt(view, "Panel/ItemBg/Num"), "3");
    EXPECT_TRUE(At(view, "Panel/ItemBg/Num")->ActiveSelf());
    EXPECT_EQ(TextAt(view, "Panel/Desc"), "花费元宝");
    EXPECT_EQ(TextAt(view, "Panel/ConfirmBtn/Text"), "确定");
    EXPECT_TRUE(At(view, "Panel/CancelBtn")->ActiveSelf());
    ASSERT_TRUE(Tap(view, "Panel/ConfirmBtn"));
    Seconds(0.5);
    EXPECT_EQ(confirmed, 1);
    // The optional may be empty or hold an empty list, and both mean that the popup is closed.
    EXPECT_FALSE(Manager()
                     ->GetViews(typeid(CommonExchangeItemView))
                     .value_or(std::vector<Lumo::UI::UIView*>{})
                     .size());
}

// No text and an empty text differ: nullopt removes the cancel button, while an empty string keeps
// it. The item fields depend on the item's row, so with id 4242 the number 7 is not written, but
// the description still is.
TEST_F(CommonExchangeItemViewTest, ANullCancelTextHidesCancelAndAnUnknownItemKeepsTheItemFields) {
    struct Case {
        std::optional<std::string> cancel;
        bool cancelShown;
    };
    for (const Case& c : {Case{std::nullopt, false}, Case{std::string(), true}}) {
        auto param = std::make_shared<CommonExchangeItemViewParam>();
        param->ItemId = 4242; // no item row
        param->ItemNum = 7;
        param->Desc = "说明";
        param->CancelBtnDesc = c.cancel;
        CommonExchangeItemView* view = OpenExchange(param);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(At(view, "Panel/CancelBtn")->ActiveSelf(), c.cancelShown);
        EXPECT_EQ(TextAt(view, "Panel/ItemBg/Num"), "") << "left as the template has it";
        EXPECT_EQ(TextAt(view, "Panel/Desc"), "说明");
        // Confirming without a ConfirmAction must still work, and it closes the popup before the
        // next round opens its own.
        ASSERT_TRUE(Tap(view, "Panel/ConfirmBtn"));
        Seconds(0.5);
    }
}

} // namespace
} // namespace ShopTest
