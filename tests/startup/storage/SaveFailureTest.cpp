// A save that cannot be written: the player is told once, the write is tried again on its delay,
// and the failure is kept where the game's end can see it until a write succeeds.
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "tests/startup/storage/StorageFixture.h"

namespace StorageTests {
namespace {

class ToastDialogs : public FakeDialogs {
public:
    std::vector<std::string> toasts;
    void ShowToast(std::string content) override { toasts.push_back(std::move(content)); }
};

class SaveFailureTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        // The base SetUp registers the plain dialogs, so this has to come after it. A case that
        // calls Restart would get the plain ones back and collect no toasts.
        StorageManager::SetServices({cloud, login, toasts});
    }
    std::shared_ptr<ToastDialogs> toasts = std::make_shared<ToastDialogs>();
};

TEST_F(SaveFailureTest, TheFailureIsToldOnceRetriedAndClearedByTheNextWrite) {
    ASSERT_TRUE(Start().IsCompletedSuccessfully());
    EXPECT_TRUE(StorageManager::LastWriteError().empty());
    bool diskFull = true;
    // Returning false makes a commit step fail. The hook reads diskFull by reference, so changing
    // the variable is enough to bring the disk back.
    StorageManager::SetCommitHook([&](CommitStep) { return !diskFull; });
    StorageManager::GetStorageModel<HeroSave>()->Level = 4;
    StorageManager::SaveData(false);
    Settle();
    EXPECT_FALSE(StorageManager::LastWriteError().empty());
    ASSERT_EQ(toasts->toasts.size(), 1u);
    EXPECT_NE(toasts->toasts[0].find("存档保存失败"), std::string::npos);
    // Progress goes up with each attempt, failed ones included, so the case counts attempts by it:
    // one more for the failed retry, two more after the one that succeeds.
    const int32_t failed = StorageManager::Progress();

    // 4 s stays short of the 5 s delay, and the further 1.5 s brings the total to 5.5 s, just past
    // it.
    Engine::TestLoop::Seconds(4);
    EXPECT_EQ(StorageManager::Progress(), failed) << "no retry before its delay";
    Engine::TestLoop::Seconds(1.5);
    Settle(); // the write runs on a worker: let it end before the disk changes
    EXPECT_EQ(StorageManager::Progress(), failed + 1) << "tried again after 5 s";
    EXPECT_FALSE(StorageManager::LastWriteError().empty());
    EXPECT_EQ(toasts->toasts.size(), 1u) << "told once per streak";

    diskFull = false;
    Engine::TestLoop::Seconds(5.5);
    Settle();
    EXPECT_TRUE(StorageManager::LastWriteError().empty());
    EXPECT_EQ(HeroLevelIn(ReadFile(MainPath())), 4) << "the progress reached the disk";
    // Longer than one retry delay, so a retry still pending would have raised the progress to
    // failed + 3.
    Engine::TestLoop::Seconds(6);
    EXPECT_EQ(StorageManager::Progress(), failed + 2) << "no retries once written";
}

// Runs frames instead of blocking, so work that waits for the main loop can go on while the case
// waits for the result.
template <class T> T Await(Engine::Task<T> task) {
    EXPECT_TRUE(Engine::TestLoop::FramesUntil([&] { return task.IsCompleted(); }));
    return task.Result();
}

TEST_F(SaveFailureTest, AWriteSaysWhetherItWroteAndASuspendedOneIsKeptForLater) {
    ASSERT_TRUE(Start().IsCompletedSuccessfully());
    StorageManager::GetStorageModel<HeroSave>()->Level = 7;
    StorageManager::SetIgnoreSave(true);
    const auto suspended = Await(StorageManager::WriteData(true));
    // A suspended write does not keep its caller waiting: the task completes with written false
    // and a reason.
    EXPECT_FALSE(suspended.written);
    EXPECT_FALSE(suspended.why.empty());
    EXPECT_NE(HeroLevelIn(ReadFile(MainPath())), 7);
    StorageManager::SetIgnoreSave(false);
    // Nothing asks for a write again here. The earlier request was kept, and Settle runs frames
    // until it has been carried out.
    Settle();
    EXPECT_EQ(HeroLevelIn(ReadFile(MainPath())), 7) << "written once saves are allowed again";

    const auto written = Await(StorageManager::WriteData(true));
    EXPECT_TRUE(written.written);
    EXPECT_TRUE(written.uploaded);
    EXPECT_TRUE(written.why.empty());

    StorageManager::SetCommitHook([](CommitStep) { return false; });
    const auto failed = Await(StorageManager::WriteData(false));
    EXPECT_FALSE(failed.written);
    EXPECT_FALSE(failed.why.empty());
    // The hook is set through a static function of the manager, not held by the case, so it is
    // taken back here.
    StorageManager::SetCommitHook({});
}

TEST_F(SaveFailureTest, AnUploadCarriesTheLoginsIdentityAndARefusalIsReported) {
    ASSERT_TRUE(Start().IsCompletedSuccessfully());
    // Start-up has already uploaded once. The login's own identity is empty then, so the one
    // passed to Startup is used; calling back() on an empty list would be undefined, hence the
    // ASSERT.
    ASSERT_FALSE(cloud->uploadedAuthIds.empty());
    EXPECT_EQ(cloud->uploadedAuthIds.back(), "auth-1001");
    // The account is bound during the session: the login has a new identity.
    login->authId = "bound-1001";
    const auto bound = Await(StorageManager::WriteData(true));
    EXPECT_TRUE(bound.uploaded);
    EXPECT_EQ(cloud->uploadedAuthIds.back(), "bound-1001");

    // The fake gives this answer to one upload only. The local file is written all the same, so
    // written and uploaded differ, and the reason carries the error name.
    cloud->uploadFailures.push_back({1, "Fail"});
    const auto refused = Await(StorageManager::WriteData(true));
    EXPECT_TRUE(refused.written);
    EXPECT_FALSE(refused.uploaded);
    EXPECT_NE(refused.why.find("Fail"), std::string::npos);

    SaveCloudInfo down;
    down.errorCode = 1;
    down.errorName = "Fail";
    // This time the question before the upload fails. The name is "Fail", not the "FileNotExist"
    // the fake gives for an empty cloud, so it does not count as leave to upload.
    cloud->infoFailures.push_back(down);
    const auto unchecked = Await(StorageManager::WriteData(true));
    EXPECT_TRUE(unchecked.written);
    EXPECT_FALSE(unchecked.uploaded) << "a cloud that cannot be asked took nothing";
}

} // namespace
} // namespace StorageTests
