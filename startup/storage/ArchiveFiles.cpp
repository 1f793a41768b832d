#include "startup/storage/ArchiveFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

bool WriteSynced(const fs::path& path, std::span<const uint8_t> bytes, std::string* error,
                 const ArchiveFiles::StepHook& hook) {
    if (hook && !hook(CommitStep::WriteNew)) return false;
    Fd f{::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
    if (f.fd < 0) return Fail(error, "cannot open", path);
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(f.fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail(error, "cannot write", path);
        }
        done += static_cast<size_t>(n);
    }
    if (hook && !hook(CommitStep::SyncNew)) return false;
    if (::fdatasync(f.fd) != 0) return Fail(error, "cannot flush", path);
    const int fd = f.fd;
    f.fd = -1;
    if (::close(fd) != 0) return Fail(error, "cannot close", path);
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

} // namespace

fs::path ArchiveFiles::NewPath(const fs::path& main) {
    return fs::path(main.string() + ".tmp");
}
fs::path ArchiveFiles::BackupPath(const fs::path& main) {
    return fs::path(main.string() + ".bak");
}

bool ArchiveFiles::Commit(const fs::path& main, std::span<const uint8_t> bytes, std::string* error,
                          const StepHook& hook) {
    const fs::path tmp = NewPath(main);
    if (!WriteSynced(tmp, bytes, error, hook) || !Verify(tmp, bytes, error, hook)) return false;
    if (hook && !hook(CommitStep::KeepBackup)) return false;
    std::error_code ec;
    if (fs::exists(main, ec) && !Rename(main, BackupPath(main), error)) return false;
    if (hook && !hook(CommitStep::ReplaceMain)) return false;
    if (!Rename(tmp, main, error)) return false;
    if (hook && !hook(CommitStep::SyncFolder)) return false;
    SyncFolder(main);
    return true;
}

bool ArchiveFiles::Restore(const fs::path& main, std::span<const uint8_t> bytes, std::string* error) {
    const fs::path tmp = NewPath(main);
    if (!WriteSynced(tmp, bytes, error, {}) || !Verify(tmp, bytes, error, {}) || !Rename(tmp, main, error))
        return false;
    SyncFolder(main);
    return true;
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
