// The stand-in's store on a file, as the server runs it: writes from many threads are committed
// together, a failed write is undone alone, and reads run on snapshots beside them.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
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

// More writes wait than one group takes: those left for a later group are woken by that one.
TEST_F(StoreTest, WritesBeyondOneGroupAllReturnKept) {
    constexpr int kThreads = 2 * static_cast<int>(Backend::Store::kMaxGroup) + 8;
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            store.Transaction([&] {
                // Long enough for all the others to queue behind this one.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                store.Prepare("INSERT INTO t (id, v) VALUES (?, 'x')").Bind(1, t).Run();
            });
        });
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(Count(), kThreads);
}

// Closing lets the writes already queued run: each write either returns and is in the file, or
// is refused; none is lost and none waits for ever.
TEST_F(StoreTest, AWriteAskedWhileTheStoreClosesIsKeptOrRefused) {
    constexpr int kThreads = 8, kEach = 30;
    std::vector<std::vector<int64_t>> kept(kThreads);
    std::atomic<int> started{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                const int64_t id = t * kEach + i;
                try {
                    store.Transaction([&] {
                        ++started;
                        store.Prepare("INSERT INTO t (id, v) VALUES (?, 'x')").Bind(1, id).Run();
                    });
                    kept[t].push_back(id);
                } catch (const Backend::StoreError&) {
                }
            }
        });
    while (started.load() < kThreads)
        std::this_thread::yield();
    store.Close();
    for (auto& th : threads)
        th.join();
    Backend::Store again((dir / "store.db").string());
    size_t keptCount = 0;
    for (int t = 0; t < kThreads; ++t) {
        keptCount += kept[t].size();
        for (int64_t id : kept[t])
            EXPECT_TRUE(again.Read([&] {
                auto st = again.Prepare("SELECT 1 FROM t WHERE id = ?");
                st.Bind(1, id);
                return st.Step();
            })) << "write "
                << id << " returned but is not in the file";
    }
    EXPECT_EQ(again.Read([&] {
        auto st = again.Prepare("SELECT COUNT(*) FROM t");
        st.Step();
        return static_cast<size_t>(st.Int(0));
    }),
              keptCount);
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

// What waits for the disk runs, from many threads' writes, by the time the store is closed; an
// in-memory store, which keeps nothing on disk, runs it at once.
TEST_F(StoreTest, WhatWaitsForTheDiskRunsOnceAndByTheClose) {
    constexpr int kThreads = 8, kEach = 50;
    std::atomic<int> ran{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                Insert(t * kEach + i, "v");
                store.WhenDurable([&] { ++ran; });
            }
        });
    for (auto& t : threads)
        t.join();
    store.Close();
    EXPECT_EQ(ran.load(), kThreads * kEach);

    Backend::Store memory(":memory:");
    bool now = false;
    memory.WhenDurable([&] { now = true; });
    EXPECT_TRUE(now);
}

} // namespace
} // namespace BackendTest
