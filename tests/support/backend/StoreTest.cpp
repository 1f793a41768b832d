// The stand-in's store on a file, as the server runs it: writes from many threads are committed
// together, a failed write is undone alone, and reads run on snapshots beside them.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/backend/Store.h"
#include "tests/support/TempDir.h"

namespace BackendTest {
namespace {

class StoreTest : public testing::Test {
protected:
    void SetUp() override { store.Exec("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT NOT NULL)"); }
    void Insert(int64_t id, const std::string& v) {
        store.Transaction(
            [&] { store.Prepare("INSERT INTO t (id, v) VALUES (?, ?)").Bind(1, id).Bind(2, v).Run(); });
    }
    int64_t Count() {
        return store.Read([&] {
            auto st = store.Prepare("SELECT COUNT(*) FROM t");
            st.Step();
            return st.Int(0);
        });
    }

    TestSupport::TempDir dir{"store-test"};
    Backend::Store store{(dir / "store.db").string()};
};

// Whatever the interleaving, every write but the failing ones is kept, and each failure reaches
// its own caller only.
TEST_F(StoreTest, ConcurrentWritesAreEachKeptOrUndoneAlone) {
    constexpr int kThreads = 16, kEach = 50;
    std::vector<int> failures(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                const int64_t id = t * kEach + i;
                try {
                    store.Transaction([&] {
                        store.Prepare("INSERT INTO t (id, v) VALUES (?, 'x')").Bind(1, id).Run();
                        // Every seventh write fails after it wrote: its row must go with it.
                        if (id % 7 == 0) throw std::runtime_error("refused");
                    });
                } catch (const std::runtime_error&) {
                    ++failures[t];
                }
            }
        });
    }
    for (auto& th : threads)
        th.join();
    int failed = 0, expected = 0;
    for (int t = 0; t < kThreads; ++t)
        failed += failures[t];
    for (int id = 0; id < kThreads * kEach; ++id)
        expected += id % 7 == 0;
    EXPECT_EQ(failed, expected);
    EXPECT_EQ(Count(), kThreads * kEach - expected);
    EXPECT_EQ(store.Read([&] {
        auto st = store.Prepare("SELECT COUNT(*) FROM t WHERE id % 7 = 0");
        st.Step();
        return st.Int(0);
    }),
              0);
}

// A group's writes run on the thread that leads it; each must still see the context of the
// thread that asked for it (the stand-in's caller), never the leader's.
TEST_F(StoreTest, EachWriteRunsWithTheContextOfTheThreadThatAskedForIt) {
    constexpr int kThreads = 16, kEach = 40;
    std::vector<int> wrong(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            const int mine = t;
            Backend::Store::CallContext() = &mine;
            for (int i = 0; i < kEach; ++i)
                store.Transaction([&] {
                    if (Backend::Store::CallContext() != &mine) ++wrong[t];
                    // Long enough for the other threads to queue behind this one.
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                    store.Prepare("INSERT INTO t (id, v) VALUES (?, 'x')").Bind(1, t * kEach + i).Run();
                });
            Backend::Store::CallContext() = nullptr;
        });
    }
    for (auto& th : threads)
        th.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(wrong[t], 0) << "thread " << t;
    EXPECT_EQ(Count(), kThreads * kEach);
    EXPECT_EQ(Backend::Store::CallContext(), nullptr);
}

TEST_F(StoreTest, AWriteReturnsItsResultOnceCommittedAndAReadSeesIt) {
    const int64_t changed = store.Transaction([&] {
        store.Prepare("INSERT INTO t (id, v) VALUES (1, 'a')").Run();
        return static_cast<int64_t>(store.Changes());
    });
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(Count(), 1) << "a later read sees the commit";
}

TEST_F(StoreTest, AWriteWithinAWriteIsPartOfIt) {
    EXPECT_THROW(store.Transaction([&] {
        Insert(1, "outer");
        Insert(2, "inner");
        throw std::runtime_error("undo both");
    }),
                 std::runtime_error);
    EXPECT_EQ(Count(), 0);
}

TEST_F(StoreTest, AReadCannotWrite) {
    EXPECT_THROW(store.Read([&] { store.Prepare("INSERT INTO t (id, v) VALUES (1, 'a')").Run(); }),
                 Backend::StoreError);
    EXPECT_EQ(Count(), 0);
}

TEST_F(StoreTest, AClosedStoreRefusesWritesAndReads) {
    Insert(1, "a");
    store.Close();
    EXPECT_THROW(Insert(2, "b"), Backend::StoreError);
    EXPECT_THROW(Count(), Backend::StoreError);
    // Its file keeps what was committed.
    Backend::Store again((dir / "store.db").string());
    EXPECT_EQ(again.Read([&] {
        auto st = again.Prepare("SELECT v FROM t WHERE id = 1");
        return st.Step() ? st.Text(0) : std::string();
    }),
              "a");
}

} // namespace
} // namespace BackendTest
