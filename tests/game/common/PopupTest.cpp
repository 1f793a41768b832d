#include <gtest/gtest.h>

#include "config/records/Role.h"
#include "config/tables/attrs/AttrTables.h"
#include "config/tables/gens/GenTables.h"
#include "engine/device/Device.h"
#include "game/common/CustomerFocusedView.h"
#include "game/common/StaticHelper.h"
#include "tests/game/common/CommonViewFixture.h"

namespace CommonTest {
namespace {

class PopupTest : public CommonViewTest {
protected:
    void SetUp() override {
        CommonViewTest::SetUp();
        logic.pack.sources["vertical"] =
            R"({"CustomerFocusedServerPerson": 987654321, "CustomerFocusedTitleDes": "关注我们",
                "CustomerFocusedContenDes": "加入玩家群"})";
        logic.pack.sources["codei18n"] = R"({"CFCopyBtn": "复制"})";
        logic.pack.sources["role_attr"] =
            R"([{"ID": 1, "Name": "攻击", "Key": "Attack", "KeyName": "Attack", "Desc": "攻击"}])";
        logic.Start();
        device = std::make_shared<Engine::FakeDevice>();
        Engine::Device::SetBackend(device);
    }
    std::shared_ptr<Engine::FakeDevice> device;
};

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

TEST_F(PopupTest, TableLookupsKeepOrSkipMissingRows) {
    cfg::Role::AddAttr attack;
    attack.Type = cfg::Role::AttrType::Attack;
    attack.Value = 15;
    EXPECT_EQ(StaticHelper::MakeAttrDesc(attack), "攻击+15%");
    attack.Type = cfg::Role::AttrType::HP;
    EXPECT_EQ(StaticHelper::MakeAttrDesc(attack), "");

    std::vector<cfg::Role::AttrType> types{cfg::Role::AttrType::HP, cfg::Role::AttrType::Attack};
    const auto rows = StaticHelper::AttrKeyListToAttrCfgList(&types);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0], nullptr) << "an absent entry where no row has the key";
    EXPECT_EQ((*rows)[1]->Name, "攻击");
    EXPECT_EQ(StaticHelper::AttrKeyListToAttrCfgList(nullptr), std::nullopt);
    const std::vector<int32_t> none;
    EXPECT_EQ(StaticHelper::HeroIdList2HeroCfgList(&none), std::nullopt);
    const std::vector<int32_t> ids{424242};
    EXPECT_EQ(StaticHelper::HeroIdList2HeroCfgList(&ids)->size(), 1u)
        << "unknown heroes stay as absent entries";
    EXPECT_TRUE(StaticHelper::GenIdList2GenCfgList(&ids)->empty()) << "unknown gems are skipped";
}

TEST_F(PopupTest, GemDescriptionsColourTheCurrentStar) {
    cfg::GenItemCfg gen;
    gen.GenDec = "攻击+{0}%，持续{1}秒";
    gen.GenDecNumList = {{"10", "20", "30"}, {"3", "4", "5"}};
    EXPECT_EQ(StaticHelper::GenDescContentNormalFormatHelper(gen), "攻击+10/20/30%，持续3/4/5秒");
    EXPECT_EQ(StaticHelper::GenDescContentFormatHelper(gen, 2),
              "攻击+10/<color=#21925A>20</color>/30%，持续3/<color=#21925A>4</color>/5秒");
    EXPECT_EQ(StaticHelper::GenDescContentFormatHelper(gen, 0),
              "攻击+<color=#21925A>10</color>/20/30%，持续<color=#21925A>3</color>/4/5秒");
}

} // namespace
} // namespace CommonTest
