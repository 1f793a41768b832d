/*
 * Writes a whole buffer to a file and, on request, reads the file back to compare MD5 digests. The
 * blocking calls go through Guarded, while the async ones run WriteAll and the file digest as
 * worker jobs from WriteAsync. Both paths log a failure and return false, so callers must check
 * the result.
 */
#include "framework/utils/FileUtil.h"

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

#include <array>
#include <memory>

#include "engine/core/Cancellation.h"
#include "engine/core/Log.h"
#include "engine/tasks/Worker.h"
#include "framework/base/Exceptions.h"
#include "framework/utils/detail/Digest.h"

namespace Lumo::Utils {
namespace {

std::span<const uint8_t> Bytes(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}
std::span<const uint8_t> Bytes(const std::vector<uint8_t>& v) {
    return v;
}

// Takes the cause from errno, so nothing that may change errno should run between the failed call
// and this one.
[[noreturn]] void Fail(const std::string& what, const std::string& path) {
    throw std::system_error(errno, std::generic_category(), "FileUtil: cannot " + what + " \"" + path + "\"");
}

// Create or truncate, write everything, close. Throws on any failure.
void WriteAll(const std::string& path, std::span<const uint8_t> content) {
    if (path.empty()) throw ArgumentError("FileUtil: the file path is empty");
    // The system call stops at the first NUL and would open a different, shorter path.
    if (path.find('\0') != std::string::npos)
        throw ArgumentError("FileUtil: the file path holds a NUL character");
    // Existing content is gone once this succeeds, so a later write failure leaves a partial file
    // behind.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) Fail("open for writing", path);
    size_t done = 0;
    while (done < content.size()) {
        // A write may take fewer bytes than asked for; the loop goes on from where it stopped.
        // Empty content skips the loop and leaves an empty file.
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            // Interrupted by a signal before anything was written, so the same range is tried
            // again.
            if (errno == EINTR) continue;
            // Saved because close may overwrite errno, and Fail has to report the write error.
            int err = errno;
            ::close(fd);
            errno = err;
            Fail("write", path);
        }
        done += static_cast<size_t>(n);
    }
    // Some file systems report a delayed write error only on close, so its result counts too.
    if (::close(fd) != 0) Fail("close", path);
}

bool Guarded(const std::string& path, std::span<const uint8_t> content, bool check) {
    try {
        WriteAll(path, content);
        if (!check) return true;
        return detail::Md5OfFile(path) == detail::Md5(content);
    } catch (const std::exception& e) {
        Engine::Log::Exception(e);
        return false;
    }
}

// The buffer is shared with the worker jobs, so it outlives this frame if the task is cancelled
// while a job still runs.
template <class Buffer>
Engine::Task<bool> WriteAsync(std::string path, std::shared_ptr<const Buffer> content, bool check) {
    try {
        // Tasks are named before they are awaited: GCC 12 destroys temporaries of a co_await
        // expression twice.
        Engine::Task<void> write = Engine::RunOnWorker([path, content] { WriteAll(path, Bytes(*content)); });
        co_await std::move(write);
        if (!check) co_return true;
        // Started only after the write has been awaited, so the digest covers the finished file.
        Engine::Task<std::array<uint8_t, 16>> hash =
            Engine::RunOnWorker([path] { return detail::Md5OfFile(path); });
        const auto fileDigest = co_await std::move(hash);
        co_return fileDigest == detail::Md5(Bytes(*content));
    } catch (const Engine::OperationCanceledException&) {
        // Cancellation is not a write failure: it goes on to the awaiting caller instead of ending
        // as a logged false.
        throw;
    } catch (const std::exception& e) {
        Engine::Log::Exception(e);
        co_return false;
    }
}

} // namespace

bool FileUtil::WriteFile(const std::string& filePath, std::string_view content) {
    return Guarded(filePath, Bytes(content), false);
}
bool FileUtil::WriteFile(const std::string& filePath, std::span<const uint8_t> content) {
    return Guarded(filePath, content, false);
}
bool FileUtil::WriteFileWithMD5(const std::string& filePath, std::string_view content) {
    return Guarded(filePath, Bytes(content), true);
}
bool FileUtil::WriteFileWithMD5(const std::string& filePath, std::span<const uint8_t> content) {
    return Guarded(filePath, content, true);
}

// Path and content are taken by value and moved into the task, so the caller's own strings may go
// away while it runs.
Engine::Task<bool> FileUtil::WriteFileAsync(std::string filePath, std::string content) {
    return WriteAsync(std::move(filePath), std::make_shared<const std::string>(std::move(content)), false);
}
Engine::Task<bool> FileUtil::WriteFileAsync(std::string filePath, std::vector<uint8_t> content) {
    return WriteAsync(std::move(filePath), std::make_shared<const std::vector<uint8_t>>(std::move(content)),
                      false);
}
Engine::Task<bool> FileUtil::WriteFileWithMD5Async(std::string filePath, std::string content) {
    return WriteAsync(std::move(filePath), std::make_shared<const std::string>(std::move(content)), true);
}
Engine::Task<bool> FileUtil::WriteFileWithMD5Async(std::string filePath, std::vector<uint8_t> content) {
    return WriteAsync(std::move(filePath), std::make_shared<const std::vector<uint8_t>>(std::move(content)),
                      true);
}

} // namespace Lumo::Utils
