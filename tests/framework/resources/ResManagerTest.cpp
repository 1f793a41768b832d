// Loads by key: shared loads, failures, type mismatches, instances with their trackers, unloads.
#include <gtest/gtest.h>

#include <any>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Loop.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "framework/base/Exceptions.h"
#include "framework/debug/MonoTracker.h"
#include "framework/resources/ResManager.h"
#include "tests/fixtures/services/ServicesFixture.h"
#include "tests/support/Await.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Engine;
using Lumo::Manager::ResManager;
using Lumo::Utils::Tracker::MonoTracker;
using TestSupport::Await;
using TestSupport::ExpectLog;
using TestSupport::ViewMarker;

// Searches the captured log for a warning containing the text. Tests use it both to require a
// warning and to rule one out.
bool Warned(const std::string& text) {
    return TestSupport::LogCapture::Contains(LogLevel::Warning, text);
}

// Adds nothing to the services fixture, whose content folder and helpers the tests use directly.
class ResManagerTest : public TestSupport::ServicesTest {};

// Three requests are made before a frame runs, so the later two meet a load that is still under
// way. They have to join it and receive the same asset.
TEST_F(ResManagerTest, TwoRequestsForOneKeyShareOneLoad) {
    std::vector<std::string> loadedKeys;
    ResManager::OnAssetLoaded().Add([&](const std::string& key, const ResManager::Handle& h) {
        loadedKeys.push_back(key);
        // The event is raised only after the load has ended, so a listener can read the handle's
        // result.
        EXPECT_TRUE(h.IsDone());
    });
    auto first = ResManager::LoadAssetAsync<TextAsset>("Hello");
    auto second = ResManager::LoadAssetAsync<TextAsset>("Hello");
    TextAsset* byCallback = nullptr;
    ResManager::LoadAssetAsync<TextAsset>("Hello", [&](TextAsset* t) { byCallback = t; });
    EXPECT_TRUE(ResManager::IsLoading("Hello"));
    EXPECT_EQ(ResManager::LoadingAssetsCount(), 1);
    EXPECT_EQ(byCallback, nullptr) << "a load that is not done calls back later";

    TextAsset* a = Await(first);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Text(), "hello, world\n");
    EXPECT_EQ(Await(second), a);
    EXPECT_EQ(byCallback, a);
    // Three requests raised the loaded event once, because the event belongs to the load and not
    // to the request.
    EXPECT_EQ(loadedKeys, std::vector<std::string>{"Hello"});
    EXPECT_TRUE(ResManager::IsLoaded("Hello"));
    EXPECT_FALSE(ResManager::IsLoading("Hello"));
    EXPECT_EQ(ResManager::LoadedAssetsCount(), 1);
    EXPECT_EQ(ResManager::LoadedAssets(), std::vector<Object*>{a});

    // A loaded key calls back before the call returns, and starts nothing.
    TextAsset* atOnce = nullptr;
    ResManager::LoadAssetAsync<TextAsset>("Hello", [&](TextAsset* t) { atOnce = t; });
    EXPECT_EQ(atOnce, a);
    auto third = ResManager::LoadAssetAsync<TextAsset>("Hello");
    // No frame has run since the call, so the task was already complete when it was returned.
    EXPECT_TRUE(third.IsCompleted());
    EXPECT_EQ(third.Result(), a);
    // The engine's own count also stays at one, so repeated requests did not open further loads
    // underneath.
    EXPECT_EQ(Assets::LoadedCount(), 1);
}

TEST_F(ResManagerTest, AFailedLoadGivesNullAndTheNextRequestTriesAgain) {
    // A content folder whose file appears only after the first attempt.
    std::filesystem::path folder = data.Path() / "content";
    std::filesystem::create_directories(folder);
    // The stream is a temporary that closes at the end of the statement, so the catalogue is fully
    // written before UseContent reads the folder.
    std::ofstream(folder / "catalog.json")
        << R"({"id": "main", "version": "1", "entries": [{"key": "Late", "type": "TextAsset", "file": "late.txt"}]})";
    UseContent(folder);
    ExpectLog("Cannot load the asset 'Late'");

    auto attempt = ResManager::LoadAssetAsync<TextAsset>("Late");
    // A marker address that is not dereferenced. Starting from null, the test could not tell a
    // callback given null from one that did not run.
    TextAsset* viaCallback = reinterpret_cast<TextAsset*>(1);
    ResManager::LoadAssetAsync<TextAsset>("Late", [&](TextAsset* t) { viaCallback = t; });
    EXPECT_EQ(Await(attempt), nullptr);
    EXPECT_EQ(viaCallback, nullptr);
    // Neither loaded nor loading: the failed load leaves no record behind, which is what lets the
    // next request start a new one.
    EXPECT_FALSE(ResManager::IsLoaded("Late"));
    EXPECT_FALSE(ResManager::IsLoading("Late"));

    // Only the file was missing. The catalogue entry is unchanged, so the same key now succeeds.
    std::ofstream(folder / "late.txt") << "here now";
    auto retry = ResManager::LoadAssetAsync<TextAsset>("Late");
    EXPECT_TRUE(ResManager::IsLoading("Late")) << "a new load, not the failed one";
    TextAsset* t = Await(retry);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Text(), "here now");

    // A key no catalogue has fails the same way.
    ExpectLog("No catalogue has the key 'Nowhere'");
    auto unknown = ResManager::LoadAssetAsync<TextAsset>("Nowhere");
    EXPECT_EQ(Await(unknown), nullptr);
}

TEST_F(ResManagerTest, AKeyAskedForAsAnotherTypeGivesNullAndKeepsTheFirstLoad) {
    auto text = ResManager::LoadAssetAsync<TextAsset>("Hello");
    // Ref reports through IsNull that its object was destroyed, which a plain pointer could not
    // show.
    Ref<TextAsset> first = Await(text);
    ASSERT_FALSE(first.IsNull());

    // A TextAsset is not a Sprite, so this request gets null although the key itself is loaded.
    auto asSprite = ResManager::LoadAssetAsync<Sprite>("Hello");
    EXPECT_EQ(Await(asSprite), nullptr);
    auto asAsset = ResManager::LoadAssetAsync<Asset>("Hello");
    EXPECT_EQ(Await(asAsset), first.Get()) << "a base type of the asset views the same load";
    // Frames pass so that a wrong release of the shared asset, if it were delayed, would show in
    // the next check.
    TestLoop::Frames(2);
    EXPECT_FALSE(first.IsNull()) << "the first caller's asset stays loaded";
    EXPECT_TRUE(ResManager::IsLoaded("Hello"));
    // The mismatched request and the base type request added no records of their own.
    EXPECT_EQ(ResManager::LoadedAssetsCount(), 1);
}

TEST_F(ResManagerTest, UnloadReleasesTheKeyAndASecondUnloadOnlyWarns) {
    std::vector<std::string> unloaded;
    ResManager::OnAssetUnloaded().Add([&](const std::string& key) { unloaded.push_back(key); });
    auto load = ResManager::LoadAssetAsync<TextAsset>("Hello");
    Ref<TextAsset> asset = Await(load);
    ResManager::Unload("Hello");
    // No frame runs between the unload and this check: a loaded asset goes away within the call,
    // unlike instances, which live until the end of the frame.
    EXPECT_TRUE(asset.IsNull());
    EXPECT_FALSE(ResManager::IsLoaded("Hello"));
    EXPECT_EQ(unloaded, std::vector<std::string>{"Hello"});
    EXPECT_FALSE(Warned("Cannot Unload"));

    ResManager::Unload("Hello");
    EXPECT_TRUE(Warned("Cannot Unload 'Hello': It is not loading or loaded."));
    // The second unload found no record, so it did not raise the event again.
    EXPECT_EQ(unloaded.size(), 1u);

    // Loaded again after an unload: a fresh asset.
    auto again = ResManager::LoadAssetAsync<TextAsset>("Hello");
    EXPECT_NE(Await(again), nullptr);
}

TEST_F(ResManagerTest, UnloadingAKeyThatIsStillLoadingGivesItsWaitersNull) {
    auto load = ResManager::LoadAssetAsync<TextAsset>("Hello");
    ASSERT_TRUE(ResManager::IsLoading("Hello"));
    // No frame has run since the request, so the load is certainly unfinished. The task handed out
    // earlier must still end, with null, or its caller would wait forever.
    ResManager::Unload("Hello");
    EXPECT_FALSE(ResManager::IsLoading("Hello"));
    EXPECT_EQ(Await(load), nullptr);
    EXPECT_FALSE(ResManager::IsLoaded("Hello"));
}

TEST_F(ResManagerTest, AnInstanceSitsAtTheWorldOriginUnderItsParentAndCarriesATrackerWithItsKey) {
    SceneObject* parent = SceneObject::Create("Canvas");
    // The parent stands away from the origin so that world and local placing differ: an instance
    // left at local zero would appear at (5, 6, 0).
    parent->GetTransform()->SetPosition({5, 6, 0});
    auto make = ResManager::InstantiateAsync("Coin", parent->GetTransform());
    SceneObject* coin = Await(make);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->GetTransform()->Parent(), parent->GetTransform());
    EXPECT_EQ(coin->GetTransform()->Position(), (Vector3{0, 0, 0}));
    auto* tracker = coin->GetComponent<MonoTracker>();
    ASSERT_NE(tracker, nullptr);
    // The key is kept in a std::any, and the cast throws unless it holds exactly a std::string.
    EXPECT_EQ(std::any_cast<std::string>(tracker->Key), "Coin");

    auto placed = ResManager::InstantiateAsync("Coin", Vector3{1, 1, 0}, Quaternion::Identity(), nullptr);
    SceneObject* second = Await(placed);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetTransform()->Position(), (Vector3{1, 1, 0}));

    SceneObject* third = nullptr;
    ResManager::InstantiateAsync("Coin", parent->GetTransform(), [&](SceneObject* o) { third = o; });
    EXPECT_NE(third, nullptr) << "the template is loaded, so the callback runs at once";

    EXPECT_TRUE(ResManager::IsInstantiated("Coin"));
    // The parent form, the placed form and the callback form are counted together under the one
    // key.
    EXPECT_EQ(ResManager::InstantiatedCount("Coin"), 3);
    EXPECT_EQ(ResManager::InstantiatedObjectsCount(), 3);
    // A key without instances counts as zero and is not an error.
    EXPECT_EQ(ResManager::InstantiatedCount("Hello"), 0);
    EXPECT_TRUE(ResManager::IsLoaded("Coin")) << "the template stays recorded under its key";
}

// Runs the same steps with the setting on and then off. Two instances are made each time, so that
// losing the first shows the key surviving while one remains.
TEST_F(ResManagerTest, DestroyingTheLastInstanceUnloadsItsKeyUnlessAutoReleaseIsOff) {
    for (bool autoRelease : {true, false}) {
        SCOPED_TRACE(autoRelease ? "auto release" : "kept");
        ResManager::SetAutoReleaseInstantiatedAssets(autoRelease);
        auto a = ResManager::InstantiateAsync("Coin", nullptr);
        auto b = ResManager::InstantiateAsync("Coin", nullptr);
        SceneObject* first = Await(a);
        SceneObject* second = Await(b);
        ASSERT_TRUE(first && second);

        Object::Destroy(first);
        // Destroy acts at the end of a frame, so the count drops only after one has run.
        TestLoop::Frames(1);
        EXPECT_EQ(ResManager::InstantiatedCount("Coin"), 1);
        EXPECT_TRUE(ResManager::IsLoaded("Coin"));

        // The immediate form needs no frame, so the count and, with auto release on, the unload
        // are already settled when it returns.
        Object::DestroyImmediate(second);
        EXPECT_EQ(ResManager::IsLoaded("Coin"), !autoRelease);
        EXPECT_EQ(ResManager::IsInstantiated("Coin"), !autoRelease) << "a kept key keeps its empty list";
        EXPECT_EQ(ResManager::InstantiatedCount("Coin"), 0);
        // With auto release off, the key is still recorded and has to be unloaded by hand.
        if (!autoRelease) ResManager::Unload("Coin");
    }
    // A warning here would mean that some unload found its key already gone, for example after a
    // double release in the first round.
    EXPECT_FALSE(Warned("Cannot Unload"));
}

// Unload forgets the key at once, while its instances live until the frame ends. Their destruction
// is therefore reported for a key that no longer has a record.
TEST_F(ResManagerTest, UnloadDestroysTheLiveInstancesWhoseNoticesThenChangeNothing) {
    std::vector<std::string> unloaded;
    ResManager::OnAssetUnloaded().Add([&](const std::string& key) { unloaded.push_back(key); });
    auto a = ResManager::InstantiateAsync("Coin", nullptr);
    auto b = ResManager::InstantiateAsync("Coin", nullptr);
    Ref<SceneObject> first = Await(a), second = Await(b);
    ResManager::Unload("Coin");
    EXPECT_FALSE(ResManager::IsInstantiated("Coin"));
    EXPECT_FALSE(first.IsNull()) << "destruction happens at the end of the frame";
    // The instances are destroyed in this frame. The checks below show that this neither raises a
    // second unloaded event nor tries to unload the key again.
    TestLoop::Frames(1);
    EXPECT_TRUE(first.IsNull());
    EXPECT_TRUE(second.IsNull());
    EXPECT_EQ(unloaded, std::vector<std::string>{"Coin"});
    EXPECT_FALSE(Warned("Cannot Unload"));
}

TEST_F(ResManagerTest, TheComponentFormsGiveTheTemplatesComponentOrFailClearly) {
    auto load = ResManager::LoadComponentAsync<ViewMarker>("ShopView");
    // Gives the component on the shared template itself, not on a copy.
    ViewMarker* marker = Await(load);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->title, "Shop");
    ViewMarker* byCallback = nullptr;
    ResManager::LoadComponentAsync<ViewMarker>("ShopView", [&](ViewMarker* m) { byCallback = m; });
    EXPECT_EQ(byCallback, marker);

    auto clone =
        ResManager::InstantiateAsync<ViewMarker>("ShopView", Vector3{}, Quaternion::Identity(), nullptr);
    ViewMarker* instance = Await(clone);
    ASSERT_NE(instance, nullptr);
    // The clone carries its own component, so changing it leaves the template's marker alone.
    EXPECT_NE(instance, marker);
    EXPECT_EQ(instance->title, "Shop");
    EXPECT_TRUE(instance->GetSceneObject()->ActiveInHierarchy());
    EXPECT_NE(instance->GetComponent<MonoTracker>(), nullptr);
    // Asking for a component still creates a whole object, which is tracked and counted like any
    // other instance.
    EXPECT_EQ(ResManager::InstantiatedCount("ShopView"), 1);

    auto noMarker = ResManager::LoadComponentAsync<ViewMarker>("Coin");
    // Drives the task to its end without taking the result, so the fault can be checked before
    // Result() throws it.
    TestSupport::RunUntilDone(noMarker);
    ASSERT_TRUE(noMarker.IsFaulted());
    // EXPECT_THROW checks only the type. The inner catch compares the message and rethrows, so
    // that the outer check still sees the error.
    EXPECT_THROW(
        {
            try {
                noMarker.Result();
            } catch (const Lumo::InvalidOperationError& e) {
                EXPECT_STREQ(e.what(), "Cannot GetComponent of Type ViewMarker.");
                throw;
            }
        },
        Lumo::InvalidOperationError);

    ExpectLog("The asset 'Hello' is a TextAsset, not a Template");
    // The key exists but holds a text, so the template load fails first and logs. The caller gets
    // the same error type as for a missing component.
    auto notATemplate = ResManager::LoadComponentAsync<ViewMarker>("Hello");
    TestSupport::RunUntilDone(notATemplate);
    EXPECT_THROW(notATemplate.Result(), Lumo::InvalidOperationError);
}

// Here the template loads but making an object from it fails. The task form faults, whereas a
// template that cannot be loaded gives a null instance.
TEST_F(ResManagerTest, ATemplateThatCannotBeInstantiatedFailsWithANullReferenceError) {
    ExpectLog("Cannot instantiate template 'Broken'");
    auto make = ResManager::InstantiateAsync("Broken", nullptr);
    TestSupport::RunUntilDone(make);
    ASSERT_TRUE(make.IsFaulted());
    EXPECT_THROW(make.Result(), Lumo::NullReferenceError);
    EXPECT_EQ(ResManager::InstantiatedCount("Broken"), 0);

    // The callback form logs the error and gets null.
    ExpectLog("Instantiated Object of type 'SceneObject' is null.");
    // Drops the key left by the first attempt, so the callback form goes through a load of its
    // own.
    ResManager::Unload("Broken");
    SceneObject* got = reinterpret_cast<SceneObject*>(1);
    ResManager::InstantiateAsync("Broken", nullptr, [&](SceneObject* o) { got = o; });
    // Waits for the marker address to be replaced, by null or by an object, and gives up after 100
    // frames.
    TestLoop::FramesUntil([&] { return got != reinterpret_cast<SceneObject*>(1); }, 100);
    EXPECT_EQ(got, nullptr);
}

TEST_F(ResManagerTest, AFailedTemplateGivesNoInstanceAndAnInstantiationUnloadedMidwayLogs) {
    ExpectLog("No catalogue has the key 'NoTemplate'");
    auto none = ResManager::InstantiateAsync("NoTemplate", nullptr);
    // A template that could not be loaded ends the task with null instead of a fault.
    EXPECT_EQ(Await(none), nullptr);
    EXPECT_FALSE(ResManager::IsInstantiated("NoTemplate"));

    ExpectLog("Load Operation was invalid: Coin.");
    auto make = ResManager::InstantiateAsync("Coin", nullptr);
    // Called before a frame has run, so the template is still loading when its key is dropped. The
    // waiting instantiation then has nothing to copy.
    ResManager::Unload("Coin");
    EXPECT_EQ(Await(make), nullptr);
    EXPECT_TRUE(TestSupport::LogCapture::Contains(LogLevel::Error, "Load Operation was invalid: Coin."));
}

TEST_F(ResManagerTest, ScenesPassStraightThroughAndAreNotRecorded) {
    auto load = ResManager::LoadSceneAsync("Level", LoadSceneMode::Additive, true, 100);
    // Scenes hand back the engine's handle, not a task, so the test polls it, for at most 100
    // frames.
    ASSERT_TRUE(TestLoop::FramesUntil([&] { return load.IsDone(); }, 100));
    ASSERT_EQ(load.Status(), AsyncOperationStatus::Succeeded);
    Scene* scene = load.Result()->GetScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->Name(), "Level");
    EXPECT_EQ(ResManager::LoadedAssetsCount(), 0);
    EXPECT_FALSE(ResManager::IsLoaded("Level"));

    // With no record under the key, the caller has to keep the load's handle and pass it back to
    // unload the scene.
    auto unload = ResManager::UnloadSceneAsync(load, true);
    ASSERT_TRUE(TestLoop::FramesUntil([&] { return unload.IsDone(); }, 100));
    EXPECT_EQ(SceneManager::GetSceneByName("Level"), nullptr);
}

} // namespace
