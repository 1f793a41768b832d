// The player profile: a new player's profile, skins gained through the item bag, the skin bonus,
// the choices of the selection views, the upload to the backend stand-in and its refusals, and
// the add-to-desktop reward.
#include <nlohmann/json.hpp>

#include "game/common/ItemHelper.h"
#include "game/features/home/profile/PlayerCommands.h"
#include "game/features/home/profile/PlayerEvents.h"
#include "game/features/stages/ChapterModle.h"
#include "tests/game/features/home/profile/ProfileFixture.h"

namespace ProfileTest {
namespace {

using cfg::Role::AttrType;

// The default skin carries 10 experience in the table, which would already be level 1; alone in
// the collection it gives 0, so a new player has no bonus. The world is built at chapter 1, where
// the competition is locked, so no first upload has set IsInitlized.
TEST_F(ProfileTest, ANewPlayerIsNamedByTheUserIdAndOwnsTheDefaultSkinAtNoExperience) {
    BuildProfile();
    EXPECT_EQ(Model().UserName, std::to_string(userId));
    EXPECT_EQ(Model().HeadPortraitId, kPortrait);
    EXPECT_EQ(Model().SkinId, kSkinA);
    EXPECT_EQ(Model().GetHaveSkins(), std::vector<int32_t>{kSkinA});
    EXPECT_EQ(Model().Exp(), 0) << "the default skin's experience is not counted";
    EXPECT_EQ(Model().SkinLevel, 0);
    EXPECT_FALSE(Model().IsHaveNewSkin());
    EXPECT_FALSE(Model().IsInitlized);
    EXPECT_EQ(System().TempSkinId, kSkinA);
    EXPECT_EQ(System().GetAttrValueByType(AttrType::AttackP), 0);
}

// Skin B arrives as an ordinary item through ItemHelper, and the profile has to turn it into an
// owned skin, experience, a level and a new-skin mark. With it the default skin starts to count:
// 10 + 30 = 40, exactly the threshold of level 2.
TEST_F(ProfileTest, SkinItemsReachTheCollectionAndItsLevelGivesTheBonus) {
    BuildProfile();
    int newSkinEvents = 0;
    architecture->RegisterEvent<NewSKinStatusChangeEvent>(Lumo::Action<const NewSKinStatusChangeEvent&>(
        [&](const NewSKinStatusChangeEvent&) { ++newSkinEvents; }));
    std::vector<ItemExtend> granted;
    ItemHelper::AddItem(kSkinB, 1, &granted);
    EXPECT_EQ(Model().GetHaveSkins(), (std::vector<int32_t>{kSkinA, kSkinB}));
    EXPECT_EQ(Model().Exp(), 40) << "both skins summed, the default one included";
    EXPECT_EQ(Model().SkinLevel, 2);
    EXPECT_TRUE(Model().IsHaveNewSkin());
    EXPECT_EQ(newSkinEvents, 1);
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted[0].ID, kSkinB);

    // An owned skin adds nothing but still shows in the reward list.
    ItemHelper::AddItem(kSkinB, 1, &granted);
    EXPECT_EQ(Model().Exp(), 40);
    EXPECT_EQ(newSkinEvents, 1);
    // The same list is passed to both calls and grows by one each time, so a duplicate is still
    // reported to the player although it changes neither experience nor level.
    EXPECT_EQ(granted.size(), 2u);

    struct Case {
        AttrType type;
        int64_t value;
    };
    // The level 2 row gives 5, 6 and 7 to the three types ending in P. Plain Attack gets 0, so the
    // bonus does not leak into the flat attribute.
    for (const Case& c : {Case{AttrType::AttackP, 5}, Case{AttrType::DefP, 6}, Case{AttrType::HPP, 7},
                          Case{AttrType::Attack, 0}})
        EXPECT_EQ(System().GetAttrValueByType(c.type), c.value) << static_cast<int>(c.type);
    // Level 2 is the last row of the level table, hence the upper limit.
    EXPECT_TRUE(System().IsLevelUplimit());
    EXPECT_TRUE(System().IsHaveSkikn(kSkinB));

    // Entering the skin view is what clears the new-skin mark.
    architecture->SendCommand<EnterSkinViewCommand>();
    EXPECT_FALSE(Model().IsHaveNewSkin());
}

// A choice has two stages: the preselect command changes only TempSkinId, and the confirm command
// carries it over to SkinId, sends the event and marks the profile changed. Confirming the skin
// already in use does none of this.
TEST_F(ProfileTest, OnlyAConfirmedChangeOfChoiceMarksTheProfileChanged) {
    BuildProfile();
    int selected = 0;
    architecture->RegisterEvent<SuccessSelectSkinEvent>(
        Lumo::Action<const SuccessSelectSkinEvent&>([&](const SuccessSelectSkinEvent&) { ++selected; }));
    architecture->SendCommand(ConfirmSelectSkinCommand{});
    EXPECT_EQ(selected, 0) << "the skin in use";
    EXPECT_FALSE(System().IsChangedUserInfo);

    ItemHelper::AddItem(kSkinB, 1);
    architecture->SendCommand(PreSelectSkinCommand{kSkinB});
    architecture->SendCommand(ResetTempSkinCommand{});
    EXPECT_EQ(System().TempSkinId, kSkinA) << "a choice left unconfirmed goes back";
    architecture->SendCommand(PreSelectSkinCommand{kSkinB});
    architecture->SendCommand(ConfirmSelectSkinCommand{});
    EXPECT_EQ(Model().SkinId, kSkinB);
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(System().IsChangedUserInfo);
}

TEST_F(ProfileTest, TheUploadWaitsForTheCompetitionsUnlockAndSendsTheRecordInOrder) {
    BuildProfile(1);
    // The command sets the changed flag, and leaving the hub asks for the upload. As the highest
    // chapter is still 1, no request goes out and the flag has to survive, or the new name would
    // never be sent.
    architecture->SendCommand(ChangePlayerNameCommand{"Hero"});
    architecture->SendCommand<ExitIndividuationCommand>();
    Engine::TestLoop::Frames(5);
    EXPECT_EQ(Calls("UpdatePlayerInfo"), 0) << "the competition is locked below chapter 2";
    EXPECT_TRUE(System().IsChangedUserInfo) << "the change stays pending";

    Chapters().SetHighestChapter(2);
    EXPECT_TRUE(Upload());
    // Compares the exact text, so the order of the keys and their types are fixed as well: the
    // icon travels as a string, the skin as a number.
    EXPECT_EQ(LastBody("UpdatePlayerInfo"),
              R"({"userId":)" + std::to_string(userId) +
                  R"(,"name":"Hero","icon":"30001","skinId":4001,"isKungFu":true})");
    EXPECT_EQ(StoredName(userId), "Hero");
    EXPECT_TRUE(Model().IsInitlized);
    EXPECT_FALSE(System().IsChangedUserInfo);
}

// The first upload is triggered by the chapter event once the new highest chapter unlocks the
// competition. After that IsInitlized is set, and the same event sent again must not add a second
// request.
TEST_F(ProfileTest, TheFirstUploadFollowsTheHighestChapter) {
    BuildProfile(1);
    EXPECT_EQ(Calls("UpdatePlayerInfo"), 0);
    Chapters().SetHighestChapter(2);
    architecture->SendEvent(ChapterMaxChangeEvent{});
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return Model().IsInitlized; }, 200));
    EXPECT_EQ(StoredName(userId), std::to_string(userId));
    architecture->SendEvent(ChapterMaxChangeEvent{});
    Engine::TestLoop::Frames(5);
    EXPECT_EQ(Calls("UpdatePlayerInfo"), 1) << "once uploaded, a chapter change sends nothing";
}

TEST_F(ProfileTest, ARefusedUploadKeepsTheChangePendingAndShowsTheNetworkToast) {
    BuildProfile(2);
    Engine::TestLoop::FramesUntil([&] { return Model().IsInitlized; }, 200);
    // Logged in as another account than the one the body names.
    const int32_t other = NewAccount("open-other");
    // Changes only the saved login record. The caller source reads that record whenever it is
    // asked, so the next request carries the other account's id without the world being built
    // again.
    Login(other, "open-player");
    System().Rename("Renamed");
    EXPECT_FALSE(Upload());
    EXPECT_TRUE(System().IsChangedUserInfo);
    EXPECT_TRUE(Toasted("网络异常"));
    EXPECT_EQ(StoredName(other), "<none>");
    EXPECT_EQ(StoredName(userId), std::to_string(userId)) << "nobody else's profile was touched";

    // The stand-in checks the name again: a blank is refused there too.
    Login(userId, "open-player");
    System().Rename("a b");
    EXPECT_FALSE(Upload());
    System().Rename("Renamed");
    EXPECT_TRUE(Upload());
    EXPECT_EQ(StoredName(userId), "Renamed");
}

// A head portrait is a hero's item (the shipped default is one): any other item is not sent, and
// the player is told why.
TEST_F(ProfileTest, APortraitThatIsNoHerosItemIsNotUploaded) {
    BuildProfile(2);
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return Model().IsInitlized; }, 200))
        << "the default portrait uploads";
    // The first upload has already been counted, so the later check compares with this number; an
    // equal count shows that the refusal came before anything was sent.
    const int before = Calls("UpdatePlayerInfo");
    // Written straight into the model, and the rename on the next line marks the profile changed.
    Model().HeadPortraitId = kSkinA; // an item, but a skin's
    System().Rename("Renamed");
    EXPECT_FALSE(Upload());
    EXPECT_EQ(Calls("UpdatePlayerInfo"), before);
    EXPECT_TRUE(System().IsChangedUserInfo) << "the change stays pending";
    // The refusal ends the upload at once; the toast's template arrives on a later frame.
    Engine::TestLoop::Frames(2);
    EXPECT_TRUE(Toasted(TestSupport::ShippedText("PlayerToastDes1")));
    // With only the portrait put back, the same pending change uploads, which shows that the
    // portrait alone was the reason for the refusal.
    Model().HeadPortraitId = kPortrait;
    EXPECT_TRUE(Upload());
}

TEST_F(ProfileTest, TwoUploadsNeverRunAtOnce) {
    BuildProfile(2);
    Engine::TestLoop::FramesUntil([&] { return Model().IsInitlized; }, 200);
    // Neither upload is awaited before the other is started. The first one has to send First
    // although the name is already Second while it may still be running, and the second one has to
    // wait its turn. The list begins with the user id because the upload made at the start went
    // through the same relay.
    System().Rename("First");
    auto first = System().UpLoadPlayerData();
    System().Rename("Second");
    auto second = System().UpLoadPlayerData();
    EXPECT_TRUE(System().IsUploading());
    EXPECT_TRUE(TestSupport::Await(first));
    EXPECT_TRUE(TestSupport::Await(second));
    EXPECT_EQ(mostInFlight.load(), 1);
    EXPECT_EQ(sentNames, (std::vector<std::string>{std::to_string(userId), "First", "Second"}))
        << "the later upload waited for the first";
    EXPECT_EQ(StoredName(userId), "Second");
}

TEST_F(ProfileTest, TheAddToDesktopRewardIsGrantedOnce) {
    BuildProfile();
    std::vector<bool> shown;
    architecture->RegisterEvent<IsShowAddDeskEvent>(Lumo::Action<const IsShowAddDeskEvent&>(
        [&](const IsShowAddDeskEvent& e) { shown.push_back(e.IsShow); }));
    const int64_t before = Count(1002), tokens = Count(1004);
    EXPECT_TRUE(System().GetAddDeskReward());
    EXPECT_EQ(Count(1002), before + 100);
    EXPECT_EQ(Count(1004), tokens + 5);
    EXPECT_TRUE(Model().IsGetAddDeskReward);
    EXPECT_FALSE(System().GetAddDeskReward()) << "taken already";
    EXPECT_EQ(Count(1002), before + 100);
    // Two calls were made, the paying one and the refused one, and both events recorded over them
    // say that the entry is not to be shown.
    EXPECT_EQ(shown, (std::vector<bool>{false, false}));
}

} // namespace
} // namespace ProfileTest
