/*
 * Exercises the developer panel from the outside: number parsing, what gets registered in which
 * build, and the effect of the panel's buttons on items, chapters, charges, time and text. The
 * panel cases share a fixture that registers the tools, builds the stages and records level
 * results; they open the panel, type into fields and tap buttons by object path, then read labels,
 * models, the time scale or the captured log. Parsing and panel cases exist only without NDEBUG,
 * the registration case in both kinds of build. Expected texts are compared literally, so
 * rewording a message in the panel means changing it here too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/battle/BattleEvents.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/hud/RegisterHud.h"
#include "game/battle/skills/SkillHelper.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/features/equipment/manuals/CheatsModel.h"
#include "game/features/payment/MallModel.h"
#include "tests/fixtures/content/ShippedContent.h"
#include "tests/game/features/stageviews/StageViewsFixture.h"
#include "tests/support/LogCapture.h"
#include "tools/DeveloperTools.h"
#include "tools/gm/DeveloperEntries.h"
#include "tools/gm/GMView.h"
#include "tools/gm/RegisterDeveloperTools.h"

namespace GMPanel {
namespace {

using Game::Runtime::ConfigManager;
using Game::Runtime::HeroModel;
using Tools::GM::GMView;

#ifndef NDEBUG
// The number rule of every field: empty or not digits only is 0; digits beyond the field's width
// are refused (none).
TEST(GMValueTest, FieldsReadDigitsOnlyAndRefuseNumbersBeyondTheirWidth) {
    struct Case {
        std::string text;
        std::optional<int32_t> value;
        std::optional<int64_t> longValue;
    };
    // The texts sit on both sides of each limit: 2147483647 is the largest int32_t, so one more is
    // refused as value but still read as longValue, and 9223372036854775808 is one past int64_t. A
    // leading minus or space spoils the whole text, giving 0 rather than -5 or 7, while leading
    // zeros are harmless.
    const std::vector<Case> cases = {
        {"", 0, 0},
        {"abc", 0, 0},
        {"12a", 0, 0},
        {"-5", 0, 0},
        {" 7", 0, 0},
        {"0042", 42, 42},
        {"2147483647", 2147483647, 2147483647},
        {"2147483648", std::nullopt, 2147483648},
        {"9223372036854775807", std::nullopt, std::numeric_limits<int64_t>::max()},
        {"9223372036854775808", std::nullopt, std::nullopt},
        {"123456789012345678901234567890", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Tools::GM::GetValue(c.text), c.value) << '"' << c.text << '"';
        EXPECT_EQ(Tools::GM::GetLongValue(c.text), c.longValue) << '"' << c.text << '"';
    }
}

#endif

// A release build registers none of the developer entries. The check runs in a fresh process of
// its own (a death test re-runs the program), so registrations of other cases cannot mask it.
TEST(DeveloperToolsTest, AReleaseBuildRegistersNoneOfTheDeveloperEntries) {
    // This must be set before EXPECT_EXIT runs. A child that was merely forked would inherit the
    // registries as earlier cases left them.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Expectations that fail in the child are not seen by the parent, so the three lookups are
    // folded into one exit code: 0 only if all of them come up empty.
    EXPECT_EXIT(
        {
            Tools::RegisterDeveloperTools(false);
            const bool none = !Lumo::UI::UIViewRegistry::FindByName("GMView") &&
                              !Engine::ComponentRegistry::Find("GMViewController") &&
                              Tools::DeveloperEntries::Names().empty();
            std::exit(none ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    // The parent continues here with its own registries. In a release build the child's verdict is
    // the whole test; a developer build goes on to check that registering with true does add the
    // entries.
    if (!Tools::kDeveloperBuild) return;
    Tools::RegisterDeveloperTools(true);
    EXPECT_NE(Lumo::UI::UIViewRegistry::FindByName("GMView"), nullptr);
    EXPECT_NE(Tools::DeveloperEntries::Find(Tools::DeveloperEntries::kGMView), nullptr);
    EXPECT_NE(Tools::DeveloperEntries::Find(Tools::DeveloperEntries::kBuyProductInGame), nullptr);
}

#ifndef NDEBUG
class GMViewTest : public StageViews::StageViewsTest {
protected:
    void SetUp() override {
        StageViewsTest::SetUp();
        Tools::RegisterDeveloperTools(true);
        pack.sources["role_attr"] = TestSupport::ShippedTable("role_attr").dump(); // the dumps' names
        BuildStages();
        // The event arrives by reference, so a copy is kept; the cases look at it after the
        // sending call has returned.
        architecture->RegisterEvent<Game::Battle::LevelResultEvent>(
            Lumo::Action<const Game::Battle::LevelResultEvent&>(
                [this](const Game::Battle::LevelResultEvent& e) { results.push_back(e); }));
    }
    void TearDown() override {
        // Opening the panel sets the global time scale to 0, and several cases end with it still
        // open. Without this reset the pause would leak into the next case.
        Engine::Time::SetTimeScale(1);
        StageViewsTest::TearDown();
    }
    // The view open with its panel shown (the open button tapped).
    GMView* OpenPanel() {
        // The open button toggles, so it is tapped only while the panel is hidden; a blind tap
        // would close a panel that is already open. This lets a loop call the helper again after a
        // grant has closed the panel. The result is null if the view never appears, which callers
        // assert on.
        Manager()->OpenView<GMView>().Forget();
        GMView* view = WaitForView<GMView>();
        if (view && !Shown(view, "Panel")) Tap(view, "ButtonOpen");
        return view;
    }
    // The path is relative to the panel, whereas Tap takes it from the view's root: the field
    // "Item1/InputField" belongs to the button "Panel/Item1/Button".
    static void Type(GMView* view, const std::string& path, const std::string& text) {
        At(view, "Panel/" + path)->GetComponent<Engine::InputField>()->SetText(text);
    }
    // Reads the label in which buttons report their outcome. Range and battle errors appear in
    // "TxtError" instead, which lies outside the panel.
    static std::string Result(GMView* view) {
        return TextAt(view, "Panel/Scroll View/Viewport/Content/AttrInfo");
    }
    // Level results sent during the case, oldest first.
    std::vector<Game::Battle::LevelResultEvent> results;
};

// Traces visibility and time scale together: the first tap gives shown and 0, the second hidden
// and still 0, the third shown again, and the close button hidden and 1.
TEST_F(GMViewTest, TheOpenButtonPausesEvenWhenItHidesThePanelAndOnlyCloseResumes) {
    Manager()->OpenView<GMView>().Forget();
    GMView* view = WaitForView<GMView>();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(Shown(view, "Panel"));
    ASSERT_TRUE(Tap(view, "ButtonOpen"));
    EXPECT_TRUE(Shown(view, "Panel"));
    EXPECT_EQ(Engine::Time::TimeScale(), 0);
    ASSERT_TRUE(Tap(view, "ButtonOpen"));
    EXPECT_FALSE(Shown(view, "Panel"));
    EXPECT_EQ(Engine::Time::TimeScale(), 0) << "hidden by the open button, still paused";
    ASSERT_TRUE(Tap(view, "ButtonOpen"));
    ASSERT_TRUE(Tap(view, "Panel/ButtonClose"));
    EXPECT_FALSE(Shown(view, "Panel"));
    EXPECT_EQ(Engine::Time::TimeScale(), 1);
    // Each says what it did.
    using TestSupport::LogCapture;
    EXPECT_TRUE(LogCapture::Contains(Engine::LogLevel::Info,
                                     "GMView: the open button shows the panel; the game is paused"));
    EXPECT_TRUE(LogCapture::Contains(Engine::LogLevel::Info,
                                     "GMView: the open button hides the panel; the game is paused"));
    EXPECT_TRUE(LogCapture::Contains(Engine::LogLevel::Info,
                                     "GMView: the close button hides the panel; the game resumes"));
}

TEST_F(GMViewTest, AnOpenPanelSurvivesTheStartOfABattle) {
    GMView* view = OpenPanel();
    ASSERT_NE(view, nullptr);
    Game::Battle::BattleHudViews().CloseAllViewButDeveloperPanel();
    // Two frames pass so that a close carried out after the call would show as well. Comparing
    // pointers then proves that the same view lived on, not that a new one replaced it.
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(Manager()->GetSingletonView<GMView>(), view);
    EXPECT_TRUE(Shown(view, "Panel"));
}

// The count field is left untouched. An empty text reads as 0 under the number rule, yet a grant
// has to treat it as one.
TEST_F(GMViewTest, AnEmptyCountGrantsExactlyOneAndClosesThePanel) {
    GMView* view = OpenPanel();
    ASSERT_NE(view, nullptr);
    const int64_t before = Count(RunTest::kSilver);
    Type(view, "Item1/InputField", std::to_string(RunTest::kSilver));
    ASSERT_TRUE(Tap(view, "Panel/Item1/Button"));
    EXPECT_EQ(Count(RunTest::kSilver), before + 1);
    EXPECT_FALSE(Shown(view, "Panel"));
    EXPECT_EQ(Engine::Time::TimeScale(), 1) << "a grant resumes the battle";
    // The id is cleared by the grant, so it must be typed again before the next one.
    EXPECT_EQ(At(view, "Panel/Item1/InputField")->GetComponent<Engine::InputField>()->GetText(), "");
}

// The log says what was made: a feature keeping its own items may make fewer than were asked.
TEST_F(GMViewTest, TheLogSaysTheCountThatWasMade) {
    using Game::Runtime::ItemExtend;
    using Game::Runtime::ItemHelper;
    constexpr int32_t kEquipType = 1;
    // Makes at most two records whatever is asked: for 5, min(5, 2) runs the loop for i = 0 and 1
    // and yields the ids 1 and 2. The action is kept in a variable because the same one is handed
    // back when unregistering.
    const ItemHelper::AddAction twoAtMost([](int32_t id, int64_t num, bool, std::vector<ItemExtend>* made) {
        for (int32_t i = 0; i < std::min<int64_t>(num, 2); ++i)
            made->push_back(ItemExtend{i + 1, ItemHelper::GetItemCfg(id), 1, false, true});
    });
    ItemHelper::RegisterItemTypeAddAction(kEquipType, twoAtMost);
    struct Case {
        int32_t id;
        const char* count;
        std::string logged;
    };
    // The sword goes through the capped action, so asked and made differ and the log carries both
    // numbers. For silver all 7 are made and the asked part is left out.
    const Case cases[] = {
        {RunTest::kSword, "5", "GMView: granted 2 of item 10001 (5 asked)"},
        {RunTest::kSilver, "7", "GMView: granted 7 of item 1001"},
    };
    for (const Case& c : cases) {
        // Each successful grant hides the panel, so every round has to open it again.
        GMView* view = OpenPanel();
        ASSERT_NE(view, nullptr);
        Type(view, "Item1/InputField", std::to_string(c.id));
        Type(view, "Item1/InputField2", c.count);
        ASSERT_TRUE(Tap(view, "Panel/Item1/Button"));
        EXPECT_TRUE(TestSupport::LogCapture::Contains(Engine::LogLevel::Info, c.logged)) << c.logged;
    }
    // The action was registered through a static function, not through the fixture, so it is
    // withdrawn by hand; later cases would otherwise get two items at most of this type.
    ItemHelper::UnRegisterItemTypeAddAction(kEquipType, twoAtMost);
}

TEST_F(GMViewTest, AnUnknownItemOrANumberBeyondTheFieldGrantsNothing) {
    GMView* view = OpenPanel();
    ASSERT_NE(view, nullptr);
    Type(view, "Item1/InputField", "424242");
    ASSERT_TRUE(Tap(view, "Panel/Item1/Button"));
    EXPECT_EQ(Result(view), "id不存在");
    // Unlike a successful grant, a refused one leaves the panel open for another try.
    EXPECT_TRUE(Shown(view, "Panel"));

    const int64_t before = Count(RunTest::kSilver);
    Type(view, "Item1/InputField", std::to_string(RunTest::kSilver));
    // Twenty digits exceed even int64_t, so the number is refused. That must not be mistaken for
    // an empty count, which would grant one.
    Type(view, "Item1/InputField2", "99999999999999999999");
    ASSERT_TRUE(Tap(view, "Panel/Item1/Button"));
    EXPECT_EQ(Count(RunTest::kSilver), before);
    EXPECT_EQ(TextAt(view, "TxtError"), "数字超出范围");
}

TEST_F(GMViewTest, AChapterOutsideOneToTheMaximumNamesTheMaximumAndChangesNothing) {
    GMView* view = OpenPanel();
    ASSERT_NE(view, nullptr);
    const int32_t highest = Chapters().HighestChapter();
    // The highest chapter here is 2, so 0 lies below the range and 3 above it; the empty text
    // reads as 0 and is refused in the same way.
    for (const char* chapter : {"0", "3", ""}) {
        Type(view, "Item2/InputField", chapter);
        ASSERT_TRUE(Tap(view, "Panel/Item2/Button"));
        EXPECT_EQ(Result(view), "超过最大章节2") << chapter;
        EXPECT_EQ(Chapters().HighestChapter(), highest);
    }
    Type(view, "Item2/InputField", "2");
    ASSERT_TRUE(Tap(view, "Panel/Item2/Button"));
    EXPECT_EQ(Result(view), "章节设置成功");
    EXPECT_EQ(Chapters().HighestChapter(), 2);
    EXPECT_FALSE(Shown(view, "Panel"));
}

TEST_F(GMViewTest, RechargeAddsToTheTotalAndAnUnknownGemAddsNothing) {
    auto mall = std::make_shared<Game::Runtime::MallModel>();
    architecture->RegisterModel(mall);
    GMView* view = OpenPanel();
    ASSERT_NE(view, nullptr);
    Type(view, "Item4/InputField", "30");
    ASSERT_TRUE(Tap(view, "Panel/Item4/Button"));
    // The second tap needs no typing: a recharge keeps both the panel and the field's text, so 30
    // + 30 gives 60.
    ASSERT_TRUE(Tap(view, "Panel/Item4/Button"));
    EXPECT_EQ(Result(view), "当前累计充值CumulativeCharge:60");
    EXPECT_EQ(mall->CumulativeCharge(), 60);

    Type(view, "Item3/InputField", "987654");
    ASSERT_TRUE(Tap(view, "Panel/Item3/Button"));
    EXPECT_EQ(Result(view), "添加失败");
}

// "All resources" grants the bag's resources found by their flags and names what it granted; a
// resource the content lacks (this fixture holds no VIP experience item) is named as missing.
TEST_F(GMViewTest, AllResourcesGrantsTheFlaggedResourcesAndNamesTheMissingOnes) {
    GMView* view = OpenPanel();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Tap(view, "Panel/AllResouccesAddBtn"));
    EXPECT_EQ(Result(view), "银两、元宝、体力、江湖令、铜钱增加：" +
                                Game::Runtime::StaticHelper::LongFormat(1000000000) + "\n没有物品：VipExp");
    for (std::string_view flag : {"Silver", "YuanBao", "JiangHuLing", "Coppers"}) {
        const Game::Runtime::Item* item = Game::Runtime::ItemHelper::GetItemByFlag(flag);
        ASSERT_NE(item, nullptr) << flag;
        // The stock may have held some before, so the total is checked as at least the granted
        // amount, not as equal to it.
        EXPECT_GE(item->LeftNum, 1000000000) << flag;
    }
}

TEST_F(GMViewTest, SkipGuideSendsTheCustomLevelWin) {
    GMView* view = OpenPanel();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Tap(view, "Panel/SkipGuide"));
    // Exactly one event must have been sent, and the check has to stop the case before results[0]
    // is read from an empty list.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].LevelResult, Game::Battle::LevelResult::Win);
    EXPECT_EQ(results[0].LevelType, Game::Battle::LevelType::Custom);
    EXPECT_EQ(CustomFlow().Stage, 2);
}

TEST_F(GMViewTest, TheDropdownCaptionSelectsTheDump) {
    GMView* view = OpenPanel();
    ASSERT_NE(view, nullptr);
    auto* dropdown = At(view, "Panel/DropdownTest")->GetComponent<Engine::Dropdown>();
    ASSERT_EQ(dropdown->Options().size(), 3u);
    EXPECT_EQ(TextAt(view, "Panel/DropdownTest/Label"), "装备_1");
    ASSERT_TRUE(Tap(view, "Panel/PlotButton"));
    EXPECT_EQ(Result(view), "还未穿戴装备");

    dropdown->SetValue(2);
    EXPECT_EQ(TextAt(view, "Panel/DropdownTest/Label"), "侠客_3");
    ASSERT_TRUE(Tap(view, "Panel/PlotButton"));
    std::string expected;
    auto& heroes = *architecture->GetModel<HeroModel>();
    // Rebuilds the dump in table order, skipping attributes the hero model does not hold. The
    // colour tags are written even around an empty info text, but the closing line break is then
    // left out.
    for (const cfg::Role::AttrCfg* row : ConfigManager::Tables()->Attr->DataList()) {
        auto it = heroes.AllAttrsCtrl.AllAttrs().find(row->Key);
        if (it == heroes.AllAttrsCtrl.AllAttrs().end()) continue;
        const std::string info = it->second->Info();
        expected += heroes.AllAttrsCtrl.GetAttrKeyName(row->Key) + "   \u00A0" +
                    std::to_string(it->second->Value()) + " \n<color=#7B6969>" + info + "</color>" +
                    (info.empty() ? "" : "\n");
    }
    EXPECT_EQ(Result(view), expected);
}

// The attribute rows are found by their key (their ID is a row number of its own): 0.05 attack
// and 0.125 HP are named 攻击 and 生命.
TEST_F(GMViewTest, TheManualsDumpNamesEachAttributeByItsRow) {
    architecture->RegisterModel(std::make_shared<Game::Runtime::CheatsModel>());
    auto& manuals = *architecture->GetModel<Game::Runtime::CheatsModel>();
    manuals.AddValue(cfg::Role::AttrType::Attack, 0.05f);
    manuals.AddValue(cfg::Role::AttrType::HP, 0.125f);
    GMView* view = OpenPanel();
    ASSERT_NE(view, nullptr);
    At(view, "Panel/DropdownTest")->GetComponent<Engine::Dropdown>()->SetValue(1);
    ASSERT_TRUE(Tap(view, "Panel/PlotButton"));
    EXPECT_EQ(Result(view), "还未使用秘籍\n攻击   \u00A05\n生命   \u00A012\n");
}

TEST_F(GMViewTest, TheTestSkillOutsideABattleShowsItsErrorForThreeSeconds) {
    GMView* view = OpenPanel();
    ASSERT_NE(view, nullptr);
    const int32_t skill = Game::Battle::SkillHelper::s_TestSkillId;
    Type(view, "Item5/InputField", "110081");
    ASSERT_TRUE(Tap(view, "Panel/Item5/Button"));
    EXPECT_EQ(TextAt(view, "TxtError"), "不在战斗中，设置无效");
    EXPECT_EQ(Game::Battle::SkillHelper::s_TestSkillId, skill);
    // The open panel holds the time scale at 0 throughout, so this wait cannot be counted in
    // scaled time.
    Engine::TestLoop::Seconds(2.5);
    EXPECT_EQ(TextAt(view, "TxtError"), "不在战斗中，设置无效");
    // A new error starts a new wait.
    ASSERT_TRUE(Tap(view, "Panel/Item5/Button"));
    // Now 5 seconds after the first error and 2.5 after the second. Had the first wait of 3
    // seconds kept running, it would have wiped the text at second 3; 0.6 more brings the second
    // wait to 3.1 and clears it.
    Engine::TestLoop::Seconds(2.5);
    EXPECT_EQ(TextAt(view, "TxtError"), "不在战斗中，设置无效");
    Engine::TestLoop::Seconds(0.6);
    EXPECT_EQ(TextAt(view, "TxtError"), "");
}

#endif

} // namespace
} // namespace GMPanel
