/*
 * Opens the manual screen on tables built for the test, presses its buttons and reads texts,
 * colours, sprites and sizes back from the scene objects. SetUp only fills the table sources and
 * installs the replaced services; a test then calls Build to load them and create the
 * architecture, Owned and SetCount to set the state, and OpenOn to show the screen. The tests hold
 * the same records as the model, so a record changed behind the open screen needs a
 * RefreshCheatsViewEvent before the result is read. Objects are found by their scene path, and a
 * failed lookup gives null or a neutral value.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/ColorUtility.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/architecture/LocalArchitecture.h"
#include "framework/resources/ResManager.h"
#include "framework/ui/views/UIAlertView.h"
#include "game/features/equipment/gear/EquipScreens.h"
#include "game/features/equipment/manuals/views/CheatsSkillTipsView.h"
#include "game/features/equipment/manuals/views/CheatsView.h"
#include "tests/fixtures/manuals/ManualWorld.h"
#include "tests/game/common/CommonViewFixture.h"

namespace ManualViewsTest {
namespace {

using namespace Game::Runtime;
using namespace ManualTest;

// The braces are filled at run time, and the toasts are joined from two texts: "{}不足" with the
// coin's or the manual's name, a comma, then "无法升级". The expected strings in the tests are built
// from these entries, so both have to change together.
inline constexpr const char* kViewTexts =
    R"({"UpgradeOneKey": "一键升级", "UpgradeOneKeyDes": "一键升级所有{}",
 "CheatsName": "秘籍", "CancelDesc": "取消", "SureDesc": "确定", "CheatsToastDes1": "尚未拥有",
 "CheatsToastDes2": "无法升级", "UpGradeDes2": "未使用秘籍生效", "UpGrade": "升级", "HasUseDesc": "已使用",
 "UseDesc": "使用", "CommonToastDes4": "已达最高等级", "CommonToastDes1": "{}不足", "CheateLevelUnlock": "{}级解锁",
 "CommonToastDes7": "升级成功", "CommonToastDes8": "没有可升级的秘籍"})";

// The manuals not in use give 15 % at rank 1.
inline constexpr const char* kViewRanks = R"([
 {"Level": 1, "UseCheatsUpAttr": 0, "NotUseCheatsUpAttr": 0.15},
 {"Level": 2, "UseCheatsUpAttr": 0.1, "NotUseCheatsUpAttr": 0.6}
])";

// Builds one row for each quality, with sprite keys made from its name, such as "cube_SR". Only
// the first row, where q is 0, goes without a leading comma, which keeps the text valid JSON.
inline std::string RankRows() {
    std::string rows = "[";
    const char* names[] = {"N", "R", "SR", "SSR", "UR"};
    for (int q = 0; q < 5; ++q)
        rows += std::string(q ? "," : "") + R"({"Rank": ")" + names[q] + R"(", "CubeBgKye": "cube_)" +
                names[q] + R"(", "RankKey": "rank_)" + names[q] + R"(", "RankBgKey": "rankbg_)" + names[q] +
                "\"}";
    return rows + "]";
}

// The skills with a name and a text.
inline std::string Skills() {
    // Extends the shared skill rows instead of repeating them. Names and values follow from the
    // id, so skill 2 is "技能2" with value 20 and its text reads "伤害提升20点".
    nlohmann::json rows = nlohmann::json::parse(kSkills);
    for (auto& row : rows) {
        const int id = row["ID"];
        row["Name"] = "技能" + std::to_string(id);
        row["Des"] = "伤害提升{}点";
        row["SkillValue"] = id * 10;
    }
    return rows.dump();
}

class ManualViewsTest : public CommonTest::CommonViewTest {
protected:
    // Prepares sources and replacements only. The tables are not loaded until Build, so a source
    // changed between the two still takes effect.
    void SetUp() override {
        CommonViewTest::SetUp();
        RegisterManualViews();
        auto& s = logic.pack.sources;
        s["items_item"] = kItems;
        s["cheats_cheatsattr"] = kManuals;
        s["skill_cheatskill"] = Skills();
        s["cheats_cheatsuplevel"] = ManualLevels();
        s["upgrade_upgrad"] = kViewRanks;
        s["upgrade_upgradtype"] = kConditionTexts;
        s["heros_hero"] = kHeros;
        s["heros_fetters"] = R"([{"ID": 1}, {"ID": 2}, {"ID": 3}])";
        s["ranktores"] = RankRows();
        s["role_attr"] = kAttrs;
        s["vertical"] = R"({"StartGameHeros": []})";
        // Merges the texts into those that the base fixture set: its other entries stay, and an
        // entry of the same key is replaced.
        nlohmann::json texts = nlohmann::json::parse(s["codei18n"]);
        texts.update(nlohmann::json::parse(kViewTexts));
        s["codei18n"] = texts.dump();
        screens = std::make_shared<Screens>();
        EquipScreens::Set(screens);
        CheatsEquipTerms::Overrides terms;
        // Reads the member at the time of the call, so a test can set attrChanged while the screen
        // is open. The lambdas hold this fixture, which is why TearDown replaces them with empty
        // overrides.
        terms.AttrIsChange = [this] { return attrChanged; };
        terms.ShowChangeAttr = [this] { ++changeShown; };
        CheatsEquipTerms::SetForTests(terms);
    }
    void TearDown() override {
        // The views are closed and given a frame while the architecture and the replaced services
        // still exist. The global pointer to the architecture is cleared before the object is
        // destroyed, so it never points at a dead one.
        if (Manager()) Manager()->CloseAllView({}, true);
        Engine::TestLoop::Frames(1);
        CheatsEquipTerms::SetForTests({});
        EquipScreens::Set(nullptr);
        PrepareServices::Reset();
        CommonServices::Architecture() = nullptr;
        architecture.reset();
        CommonViewTest::TearDown();
    }
    void Build() {
        // The tables are loaded before the world is added, and the architecture is made globally
        // reachable only once it is filled.
        logic.pack.Load();
        architecture = std::make_unique<Lumo::Architecture::LocalArchitecture>();
        ManualWorld::AddWorld(*architecture);
        CommonServices::Architecture() = architecture.get();
    }
    CheatsModel& Model() { return *architecture->GetModel<CheatsModel>(); }
    // Makes the manual owned through a normal grant, then overwrites level and books. That reaches
    // a state such as level 10 with 0 books without paying for the levels between, but the writes
    // themselves announce nothing to a screen already open.
    std::shared_ptr<CheatsAtr> Owned(int32_t id, int32_t level, int32_t books) {
        ItemHelper::AddItem(id, 1);
        std::shared_ptr<CheatsAtr> record = Model().GetCheats(id);
        record->Level = level;
        record->BookNum = books;
        return record;
    }
    static int64_t SilverLeft() { return ItemHelper::GetItem(kSilver)->LeftNum; }
    static void SetCount(int32_t id, int64_t n) {
        // The grant of 0 comes before the lookup, and the count is set only if the item is then
        // found.
        ItemHelper::AddItem(id, 0);
        if (Item* item = ItemHelper::GetItem(id)) item->SetLeftNum(n);
    }
    // The screen on a manual.
    CheatsView* OpenOn(const std::shared_ptr<CheatsAtr>& manual) {
        Model().SetShowPresentAttr(manual);
        auto* view = Open<CheatsView>();
        Engine::TestLoop::Frames(2);
        return view;
    }

    // Accepts a null root and returns null for a missing path, so lookups can be nested and end in
    // a failed expectation instead of a crash.
    static Engine::SceneObject* Find(Engine::SceneObject* root, const std::string& path) {
        Engine::Transform* t = root ? root->GetTransform()->Find(path) : nullptr;
        return t ? t->GetSceneObject() : nullptr;
    }
    static Engine::SceneObject* In(Lumo::UI::UIView* view, const std::string& path) {
        return Find(view->ViewObject.Get(), "Root/" + path);
    }
    static std::string TextOf(Engine::SceneObject* o) {
        auto* t = o ? o->GetComponent<Engine::Text>() : nullptr;
        // The marker keeps a missing object or text component apart from a text that is empty.
        return t ? t->GetText() : "<none>";
    }
    static Engine::Color ColorOf(Engine::SceneObject* o) {
        auto* t = o ? o->GetComponent<Engine::Text>() : nullptr;
        return t ? t->GetColor() : Engine::Color();
    }
    // The parsed result is used without a check, so the argument must be a valid colour string.
    static Engine::Color Hex(const char* hex) { return *Engine::ColorUtility::TryParseHtmlString(hex); }
    static std::string SpriteOf(Engine::SceneObject* o) {
        auto* image = o ? o->GetComponent<Engine::Image>() : nullptr;
        return image && image->GetSprite() ? image->GetSprite()->name : "";
    }
    // Asks for the state in the hierarchy, so an object inside a hidden block counts as hidden
    // even if it is active itself. A missing object counts as hidden too.
    static bool Shown(Engine::SceneObject* o) { return o && o->ActiveInHierarchy(); }
    static Engine::Vector2 Size(Engine::SceneObject* o) {
        return o ? o->EnsureRectTransform()->GetRect().size() : Engine::Vector2{};
    }
    // Gives the animation on track 0, or an empty string when there is no skeleton, state or
    // entry.
    static std::string Playing(Engine::SceneObject* o) {
        auto* spine = o ? o->GetComponent<Engine::SkeletonGraphic>() : nullptr;
        Engine::AnimationState* state = spine ? spine->GetAnimationState() : nullptr;
        Engine::TrackEntry* entry = state ? state->GetCurrent(0) : nullptr;
        return entry ? entry->AnimationName() : "";
    }
    // Goes through the simulated input, so a target that cannot be tapped fails the test with the
    // reason. The two frames let the screen react before the caller reads it.
    bool Press(Engine::SceneObject* o) {
        if (!o) return false;
        auto r = Engine::UITestInput::Tap(*o);
        EXPECT_TRUE(r) << o->name << ": " << r.error;
        Engine::TestLoop::Frames(2);
        return static_cast<bool>(r);
    }
    bool Toasted(const std::string& text) {
        for (const std::string& t : Toasts())
            if (t == text) return true;
        return false;
    }
    // The grid cell of a manual.
    Engine::SceneObject* Cell(CheatsView* view, int32_t id) {
        // The position of the manual in the model's dictionary is used as its index in the grid,
        // so both must keep the same order. The result is null when the grid has no visible holder
        // at that index.
        int index = 0;
        for (const auto& [key, record] : Model().GetAllCheatsDic()) {
            if (key == id) break;
            ++index;
        }
        Engine::ItemViewsHolder* h =
            In(view, "Grid")->GetComponent<CheatsGridAdapter>()->GetItemViewsHolderIfVisible(index);
        return h ? h->Object() : nullptr;
    }

    struct Screens : RegisteredEquipScreens {
        std::vector<int32_t> getMore;
        // Records the item id instead of opening the dialog, so a test can check both the item and
        // the number of calls.
        void OpenResouceAchived(int32_t itemId) override { getMore.push_back(itemId); }
    };

    std::unique_ptr<Lumo::Architecture::LocalArchitecture> architecture;
    std::shared_ptr<Screens> screens;
    bool attrChanged = false;
    int changeShown = 0;
};

TEST_F(ManualViewsTest, AtTheTopLevelTheTopBlockReplacesTheLevelUpAndTheNextValuesEqualTheCurrent) {
    Build();
    auto manual = Owned(kSR, 10, 0);
    auto* view = OpenOn(manual);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Shown(In(view, "LevelManJi")));
    EXPECT_FALSE(Shown(In(view, "LevelUpGo")));
    EXPECT_EQ(TextOf(In(view, "LevelText")), "10");
    EXPECT_EQ(TextOf(In(view, "Attrs/FrontAttkText")), "+19%");
    // Level 10 has no next level, so the values for it repeat the current ones. Comparing the two
    // texts keeps the check independent of the exact numbers.
    EXPECT_EQ(TextOf(In(view, "Attrs/BackAttkText")), TextOf(In(view, "Attrs/FrontAttkText")));
    EXPECT_EQ(TextOf(In(view, "Attrs/BackHpText")), TextOf(In(view, "Attrs/FrontHpText")));
    view->OnUpLevel(); // the button sits in the hidden block: its handler as such
    Engine::TestLoop::Frames(2);
    EXPECT_TRUE(Toasted("已达最高等级"));
    EXPECT_EQ(manual->Level, 10);
    EXPECT_EQ(TextOf(In(view, "EffectNumText")), "未使用秘籍生效<color=#50FF7D>15%</color>")
        << "0.15 of the rank times 100 in seven digits";
    EXPECT_EQ(TextOf(Find(view->ViewObject.Get(), "Root/CommenButtom/UpImage/Text")), "一键升级");

    // The skill icons' atlas lives as long as the screen.
    EXPECT_TRUE(Lumo::Manager::ResManager::IsLoaded(CheatsView::kSelfUseResKey));
    // The atlas was just seen loaded, so the check after closing proves that it was released and
    // not that it was never there.
    Manager()->CloseAllView({}, true);
    Engine::TestLoop::Frames(2);
    EXPECT_FALSE(Lumo::Manager::ResManager::IsLoaded(CheatsView::kSelfUseResKey));
}

TEST_F(ManualViewsTest, BooksEnoughAndCoinsShortNameTheCoinAndOpenItsGetMoreDialog) {
    Build();
    // At level 3 the step needs 3 books, so 5 are enough, while the 10 silver do not cover the
    // price of 90 shown on the button.
    auto manual = Owned(kSR, 3, 5);
    SetCount(kSilver, 10);
    auto* view = OpenOn(manual);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Shown(In(view, "LevelUpGo")));
    EXPECT_EQ(SpriteOf(In(view, "LevelUpGo/UpBtn")), "Common_Btn_1_2_n") << "the coins decide the image";
    EXPECT_EQ(ColorOf(In(view, "LevelUpGo/UpBtn/Text")), Hex("#5B421E")) << "the books decide the colour";
    EXPECT_EQ(TextOf(In(view, "LevelUpGo/UpBtn/Text")), "升级        90");
    ASSERT_TRUE(Press(In(view, "LevelUpGo/UpBtn")));
    EXPECT_TRUE(Toasted("银两不足,无法升级"));
    EXPECT_EQ(screens->getMore, std::vector<int32_t>{kSilver});
    EXPECT_EQ(manual->Level, 3);

    // Books short: the manual is named instead, and no dialog opens.
    manual->BookNum = 1;
    // Turns the shortage round: 1 book is below the 3 needed, and the silver is now ample. The
    // count of dialogs must stay at the 1 from the first press.
    SetCount(kSilver, 1000);
    // The record was changed directly, so the event is what makes the screen read it again. The
    // colour is checked with no frame in between, so the redraw has to happen inside the event.
    architecture->SendEvent(RefreshCheatsViewEvent{});
    EXPECT_EQ(ColorOf(In(view, "LevelUpGo/UpBtn/Text")), Hex("#444138"));
    ASSERT_TRUE(Press(In(view, "LevelUpGo/UpBtn")));
    EXPECT_TRUE(Toasted("秘籍不足,无法升级"));
    EXPECT_EQ(screens->getMore.size(), 1u);
}

TEST_F(ManualViewsTest, ALevelUpPlaysItsEffectAndTheUnlockEffectOnTheSlotsItOpened) {
    Build();
    // One level below the one that opens slot 2, with books and silver for the step, so a single
    // press crosses the unlock.
    auto manual = Owned(kSSR, 3, 5);
    SetCount(kSilver, 1000);
    auto* view = OpenOn(manual);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Shown(In(view, "SSRSpine")));
    EXPECT_TRUE(Shown(In(view, "SkillList/Slot2/Lock"))) << "opens at 4";
    ASSERT_TRUE(Press(In(view, "LevelUpGo/UpBtn")));
    EXPECT_EQ(manual->Level, 4);
    // The step from level 3 costs this SSR manual 300 of the 1000 silver.
    EXPECT_EQ(SilverLeft(), 700);
    EXPECT_EQ(Playing(In(view, "UpEffectSpine")), "miji");
    EXPECT_FALSE(Shown(In(view, "SkillList/Slot2/Lock")));
    EXPECT_EQ(Playing(In(view, "SkillList/Slot2/Effect")), "PGFX_306");
    // The effect belongs to the slot whose lock this level removed, so its neighbours on both
    // sides must stay without one.
    EXPECT_FALSE(Shown(In(view, "SkillList/Slot1/Effect")));
    EXPECT_FALSE(Shown(In(view, "SkillList/Slot3/Effect")));
}

TEST_F(ManualViewsTest, SurplusSlotsShowNoneWithTheirButtonsOffAndASlotOpensItsSkillTips) {
    Build();
    auto manual = Owned(kSR, 1, 0);
    auto* view = OpenOn(manual);
    ASSERT_NE(view, nullptr);
    // The SR manual has two skills, which leaves slots 3 and 4 without one. They show neither a
    // skill nor a lock, and their buttons are off so that no tips can be asked for.
    for (int slot : {3, 4}) {
        const std::string path = "SkillList/Slot" + std::to_string(slot);
        SCOPED_TRACE(path);
        EXPECT_TRUE(Shown(In(view, path + "/None")));
        EXPECT_FALSE(Shown(In(view, path + "/Skill")));
        EXPECT_FALSE(Shown(In(view, path + "/Lock")));
        EXPECT_FALSE(In(view, path)->GetComponent<Engine::Button>()->Interactable());
    }
    EXPECT_TRUE(Shown(In(view, "SkillList/Slot2/Lock"))) << "skill 2 opens at level 3";
    // A locked slot shows the None block together with the lock, so None alone does not tell a
    // locked slot from a surplus one.
    EXPECT_TRUE(Shown(In(view, "SkillList/Slot2/None")));
    EXPECT_FALSE(Shown(In(view, "SkillList/Slot1/Lock")));

    // A locked slot can still be pressed: its tips show the skill along with the level that
    // unlocks it.
    ASSERT_TRUE(Press(In(view, "SkillList/Slot2")));
    auto* tips = Manager()->GetSingletonView<CheatsSkillTipsView>();
    ASSERT_NE(tips, nullptr);
    Engine::SceneObject* panel = Find(tips->ViewObject.Get(), "Panel");
    EXPECT_EQ(TextOf(Find(panel, "TipName")), "技能2");
    EXPECT_EQ(TextOf(Find(panel, "TipContent")), "伤害提升20点");
    EXPECT_TRUE(Shown(Find(panel, "TipLockText")));
    EXPECT_EQ(TextOf(Find(panel, "TipLockText")), "3级解锁");
    EXPECT_TRUE(Shown(Find(panel, "TipMask")));
    // The first tips are closed and given time to go, so the lookup below can only find the view
    // opened by slot 1.
    Manager()->CloseView<CheatsSkillTipsView>();
    Engine::TestLoop::Frames(2);
    ASSERT_TRUE(Press(In(view, "SkillList/Slot1")));
    tips = Manager()->GetSingletonView<CheatsSkillTipsView>();
    ASSERT_NE(tips, nullptr);
    EXPECT_FALSE(Shown(Find(tips->ViewObject.Get(), "Panel/TipLockText")));
}

TEST_F(ManualViewsTest, TheUseButtonPutsAnOwnedManualInUseOnceAndRefusesOneNotOwned) {
    Build();
    auto sr = Owned(kSR, 2, 0);
    auto* view = OpenOn(sr);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TextOf(In(view, "UseBtn/Text")), "使用");
    EXPECT_EQ(ColorOf(In(view, "UseBtn/Text")), Hex("#5B421E"));
    ASSERT_TRUE(Press(In(view, "UseBtn")));
    EXPECT_TRUE(Model().IsInUse(kSR));
    EXPECT_EQ(TextOf(In(view, "UseBtn/Text")), "已使用");
    EXPECT_EQ(ColorOf(In(view, "UseBtn/Text")), Hex("#444138"));
    EXPECT_EQ(SpriteOf(In(view, "UseBtn")), "Common_Btn_1_2_n");
    EXPECT_TRUE(Shown(Find(Cell(view, kSR), "Views/PresentUseIcon")));
    EXPECT_TRUE(Shown(Find(Cell(view, kSR), "Views/SelectBg")));
    const auto use = Model().GetCheatsUse();
    ASSERT_TRUE(Press(In(view, "UseBtn")));
    // Compares the pointers, so the second press must leave the very same record in use.
    EXPECT_EQ(Model().GetCheatsUse(), use) << "already in use: nothing";

    // A cell picks the shown manual; one not owned is refused.
    ASSERT_TRUE(Press(Find(Cell(view, kUR), "Views")));
    EXPECT_EQ(Model().GetShowPresentAttr()->Id, kUR);
    EXPECT_TRUE(Shown(Find(Cell(view, kUR), "Views/SelectBg")));
    EXPECT_FALSE(Shown(Find(Cell(view, kSR), "Views/SelectBg")));
    EXPECT_TRUE(Shown(Find(Cell(view, kUR), "Views/Mask")));
    EXPECT_TRUE(Shown(Find(Cell(view, kUR), "Views/NotHaveText")));
    ASSERT_TRUE(Press(In(view, "UseBtn")));
    EXPECT_TRUE(Toasted("尚未拥有"));
    // The refusal must not clear or replace the manual that was in use before.
    EXPECT_TRUE(Model().IsInUse(kSR));

    // Closing hands the shown manual back to the one in use and lets the equipment show the change.
    attrChanged = true;
    // The screen is closed while it shows the unowned UR manual, so the SR id below can only come
    // from the reset to the manual in use.
    ASSERT_TRUE(Press(In(view, "BackBtn")));
    EXPECT_EQ(Model().GetShowPresentAttr()->Id, kSR);
    EXPECT_EQ(changeShown, 1);
}

TEST_F(ManualViewsTest, BarsFillByBooksOverLevelOnTheScreenAndInTheCells) {
    Build();
    struct Case {
        int32_t books;
        float screen, cell;
        const char* sprite;
    };
    // The width is the full width times books over level, capped at full. At level 5, 7 books give
    // 1.4 and so the same 267 and 167 as 5 books, while 2 books give 0.4: 106.8 of 267 and 66.8 of
    // 167. The cell's sprite changes at the same point, when the books reach the level.
    const Case cases[] = {{7, 267, 167, "ProgressBar_4_2"},
                          {5, 267, 167, "ProgressBar_4_2"},
                          {2, 106.8f, 66.8f, "ProgressBar_4_3"}};
    auto manual = Owned(kSR, 5, 0);
    auto* view = OpenOn(manual);
    ASSERT_NE(view, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.books << " books at level 5");
        manual->BookNum = c.books;
        architecture->SendEvent(RefreshCheatsViewEvent{});
        Engine::TestLoop::Frames(2);
        EXPECT_NEAR(Size(In(view, "Progress/ProgressFg")).x, c.screen, 0.01);
        EXPECT_NEAR(Size(In(view, "Progress/ProgressFg")).y, 19, 0.01);
        Engine::SceneObject* bar = Find(Cell(view, kSR), "Views/Process/JinDuFg");
        EXPECT_NEAR(Size(bar).x, c.cell, 0.01);
        EXPECT_NEAR(Size(bar).y, 17, 0.01);
        EXPECT_EQ(SpriteOf(bar), c.sprite);
        // The text is not capped as the bar is: 7 books at level 5 read "7/5".
        EXPECT_EQ(TextOf(Find(Cell(view, kSR), "Views/Process/Text")), std::to_string(c.books) + "/5");
    }
}

TEST_F(ManualViewsTest, TheOneKeyButtonAsksFirstAndRaisesEveryManualOnConfirm) {
    Build();
    // Both manuals have at least the one book that the step from level 1 needs, and the silver is
    // ample, so neither can be left behind for want of either.
    auto sr = Owned(kSR, 1, 3);
    auto n = Owned(kN, 1, 1);
    SetCount(kSilver, 1000);
    auto* view = OpenOn(sr);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Press(Find(view->ViewObject.Get(), "Root/CommenButtom/UpImage")));
    // Gives the alert time to open before it is looked up and pressed; the wait after the
    // confirmation does the same for its closing.
    Seconds(0.5);
    auto alerts = Manager()->GetViews(typeid(Lumo::Game::UI::UIAlertView));
    ASSERT_TRUE(alerts && alerts->size() == 1u);
    Lumo::UI::UIView* alert = alerts->front();
    EXPECT_EQ(TextOf(Find(alert->ViewObject.Get(), "Panel/Title/Text")), "一键升级");
    // The manuals' name fills the braces of the one-key text, and the alert's size tag is part of
    // the string compared.
    EXPECT_EQ(TextOf(Find(alert->ViewObject.Get(), "Panel/Content")), "<size=43>一键升级所有秘籍</size>");
    EXPECT_EQ(TextOf(Find(alert->ViewObject.Get(), "Panel/BtnCancel/Text")), "取消");
    EXPECT_EQ(sr->Level, 1) << "nothing before the confirmation";
    ASSERT_TRUE(Press(Find(alert->ViewObject.Get(), "Panel/BtnConfirm")));
    Seconds(0.5);
    // Checks only that both rose, the one shown and the one that is not, and leaves open how many
    // levels the books and silver allow.
    EXPECT_GT(sr->Level, 1);
    EXPECT_GT(n->Level, 1);
    // No refresh event is sent by the test here, so the new level can only be on the screen if the
    // one-key action redraws it.
    EXPECT_EQ(TextOf(In(view, "LevelText")), std::to_string(sr->Level)) << "the screen redrew";
}

} // namespace
} // namespace ManualViewsTest
