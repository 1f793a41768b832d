// The strengthen assistant: the order of the four dimensions (ties in build order, a goal of 0 or
// less counted as met), the bar icons at their thresholds, the screen's sections, texts and jumps,
// the one-time gift report on closing after a lost battle, and the chapter flow's opening.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Slider.h"
#include "game/common/CommonView.h"
#include "game/features/growth/advice/StrengthenAssistantServices.h"
#include "game/features/growth/advice/StrengthenAssistantSystem.h"
#include "game/features/growth/advice/StrengthenAssistantView.h"
#include "game/features/growth/heroes/views/RoleView.h"
#include "game/features/growth/heroes/views/UpGradeView.h"
#include "game/features/stages/dungeons/DungeonSystem.h"
#include "tests/fixtures/growth/HeroViewsFixture.h"

namespace HeroViews {
namespace {

using Game::Runtime::JumpToTargetViewEvent;
using Game::Runtime::RecordGiftProgressEvent;
using Game::Runtime::StrengthenAssistantServices;
using Game::Runtime::StrengthenAssistantSystem;
using Game::Runtime::StrengthenAssistantView;
using Game::Runtime::StrengthenAssistantViewParam;
using Game::Runtime::StrengthenType;
using Game::Runtime::ViewType;

// The assistant with the player's four values fixed, in the order Equip, XiuWei, Cheats, Hero.
class FixedValues final : public StrengthenAssistantSystem {
public:
    // Indexed by the enum's number, so the array has to stay in the enum's order: {5, 4, 12.5, 12}
    // reads as Equip 5, XiuWei 4, Cheats 12.5 and Hero 12.
    std::array<float, 4> values{};
    // Replaces the lookup of the player's value and nothing else; the goals, ratios and sorting
    // under test are still those of the base system.
    float ValueOf(StrengthenType type) const override { return values[static_cast<size_t>(type)]; }
};

// Ends in a slash so a section's name can be added directly, as in "Hero/Progress".
const std::string kContent = "Center/Scroll View/Viewport/Content/";

// A case first sets the goals, if the default ones don't suit, then calls World, which builds the
// game with those goals and the fixed values, and then opens the screen. Tab switches and gift
// reports are collected in lists for the case to read.
class StrengthenAssistantTest : public HeroViewsTest {
protected:
    // The base fixture fills the text table first; the assistant's keys are added to that JSON, so
    // the other screens keep their texts. The default goals are 10, 5, 10 and 20 for chapter 1.
    void SetUp() override {
        HeroViewsTest::SetUp();
        nlohmann::json texts = nlohmann::json::parse(pack.sources["codei18n"]);
        texts["StrengthenAssVDes1"] = "变强助手";
        texts["StrengthenAssVDes2"] = "当前章节：第{}章";
        texts["StrengthenAssVDes17"] = "前往";
        pack.sources["codei18n"] = texts.dump();
        Goals(10, 5, 10, 20);
    }
    void TearDown() override {
        // One case installs a callback that holds a reference to its own local variable. The reset
        // keeps that callback from being called after the case has ended.
        StrengthenAssistantServices::Reset();
        HeroViewsTest::TearDown();
    }
    // Replaces the whole table with a single row, so no other chapter has goals. It changes the
    // pack's source and not loaded tables, which is why it comes before World, or together with a
    // config reset.
    void Goals(int equip, int rank, int cheats, int hero, int chapter = 1) {
        pack.sources["strengthenassistant"] = nlohmann::json::array({{{"Chapter", chapter},
                                                                      {"EquipAveLevel", equip},
                                                                      {"XiuWeiLevel", rank},
                                                                      {"CheatsAveLevel", cheats},
                                                                      {"HeroAveLevel", hero}}})
                                                  .dump();
    }
    // The run's world on chapter 1 with the assistant reading the given values.
    FixedValues& World(std::array<float, 4> values) {
        BuildGrowth();
        Chapters().SetCurrentChapter(1);
        auto assistant = std::make_shared<FixedValues>();
        assistant->values = values;
        // The cast makes the base class the type it is registered under. Registered as
        // FixedValues, it would not be what the screen gets when it asks for
        // StrengthenAssistantSystem.
        architecture->RegisterSystem(std::shared_ptr<StrengthenAssistantSystem>(assistant));
        // Both listeners append, so a case that looks at several jumps or closes in a row has to
        // clear the lists or count on from what is there.
        architecture->RegisterEvent<JumpToTargetViewEvent>(Lumo::Action<const JumpToTargetViewEvent&>(
            [this](const JumpToTargetViewEvent& e) { tabs.push_back(e.Type); }));
        architecture->RegisterEvent<RecordGiftProgressEvent>(Lumo::Action<const RecordGiftProgressEvent&>(
            [this](const RecordGiftProgressEvent& e) { gifts.push_back(e); }));
        return *assistant;
    }
    // Passes a param object with its default content; the chapter flow's case at the end opens the
    // screen with none.
    StrengthenAssistantView* OpenAssistant() {
        return Open<StrengthenAssistantView>(std::make_shared<StrengthenAssistantViewParam>());
    }
    // Each test guards the next, so a view that was never made, not yet initialised or left
    // without its object counts as closed. The last one also catches a view hidden through a
    // parent.
    template <class V> static bool IsOpen() {
        auto* v = Manager()->GetSingletonView<V>();
        return v && v->IsInitialized && v->ViewObject && v->ViewObject->ActiveInHierarchy();
    }
    // The section names under the content root, in sibling order.
    static std::vector<std::string> Sections(StrengthenAssistantView* view) {
        std::vector<std::string> out;
        for (Engine::SceneObject* child : ShownChildren(view, "Center/Scroll View/Viewport/Content"))
            out.push_back(child->name);
        return out;
    }

    std::vector<ViewType> tabs;
    std::vector<RecordGiftProgressEvent> gifts;
};

TEST_F(StrengthenAssistantTest, OrdersTheDimensionsByProgressWithTiesInBuildOrder) {
    struct Case {
        const char* name;
        std::array<int, 4> goals;
        std::array<float, 4> values;
        std::vector<StrengthenType> order;
        std::vector<float> ratios;
    };
    using T = StrengthenType;
    // Goals and values stand in build order, while order and ratios go by resulting position. In
    // the first case the ratios are 5/10, 5/5, 2.5/10 and 20/20, so Cheats leads with 0.25 and
    // XiuWei comes before Hero at 1.0. In the last, 6/5 gives 1.2: ratios aren't capped at 1, and
    // XiuWei ends up behind the goals that merely count as met.
    const Case cases[] = {
        {"the assistant's example",
         {10, 5, 10, 20},
         {5, 5, 2.5f, 20},
         {T::Cheats, T::Equip, T::XiuWei, T::Hero},
         {0.25f, 0.5f, 1.0f, 1.0f}},
        {"all equal keep the build order",
         {10, 10, 10, 10},
         {3, 3, 3, 3},
         {T::Equip, T::XiuWei, T::Cheats, T::Hero},
         {0.3f, 0.3f, 0.3f, 0.3f}},
        // A goal of 0 or less is met: ratio 1, never a division by zero or NaN in the sort.
        {"goals of 0 and below count as met",
         {0, 5, -3, 20},
         {4, 6, 2, 10},
         {T::Hero, T::Equip, T::Cheats, T::XiuWei},
         {0.5f, 1.0f, 1.0f, 1.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Goals(c.goals[0], c.goals[1], c.goals[2], c.goals[3]);
        // Drops the previous round's tables; otherwise the goals just written would stay in the
        // pack unread.
        ConfigManager::Reset();
        FixedValues& assistant = World(c.values);
        auto order = assistant.GetStrengthenDimensionsOrder();
        ASSERT_TRUE(order.has_value());
        ASSERT_EQ(order->size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ((*order)[i].first, c.order[i]) << "position " << i;
            EXPECT_FLOAT_EQ((*order)[i].second, c.ratios[i]) << "position " << i;
        }
        // Takes the world down by hand between rounds. The shared pointer is cleared before the
        // architecture it refers to is destroyed, and the item helper is shut down so the next
        // World starts afresh.
        CommonServices::Architecture() = nullptr;
        architecture.reset();
        ItemHelper::Shutdown();
    }
}

TEST_F(StrengthenAssistantTest, AChapterWithoutGoalsHasNoOrderAndTheScreenClosesItself) {
    // The one row is for chapter 2 while World sets the current chapter to 1, so the lookup finds
    // no goals.
    Goals(10, 5, 10, 20, /*chapter=*/2);
    FixedValues& assistant = World({1, 1, 1, 1});
    EXPECT_FALSE(assistant.GetStrengthenDimensionsOrder().has_value());
    // Opened without waiting for a usable view, since this one is expected to go away; the 30
    // frames cover both its opening and its own close.
    Manager()->OpenView<StrengthenAssistantView>().Forget();
    Engine::TestLoop::Frames(30);
    EXPECT_FALSE(IsOpen<StrengthenAssistantView>());
}

TEST_F(StrengthenAssistantTest, TheBarIconFollowsTheProgressThresholds) {
    struct Case {
        float progress;
        const char* sprite;
    };
    // Below 0.6 gives the third icon, from 0.6 the second and from 0.8 the first, with no upper
    // end. As floats, 0.80000001f, 0.8f and 4/5 are one and the same number.
    const Case cases[] = {
        {0.0f, "Stronger_Bar_1_3"},        {0.5f, "Stronger_Bar_1_3"},        {0.6f, "Stronger_Bar_1_2"},
        {0.79f, "Stronger_Bar_1_2"},       {4.0f / 5.0f, "Stronger_Bar_1_1"}, // 0.800000011920929 > 0.8
        {0.80000001f, "Stronger_Bar_1_1"}, {1.5f, "Stronger_Bar_1_1"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(StrengthenAssistantSystem::BarSprite(c.progress), c.sprite) << c.progress;
    // Takes the division through Ratio as well, so a rounding change there that slipped under the
    // threshold would show up here.
    EXPECT_STREQ(StrengthenAssistantSystem::BarSprite(StrengthenAssistantSystem::Ratio(4, 5)),
                 "Stronger_Bar_1_1")
        << "a rank of 4 against a goal of 5";
}

TEST_F(StrengthenAssistantTest, TheScreenShowsTheSectionsInOrderWithTheirProgress) {
    // Only the goal for Cheats differs from the default: 12.5 of 20 gives 0.625, just above the
    // 12/20 of Hero, so the two must not swap.
    Goals(10, 5, 20, 20);
    World({5, 4, 12.5f, 12});
    auto* view = OpenAssistant();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TextAt(view, "Top/Title"), "变强助手");
    EXPECT_EQ(TextAt(view, "Top/Chapter"), "当前章节：第1章");
    EXPECT_EQ(TextAt(view, kContent + "Hero/ConTypeBg2/JumpToHeroBtn/Text"), "前往");
    // Ratios 0.5, 0.8, 0.625, 0.6.
    EXPECT_EQ(Sections(view), (std::vector<std::string>{"Equip", "Hero", "Cheats", "XiuWei"}));
    struct Row {
        const char* section;
        const char* text;
        const char* sprite;
        float slider;
    };
    const Row rows[] = {
        {"Equip", "5/10", "Stronger_Bar_1_3", 0.5f},
        {"XiuWei", "4/5", "Stronger_Bar_1_1", 0.8f},
        {"Cheats", "12.5/20", "Stronger_Bar_1_2", 0.625f},
        {"Hero", "12/20", "Stronger_Bar_1_2", 0.6f},
    };
    // Text, icon and slider hang below the same Progress node and must agree. The text keeps a
    // fraction where there is one, "12.5/20", and shows whole values without a decimal part,
    // "5/10".
    for (const Row& r : rows) {
        SCOPED_TRACE(r.section);
        const std::string base = kContent + r.section + "/Progress";
        EXPECT_EQ(TextAt(view, base + "/AveLevel"), r.text);
        EXPECT_EQ(SpriteAt(view, base + "/Icon"), r.sprite);
        auto* slider = At(view, base)->GetComponent<Engine::Slider>();
        ASSERT_NE(slider, nullptr);
        EXPECT_FLOAT_EQ(slider->Value(), r.slider);
    }
}

TEST_F(StrengthenAssistantTest, TheExampleGoalsPutTheManualsFirstAndTheRankBeforeTheHeroesOnTheTie) {
    World({5, 5, 2.5f, 20}); // goals 10, 5, 10, 20
    auto* view = OpenAssistant();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Sections(view), (std::vector<std::string>{"Cheats", "Equip", "XiuWei", "Hero"}));
    EXPECT_EQ(TextAt(view, kContent + "Cheats/Progress/AveLevel"), "2.5/10");
    // Cheats stands at 2.5/10, under the 0.6 threshold; Hero at 20/20 has the top icon although it
    // is last in the list.
    EXPECT_EQ(SpriteAt(view, kContent + "Cheats/Progress/Icon"), "Stronger_Bar_1_3");
    EXPECT_EQ(SpriteAt(view, kContent + "Hero/Progress/Icon"), "Stronger_Bar_1_1");
}

TEST_F(StrengthenAssistantTest, AGoalOfZeroShowsAsMetAndTiesWithTheOtherMetGoalsInBuildOrder) {
    Goals(0, 5, 10, 20);
    World({4, 5, 2.5f, 20});
    auto* view = OpenAssistant();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Sections(view), (std::vector<std::string>{"Cheats", "Equip", "XiuWei", "Hero"}));
    // The text prints the goal as it is in the table, while the icon and the slider go by the
    // ratio of 1 that a goal of 0 gets.
    EXPECT_EQ(TextAt(view, kContent + "Equip/Progress/AveLevel"), "4/0");
    EXPECT_EQ(SpriteAt(view, kContent + "Equip/Progress/Icon"), "Stronger_Bar_1_1");
    EXPECT_FLOAT_EQ(At(view, kContent + "Equip/Progress")->GetComponent<Engine::Slider>()->Value(), 1.0f);
}

TEST_F(StrengthenAssistantTest, EveryJumpOpensItsTargetSwitchesTheTabWhereItHasOneAndCloses) {
    struct Case {
        const char* button;
        // The tab switches expected from the jump; an empty list means that the jump must not send
        // any.
        std::vector<ViewType> tabs;
    };
    const Case cases[] = {
        {"Hero/ConTypeBg2/JumpToHeroBtn", {ViewType::XiaKe}},
        {"XiuWei/ConTypeBg1/JumpToXiuWeiBtn", {}},
        {"Equip/ConTypeBg3/JumpToEquipBtn", {ViewType::Equip}},
        {"Cheats/ConTypeBg1/JumpToShopBtn", {ViewType::Shop}},
        {"Cheats/ConTypeBg2/JumpToCheatsBtn", {}},
    };
    World({5, 5, 2.5f, 20});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        tabs.clear();
        auto* view = OpenAssistant();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(Tap(view, kContent + c.button));
        Engine::TestLoop::Frames(30);
        EXPECT_EQ(tabs, c.tabs);
        EXPECT_FALSE(IsOpen<StrengthenAssistantView>());
        // Closes whatever the jump has opened, so the next round starts from no open screen.
        Manager()->CloseAllView({}, true);
        Engine::TestLoop::Frames(2);
    }
    // The hero and rank screens are part of this build: their jumps opened them.
    tabs.clear();
    // The loop above only shows that the assistant closes; from here on the target screens
    // themselves are awaited.
    ASSERT_TRUE(Tap(OpenAssistant(), kContent + "Hero/ConTypeBg2/JumpToHeroBtn"));
    EXPECT_NE(WaitForView<Game::Runtime::RoleView>(), nullptr);
    Manager()->CloseAllView({}, true);
    Engine::TestLoop::Frames(2);
    ASSERT_TRUE(Tap(OpenAssistant(), kContent + "XiuWei/ConTypeBg1/JumpToXiuWeiBtn"));
    EXPECT_NE(WaitForView<Game::Runtime::UpGradeView>(), nullptr);
}

TEST_F(StrengthenAssistantTest, TheFirstCloseAfterALostBattleReportsTheGiftOnceWhenItWouldShow) {
    World({5, 5, 2.5f, 20});
    bool giftShows = false;
    // Captured by reference, so the case can change the answer later without installing the
    // callback again.
    StrengthenAssistantServices::Neighbours().IsFirstFailureGiftShow = [&giftShows] { return giftShows; };
    // A failed ASSERT inside the lambda ends this one close and not the whole case, so the checks
    // after the call still run.
    auto closeOnce = [this] {
        auto* view = OpenAssistant();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(Tap(view, "Top/BackBtn"));
        Engine::TestLoop::Frames(30);
        ASSERT_FALSE(IsOpen<StrengthenAssistantView>());
    };

    closeOnce(); // from home: no flag
    EXPECT_TRUE(gifts.empty());

    Flow().IsCanShowGift = true; // lost, but the gift would not show
    closeOnce();
    EXPECT_FALSE(Flow().IsCanShowGift) << "the first close clears the flag either way";
    EXPECT_TRUE(gifts.empty());

    Flow().IsCanShowGift = true;
    giftShows = true;
    closeOnce();
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_EQ(gifts[0].Type, 6);
    EXPECT_EQ(gifts[0].Num, 0);
    // The gift would still show, but the close before has used up the flag, and that alone keeps a
    // second report away.
    closeOnce();
    EXPECT_EQ(gifts.size(), 1u) << "a second close reports nothing";
}

TEST_F(StrengthenAssistantTest, TheChapterFlowsDefaultScreensOpenTheAssistantWithoutAParam) {
    World({5, 5, 2.5f, 20});
    Game::Runtime::CommonCombatPrepareScreens screens;
    auto open = screens.OpenStrengthenAssistant();
    // Waits for the flow's opening task to finish, so the view looked up next has been through its
    // setup.
    TestSupport::Await(open);
    auto* view = Manager()->GetSingletonView<StrengthenAssistantView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsInitialized);
    EXPECT_EQ(view->Param, nullptr);
}

} // namespace
} // namespace HeroViews
