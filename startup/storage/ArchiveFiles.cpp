#include "startup/storage/ArchiveFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace Lumo::Game::Storage {
namespace {

namespace fs = std::filesystem;

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

bool Fail(std::string* error, const std::string& what, const fs::path& path) {
    if (error) *error = what + " \"" + path.string() + "\": " + std::strerror(errno);
    return false;
}

// Creates a file of its own next to `main` (never one that is there already) and writes `bytes`
// into it, flushed; its path goes to `made` as soon as it exists.
bool WriteSynced(const fs::path& main, std::span<const uint8_t> bytes, fs::path& made, std::string* error,
                 const ArchiveFiles::StepHook& hook) {
    if (hook && !hook(CommitStep::WriteNew)) return false;
    static std::atomic<uint32_t> counter{0};
    Fd f;
    for (int attempt = 0; f.fd < 0; ++attempt) {
        made = fs::path(ArchiveFiles::NewPath(main).string() + "-" + std::to_string(::getpid()) + "-" +
                        std::to_string(counter.fetch_add(1, std::memory_order_relaxed)));
        f.fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (f.fd < 0 && (errno != EEXIST || attempt > 1000)) {
            const int err = errno;
            const fs::path failed = std::move(made);
            made.clear();
            errno = err;
            return Fail(error, "cannot create", failed);
        }
    }
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(f.fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail(error, "cannot write", made);
        }
        done += static_cast<size_t>(n);
    }
    if (hook && !hook(CommitStep::SyncNew)) return false;
    if (::fdatasync(f.fd) != 0) return Fail(error, "cannot flush", made);
    const int fd = f.fd;
    f.fd = -1;
    if (::close(fd) != 0) return Fail(error, "cannot close", made);
    return true;
}

bool Verify(const fs::path& path, std::span<const uint8_t> bytes, std::string* error,
            const ArchiveFiles::StepHook& hook) {
    if (hook && !hook(CommitStep::VerifyNew)) return false;
    // Read back in pieces into one small buffer: no second copy of the archive in memory. The bytes
    // themselves are compared: as strict as comparing their MD5s, and cheaper.
    Fd f{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (f.fd < 0) return Fail(error, "cannot read back", path);
    uint8_t buffer[64 * 1024];
    size_t done = 0;
    for (;;) {
        ssize_t n = ::read(f.fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail(error, "cannot read back", path);
        }
        if (n == 0) break;
        const auto got = static_cast<size_t>(n);
        if (done + got > bytes.size() || !std::equal(buffer, buffer + got, bytes.begin() + done)) {
            done = SIZE_MAX;
            break;
        }
        done += got;
    }
    if (done != bytes.size()) {
        if (error) *error = "\"" + path.string() + "\" read back differs from what was written";
        return false;
    }
    return true;
}

bool Rename(const fs::path& from, const fs::path& to, std::string* error) {
    if (std::rename(from.c_str(), to.c_str()) != 0)
        return Fail(error, "cannot rename to \"" + to.string() + "\"", from);
    return true;
}

void SyncFolder(const fs::path& main) {
    Fd d{::open(main.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (d.fd >= 0) ::fsync(d.fd);
}

// Something at `path` that is neither a file nor a link (a folder, a pipe) is set aside; false
// when it is there and cannot be moved.
bool ClearNonFile(const fs::path& path, std::string* error) {
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(path, ec);
    if (ec || !fs::exists(st) || fs::is_regular_file(st) || fs::is_symlink(st)) return true;
    return ArchiveFiles::SetAside(path, "stale", error).has_value();
}

// The new files of writes that a kill stopped before their rename: never an archive's only copy.
void RemoveLeftovers(const fs::path& main) {
    const std::string prefix = ArchiveFiles::NewPath(main).filename().string() + "-";
    std::error_code ec;
    for (fs::directory_iterator it(main.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(prefix) && it->is_regular_file(ec)) fs::remove(it->path(), ec);
    }
}

// Writes the new file, reads it back and renames it to `main` (keeping the old one as F.bak when
// asked). A failed step removes the new file; a step the hook stops leaves everything as a kill
// would, and the next write removes what is left.
bool WriteAndReplace(const fs::path& main, std::span<const uint8_t> bytes, std::string* error,
                     const ArchiveFiles::StepHook& hook, bool keepBackup) {
    bool killed = false;
    const ArchiveFiles::StepHook step = [&](CommitStep c) {
        killed = hook && !hook(c);
        return !killed;
    };
    fs::path made;
    auto failed = [&] {
        std::error_code ec;
        if (!killed && !made.empty()) fs::remove(made, ec);
        return false;
    };
    if (!WriteSynced(main, bytes, made, error, step) || !Verify(made, bytes, error, step) ||
        !ClearNonFile(main, error))
        return failed();
    if (keepBackup) {
        if (!step(CommitStep::KeepBackup)) return false;
        const fs::path backup = ArchiveFiles::BackupPath(main);
        std::error_code ec;
        if (!ClearNonFile(backup, error)) return failed();
        if (fs::exists(fs::symlink_status(main, ec)) && !Rename(main, backup, error)) return failed();
        if (!step(CommitStep::ReplaceMain)) return false;
    }
    if (!Rename(made, main, error)) return failed();
    if (keepBackup && !step(CommitStep::SyncFolder)) return false;
    SyncFolder(main);
    RemoveLeftovers(main);
    return true;
}

} // namespace

fs::path ArchiveFiles::NewPath(const fs::path& main) {
    return fs::path(main.string() + ".tmp");
}
fs::path ArchiveFiles::BackupPath(const fs::path& main) {
    return fs::path(main.string() + ".bak");
}

std::optional<fs::path> ArchiveFiles::SetAside(const fs::path& path, const std::string& tag,
                                               std::string* error) {
    for (int n = 1; n < 100000; ++n) {
        const fs::path to(path.string() + "." + tag + "-" + std::to_string(n));
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return to;
        if (errno != EEXIST) {
            Fail(error, "cannot set aside", path);
            return std::nullopt;
        }
    }
    if (error) *error = "no free name to set \"" + path.string() + "\" aside";
    return std::nullopt;
}

bool ArchiveFiles::Commit(const fs::path& main, std::span<const uint8_t> bytes, std::string* error,
                          const StepHook& hook) {
    return WriteAndReplace(main, bytes, error, hook, true);
}

bool ArchiveFiles::Restore(const fs::path& main, std::span<const uint8_t> bytes, std::string* error) {
    return WriteAndReplace(main, bytes, error, {}, false);
}

std::optional<std::vector<uint8_t>> ArchiveFiles::Read(const fs::path& path) {
    Fd f{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (f.fd < 0) return std::nullopt;
    // Read straight into a buffer of the file's size; grow only if the file grew meanwhile.
    struct stat st {};
    std::vector<uint8_t> out(::fstat(f.fd, &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) + 1
                                                                       : 1 << 16);
    size_t used = 0;
    for (;;) {
        if (used == out.size()) out.resize(out.size() * 2);
        ssize_t n = ::read(f.fd, out.data() + used, out.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) break;
        used += static_cast<size_t>(n);
    }
    out.resize(used);
    return out;
}

} // namespace Lumo::Game::Storage
