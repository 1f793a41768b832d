#include "support/backend/Store.h"

#include <sqlite3.h>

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
                          SQLITE_TRANSIENT) != SQLITE_OK)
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

Store::Store(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError("cannot open " + path + ": " + msg);
    }
    sqlite3_busy_timeout(db_, 5000);
    Exec("PRAGMA foreign_keys = ON");
    if (path != ":memory:") {
        // One connection only, which holds its lock throughout: no file locking on every
        // transaction. WAL without a sync on every commit: a crash may lose the last commits,
        // never corrupt.
        Exec("PRAGMA locking_mode = EXCLUSIVE");
        Exec("PRAGMA journal_mode = WAL");
        wal_ = true;
        Exec("PRAGMA synchronous = NORMAL");
    }
}

Store::~Store() {
    Close();
}

void Store::Close() {
    std::lock_guard lock(mutex_);
    if (db_ && wal_) Checkpoint();
    for (auto& [sql, s] : statements_)
        sqlite3_finalize(s);
    statements_.clear();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void Store::Exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : "error";
        sqlite3_free(err);
        throw StoreError(std::string(sql) + ": " + msg);
    }
}

Statement Store::Prepare(std::string_view sql) {
    if (!db_) throw StoreError("the database is closed");
    std::string key(sql);
    auto it = statements_.find(key);
    sqlite3_stmt* s = nullptr;
    if (it == statements_.end()) {
        if (sqlite3_prepare_v3(db_, key.c_str(), static_cast<int>(key.size()), SQLITE_PREPARE_PERSISTENT, &s,
                               nullptr) != SQLITE_OK)
            Fail(db_, "prepare");
        it = statements_.emplace(key, s).first;
    }
    s = it->second;
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return Statement(s);
}

int Store::Changes() const {
    return sqlite3_changes(db_);
}

void Store::Begin() {
    if (!db_) throw StoreError("the database is closed");
    Prepare("BEGIN IMMEDIATE").Run();
}
void Store::Commit() {
    Prepare("COMMIT").Run();
    if (wal_ && std::chrono::steady_clock::now() - lastCheckpoint_ >= kCheckpointEvery) Checkpoint();
}

void Store::Checkpoint() {
    lastCheckpoint_ = std::chrono::steady_clock::now();
    // Every statement is reset by now, so nothing reads: the whole log goes back into the file.
    // A busy log stays as it is until the next time.
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}
void Store::Rollback() {
    if (db_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

} // namespace Backend
