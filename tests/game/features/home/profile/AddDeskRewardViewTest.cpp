// The add-to-desktop popup: its buttons follow the host bridge's answer, its grid centres a short
// reward list, and the reward is paid once.
#include "game/features/home/profile/AddDeskRewardView.h"
#include "game/features/shop/views/RewardItemView.h"
#include "startup/platform/PluginBridgeService.h"
#include "tests/game/features/home/profile/ProfileFixture.h"

namespace ProfileTest {
namespace {

// Works on the profile world of the base fixture and plays the host's part itself: Answer sends
// the bridge's event, so a test decides when the shortcut counts as present.
class AddDeskRewardViewTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        BuildProfile();
    }
    // The parameter only fills the grid. What is paid comes from the AddDeskReward setting:
    // Open(2) shows two entries of 10, yet the tap on the get button adds 100 of item 1002.
    AddDeskRewardViewController* Open(size_t rewards) {
        auto param = std::make_shared<AddDeskRewardViewParam>();
        for (size_t i = 0; i < rewards; ++i)
            param->Rewards.push_back(ItemExtend{1002, ItemHelper::GetItemCfg(1002), 10});
        auto open = Manager()->OpenView<AddDeskRewardView>(param);
        auto* v = TestSupport::Await(open);
        Engine::TestLoop::Frames(2);
        return v ? dynamic_cast<AddDeskRewardViewController*>(v->Controller.Get()) : nullptr;
    }
    // Asks for the state in the hierarchy, so a button under a hidden parent counts as hidden, and
    // so does a reference that is not set.
    static bool Shown(const Engine::Ref<Engine::Button>& b) {
        return b && b->GetSceneObject()->ActiveInHierarchy();
    }
    static void Answer(bool canGet) {
        Lumo::PluginBridgeServiceExtend::SendIsCanGetAddDeskRewardEvent(canGet);
        Engine::TestLoop::Frames(1);
    }
};

// Five and six rewards are the two sides of the alignment's limit: five are still centred, six
// start from the left.
TEST_F(AddDeskRewardViewTest, TheButtonsFollowTheBridgesAnswer) {
    auto* c = Open(5);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GridAdapter->childAlignment, Engine::TextAnchor::UpperCenter);
    // The game's bridge reports no shortcut.
    EXPECT_TRUE(Shown(c->AddButton));
    EXPECT_FALSE(Shown(c->GetButton));
    Answer(true);
    EXPECT_FALSE(Shown(c->AddButton));
    EXPECT_TRUE(Shown(c->GetButton));
    Answer(false);
    EXPECT_TRUE(Shown(c->AddButton));
    EXPECT_FALSE(Shown(c->GetButton));
    Manager()->CloseAllView({}, true);
    Engine::TestLoop::Frames(2);
    auto* six = Open(6);
    ASSERT_NE(six, nullptr);
    EXPECT_EQ(six->GridAdapter->childAlignment, Engine::TextAnchor::UpperLeft);
}

TEST_F(AddDeskRewardViewTest, TheRewardIsTakenOnceAndItsGetButtonThenStaysHidden) {
    auto* c = Open(2);
    ASSERT_NE(c, nullptr);
    Answer(true);
    // Read just before the tap, so the difference of 100 is the payment alone.
    const int64_t before = Count(1002);
    ASSERT_TRUE(TapObject(c->GetButton->GetSceneObject()));
    Engine::TestLoop::Frames(10);
    EXPECT_EQ(Count(1002), before + 100);
    EXPECT_EQ(Manager()->GetSingletonView<AddDeskRewardView>(), nullptr) << "closed before the rewards popup";
    EXPECT_NE(Manager()->GetSingletonView<RewardItemView>(), nullptr);
    Manager()->CloseAllView({}, true);
    Engine::TestLoop::Frames(2);

    auto* again = Open(2);
    ASSERT_NE(again, nullptr);
    Answer(true);
    EXPECT_FALSE(Shown(again->GetButton)) << "a bridge that still reports the shortcut pays nothing more";
    // Asks the system directly, past the hidden button, to show that the second payment is refused
    // there too.
    EXPECT_FALSE(System().GetAddDeskReward());
    EXPECT_EQ(Count(1002), before + 100);
}

} // namespace
} // namespace ProfileTest
