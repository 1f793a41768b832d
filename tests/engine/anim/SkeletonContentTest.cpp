// Skeleton data from the content, and skeleton components from templates.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/Register.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Application.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Register.h"
#include "engine/render/Renderer.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Engine;
using TestSupport::ExpectLog;

// Registers the render and skeleton types and points at the source tree's content, so that cases
// can load skeleton data by key and build SkeletonAnimation components from template text. The
// templates name their data by the same keys, which ties each component's life to the loaded
// asset.
class SkeletonContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRender();
        RegisterAnim();
        Application::SetContentPath(std::filesystem::path(GAME_SOURCE_DIR) / "content");
    }
};

TEST_F(SkeletonContentTest, SkeletonDataLoadsByKey) {
    auto load = Assets::LoadAssetAsync<SkeletonDataAsset>("Hero_Demo_SkeletonData");
    SkeletonDataAsset* d = load.WaitForCompletion();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->name, "Hero_Demo_SkeletonData");
    for (const char* a : {"Fight_idle2", "Fight_move2", "Fight_attack2", "dead"})
        EXPECT_TRUE(d->HasAnimation(a)) << a;
    // at(0) throws on an empty event list, so an attack without events fails the case instead of
    // reading past the end.
    EXPECT_EQ(d->FindAnimation("Fight_attack2")->events.at(0).name, "hit");
    EXPECT_FLOAT_EQ(d->DefaultMix(), 0.1f);
    // The data is held through this handle, so every check on d comes before the release.
    load.Release();
}

TEST_F(SkeletonContentTest, ATemplateStartsItsSkeleton) {
    auto tpl = ObjectTemplate::Parse("Effect", R"({
        "children": [{"name": "SkeletonAnimation", "components": [
            {"type": "SkeletonAnimation", "skeletonDataAsset": "PGFX_202_SkeletonData", "startingAnimation": "animation",
             "startingLoop": false, "initialFlipX": true, "timeScale": 2},
            {"type": "MeshRenderer", "sortingOrder": 65}]}]})");
    SceneObject* o = tpl->Instantiate();
    ASSERT_NE(o, nullptr);
    // The component sits on a child, since the template's root has none of its own.
    auto* anim = o->GetComponentInChildren<SkeletonAnimation>();
    ASSERT_NE(anim, nullptr);
    ASSERT_TRUE(anim->IsValid());
    EXPECT_EQ(anim->GetSkeletonDataAsset()->name, "PGFX_202_SkeletonData");
    EXPECT_EQ(anim->GetSkeleton()->scaleX, -1.0f);
    EXPECT_EQ(anim->GetMeshRenderer()->sortingOrder, 65);
    int completes = 0;
    anim->GetAnimationState()->Complete.Add([&](TrackEntry* e) {
        EXPECT_EQ(e->AnimationName(), "animation");
        ++completes;
    });
    // One second at time scale 2 ends after 0.5 s, so this stops just before the end and the next
    // wait just after it.
    TestLoop::Seconds(0.45);
    EXPECT_EQ(completes, 0);
    TestLoop::Seconds(0.1);
    EXPECT_EQ(completes, 1) << "1 s at time scale 2";

    // A copy plays on its own, from the start.
    SceneObject* copy = SceneObject::Instantiate(o);
    auto* other = copy->GetComponentInChildren<SkeletonAnimation>();
    ASSERT_TRUE(other->IsValid());
    EXPECT_NE(other->GetAnimationState(), anim->GetAnimationState());
    // The original is about 0.55 s in by now, so a time of 0 shows that the copy took the
    // animation but not its progress.
    EXPECT_EQ(other->GetAnimationState()->GetCurrent(0)->TrackTime(), 0.0f);

    // Each skeleton keeps its data loaded. Destroying the first leaves the copy's hold, and the
    // data is unloaded once the second goes too. DestroyImmediate lets both checks follow without
    // running a frame.
    Object::DestroyImmediate(o);
    EXPECT_TRUE(Assets::IsLoaded("PGFX_202_SkeletonData")) << "the copy holds the data too";
    Object::DestroyImmediate(copy);
    EXPECT_FALSE(Assets::IsLoaded("PGFX_202_SkeletonData"));
}

TEST_F(SkeletonContentTest, BadSkeletonFieldsFailTheTemplate) {
    // The rows name a missing asset, an animation the data doesn't have, and text where a number
    // belongs. Any one of them must make Instantiate return null rather than a half-built object.
    for (const char* fields : {R"("skeletonDataAsset": "NoSuchData")",
                               R"("skeletonDataAsset": "PGFX_202_SkeletonData", "startingAnimation": "walk")",
                               R"("timeScale": "fast")"}) {
        SCOPED_TRACE(fields);
        ExpectLog("Cannot instantiate template 'Bad'");
        ExpectLog("NoSuchData");
        // The row's fields are spliced into the component's braces, so each row has to be a list
        // of JSON members without braces of its own.
        auto tpl = ObjectTemplate::Parse(
            "Bad", std::string(R"({"components": [{"type": "SkeletonAnimation", )") + fields + "}]}");
        EXPECT_EQ(tpl->Instantiate(), nullptr);
    }
}

} // namespace
