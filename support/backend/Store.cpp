#include "support/backend/Store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <utility>

namespace Backend {

namespace {
[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    throw StoreError(what + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}
} // namespace

Statement::~Statement() {
    if (s_) {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
}

Statement& Statement::Bind(int index, int64_t v) {
    if (sqlite3_bind_int64(s_, index, v) != SQLITE_OK) Fail(sqlite3_db_handle(s_), "bind");
    return *this;
}
Statement& Statement::Bind(int index, const std::string& v) {
    if (sqlite3_bind_text(s_, index, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        Fail(sqlite3_db_handle(s_), "bind");
    return *this;
}
Statement& Statement::BindBlob(int index, const std::vector<uint8_t>& v) {
    static const uint8_t empty = 0;
    if (sqlite3_bind_blob(s_, index, v.empty() ? &empty : v.data(), static_cast<int>(v.size()),
                          SQLITE_STATIC) != SQLITE_OK)
        Fail(sqlite3_db_handle(s_), "bind");
    return *this;
}
bool Statement::Step() {
    int rc = sqlite3_step(s_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(sqlite3_db_handle(s_), "step");
}
void Statement::Run() {
    while (Step()) {
    }
}
int64_t Statement::Int(int c) const {
    return sqlite3_column_int64(s_, c);
}
std::string Statement::Text(int c) const {
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s_, c));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(s_, c))) : std::string();
}
std::vector<uint8_t> Statement::Blob(int c) const {
    auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(s_, c));
    return p ? std::vector<uint8_t>(p, p + sqlite3_column_bytes(s_, c)) : std::vector<uint8_t>();
}
bool Statement::IsNull(int c) const {
    return sqlite3_column_type(s_, c) == SQLITE_NULL;
}

namespace {
// The reading connection a Read runs on, for Prepare and Changes on this thread.
thread_local void* t_reader = nullptr;
} // namespace

Store::Connection* Store::Open(const std::string& path, int flags) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        std::string msg = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw StoreError("cannot open " + path + ": " + msg);
    }
    sqlite3_busy_timeout(db, 5000);
    auto* c = new Connection;
    c->db = db;
    return c;
}

void Store::CloseConnection(Connection& c) {
    for (auto& [sql, s] : c.statements)
        sqlite3_finalize(s);
    c.statements.clear();
    if (c.db) sqlite3_close(c.db);
    c.db = nullptr;
}

namespace {
// A folder of the store's own for an in-memory store's file: in shared memory where there is one.
std::string MemoryFolder() {
    std::error_code ec;
    std::filesystem::path base = "/dev/shm";
    if (!std::filesystem::is_directory(base, ec) || ::access(base.c_str(), W_OK) != 0)
        base = std::filesystem::temp_directory_path(ec);
    std::string pattern = (base / "standin-store-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw StoreError("cannot make a folder for an in-memory store in " + base.string());
    return pattern;
}
} // namespace

Store::Store(const std::string& path) : path_(path), file_(path), memory_(path == ":memory:") {
    if (memory_) {
        folder_ = MemoryFolder();
        file_ = folder_ + "/store.db";
    }
    try {
        writer_.reset(Open(file_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
    } catch (...) {
        RemoveFolder();
        throw;
    }
    Exec("PRAGMA foreign_keys = ON");
    // WAL: readers see the last commit while a write runs. A file's commits are not synced one by
    // one: a crash may lose the last commits, never corrupt. An in-memory store is not synced at all.
    Exec("PRAGMA journal_mode = WAL");
    Exec(memory_ ? "PRAGMA synchronous = OFF" : "PRAGMA synchronous = NORMAL");
    // The log is copied back by a connection of its own, not by the commit that fills it:
    // the writer, which every write waits for, never spends its time on that copy.
    checkpointer_.reset(Open(file_, SQLITE_OPEN_READWRITE));
    Exec(*checkpointer_, memory_ ? "PRAGMA synchronous = OFF" : "PRAGMA synchronous = NORMAL");
    sqlite3_wal_hook(writer_->db, &Store::OnCommit, this);
    checkpointThread_ = std::thread([this] { CheckpointLoop(); });
    writerThread_ = std::thread([this] { WriteLoop(); });
}

void Store::RemoveFolder() {
    if (folder_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
    folder_.clear();
}

Store::~Store() {
    Close();
}

void Store::Close() {
    {
        std::lock_guard lock(queueMutex_);
        if (stopping_) return;
        stopping_ = true;
        work_.notify_all();
    }
    // The writes already queued still run.
    if (writerThread_.joinable()) writerThread_.join();
    if (checkpointThread_.joinable()) {
        {
            std::lock_guard lock(checkpointMutex_);
            checkpointStop_ = true;
            checkpointWanted_.notify_all();
        }
        checkpointThread_.join();
        CloseConnection(*checkpointer_);
    }
    if (writer_->db && !memory_) {
        Checkpoint();
        SyncForDurable(std::move(durableWaiting_));
    }
    CloseConnection(*writer_);
    {
        std::lock_guard readers(readersMutex_);
        for (auto& r : idleReaders_)
            CloseConnection(*r);
        idleReaders_.clear();
    }
    RemoveFolder();
}

void Store::Exec(Connection& c, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(c.db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : "error";
        sqlite3_free(err);
        throw StoreError(std::string(sql) + ": " + msg);
    }
}

// One fixed statement, cached: false when it failed.
bool Store::Try(Connection& c, const char* sql) {
    auto it = c.statements.find(sql);
    sqlite3_stmt* s = nullptr;
    if (it != c.statements.end()) {
        s = it->second;
    } else {
        if (sqlite3_prepare_v3(c.db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
            return false;
        c.statements.emplace(sql, s);
    }
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

void Store::Exec(const char* sql) {
    Exec(Current(), sql);
}

Store::Connection& Store::Current() const {
    if (t_reader) return *static_cast<Connection*>(t_reader);
    return *writer_;
}

Statement Store::Prepare(std::string_view sql) {
    return Prepare(Current(), sql);
}

Statement Store::Prepare(Connection& c, std::string_view sql) {
    if (!c.db) throw StoreError("the database is closed");
    std::string key(sql);
    auto it = c.statements.find(key);
    sqlite3_stmt* s = nullptr;
    if (it == c.statements.end()) {
        if (sqlite3_prepare_v3(c.db, key.c_str(), static_cast<int>(key.size()), SQLITE_PREPARE_PERSISTENT, &s,
                               nullptr) != SQLITE_OK)
            Fail(c.db, "prepare");
        it = c.statements.emplace(key, s).first;
    }
    s = it->second;
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return Statement(s);
}

int Store::Changes() const {
    return sqlite3_changes(Current().db);
}

// ---- writes, committed in groups ----------------------------------------------------------

struct Store::Job : std::enable_shared_from_this<Job> {
    const std::function<void()>* run = nullptr;
    const void* context = nullptr; // the asking thread's CallContext
    std::exception_ptr error;
    // The writer wakes every write of its group itself: on a busy machine a woken thread waits
    // for a processor, and writes that woke others in turn would add those waits one on another.
    std::mutex mutex;
    std::condition_variable wake;
    bool woken = false; // committed, or failed with `error`
};

namespace {
// This thread runs writes now: a write within a write (the seed's own calls) is part of it.
thread_local bool t_writing = false;
thread_local const void* t_context = nullptr;
} // namespace

void Store::Wake(Job& job) {
    // The owner may return (and let its job go) as soon as it sees `woken`: the waker keeps the
    // job until it has signalled, and signals after the lock, so the owner wakes to a free lock.
    const std::shared_ptr<Job> keep = job.shared_from_this();
    {
        std::lock_guard lock(job.mutex);
        job.woken = true;
    }
    job.wake.notify_one();
}

const void*& Store::CallContext() {
    return t_context;
}

// A write is queued for the writer and waits until its group is committed. The writer never
// hands its work over, so a group starts as soon as the one before is done; a group's writes are
// woken, and only they.
void Store::Write(const std::function<void()>& run) {
    if (t_writing) return run();
    const auto owned = std::make_shared<Job>();
    Job& job = *owned;
    job.run = &run;
    job.context = t_context;
    {
        std::lock_guard lock(queueMutex_);
        if (stopping_ || !writer_->db) throw StoreError("the database is closed");
        queue_.push_back(&job);
        if (queue_.size() == 1) work_.notify_one();
    }
    {
        std::unique_lock lock(job.mutex);
        job.wake.wait(lock, [&] { return job.woken; });
    }
    if (job.error) std::rethrow_exception(job.error);
}

void Store::WriteLoop() {
    t_writing = true;
    std::vector<Job*> group;
    std::unique_lock lock(queueMutex_);
    for (;;) {
        work_.wait(lock, [&] { return !queue_.empty() || stopping_; });
        // Closing: only once the queue is empty.
        if (queue_.empty()) return;
        const size_t n = std::min(queue_.size(), kMaxGroup);
        group.assign(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(n));
        queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(n));
        lock.unlock();
        try {
            RunGroup(group);
        } catch (...) {
            if (sqlite3_get_autocommit(writer_->db) == 0) Try(*writer_, "ROLLBACK");
            for (Job* j : group)
                if (!j->error) j->error = std::current_exception();
        }
        for (Job* j : group)
            Wake(*j);
        CopyLogBack();
        lock.lock();
    }
}

void Store::RunGroup(const std::vector<Job*>& group) {
    sqlite3* db = writer_->db;
    auto failAll = [&](const std::string& why) {
        for (Job* job : group)
            if (!job->error) job->error = std::make_exception_ptr(StoreError(why));
    };
    if (!Try(*writer_, "BEGIN IMMEDIATE"))
        return failAll(std::string("cannot begin a write: ") + sqlite3_errmsg(db));
    for (Job* job : group) {
        Try(*writer_, "SAVEPOINT one_write");
        // The job runs as the call that queued it, not as the one whose thread runs the group.
        const void* own = t_context;
        t_context = job->context;
        try {
            (*job->run)();
        } catch (...) {
            job->error = std::current_exception();
        }
        t_context = own;
        // An error may have ended the whole transaction (the library rolls back on some).
        if (sqlite3_get_autocommit(db) != 0) break;
        if (job->error || !Try(*writer_, "RELEASE one_write")) {
            if (!job->error) job->error = std::make_exception_ptr(StoreError("the write was not kept"));
            Try(*writer_, "ROLLBACK TO one_write");
            Try(*writer_, "RELEASE one_write");
        }
    }
    const bool committed = sqlite3_get_autocommit(db) == 0 && Try(*writer_, "COMMIT");
    if (!committed) {
        Try(*writer_, "ROLLBACK");
        return failAll("the write was not committed");
    }
}

// Between two groups, once the last one's writes have been told: they need not wait for it.
void Store::CopyLogBack() {
    if (std::chrono::steady_clock::now() - lastCheckpoint_ >= kCheckpointEvery) {
        Checkpoint();
    } else if (logPages_ >= kCatchUpPages) {
        // The copier seldom ends with the writer's last frame, and the log starts again from its
        // beginning only after a copy that did: the rest is copied here, between two groups,
        // once the copier's pass is over.
        std::lock_guard copy(copying_);
        sqlite3_wal_checkpoint_v2(writer_->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
}

int Store::OnCommit(void* store, sqlite3*, const char*, int logPages) {
    auto* self = static_cast<Store*>(store);
    self->logPages_ = logPages;
    if (logPages >= kCheckpointPages) {
        std::lock_guard lock(self->checkpointMutex_);
        if (!self->checkpointDue_) {
            self->checkpointDue_ = true;
            self->checkpointWanted_.notify_one();
        }
    }
    return SQLITE_OK;
}

// Copies what no reader still needs, beside the writer; the log starts again from its beginning
// at the next write after a copy that took it all.
void Store::CheckpointLoop() {
    std::unique_lock lock(checkpointMutex_);
    for (;;) {
        checkpointWanted_.wait(lock,
                               [&] { return checkpointDue_ || !durableWaiting_.empty() || checkpointStop_; });
        if (checkpointStop_) return;
        // The calls waiting now were made after their writes' commits: one sync serves them all.
        auto waiting = std::move(durableWaiting_);
        durableWaiting_.clear();
        const bool copy = std::exchange(checkpointDue_, false);
        lock.unlock();
        SyncForDurable(std::move(waiting));
        if (copy) {
            std::lock_guard copying(copying_);
            sqlite3_wal_checkpoint_v2(checkpointer_->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                      nullptr);
        }
        lock.lock();
    }
}

void Store::WhenDurable(std::function<void()> fn) {
    if (memory_) return fn();
    std::lock_guard lock(checkpointMutex_);
    durableWaiting_.push_back(std::move(fn));
    checkpointWanted_.notify_one();
}

void Store::SyncForDurable(std::vector<std::function<void()>> waiting) {
    if (waiting.empty()) return;
    // Without a log there is nothing uncopied: every commit is in the database, synced by its copy.
    const int fd = ::open((file_ + "-wal").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 && errno != ENOENT) return;
    if (fd >= 0) {
        const bool synced = ::fdatasync(fd) == 0;
        ::close(fd);
        // What cannot be known to be on disk is kept: at worst a file too many, never one too few.
        if (!synced) return;
    }
    for (auto& fn : waiting)
        fn();
}

void Store::Checkpoint() {
    lastCheckpoint_ = std::chrono::steady_clock::now();
    // Every statement is reset by now; the checkpoint waits for readers to leave older snapshots,
    // and a log still busy after that stays as it is until the next time.
    std::lock_guard copy(copying_);
    sqlite3_wal_checkpoint_v2(writer_->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

// ---- reads on snapshots ---------------------------------------------------------------------

Store::ReadScope::ReadScope(Store& store) : store_(store), previous_(static_cast<Connection*>(t_reader)) {
    {
        std::lock_guard lock(store_.readersMutex_);
        if (!store_.writer_ || !store_.writer_->db) throw StoreError("the database is closed");
        if (!store_.idleReaders_.empty()) {
            reader_ = std::move(store_.idleReaders_.back());
            store_.idleReaders_.pop_back();
        }
    }
    if (!reader_) reader_.reset(Open(store_.file_, SQLITE_OPEN_READONLY));
    if (!Try(*reader_, "BEGIN")) {
        const std::string why = sqlite3_errmsg(reader_->db);
        CloseConnection(*reader_);
        throw StoreError("cannot begin a read: " + why);
    }
    t_reader = reader_.get();
}

Store::ReadScope::~ReadScope() {
    t_reader = previous_;
    Try(*reader_, "COMMIT");
    std::lock_guard lock(store_.readersMutex_);
    if (store_.writer_ && store_.writer_->db)
        store_.idleReaders_.push_back(std::move(reader_));
    else
        CloseConnection(*reader_);
}

} // namespace Backend
