// Loads by key: sharing, completion, failure, typed views, release, waiting and awaiting.
#include <gtest/gtest.h>

#include <coroutine>
#include <exception>

#include "engine/assets/AssetLoad.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Loop.h"
#include "engine/core/World.h"
#include "tests/fixtures/assets/AssetFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Engine;
using TestSupport::AssetTest;
using TestSupport::ExpectLog;

// Shows how handles and loads live together, with frames run by hand through TestLoop so that a
// handle can be looked at before and after the frame that completes it. Requests for one key share
// an operation, and each request counts one reference; a plain copy of a handle counts none.
// WaitForCompletion finishes a load without a frame, while callbacks, awaiting coroutines and
// chains all hang on the same completion. AssetLoad puts ownership on top, so its copies and
// destructor do the counting. ExpectLog comes before the step that logs the message.
TEST_F(AssetTest, AKeyLoadedTwiceSharesOneLoadAndOneResult) {
    auto a = Assets::LoadAssetAsync<TextAsset>("Hello");
    auto b = Assets::LoadAssetAsync<TextAsset>("Hello");
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.Status(), AsyncOperationStatus::InProgress);
    EXPECT_EQ(a.Result(), nullptr);
    // The count takes in a load that is still in progress: two requests for one key make 1, not 2.
    EXPECT_EQ(Assets::LoadedCount(), 1);

    int calls = 0;
    // One callback goes in through each handle, and both must run in the single frame below, since
    // the two handles stand for one operation.
    a.Completed([&](AsyncOperationHandle<TextAsset>) { ++calls; });
    b.Completed([&](AsyncOperationHandle<TextAsset>) { ++calls; });
    EXPECT_EQ(calls, 0) << "a load never completes inside the call that asked for it";

    TestLoop::Frames(1);
    EXPECT_EQ(calls, 2);
    ASSERT_EQ(a.Status(), AsyncOperationStatus::Succeeded);
    ASSERT_NE(a.Result(), nullptr);
    EXPECT_EQ(a.Result(), b.Result());
    EXPECT_EQ(a.Result()->Text(), "Hello, world.\n");
    EXPECT_EQ(a.Error(), "");

    // A load asked for once the key is loaded shares it too, and its callback runs at once.
    auto c = Assets::LoadAssetAsync<TextAsset>("Hello");
    bool atOnce = false;
    // The flag turns true only if the callback has run before the next line and was given the
    // shared result.
    c.Completed([&](AsyncOperationHandle<TextAsset> h) { atOnce = h.Result() == a.Result(); });
    EXPECT_TRUE(atOnce);
}

// Asks for its key in its first Update and keeps the handle. The handle stays valid after
// completion, so the check makes one request however many frames run. The key can still be changed
// between AddComponent and the first frame.
struct Requester : Behaviour {
    const char* key = "Hello";
    AsyncOperationHandle<TextAsset> handle;
    void Update() override {
        if (!handle.IsValid()) handle = Assets::LoadAssetAsync<TextAsset>(key);
    }
};

// The request falls inside the first frame, and that same frame must not complete it; the second
// one does. The later half repeats this in a world that has already loaded something, so the
// timing can't depend on being the first request.
TEST_F(AssetTest, ALoadAskedForDuringAFrameCompletesOnTheNextOne) {
    // The first request of the world comes from a behaviour's update.
    auto* first = SceneObject::Create("first")->AddComponent<Requester>();
    TestLoop::Frames(1);
    ASSERT_TRUE(first->handle.IsValid());
    EXPECT_FALSE(first->handle.IsDone());
    TestLoop::Frames(1);
    EXPECT_TRUE(first->handle.IsDone());

    auto* later = SceneObject::Create("later")->AddComponent<Requester>();
    // This needs a key that nobody has loaded yet. "Hello" is done by now, and a request for it
    // would be complete at once.
    later->key = "Changed";
    TestLoop::Frames(1);
    EXPECT_FALSE(later->handle.IsDone());
    TestLoop::Frames(1);
    EXPECT_TRUE(later->handle.IsDone());
}

// Each case breaks a load at a different step: the key lookup, reading the file, parsing it,
// finding a loader for its kind, and asking for a scene as an asset. All of them must look the
// same to the caller: a callback with null, Failed, and an error text.
TEST_F(AssetTest, AFailedLoadGivesNullWithAnErrorAndIsTriedAgainLater) {
    struct Case {
        const char* key;
        // Only a fragment of the message; it is looked for in the log and in the handle's error
        // alike.
        const char* error;
    };
    for (const Case& c : {Case{"NoSuchKey", "No catalogue has the key 'NoSuchKey'"},
                          Case{"MissingFile", "cannot read"}, Case{"BadJson", "is not valid JSON"},
                          Case{"Noise", "No loader is registered for the kind 'NoSuchKind'"},
                          Case{"TestScene", "is a scene"}}) {
        SCOPED_TRACE(c.key);
        ExpectLog(c.error);
        auto h = Assets::LoadAssetAsync(c.key);
        bool called = false;
        // Callbacks run for failures too, so a caller has to check the result. The flag needs both
        // the call and a null result.
        h.Completed([&](AsyncOperationHandle<Object> r) { called = r.Result() == nullptr; });
        TestLoop::Frames(1);
        EXPECT_TRUE(called);
        EXPECT_EQ(h.Status(), AsyncOperationStatus::Failed);
        EXPECT_EQ(h.Result(), nullptr);
        EXPECT_NE(h.Error().find(c.error), std::string::npos) << h.Error();
        EXPECT_FALSE(Assets::IsLoaded(c.key));
        // Not kept: the next request is a new load.
        auto again = Assets::LoadAssetAsync(c.key);
        // The failed handle has not been released yet, and still the new request doesn't join its
        // operation.
        EXPECT_FALSE(again == h);
        EXPECT_EQ(again.Status(), AsyncOperationStatus::InProgress);
        // Lets the second attempt run to its end before both are released.
        TestLoop::Frames(1);
        // A failed operation is released like any other. These are two separate operations, so
        // each handle gives back its own reference.
        h.Release();
        again.Release();
    }
}

// Two requests hold two references to one sprite. The first release leaves one and only ends that
// handle; the second leaves none and destroys the sprite.
TEST_F(AssetTest, TheLastReleaseUnloadsTheAsset) {
    auto a = Assets::LoadAssetAsync<Sprite>("Logo");
    auto b = Assets::LoadAssetAsync<Sprite>("Logo");
    // Waiting through one handle completes the load for both. The Ref turns null when the sprite
    // is destroyed, which a raw pointer could not show after the unload.
    Ref<Sprite> sprite = a.WaitForCompletion();
    ASSERT_FALSE(sprite.IsNull());

    a.Release();
    EXPECT_FALSE(a.IsValid()) << "a released handle is invalid";
    EXPECT_EQ(a.Status(), AsyncOperationStatus::None);
    EXPECT_TRUE(b.IsValid());
    EXPECT_FALSE(sprite.IsNull()) << "another reference still holds it";
    EXPECT_TRUE(Assets::IsLoaded("Logo"));

    b.Release();
    EXPECT_TRUE(sprite.IsNull());
    EXPECT_FALSE(Assets::IsLoaded("Logo"));
    EXPECT_EQ(Assets::LoadedCount(), 0);

    // Loading it again reads a new object.
    auto c = Assets::LoadAssetAsync<Sprite>("Logo");
    EXPECT_NE(c.WaitForCompletion(), nullptr);
    c.Release();
}

TEST_F(AssetTest, ReleasingALoadInProgressEndsIt) {
    auto h = Assets::LoadAssetAsync<TextAsset>("Hello");
    // A plain copy adds no reference, unlike a second LoadAssetAsync. The one Release below
    // therefore takes the load away from the copy as well.
    auto copy = h;
    bool called = false;
    h.Completed([&](AsyncOperationHandle<TextAsset>) { called = true; });
    h.Release();
    EXPECT_FALSE(copy.IsValid());
    // One frame would be enough to complete a load, so after two the callback is known to be
    // dropped and not merely late.
    TestLoop::Frames(2);
    EXPECT_FALSE(called);
    EXPECT_FALSE(Assets::IsLoaded("Hello"));

    ExpectLog("invalid operation handle");
    // Giving back a reference that is already gone is reported through the log.
    copy.Release();
}

TEST_F(AssetTest, TypedViewsFailVisiblyWhenTheTypeDiffers) {
    ExpectLog("The asset 'Logo' is a Sprite, not a TextAsset");
    // The mismatch shows up as a failed operation on the next frame, not as an invalid handle from
    // the call.
    auto wrong = Assets::LoadAssetAsync<TextAsset>("Logo");
    TestLoop::Frames(1);
    EXPECT_EQ(wrong.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(wrong.Result(), nullptr);

    auto any = Assets::LoadAssetAsync("Logo");
    AsyncOperationHandle<Sprite> sprite;
    // Sprite and text here are views of the untyped load, not loads of their own. TryConvert
    // answers a wrong type with false, while Convert logs it and gives an invalid handle.
    EXPECT_TRUE(any.TryConvert(sprite)) << "the view is known before the load completes";
    AsyncOperationHandle<TextAsset> text;
    EXPECT_FALSE(any.TryConvert(text));
    ExpectLog("cannot be viewed as a TextAsset");
    EXPECT_FALSE(any.Convert<TextAsset>().IsValid());

    TestLoop::Frames(1);
    EXPECT_EQ(sprite.Result(), any.Result());
    AsyncOperationHandle<Object> untyped = sprite;
    EXPECT_EQ(untyped.Result(), any.Result());
    // One request was made for these three handles, so there is one release.
    any.Release();
}

TEST_F(AssetTest, WaitForCompletionReadsAtOnce) {
    auto h = Assets::LoadAssetAsync<TextAsset>("AllConfigData");
    // No frame runs in this test; the wait itself has to read the file and set the status.
    TextAsset* pack = h.WaitForCompletion();
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(h.Status(), AsyncOperationStatus::Succeeded);
    // Raw bytes, zeros and high bytes included.
    const uint8_t expected[] = {'P', 'A', 'C', 'K', 0, 1, 2, 0xff, 0xfe, 0, 'e', 'n', 'd'};
    // This has to stop the test on a mismatch: std::equal below reads as many bytes from expected
    // as the pack has, so a longer pack would run past the 13 in the array.
    ASSERT_EQ(pack->Bytes().size(), sizeof expected);
    EXPECT_TRUE(std::equal(pack->Bytes().begin(), pack->Bytes().end(), expected));
    EXPECT_EQ(pack->name, "AllConfigData");
}

TEST_F(AssetTest, LoadsByIdentifierKeyShareTheLoadByAddress) {
    auto byAddress = Assets::LoadAssetAsync<ObjectTemplate>("TestPanel");
    auto byGuid = Assets::LoadAssetAsync<ObjectTemplate>("2f0c3a1e-8b5d-4c47-9a51-0d6e3b7f9a10");
    // The address and the identifier lead to the same catalogue entry, and loads are shared by
    // entry and not by the text of the key.
    EXPECT_TRUE(byAddress == byGuid);
    EXPECT_NE(byGuid.WaitForCompletion(), nullptr);
}

// The smallest coroutine type: starts at once, ends on its own.
struct Fire {
    struct promise_type {
        Fire get_return_object() { return {}; }
        // The body runs inside the call up to its first real suspension, so AwaitText has
        // registered its wait by the time it returns.
        std::suspend_never initial_suspend() noexcept { return {}; }
        // Without a final suspension the coroutine frame frees itself when the body ends. Fire
        // keeps no handle to it, so nothing else could. A body that is never resumed would keep
        // its frame for good.
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() {}
        // There is no caller left to receive an exception after a resume, so one that the body
        // doesn't catch ends the process.
        void unhandled_exception() { std::terminate(); }
    };
};

// Writes the awaited result to out, or sets canceled when the await throws. The handle is copied
// into the coroutine frame, but the two pointers lead to the caller's variables, which must live
// until the coroutine has ended.
Fire AwaitText(AsyncOperationHandle<TextAsset> h, const TextAsset** out, bool* canceled) {
    try {
        *out = co_await h;
    } catch (const OperationCanceledException&) {
        *canceled = true;
    }
}

TEST_F(AssetTest, ACoroutineAwaitsALoad) {
    const TextAsset* got = nullptr;
    bool canceled = false;
    auto h = Assets::LoadAssetAsync<TextAsset>("Hello");
    AwaitText(h, &got, &canceled);
    // AwaitText has returned at its suspension, with nothing written yet.
    EXPECT_EQ(got, nullptr);
    TestLoop::Frames(1);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got, h.Result());

    // Done already: no suspension.
    got = nullptr;
    AwaitText(h, &got, &canceled);
    EXPECT_NE(got, nullptr);

    // Released before it completed: the awaiter ends cancelled instead of hanging.
    got = nullptr;
    auto pending = Assets::LoadAssetAsync<TextAsset>("Changed");
    AwaitText(pending, &got, &canceled);
    // The release itself resumes the awaiter: no frame runs before the flag is read.
    pending.Release();
    EXPECT_TRUE(canceled);
    EXPECT_EQ(got, nullptr);
}

TEST_F(AssetTest, AnAwaiterLeftWaitingEndsCancelledWhenTheWorldGoes) {
    const TextAsset* got = nullptr;
    bool canceled = false;
    AwaitText(Assets::LoadAssetAsync<TextAsset>("Hello"), &got, &canceled);
    // The reset happens while got and canceled are still in scope, because the resumed coroutine
    // writes through pointers to them.
    World::Reset();
    EXPECT_TRUE(canceled);
}

TEST_F(AssetTest, CompletedOperationsAreMadeDirectly) {
    // A local object, so a Release that destroyed the result would hit memory the operation was
    // never given.
    TextAsset text("t", "body");
    auto ok = Assets::CreateCompletedOperation(&text);
    EXPECT_EQ(ok.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(ok.Result(), &text);
    bool atOnce = false;
    ok.Completed([&](AsyncOperationHandle<TextAsset>) { atOnce = true; });
    EXPECT_TRUE(atOnce);

    // A null result together with an error text makes a failed operation.
    auto failed = Assets::CreateCompletedOperation<TextAsset>(nullptr, "it went wrong");
    EXPECT_EQ(failed.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(failed.Error(), "it went wrong");
    EXPECT_EQ(failed.Result(), nullptr);
    ok.Release();
    failed.Release();
    EXPECT_FALSE(text.IsDestroyRequested()) << "a completed operation does not own its result";
}

// The function runs once the dependency has completed and returns another operation, whose status,
// result and error become the chain's own.
TEST_F(AssetTest, AChainTakesTheOutcomeOfWhatItsFunctionGives) {
    auto dep = Assets::LoadAssetAsync<ObjectTemplate>("TestPanel");
    auto chain = Assets::CreateChainOperation<TestSupport::TestController>(
        dep, [](AsyncOperationHandle<ObjectTemplate> d) {
            // The component belongs to the template's prototype, so the result is good only while
            // the chain keeps the template loaded.
            auto* c = d.Result()->Prototype()->GetComponent<TestSupport::TestController>();
            return Assets::CreateCompletedOperation(c);
        });
    dep.Release(); // the chain holds its own reference
    EXPECT_TRUE(Assets::IsLoaded("TestPanel"));
    EXPECT_EQ(chain.Status(), AsyncOperationStatus::InProgress);
    // One frame is enough for both the dependency and the chain on top of it.
    TestLoop::Frames(1);
    ASSERT_EQ(chain.Status(), AsyncOperationStatus::Succeeded);
    ASSERT_NE(chain.Result(), nullptr);
    EXPECT_EQ(chain.Result()->title, "Shop");

    chain.Release();
    EXPECT_FALSE(Assets::IsLoaded("TestPanel")) << "releasing the chain gives back its dependency";

    // A failing dependency: the function decides, here passing the failure on.
    ExpectLog("No catalogue has the key 'Nope'");
    auto bad = Assets::CreateChainOperation<TextAsset>(
        Assets::LoadAssetAsync<TextAsset>("Nope"), [](AsyncOperationHandle<TextAsset> d) {
            return Assets::CreateCompletedOperation<TextAsset>(nullptr, d.Error());
        });
    // Waiting on the chain completes its dependency too, again without a frame.
    bad.WaitForCompletion();
    EXPECT_EQ(bad.Status(), AsyncOperationStatus::Failed);
    EXPECT_NE(bad.Error().find("Nope"), std::string::npos);
    bad.Release();
}

// An owning hold: copies add a reference, destruction gives one back, a move hands it over.
TEST_F(AssetTest, AnAssetLoadHoldsTheAssetWhileAnyCopyLives) {
    {
        auto first = AssetLoad<TextAsset>::Load("Hello");
        ASSERT_NE(first.Handle().WaitForCompletion(), nullptr);
        AssetLoad<TextAsset> copy = first;
        // The count stays at two: the move takes over the reference of first, where the copy above
        // added one.
        AssetLoad<TextAsset> moved = std::move(first);
        EXPECT_FALSE(first.IsValid()) << "a move leaves nothing behind";
        EXPECT_EQ(copy.Get(), moved.Get());
        moved.Reset();
        EXPECT_TRUE(Assets::IsLoaded("Hello")) << "the copy still holds it";
        // Assigning an empty load gives back what copy held. That was the last reference after
        // moved.Reset(), so the asset goes at once.
        copy = AssetLoad<TextAsset>();
        EXPECT_FALSE(Assets::IsLoaded("Hello"));
        copy = AssetLoad<TextAsset>::Load("Hello");
        AssetLoad<TextAsset> assigned;
        assigned = copy;
        // Both sides already hold the same load. A reference too many here would keep "Hello"
        // loaded after the block, which the check behind it would catch.
        copy = assigned; // assigning the same load keeps one reference each
    }
    EXPECT_FALSE(Assets::IsLoaded("Hello")) << "every hold gave its reference back";
}

TEST_F(AssetTest, ATemplateLoadOfAMissingKeyFailsNamingIt) {
    SceneObject* root = SceneObject::Create("root");
    // A minimal context: each lookup answers with root. Fail may not return, so it throws, and the
    // message travels in the TemplateError caught below.
    struct Context : TemplateContext {
        SceneObject* root;
        std::string key = "T";
        const std::string& TemplateKey() const override { return key; }
        SceneObject& Self() const override { return *root; }
        SceneObject& FindObject(std::string_view) const override { return *root; }
        [[noreturn]] void Fail(std::string_view m) const override { throw TemplateError(std::string(m)); }
    } ctx;
    ctx.root = root;
    // The asset is there when the call returns, with no frame run, so a template can use it
    // straight away.
    EXPECT_NE(LoadForTemplate<TextAsset>(ctx, "Hello").Get(), nullptr);
    ExpectLog("No catalogue has the key 'Nope'");
    try {
        (void)LoadForTemplate<TextAsset>(ctx, "Nope");
        // Reached only if the load came back without calling Fail.
        ADD_FAILURE() << "a missing key fails";
    } catch (const TemplateError& e) {
        EXPECT_STREQ(e.what(), "no TextAsset with the key 'Nope'");
    }
    EXPECT_FALSE(Assets::IsLoaded("Nope"));
}

} // namespace
