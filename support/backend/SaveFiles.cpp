#include "support/backend/SaveFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>

#include "support/backend/Store.h"

namespace Backend {

namespace {
// Slots are spread over folders: every file's folder takes a lock when the file is opened, and
// one folder for all would make the uploads wait on each other there.
constexpr int kFolders = 256;

std::string FolderName(int64_t i) {
    static const char* hex = "0123456789abcdef";
    return {hex[(i >> 4) & 15], hex[i & 15]};
}

std::optional<int64_t> SlotOf(const std::string& name) {
    int64_t slot = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), slot);
    if (ec != std::errc() || end != name.data() + name.size() || slot < 1 || name[0] == '0')
        return std::nullopt;
    return slot;
}
} // namespace

SaveFiles::SaveFiles(std::filesystem::path dir, const std::function<bool(int64_t slot)>& named)
    : dir_(std::move(dir)) {
    std::error_code ec;
    for (int i = 0; i < kFolders && !ec; ++i)
        std::filesystem::create_directories(dir_ / FolderName(i), ec);
    if (ec) throw StoreError("cannot make the save folder " + dir_.string() + ": " + ec.message());
    lock_ = ::open((dir_ / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock_ < 0 || ::flock(lock_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (lock_ >= 0) ::close(lock_);
        throw StoreError("the save folder " + dir_.string() +
                         (error == EWOULDBLOCK ? std::string(" is in use by another server")
                                               : ": " + std::string(std::strerror(error))));
    }
    for (int i = 0; i < kFolders; ++i) {
        for (const auto& entry : std::filesystem::directory_iterator(dir_ / FolderName(i), ec)) {
            const auto slot = SlotOf(entry.path().filename().string());
            if (!slot || FolderName(*slot) != FolderName(i)) continue; // not one of ours: left alone
            next_ = std::max(next_, *slot + 1);
            if (!named(*slot)) free_.push_back(*slot);
        }
        if (ec) {
            ::close(lock_);
            throw StoreError("cannot read the save folder " + dir_.string() + ": " + ec.message());
        }
    }
}

SaveFiles::~SaveFiles() {
    ::close(lock_);
}

std::filesystem::path SaveFiles::PathOf(int64_t slot) const {
    return dir_ / FolderName(slot) / std::to_string(slot);
}

int64_t SaveFiles::Write(std::span<const uint8_t> bytes) {
    int64_t slot = 0;
    {
        std::lock_guard lock(mutex_);
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
        } else {
            slot = next_++;
        }
    }
    // In place: a slot's file keeps its inode and blocks from one save to the next.
    const std::string path = PathOf(slot).string();
    int error = 0;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = errno;
    } else {
        // Cut only when the file was longer: a cut marks the file changed in the file system's
        // journal even when it changes nothing, and most saves keep their size.
        struct stat before {};
        const bool longer = ::fstat(fd, &before) != 0 || before.st_size > static_cast<off_t>(bytes.size());
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n =
                ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                error = n < 0 ? errno : EIO;
                break;
            }
            done += static_cast<size_t>(n);
        }
        if (error == 0 && longer && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) error = errno;
        if (::close(fd) != 0 && error == 0) error = errno;
    }
    if (error != 0) {
        Free(slot);
        throw StoreError("cannot write a save file: " + std::string(std::strerror(error)));
    }
    return slot;
}

std::optional<std::string> SaveFiles::Read(int64_t slot) const {
    std::ifstream in(PathOf(slot), std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

void SaveFiles::Free(int64_t slot) {
    std::lock_guard lock(mutex_);
    free_.push_back(slot);
}

void SaveFiles::Erase(int64_t slot) {
    (void)::truncate(PathOf(slot).c_str(), 0);
}

} // namespace Backend
