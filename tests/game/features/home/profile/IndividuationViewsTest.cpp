// The personalisation hub and the rename popup on the game's content: the rename's cut and checks
// with their toasts, a new name reaching the hub as plain text, and the upload on leaving the hub.
#include "game/features/home/profile/IndividuationViews.h"
#include "game/common/ProfanityFilter.h"
#include "tests/game/features/home/profile/ProfileFixture.h"

namespace ProfileTest {
namespace {

class IndividuationViewsTest : public ProfileTest {
protected:
    // The extra text goes in before BuildProfile builds the world. Chapter 2 unlocks the
    // competition, so a first upload starts by itself; waiting for IsInitlized lets it finish, and
    // a later upload then belongs to the test's own rename.
    void SetUp() override {
        ProfileTest::SetUp();
        std::string texts = pack.sources["codei18n"];
        texts.insert(texts.rfind('}'), R"(, "IndividuateToastDes1": "改名成功")");
        pack.sources["codei18n"] = texts;
        BuildProfile(2);
        Engine::TestLoop::FramesUntil([&] { return Model().IsInitlized; }, 200);
    }
    template <class V, class C> C* Open() {
        auto open = Manager()->OpenView<V>();
        auto* v = TestSupport::Await(open);
        Engine::TestLoop::Frames(2);
        return v ? dynamic_cast<C*>(v->Controller.Get()) : nullptr;
    }
    IndividuationViewController* Hub() { return Open<IndividuationView, IndividuationViewController>(); }
    RenameViewController* Rename() { return Open<RenameView, RenameViewController>(); }
    // The frame after SetText lets the popup react, so a test reads the field after the cut and
    // not as typed.
    void Type(RenameViewController* c, const std::string& text) {
        c->InputField->SetText(text);
        Engine::TestLoop::Frames(1);
    }
};

// A Chinese character counts 2 and a Latin letter 1, against a limit of 14. Eight Chinese
// characters make 16 and lose the last one; twelve letters and an emoji of 4 also make 16, and
// dropping the emoji leaves 12.
TEST_F(IndividuationViewsTest, TheRenameCutsByWholeCharactersAndToastsTheLimit) {
    auto* c = Rename();
    ASSERT_NE(c, nullptr);
    Type(c, "一二三四五六七八");
    EXPECT_EQ(c->InputField->GetText(), "一二三四五六七");
    EXPECT_TRUE(Toasted("昵称最多7个汉字或14个字符"));
    Type(c, "abcdefghijkl\xF0\x9F\x98\x80");
    EXPECT_EQ(c->InputField->GetText(), "abcdefghijkl") << "the pair goes whole";
}

TEST_F(IndividuationViewsTest, TheConfirmChecksToastAndOnlyAGoodNameIsTaken) {
    // The filter's word list is shared by the whole process, so it is loaded for this test and
    // cleared at its end.
    ProfanityFilter::Init("badword");
    auto* c = Rename();
    ASSERT_NE(c, nullptr);
    struct Case {
        std::string text;
        const char* toast;
    };
    const Case cases[] = {
        {"   ", "昵称不能为空"},   {"badword", "昵称包含敏感词"},  {std::to_string(userId), "昵称与原来相同"},
        {"a b", "昵称不能有空格"}, {"a\u200Bb", "昵称不能有空格"},
    };
    for (const auto& k : cases) {
        Type(c, k.text);
        ASSERT_TRUE(TapObject(c->ConfirmBtn->GetSceneObject()));
        EXPECT_TRUE(Toasted(k.toast)) << k.text;
        EXPECT_EQ(Model().UserName, std::to_string(userId)) << k.text;
    }
    // A refused name stays in the field, so the player can correct it.
    EXPECT_EQ(c->InputField->GetText(), "a\u200Bb");
    ProfanityFilter::Clear();
}

TEST_F(IndividuationViewsTest, ANewNameReachesTheHubAsTextAndIsUploadedOnLeaving) {
    auto* hub = Hub();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->Name->GetText(), std::to_string(userId));
    EXPECT_FALSE(hub->Name->SupportRichText()) << "names are drawn as text";
    auto* c = Rename();
    ASSERT_NE(c, nullptr);
    // The markup counts as ordinary characters: 3 for the opening tag, 3 for the name and 4 for
    // the closing tag make 10, so nothing is cut.
    Type(c, "<b>Lee</b>");
    ASSERT_TRUE(TapObject(c->ConfirmBtn->GetSceneObject()));
    EXPECT_EQ(hub->Name->GetText(), "<b>Lee</b>");
    EXPECT_TRUE(Toasted("改名成功"));
    EXPECT_TRUE(System().IsChangedUserInfo);
    Manager()->CloseView<RenameView>();
    Engine::TestLoop::Frames(3);
    ASSERT_TRUE(TapObject(hub->CloseBtn->GetSceneObject()));
    // The tap on the close button only starts the upload. The flag drops once the upload has gone
    // through, so the wait is on the flag and the stored name is read after it.
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return !System().IsChangedUserInfo; }, 200));
    EXPECT_EQ(StoredName(userId), "<b>Lee</b>");
}

} // namespace
} // namespace ProfileTest
