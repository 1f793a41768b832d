// Reads of the stand-in's store on connections of their own, in memory as on a file: a read never
// waits for the writer, and sees only what was committed.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "support/backend/Store.h"
#include "tests/support/TempDir.h"

namespace BackendTest {
namespace {

class StoreReaders : public testing::TestWithParam<bool> {
protected:
    StoreReaders() : store(GetParam() ? ":memory:" : (dir / "store.db").string()) {
        store.Exec("CREATE TABLE t (id INTEGER PRIMARY KEY)");
    }
    int64_t Count() {
        return store.Read([&] {
            auto st = store.Prepare("SELECT COUNT(*) FROM t");
            st.Step();
            return st.Int(0);
        });
    }

    TestSupport::TempDir dir{"store-readers"};
    Backend::Store store;
};

// A write holds the writer until the read beside it is done (or, if the read waits for it, until
// a guard against a hang gives up): the read must be done while the write is still open, and not
// see what the write has not committed.
TEST_P(StoreReaders, AReadRunsWhileAWriteIsOpenAndSeesTheLastCommit) {
    store.Transaction([&] { store.Prepare("INSERT INTO t (id) VALUES (1)").Run(); });
    std::atomic<bool> writing{false}, readDone{false};
    bool readWhileOpen = false;
    std::thread writer([&] {
        store.Transaction([&] {
            store.Prepare("INSERT INTO t (id) VALUES (2)").Run();
            writing = true;
            const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!readDone && std::chrono::steady_clock::now() < guard)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            readWhileOpen = readDone;
        });
    });
    while (!writing)
        std::this_thread::yield();
    const int64_t seen = Count();
    readDone = true;
    writer.join();
    EXPECT_TRUE(readWhileOpen) << "the read waited for the write";
    EXPECT_EQ(seen, 1) << "a read sees the last commit only";
    EXPECT_EQ(Count(), 2);
}

INSTANTIATE_TEST_SUITE_P(BothKinds, StoreReaders, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "InMemory" : "InAFile"; });

// In-memory stores are each their own, keep nothing on disk, and leave nothing behind.
TEST(InMemoryStore, IsItsOwnAndLeavesNothingBehind) {
    std::string file;
    {
        Backend::Store a(":memory:"), b(":memory:");
        EXPECT_EQ(a.Path(), ":memory:");
        a.Exec("CREATE TABLE t (id INTEGER PRIMARY KEY)");
        a.Transaction([&] { a.Prepare("INSERT INTO t (id) VALUES (1)").Run(); });
        EXPECT_THROW(b.Read([&] { b.Prepare("SELECT id FROM t").Step(); }), Backend::StoreError)
            << "another store has no such table";
        file = a.FilePath();
        EXPECT_TRUE(std::filesystem::exists(file));
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(file).parent_path()));
}

} // namespace
} // namespace BackendTest
