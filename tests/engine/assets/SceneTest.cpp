// Scenes from scene files: additive and single loads, held-back activation, unload.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/Loop.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "tests/fixtures/assets/AssetFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Engine;
using TestSupport::AssetTest;
using TestSupport::TestController;

// Drives scene loads and unloads by handle and by name and watches SceneManager for the outcome. A
// load's result is a SceneInstance, which leads to the Scene and can switch it on later if
// activation was held back. Unloading is an operation of its own that completes on a frame.
// Unloading through the load's handle also gives that handle back, while unloading by name leaves
// it to its holder to release.
TEST_F(AssetTest, ASceneIsLoadedAdditivelyAndUnloaded) {
    Scene* main = SceneManager::GetActiveScene();
    auto* keeper = SceneObject::Create("Keeper");
    std::vector<std::string> loaded;
    // Kept in a variable because Remove below needs the same action again. It writes to a local
    // vector, so it must be taken off before the test ends.
    Action<Scene*, LoadSceneMode> onLoaded = [&](Scene* s, LoadSceneMode m) {
        if (m == LoadSceneMode::Additive) loaded.push_back(s->Name());
    };
    SceneManager::SceneLoaded().Add(onLoaded);

    auto h = Assets::LoadSceneAsync("TestScene", LoadSceneMode::Additive);
    EXPECT_FALSE(h.IsDone());
    TestLoop::Frames(1);
    ASSERT_EQ(h.Status(), AsyncOperationStatus::Succeeded);
    SceneInstance* inst = h.Result();
    ASSERT_NE(inst, nullptr);
    Scene* scene = inst->GetScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->Name(), "TestScene");
    EXPECT_EQ(loaded, (std::vector<std::string>{"TestScene"}));
    EXPECT_EQ(SceneManager::GetActiveScene(), main) << "an additive load leaves the active scene";
    // The scene that was active before and the loaded one.
    EXPECT_EQ(SceneManager::SceneCount(), 2);

    ASSERT_EQ(scene->RootCount(), 2);
    SceneObject* panel = scene->GetRootObjects()[0];
    EXPECT_EQ(panel->name, "ScenePanel");
    EXPECT_EQ(panel->GetComponent<TestController>()->awakeCount, 1);
    SceneObject* walls = scene->GetRootObjects()[1];
    EXPECT_EQ(walls->GetTransform()->Find("Right")->Position(), (Vector3{5, 0, 0}));
    // The unload destroys the walls, so only a Ref can still be asked about them afterwards.
    Ref<SceneObject> wallsRef = walls;

    // This takes over the reference of h, which is why the test releases unload but not h.
    auto unload = Assets::UnloadSceneAsync(h);
    TestLoop::Frames(1);
    EXPECT_EQ(unload.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_TRUE(wallsRef.IsNull());
    EXPECT_EQ(SceneManager::GetSceneByName("TestScene"), nullptr);
    EXPECT_FALSE(h.IsValid()) << "the load's handle was given back";
    EXPECT_TRUE(keeper->IsAlive());
    EXPECT_EQ(SceneManager::GetActiveScene(), main);
    SceneManager::SceneLoaded().Remove(onLoaded);
    unload.Release();
}

TEST_F(AssetTest, ASceneWithActivationHeldBackWakesWhenActivated) {
    // The last argument holds activation back: the load completes and the objects exist, but they
    // stay inactive.
    auto h = Assets::LoadSceneAsync("TestScene", LoadSceneMode::Additive, false);
    TestLoop::Frames(1);
    ASSERT_TRUE(h.IsDone());
    SceneInstance* inst = h.Result();
    SceneObject* panel = inst->GetScene()->GetRootObjects()[0];
    EXPECT_FALSE(inst->IsActivated());
    EXPECT_FALSE(panel->ActiveInHierarchy());
    // Awake waits for activation. The count below goes to exactly 1, so activating wakes the
    // component once.
    EXPECT_EQ(panel->GetComponent<TestController>()->awakeCount, 0);

    auto activation = inst->ActivateAsync();
    TestLoop::Frames(1);
    EXPECT_TRUE(activation.IsDone());
    EXPECT_TRUE(inst->IsActivated());
    EXPECT_TRUE(panel->ActiveInHierarchy());
    EXPECT_EQ(panel->GetComponent<TestController>()->awakeCount, 1);
    activation.Release();
    h.Release();
}

TEST_F(AssetTest, ASingleLoadReplacesEverySceneButThePersistentOne) {
    auto* stays = SceneObject::Create("Stays");
    // Moves the object out of the active scene, so the single load can't take it along. The scene
    // it now lives in isn't part of SceneCount, which is 1 after the load.
    SceneManager::DontDestroyOnLoad(stays);
    Ref<SceneObject> goes = SceneObject::Create("Goes");
    auto h = Assets::LoadSceneAsync("TestScene");
    // The whole replacement happens inside the wait: "Goes" is already destroyed on the next line,
    // with no frame run.
    h.WaitForCompletion();
    EXPECT_TRUE(goes.IsNull());
    EXPECT_TRUE(stays->IsAlive());
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "TestScene");
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    h.Release();
}

TEST_F(AssetTest, ABadSceneFailsAndLeavesNoScene) {
    int before = SceneManager::SceneCount();
    TestSupport::ExpectLog("Cannot load the scene 'Hello'");
    // "Hello" is a valid key, but for a text. The failure comes from its type and not from the
    // lookup.
    auto h = Assets::LoadSceneAsync("Hello", LoadSceneMode::Additive);
    EXPECT_EQ(h.WaitForCompletion(), nullptr);
    EXPECT_EQ(h.Status(), AsyncOperationStatus::Failed);
    EXPECT_NE(h.Error().find("not a Scene"), std::string::npos);
    // The count is compared with the one from before the load, so a half-made scene left behind
    // would show.
    EXPECT_EQ(SceneManager::SceneCount(), before);
    h.Release();
}

} // namespace

namespace {

TEST_F(AssetTest, ASceneIsUnloadedByNameOnTheNextFrameAndASecondUnloadDoesNothing) {
    // The start-up scene is made by hand, not from a scene file.
    Scene* loader = SceneManager::CreateScene("Loader");
    SceneManager::SetActiveScene(loader);
    Ref<SceneObject> splash = SceneObject::Create("Splash");
    // New objects go to the scene that is active when they are created, so Splash is in Loader.
    // Making Game active afterwards means the unload doesn't take away the active scene.
    SceneManager::SetActiveScene(SceneManager::CreateScene("Game"));
    ASSERT_EQ(splash->GetScene(), loader);
    auto op = Assets::UnloadSceneAsync("Loader");
    EXPECT_FALSE(op.IsDone()) << "nothing happens inside the call";
    EXPECT_FALSE(splash.IsNull());
    TestLoop::Frames(1);
    EXPECT_EQ(op.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_TRUE(splash.IsNull());
    op.Release();
    EXPECT_EQ(SceneManager::GetSceneByName("Loader"), nullptr);

    // Again, and for a name never loaded: done on the next frame, no error logged.
    for (const char* name : {"Loader", "NeverLoaded"}) {
        // Unloading a scene that isn't there still gives an operation that succeeds, so a caller
        // needn't check first.
        auto again = Assets::UnloadSceneAsync(name);
        TestLoop::Frames(1);
        EXPECT_EQ(again.Status(), AsyncOperationStatus::Succeeded) << name;
        again.Release();
    }
}

TEST_F(AssetTest, AFileSceneIsUnloadedByItsName) {
    auto h = Assets::LoadSceneAsync("TestScene", LoadSceneMode::Additive);
    TestLoop::Frames(1);
    ASSERT_NE(SceneManager::GetSceneByName("TestScene"), nullptr);
    auto unload = Assets::UnloadSceneAsync("TestScene");
    TestLoop::Frames(1);
    EXPECT_EQ(unload.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(SceneManager::GetSceneByName("TestScene"), nullptr);
    // The handle outlives the scene when the unload goes by name: its SceneInstance can still be
    // asked, but has no scene any more. Hence h has its own release here.
    EXPECT_EQ(h.Result()->GetScene(), nullptr);
    h.Release();
    unload.Release();
}

} // namespace
