/*
 * Covers the contact popup, the table lookups and text builders of StaticHelper, and two small
 * item widgets. The fixture puts a few JSON tables into the pack, starts the logic on them and
 * swaps in a fake device whose clipboard can be read back. The popup is opened and tapped like a
 * player would do it, while the helpers are called directly. The widget tests build their objects
 * by hand in a bare scene and assign the references a widget needs before calling it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "config/records/Role.h"
#include "config/tables/attrs/AttrTables.h"
#include "config/tables/gens/GenTables.h"
#include "engine/device/Device.h"
#include "game/common/CustomerFocusedView.h"
#include "game/common/SmallItemWidgets.h"
#include "game/common/StaticHelper.h"
#include "tests/fixtures/ui/UIScene.h"
#include "tests/game/common/CommonViewFixture.h"
#include "tests/support/Matchers.h"

namespace CommonTest {
namespace {

class PopupTest : public CommonViewTest {
protected:
    // The JSON sources are in the pack before logic.Start(), so the logic starts with them in
    // place.
    void SetUp() override {
        CommonViewTest::SetUp();
        logic.pack.sources["vertical"] =
            R"({"CustomerFocusedServerPerson": 987654321, "CustomerFocusedTitleDes": "关注我们",
                "CustomerFocusedContenDes": "加入玩家群"})";
        logic.pack.sources["codei18n"] = R"({"CFCopyBtn": "复制"})";
        // Attack is the one attribute row. Lookups for HP therefore miss, which the table lookup
        // test relies on.
        logic.pack.sources["role_attr"] =
            R"([{"ID": 1, "Name": "攻击", "Key": "Attack", "KeyName": "Attack", "Desc": "攻击"}])";
        logic.Start();
        device = std::make_shared<Engine::FakeDevice>();
        Engine::Device::SetBackend(device);
    }
    std::shared_ptr<Engine::FakeDevice> device;
};

// The number is a JSON number in the table; label and clipboard both carry its plain digits,
// without separators.
TEST_F(PopupTest, CopyingTheContactNumberPutsItsDigitsOnTheClipboard) {
    auto* view = Open<CustomerFocusedView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(At(view, "Bg/NumText")->GetComponent<Engine::Text>()->GetText(), "987654321");
    EXPECT_EQ(At(view, "Bg/TitleDes")->GetComponent<Engine::Text>()->GetText(), "关注我们");
    EXPECT_EQ(At(view, "Bg/CopyNumBtn/Text")->GetComponent<Engine::Text>()->GetText(), "复制");
    ASSERT_TRUE(Tap(view, "Bg/CopyNumBtn"));
    EXPECT_EQ(device->clipboard, "987654321");
    EXPECT_EQ(Manager()->GetTopView(), view) << "the popup stays open";
}

// The lookups treat a missing row differently. Attribute and hero lists keep a null slot, so an
// index in the result still matches the index in the input; the gem list drops the id. Callers
// must check the entries of the first two for null.
TEST_F(PopupTest, TableLookupsKeepOrSkipMissingRows) {
    cfg::Role::AddAttr attack;
    attack.Type = cfg::Role::AttrType::Attack;
    attack.Value = 15;
    // Row name, plus sign, value and percent sign: 15 on Attack reads 攻击+15%. Without a row the
    // whole text is empty.
    EXPECT_EQ(StaticHelper::MakeAttrDesc(attack), "攻击+15%");
    attack.Type = cfg::Role::AttrType::HP;
    EXPECT_EQ(StaticHelper::MakeAttrDesc(attack), "");

    std::vector<cfg::Role::AttrType> types{cfg::Role::AttrType::HP, cfg::Role::AttrType::Attack};
    const auto rows = StaticHelper::AttrKeyListToAttrCfgList(&types);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0], nullptr) << "an absent entry where no row has the key";
    EXPECT_EQ((*rows)[1]->Name, "攻击");
    // A null list gives no result at all, and so does an empty hero list below; neither comes back
    // as an empty vector.
    EXPECT_EQ(StaticHelper::AttrKeyListToAttrCfgList(nullptr), std::nullopt);
    const std::vector<int32_t> none;
    EXPECT_EQ(StaticHelper::HeroIdList2HeroCfgList(&none), std::nullopt);
    const std::vector<int32_t> ids{424242};
    EXPECT_EQ(StaticHelper::HeroIdList2HeroCfgList(&ids)->size(), 1u)
        << "unknown heroes stay as absent entries";
    EXPECT_TRUE(StaticHelper::GenIdList2GenCfgList(&ids)->empty()) << "unknown gems are skipped";
}

// The outer index of GenDecNumList is the placeholder number and the inner one the star. {0} is
// filled from 10, 20, 30 and {1} from 3, 4, 5, joined by slashes.
TEST_F(PopupTest, GemDescriptionsColourTheCurrentStar) {
    cfg::GenItemCfg gen;
    gen.GenDec = "攻击+{0}%，持续{1}秒";
    gen.GenDecNumList = {{"10", "20", "30"}, {"3", "4", "5"}};
    EXPECT_EQ(StaticHelper::GenDescContentNormalFormatHelper(gen), "攻击+10/20/30%，持续3/4/5秒");
    // Stars count from 1 here: star 2 colours the second number of each group, 20 and 4.
    EXPECT_EQ(StaticHelper::GenDescContentFormatHelper(gen, 2),
              "攻击+10/<color=#21925A>20</color>/30%，持续3/<color=#21925A>4</color>/5秒");
    // Star 0 colours the first number, so a gem without a star still has one value marked.
    EXPECT_EQ(StaticHelper::GenDescContentFormatHelper(gen, 0),
              "攻击+<color=#21925A>10</color>/20/30%，持续<color=#21925A>3</color>/4/5秒");
}

} // namespace
} // namespace CommonTest

namespace CommonTest {
namespace {

class SmallWidgetTest : public PopupTest {
protected:
    TestSupport::UIScene ui;
};

// The root is both the object that is shown or hidden and the parent of the stars. The two
// templates stay outside it, so its child list holds just the stars made by the widget, and each
// copy keeps its template's name.
TEST_F(SmallWidgetTest, StarRows) {
    Engine::SceneObject* root = ui.Box("Stars", {0, 0, 300, 40});
    Engine::SceneObject* lit = ui.Box("Lit", {0, 0, 30, 30});
    Engine::SceneObject* fallen = ui.Box("Fallen", {0, 0, 30, 30});
    auto* stars = root->AddComponent<IconStarController>();
    stars->starRoot = Engine::Ref<Engine::Transform>(root->GetTransform());
    stars->StarTemplate = Engine::Ref<Engine::SceneObject>(lit);
    stars->StarFallTemplate = Engine::Ref<Engine::SceneObject>(fallen);
    auto names = [&] {
        std::vector<std::string> out;
        for (int i = 0; i < root->GetTransform()->ChildCount(); ++i)
            out.push_back(root->GetTransform()->GetChild(i)->GetSceneObject()->name);
        return out;
    };
    stars->Init();
    EXPECT_FALSE(root->ActiveSelf());
    stars->ShowStarInGenView(2);
    // The gem view has three slots: two lit for star 2, and one fallen to fill up.
    EXPECT_EQ(names(), (std::vector<std::string>{"Lit", "Lit", "Fallen"}));
    // The templates measure 30 by 30, so the 40 by 36 comes from the widget.
    EXPECT_THAT(root->GetTransform()->GetChild(0)->GetSceneObject()->GetRectTransform()->SizeDelta(),
                TestSupport::VecNear({40, 36}));
    // The three earlier stars must leave the child list within this call; a removal put off to a
    // later frame would still be counted below.
    stars->ShowStar(0, false);
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_TRUE(names().empty());
    // With true the stars come from the fallen template, and no slots are filled up: two asked
    // for, two made.
    stars->ShowStar(2, true);
    EXPECT_EQ(names(), (std::vector<std::string>{"Fallen", "Fallen"}));
    // Both ends of the range: 0 gives three fallen stars, 3 gives three lit ones.
    for (int32_t star : {0, 3}) {
        stars->ShowStarInGenView(star);
        std::vector<std::string> row(3, "Fallen");
        std::fill(row.begin(), row.begin() + star, "Lit");
        EXPECT_EQ(names(), row) << star;
    }
    // A negative star hides the whole row.
    stars->ShowStarInGenView(-1);
    EXPECT_FALSE(root->ActiveSelf());
}

TEST_F(SmallWidgetTest, RewardIconCountAndMarks) {
    Engine::SceneObject* cell = ui.Box("Reward", {0, 0, 160, 160});
    auto* reward = cell->AddComponent<CommonItemReward>();
    // The label starts as "x", so the empty text expected for a count of 1 proves that Show writes
    // it.
    reward->txtNum = Engine::Ref<Engine::Text>(ui.Label("Num", {0, 0, 160, 40}, "x", cell->GetTransform()));
    Engine::SceneObject* mask = ui.Box("Mask", {0, 0, 160, 160}, cell->GetTransform());
    Engine::SceneObject* check = ui.Box("Check", {0, 0, 60, 60}, cell->GetTransform());
    reward->Mask = Engine::Ref<Engine::SceneObject>(mask);
    reward->Check = Engine::Ref<Engine::SceneObject>(check);
    struct Case {
        int64_t num;
        bool isGet, canReward;
        const char* text;
        bool mask, check;
    };
    // A single item shows no count, 2500 is written out, and 25000 becomes 2.5万 (25000 / 10000).
    // The mask appears when the reward is taken or cannot be taken yet; the check mark appears for
    // a taken one.
    const Case cases[] = {
        {1, false, true, "", false, false},
        {2500, false, true, "2500", false, false},
        {25000, false, false, "2.5万", true, false},
        {3, true, true, "3", true, true},
    };
    for (const Case& c : cases) {
        reward->Show(cfg::item::Simple(1001, c.num), c.isGet, c.canReward);
        EXPECT_EQ(reward->txtNum->GetText(), c.text) << c.num;
        EXPECT_EQ(mask->ActiveSelf(), c.mask) << c.num;
        EXPECT_EQ(check->ActiveSelf(), c.check) << c.num;
    }
}

} // namespace
} // namespace CommonTest
