#pragma once
// The stand-in's SQLite store: one connection, used by one request at a time, with every
// statement prepared (outside input is only ever bound, never spliced into SQL text).
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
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

    // A cached statement, reset and cleared for new values. Use it inside Transaction.
    Statement Prepare(std::string_view sql);
    // Fixed SQL text only (the schema); never text that holds outside input.
    void Exec(const char* sql);
    // Rows changed by the last statement.
    int Changes() const;
    // Between checkpoints that truncate the write-ahead log (the library's own, by pages, run in
    // between and keep it from growing).
    static constexpr std::chrono::seconds kCheckpointEvery{30};

    // Runs `fn` between BEGIN IMMEDIATE and COMMIT, holding the store; any exception rolls back.
    template <class F> auto Transaction(F&& fn) {
        std::lock_guard lock(mutex_);
        Begin();
        try {
            if constexpr (std::is_void_v<decltype(fn())>) {
                fn();
                Commit();
            } else {
                auto result = fn();
                Commit();
                return result;
            }
        } catch (...) {
            Rollback();
            throw;
        }
    }
    // The database is closed and flushed; later use raises.
    void Close();

private:
    void Begin();
    void Commit();
    void Rollback();

    void Checkpoint();

    sqlite3* db_ = nullptr;
    bool wal_ = false;
    std::chrono::steady_clock::time_point lastCheckpoint_ = std::chrono::steady_clock::now();
    std::mutex mutex_;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

} // namespace Backend
