// The skin list and the head-portrait grid: the collection level block, owned and locked cells,
// a choice that stays temporary until confirmed and goes back on close.
#include "game/features/home/profile/SkinViews.h"
#include "game/common/ViewKit.h"
#include "tests/game/features/home/profile/ProfileFixture.h"

namespace ProfileTest {
namespace {

// Each test opens a profile view through the UI manager, acts on it by tapping real objects, and
// then compares two places: the system, which holds the choice not yet confirmed, and the model,
// which holds the confirmed one. The texts the views show are added to the resource pack before
// the profile is built, so a new text belongs in SetUp ahead of BuildProfile. Frames have to run
// after an open or a close before its effects are checked.
class SkinViewsTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        std::string texts = pack.sources["codei18n"];
        // The last closing brace ends the outer JSON object, so the entries go in just before it.
        // They start with a comma because they follow the entries already there.
        texts.insert(texts.rfind('}'),
                     R"(, "SkinVDesc1": "收藏等级", "SkinVDesc2": "全体侠客", "Attack": "攻击",
          "Def": "防御", "Hp": "生命", "SkinToastDes1": "尚未拥有该皮肤")");
        pack.sources["codei18n"] = texts;
        BuildProfile();
    }
    // Gives null both when no view comes and when its controller is not a C, so callers assert the
    // result before using it.
    template <class V, class C> C* Open() {
        auto open = Manager()->OpenView<V>();
        auto* v = TestSupport::Await(open);
        Engine::TestLoop::Frames(3);
        return v ? dynamic_cast<C*>(v->Controller.Get()) : nullptr;
    }
    // The cell of a skin row, found by its name text.
    static Engine::SceneObject* Cell(SkinViewController* c, const std::string& name) {
        Engine::Transform* content = c->SkinListAdapter_->GetTransform()->Find("Viewport/Content");
        for (int i = 0; content && i < content->ChildCount(); ++i) {
            Engine::SceneObject* cell = content->GetChild(i)->GetSceneObject();
            auto* t = Game::Runtime::ViewKit::Child<Engine::Text>(cell, "Views/Bg/LeftTop/Name");
            // A cell that is switched off is passed over even if its text still matches, so the
            // result is a cell the list is really showing.
            if (cell->ActiveSelf() && t && t->GetText() == name) return cell;
        }
        return nullptr;
    }
};

TEST_F(SkinViewsTest, TheListShowsTheLevelAndKeepsAChoiceTemporaryUntilConfirmed) {
    ItemHelper::AddItem(kSkinB, 1);
    ASSERT_TRUE(Model().IsHaveNewSkin());
    auto* c = Open<SkinView, SkinViewController>();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(Model().IsHaveNewSkin()) << "opening the list clears the new-skin flag";
    EXPECT_EQ(c->Level->GetText(), "收藏等级：Lv.2");
    EXPECT_EQ(c->Exp->GetText(), "40/40") << "the top level shows its own row as the target";
    EXPECT_FLOAT_EQ(c->Progress->FillAmount(), 1.0f);
    EXPECT_EQ(c->Attr->GetText(), "全体侠客攻击+5%、防御+6%、生命+7%");
    Engine::SceneObject* b = Cell(c, "夜行侠");
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(Game::Runtime::ViewKit::Child(b, "Views/Bg/Lock")->ActiveSelf());
    ASSERT_TRUE(TapObject(Game::Runtime::ViewKit::Child(b, "Views/Bg")));
    EXPECT_EQ(System().TempSkinId, kSkinB);
    EXPECT_EQ(Model().SkinId, kSkinA) << "not confirmed yet";
    Manager()->CloseView<SkinView>();
    Engine::TestLoop::Frames(3);
    EXPECT_EQ(System().TempSkinId, kSkinA) << "the close takes the choice back";

    // The first controller went with its closed view, so c is fetched again, and the cell is
    // tapped again because the close undid the first choice.
    c = Open<SkinView, SkinViewController>();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(TapObject(Game::Runtime::ViewKit::Child(Cell(c, "夜行侠"), "Views/Bg")));
    ASSERT_TRUE(TapObject(c->ConfirmBtn->GetSceneObject()));
    EXPECT_EQ(Model().SkinId, kSkinB);
    EXPECT_TRUE(System().IsChangedUserInfo);
}

TEST_F(SkinViewsTest, ASkinNotOwnedIsLockedAndToasts) {
    auto* c = Open<SkinView, SkinViewController>();
    ASSERT_NE(c, nullptr);
    Engine::SceneObject* b = Cell(c, "夜行侠");
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(Game::Runtime::ViewKit::Child(b, "Views/Bg/Lock")->ActiveSelf());
    // The tap on a locked cell does land; the refusal shows in the toast and in the temporary
    // choice staying at kSkinA.
    ASSERT_TRUE(TapObject(Game::Runtime::ViewKit::Child(b, "Views/Bg")));
    EXPECT_TRUE(Toasted("尚未拥有该皮肤"));
    EXPECT_EQ(System().TempSkinId, kSkinA);
}

TEST_F(SkinViewsTest, ThePortraitGridConfirmsAndStaysOpen) {
    auto* c = Open<HeadPortraitSelectView, HeadPortraitSelectViewController>();
    ASSERT_NE(c, nullptr);
    Engine::Transform* content = c->HeadPortraitGridAdapter_->GetTransform()->Find("Viewport/Content");
    ASSERT_NE(content, nullptr);
    ASSERT_GT(content->ChildCount(), 0);
    // The choice is made through the system instead of a tap on a cell, so what is tested here is
    // that the confirm button carries 30002 from there to the model.
    System().PreSelectHeadPortrait(30002);
    Engine::TestLoop::Frames(2);
    ASSERT_TRUE(TapObject(c->ConfirmBtn->GetSceneObject()));
    EXPECT_EQ(Model().HeadPortraitId, 30002);
    EXPECT_NE(Manager()->GetSingletonView<HeadPortraitSelectView>(), nullptr) << "the grid stays open";
}

} // namespace
} // namespace ProfileTest

namespace ProfileTest {
namespace {

TEST_F(SkinViewsTest, ASkinItemShowsItsTipsThroughItsShowHook) {
    // Nothing here opens the tips view by type; it must appear as a result of ShowItem, which is
    // why it is looked up only after some frames.
    ItemHelper::ShowItem(kSkinB, 6, 1);
    Engine::TestLoop::Frames(5);
    auto* v = Manager()->GetSingletonView<SkinItemTipsView>();
    ASSERT_NE(v, nullptr);
    auto* c = dynamic_cast<SkinItemTipsViewController*>(v->Controller.Get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->NameText->GetText(), "夜行侠");
    EXPECT_EQ(c->SkinExpText->GetText(), "+30");
}

} // namespace
} // namespace ProfileTest
