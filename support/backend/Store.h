#pragma once
// The stand-in's SQLite store: one writing connection, whose writes a thread of its own commits in
// groups, and reading connections on snapshots beside it, with every statement prepared (outside
// input is only ever bound, never spliced into SQL text).
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Backend {

struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A cached statement in use. It is reset when it goes out of use, so that a statement read only
// partly holds no read transaction open (which would keep the log from being checkpointed).
class Statement {
public:
    explicit Statement(sqlite3_stmt* s) : s_(s) {}
    Statement(Statement&& o) noexcept : s_(o.s_) { o.s_ = nullptr; }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& operator=(Statement&&) = delete;
    ~Statement();
    Statement& Bind(int index, int64_t v);
    Statement& Bind(int index, const std::string& v);
    // The bytes are not copied: they stay as they are while the statement is in use.
    Statement& BindBlob(int index, const std::vector<uint8_t>& v);
    // True while a row is there to read.
    bool Step();
    // Runs a statement that gives no rows.
    void Run();
    int64_t Int(int column) const;
    std::string Text(int column) const;
    std::vector<uint8_t> Blob(int column) const;
    bool IsNull(int column) const;

private:
    friend class Store;
    sqlite3_stmt* s_;
};

class Store {
public:
    // ":memory:" keeps everything in memory. Raises StoreError when the file cannot be opened.
    explicit Store(const std::string& path);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // A cached statement of the connection in use, reset and cleared for new values. Use it inside
    // Transaction or Read (outside both: the writing connection, for the schema).
    Statement Prepare(std::string_view sql);
    // Fixed SQL text only (the schema); never text that holds outside input.
    void Exec(const char* sql);
    // Rows changed by the last statement of the connection in use.
    int Changes() const;
    // Between checkpoints that truncate the write-ahead log (the library's own, by pages, run in
    // between and keep it from growing).
    static constexpr std::chrono::seconds kCheckpointEvery{30};
    // Writes waiting when the writer comes round are run together under one commit, up to this
    // many: one commit to disk serves them all, and each answers only once it is committed.
    static constexpr size_t kMaxGroup = 64;
    // Pages of write-ahead log after which it is copied back into the database, by a thread of
    // its own beside the writer.
    static constexpr int kCheckpointPages = 1000;
    // A log this long is copied back by the writer itself, so that it can start again.
    static constexpr int kCatchUpPages = kCheckpointPages * 3 / 2;

    // Runs `fn` as one write, alone on the store; any exception
    // undoes what `fn` wrote and only that, and reaches the caller. It returns once the write is
    // committed; a failed commit raises StoreError.
    template <class F> auto Transaction(F&& fn) {
        using Result = decltype(fn());
        if constexpr (std::is_void_v<Result>) {
            Write([&] { fn(); });
        } else {
            std::optional<Result> result;
            Write([&] { result.emplace(fn()); });
            return std::move(*result);
        }
    }
    // Runs `fn`, which only reads, on a snapshot of the last commit. Reads run side by side, and
    // beside the writes.
    template <class F> auto Read(F&& fn) {
        ReadScope scope(*this);
        return fn();
    }
    // Runs `fn` once every write committed before this call is on disk (at once for an in-memory
    // store). What a write left unreachable is removed this way, so that a crash which loses the
    // write does not lose it too. `fn` runs on a thread of the store's own, or in Close.
    void WhenDurable(std::function<void()> fn);
    // The database is closed and flushed; later use raises.
    void Close();
    // The file the store was opened on (":memory:" for none).
    const std::string& Path() const { return path_; }
    // Where an in-memory store keeps its pages: a file of its own in a folder of its own, in
    // shared memory where the system has it, removed when the store closes. A database held in
    // the library's own memory is one connection's, or locks its readers out while a write runs;
    // a file gives the readers snapshots of their own beside the writer, as a store in a file has.
    const std::string& FilePath() const { return file_; }

    // What the call this thread serves runs as (the stand-in's caller), or null. A write runs
    // with the context of the thread that asked for it, on whichever thread runs the group.
    static const void*& CallContext();

private:
    struct Connection {
        sqlite3* db = nullptr;
        std::unordered_map<std::string, sqlite3_stmt*> statements;
    };
    struct Job;
    // A reader taken from the idle ones (or opened) for one read, in a read transaction.
    class ReadScope {
    public:
        explicit ReadScope(Store& store);
        ~ReadScope();
        ReadScope(const ReadScope&) = delete;
        ReadScope& operator=(const ReadScope&) = delete;

    private:
        Store& store_;
        std::unique_ptr<Connection> reader_;
        Connection* previous_;
    };

    static Connection* Open(const std::string& path, int flags);
    void RemoveFolder();
    static void CloseConnection(Connection& c);
    static void Exec(Connection& c, const char* sql);
    static bool Try(Connection& c, const char* sql);
    Statement Prepare(Connection& c, std::string_view sql);
    Connection& Current() const;

    void Write(const std::function<void()>& job);
    void WriteLoop();
    void RunGroup(const std::vector<Job*>& group);
    // Tells a job's owner that its group is done; the job is not touched after.
    static void Wake(Job& job);
    void Checkpoint();
    void CopyLogBack();
    static int OnCommit(void* store, sqlite3* db, const char* name, int logPages);
    void CheckpointLoop();
    // Syncs the write-ahead log, which holds every commit not yet copied back (a copy syncs the
    // database), and runs the calls that waited for it.
    void SyncForDurable(std::vector<std::function<void()>> waiting);

    std::string path_;
    std::string file_;   // what the connections open
    std::string folder_; // an in-memory store's own, removed with it
    bool memory_ = false;
    std::unique_ptr<Connection> writer_;
    std::chrono::steady_clock::time_point lastCheckpoint_ = std::chrono::steady_clock::now();
    int logPages_ = 0; // the log's length at the last commit

    std::mutex queueMutex_;
    std::condition_variable work_; // the queue is no longer empty, or the store closes
    std::vector<Job*> queue_;
    bool stopping_ = false;
    std::thread writerThread_;

    std::unique_ptr<Connection> checkpointer_;
    std::mutex copying_; // held by whichever connection copies the log back
    std::thread checkpointThread_;
    std::mutex checkpointMutex_;
    std::condition_variable checkpointWanted_;
    bool checkpointDue_ = false;
    bool checkpointStop_ = false;
    std::vector<std::function<void()>> durableWaiting_; // under checkpointMutex_

    std::mutex readersMutex_;
    std::vector<std::unique_ptr<Connection>> idleReaders_;
};

} // namespace Backend
