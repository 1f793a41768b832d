/*
 * Exercises the helpers that put loaded assets on scene components, find components by type name
 * and keep the competition bar's texts current. Most loads finish later, so a test either awaits
 * the returned task or runs some frames before it looks at the result. Several cases destroy the
 * target while its load is pending, or ask for something that does not exist, and expect no
 * change. The fixture starts the game logic in SetUp, so the bag is ready before a test grants
 * items.
 */
#include <gtest/gtest.h>

#include "config/tables/heros/HeroTables.h"
#include "engine/anim/SkeletonDataAsset.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/resources/ResManager.h"
#include "game/common/CommenTopBars.h"
#include "game/common/CommerceStandIns.h"
#include "game/common/Widgets.h"
#include "tests/game/common/CommonViewFixture.h"
#include "tests/support/LogCapture.h"

namespace CommonTest {
namespace {

using Lumo::Manager::ResManager;

class HelperAssetsTest : public CommonViewTest {
protected:
    void SetUp() override {
        CommonViewTest::SetUp();
        logic.Start();
    }
    // The active state is set before the component is added, so a test can tell whether a helper
    // showed the object.
    static Engine::SkeletonGraphic* NewSkeleton(bool active) {
        Engine::SceneObject* o = Engine::SceneObject::Create("Skeleton");
        o->SetActive(active);
        return o->AddComponent<Engine::SkeletonGraphic>();
    }
    // Reads track 0 and adds " loop" when the entry repeats, so one string checks both name and
    // mode. Without a state or a current entry the result is empty.
    static std::string Playing(Engine::SkeletonGraphic* s) {
        Engine::AnimationState* state = s->GetAnimationState();
        Engine::TrackEntry* e = state ? state->GetCurrent(0) : nullptr;
        return e ? e->AnimationName() + (e->loop ? " loop" : "") : "";
    }
};

TEST_F(HelperAssetsTest, SkeletonsPlayByNameOrIndexOnlyWhatTheirDataHas) {
    Engine::SkeletonGraphic* byName = NewSkeleton(false);
    StaticHelper::SetSkeletonDataAssetAndPlay(byName, "Hero_Demo_SkeletonData", "Fight_move2", true);
    Engine::SkeletonGraphic* missing = NewSkeleton(false);
    StaticHelper::SetSkeletonDataAssetAndPlay(missing, "Hero_Demo_SkeletonData", "Fly", false);
    Engine::SkeletonGraphic* byIndex = NewSkeleton(false);
    StaticHelper::SetSkeletonDataAssetAndPlayIndex(byIndex, "Hero_Demo_SkeletonData", 2, false);
    // Created active, so that the empty result below cannot be put down to a hidden object.
    Engine::SkeletonGraphic* pastTheEnd = NewSkeleton(true);
    StaticHelper::SetSkeletonDataAssetAndPlayIndex(pastTheEnd, "Hero_Demo_SkeletonData", 4, false);
    Engine::SkeletonGraphic* noKey = NewSkeleton(true);
    StaticHelper::SetSkeletonDataAssetAndPlay(noKey, "", "Fight_idle2", false);
    Engine::SkeletonGraphic* gone = NewSkeleton(true);
    StaticHelper::SetSkeletonDataAssetAndPlay(gone, "PopupTitle_SkeletonData", "PGFX_105", false);
    // Destroyed before any frame has run, so the load completes for a skeleton that no longer
    // exists. The frames that follow must pass without touching it.
    Engine::Object::DestroyImmediate(gone->GetSceneObject());
    Engine::TestLoop::Frames(3);

    EXPECT_EQ(Playing(byName), "Fight_move2 loop");
    EXPECT_TRUE(byName->GetSceneObject()->ActiveSelf()) << "playing by name shows the skeleton";
    EXPECT_EQ(Playing(missing), "");
    EXPECT_FALSE(missing->GetSceneObject()->ActiveSelf()) << "an unknown name leaves it hidden";
    EXPECT_EQ(byIndex->GetSkeletonDataAsset()->name, "Hero_Demo_SkeletonData");
    EXPECT_FALSE(byIndex->GetSceneObject()->ActiveSelf()) << "playing by index does not show it";
    // Playing by index left the object hidden, so the test shows it before it reads the track.
    byIndex->GetSceneObject()->SetActive(true);
    EXPECT_EQ(Playing(byIndex), "Fight_attack2");
    // Index 4 lies past the end of this skeleton's animations: nothing plays, and no other index
    // is used in its place.
    EXPECT_EQ(Playing(pastTheEnd), "");
    EXPECT_EQ(noKey->GetSkeletonDataAsset(), nullptr);
}

TEST_F(HelperAssetsTest, SkinsTakeTheirOffsetsAndFirstAnimation) {
    auto load = ResManager::LoadAssetAsync<Engine::SkeletonDataAsset>("Hero_Demo_SkeletonData");
    Engine::SkeletonDataAsset* data = TestSupport::Await(load);
    ASSERT_NE(data, nullptr);
    cfg::Individuation::SkinCfg skin;
    // The flag passed to SkinSetSkeleton picks the offset: true takes index 0 (x = 12), false
    // takes index 1 (x = 30). Both use y = -15.
    skin.UIResXOffsets = {12, 30};
    // The first name is the one played, in a loop; the second is there to show that it is not
    // chosen.
    skin.Animations = {"Fight_idle2", "Fight_move2"};

    Engine::SkeletonGraphic* body = NewSkeleton(false);
    StaticHelper::SkinSetSkeleton(body, data, false, skin);
    Engine::SkeletonGraphic* head = NewSkeleton(false);
    StaticHelper::SkinSetSkeleton(head, data, true, skin);
    EXPECT_TRUE(body->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(body->GetTransform()->LocalPosition(), (Engine::Vector3{30, -15, 0}));
    EXPECT_EQ(head->GetTransform()->LocalPosition(), (Engine::Vector3{12, -15, 0}));
    EXPECT_EQ(Playing(body), "Fight_idle2 loop");

    // One offset is not enough to place a skeleton, but places a portrait.
    skin.UIResXOffsets = {12};
    Engine::SkeletonGraphic* unplaced = NewSkeleton(false);
    // A position unlike any offset, so an unwanted move would show. The flag is true and index 0
    // does exist, yet the skeleton stays put because the list is shorter than two.
    unplaced->GetTransform()->SetLocalPosition({1, 2, 3});
    StaticHelper::SkinSetSkeleton(unplaced, data, true, skin);
    EXPECT_EQ(unplaced->GetTransform()->LocalPosition(), (Engine::Vector3{1, 2, 3}));

    auto spriteLoad = ResManager::LoadSpriteAsync("Icon", "cube_SR");
    Engine::Sprite* sprite = TestSupport::Await(spriteLoad);
    ASSERT_NE(sprite, nullptr);
    Engine::SceneObject* o = Engine::SceneObject::Create("Portrait");
    o->SetActive(false);
    auto* image = o->AddComponent<Engine::Image>();
    // A portrait has no such flag: it takes index 0, and a list of one is enough. The helper also
    // shows the object, which was hidden above.
    StaticHelper::SkinSetSprite(image, sprite, skin);
    EXPECT_EQ(image->GetSprite(), sprite);
    EXPECT_TRUE(o->ActiveSelf());
    EXPECT_EQ(o->GetTransform()->LocalPosition(), (Engine::Vector3{12, -15, 0}));
}

TEST_F(HelperAssetsTest, SpriteLoadsAwaitedOrCalledBack) {
    auto* image = Engine::SceneObject::Create("Image")->AddComponent<Engine::Image>();
    auto set = StaticHelper::SetImageSpriteByResAsync(image, "Icon", "cube_UR");
    TestSupport::Await(set);
    ASSERT_NE(image->GetSprite(), nullptr);
    EXPECT_EQ(image->GetSprite()->name, "cube_UR");

    // A missing sprite or an image gone before the load leaves things as they were.
    auto missing = StaticHelper::SetImageSpriteByResAsync(image, "Icon", "no_such_sprite");
    TestSupport::Await(missing);
    EXPECT_EQ(image->GetSprite()->name, "cube_UR");
    auto* doomed = Engine::SceneObject::Create("Doomed")->AddComponent<Engine::Image>();
    auto late = StaticHelper::SetImageSpriteByResAsync(doomed, "Icon", "cube_R");
    // The image is gone while its load is still pending; awaiting the task must still come to an
    // end.
    Engine::Object::DestroyImmediate(doomed->GetSceneObject());
    TestSupport::Await(late);

    int called = 0;
    // The expected log line is announced before the call that causes it.
    TestSupport::ExpectLog("No catalogue has the key 'no_such_key'");
    StaticHelper::SetImageSpriteByRes(image, "no_such_key", [&](Engine::Image*) { ++called; });
    // The callback holds a reference to the local counter, so the frames are run while the counter
    // is still alive.
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(called, 0) << "nothing arrived, nothing to report";
}

TEST_F(HelperAssetsTest, ComponentsByTypeName) {
    Engine::SceneObject* o = Engine::SceneObject::Create("Holder");
    auto* image = o->AddComponent<Engine::Image>();
    // The component already on the object comes back, the same pointer, found by the text of its
    // type name.
    EXPECT_EQ(ComponentEx::GetOrAddComponent(*o, "Image"), image);
    Engine::Component* button = ComponentEx::GetOrAddComponent(*o, "Button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(o->GetComponent<Engine::Button>(), button);
    EXPECT_EQ(ComponentEx::GetOrAddComponent(*o, "Button"), button) << "found, not added twice";

    TestSupport::ExpectLog("no component type is called \"Nothing\"");
    // An unknown type name gives null and a log line; nothing is added in its place.
    EXPECT_EQ(ComponentEx::GetOrAddComponent(*o, "Nothing"), nullptr);
}

TEST_F(HelperAssetsTest, LabelsWithNothingToFetchNeedNoDownload) {
    auto check = StaticHelper::CheckUpdateLabel({"ui"});
    const auto result = TestSupport::Await(check);
    EXPECT_FALSE(result.downloadNeeded);
    EXPECT_EQ(result.sizeText, "");
    // With nothing to fetch, keys is an absent value and not an empty list, so a caller must test
    // it before reading it.
    EXPECT_FALSE(result.keys.has_value());
}

TEST_F(HelperAssetsTest, TheCompetitionBarFollowsTokensAndYuanBao) {
    auto tokens = std::make_shared<HeldChallengeTokens>();
    // Tokens and items are set before the bar exists, so the first texts must come from the
    // current values and not from a change.
    tokens->SetChallengeToken(3);
    CommonServices::SetChallengeTokens(tokens);
    ItemHelper::AddItemByFlag(ItemFlag::YuanBao, 25000);

    Engine::SceneObject* root = Engine::SceneObject::Create("Bar");
    auto* bar = root->AddComponent<CommonTopKungFuBaseData>();
    // The text fields are filled in after the component is added and before the first frame, in
    // which the bar writes its first texts.
    bar->ChallengeToken =
        Engine::SceneObject::Create("Token", root->GetTransform())->AddComponent<Engine::Text>();
    bar->YuanBao = Engine::SceneObject::Create("YuanBao", root->GetTransform())->AddComponent<Engine::Text>();
    Engine::TestLoop::Frames(1);
    EXPECT_EQ(bar->ChallengeToken->GetText(), "3/5");
    // 25000 is shown in units of 万 (10000), giving 2.5; 30000 below gives 3, with no decimal part.
    EXPECT_EQ(bar->YuanBao->GetText(), "2.5万");

    tokens->SetChallengeToken(0);
    // Item 1002 is the one flagged YuanBao. No frame runs between the change and the check, so the
    // bar must update within the call.
    ItemHelper::AddItem(1002, 5000, nullptr, true);
    EXPECT_EQ(bar->ChallengeToken->GetText(), "0/5");
    EXPECT_EQ(bar->YuanBao->GetText(), "3万");

    Engine::Object::DestroyImmediate(root);
    // Destroying the bar must take its listeners off the token holder, which lives on. The two
    // changes that follow would otherwise reach destroyed text components.
    EXPECT_FALSE(tokens->HasListeners());
    tokens->SetChallengeToken(4); // no setter of a destroyed bar runs
    ItemHelper::AddItem(1002, 1, nullptr, true);
}

} // namespace
} // namespace CommonTest
